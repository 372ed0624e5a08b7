#pragma once

#include <QObject>
#include <QPoint>
#include <qwt_picker_machine.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_picker.h>

class QwtPlotCanvas;

// The lasso's state machine: a left click starts a polygon, every further
// click appends a vertex, and a click within 4 px (on each axis) of the first
// vertex closes it. Positions are canvas pixels.
class XPlotPickerMachine : public QObject, public QwtPickerPolygonMachine
{
    Q_OBJECT
public:
    XPlotPickerMachine();

    QList<QwtPickerMachine::Command> transition(const QwtEventPattern& eventPattern,
                                                const QEvent* event) override;

    // The idle mark of both points.
    static constexpr int idleCoordinate = 100000;

    QPoint firstPoint{idleCoordinate, idleCoordinate};
    QPoint lastPoint{idleCoordinate, idleCoordinate};

signals:
    // Whether the pointer is close enough to the first vertex for a click to
    // close the lasso.
    void sendSoClose(bool c);

private:
    bool nearFirstPoint(const QPoint& p) const;
};

// Polygon picker on a plot canvas (bottom and left axes, no tracker) whose
// rubber band is drawn antialiased.
class XPlotPicker : public QwtPlotPicker
{
public:
    explicit XPlotPicker(QWidget* canvas);

protected:
    void drawRubberBand(QPainter* painter) const override;
};

// Zoom of the canvas in the direction users expect (wheel forward zooms in);
// a damped magnifier moves a hundredth of the normal step.
class XPlotMagnifier : public QwtPlotMagnifier
{
public:
    explicit XPlotMagnifier(QWidget* canvas);

    void setDamped(bool d) { damped = d; }
    bool isDamped() const { return damped; }

protected:
    void rescale(double factor) override;

private:
    bool damped = false;
};
