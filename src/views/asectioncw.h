#pragma once

#include "plotcentralwidget.h"
#include "sectionground.h"

#include <QList>
#include <QPointF>
#include <QVector>

class QMenu;
class QwtInterval;
class QwtPlotCurve;
class QwtPlotIntervalCurve;
class QwtPlotRescaler;
class QwtPlotSpectrogram;

// The "Section" view: the ground along the profile with every shown sample
// placed under it at its pseudo-depth, an image of the shown value
// interpolated inside the hull of the samples on a worker thread, a
// logarithmic colour bar and a white sky above the ground. Its lasso disables
// samples or topography points, or shows samples as a depth curve and saves
// them.
class ASectionCW : public PlotCentralWidget
{
    Q_OBJECT
public:
    class SectionImageThread;

    // What the lasso does.
    enum SelectionType { ZanSelectionType = 0, TopSelectionType = 1, NoSelectionType = 2 };

    explicit ASectionCW(QWidget* parent = nullptr);
    ~ASectionCW() override;

    QPointF placeOnProfile(const QVector<QPointF>& profile, const QVector<double>& distances,
                           double distance, double depth) const;
    QPointF placeRight(double center, double depth) const;
    QPointF placeLeft(double center, double depth) const;

    // For tests and the main window.
    const QVector<PlacedSample>& placedSampleList() const { return placedSamples; }
    const QVector<QPointF>& sectionPointList() const { return sectionPoints; }
    QwtPlotSpectrogram* sectionSpectrogram() const { return spectrogram; }
    QwtPlotIntervalCurve* sectionSky() const { return skyCurve; }
    QwtPlotCurve* sectionPointsCurve() const { return pointsCurve; }
    QwtPlotCurve* sectionTopographyCurve() const { return topographyCurve; }
    double pixelSize() const { return blockSize; }
    const SectionImageThread* worker() const { return imageThread; }

private slots:
    void onTopData(const QList<const TopUnit*>& topData) override;
    void onZanData(const QList<const ZanUnit*>& zanData) override;
    void acceptData() override;
    void onPickerSelected(const QVector<QPointF>& points) override;
    bool switchZanDataType(int t) override;
    void renameAxes() override;
    void fit() override;
    void saveZanPoints();
    void imageFinished();
    void onBlockSizeChanged(int size);
    void switchToZanSelectionType();
    void switchToTopSelectionType();
    void switchToNoSelectionType();

private:
    // The shown value of a sample: resistivity or chargeability.
    double shownValue(const ZanUnit* u) const;
    void restartImage();
    // The colour bar and the right axis for an image of that value range;
    // an invalid range clears them.
    void showColourRange(const QwtInterval& z);
    ManagersAndSamples hitsOfSamples(const QPolygonF& polygon, QVector<QPointF>* curve) const;
    ManagersAndSamples hitsOfTopography(const QPolygonF& polygon) const;
    void quickCurve(const ManagersAndSamples& hits, QVector<QPointF>& curve);

    QList<const TopUnit*> topData;
    QList<const ZanUnit*> zanData;
    QwtPlotCurve* topographyCurve = nullptr;
    QwtPlotCurve* pointsCurve = nullptr;
    QwtPlotSpectrogram* spectrogram = nullptr;
    QwtPlotIntervalCurve* skyCurve = nullptr;
    QwtPlotRescaler* rescaler = nullptr;
    QwtPlotCurve* lassoCurve = nullptr;
    QMenu* selectionMenu = nullptr;
    // The profiles right and left of 0 with their distances.
    SectionGround m_ground;
    QVector<PlacedSample> placedSamples;
    double blockSize = 1.0; // m, 0.1 to 5
    QVector<QPointF> sectionPoints;
    SectionImageThread* imageThread = nullptr;
};
