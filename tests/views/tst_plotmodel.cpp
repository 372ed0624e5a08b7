// What the sounding-curve and profile-diagram views keep of the samples,
// the level keys, the displacement of the points and the lasso maps.

#include "plotfixtures.h"
#include "plotsamples.h"
#include "profilelevels.h"

#include <QMap>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

class TestPlotModel : public QObject
{
    Q_OBJECT
private slots:
    void keptSamples_data();
    void keptSamples();
    void levelKey_data();
    void levelKey();
    void workedExample();
    void oneLevelUnitIgnoresScale();
    void levelsBeyondTheDoublesRange();
    void zeroValuesStayAtTheirDepth();
    void levelsSortedByCentre();
    void switchingValueRegroupsNothing();
    void soundingLassoTestsWhereDrawn();
    void profileLassoMap();
    void lassoRule_data();
    void lassoRule();
    void matchesPlainGrouping_data();
    void matchesPlainGrouping();
    void sliderScale_data();
    void sliderScale();
};

namespace {
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// y of the single entry of sample u in the levels.
double plottedY(const ProfileLevels& levels, const ZanUnit* u)
{
    for (const auto& level : levels.levels())
        for (int i = 0; i < level.samples.size(); ++i)
            if (level.samples.at(i) == u)
                return level.points.at(i).y();
    return notANumber;
}
} // namespace

void TestPlotModel::keptSamples_data()
{
    // The sample is disabled, invalid or given field values; whether it is a
    // dot of the sounding curve and a point of the profile diagrams, for
    // resistivity (0) and chargeability (1).
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("resistivity");
    QTest::addColumn<double>("windowMean");
    QTest::addColumn<double>("rxVoltage");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("center");
    QTest::addColumn<bool>("curveRes");
    QTest::addColumn<bool>("curveChg");
    QTest::addColumn<bool>("profileRes");
    QTest::addColumn<bool>("profileChg");

    QTest::newRow("ordinary") << true << true << 100.0 << 2.0 << 50.0 << 3.0 << 1.0
                              << true << true << true << true;
    QTest::newRow("disabled") << false << true << 100.0 << 2.0 << 50.0 << 3.0 << 1.0
                              << false << false << false << false;
    QTest::newRow("invalid") << true << false << 100.0 << 2.0 << 50.0 << 3.0 << 1.0
                             << false << false << false << false;
    // No received voltage: resistivity 0, chargeability infinite.
    QTest::newRow("zero rx voltage") << true << true << 0.0 << 2.0 << 0.0 << 3.0 << 1.0
                                     << false << false << true << false;
    // 0 / 0 chargeability.
    QTest::newRow("zero rx voltage and mean") << true << true << 0.0 << 0.0 << 0.0 << 3.0 << 1.0
                                              << false << false << true << false;
    QTest::newRow("zero chargeability") << true << true << 100.0 << 0.0 << 50.0 << 3.0 << 1.0
                                        << true << false << true << true;
    QTest::newRow("NaN resistivity") << true << true << notANumber << 2.0 << 50.0 << 3.0 << 1.0
                                     << false << true << false << true;
    QTest::newRow("infinite resistivity") << true << true << infinity << 2.0 << 50.0 << 3.0 << 1.0
                                          << false << true << false << true;
    QTest::newRow("NaN window mean") << true << true << 100.0 << notANumber << 50.0 << 3.0 << 1.0
                                     << true << false << true << false;
    QTest::newRow("NaN centre") << true << true << 100.0 << 2.0 << 50.0 << 3.0 << notANumber
                                << true << true << false << false;
    QTest::newRow("NaN depth") << true << true << 100.0 << 2.0 << 50.0 << notANumber << 1.0
                               << false << false << false << false;
}

void TestPlotModel::keptSamples()
{
    QFETCH(bool, enabled);
    QFETCH(bool, valid);
    QFETCH(double, resistivity);
    QFETCH(double, windowMean);
    QFETCH(double, rxVoltage);
    QFETCH(double, depth);
    QFETCH(double, center);
    QFETCH(bool, curveRes);
    QFETCH(bool, curveChg);
    QFETCH(bool, profileRes);
    QFETCH(bool, profileChg);

    // A reference sample keeps the level's mean finite and non-zero.
    QList<ZanUnit> units{placedSample(3.0, 0.0, 50.0, 1.0, 50.0, "a", 0),
                         placedSample(depth, center, resistivity, windowMean, rxVoltage, "a", 1)};
    units[1].enabled = enabled;
    units[1].valid = valid;
    const QList<const ZanUnit*> kept = enabledValidSamples(pointersTo(units));
    QCOMPARE(kept.contains(&units.at(1)), enabled && valid);

    const bool inCurve[2] = {curveRes, curveChg};
    const bool inProfile[2] = {profileRes, profileChg};
    for (int type = 0; type < 2; ++type) {
        const SoundingCurve curve = buildSoundingCurve(kept, type);
        QCOMPARE(curve.samples.contains(&units.at(1)), inCurve[type]);
        QCOMPARE(curve.points.size(), curve.samples.size());
        for (const QPointF& p : curve.points)
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()) && p.y() > 0);
        // A lasso around everything takes exactly the dots.
        const QVector<QPointF> all{{-1e9, 1e-300}, {1e9, 1e-300}, {1e9, 1e300}, {-1e9, 1e300}};
        QCOMPARE(soundingLassoHits(curve, all).value("a").contains(1), inCurve[type]);

        ProfileLevels levels;
        levels.build(kept, type, 2.0);
        const double y = plottedY(levels, &units.at(1));
        QCOMPARE(!std::isnan(y), inProfile[type]);
        for (const auto& level : levels.levels())
            for (const QPointF& p : level.points)
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        const QVector<QPointF> wide{{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}};
        QCOMPARE(levels.lassoHits(wide).value("a").contains(1), inProfile[type]);
    }
}

void TestPlotModel::levelKey_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("key");
    QTest::newRow("4.96 up") << 4.96 << 5.0;
    QTest::newRow("5.04 down") << 5.04 << 5.0;
    QTest::newRow("4.94") << 4.94 << 4.9;
    QTest::newRow("5.06") << 5.06 << 5.1;
    QTest::newRow("half up") << 0.25 << 0.3;
    QTest::newRow("negative half up") << -0.25 << -0.2;
    QTest::newRow("zero") << 0.0 << 0.0;
    // Past 2^31 tenths, where 32-bit rounding overflows.
    QTest::newRow("300000 km") << 3e8 + 0.04 << 3e8;
    QTest::newRow("-300000 km") << -3e8 - 0.04 << -3e8;
    QTest::newRow("far") << 1e17 << 1e17;
    // Past 2^63 tenths, where 64-bit rounding would overflow too.
    QTest::newRow("very far") << 1e300 << 1e300;
    QTest::newRow("very far negative") << -1e300 << -1e300;
}

void TestPlotModel::levelKey()
{
    QFETCH(double, depth);
    QFETCH(double, key);
    QCOMPARE(ProfileLevels::levelKey(depth), key);
}

void TestPlotModel::workedExample()
{
    // Levels 1.0, 2.0 and 5.0 at scale 2.0: unit = (5 - 1) * 2 / 3. In level
    // 1.0 the values 4, 1, 1 have the mean 2: twice the mean lies
    // log10(2) * unit above its depth, half the mean as far below.
    const QList<ZanUnit> units{placedSample(1.02, 0, 4), placedSample(0.98, 1, 1),
                               placedSample(1.0, 2, 1), placedSample(2.0, 0, 7),
                               placedSample(5.04, 0, 3)};
    ProfileLevels levels;
    levels.build(pointersTo(units), 0, 2.0);
    QCOMPARE(levels.keys(), (QList<double>{1.0, 2.0, 5.0}));
    QCOMPARE(levels.unit(), 4.0 * 2.0 / 3.0);
    const double shift = std::log10(2.0) * 8.0 / 3.0;
    QVERIFY(std::fabs(shift - 0.803) < 0.0005);
    QCOMPARE(plottedY(levels, &units[0]), 1.02 - shift);
    QCOMPARE(plottedY(levels, &units[1]), 0.98 + shift);
    QCOMPARE(plottedY(levels, &units[2]), 1.0 + shift);
    // A sample equal to its level's mean lies at its own depth, not the key.
    QCOMPARE(plottedY(levels, &units[3]), 2.0);
    QCOMPARE(plottedY(levels, &units[4]), 5.04);
}

void TestPlotModel::oneLevelUnitIgnoresScale()
{
    const QList<ZanUnit> units{placedSample(3.0, 0, 10), placedSample(3.01, 1, 1)};
    for (double scale : {0.1, 2.0, 10.0}) {
        ProfileLevels levels;
        levels.build(pointersTo(units), 0, scale);
        QCOMPARE(levels.unit(), 1.0);
        // Mean 5.5: 10 / 5.5 and 1 / 5.5.
        QCOMPARE(plottedY(levels, &units[0]), 3.0 - std::log10(10 / 5.5));
        QCOMPARE(plottedY(levels, &units[1]), 3.01 + std::log10(5.5));
    }
}

void TestPlotModel::levelsBeyondTheDoublesRange()
{
    // Levels from 0 to 1.5e308: the unit overflows at scale 10.
    const QList<ZanUnit> units{placedSample(0, 0, 10), placedSample(0, 1, 30),
                               placedSample(1.5e308, 0, 10)};
    ProfileLevels levels;
    levels.build(pointersTo(units), 0, 10.0);
    QCOMPARE(levels.levels().size(), 2);
    QCOMPARE(plottedY(levels, &units[0]), 0.0);
    QCOMPARE(plottedY(levels, &units[1]), 0.0);
    QCOMPARE(plottedY(levels, &units[2]), 1.5e308);
}

void TestPlotModel::zeroValuesStayAtTheirDepth()
{
    // Level 1.0: one zero among non-zero values. Level 2.0: only zeros, so
    // the mean is 0 as well.
    const QList<ZanUnit> units{placedSample(1.0, 0, 0), placedSample(1.01, 1, 10),
                               placedSample(1.02, 2, 30), placedSample(2.0, 0, 0),
                               placedSample(2.03, 1, 0)};
    ProfileLevels levels;
    levels.build(pointersTo(units), 0, 2.0);
    QCOMPARE(plottedY(levels, &units[0]), 1.0);
    QCOMPARE(plottedY(levels, &units[3]), 2.0);
    QCOMPARE(plottedY(levels, &units[4]), 2.03);
    // The others keep their displacement (mean 40 / 3).
    QCOMPARE(plottedY(levels, &units[1]), 1.01 + std::log10(4.0 / 3.0) * levels.unit());
    // Zero samples are drawn, so the lasso reaches them.
    const QVector<QPointF> aroundZero{{-0.5, 0.9}, {0.5, 0.9}, {0.5, 1.005}, {-0.5, 1.005}};
    QCOMPARE(levels.lassoHits(aroundZero), (ManagersAndSamples{{"set", {0}}}));
}

void TestPlotModel::levelsSortedByCentre()
{
    QList<ZanUnit> units;
    const double centres[] = {5, 1, 3, 1, 4};
    for (int i = 0; i < 5; ++i)
        units << placedSample(2.0, centres[i], 10 + i, 1, 100, "set", quint32(i));
    ProfileLevels levels;
    levels.build(pointersTo(units), 0, 2.0);
    QCOMPARE(levels.levels().size(), 1);
    const QVector<QPointF> pts = levels.levels().first().points;
    QVector<double> xs;
    for (const QPointF& p : pts)
        xs << p.x();
    QCOMPARE(xs, (QVector<double>{1, 1, 3, 4, 5}));
    // Equal centres keep the received order.
    QCOMPARE(levels.levels().first().samples.at(0), &units[1]);
    QCOMPARE(levels.levels().first().samples.at(1), &units[3]);
}

void TestPlotModel::switchingValueRegroupsNothing()
{
    // Resistivity 10, 20 with chargeability 30, 10 [mV/V].
    const QList<ZanUnit> units{placedSample(1.0, 0, 10, 3, 100), placedSample(3.0, 1, 20, 1, 100),
                               placedSample(3.0, 2, 20, 3, 100)};
    ProfileLevels res, chg;
    res.build(pointersTo(units), 0, 2.0);
    chg.build(pointersTo(units), 1, 2.0);
    QCOMPARE(res.keys(), chg.keys());
    QCOMPARE(plottedY(res, &units[1]), 3.0);
    QCOMPARE(plottedY(chg, &units[1]), 3.0 + std::log10(2.0) * chg.unit());
    QCOMPARE(plottedY(chg, &units[2]), 3.0 - std::log10(1.5) * chg.unit());
}

void TestPlotModel::soundingLassoTestsWhereDrawn()
{
    // A triangle with a slanted edge from (10, 1) to (0, 1000). On the
    // logarithmic axis that edge passes x = 5 at 10^1.5 ~ 31.6; in linear
    // values it would pass at ~500.
    const QVector<QPointF> lasso{{0, 1}, {10, 1}, {0, 1000}};
    const QList<ZanUnit> units{
        placedSample(5, 0, 40, 1, 100, "a", 0),  // drawn outside, linearly inside
        placedSample(5, 0, 20, 1, 100, "a", 1),  // well inside
        placedSample(1, 0, 2, 1, 100, "b", 7),   // well inside, other data set
        placedSample(20, 0, 5, 1, 100, "a", 2),  // well outside
    };
    const SoundingCurve curve = buildSoundingCurve(pointersTo(units), 0);
    QCOMPARE(soundingLassoHits(curve, lasso), (ManagersAndSamples{{"a", {1}}, {"b", {7}}}));

    // The same edge bounding the lasso from below: the dot at (5, 40) is drawn
    // inside although it lies below the edge in linear values.
    const QVector<QPointF> upper{{10, 1}, {10, 1000}, {0, 1000}};
    QCOMPARE(soundingLassoHits(curve, upper), (ManagersAndSamples{{"a", {0}}}));

    // A lasso holding no dot gives an empty map.
    const QVector<QPointF> empty{{100, 1}, {110, 1}, {110, 10}};
    QVERIFY(soundingLassoHits(curve, empty).isEmpty());
}

// The hit test every view's lasso uses: a lasso that crosses itself leaves
// out what it encloses twice, as the filled rubber band shows.
void TestPlotModel::lassoRule_data()
{
    QTest::addColumn<QPolygonF>("lasso");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    const QPolygonF square(QVector<QPointF>{{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    QTest::newRow("inside") << square << QPointF(1, 3) << true;
    QTest::newRow("outside") << square << QPointF(5, 3) << false;
    // Left open: the last vertex joins the first.
    QTest::newRow("open lasso") << QPolygonF(QVector<QPointF>{{0, 0}, {4, 0}, {4, 4}}) << QPointF(3, 1) << true;
    // A five-pointed star drawn in one stroke: its centre is enclosed twice.
    QPolygonF star;
    for (int k = 0; k < 5; ++k) {
        const double a = (90.0 + 144.0 * k) * M_PI / 180.0;
        star << QPointF(10 * std::cos(a), 10 * std::sin(a));
    }
    QTest::newRow("star, centre") << star << QPointF(0, 0) << false;
    QTest::newRow("star, tip") << star << QPointF(0, 8) << true;
    QTest::newRow("too few vertices") << QPolygonF(QVector<QPointF>{{0, 0}, {4, 4}}) << QPointF(2, 2) << false;
}

void TestPlotModel::lassoRule()
{
    QFETCH(QPolygonF, lasso);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    QCOMPARE(lassoContains(lasso, point), inside);
}

void TestPlotModel::profileLassoMap()
{
    QList<ZanUnit> units{placedSample(1.0, 0, 10, 1, 100, "a", 0),
                         placedSample(1.0, 1, 10, 1, 100, "b", 5),
                         placedSample(1.0, 2, 10, 1, 100, "a", 3),
                         placedSample(1.0, 3, 10, 1, 100, "a", 9)};
    ProfileLevels levels;
    levels.build(pointersTo(units), 0, 2.0);
    // Every value equals the mean: the points lie at depth 1.0.
    const QVector<QPointF> lasso{{-0.5, 0.5}, {2.5, 0.5}, {2.5, 1.5}, {-0.5, 1.5}};
    QCOMPARE(levels.lassoHits(lasso), (ManagersAndSamples{{"a", {0, 3}}, {"b", {5}}}));
    const QVector<QPointF> below{{-0.5, 1.5}, {3.5, 1.5}, {3.5, 2.5}, {-0.5, 2.5}};
    QVERIFY(levels.lassoHits(below).isEmpty());
}

namespace {
// The levels computed the plain way, sample by sample: a map from key to the
// level's (sample, value) entries, each level stably sorted by centre.
QMap<double, QVector<QPair<const ZanUnit*, double>>> plainLevels(const QList<const ZanUnit*>& kept,
                                                                  int type, double scale)
{
    QMap<double, QVector<QPair<const ZanUnit*, double>>> levels;
    for (const ZanUnit* u : kept) {
        const double v = shownValue(*u, type);
        if (std::isfinite(u->depth) && std::isfinite(u->center) && std::isfinite(v))
            levels[ProfileLevels::levelKey(u->depth)].append({u, v});
    }
    const double unit = levels.size() == 1 ? 1.0
                        : levels.isEmpty() ? 1.0
                                           : (levels.lastKey() - levels.firstKey()) * scale / levels.size();
    for (auto& level : levels) {
        std::stable_sort(level.begin(), level.end(),
                         [](const auto& a, const auto& b) { return a.first->center < b.first->center; });
        double sum = 0;
        for (const auto& e : level)
            sum += e.second;
        const double mean = sum / level.size();
        for (auto& e : level) {
            const double r = e.second / mean;
            double y = e.first->depth;
            if (r != 0 && std::isfinite(r)) {
                y = e.first->depth - (r > 0 ? 1.0 : -1.0) * std::log10(std::fabs(r)) * unit;
                if (!std::isfinite(y))
                    y = e.first->depth;
            }
            e.second = y;
        }
    }
    return levels;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

void TestPlotModel::matchesPlainGrouping_data()
{
    // Samples from several lines as the workspace lists them: centres that
    // repeat and run backwards, levels met in no order, disabled, invalid and
    // undrawable samples among them.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("scale");
    QTest::newRow("small, resistivity") << 40 << 0 << 2.0;
    QTest::newRow("many levels, chargeability") << 5000 << 1 << 0.3;
    QTest::newRow("sorted lines") << -3000 << 0 << 10.0;
}

void TestPlotModel::matchesPlainGrouping()
{
    QFETCH(int, count);
    QFETCH(int, type);
    QFETCH(double, scale);
    // A negative count: every level's samples arrive in centre order.
    const bool sorted = count < 0;
    QList<ZanUnit> units;
    for (int i = 0; i < std::abs(count); ++i) {
        const double depth = sorted ? (i / 300) * 0.5 : ((i * 7919) % 83) * 0.37 - 3.0;
        const double center = sorted ? (i % 300) * 0.25 : ((i * 104729) % 61) * 0.5 - 10.0;
        units << placedSample(depth, center, 1 + (i * 31) % 97, (i % 13) - 2.0, 10.0 + i % 7,
                              QStringLiteral("line %1").arg(i % 3), quint32(i));
        if (i % 17 == 0)
            units.last().enabled = false;
        if (i % 19 == 0)
            units.last().valid = false;
        if (i % 23 == 0)
            units.last().rxVoltage = 0; // infinite chargeability
        if (i % 29 == 0)
            units.last().resistivity = notANumber;
    }
    const QList<const ZanUnit*> data = pointersTo(units);
    const QList<const ZanUnit*> kept = enabledValidSamples(data);

    ProfileLevels levels;
    QList<const ZanUnit*> keptByBuild;
    levels.build(data, type, scale, &keptByBuild);
    QCOMPARE(keptByBuild, kept);
    const auto plain = plainLevels(kept, type, scale);
    QCOMPARE(levels.keys(), plain.keys());
    int i = 0;
    for (auto it = plain.cbegin(); it != plain.cend(); ++it, ++i) {
        const ProfileLevels::Level& level = levels.levels().at(i);
        QCOMPARE(level.points.size(), it.value().size());
        for (int j = 0; j < level.points.size(); ++j) {
            QCOMPARE(level.samples.at(j), it.value().at(j).first);
            QVERIFY(sameBits(level.points.at(j).x(), it.value().at(j).first->center));
            QVERIFY(sameBits(level.points.at(j).y(), it.value().at(j).second));
        }
    }
    // The kept list given as such gives the same levels.
    ProfileLevels again;
    again.build(kept, type, scale);
    QCOMPARE(again.keys(), levels.keys());
    QCOMPARE(again.unit(), levels.unit());

    // The sounding curve read in one pass equals the one from the kept list.
    QList<const ZanUnit*> keptByCurve;
    const SoundingCurve curve = buildSoundingCurve(data, type, &keptByCurve);
    QCOMPARE(keptByCurve, kept);
    const SoundingCurve fromKept = buildSoundingCurve(kept, type);
    QCOMPARE(curve.samples, fromKept.samples);
    QCOMPARE(curve.points, fromKept.points);
}

void TestPlotModel::sliderScale_data()
{
    QTest::addColumn<int>("sf");
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << 1 << 0.1;
    QTest::newRow("20") << 20 << 2.0;
    QTest::newRow("100") << 100 << 10.0;
    QTest::newRow("0") << 0 << 0.1;
    QTest::newRow("101") << 101 << 10.0;
}

void TestPlotModel::sliderScale()
{
    QFETCH(int, sf);
    QFETCH(double, scale);
    QCOMPARE(scaleForSliderValue(sf), scale);
}

QTEST_GUILESS_MAIN(TestPlotModel)
#include "tst_plotmodel.moc"
