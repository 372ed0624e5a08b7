#pragma once

#include "plotcentralwidget.h"
#include "plotsamples.h"

class QwtPlotCurve;

// The "Sounding curves" view: every enabled, valid sample as one dot at
// (pseudo-depth, shown value) on a logarithmic value axis. A lasso disables
// the samples whose dots it encloses.
class SCurvesCW : public PlotCentralWidget
{
    Q_OBJECT
public:
    explicit SCurvesCW(QWidget* parent = nullptr);

    // For tests and the main window.
    const QList<const ZanUnit*>& keptSamples() const { return zanData; }
    const SoundingCurve& soundingCurve() const { return dots; }
    QwtPlotCurve* dotsCurve() const { return curve; }

private slots:
    void onZanData(const QList<const ZanUnit*>& zanData) override;
    void onPickerSelected(const QVector<QPointF>& points) override;
    bool switchZanDataType(int t) override;
    void renameAxes() override;
    void fit() override;

private:
    QList<const ZanUnit*> zanData;
    QwtPlotCurve* curve = nullptr;
    SoundingCurve dots; // the drawn dots with their samples
};
