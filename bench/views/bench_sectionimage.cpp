// The section image of 2,000 samples on a 2000 x 500 cell grid: time per cell
// of the computation on one thread, beside a brute-force nearest-sample
// search and the bare loop over the cells measured in the same run; the
// restart latency of the worker thread (abort at random moments until the
// wait returns); the peak memory of one computation.
//
//   bench_sectionimage [samples] [restarts]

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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int restarts = argc > 2 ? std::atoi(argv[2]) : 100;

    QVector<QPointF> points;
    QVector<double> values;
    makeSamples(n, points, values);
    const SectionGridSize size = sectionGridSize(width, height, blockSize);
    const double cells = double(size.columns) * size.rows;
    std::printf("%d samples, grid %d x %d = %.0f cells\n", n, size.columns, size.rows, cells);

    std::atomic<bool> aborted{false};
    SectionImage image;
    const double full = Bench::bestSeconds(3, [&] {
        computeSectionImage(points, values, blockSize, aborted, image);
    });
    int inside = 0;
    for (double v : image.grid)
        inside += v != 0;
    std::printf("image, one thread:        %7.1f ns/cell (%.3f s, %d cells inside the hull)\n",
                full / cells * 1e9, full, inside);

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
    std::printf("bare loop over the cells: %7.1f ns/cell\n", loop / cells * 1e9);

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
                spans / cells * 1e9, perCell / cells * 1e9, int(hull.size()));

    // The columns shared among threads: wall time per cell (the worker uses 2).
    double seconds[5] = {0, full, 0, 0, 0}; // by number of parts
    for (int parts : {2, 4}) {
        SectionImage shared;
        const double parallel = Bench::bestSeconds(3, [&] {
            computeSectionImage(points, values, blockSize, aborted, shared, parts);
        });
        seconds[parts] = parallel;
        std::printf("image, %d threads:         %7.1f ns/cell wall (grid %s)\n", parts,
                    parallel / cells * 1e9, shared.grid == image.grid ? "identical" : "DIFFERS");
    }

    // Brute force on every 20th column, per cell.
    std::vector<std::pair<double, int>> scratch;
    scratch.reserve(n);
    double sink = 0;
    int bruteCells = 0;
    const double brute = Bench::secondsOf([&] {
        for (int c = 0; c < size.columns; c += 20)
            for (int r = 0; r < size.rows; ++r, ++bruteCells)
                sink += bruteForce(points, values, (c + 0.5) * dx, -height + (r + 0.5) * dy,
                                   scratch);
    });
    std::printf("brute-force reference:    %7.1f ns/cell (every 20th column; sum %g)\n",
                brute / bruteCells * 1e9, sink);

    // Restart latency: abort at a random moment of a run (within the run's
    // duration), time until wait() returns; the worker thread as the view runs
    // it, and threads computing with 1, 2 and 4 parts.
    QRandomGenerator rng(5);
    auto report = [&](const char* what, double runSeconds,
                      const std::function<QThread*()>& makeRun) {
        std::vector<double> latencies;
        for (int i = 0; i < restarts; ++i) {
            QThread* run = makeRun();
            run->start();
            QThread::usleep(rng.bounded(int(runSeconds * 1e6)));
            QElapsedTimer timer;
            timer.start();
            aborted = true;
            if (auto* worker = dynamic_cast<ASectionCW::SectionImageThread*>(run))
                worker->abort();
            run->wait();
            latencies.push_back(timer.nsecsElapsed() / 1e6);
            aborted = false;
        }
        std::sort(latencies.begin(), latencies.end());
        auto at = [&](int percent) {
            return latencies[std::min(latencies.size() - 1, latencies.size() * percent / 100)];
        };
        std::printf("restart latency, %s (%d aborts): median %.3f ms, 90%% %.3f ms,"
                    " 99%% %.3f ms, max %.3f ms\n",
                    what, restarts, at(50), at(90), at(99), latencies.back());
    };
    ASectionCW::SectionImageThread worker;
    report("worker thread", seconds[2], [&]() -> QThread* {
        worker.setData(points, values, blockSize);
        return &worker;
    });
    std::unique_ptr<QThread> alone;
    for (int p : {1, 2, 4}) {
        const QByteArray what = QByteArray::number(p) + (p == 1 ? " part" : " parts");
        report(what.constData(), seconds[p], [&]() -> QThread* {
            alone.reset(QThread::create(
                [&] { computeSectionImage(points, values, blockSize, aborted, image, p); }));
            return alone.get();
        });
    }

    const qint64 peak = Bench::peakGrowthOf([&] {
        SectionImage fresh;
        std::atomic<bool> no{false};
        computeSectionImage(points, values, blockSize, no, fresh);
    });
    std::printf("peak memory of one computation: %.1f MB (grid %.1f MB)\n", peak / 1e6,
                cells * sizeof(double) / 1e6);
    return 0;
}
