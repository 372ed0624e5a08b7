/*
 * Draws one curve for each pseudo-depth level that ProfileLevels builds from the samples, the
 * shown value type and the slider's scale. A change of data, value type or scale rebuilds the
 * levels and refills the curves. Type switches and slider moves rebuild from zanData, the list
 * that build receives by pointer. The lasso asks the levels which samples its polygon hits and
 * asks for those to be disabled.
 */
#include "pdiagramscw.h"

#include "plotsamples.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPen>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_symbol.h>

PDiagramsCW::PDiagramsCW(QWidget* parent) : PlotCentralWidget(parent)
{
    // Depth grows downwards.
    plot->axisScaleEngine(QwtPlot::yLeft)->setAttribute(QwtScaleEngine::Inverted, true);
    // Sets the titles at construction; a value-type switch updates them later.
    renameAxes();

    auto* grid = new QwtPlotGrid;
    grid->setPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->attach(plot);

    auto* fitButton = new QPushButton(QIcon(QStringLiteral(":/png/fullscreen.png")), tr("Fit"));
    fitButton->setIconSize(QSize(32, 32));
    connect(fitButton, &QPushButton::clicked, this, &PDiagramsCW::fit);

    slider = new QSlider(Qt::Horizontal);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setRange(1, 100);
    slider->setTickInterval(1);
    // Set before the connect, so construction triggers no rebuild and scale keeps its initial 2.0.
    slider->setValue(20);
    connect(slider, &QSlider::valueChanged, this, &PDiagramsCW::onScaleFactorChanged);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Scale factor:")));
    row->addWidget(slider);
    row->addWidget(fitButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(row);
    layout->addWidget(plot);
}

void PDiagramsCW::onZanData(const QList<const ZanUnit*>& data)
{
    levels.build(data, zanDataType, scale, &zanData);
    const QVector<ProfileLevels::Level>& map = levels.levels();

    // One replot for all curves instead of one per curve.
    plot->setAutoReplot(false);
    // Curves are only ever added. Curves beyond the current levels are emptied below and reused
    // later.
    while (curves.size() < map.size()) {
        auto* c = new QwtPlotCurve(QString());
        c->setPen(QPen(Qt::darkGray, 0, Qt::SolidLine));
        c->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::black), Qt::NoPen, QSize(4, 4)));
        c->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        c->attach(plot);
        curves.append(c);
    }
    int i = 0;
    // Level i goes to curve i, in the order of the levels.
    for (const ProfileLevels::Level& level : map)
        curves.at(i++)->setSamples(level.points);
    for (; i < curves.size(); ++i)
        curves.at(i)->setSamples(QVector<QPointF>());
    // Autoreplot is turned back on before the single explicit replot.
    plot->setAutoReplot(true);
    plot->replot();
}

void PDiagramsCW::onPickerSelected(const QVector<QPointF>& points)
{
    const ManagersAndSamples hits = levels.lassoHits(points);
    // An empty hit map sends nothing.
    if (!hits.isEmpty())
        emit sendEnableSamples(hits, false);
}

bool PDiagramsCW::switchZanDataType(int t)
{
    // The base returns false for the current type, and then nothing is rebuilt.
    const bool changed = PlotCentralWidget::switchZanDataType(t);
    if (changed) {
        // Passed as a copy, so the argument is not the same object that build gets by pointer.
        onZanData(QList<const ZanUnit*>(zanData));
        renameAxes();
    }
    return changed;
}

void PDiagramsCW::renameAxes()
{
    plot->setAxisTitle(QwtPlot::xBottom, tr("Pseudo-center [m]"));
    plot->setAxisTitle(QwtPlot::yLeft,
                       tr("Pseudo-depth altered by ")
                           + (zanDataType == 0 ? tr("resistivity [m]") : tr("chargeability [m]")));
}

void PDiagramsCW::fit()
{
    // Panning and zooming set fixed scales; autoscaling again fits all curves on the next replot.
    plot->setAxisAutoScale(QwtPlot::xBottom, true);
    plot->setAxisAutoScale(QwtPlot::yLeft, true);
}

void PDiagramsCW::onScaleFactorChanged(int sf)
{
    // The slider position is mapped to a scale, and then the levels are rebuilt from the kept
    // samples.
    scale = scaleForSliderValue(sf);
    onZanData(QList<const ZanUnit*>(zanData));
}
