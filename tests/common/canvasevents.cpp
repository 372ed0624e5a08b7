/*
 * Synthesises mouse input on a QwtPlot canvas for tests. Plot coordinates become canvas pixels
 * through the bottom and left canvas maps. The press and move helpers all go through
 * canvasMouseEvent, which builds one QMouseEvent and sends it straight to the canvas. drawLasso
 * puts these together into a complete lasso gesture.
 */
#include "canvasevents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

QPoint canvasPixel(QwtPlot* plot, const QPointF& plotPoint)
{
    const QwtScaleMap xMap = plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap yMap = plot->canvasMap(QwtPlot::yLeft);
    // Rounding goes to the nearest pixel, so a mapped x of 12.5 becomes 13.
    return QPoint(int(std::lround(xMap.transform(plotPoint.x()))),
                  int(std::lround(yMap.transform(plotPoint.y()))));
}

void canvasMouseEvent(QwtPlot* plot, QEvent::Type type, const QPoint& pixel, Qt::MouseButton button)
{
    QWidget* canvas = plot->canvas();
    const Qt::MouseButton eventButton = type == QEvent::MouseMove ? Qt::NoButton : button;
    // The buttons held after the event: none after a release or a plain move.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        ? Qt::MouseButtons(button)
        : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent event(type, QPointF(pixel), QPointF(canvas->mapToGlobal(pixel)), eventButton, held,
                      Qt::NoModifier);
    // sendEvent delivers synchronously, so the canvas has handled the event before this returns.
    QApplication::sendEvent(canvas, &event);
}

void canvasPressPixel(QwtPlot* plot, const QPoint& pixel, Qt::MouseButton button)
{
    canvasMouseEvent(plot, QEvent::MouseButtonPress, pixel, button);
}

void canvasMovePixel(QwtPlot* plot, const QPoint& pixel)
{
    canvasMouseEvent(plot, QEvent::MouseMove, pixel);
}

void canvasPress(QwtPlot* plot, const QPointF& plotPoint, Qt::MouseButton button)
{
    canvasPressPixel(plot, canvasPixel(plot, plotPoint), button);
}

void canvasMove(QwtPlot* plot, const QPointF& plotPoint)
{
    canvasMovePixel(plot, canvasPixel(plot, plotPoint));
}

void drawLasso(QwtPlot* plot, const QVector<QPointF>& vertices)
{
    if (vertices.isEmpty())
        return;
    for (const QPointF& v : vertices) {
        // The move before each press lets the picker drag its open point to the vertex, as a real
        // pointer would.
        canvasMove(plot, v);
        canvasPress(plot, v);
    }
    // The closing press lands on the first vertex's exact pixel, inside the machine's closing
    // square. With a single vertex, that pixel equals the last vertex, so the press is ignored.
    const QPoint first = canvasPixel(plot, vertices.first());
    canvasMovePixel(plot, first);
    canvasPressPixel(plot, first);
}
