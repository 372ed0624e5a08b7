#pragma once

#include <QPointF>
#include <QVector>
#include <QWidget>
#include <qwt_samples.h>

class IpData;
class MsrInfoWidget;
class QShowEvent;
class QwtPlotCurve;
class QwtPlotIntervalCurve;
class ZanUnit;

// What the decay preview draws for one sample's IP record.
struct IpDecayCurveSamples
{
    // Staircase over time [ms]: zero up to the start time, each decay
    // window's value [mV] for its duration, zero after the last window.
    QVector<QPointF> decay;
    // White band from the staircase up to just above its maximum, one sample
    // per corner, so that only the area under the staircase stays red.
    QVector<QwtIntervalSample> mask;
    // Red band from 0 to the maximum over the applied IP window.
    QVector<QwtIntervalSample> band;
};

IpDecayCurveSamples ipDecayCurveSamples(const IpData& ipData);

// The IP decay preview of the current sample of the sample table, with the
// sample's acquisition options at its right.
class IpDecayCurve : public QWidget
{
    Q_OBJECT
public:
    explicit IpDecayCurve(QWidget* parent = nullptr);

    const QwtPlotCurve* decayPlotCurve() const { return decayCurve; }
    const QwtPlotIntervalCurve* windowPlotCurve() const { return windowCurve; }
    const QwtPlotIntervalCurve* maskPlotCurve() const { return maskCurve; }
    const MsrInfoWidget* optionsPanel() const { return msrInfoWidget; }

public slots:
    // Null empties the preview.
    void onZanUnit(const ZanUnit* ru);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QwtPlotCurve* decayCurve = nullptr;
    QwtPlotIntervalCurve* windowCurve = nullptr;
    QwtPlotIntervalCurve* maskCurve = nullptr;
    MsrInfoWidget* msrInfoWidget = nullptr;
};

// Development stopwatch: stamp() writes the milliseconds since the last reset
// (or the first use) to the standard error stream.
namespace AuxTime {
void stamp();
void reset();
void release();
} // namespace AuxTime
