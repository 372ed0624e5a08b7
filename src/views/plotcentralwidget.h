#pragma once

#include "centralwidget.h"

#include <QPointF>
#include <QVector>

class QShowEvent;
class QwtPlot;
class QwtPlotPanner;
class XPlotMagnifier;
class XPlotPicker;
class XPlotPickerMachine;

// Base of the plot views: a plot with middle-button panning, a polygon lasso
// and wheel zoom. The derived view builds its curves and puts `plot` into its
// own layout.
class PlotCentralWidget : public CentralWidget
{
    Q_OBJECT
public:
    explicit PlotCentralWidget(QWidget* parent = nullptr);

    QwtPlot* plotWidget() const { return plot; }
    XPlotPicker* lassoPicker() const { return picker; }
    XPlotPickerMachine* lassoMachine() const { return pickerMachine; }
    XPlotMagnifier* plotMagnifier() const { return magnifier; }
    int shownZanDataType() const { return zanDataType; }
    int currentSelectionType() const { return selectionType; }
    bool isSoClose() const { return soClose; }

protected slots:
    void onPickerActivated(bool activated);
    void onSoClose(bool reallyClose);
    // The closed lasso polygon in plot coordinates (scale values).
    virtual void onPickerSelected(const QVector<QPointF>& points);
    virtual bool switchSelectionType(int t);
    // 0 apparent resistivity, 1 chargeability.
    virtual bool switchZanDataType(int t);
    virtual void renameAxes();
    virtual void fit();

protected:
    void showEvent(QShowEvent* event) override;

    QwtPlot* plot = nullptr;
    QwtPlotPanner* panner = nullptr;
    XPlotPicker* picker = nullptr;
    XPlotMagnifier* magnifier = nullptr;
    XPlotPickerMachine* pickerMachine = nullptr;
    int zanDataType = 0;
    int selectionType = 0;
    bool soClose = false;
};

// Has the plot lay its axes and canvas out afresh. A plot changed while
// hidden gets no layout request, so its axis widgets would keep the widths of
// the old tick labels and cut the titles; call it when shown.
void relayoutPlot(QwtPlot* plot);
