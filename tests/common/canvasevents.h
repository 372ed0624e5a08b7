#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <QVector>

class QwtPlot;

// Mouse input on a plot canvas for the lasso and zoom tests. Plot points are
// scale values of the bottom and left axes; they become canvas pixels through
// the plot's current canvas maps, so the plot must be laid out (shown) and
// replotted first. Events go straight to the canvas, which also works on the
// offscreen platform, where a cursor move delivers no mouse event.

QPoint canvasPixel(QwtPlot* plot, const QPointF& plotPoint);

// Sends one mouse event of this type (press, release, move, double click) to
// the canvas; a move carries no button.
void canvasMouseEvent(QwtPlot* plot, QEvent::Type type, const QPoint& pixel,
                      Qt::MouseButton button = Qt::LeftButton);

void canvasPress(QwtPlot* plot, const QPointF& plotPoint, Qt::MouseButton button = Qt::LeftButton);
void canvasMove(QwtPlot* plot, const QPointF& plotPoint);
void canvasPressPixel(QwtPlot* plot, const QPoint& pixel, Qt::MouseButton button = Qt::LeftButton);
void canvasMovePixel(QwtPlot* plot, const QPoint& pixel);

// Draws a closed lasso as a user would: moves to and presses every vertex in
// turn, then moves to and presses the first vertex's pixel again.
void drawLasso(QwtPlot* plot, const QVector<QPointF>& vertices);
