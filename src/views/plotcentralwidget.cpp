/*
 * Provides the shared plot of the plot views: a white, autoscaled QwtPlot with a middle-button
 * panner, a magnifier and a polygon lasso whose finished polygon reaches the onPickerSelected
 * override. The picker's state machine reports when the lasso comes close to closing, and the
 * rubber-band pen switches to show this. The selection-type and value-type switches report whether
 * anything changed, so overrides redraw only then.
 */
#include "plotcentralwidget.h"

#include "constants.h"
#include "xplotpicker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_panner.h>

PlotCentralWidget::PlotCentralWidget(QWidget* parent) : CentralWidget(parent)
{
    plot = new QwtPlot;
    plot->setAutoReplot(true);
    plot->setAxisAutoScale(QwtPlot::xBottom, true);
    plot->setAxisAutoScale(QwtPlot::yLeft, true);
    plot->setCanvasBackground(QBrush(Qt::white));

    auto* canvas = qobject_cast<QwtPlotCanvas*>(plot->canvas());
    canvas->setCursor(Qt::ArrowCursor);
    canvas->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    panner = new QwtPlotPanner(canvas);
    // Panning uses the middle button with no modifiers.
    panner->setMouseButton(Qt::MiddleButton, Qt::NoModifier);

    pickerMachine = new XPlotPickerMachine;
    picker = new XPlotPicker(canvas);
    picker->setStateMachine(pickerMachine);
    picker->setRubberBand(QwtPicker::PolygonRubberBand);
    picker->setRubberBandPen(rubberBandPen);

    magnifier = new XPlotMagnifier(canvas);

    connect(picker, &QwtPicker::activated, this, &PlotCentralWidget::onPickerActivated);
    // qOverload picks the polygon overload among the overloads of selected.
    connect(picker, qOverload<const QVector<QPointF>&>(&QwtPlotPicker::selected), this,
            &PlotCentralWidget::onPickerSelected);
    connect(pickerMachine, &XPlotPickerMachine::sendSoClose, this, &PlotCentralWidget::onSoClose);
}

void PlotCentralWidget::showEvent(QShowEvent* event)
{
    CentralWidget::showEvent(event);
    // The layout request is posted after the base handler has run.
    relayoutPlot(plot);
}

void relayoutPlot(QwtPlot* plot)
{
    // The request an axis widget posts when it changes while shown; handled
    // once, by QwtPlot::updateLayout, however many views ask.
    QCoreApplication::postEvent(plot, new QEvent(QEvent::LayoutRequest));
}

void PlotCentralWidget::onPickerActivated(bool)
{
}

void PlotCentralWidget::onSoClose(bool reallyClose)
{
    // Returns early for an unchanged state, so the pen is set only on a change.
    if (reallyClose == soClose)
        return;
    soClose = reallyClose;
    picker->setRubberBandPen(soClose ? rubberBandClosePen : rubberBandPen);
}

void PlotCentralWidget::onPickerSelected(const QVector<QPointF>&)
{
}

bool PlotCentralWidget::switchSelectionType(int t)
{
    // Returns false when the type is unchanged, letting callers skip the redraw.
    if (t == selectionType)
        return false;
    selectionType = t;
    return true;
}

bool PlotCentralWidget::switchZanDataType(int t)
{
    if (t == zanDataType)
        return false;
    zanDataType = t;
    return true;
}

void PlotCentralWidget::renameAxes()
{
}

void PlotCentralWidget::fit()
{
}
