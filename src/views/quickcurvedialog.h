#pragma once

#include "ui_quickcurvedialog.h"

#include <QDialog>
#include <QPointF>
#include <QVector>

// A quick look at chosen samples before they are saved: the shown value
// against pseudo-depth on a logarithmic value axis and the same points as
// text. "Save resistivity && ip samples" accepts; the caller saves.
class QuickCurveDialog : public QDialog, public Ui::QuickCurveDialog
{
    Q_OBJECT
public:
    // points: (depth, value), in the order to draw and list them.
    QuickCurveDialog(const QVector<QPointF>& points, const QString& xTitle,
                     const QString& yTitle, QWidget* parent = nullptr);
};
