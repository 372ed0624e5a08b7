// The section image without a window: the convex hull, the grid size, the
// modified Shepard interpolation and the computation with its abort flag.

#include "hullgeometry.h"
#include "sectionabort.h"
#include "sectionimage.h"
#include "shepardinterpolant.h"
#include "threadcount.h"

#include <QRandomGenerator>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>

namespace {

// Modified Shepard weights over the k nearest of all points, found by sorting
// every distance: the reference for the tree search.
double bruteForceShepard(const QVector<QPointF>& points, const QVector<double>& values,
                         const QPointF& q)
{
    QVector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    QVector<double> d(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const double dx = q.x() - points[i].x();
        const double dy = q.y() - points[i].y();
        d[i] = std::sqrt(dx * dx + dy * dy);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return d[a] < d[b]; });
    const int k = std::min(5, int(points.size()));
    const double d1 = d[order[0]];
    const double r = d[order[k - 1]];
    double sum = 0;
    double weights = 0;
    for (int j = 0; j < k; ++j) {
        const double di = d[order[j]];
        const double w = di == d1 ? 1.0 : std::pow((r - di) / (r - d1) * d1 / di, 2);
        sum += w * values[order[j]];
        weights += w;
    }
    return sum / weights;
}

QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

QVector<QPointF> randomPoints(QRandomGenerator& rng, int n, double width, double height)
{
    QVector<QPointF> points;
    for (int i = 0; i < n; ++i)
        points << QPointF(rng.generateDouble() * width, -rng.generateDouble() * height);
    return points;
}

} // namespace

class TestSectionImage : public QObject
{
    Q_OBJECT
private slots:
    void quickHull_data();
    void quickHull();
    void hullLineSides();
    void hullColumnTestMatchesContainsPoint_data();
    void hullColumnTestMatchesContainsPoint();
    void gridSize_data();
    void gridSize();
    void interpolationMatchesBruteForce_data();
    void interpolationMatchesBruteForce();
    void interpolationExactValues();
    void imageCells();
    void imageWithoutInterior_data();
    void imageWithoutInterior();
    void imageOfNoPoints();
    void abortedImage();
    void stagesStopInTheirMiddle_data();
    void stagesStopInTheirMiddle();
    void partsGiveTheSameImage();
    void stoppedRunLeavesNoPartThread();
    void cappedImage();
};

void TestSectionImage::quickHull_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPolygonF>("hull");

    QTest::newRow("no points") << QVector<QPointF>() << QPolygonF();
    QTest::newRow("two points") << QVector<QPointF>{{0, 0}, {2, 1}} << QPolygonF();
    QTest::newRow("triangle") << QVector<QPointF>{{0, 0}, {2, 0}, {1, 1}}
                              << poly({{1, 1}, {2, 0}, {0, 0}});
    // The point on the bottom edge and the inner point are no vertices; of
    // the equally distant corners (0,4) and (4,4) the one on the left wins
    // the first step; the duplicate corner is taken once.
    QTest::newRow("square with edge, inner and duplicate points")
        << QVector<QPointF>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 0}, {2, 2}, {4, 4}}
        << poly({{0, 4}, {4, 4}, {4, 0}, {0, 0}});
    QTest::newRow("lower chain") << QVector<QPointF>{{0, 0}, {4, 0}, {2, -3}, {2, 1}}
                                 << poly({{2, 1}, {4, 0}, {2, -3}, {0, 0}});
    // x within 0.00001: the earlier point is the leftmost, the later one a
    // vertex of the chain on its side.
    QTest::newRow("x tie, later point above")
        << QVector<QPointF>{{0, 0}, {0.000005, 2}, {3, 1}}
        << poly({{0.000005, 2}, {3, 1}, {0, 0}});
    QTest::newRow("x tie, later point below")
        << QVector<QPointF>{{0.000005, 2}, {0, 0}, {3, 1}}
        << poly({{3, 1}, {0, 0}, {0.000005, 2}});
    QTest::newRow("collinear") << QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}
                               << poly({{3, 3}, {0, 0}});
    QTest::newRow("one position") << QVector<QPointF>{{1, 0}, {1, 5}, {1, 2}}
                                  << poly({{1, 0}, {1, 0}});
    QTest::newRow("duplicates only") << QVector<QPointF>{{2, 2}, {2, 2}, {2, 2}}
                                     << poly({{2, 2}, {2, 2}});
    QTest::newRow("nearly on an edge")
        << QVector<QPointF>{{0, 0}, {10, 0}, {5, 0.0000001}, {5, 5}}
        << poly({{5, 5}, {10, 0}, {0, 0}});
}

void TestSectionImage::quickHull()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPolygonF, hull);
    QPolygonF result;
    ::quickHull(points, result);
    QCOMPARE(result, hull);
}

void TestSectionImage::hullLineSides()
{
    const HullLine line(QPointF(0, 0), QPointF(1, 0));
    QVERIFY(line.onNegativeSide(QPointF(0.5, 1)));   // left of the direction
    QVERIFY(line.onPositiveSide(QPointF(0.5, -1)));  // right of it
    QVERIFY(!line.onNegativeSide(QPointF(3, 0.000001)));
    QVERIFY(!line.onPositiveSide(QPointF(3, -0.000001)));
    QCOMPARE(HullLine(QPointF(0, 0), QPointF(3, 4)).distance(QPointF(4, -3)), 5.0);
    QVERIFY(fuzzyEqual(1.0, 1.000009) && !fuzzyLess(1.0, 1.000009) && fuzzyLess(1.0, 1.00002));
    QCOMPARE(segmentLength(QPointF(1, 1), QPointF(4, 5)), 5.0);
}

void TestSectionImage::hullColumnTestMatchesContainsPoint_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("offset");
    QTest::newRow("lattice") << 1.0 << 0.0;
    QTest::newRow("fine lattice") << 0.001 << 0.0;
    QTest::newRow("far along the line") << 0.5 << 1e6;
}

void TestSectionImage::hullColumnTestMatchesContainsPoint()
{
    // Hulls of points on a lattice, probed on a lattice of a quarter step:
    // probes fall on vertices, on edges and on both sides of them.
    QFETCH(double, scale);
    QFETCH(double, offset);
    QRandomGenerator rng(11);
    for (int round = 0; round < 40; ++round) {
        QVector<QPointF> points;
        const int n = 3 + rng.bounded(12);
        for (int i = 0; i < n; ++i)
            points << QPointF(offset + scale * rng.bounded(-8, 9), scale * rng.bounded(-4, 5));
        QPolygonF hull;
        ::quickHull(points, hull);
        HullColumnTest test(hull, 1e-6 * std::max(std::fabs(offset) + 8 * scale, 1.0));
        for (int c = -40; c <= 40; ++c) {
            const double x = offset + scale * c / 4.0;
            test.setColumn(x);
            for (int r = -20; r <= 20; ++r) {
                const double y = scale * r / 4.0;
                QVERIFY2(test.contains(y) == hull.containsPoint(QPointF(x, y), Qt::OddEvenFill),
                         qPrintable(QStringLiteral("round %1 at (%2, %3)").arg(round).arg(c).arg(r)));
            }
        }
    }
}

void TestSectionImage::gridSize_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("blockSize");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("columns"); // -1: capped, checked below
    QTest::addColumn<int>("rows");

    QTest::newRow("10 by 1") << 10.0 << 0.0 << 1.0 << true << 11 << 1;
    QTest::newRow("one point") << 0.0 << 0.0 << 1.0 << true << 1 << 1;
    QTest::newRow("pixel 0.1") << 10.0 << 5.0 << 0.1 << true << 101 << 51;
    QTest::newRow("just at the cap") << 3999.0 << 3999.0 << 1.0 << true << 4000 << 4000;
    QTest::newRow("far along the line") << 1e6 << 100.0 << 0.1 << true << -1 << -1;
    QTest::newRow("huge box") << 1e300 << 1e300 << 0.1 << true << -1 << -1;
    QTest::newRow("infinite width") << qInf() << 1.0 << 1.0 << false << 0 << 0;
    QTest::newRow("nan height") << 1.0 << qQNaN() << 1.0 << false << 0 << 0;
    QTest::newRow("no cell size") << 1.0 << 1.0 << 0.0 << false << 0 << 0;
}

void TestSectionImage::gridSize()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, blockSize);
    QFETCH(bool, valid);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const SectionGridSize size = sectionGridSize(width, height, blockSize);
    QCOMPARE(size.valid, valid);
    if (columns >= 0) {
        QCOMPARE(size.columns, columns);
        QCOMPARE(size.rows, rows);
        return;
    }
    QVERIFY(size.columns >= 1 && size.rows >= 1);
    QVERIFY(qint64(size.columns) * size.rows <= maxSectionCells);
    QVERIFY(qint64(size.columns) * size.rows > maxSectionCells / 2); // not shrunk needlessly
}

void TestSectionImage::interpolationMatchesBruteForce_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("lattice"); // samples and probes on lattices: ties of distance
    for (int n : {1, 2, 3, 5, 6, 300, 5000})
        QTest::addRow("%d points", n) << n << false;
    QTest::newRow("lattice of 400 points") << 400 << true;
    QTest::newRow("lattice of 4000 points") << 4000 << true;
}

void TestSectionImage::interpolationMatchesBruteForce()
{
    QFETCH(int, count);
    QFETCH(bool, lattice);
    QRandomGenerator rng(count);
    QVector<QPointF> points;
    QVector<QPointF> probes;
    if (lattice) {
        // Samples 1 m apart in rows of 40, shuffled, some twice; probes on
        // a quarter-metre lattice over them and beyond.
        for (int i = 0; i < count; ++i)
            points << QPointF(i % 40, -(i / 40));
        std::shuffle(points.begin(), points.end(), rng);
        for (int i = 0; i < count / 10; ++i)
            points[i] = points[count - 1 - i];
        for (int i = 0; i < 500; ++i)
            probes << QPointF(rng.bounded(-8, 170) / 4.0, -rng.bounded(-8, count / 10 + 8) / 4.0);
    } else {
        points = randomPoints(rng, count, 200, 40);
        probes = randomPoints(rng, 500, 220, 50);
    }
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values << 1 + rng.generateDouble() * 1000;
    const ShepardInterpolant interpolant(points, values);
    QVERIFY(interpolant.isComplete());
    for (const QPointF& q : qAsConst(probes)) {
        const double expected = bruteForceShepard(points, values, q);
        const double got = interpolant.value(q.x(), q.y());
        QVERIFY2(std::fabs(got - expected) <= 1e-12 * std::fabs(expected),
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")
                                .arg(q.x()).arg(q.y()).arg(got, 0, 'g', 17)
                                .arg(expected, 0, 'g', 17)));
    }
}

void TestSectionImage::interpolationExactValues()
{
    // Exact hits give the sample's own value; coincident samples their mean.
    const QVector<QPointF> points{{0, 0}, {10, 0}, {0, 10}, {10, 10}, {5, 5}, {5, 5}, {20, 3}};
    const QVector<double> values{1, 2, 3, 4, 10, 20, 7};
    const ShepardInterpolant interpolant(points, values);
    QCOMPARE(interpolant.value(10, 10), 4.0);
    QCOMPARE(interpolant.value(20, 3), 7.0);
    QCOMPARE(interpolant.value(5, 5), 15.0);

    // Distances 1, 2 and 4 (k = 3): weights 1, ((4-2)/(4-1) * 1/2)^2 = 1/9 and 0.
    const ShepardInterpolant three({{1, 0}, {0, 2}, {-4, 0}}, {9, 18, 1000});
    QCOMPARE(three.value(0, 0), (9 + 18.0 / 9) / (1 + 1.0 / 9));

    // All neighbours equally far (R == d_1): the plain mean, no 0/0.
    const ShepardInterpolant circle({{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, {1, 2, 3, 6});
    QCOMPARE(circle.value(0, 0), 3.0);
    // One sample (k = 1): its value everywhere.
    const ShepardInterpolant one({{3, 3}}, {42});
    QCOMPARE(one.value(-100, 7), 42.0);
}

void TestSectionImage::imageCells()
{
    // A triangle of equal values: every cell inside is raised to the floor
    // value minimum + 0.00001, every cell outside stays 0 even when the grid
    // held something before.
    const QVector<QPointF> points{{0, 0}, {10, 0}, {0, 10}};
    std::atomic<bool> aborted{false};
    SectionImage image;
    image.grid = QVector<double>(121, 7.0);
    computeSectionImage(points, {5, 5, 5}, 1.0, aborted, image);
    QVERIFY(image.done);
    QCOMPARE(image.columnCount, 11);
    QCOMPARE(image.rowCount, 11);
    QCOMPARE(image.grid.size(), 121);
    QCOMPARE(image.zMin, 5.0);
    QCOMPARE(image.zMax, 5.0);
    const double dx = 10.0 / 11;
    QPolygonF hull;
    ::quickHull(points, hull);
    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 11; ++column) {
            const QPointF centre(dx / 2 + column * dx, dx / 2 + row * dx);
            const double cell = image.grid[row * 11 + column];
            if (hull.containsPoint(centre, Qt::OddEvenFill))
                QCOMPARE(cell, 5.00001);
            else
                QCOMPARE(cell, 0.0);
        }
    }
    // Corner (0, 0) is in; the far corner is out.
    QCOMPARE(image.grid[0], 5.00001);
    QCOMPARE(image.grid[120], 0.0);

    // Varying values: inside cells hold the interpolation, at least the floor.
    const QVector<double> values{1, 50, 400};
    computeSectionImage(points, values, 1.0, aborted, image);
    const ShepardInterpolant interpolant(points, values);
    const QPointF c(dx / 2 + 2 * dx, dx / 2 + 3 * dx);
    QCOMPARE(image.grid[3 * 11 + 2], std::max(interpolant.value(c.x(), c.y()), 1.00001));
    QCOMPARE(image.grid[0], std::max(interpolant.value(dx / 2, dx / 2), 1.00001));
}

void TestSectionImage::imageWithoutInterior_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<int>("cells");
    QTest::newRow("one point") << QVector<QPointF>{{3, -2}} << 1;
    QTest::newRow("two points") << QVector<QPointF>{{0, 0}, {4, -3}} << 5 * 4;
    QTest::newRow("on one line") << QVector<QPointF>{{0, 0}, {2, -2}, {4, -4}} << 5 * 5;
}

void TestSectionImage::imageWithoutInterior()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(int, cells);
    QVector<double> values;
    for (int i = 0; i < points.size(); ++i)
        values << 10.0 * (i + 1);
    std::atomic<bool> aborted{false};
    SectionImage image;
    computeSectionImage(points, values, 1.0, aborted, image);
    QVERIFY(image.done);
    QCOMPARE(image.grid, QVector<double>(cells, 0.0));
    QCOMPARE(image.zMin, 10.0);
    QCOMPARE(image.zMax, 10.0 * points.size());
}

void TestSectionImage::imageOfNoPoints()
{
    std::atomic<bool> aborted{false};
    SectionImage image;
    image.done = true;
    computeSectionImage({}, {}, 1.0, aborted, image);
    QVERIFY(!image.done);
    QCOMPARE(image.zMin, 0.0);
    QCOMPARE(image.zMax, 0.0);
    // The box of no points is a point at 0: one cell of 0.
    QCOMPARE(image.columnCount, 1);
    QCOMPARE(image.rowCount, 1);
    QCOMPARE(image.grid, QVector<double>(1, 0.0));
}

void TestSectionImage::abortedImage()
{
    QRandomGenerator rng(7);
    const QVector<QPointF> points = randomPoints(rng, 50, 100, 20);
    const QVector<double> values(50, 3.0);
    std::atomic<bool> aborted{true};
    SectionImage image;
    image.done = true;
    computeSectionImage(points, values, 1.0, aborted, image);
    QVERIFY(!image.done);
    QCOMPARE(image.zMin, 3.0);
    // The next run starts from a clean grid.
    aborted = false;
    image.grid.fill(7.0);
    computeSectionImage(points, values, 1.0, aborted, image);
    QVERIFY(image.done);
    QVERIFY(image.grid.contains(0.0));
    QVERIFY(!image.grid.contains(7.0));
}

void TestSectionImage::stagesStopInTheirMiddle_data()
{
    QTest::addColumn<bool>("tree"); // else the hull
    QTest::newRow("hull") << false;
    QTest::newRow("search tree") << true;
}

void TestSectionImage::stagesStopInTheirMiddle()
{
    // A stage of a large survey reads the stop request every few thousand
    // points, and a stop seen in its middle ends it at once: no further read,
    // no complete result.
    QFETCH(bool, tree);
    QRandomGenerator rng(17);
    const QVector<QPointF> points = randomPoints(rng, 100000, 2000, 60);
    const QVector<double> values(points.size(), 5.0);
    const auto runStage = [&](AbortCheck& check) {
        if (tree)
            return ShepardInterpolant(points, values, &check).isComplete();
        QPolygonF hull;
        return ::quickHull(points, hull, &check);
    };
    AbortCheck whole;
    QVERIFY(runStage(whole));
    const int reads = whole.reads();
    QVERIFY2(reads >= points.size() / abortCheckInterval, qPrintable(QString::number(reads)));
    for (int stopAt : {1, reads / 2, reads}) {
        AbortCheck stopped;
        stopped.raiseAtRead(stopAt);
        QVERIFY(!runStage(stopped));
        QCOMPARE(stopped.reads(), stopAt);
    }
}

void TestSectionImage::partsGiveTheSameImage()
{
    // Wide enough that every part of a many-core machine gets columns.
    QRandomGenerator rng(3);
    const QVector<QPointF> points = randomPoints(rng, 300, 400, 10);
    QVector<double> values;
    for (int i = 0; i < points.size(); ++i)
        values << 1 + rng.generateDouble() * 100;
    std::atomic<bool> aborted{false};
    SectionImage one;
    computeSectionImage(points, values, 0.1, aborted, one);
    QVERIFY(one.done);
    const int all = QThread::idealThreadCount();
    QThreadPool pool;
    pool.setMaxThreadCount(all);
    for (int parts : {1, 2, std::max(1, all - 1), all}) {
        SectionImage shared;
        computeSectionImage(points, values, 0.1, aborted, shared, pool, parts);
        QVERIFY(shared.done);
        QCOMPARE(shared.grid.size(), one.grid.size());
        QVERIFY2(std::memcmp(shared.grid.constData(), one.grid.constData(),
                             size_t(one.grid.size()) * sizeof(double)) == 0,
                 qPrintable(QStringLiteral("%1 parts").arg(parts)));
    }
}

void TestSectionImage::stoppedRunLeavesNoPartThread()
{
    // A run stopped in the middle of its cells returns while its parts may
    // still be computing; they belong to the pool, whose end waits for them.
    // The input, the image and the stop flag are gone before the pool: a part
    // still running must read none of them.
    const QSet<QString> before = processThreadIds();
    if (before.isEmpty())
        QSKIP("no thread list of the process");
    const int parts = 4;
    std::unique_ptr<QThreadPool> pool(new QThreadPool);
    pool->setMaxThreadCount(parts);
    {
        QRandomGenerator rng(3);
        const QVector<QPointF> points = randomPoints(rng, 300, 400, 10);
        const QVector<double> values(points.size(), 5.0);
        std::atomic<bool> aborted{false};
        SectionImage stopped;
        stopped.done = true;
        // At 0.01 m the grid reaches the cap of cells: seconds of work.
        std::unique_ptr<QThread> run(QThread::create(
            [&] { computeSectionImage(points, values, 0.01, aborted, stopped, *pool, parts); }));
        run->start();
        // The run's thread and every part's: the cells are being computed.
        while (threadsSince(before).size() < 1 + parts && !run->isFinished())
            QThread::yieldCurrentThread();
        QVERIFY(!run->isFinished());
        aborted = true;
        run->wait();
        QVERIFY(!stopped.done);
    }
    // The pool's threads outlive the run; they go with the pool.
    QVERIFY(threadsSince(before).size() >= parts);
    pool.reset();
    QTRY_COMPARE(threadsSince(before), QStringList());
}

void TestSectionImage::cappedImage()
{
    // Samples far along the line at a 0.1 m pixel: the cells grow instead of
    // asking for billions of them.
    const QVector<QPointF> points{{0, 0}, {2e6, 0}, {1e6, -300}};
    std::atomic<bool> aborted{true}; // the size is what matters here
    SectionImage image;
    computeSectionImage(points, {1, 2, 3}, 0.1, aborted, image);
    QVERIFY(image.columnCount > 1 && image.rowCount > 1);
    QVERIFY(qint64(image.columnCount) * image.rowCount <= maxSectionCells);
}

QTEST_GUILESS_MAIN(TestSectionImage)
#include "tst_sectionimage.moc"
