// The section image, in two parts.
//
// Cells: 2,000 samples (by default) on a 2000 x 500 cell grid: time per cell
// on 1 thread, on 2 and on every core of a pool, and in the worker thread as
// the view runs it (every core but one), beside the bare loop over the cells, the hull test alone and a
// brute-force nearest-sample search measured in the same run.
//
// Restarts: a survey of 1,000,000 samples (by default) as the worker thread
// of the view computes it, stopped at random moments of its run the way the
// view restarts it (abort, then wait): how long the GUI thread waits, beside
// the time of the hull and of the search tree, each in one piece.
//
//   bench_sectionimage [samples] [restarts] [restart samples]

#include "asectioncw.h"
#include "benchutil.h"
#include "hullgeometry.h"
#include "sectionimage.h"
#include "sectionimagethread.h"
#include "shepardinterpolant.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A box of 399.9 x 99.9 m: at 0.2 m cells, 2000 columns and 500 rows.
const double width = 399.9;
const double height = 99.9;
const double blockSize = 0.2;

void makeSamples(int n, QVector<QPointF>& points, QVector<double>& values)
{
    QRandomGenerator rng(31);
    points = {{0, 0}, {width, -height}};
    values = {100, 100};
    points.reserve(n);
    values.reserve(n);
    while (points.size() < n) {
        const double x = rng.generateDouble() * width;
        const double y = -rng.generateDouble() * height;
        points << QPointF(x, y);
        values << 10 + 990 * rng.generateDouble() * (1 + std::sin(x / 30));
    }
}

// The k nearest by scanning every sample, then the same weights.
double bruteForce(const QVector<QPointF>& points, const QVector<double>& values, double x,
                  double y, std::vector<std::pair<double, int>>& scratch)
{
    scratch.clear();
    for (int i = 0; i < points.size(); ++i) {
        const double dx = x - points[i].x();
        const double dy = y - points[i].y();
        scratch.emplace_back(dx * dx + dy * dy, i);
    }
    const int k = std::min(ShepardInterpolant::neighbourCount, int(points.size()));
    std::partial_sort(scratch.begin(), scratch.begin() + k, scratch.end());
    double d[ShepardInterpolant::neighbourCount];
    double v[ShepardInterpolant::neighbourCount];
    for (int j = 0; j < k; ++j) {
        d[j] = std::sqrt(scratch[j].first);
        v[j] = values[scratch[j].second];
    }
    return shepardMean(d, v, k);
}

bool sameBytes(const QVector<double>& a, const QVector<double>& b)
{
    return a.size() == b.size()
           && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(double)) == 0;
}

void cells(int n)
{
    QVector<QPointF> points;
    QVector<double> values;
    makeSamples(n, points, values);
    const SectionGridSize size = sectionGridSize(width, height, blockSize);
    const double cellCount = double(size.columns) * size.rows;
    std::printf("%d samples, grid %d x %d = %.0f cells\n", n, size.columns, size.rows,
                cellCount);

    std::atomic<bool> aborted{false};
    SectionImage one;
    const int all = QThread::idealThreadCount();
    QThreadPool pool;
    pool.setMaxThreadCount(all);
    double oneThread = 0;
    auto report = [&](const char* what, double seconds, const SectionImage& image) {
        std::printf("image, %-22s: %7.1f ns/cell wall, %.2fx one thread (grid %s)\n", what,
                    seconds / cellCount * 1e9, seconds / oneThread,
                    sameBytes(image.grid, one.grid) ? "byte-identical" : "DIFFERS");
    };
    oneThread = Bench::bestSeconds(
        3, [&] { computeSectionImage(points, values, blockSize, aborted, one); });
    report("1 thread", oneThread, one);
    for (int parts : {2, all}) {
        SectionImage image;
        const double seconds = Bench::bestSeconds(3, [&] {
            computeSectionImage(points, values, blockSize, aborted, image, pool, parts);
        });
        report(qPrintable(QStringLiteral("%1 threads of a pool").arg(parts)), seconds, image);
    }
    // As the view runs it: the worker thread with its own pool.
    ASectionCW::SectionImageThread worker;
    const double workerSeconds = Bench::bestSeconds(3, [&] {
        worker.setData(points, values, blockSize);
        worker.start();
        worker.wait();
    });
    report(qPrintable(QStringLiteral("worker (%1 threads)").arg(std::max(1, all - 1))),
           workerSeconds, worker.takeResult());
    int inside = 0;
    for (double v : one.grid)
        inside += v != 0;
    std::printf("  (%d cells inside the hull)\n", inside);

    // The bare loop: the same cells, a trivial value each.
    QVector<double> bare;
    const double loop = Bench::bestSeconds(3, [&] {
        bare = QVector<double>(size.columns * size.rows, 0.0);
        const double dx = width / size.columns;
        const double dy = height / size.rows;
        for (int c = 0; c < size.columns; ++c)
            for (int r = 0; r < size.rows; ++r)
                bare[r * size.columns + c] = (c + 0.5) * dx + (r + 0.5) * dy;
    });
    std::printf("bare loop over the cells: %7.1f ns/cell\n", loop / cellCount * 1e9);

    // The hull test alone, by column spans as the image does and by
    // containsPoint for every cell.
    QPolygonF hull;
    quickHull(points, hull);
    const double dx = width / size.columns;
    const double dy = height / size.rows;
    int counted = 0;
    const double spans = Bench::bestSeconds(3, [&] {
        counted = 0;
        HullColumnTest test(hull, 1e-6 * width);
        for (int c = 0; c < size.columns; ++c) {
            test.setColumn((c + 0.5) * dx);
            for (int r = 0; r < size.rows; ++r)
                counted += test.contains(-height + (r + 0.5) * dy);
        }
    });
    const double perCell = Bench::bestSeconds(3, [&] {
        counted = 0;
        for (int c = 0; c < size.columns; ++c)
            for (int r = 0; r < size.rows; ++r)
                counted += hull.containsPoint(QPointF((c + 0.5) * dx, -height + (r + 0.5) * dy),
                                              Qt::OddEvenFill);
    });
    std::printf("hull test alone:          %7.1f ns/cell by column spans, %.1f by containsPoint"
                " (%d hull vertices)\n",
                spans / cellCount * 1e9, perCell / cellCount * 1e9, int(hull.size()));

    // Brute force on a few columns, per cell.
    std::vector<std::pair<double, int>> scratch;
    scratch.reserve(size_t(n));
    double sink = 0;
    int bruteCells = 0;
    const int step = std::max(20, n / 100);
    const double brute = Bench::secondsOf([&] {
        for (int c = 0; c < size.columns; c += step)
            for (int r = 0; r < size.rows; ++r, ++bruteCells)
                sink += bruteForce(points, values, (c + 0.5) * dx, -height + (r + 0.5) * dy,
                                   scratch);
    });
    std::printf("brute-force reference:    %7.1f ns/cell (every %dth column; sum %g)\n",
                brute / bruteCells * 1e9, step, sink);

    const qint64 peak = Bench::peakGrowthOf([&] {
        SectionImage fresh;
        std::atomic<bool> no{false};
        computeSectionImage(points, values, blockSize, no, fresh);
    });
    std::printf("peak memory of one computation: %.1f MB (grid %.1f MB)\n", peak / 1e6,
                cellCount * sizeof(double) / 1e6);
}

void restarts(int n, int count)
{
    QVector<QPointF> points;
    QVector<double> values;
    makeSamples(n, points, values);
    std::printf("\n%d samples, restarts of the worker thread (%d threads)\n", n,
                std::max(1, QThread::idealThreadCount() - 1));

    // The preparation steps, each as one piece of work.
    QPolygonF hull;
    const double hullSeconds = Bench::bestSeconds(3, [&] {
        hull = QPolygonF();
        quickHull(points, hull);
    });
    const double treeSeconds =
        Bench::bestSeconds(3, [&] { ShepardInterpolant interpolant(points, values); });
    std::printf("hull %.1f ms, search tree %.1f ms\n", hullSeconds * 1e3, treeSeconds * 1e3);

    ASectionCW::SectionImageThread worker;
    const double run = Bench::bestSeconds(2, [&] {
        worker.setData(points, values, blockSize);
        worker.start();
        worker.wait();
    });
    std::printf("whole run %.1f ms\n", run * 1e3);

    // As the view restarts it: abort and wait on the GUI thread, then new data
    // and a new start. The moment falls anywhere in the run.
    QRandomGenerator rng(5);
    std::vector<double> waits;
    std::vector<double> preparing; // stopped before the cells (about)
    const double preparation = hullSeconds + treeSeconds;
    for (int i = 0; i < count; ++i) {
        worker.setData(points, values, blockSize);
        worker.start(QThread::InheritPriority);
        const int moment = rng.bounded(int(run * 1e6));
        QThread::usleep(moment);
        QElapsedTimer timer;
        timer.start();
        worker.abort();
        worker.wait();
        waits.push_back(timer.nsecsElapsed() / 1e6);
        if (moment < preparation * 1e6)
            preparing.push_back(waits.back());
    }
    // The same on one thread: what the other parts add to a stop.
    std::vector<double> single;
    std::atomic<bool> aborted{false};
    SectionImage image;
    for (int i = 0; i < count; ++i) {
        aborted = false;
        QThread* alone = QThread::create(
            [&] { computeSectionImage(points, values, blockSize, aborted, image); });
        alone->start();
        QThread::usleep(rng.bounded(int(run * 1e6)));
        QElapsedTimer timer;
        timer.start();
        aborted = true;
        alone->wait();
        single.push_back(timer.nsecsElapsed() / 1e6);
        delete alone;
    }
    auto report = [&](const char* what, std::vector<double>& ms) {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        auto at = [&](int percent) {
            return ms[std::min(ms.size() - 1, ms.size() * size_t(percent) / 100)];
        };
        std::printf("GUI wait, %s (%d): median %.3f ms, 90%% %.3f ms, worst %.3f ms"
                    " (worst / tree %.3f, worst / whole run %.3f)\n",
                    what, int(ms.size()), at(50), at(90), ms.back(),
                    ms.back() / (treeSeconds * 1e3), ms.back() / (run * 1e3));
    };
    report("every restart", waits);
    report("stopped in hull or tree", preparing);
    report("one thread, every restart", single);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int count = argc > 2 ? std::atoi(argv[2]) : 100;
    const int large = argc > 3 ? std::atoi(argv[3]) : 1000000;
    cells(n);
    restarts(large, count);
    return 0;
}
