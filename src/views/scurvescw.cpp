/*
 * Shows the sounding samples as dots. onZanData rebuilds the curve from the samples, and a lasso
 * selection asks the workspace to disable the enclosed ones. Switching between resistivity and
 * chargeability replays the stored samples and retitles the y axis.
 */
#include "scurvescw.h"

#include "xplotpicker.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QIcon>
#include <QPen>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_symbol.h>

SCurvesCW::SCurvesCW(QWidget* parent) : PlotCentralWidget(parent)
{
    curve = new QwtPlotCurve(QString());
    magnifier->setDamped(true);
    plot->setAxisScaleEngine(QwtPlot::yLeft, new QwtLogScaleEngine(10));
    renameAxes();

    auto* grid = new QwtPlotGrid;
    grid->setPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->attach(plot);

    // No pen, so the samples are separate dots rather than a joined line.
    curve->setPen(QPen(Qt::NoPen));
    curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::black), Qt::NoPen, QSize(4, 4)));
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    curve->attach(plot);

    auto* fitButton = new QPushButton(QIcon(QStringLiteral(":/png/fullscreen.png")), tr("Fit"));
    fitButton->setIconSize(QSize(32, 32));
    connect(fitButton, &QPushButton::clicked, this, &SCurvesCW::fit);

    auto* row = new QHBoxLayout;
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(fitButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(row);
    // The plot goes into this widget's own layout, below the row that right-aligns the Fit button.
    layout->addWidget(plot);
}

void SCurvesCW::onZanData(const QList<const ZanUnit*>& data)
{
    // Also refills zanData through the last argument, which switchZanDataType replays.
    dots = buildSoundingCurve(data, zanDataType, &zanData);
    curve->setSamples(dots.points);
}

void SCurvesCW::onPickerSelected(const QVector<QPointF>& points)
{
    const ManagersAndSamples hits = soundingLassoHits(dots, points);
    // The dots disappear when the workspace sends the changed data.
    if (!hits.isEmpty())
        emit sendEnableSamples(hits, false);
}

bool SCurvesCW::switchZanDataType(int t)
{
    const bool changed = PlotCentralWidget::switchZanDataType(t);
    if (changed) {
        // Passed as a copy because onZanData rewrites zanData through its pointer while the
        // samples are read, so the member itself must not be the argument.
        onZanData(QList<const ZanUnit*>(zanData));
        renameAxes();
    }
    return changed;
}

void SCurvesCW::renameAxes()
{
    plot->setAxisTitle(QwtPlot::xBottom, tr("Pseudo-depth [m]"));
    plot->setAxisTitle(QwtPlot::yLeft,
                       zanDataType != 0 ? tr("Chargeability [mV/V]") : tr("Resistivity [Ohm*m]"));
}

void SCurvesCW::fit()
{
    // Autoscale on both axes drops any pan or zoom.
    plot->setAxisAutoScale(QwtPlot::xBottom, true);
    plot->setAxisAutoScale(QwtPlot::yLeft, true);
}
