// The section view: samples placed under the ground, the sky mask, the colour
// map, the points file, the lasso menu with the quick-curve dialog, the
// worker's restarts and the image on the canvas.

#include "asectioncw.h"
#include "canvasevents.h"
#include "connectwarnings.h"
#include "constants.h"
#include "logcolormap.h"
#include "modalanswerer.h"
#include "plotfixtures.h"
#include "quickcurvedialog.h"
#include "sectionground.h"
#include "sectionimagethread.h"
#include "sectionpointsfile.h"
#include "testfiles.h"
#include "threadcount.h"
#include "topunit.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QtTest>
#include <qwt_matrix_raster_data.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_intervalcurve.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_scale_widget.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Sends the data road's signals and receives the view's edits, connected by
// signature as the main window connects the workspace.
class Road : public QObject
{
    Q_OBJECT
public:
    QList<QPair<ManagersAndSamples, bool>> enabled;
    QList<ManagersAndSamples> saved;

    bool connectView(ASectionCW* view)
    {
        return connect(this, SIGNAL(sendZanData(QList<const ZanUnit*>)), view,
                       SLOT(onZanData(QList<const ZanUnit*>)))
               && connect(this, SIGNAL(sendTopData(QList<const TopUnit*>)), view,
                          SLOT(onTopData(QList<const TopUnit*>)))
               && connect(this, SIGNAL(sendCompleted()), view, SLOT(acceptData()))
               && connect(view, SIGNAL(sendEnableSamples(ManagersAndSamples, bool)), this,
                          SLOT(cmdEnableSamples(ManagersAndSamples, bool)))
               && connect(view, SIGNAL(sendSaveSamples(ManagersAndSamples)), this,
                          SLOT(saveSamples(ManagersAndSamples)))
               && connect(this, SIGNAL(sendZanDataType(int)), view, SLOT(switchZanDataType(int)));
    }

    void send(const QList<const ZanUnit*>& zan, const QList<const TopUnit*>& top)
    {
        emit sendZanData(zan);
        emit sendTopData(top);
        emit sendCompleted();
    }

signals:
    void sendZanData(QList<const ZanUnit*> zanData);
    void sendTopData(QList<const TopUnit*> topData);
    void sendCompleted();
    void sendZanDataType(int t);

private slots:
    void cmdEnableSamples(ManagersAndSamples m, bool e) { enabled.append({m, e}); }
    void saveSamples(ManagersAndSamples m) { saved.append(m); }
};

QList<TopUnit> topUnits(const QVector<QPointF>& points, const QString& manager = "top")
{
    QList<TopUnit> units;
    for (int i = 0; i < points.size(); ++i) {
        units << TopUnit(points[i].x(), points[i].y());
        units.last().setManagerName(manager).setIndex(quint32(i));
    }
    return units;
}

QList<const TopUnit*> pointersTo(const QList<TopUnit>& units)
{
    QList<const TopUnit*> out;
    for (const TopUnit& u : units)
        out.append(&u);
    return out;
}

bool near(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.y() - b.y()) < 1e-9;
}

// The image handed to the plot; null while there is none.
const QwtMatrixRasterData* shownImage(const ASectionCW& view)
{
    auto* raster = dynamic_cast<const QwtMatrixRasterData*>(view.sectionSpectrogram()->data());
    return raster && raster->numColumns() > 0 ? raster : nullptr;
}

// Samples along a valley under topography (-20, 6), (0, 0), (20, 6): centres
// every 2 m, depths 1 to 4 m, resistivity growing with depth.
struct Valley
{
    QList<TopUnit> top = topUnits({{-20, 6}, {0, 0}, {20, 6}});
    QList<ZanUnit> zan;
    Valley()
    {
        quint32 index = 0;
        for (int depth = 1; depth <= 4; ++depth)
            for (int c = -18; c <= 18; c += 2, ++index)
                zan << placedSample(depth, c, 10.0 * depth, 1.0, 100.0, "line", index);
    }
};

// The valley in a view laid out on the screen, connected to the road.
struct ValleyView
{
    Valley valley;
    ASectionCW view;
    Road road;

    bool show()
    {
        if (!road.connectView(&view))
            return false;
        view.resize(900, 600);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        road.send(pointersTo(valley.zan), pointersTo(valley.top));
        return true;
    }
};

} // namespace

class TestSectionView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placement_data();
    void placement();
    void skySamples();
    void colorMapStops();
    void colorMapCache();
    void pointsFileBytes();
    void viewKeepsShownSamples();
    void nonFiniteValuesStayOutOfTheImage();
    void colourBarRange_data();
    void colourBarRange();
    void imageWithoutArea_data();
    void imageWithoutArea();
    void lassoMenu_data();
    void lassoMenu();
    void lassoWithoutHits();
    void lassoDrawnOnCanvas();
    void quickCurveDialog();
    void pixelSize_data();
    void pixelSize();
    void savePoints();
    void savePointsFailure();
    void switchValueRenamesAxes();
    void fitOnlyWhenDataAppearOrGo();
    void restartStress();
    void closingDuringComputation();
    void imageOnCanvas();

private:
    std::unique_ptr<ConnectWarningGuard> guard;
};

void TestSectionView::initTestCase()
{
    guard.reset(new ConnectWarningGuard);
}

void TestSectionView::placement_data()
{
    QTest::addColumn<QVector<QPointF>>("top"); // (position, height)
    QTest::addColumn<double>("center");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("no topography, right") << QVector<QPointF>() << 5.0 << 2.0 << QPointF(5, -2);
    QTest::newRow("no topography, left") << QVector<QPointF>() << -3.0 << 2.0 << QPointF(-3, -2);
    // Topography right of 0 only: left samples at the height of its first point.
    const QVector<QPointF> right{{2, 10}, {6, 10}};
    QTest::newRow("right only, left sample") << right << -4.0 << 1.0 << QPointF(-4, 9);
    QTest::newRow("right only, right sample") << right << 3.0 << 1.0 << QPointF(3, 9);
    QTest::newRow("left only, right sample") << QVector<QPointF>{{-5, 7}} << 2.0 << 1.0
                                             << QPointF(2, 6);
    // A 3-4-5 slope from (0, 0): 2.5 m along the ground is (1.5, 2).
    QTest::newRow("slope") << QVector<QPointF>{{0, 0}, {3, 4}} << 2.5 << 1.0 << QPointF(1.5, 1);
    QTest::newRow("beyond the last point") << QVector<QPointF>{{0, 0}, {3, 4}} << 7.0 << 1.0
                                           << QPointF(5, 3);
    // Both sides: the height at 0 lies on the line from (-4, 2) to (2, 8): 6.
    const QVector<QPointF> both{{-4, 2}, {2, 8}};
    QTest::newRow("both sides, right") << both << std::sqrt(2.0) << 0.5 << QPointF(1, 6.5);
    QTest::newRow("both sides, left") << both << -std::sqrt(8.0) << 0.0 << QPointF(-2, 4);
    // One point exactly at 0 starts both profiles; the ground is flat beyond.
    QTest::newRow("point at 0, right") << QVector<QPointF>{{0, 5}} << 3.0 << 1.0
                                       << QPointF(3, 4);
    QTest::newRow("point at 0, left") << QVector<QPointF>{{0, 5}} << -2.0 << 1.0
                                      << QPointF(-2, 4);
    // A cliff at 2 m (heights 0 and 4): 3 m along the ground is 1 m up it.
    const QVector<QPointF> cliff{{2, 0}, {2, 4}, {6, 4}};
    QTest::newRow("vertical segment") << cliff << 3.0 << 0.0 << QPointF(2, 1);
    QTest::newRow("on a vertex") << cliff << 2.0 << 0.5 << QPointF(2, -0.5);
    QTest::newRow("after the cliff") << cliff << 7.0 << 1.0 << QPointF(3, 3);
}

void TestSectionView::placement()
{
    QFETCH(QVector<QPointF>, top);
    QFETCH(double, center);
    QFETCH(double, depth);
    QFETCH(QPointF, expected);
    QList<TopUnit> units = topUnits(top);
    QList<const TopUnit*> sorted = pointersTo(units);
    std::sort(sorted.begin(), sorted.end(), topUnitPositionHeightLess);
    SectionGround ground;
    ground.build(sorted);
    const QPointF got = ground.place(center, depth);
    QVERIFY2(near(got, expected),
             qPrintable(QStringLiteral("(%1, %2)").arg(got.x()).arg(got.y())));

    // The view places the same way.
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    QList<ZanUnit> zan{placedSample(depth, center, 100)};
    road.send(pointersTo(zan), pointersTo(units));
    QCOMPARE(view.sectionPointList().size(), 1);
    QVERIFY(near(view.sectionPointList().first(), expected));
}

void TestSectionView::skySamples()
{
    QList<TopUnit> units = topUnits({{2, 1}, {4, 3}, {6, 2}});
    SectionGround ground;
    ground.build(pointersTo(units));
    const QVector<SkyStep> sky = ground.skySamples(0, 8);
    const QVector<SkyStep> expected{
        {0, 1, 3}, {2, 1, 3}, {4, 3, 3}, {6, 2, 3}, {8, 2, 3}};
    QCOMPARE(sky.size(), expected.size());
    for (int i = 0; i < sky.size(); ++i)
        QVERIFY(sky[i] == expected[i]);
    // Section points within the topography: no widening.
    QCOMPARE(ground.skySamples(3, 5).size(), 3);
    // No topography: no sky.
    SectionGround flat;
    flat.build({});
    QVERIFY(flat.skySamples(-5, 5).isEmpty());
}

void TestSectionView::colorMapStops()
{
    // [0, 100]: low 0.01, 13 stops evenly in log10 between 0.01 and 100; the
    // 7th lies at value 1 and the last colour at 100.
    const QwtInterval range(0, 100);
    const LogColorMap map(range);
    const QVector<double> stops = map.colorStops();
    QCOMPARE(stops.size(), 16);
    QCOMPARE(stops.at(1), 1e-10);
    for (int k = 1; k <= 13; ++k) {
        const double value = std::pow(10.0, -2 + k * 4.0 / 14);
        QVERIFY(std::fabs(stops.at(k + 1) - (value - 0.01) / (100 - 0.01)) < 1e-12);
    }
    // Value 1 is the 7th stop, (128, 192, 0), up to the map's rounding.
    const QColor atOne(map.rgb(range, 1.0));
    QVERIFY2(std::abs(atOne.red() - 128) <= 1 && std::abs(atOne.green() - 192) <= 1
                 && atOne.blue() == 0,
             qPrintable(atOne.name()));
    QCOMPARE(QColor(map.rgb(range, 0.0)), QColor(Qt::white));
    QCOMPARE(QColor(map.rgb(range, 100.0)), QColor(96, 0, 96));

    // Minimum at or above the maximum, or a maximum of 0.01 or less: plain map.
    QCOMPARE(LogColorMap(QwtInterval(5, 5)).colorStops().size(), 2);
    QCOMPARE(LogColorMap(QwtInterval(0, 0.01)).colorStops().size(), 2);
}

void TestSectionView::colorMapCache()
{
    const QVector<double> first = LogColorMap(QwtInterval(1, 1000)).colorStops();
    // Within 0.01 at each end: the same stops.
    QCOMPARE(LogColorMap(QwtInterval(1.009, 999.995)).colorStops(), first);
    QVERIFY(LogColorMap(QwtInterval(1, 1000.02)).colorStops() != first);
}

void TestSectionView::pointsFileBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("points.txt");
    QCOMPARE(writeSectionPoints(path, {{1.5, -2}, {-3.25, 10.123456789}, {1234567, 0}}),
             PointsFileResult::Written);
    QCOMPARE(readFile(path), QByteArray("1.5 -2\n-3.25 10.1235\n1.23457e+06 0\n"));
    QCOMPARE(writeSectionPoints(path, {}), PointsFileResult::Written);
    QCOMPARE(readFile(path), QByteArray());
    // A directory in place of the file: nothing is written.
    QCOMPARE(writeSectionPoints(dir.path(), {{1, 1}}), PointsFileResult::OpenFailed);
    QCOMPARE(writeSectionPoints(dir.filePath("missing/points.txt"), {{1, 1}}),
             PointsFileResult::OpenFailed);
}

void TestSectionView::viewKeepsShownSamples()
{
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    QList<ZanUnit> zan{placedSample(1, 1, 10, 1, 100, "a", 0), placedSample(2, 2, 20, 1, 100, "a", 1),
                       placedSample(3, 3, 30, 1, 100, "a", 2)};
    zan[1].enabled = false;
    zan[2].valid = false;
    QList<TopUnit> top = topUnits({{0, 1}, {5, 1}, {10, 9}});
    top[2].enabled = false; // a disabled point is neither ground nor drawn
    road.send(pointersTo(zan), pointersTo(top));
    QCOMPARE(view.placedSampleList().size(), 1);
    QCOMPARE(view.placedSampleList().first().first, &zan[0]);
    QCOMPARE(view.sectionPointList(), QVector<QPointF>{QPointF(1, 0)});
    QCOMPARE(view.sectionPointsCurve()->dataSize(), size_t(1));
    QCOMPARE(view.sectionTopographyCurve()->dataSize(), size_t(2));
    QCOMPARE(view.sectionSky()->dataSize(), size_t(2));
    // An update without topography and samples empties everything.
    road.send({}, {});
    QVERIFY(view.sectionPointList().isEmpty());
    QCOMPARE(view.sectionTopographyCurve()->dataSize(), size_t(0));
    QCOMPARE(view.sectionSky()->dataSize(), size_t(0));
}

void TestSectionView::nonFiniteValuesStayOutOfTheImage()
{
    // In chargeability a sample without received voltage has no finite
    // value: it is drawn as a point, but neither interpolated nor counted in
    // the colour range.
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    road.sendZanDataType(1);
    // Chargeabilities 20, 40, 30 mV/V and one without received voltage.
    QList<ZanUnit> zan{placedSample(1, 0, 10, 2.0, 100), placedSample(1, 10, 10, 4.0, 100),
                       placedSample(5, 5, 10, 3.0, 100), placedSample(3, 5, 10, 1.0, 0.0)};
    road.send(pointersTo(zan), {});
    QCOMPARE(view.sectionPointList().size(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(shownImage(view), 10000);
    const QwtInterval z = shownImage(view)->interval(Qt::ZAxis);
    QCOMPARE(z.minValue(), 20.0);
    QCOMPARE(z.maxValue(), 40.0);
    for (double v : shownImage(view)->valueMatrix())
        QVERIFY(std::isfinite(v));
}

void TestSectionView::colourBarRange_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QVector<double>>("windowMeans"); // mV, over 100 mV received
    QTest::addColumn<int>("negativeVoltage");          // sample read with -100 mV, or -1
    QTest::addColumn<QwtInterval>("axis");
    QTest::addColumn<QwtInterval>("bar");

    const QVector<double> means{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Resistivity 10 to 90 Ohm*m.
    QTest::newRow("resistivity") << 0 << means << -1 << QwtInterval(10, 90) << QwtInterval(10, 90);
    // A chargeability of 0: the colours start at 0.01, and so does the axis.
    QTest::newRow("chargeability with M = 0")
        << 1 << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8} << -1 << QwtInterval(0.01, 80)
        << QwtInterval(0, 80);
    // A project file may hold a negative received voltage: the shown
    // chargeability is the absolute value, as in the other views.
    QTest::newRow("negative received voltage")
        << 1 << means << 8 << QwtInterval(10, 90) << QwtInterval(10, 90);
}

void TestSectionView::colourBarRange()
{
    QFETCH(int, shown);
    QFETCH(QVector<double>, windowMeans);
    QFETCH(int, negativeVoltage);
    QFETCH(QwtInterval, axis);
    QFETCH(QwtInterval, bar);

    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    road.sendZanDataType(shown);
    QList<ZanUnit> zan;
    for (int i = 0; i < windowMeans.size(); ++i) {
        const double rx = i == negativeVoltage ? -100.0 : 100.0;
        zan << placedSample(1 + i / 3, 5 * (i % 3), 10.0 * (i + 1), windowMeans[i], rx);
    }
    road.send(pointersTo(zan), {});
    QTRY_VERIFY_WITH_TIMEOUT(shownImage(view), 10000);
    QCOMPARE(view.plotWidget()->axisInterval(QwtPlot::yRight), axis);
    QCOMPARE(view.plotWidget()->axisWidget(QwtPlot::yRight)->colorBarInterval(), bar);
}

void TestSectionView::imageWithoutArea_data()
{
    QTest::addColumn<QVector<QPointF>>("samples"); // (centre, depth)
    QTest::newRow("one sample") << QVector<QPointF>{{3, 1}};
    QTest::newRow("one level") << QVector<QPointF>{{0, 2}, {4, 2}, {9, 2}};
    QTest::newRow("one centre") << QVector<QPointF>{{5, 1}, {5, 2}, {5, 4}};
}

void TestSectionView::imageWithoutArea()
{
    // The worker completes, but an image without width or height never
    // reaches the plot (the raster lookup would divide by its cell size).
    QFETCH(QVector<QPointF>, samples);
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    const Valley before;
    road.send(pointersTo(before.zan), {});
    QTRY_VERIFY_WITH_TIMEOUT(shownImage(view), 10000);
    QList<ZanUnit> zan;
    for (const QPointF& s : samples)
        zan << placedSample(s.y(), s.x(), 50);
    road.send(pointersTo(zan), {});
    QTRY_VERIFY_WITH_TIMEOUT(view.worker()->isFinished(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!view.worker()->done(), 10000); // taken over by the view
    QVERIFY(!shownImage(view));
    // Nothing of the previous image's colour range is left.
    QVERIFY(!view.plotWidget()->axisWidget(QwtPlot::yRight)->colorBarInterval().isValid());
    QVERIFY(view.plotWidget()->axisScaleDiv(QwtPlot::yRight).ticks(QwtScaleDiv::MajorTick).isEmpty());
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.plotWidget()->replot();
}

void TestSectionView::lassoMenu_data()
{
    QTest::addColumn<QString>("choice");     // empty: the menu is dismissed
    QTest::addColumn<bool>("acceptDialog"); // the quick-curve dialog, when it opens
    QTest::addColumn<int>("disabledSamples");
    QTest::addColumn<int>("disabledTop");
    QTest::addColumn<int>("savedSamples");

    QTest::newRow("remove samples") << "Remove resistivity && ip samples" << false << 2 << 0 << 0;
    QTest::newRow("remove topography") << "Remove topography samples" << false << 0 << 1 << 0;
    QTest::newRow("save, accepted") << "Save resistivity && ip samples" << true << 0 << 0 << 2;
    QTest::newRow("save, declined") << "Save resistivity && ip samples" << false << 0 << 0 << 0;
    QTest::newRow("cancel shows the curve") << "Cancel" << true << 0 << 0 << 2;
    QTest::newRow("dismissed menu shows the curve") << QString() << true << 0 << 0 << 2;
}

void TestSectionView::lassoMenu()
{
    QFETCH(QString, choice);
    QFETCH(bool, acceptDialog);
    QFETCH(int, disabledSamples);
    QFETCH(int, disabledTop);
    QFETCH(int, savedSamples);

    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    // Flat ground at height 0 with points at 0, 4 and 8 (the one at 4 is
    // disabled); samples at x = 1, 3, 5 and depths 1, 3, 1 (the one at 5 is
    // disabled).
    QList<TopUnit> top = topUnits({{0, 0}, {4, 0}, {8, 0}, {2, 0}});
    top[1].enabled = false;
    QList<ZanUnit> zan{placedSample(1, 1, 100, 1, 100, "a", 0),
                       placedSample(3, 3, 50, 1, 100, "b", 7),
                       placedSample(1, 5, 70, 1, 100, "a", 2)};
    road.send(pointersTo(zan), pointersTo(top));
    zan[2].enabled = false; // disabled after it was placed: not a hit
    // A lasso around x in [-1, 6], y in [-4, 0.5]: samples 0 and 1, points at 0, 2 and 4.
    const QVector<QPointF> lasso{{-1, 0.5}, {6, 0.5}, {6, -4}, {-1, -4}, {-1, 0.5}};

    ModalAnswerer answerer;
    if (choice.isEmpty())
        answerer.dismissMenu();
    else
        answerer.triggerMenuAction(choice);
    QString dialogText;
    const bool dialogOpens = disabledSamples == 0 && disabledTop == 0;
    if (dialogOpens)
        answerer.handle([&](QWidget* w) {
            auto* dialog = qobject_cast<QuickCurveDialog*>(w);
            QVERIFY(dialog);
            dialogText = dialog->textBrowser->toPlainText();
            if (acceptDialog)
                dialog->savePushButton->click();
            else
                dialog->reject();
        });
    QVERIFY(QMetaObject::invokeMethod(&view, "onPickerSelected", Q_ARG(QVector<QPointF>, lasso)));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.menus().first(),
             QStringList({"Remove resistivity && ip samples", "Remove topography samples",
                          "Save resistivity && ip samples", "Cancel"}));

    const ManagersAndSamples samples{{"a", {0}}, {"b", {7}}};
    if (disabledSamples) {
        QCOMPARE(road.enabled.size(), 1);
        QCOMPARE(road.enabled.first().first, samples);
        QVERIFY(!road.enabled.first().second);
    } else if (disabledTop) {
        QCOMPARE(road.enabled.size(), 1);
        QCOMPARE(road.enabled.first().first, (ManagersAndSamples{{"top", {0, 3}}}));
    } else {
        QVERIFY(road.enabled.isEmpty());
    }
    QCOMPARE(road.saved.size(), savedSamples ? 1 : 0);
    if (savedSamples)
        QCOMPARE(road.saved.first(), samples);
    if (dialogOpens)
        QCOMPARE(dialogText, QString("Depth [m]\tResistivity [Ohm*m]\n"
                                     "1.000\t100.000\n3.000\t50.000"));
}

void TestSectionView::lassoWithoutHits()
{
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    QList<ZanUnit> zan{placedSample(1, 1, 100)};
    road.send(pointersTo(zan), {});
    const QVector<QPointF> lasso{{10, 10}, {12, 10}, {12, 12}};
    for (const QString& choice : QStringList{"Remove resistivity && ip samples",
                                             "Remove topography samples",
                                             "Save resistivity && ip samples"}) {
        ModalAnswerer answerer;
        answerer.triggerMenuAction(choice);
        QVERIFY(QMetaObject::invokeMethod(&view, "onPickerSelected",
                                          Q_ARG(QVector<QPointF>, lasso)));
        QVERIFY(answerer.allAnswered()); // and no dialog was waiting
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
    QVERIFY(road.enabled.isEmpty() && road.saved.isEmpty());
}

void TestSectionView::lassoDrawnOnCanvas()
{
    ValleyView shown;
    QVERIFY(shown.show());
    ASectionCW& view = shown.view;
    view.plotWidget()->replot();
    // Around the deepest samples right of 0 (depth 4, centres 2 to 18): the
    // upper edge runs 3.5 m under the slope (height 0.3 x).
    ModalAnswerer answerer;
    answerer.triggerMenuAction("Remove resistivity && ip samples");
    drawLasso(view.plotWidget(), {{0.5, -4.5}, {19.5, -4.5}, {19.5, 2.35}, {0.5, -3.35}});
    QVERIFY(answerer.allAnswered());
    QCOMPARE(shown.road.enabled.size(), 1);
    QList<quint32> deepRight;
    for (quint32 index = 3 * 19 + 10; index < 4 * 19; ++index)
        deepRight << index;
    QCOMPARE(shown.road.enabled.first().first, (ManagersAndSamples{{"line", deepRight}}));
}

void TestSectionView::quickCurveDialog()
{
    QuickCurveDialog dialog({{2.5, 104.25}, {7.25, 98.1}}, "Depth [m]", "Resistivity [Ohm*m]");
    QCOMPARE(dialog.objectName(), QString("QuickCurveDialog"));
    QCOMPARE(dialog.savePushButton->objectName(), QString("savePushButton"));
    QCOMPARE(dialog.textBrowser->toPlainText(),
             QString("Depth [m]\tResistivity [Ohm*m]\n2.500\t104.250\n7.250\t98.100"));
    auto* plot = dialog.findChild<QwtPlot*>();
    QVERIFY(plot);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QString("Depth [m]"));

    ModalAnswerer answerer;
    // In the dialog's own size a line never wraps: a long value does not
    // stand alone under the depth column; the list scrolls sideways instead.
    QuickCurveDialog wide({{2.5, 9424777.961}, {12345.25, 98.1}}, "Глубина [м]",
                          "Кажущееся сопротивление [Ом*м]");
    QSize shownSize;
    QStringList wrapped;
    int sideways = 0;
    answerer.handle([&](QWidget* w) {
        auto* browser = static_cast<QuickCurveDialog*>(w)->textBrowser;
        shownSize = w->size();
        for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
            if (b.layout()->lineCount() != 1)
                wrapped << b.text();
        sideways = browser->horizontalScrollBar()->maximum();
        w->close();
    });
    wide.exec();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(shownSize.width(), 688);
    QCOMPARE(wrapped, QStringList());
    QVERIFY(sideways > 0);

    answerer.handle([](QWidget* w) { w->close(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    answerer.handle([](QWidget* w) { w->findChild<QPushButton*>("savePushButton")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void TestSectionView::pixelSize_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("size");
    QTest::newRow("1") << 1 << 0.1;
    QTest::newRow("10") << 10 << 1.0;
    QTest::newRow("37") << 37 << 3.7;
    QTest::newRow("50") << 50 << 5.0;
    QTest::newRow("above the slider") << 51 << 5.0;
    QTest::newRow("below the slider") << 0 << 0.1;
}

void TestSectionView::pixelSize()
{
    QFETCH(int, slider);
    QFETCH(double, size);
    ASectionCW view;
    QVERIFY(QMetaObject::invokeMethod(&view, "onBlockSizeChanged", Q_ARG(int, slider)));
    QCOMPARE(view.pixelSize(), size);
}

void TestSectionView::savePoints()
{
    QTemporaryDir dir;
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    QList<ZanUnit> zan{placedSample(1, 2, 100), placedSample(2.5, -3, 100)};
    road.send(pointersTo(zan), {});
    const QString path = dir.filePath("points.txt");
    ModalAnswerer answerer;
    answerer.chooseFiles({path});
    QVERIFY(QMetaObject::invokeMethod(&view, "saveZanPoints"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(readFile(path), QByteArray("2 -1\n-3 -2.5\n"));
    QCOMPARE(fileDialogDir(), dir.path());
}

void TestSectionView::savePointsFailure()
{
    QTemporaryDir dir;
    ASectionCW view;
    ModalAnswerer answerer;
    answerer.chooseFiles({dir.filePath("missing/points.txt")});
    answerer.pressButton(QMessageBox::Ok);
    QVERIFY(QMetaObject::invokeMethod(&view, "saveZanPoints"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles().last(), QString("Warning!"));
    QCOMPARE(answerer.messages(), QStringList{"Failed to open file."});
}

void TestSectionView::switchValueRenamesAxes()
{
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    QCOMPARE(view.plotWidget()->axisTitle(QwtPlot::yRight).text(), QString("Resistivity [Ohm*m]"));
    QCOMPARE(view.plotWidget()->axisTitle(QwtPlot::xBottom).text(),
             QString("Horizontal position [m]"));
    road.sendZanDataType(1);
    QCOMPARE(view.shownZanDataType(), 1);
    QCOMPARE(view.plotWidget()->axisTitle(QwtPlot::yRight).text(), QString("Chargeability [mV/V]"));
}

void TestSectionView::fitOnlyWhenDataAppearOrGo()
{
    ValleyView shown;
    QVERIFY(shown.show());
    QwtPlot* plot = shown.view.plotWidget();
    // The first data are fitted: the valley is 40 m wide.
    const QwtInterval fitted = plot->axisInterval(QwtPlot::xBottom);
    QVERIFY2(fitted.minValue() <= -20 && fitted.maxValue() >= 20,
             qPrintable(QStringLiteral("%1 .. %2").arg(fitted.minValue()).arg(fitted.maxValue())));
    // The user zooms; the next update keeps the zoom.
    plot->setAxisScale(QwtPlot::xBottom, 0, 5);
    shown.road.send(pointersTo(shown.valley.zan), pointersTo(shown.valley.top));
    QCOMPARE(plot->axisInterval(QwtPlot::xBottom), QwtInterval(0, 5));
    // Taking everything away fits again.
    shown.road.send({}, {});
    QVERIFY(plot->axisInterval(QwtPlot::xBottom) != QwtInterval(0, 5));
}

void TestSectionView::restartStress()
{
    // Hundreds of data changes while the worker computes fine grids: each one
    // aborts and restarts it, and the image finally shown belongs to the last
    // data (its value range), never to an earlier run.
    ASectionCW view;
    Road road;
    QVERIFY(road.connectView(&view));
    QVERIFY(QMetaObject::invokeMethod(&view, "onBlockSizeChanged", Q_ARG(int, 1)));
    QList<ZanUnit> low;
    QList<ZanUnit> high;
    for (int i = 0; i < 400; ++i) {
        const double depth = 1 + (i * 7 % 23);
        const double center = (i * 13 % 97) - 48;
        low << placedSample(depth, center, 10 + i % 17);
        high << placedSample(depth, center, 1000 + i % 29);
    }
    const QList<const ZanUnit*> lowData = pointersTo(low);
    const QList<const ZanUnit*> highData = pointersTo(high);
    for (int round = 0; round < 300; ++round) {
        road.send(round % 2 ? highData : lowData, {});
        if (round % 10 == 0)
            QCoreApplication::processEvents(); // let some finished signals in
    }
    road.send(lowData, {});
    QTRY_VERIFY_WITH_TIMEOUT(shownImage(view), 60000);
    const QwtInterval z = shownImage(view)->interval(Qt::ZAxis);
    QCOMPARE(z.minValue(), 10.0);
    QCOMPARE(z.maxValue(), 26.0);
}

void TestSectionView::closingDuringComputation()
{
    // The view stops its worker before it goes, and the worker's end waits
    // for the parts of the image; the worker holds no sample.
    const QSet<QString> before = processThreadIds();
    if (before.isEmpty())
        QSKIP("no thread list of the process");
    // 8 km by 200 m at 0.1 m: a grid at the cap of cells, seconds of work.
    auto* zan = new QList<ZanUnit>;
    for (int i = 0; i < 300; ++i)
        *zan << placedSample(1 + i * 7 % 200, (i * 37 % 300) * 27 - 4000, 10 + i);
    auto* view = new ASectionCW;
    Road road;
    QVERIFY(road.connectView(view));
    QVERIFY(QMetaObject::invokeMethod(view, "onBlockSizeChanged", Q_ARG(int, 1)));
    road.send(pointersTo(*zan), {});
    const ASectionCW::SectionImageThread* worker = view->worker();
    // The worker and, on more than two cores, its parts on the cells.
    const int parts = std::max(1, QThread::idealThreadCount() - 1);
    const int computing = 1 + (parts > 1 ? parts : 0);
    while (threadsSince(before).size() < computing && worker->isRunning())
        QThread::yieldCurrentThread();
    QVERIFY(worker->isRunning());
    delete view;
    delete zan;
    QTRY_COMPARE(threadsSince(before), QStringList());
}

void TestSectionView::imageOnCanvas()
{
    // Under a valley the hull of the samples reaches above the ground between
    // the slopes; the sky mask keeps it white there.
    ValleyView shown;
    QVERIFY(shown.show());
    ASectionCW& view = shown.view;
    QTRY_VERIFY_WITH_TIMEOUT(shownImage(view), 10000);
    QCOMPARE(view.plotWidget()->axisInterval(QwtPlot::yRight).maxValue(), 40.0);
    view.plotWidget()->replot();
    const QImage image = view.plotWidget()->canvas()->grab().toImage();
    auto pixel = [&](double x, double y) {
        const QPoint p(qRound(view.plotWidget()->canvasMap(QwtPlot::xBottom).transform(x)),
                       qRound(view.plotWidget()->canvasMap(QwtPlot::yLeft).transform(y)));
        return image.pixelColor(p);
    };
    // Ground at x = 1.3 is 0.39 m high; the highest samples lie at about 4 m.
    QCOMPARE(pixel(1.3, 2.3), QColor(Qt::white));
    const QColor inside = pixel(1.3, -2.3);
    QVERIFY2(inside != QColor(Qt::white), qPrintable(inside.name()));
}

QTEST_MAIN(TestSectionView)
#include "tst_sectionview.moc"
