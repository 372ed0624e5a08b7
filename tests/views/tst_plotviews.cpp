// The sounding-curve and profile-diagram views as the user meets them: the
// dots and curves they draw, switching the shown value, the scale factor,
// fitting after a zoom and lassos drawn on the canvas.

#include "canvasevents.h"
#include "pdiagramscw.h"
#include "plotfixtures.h"
#include "scurvescw.h"

#include <QSlider>
#include <QWheelEvent>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

class TestPlotViews : public QObject
{
    Q_OBJECT
private slots:
    void soundingDotsAndShownValue();
    void profileCurvesAndShownValue();
    void profileCurvesReused();
    void scaleFactorSlider();
    void fitAfterZoom_data();
    void fitAfterZoom();
    void soundingLassoOnCanvas();
    void profileLassoOnCanvas();
};

namespace {
enum ViewKind { SoundingCurves, ProfileDiagrams };

PlotCentralWidget* makeView(int kind)
{
    if (kind == SoundingCurves)
        return new SCurvesCW;
    return new PDiagramsCW;
}

// The views' slots are private: reached through the meta-object, as the
// workspace and the main window reach them through connections.
void feed(PlotCentralWidget* view, const QList<const ZanUnit*>& data)
{
    QVERIFY(QMetaObject::invokeMethod(view, "onZanData", Q_ARG(QList<const ZanUnit*>, data)));
}

bool switchShown(PlotCentralWidget* view, int t)
{
    bool changed = false;
    const bool invoked = QMetaObject::invokeMethod(view, "switchZanDataType",
                                                   Q_RETURN_ARG(bool, changed), Q_ARG(int, t));
    return invoked && changed;
}

QString leftTitle(PlotCentralWidget* view)
{
    return view->plotWidget()->axisTitle(QwtPlot::yLeft).text();
}

QVector<QPointF> curvePoints(const QwtPlotCurve* curve)
{
    QVector<QPointF> pts;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        pts << curve->sample(int(i));
    return pts;
}

// Shows the view at a fixed size so that the canvas maps hold.
void showView(QWidget* view)
{
    view->resize(900, 700);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

// Every lasso the view reports, as the workspace would receive it.
struct EditRecorder
{
    explicit EditRecorder(CentralWidget* view)
    {
        QObject::connect(view, &CentralWidget::sendEnableSamples,
                         [this](const ManagersAndSamples& map, bool enabled) {
                             maps << map;
                             states << enabled;
                         });
    }
    QList<ManagersAndSamples> maps;
    QList<bool> states;
};

// Samples at the depths 1..levels m, values 10 and 40 alternately.
QList<ZanUnit> levelSamples(int levels)
{
    QList<ZanUnit> units;
    for (int l = 1; l <= levels; ++l)
        for (int i = 0; i < 3; ++i)
            units << placedSample(l, i, i % 2 ? 40 : 10, 1, 100, "set", quint32(units.size()));
    return units;
}
} // namespace

void TestPlotViews::soundingDotsAndShownValue()
{
    QList<ZanUnit> units{placedSample(1.0, 0, 100, 2, 50), placedSample(2.0, 0, 300, 0, 50),
                         placedSample(3.0, 0, 200, 1, 50)};
    units[2].enabled = false;
    SCurvesCW view;
    feed(&view, pointersTo(units));
    QCOMPARE(view.keptSamples().size(), 2);
    QCOMPARE(curvePoints(view.dotsCurve()), (QVector<QPointF>{{1.0, 100}, {2.0, 300}}));
    QCOMPARE(leftTitle(&view), QStringLiteral("Resistivity [Ohm*m]"));
    QCOMPARE(view.plotWidget()->axisTitle(QwtPlot::xBottom).text(),
             QStringLiteral("Pseudo-depth [m]"));

    QVERIFY(!switchShown(&view, 0));
    // Chargeability without new data: the zero-chargeability dot cannot sit
    // on the logarithmic axis.
    QVERIFY(switchShown(&view, 1));
    QCOMPARE(curvePoints(view.dotsCurve()), (QVector<QPointF>{{1.0, 40}}));
    QCOMPARE(leftTitle(&view), QStringLiteral("Chargeability [mV/V]"));
    QVERIFY(switchShown(&view, 0));
    QCOMPARE(view.dotsCurve()->dataSize(), size_t(2));
    QCOMPARE(leftTitle(&view), QStringLiteral("Resistivity [Ohm*m]"));
}

void TestPlotViews::profileCurvesAndShownValue()
{
    // Two levels, values equal within each level for resistivity, not for
    // chargeability.
    const QList<ZanUnit> units{placedSample(1.0, 0, 10, 1, 100), placedSample(1.0, 1, 10, 3, 100),
                               placedSample(3.0, 0, 20, 1, 100)};
    PDiagramsCW view;
    feed(&view, pointersTo(units));
    QCOMPARE(view.levelCurves().size(), 2);
    QCOMPARE(curvePoints(view.levelCurves().at(0)), (QVector<QPointF>{{0, 1.0}, {1, 1.0}}));
    QCOMPARE(curvePoints(view.levelCurves().at(1)), (QVector<QPointF>{{0, 3.0}}));
    QCOMPARE(leftTitle(&view), QStringLiteral("Pseudo-depth altered by resistivity [m]"));
    QCOMPARE(view.plotWidget()->axisTitle(QwtPlot::xBottom).text(),
             QStringLiteral("Pseudo-center [m]"));

    QVERIFY(!switchShown(&view, 0));
    QVERIFY(switchShown(&view, 1));
    QCOMPARE(leftTitle(&view), QStringLiteral("Pseudo-depth altered by chargeability [m]"));
    // Chargeabilities 10 and 30, mean 20: half and one and a half the mean.
    const double unit = (3.0 - 1.0) * 2.0 / 2;
    QCOMPARE(curvePoints(view.levelCurves().at(0)),
             (QVector<QPointF>{{0, 1.0 + std::log10(2.0) * unit},
                               {1, 1.0 - std::log10(1.5) * unit}}));
}

void TestPlotViews::profileCurvesReused()
{
    const QList<ZanUnit> five = levelSamples(5);
    const QList<ZanUnit> three = levelSamples(3);
    PDiagramsCW view;
    feed(&view, pointersTo(five));
    const QList<QwtPlotCurve*> curves = view.levelCurves();
    QCOMPARE(curves.size(), 5);

    feed(&view, pointersTo(three));
    QCOMPARE(view.levelCurves(), curves);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(curves.at(i)->dataSize(), size_t(i < 3 ? 3 : 0));

    feed(&view, pointersTo(five));
    QCOMPARE(view.levelCurves(), curves);
    QCOMPARE(view.plotWidget()->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 5);
    QCOMPARE(curves.at(4)->dataSize(), size_t(3));
}

void TestPlotViews::scaleFactorSlider()
{
    const QList<ZanUnit> units = levelSamples(3);
    PDiagramsCW view;
    feed(&view, pointersTo(units));
    QCOMPARE(view.scaleFactor(), 2.0);
    QCOMPARE(view.scaleSlider()->value(), 20);
    QCOMPARE(view.profileLevels().unit(), (3.0 - 1.0) * 2.0 / 3);

    view.scaleSlider()->setValue(1);
    QCOMPARE(view.scaleFactor(), 0.1);
    QCOMPARE(view.profileLevels().unit(), (3.0 - 1.0) * 0.1 / 3);
    view.scaleSlider()->setValue(100);
    QCOMPARE(view.scaleFactor(), 10.0);
    // The points moved with the new unit: 40 against the mean 20.
    QCOMPARE(view.levelCurves().at(0)->sample(1).y(), 1.0 - std::log10(2.0) * (2.0 * 10.0 / 3));
}

void TestPlotViews::fitAfterZoom_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sounding curves") << int(SoundingCurves);
    QTest::newRow("profile diagrams") << int(ProfileDiagrams);
}

void TestPlotViews::fitAfterZoom()
{
    QFETCH(int, kind);
    const QList<ZanUnit> units = levelSamples(4);
    QScopedPointer<PlotCentralWidget> view(makeView(kind));
    showView(view.data());
    feed(view.data(), pointersTo(units));
    QwtPlot* plot = view->plotWidget();
    plot->replot();
    const QwtInterval fitted = plot->axisInterval(QwtPlot::xBottom);

    // Wheel forward on the canvas zooms in and makes the scales explicit.
    QWidget* canvas = plot->canvas();
    const QPoint centre(canvas->width() / 2, canvas->height() / 2);
    for (int i = 0; i < 30; ++i) {
        QWheelEvent wheel(centre, canvas->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
    }
    QVERIFY(!plot->axisAutoScale(QwtPlot::xBottom));
    QVERIFY(!plot->axisAutoScale(QwtPlot::yLeft));
    const QwtInterval zoomed = plot->axisInterval(QwtPlot::xBottom);
    QVERIFY(zoomed.width() < fitted.width());

    // New data alone keep the zoom.
    const QList<ZanUnit> more = levelSamples(6);
    feed(view.data(), pointersTo(more));
    QVERIFY(!plot->axisAutoScale(QwtPlot::xBottom));
    QCOMPARE(plot->axisInterval(QwtPlot::xBottom).width(), zoomed.width());

    QVERIFY(QMetaObject::invokeMethod(view.data(), "fit"));
    QVERIFY(plot->axisAutoScale(QwtPlot::xBottom));
    QVERIFY(plot->axisAutoScale(QwtPlot::yLeft));
    plot->replot();
    // Every drawn point is inside the fitted ranges again.
    const QwtInterval x = plot->axisInterval(QwtPlot::xBottom);
    const QwtInterval y = plot->axisInterval(QwtPlot::yLeft);
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
        for (const QPointF& p : curvePoints(static_cast<QwtPlotCurve*>(item))) {
            QVERIFY(x.contains(p.x()));
            QVERIFY(y.normalized().contains(p.y()));
        }
}

void TestPlotViews::soundingLassoOnCanvas()
{
    // A triangle whose slanted edge runs from (10, 1) to (0, 1000): on the
    // logarithmic axis it passes x = 5 at ~31.6, so the dot (5, 40) is
    // drawn outside it, (5, 20) inside.
    const QList<ZanUnit> units{placedSample(5, 0, 40, 1, 100, "a", 0),
                               placedSample(5, 0, 20, 1, 100, "a", 1),
                               placedSample(1, 0, 2, 1, 100, "b", 7),
                               placedSample(20, 0, 5, 1, 100, "a", 2)};
    SCurvesCW view;
    showView(&view);
    feed(&view, pointersTo(units));
    QwtPlot* plot = view.plotWidget();
    plot->setAxisScale(QwtPlot::xBottom, -1, 25);
    plot->setAxisScale(QwtPlot::yLeft, 0.5, 2000);
    plot->replot();

    EditRecorder edits(&view);
    drawLasso(plot, {{0, 1}, {10, 1}, {0, 1000}});
    QCOMPARE(edits.maps, (QList<ManagersAndSamples>{{{"a", {1}}, {"b", {7}}}}));
    QCOMPARE(edits.states, QList<bool>{false});

    // A lasso without a dot sends nothing.
    drawLasso(plot, {{12, 100}, {18, 100}, {18, 1000}, {12, 1000}});
    QCOMPARE(edits.maps.size(), 1);
}

void TestPlotViews::profileLassoOnCanvas()
{
    // Level 1 at its depth (equal values); level 3 with 10 and 40 around
    // the mean 25.
    const QList<ZanUnit> units{placedSample(1.0, 0, 10, 1, 100, "a", 0),
                               placedSample(1.0, 2, 10, 1, 100, "b", 4),
                               placedSample(3.0, 0, 10, 1, 100, "a", 1),
                               placedSample(3.0, 2, 40, 1, 100, "a", 2)};
    PDiagramsCW view;
    showView(&view);
    feed(&view, pointersTo(units));
    QwtPlot* plot = view.plotWidget();
    plot->setAxisScale(QwtPlot::xBottom, -1, 3);
    plot->setAxisScale(QwtPlot::yLeft, 5, 0);
    plot->replot();

    EditRecorder edits(&view);
    drawLasso(plot, {{-0.5, 0.5}, {2.5, 0.5}, {2.5, 1.5}, {-0.5, 1.5}});
    // The sample of value 10 in level 3 lies log10(2.5) * 2 m below 3 m.
    drawLasso(plot, {{-0.5, 3.5}, {2.5, 3.5}, {2.5, 4.5}, {-0.5, 4.5}});
    drawLasso(plot, {{-0.5, 2.0}, {2.5, 2.0}, {2.5, 2.2}, {-0.5, 2.2}});
    QCOMPARE(edits.maps, (QList<ManagersAndSamples>{{{"a", {0}}, {"b", {4}}}, {{"a", {1}}}}));
}

QTEST_MAIN(TestPlotViews)
#include "tst_plotviews.moc"
