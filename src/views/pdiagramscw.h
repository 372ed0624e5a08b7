#pragma once

#include "plotcentralwidget.h"
#include "profilelevels.h"

class QSlider;
class QwtPlotCurve;

// The "Profile diagrams" view: one curve per level of equal pseudo-depth,
// each a small profile diagram of the shown value drawn at its depth. The
// "Scale factor:" slider sets how strongly the values displace the points; a
// lasso disables the samples whose drawn points it encloses.
class PDiagramsCW : public PlotCentralWidget
{
    Q_OBJECT
public:
    explicit PDiagramsCW(QWidget* parent = nullptr);

    // For tests and the main window.
    const QList<const ZanUnit*>& keptSamples() const { return zanData; }
    const ProfileLevels& profileLevels() const { return levels; }
    const QList<QwtPlotCurve*>& levelCurves() const { return curves; }
    double scaleFactor() const { return scale; }
    QSlider* scaleSlider() const { return slider; }

private slots:
    void onZanData(const QList<const ZanUnit*>& zanData) override;
    void onPickerSelected(const QVector<QPointF>& points) override;
    bool switchZanDataType(int t) override;
    void renameAxes() override;
    void fit() override;
    void onScaleFactorChanged(int sf);

private:
    QList<const ZanUnit*> zanData;
    ProfileLevels levels;
    // One per level in key order; curves beyond the levels stay attached
    // without points and are reused.
    QList<QwtPlotCurve*> curves;
    double scale = 2.0;
    QSlider* slider = nullptr;
};
