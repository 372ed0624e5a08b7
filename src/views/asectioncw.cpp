/*
 * Draws a vertical section made of several layers: the topography curve, the resistivity or IP
 * samples placed below the ground, a colour image computed on a worker thread, a white band drawn
 * between each step's ground and top, and a logarithmic colour bar on the right axis. onTopData
 * and onZanData only store their inputs; acceptData then sorts the topography, builds m_ground,
 * places each sample, fills the curves and restarts the image. imageFinished moves the worker's
 * result into the spectrogram and the colour bar. A lasso on the plot either disables samples,
 * disables topography points, or opens a depth curve of the enclosed samples that can be saved.
 */
#include "asectioncw.h"

#include "constants.h"
#include "filedialogs.h"
#include "logcolormap.h"
#include "plotsamples.h"
#include "quickcurvedialog.h"
#include "sectionimagethread.h"
#include "sectionpointsfile.h"
#include "topunit.h"
#include "warningbox.h"
#include "xplotpicker.h"
#include "zanunit.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPolygonF>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <qwt_matrix_raster_data.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_intervalcurve.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_rescaler.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cmath>

namespace {

// Creates a push button with a 32 by 32 icon for the tool row.
QPushButton* toolButton(const QString& icon, const QString& text)
{
    auto* button = new QPushButton(QIcon(icon), text);
    button->setIconSize(QSize(32, 32));
    return button;
}

} // namespace

ASectionCW::ASectionCW(QWidget* parent) : PlotCentralWidget(parent)
{
    // These are new plot items that are attached to the plot further down.
    topographyCurve = new QwtPlotCurve(QString());
    pointsCurve = new QwtPlotCurve(QString());
    spectrogram = new QwtPlotSpectrogram(QString());
    skyCurve = new QwtPlotIntervalCurve(QString());
    // Rescaling is anchored on the bottom axis with Fixed policy, so fit keeps the aspect ratio
    // between position and height.
    rescaler = new QwtPlotRescaler(plot->canvas(), QwtPlot::xBottom, QwtPlotRescaler::Fixed);
    // This curve shows the lasso outline while the selection menu is open.
    lassoCurve = new QwtPlotCurve;
    selectionMenu = new QMenu;
    // The worker has no parent; the destructor deletes it.
    imageThread = new SectionImageThread;

    renameAxes();

    // The right axis is the colour bar: neither panned, zoomed nor rescaled.
    plot->enableAxis(QwtPlot::yRight);
    // The colour bar uses a base-10 log scale. Autoscaling is off because showColourRange sets its
    // range explicitly.
    plot->setAxisScaleEngine(QwtPlot::yRight, new QwtLogScaleEngine(10));
    plot->setAxisAutoScale(QwtPlot::yRight, false);
    plot->setAxisMaxMajor(QwtPlot::yRight, 10);
    plot->setAxisMaxMinor(QwtPlot::yRight, 10);
    QwtScaleWidget* colorBar = plot->axisWidget(QwtPlot::yRight);
    colorBar->setColorBarEnabled(true);
    colorBar->setColorBarWidth(16);
    panner->setAxisEnabled(QwtPlot::yRight, false);
    magnifier->setAxisEnabled(QwtPlot::yRight, false);
    rescaler->setAspectRatio(QwtPlot::yRight, 0.0);

    topographyCurve->setPen(QPen(Qt::darkGray));
    topographyCurve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::black), QPen(Qt::NoPen), QSize(4, 4)));
    topographyCurve->setRenderHint(QwtPlotItem::RenderAntialiased);
    topographyCurve->attach(plot);

    pointsCurve->setPen(QPen(Qt::NoPen));
    pointsCurve->setSymbol(
        new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::black), QPen(Qt::NoPen), QSize(2, 2)));
    pointsCurve->attach(plot);
    spectrogram->attach(plot);

    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->setMinorPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->attach(plot);

    // The tube fills the space between each step's ground and top values in white.
    skyCurve->setPen(QPen(Qt::NoPen));
    skyCurve->setBrush(QBrush(Qt::white));
    skyCurve->setStyle(QwtPlotIntervalCurve::Tube);
    skyCurve->attach(plot);

    // Each action calls switchSelectionType with its type, and onPickerSelected reads that type
    // once exec returns.
    selectionMenu->addAction(QIcon(QStringLiteral(":/png/zan.png")),
                             tr("Remove resistivity && ip samples"), this,
                             &ASectionCW::switchToZanSelectionType);
    selectionMenu->addAction(QIcon(QStringLiteral(":/png/top.png")),
                             tr("Remove topography samples"), this,
                             &ASectionCW::switchToTopSelectionType);
    selectionMenu->addAction(QIcon(QStringLiteral(":/png/export.png")),
                             tr("Save resistivity && ip samples"), this,
                             &ASectionCW::switchToNoSelectionType);
    selectionMenu->addSeparator();
    // Cancel has no slot and so leaves selectionType unchanged.
    selectionMenu->addAction(QIcon(QStringLiteral(":/png/clear.png")), tr("Cancel"));

    lassoCurve->setPen(rubberBandClosePen);
    lassoCurve->setRenderHint(QwtPlotItem::RenderAntialiased);
    lassoCurve->attach(plot);

    QPushButton* saveButton = toolButton(QStringLiteral(":/png/save.png"), tr("Save points"));
    connect(saveButton, &QPushButton::clicked, this, &ASectionCW::saveZanPoints);
    QPushButton* fitButton = toolButton(QStringLiteral(":/png/fullscreen.png"), tr("Fit"));
    connect(fitButton, &QPushButton::clicked, this, &ASectionCW::fit);

    // Values 1 to 50 map to block sizes of 0.1 to 5.0 through onBlockSizeChanged.
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setRange(1, 50);
    slider->setTickInterval(1);
    // setValue runs before the connect below, so it does not call onBlockSizeChanged.
    slider->setValue(10);
    connect(slider, &QSlider::valueChanged, this, &ASectionCW::onBlockSizeChanged);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Pixel size:")));
    row->addWidget(slider);
    row->addWidget(saveButton);
    row->addWidget(fitButton);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(row);
    layout->addWidget(plot);
    setLayout(layout);

    // Queued: finished is emitted on the worker thread.
    connect(imageThread, &QThread::finished, this, &ASectionCW::imageFinished);
}

ASectionCW::~ASectionCW()
{
    // The worker must not outlive the view: stop it before anything goes.
    delete imageThread;
    // The menu has no parent, so it is deleted here.
    delete selectionMenu;
}

QPointF ASectionCW::placeOnProfile(const QVector<QPointF>& profile,
                                   const QVector<double>& distances, double distance,
                                   double depth) const
{
    // The :: qualifier reaches the free function that this member's own name hides.
    return ::placeOnProfile(profile, distances, distance, depth);
}

QPointF ASectionCW::placeRight(double center, double depth) const
{
    return m_ground.placeRight(center, depth);
}

QPointF ASectionCW::placeLeft(double center, double depth) const
{
    return m_ground.placeLeft(center, depth);
}

// The list is kept whole, disabled points included; acceptData sorts it and hitsOfTopography skips
// the disabled ones.
void ASectionCW::onTopData(const QList<const TopUnit*>& topData)
{
    this->topData = topData;
}

// Only enabled and valid samples are kept for placing.
void ASectionCW::onZanData(const QList<const ZanUnit*>& zanData)
{
    this->zanData.clear();
    for (const ZanUnit* u : zanData) {
        if (u->enabled && u->valid)
            this->zanData.append(u);
    }
}

double ASectionCW::shownValue(const ZanUnit* u) const
{
    // The value shown depends on zanDataType, either resistivity or chargeability.
    return ::shownValue(*u, zanDataType);
}

// This must run after the data slots have stored their inputs, and again whenever the data type or
// the block size changes.
void ASectionCW::acceptData()
{
    std::sort(topData.begin(), topData.end(), topUnitPositionHeightLess);
    m_ground.build(topData);

    const bool hadTopography = topographyCurve->dataSize() > 0;
    // A fit is needed when the topography appears or disappears. For example, if no topography was
    // drawn before and some points exist now, false != true and the plot is fitted.
    bool needFit = hadTopography != !m_ground.topPoints.isEmpty();
    topographyCurve->setSamples(m_ground.topPoints);

    placedSamples.clear();
    sectionPoints.clear();
    placedSamples.reserve(zanData.size());
    sectionPoints.reserve(zanData.size());
    // The extremes start out of reach, so the first placed sample sets both of them.
    double minX = 1e10;
    double maxX = -1e10;
    for (const ZanUnit* u : qAsConst(zanData)) {
        if (!u->enabled)
            continue;
        const QPointF p = m_ground.place(u->center, u->depth);
        placedSamples.append(PlacedSample(u, p));
        sectionPoints.append(p);
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
    }
    QVector<QwtIntervalSample> sky;
    // The sky band spans the horizontal extent of the placed samples.
    for (const SkyStep& step : m_ground.skySamples(minX, maxX))
        sky.append(QwtIntervalSample(step.position, step.ground, step.top));
    skyCurve->setSamples(sky);

    const bool hadPoints = pointsCurve->dataSize() > 0;
    // The number of samples can also require a fit, in the same way as the topography.
    if (!needFit)
        needFit = hadPoints != !sectionPoints.isEmpty();
    pointsCurve->setSamples(sectionPoints);

    // An empty raster clears the previous image until the worker delivers a new one.
    spectrogram->setData(new QwtMatrixRasterData);
    restartImage();

    if (needFit)
        fit();
}

void ASectionCW::restartImage()
{
    // The worker gets the values, not the samples: the GUI thread may change
    // a sample (a new IP window changes every chargeability) before the next
    // restart. Samples without a finite value (no received voltage) stay out
    // of the image and of its colour range; they are still drawn as points.
    QVector<QPointF> points;
    QVector<double> values;
    points.reserve(placedSamples.size());
    values.reserve(placedSamples.size());
    for (const PlacedSample& s : qAsConst(placedSamples)) {
        const double v = shownValue(s.first);
        if (!std::isfinite(v))
            continue;
        points.append(s.second);
        values.append(v);
    }
    // Waiting for the old run to end keeps setData from writing while the thread still reads.
    imageThread->abort();
    imageThread->wait();
    imageThread->setData(points, values, blockSize);
    imageThread->start(QThread::InheritPriority);
}

void ASectionCW::imageFinished()
{
    // The finished signal of an aborted run may arrive while a later run is
    // writing; only a run that has ended and went through every cell counts.
    if (imageThread->isRunning() || !imageThread->done())
        return;
    // The result is taken only after the checks above confirm a complete run.
    const SectionImage image = imageThread->takeResult();
    // Qwt's raster lookup divides by the cell size: no image without area,
    // and nothing of the previous image's colour range either.
    if (!(image.xMax > image.xMin) || !(image.yMax > image.yMin)) {
        showColourRange(QwtInterval());
        return;
    }
    // The image and the bar receive colour maps over the same interval.
    const QwtInterval z(image.zMin, image.zMax);
    auto* raster = new QwtMatrixRasterData;
    raster->setInterval(Qt::XAxis, QwtInterval(image.xMin, image.xMax));
    raster->setInterval(Qt::YAxis, QwtInterval(image.yMin, image.yMax));
    raster->setInterval(Qt::ZAxis, z);
    raster->setValueMatrix(image.grid, image.columnCount);
    spectrogram->setData(raster);
    spectrogram->setColorMap(new LogColorMap(z));
    showColourRange(z);
}

// An invalid interval clears the bar.
void ASectionCW::showColourRange(const QwtInterval& z)
{
    // The logarithmic bar covers what the colours can show, from the lowest
    // value with a colour of its own (never 0: a sample with a chargeability
    // of 0 would start the axis at its 1e-100 floor) to the maximum. The bar
    // keeps the image's interval, so that each value has the image's colour.
    QwtScaleWidget* bar = plot->axisWidget(QwtPlot::yRight);
    const double low = LogColorMap::lowestShown(z);
    if (!z.isValid() || !(z.maxValue() > low)) {
        // Nothing to spread over the bar: no colours and no ticks.
        bar->setColorMap(QwtInterval(), new LogColorMap(QwtInterval()));
        // A fixed division from 1 to 10 with no ticks leaves an empty axis.
        plot->setAxisScaleDiv(QwtPlot::yRight, QwtScaleDiv(1.0, 10.0));
        return;
    }
    bar->setColorMap(z, new LogColorMap(z));
    plot->setAxisScale(QwtPlot::yRight, low, z.maxValue());
}

// The lasso stays visible during the modal menu and is cleared afterwards.
void ASectionCW::onPickerSelected(const QVector<QPointF>& points)
{
    lassoCurve->setSamples(points);
    // The reset means that closing the menu without choosing an action, or choosing an action that
    // sets NoSelectionType, falls to the default branch.
    selectionType = NoSelectionType;
    selectionMenu->exec(QCursor::pos());
    lassoCurve->setSamples(QVector<QPointF>());

    const QPolygonF polygon(points);
    switch (selectionType) {
    case ZanSelectionType: {
        const ManagersAndSamples hits = hitsOfSamples(polygon, nullptr);
        if (!hits.isEmpty())
            emit sendEnableSamples(hits, false);
        break;
    }
    case TopSelectionType: {
        const ManagersAndSamples hits = hitsOfTopography(polygon);
        if (!hits.isEmpty())
            emit sendEnableSamples(hits, false);
        break;
    }
    default: {
        QVector<QPointF> curve;
        const ManagersAndSamples hits = hitsOfSamples(polygon, &curve);
        if (!hits.isEmpty())
            quickCurve(hits, curve);
        break;
    }
    }
}

// When curve is given, each hit also adds a (depth, value) point to it.
ManagersAndSamples ASectionCW::hitsOfSamples(const QPolygonF& polygon,
                                             QVector<QPointF>* curve) const
{
    ManagersAndSamples hits;
    for (const PlacedSample& s : placedSamples) {
        if (!s.first->enabled || !lassoContains(polygon, s.second))
            continue;
        appendSample(hits, *s.first);
        if (curve)
            curve->append(QPointF(s.first->depth, shownValue(s.first)));
    }
    return hits;
}

ManagersAndSamples ASectionCW::hitsOfTopography(const QPolygonF& polygon) const
{
    ManagersAndSamples hits;
    for (const TopUnit* t : topData) {
        if (t->enabled
            && lassoContains(polygon, QPointF(t->position(), t->height())))
            hits[t->managerName].append(t->index);
    }
    return hits;
}

void ASectionCW::quickCurve(const ManagersAndSamples& hits, QVector<QPointF>& curve)
{
    // The points are sorted by pointLessThan before the dialog draws the curve.
    std::sort(curve.begin(), curve.end(), pointLessThan);
    const QString xTitle = tr("Depth") + QLatin1Char(' ') + tr("[m]");
    const QString yTitle = zanDataType == 0
                               ? tr("Resistivity") + QLatin1Char(' ') + tr("[Ohm*m]")
                               : tr("Chargeability") + QLatin1Char(' ') + tr("[mV/V]");
    QuickCurveDialog dialog(curve, xTitle, yTitle);
    // Only an accepted dialog asks for the enclosed samples to be saved.
    if (dialog.exec() == QDialog::Accepted)
        emit sendSaveSamples(hits);
}

bool ASectionCW::switchZanDataType(int t)
{
    // Nothing is redrawn unless the base class reports a change; acceptData then recomputes the
    // image with the new values.
    const bool changed = PlotCentralWidget::switchZanDataType(t);
    if (changed) {
        acceptData();
        renameAxes();
    }
    return changed;
}

void ASectionCW::renameAxes()
{
    plot->setAxisTitle(QwtPlot::xBottom, tr("Horizontal position [m]"));
    plot->setAxisTitle(QwtPlot::yLeft, tr("Height [m]"));
    plot->setAxisTitle(QwtPlot::yRight, zanDataType == 0 ? tr("Resistivity [Ohm*m]")
                                                         : tr("Chargeability [mV/V]"));
}

// Autoscale is turned on for the two position axes; the colour bar keeps its own range.
void ASectionCW::fit()
{
    plot->setAxisAutoScale(QwtPlot::yLeft, true);
    plot->setAxisAutoScale(QwtPlot::xBottom, true);
    rescaler->rescale();
}

void ASectionCW::saveZanPoints()
{
    FileDialogSetup setup;
    setup.title = tr("Save points");
    const FileDialogChoice choice = execFileDialog(this, setup);
    if (choice.isEmpty())
        return;
    // The file receives the placed positions, not the measured values.
    const PointsFileResult result = writeSectionPoints(choice.first(), sectionPoints);
    if (result == PointsFileResult::Written)
        return;
    showWarning(this, tr("Warning!"),
                result == PointsFileResult::OpenFailed ? tr("Failed to open file.")
                                                       : tr("Failed to write file."));
}

void ASectionCW::onBlockSizeChanged(int size)
{
    // For example, 10 gives 1.0 and 25 gives 2.5; 1 gives 0.1, and anything above 50 gives 5.0.
    blockSize = size > 50 ? 5.0 : size > 1 ? size / 10.0 : 0.1;
    acceptData();
}

void ASectionCW::switchToZanSelectionType()
{
    switchSelectionType(ZanSelectionType);
}

void ASectionCW::switchToTopSelectionType()
{
    switchSelectionType(TopSelectionType);
}

void ASectionCW::switchToNoSelectionType()
{
    switchSelectionType(NoSelectionType);
}
