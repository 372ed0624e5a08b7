#pragma once

#include "measurementinfo.h"
#include "ui_cableinfodialog.h"

#include <QDialog>
#include <QString>

class QwtPlot;
class QwtPlotCurve;

// Read-only view of the electrode grounding of one resistivity-and-IP data
// set: a table of every line electrode and the two remote electrodes, and a
// plot of the grounding resistance over the electrode number.
class CableInfoDialog : public QDialog, public Ui::CableInfoDialog
{
    Q_OBJECT
public:
    CableInfoDialog(const QString& managerName, const CableInfo& cableInfo,
                    QWidget* parent = nullptr);
    ~CableInfoDialog() override;

private:
    QwtPlot* plot = nullptr;
    QwtPlotCurve* curve = nullptr;
};
