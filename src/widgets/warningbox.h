#pragma once

#include <QString>

class QWidget;

// A modal warning box with one OK button. The title ("Warning!") comes
// translated from the caller, so that each caller keeps its own context.
void showWarning(QWidget* parent, const QString& title, const QString& text);
