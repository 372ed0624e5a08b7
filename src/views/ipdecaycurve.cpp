/*
 * Turns one sample's IP record into what the decay preview draws and shows it. ipDecayCurveSamples
 * builds a staircase, a white mask band and a red window band, and IpDecayCurve hands these to
 * three plot items attached in that order, so the mask is attached after the red band. onZanUnit
 * refills the items and the options panel for each sample, or empties both and resets the axes on
 * null. A process-wide development stopwatch sits alongside; its timer is created and started on
 * first use.
 */
#include "ipdecaycurve.h"

#include "msrinfowidget.h"
#include "plotcentralwidget.h"
#include "zanunit.h"

#include <QBrush>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPen>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_intervalcurve.h>

#include <cstdio>
#include <memory>

// Each window is a (duration, value) pair. For example, start 10 with windows (20, 5) and (20, 3)
// gives decay (0,0) (10,0) (10,5) (30,5) (30,3) (50,3) (50,0), and four mask corners at 10, 30, 30
// and 50 whose tops are all later raised to 5.001.
IpDecayCurveSamples ipDecayCurveSamples(const IpData& ipData)
{
    IpDecayCurveSamples result;
    // Starts at 0, so negative values never raise it; with no windows the mask stays empty and the
    // band spans 0 to 0.
    double largest = 0.0;
    if (!ipData.windows.isEmpty()) {
        double t = ipData.startTime;
        // Zero line from time 0 up to the start time.
        result.decay << QPointF(0.0, 0.0) << QPointF(t, 0.0);
        for (const QPointF& w : ipData.windows) {
            const double value = w.y();
            result.decay << QPointF(t, value);
            // Both ends start at the step value; the upper end is raised after the loop, once the
            // largest value is known.
            result.mask << QwtIntervalSample(t, value, value);
            t += w.x();
            result.decay << QPointF(t, value);
            result.mask << QwtIntervalSample(t, value, value);
            if (value > largest)
                largest = value;
        }
        // The drop back to zero closes the staircase.
        result.decay << QPointF(t, 0.0);
    }
    // Just above the band, so that no red line is left at its top.
    for (QwtIntervalSample& s : result.mask)
        s.interval.setMaxValue(largest + 0.001);
    // Two samples, at the window's start and end, make the tube a rectangle.
    result.band << QwtIntervalSample(ipData.window.start, 0.0, largest)
                << QwtIntervalSample(ipData.window.end, 0.0, largest);
    return result;
}

IpDecayCurve::IpDecayCurve(QWidget* parent) : QWidget(parent)
{
    auto* plot = new QwtPlot;
    plot->setCanvasBackground(QBrush(Qt::white));
    plot->canvas()->setCursor(Qt::ArrowCursor);
    plot->setAutoReplot(true);
    plot->setAxisTitle(QwtPlot::xBottom, tr("Time [ms]"));
    plot->setAxisTitle(QwtPlot::yLeft, tr("Induced polarization curve [mV]"));
    // The cast gives null for a canvas of another type, and then the frame is left unchanged.
    if (auto* canvas = qobject_cast<QwtPlotCanvas*>(plot->canvas()))
        canvas->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    decayCurve = new QwtPlotCurve;
    decayCurve->setPen(QPen(QBrush(Qt::blue), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    decayCurve->setRenderHint(QwtPlotItem::RenderAntialiased);
    decayCurve->attach(plot);

    windowCurve = new QwtPlotIntervalCurve;
    windowCurve->setPen(QPen(Qt::NoPen));
    windowCurve->setStyle(QwtPlotIntervalCurve::Tube);
    windowCurve->setBrush(QBrush(QColor(255, 0, 0, 95)));
    windowCurve->attach(plot);

    maskCurve = new QwtPlotIntervalCurve;
    maskCurve->setPen(QPen(Qt::NoPen));
    maskCurve->setStyle(QwtPlotIntervalCurve::Tube);
    maskCurve->setBrush(QBrush(Qt::white));
    maskCurve->attach(plot);

    auto* grid = new QwtPlotGrid;
    grid->setPen(Qt::gray, 0, Qt::DotLine);
    grid->attach(plot);

    msrInfoWidget = new MsrInfoWidget;

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 3, 0);
    layout->setSpacing(4);
    layout->addWidget(plot);
    layout->addWidget(msrInfoWidget);
    setMaximumHeight(300);
}

void IpDecayCurve::onZanUnit(const ZanUnit* ru)
{
    if (!ru) {
        msrInfoWidget->clear();
        decayCurve->setSamples(QVector<QPointF>());
        windowCurve->setSamples(QVector<QwtIntervalSample>());
        maskCurve->setSamples(QVector<QwtIntervalSample>());
        // With nothing to scale to, autoscaling would keep the last curve's
        // scales over the empty canvas: back to the scales of a new plot.
        QwtPlot* plot = decayCurve->plot();
        // setAxisScale turns autoscaling off, so it is switched back on for each axis, letting the
        // next sample rescale the plot.
        for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
            plot->setAxisScale(axis, 0.0, 1000.0);
            plot->setAxisAutoScale(axis, true);
        }
        return;
    }
    msrInfoWidget->setInfo(ru->options);
    const IpDecayCurveSamples samples = ipDecayCurveSamples(ru->ipData);
    decayCurve->setSamples(samples.decay);
    windowCurve->setSamples(samples.band);
    maskCurve->setSamples(samples.mask);
}

void IpDecayCurve::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Asks for a layout pass once the widget is shown.
    relayoutPlot(decayCurve->plot());
}

namespace AuxTime {

namespace {
// Null until clock() first runs; release() deletes it, and the next use creates and starts a new
// timer.
std::unique_ptr<QElapsedTimer> timer;

QElapsedTimer& clock()
{
    if (!timer) {
        timer.reset(new QElapsedTimer);
        timer->start();
    }
    return *timer;
}
} // namespace

void stamp()
{
    // elapsed() is 64-bit, so it is cast to match %lld.
    std::fprintf(stderr, "AuxTime stamp = %lld ms\n", (long long)clock().elapsed());
}

void reset()
{
    // restart() also starts the timer if it was not started.
    clock().restart();
}

void release()
{
    timer.reset();
}

} // namespace AuxTime
