// The sounding-curve and profile-diagram views as the user meets them: the
// dots and curves they draw, switching the shown value, the scale factor,
// fitting after a zoom and lassos drawn on the canvas.

#include "asectioncw.h"
#include "canvasevents.h"
#include "ipdecaycurve.h"
#include "pdiagramscw.h"
#include "plotfixtures.h"
#include "scurvescw.h"
#include "sectionimagethread.h"

#include <QSlider>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>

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
    void axesWholeAfterHiddenChange_data();
    void axesWholeAfterHiddenChange();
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

namespace {
enum HiddenChange { NewData, ShownValue };

// The axes of the plot whose tick labels or title (wrapped to the axis'
// length) do not get the room they need across the axis.
QStringList cutAxes(const QwtPlot* plot)
{
    QStringList cut;
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (!plot->axisEnabled(axis))
            continue;
        const QwtScaleWidget* w = plot->axisWidget(axis);
        const bool vertical = axis == QwtPlot::yLeft || axis == QwtPlot::yRight;
        const int room = vertical ? w->width() : w->height();
        const int needed = w->dimForLength(vertical ? w->height() : w->width(), w->font());
        if (room < needed)
            cut << QStringLiteral("%1: %2 px of %3").arg(w->title().text()).arg(room).arg(needed);
    }
    return cut;
}

// Samples on three levels with short tick labels, or far along the line and
// deep with wide ones; chargeability is large where resistivity is small.
QList<ZanUnit> hiddenChangeSamples(bool wide)
{
    QList<ZanUnit> units;
    for (int l = 1; l <= 3; ++l)
        for (int i = 0; i < 4; ++i) {
            const double depth = wide ? 1000.0 + 10 * l : l;
            const double center = wide ? 10000.0 + 5 * i : i;
            const double resistivity = wide ? 123456.0 * (1 + i) : 2.0 + i;
            units << placedSample(depth, center, resistivity, 5000.0 * (1 + i), 0.5);
        }
    return units;
}

IpData decay(double scale)
{
    QVector<QPointF> windows;
    for (int k = 0; k < 10; ++k)
        windows << QPointF(20 * scale, scale * (10 - k));
    return IpData(20 * scale, windows);
}
} // namespace

void TestPlotViews::axesWholeAfterHiddenChange_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("change");
    for (const char* view : {"sounding curves", "profile diagrams", "section"}) {
        QTest::addRow("%s, new data", view) << QString(view) << int(NewData);
        QTest::addRow("%s, shown value", view) << QString(view) << int(ShownValue);
    }
    QTest::newRow("IP preview, new sample") << QStringLiteral("IP preview") << int(NewData);
}

// A view whose data change while its tab is hidden shows every axis whole
// when its tab comes back.
void TestPlotViews::axesWholeAfterHiddenChange()
{
    QFETCH(QString, view);
    QFETCH(int, change);
    const QList<ZanUnit> narrow = hiddenChangeSamples(false);
    const QList<ZanUnit> wide = hiddenChangeSamples(true);
    ZanUnit small = narrow.first();
    small.ipData = decay(1);
    ZanUnit large = narrow.first();
    large.ipData = decay(1000);

    QTabWidget tabs;
    tabs.addTab(new QWidget, "other");
    QWidget* page = nullptr;
    QwtPlot* plot = nullptr;
    std::function<void(const QList<ZanUnit>&)> send;
    if (view == "IP preview") {
        auto* preview = new IpDecayCurve;
        page = preview;
        plot = preview->decayPlotCurve()->plot();
        send = [preview, &small, &large](const QList<ZanUnit>& units) {
            preview->onZanUnit(units.first().center > 100 ? &large : &small);
        };
    } else {
        PlotCentralWidget* plotView = view == "section" ? static_cast<PlotCentralWidget*>(new ASectionCW)
                                      : view == "sounding curves" ? makeView(SoundingCurves)
                                                                  : makeView(ProfileDiagrams);
        page = plotView;
        plot = plotView->plotWidget();
        send = [plotView](const QList<ZanUnit>& units) {
            feed(plotView, pointersTo(units));
            QVERIFY(QMetaObject::invokeMethod(plotView, "onTopData",
                                              Q_ARG(QList<const TopUnit*>, {})));
            QVERIFY(QMetaObject::invokeMethod(plotView, "acceptData"));
        };
    }
    tabs.addTab(page, view);
    tabs.setCurrentIndex(1);
    showView(&tabs);
    auto settle = [&] {
        if (auto* section = qobject_cast<ASectionCW*>(page))
            QTRY_VERIFY_WITH_TIMEOUT(!section->worker()->isRunning(), 10000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    send(narrow);
    settle();
    QVERIFY2(cutAxes(plot).isEmpty(), qPrintable(cutAxes(plot).join("; ")));

    tabs.setCurrentIndex(0);
    if (change == NewData) {
        send(wide);
    } else {
        send(narrow);
        QVERIFY(switchShown(static_cast<PlotCentralWidget*>(page), 1));
    }
    settle();
    tabs.setCurrentIndex(1);
    QVERIFY(page->isVisible());
    settle();
    QVERIFY2(cutAxes(plot).isEmpty(), qPrintable(cutAxes(plot).join("; ")));
}

QTEST_MAIN(TestPlotViews)
#include "tst_plotviews.moc"
