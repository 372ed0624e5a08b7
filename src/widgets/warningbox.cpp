/*
 * Shows the warning via QMessageBox::warning, blocking until OK.
 */
#include "warningbox.h"

#include <QMessageBox>

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}
