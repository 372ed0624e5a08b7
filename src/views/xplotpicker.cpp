/*
 * Lasso picking and zooming for Qwt plot canvases. XPlotPickerMachine has two states: in state 0
 * it waits, and the first matching press starts a polygon and moves it to state 1. In state 1 each
 * new press adds a vertex, and a press near firstPoint ends the polygon and resets both points to
 * the idle mark. Mouse moves in state 1 drag the last point and report through sendSoClose whether
 * a click would close the lasso. XPlotPicker draws the result antialiased, and XPlotMagnifier can
 * damp each zoom step.
 */
#include "xplotpicker.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>
#include <qwt_event_pattern.h>
#include <qwt_plot.h>

namespace {
constexpr int closeDistance = 4; // px, on each axis: the close test is a square
}

XPlotPickerMachine::XPlotPickerMachine() : QObject(nullptr)
{
    setState(0);
}

bool XPlotPickerMachine::nearFirstPoint(const QPoint& p) const
{
    return std::abs(p.x() - firstPoint.x()) <= closeDistance
        && std::abs(p.y() - firstPoint.y()) <= closeDistance;
}

QList<QwtPickerMachine::Command> XPlotPickerMachine::transition(
    const QwtEventPattern& eventPattern, const QEvent* event)
{
    QList<Command> commands;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* me = static_cast<const QMouseEvent*>(event);
        if (!eventPattern.mouseMatch(QwtEventPattern::MouseSelect1, me))
            break;
        const QPoint pos = me->pos();
        if (state() == 0) {
            // Two Appends: the first fixes the starting vertex, and the second is the point that
            // later Move commands drag after the pointer.
            commands << Begin << Append << Append;
            setState(1);
            firstPoint = lastPoint = pos;
            break;
        }
        // A press on the same pixel as the last vertex is ignored, so a repeated click adds no
        // duplicate vertex.
        if (pos == lastPoint)
            break;
        lastPoint = pos;
        commands << Append;
        if (nearFirstPoint(pos)) {
            commands << End;
            setState(0);
            // Both points go back to the idle mark, far from any canvas pixel, so stale values
            // cannot match the next lasso.
            firstPoint = lastPoint = QPoint(idleCoordinate, idleCoordinate);
        }
        break;
    }
    case QEvent::MouseMove:
        if (state() != 0) {
            commands << Move;
            emit sendSoClose(nearFirstPoint(static_cast<const QMouseEvent*>(event)->pos()));
        }
        break;
    default:
        break;
    }
    return commands;
}

XPlotPicker::XPlotPicker(QWidget* canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::NoRubberBand,
                    QwtPicker::AlwaysOff, canvas)
{
}

void XPlotPicker::drawRubberBand(QPainter* painter) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    QwtPlotPicker::drawRubberBand(painter);
}

XPlotMagnifier::XPlotMagnifier(QWidget* canvas) : QwtPlotMagnifier(canvas)
{
}

void XPlotMagnifier::rescale(double factor)
{
    if (factor <= 0.0)
        return;
    // With damping, a factor of 1.25 becomes 1.0025. The inverse, 1/f, is passed on so that wheel
    // forward zooms in.
    const double f = damped ? (factor - 1.0) / 100.0 + 1.0 : factor;
    QwtPlotMagnifier::rescale(1.0 / f);
}
