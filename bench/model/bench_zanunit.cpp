// Speed of building resistivity-and-IP samples and memory of a large data set.
//
//   bench_zanunit [samples-for-speed] [samples-for-memory]
//
// Targets: at least 3 million samples per second on one core (24-window decay,
// IP window applied) and at most 800 bytes per sample in a ZanManager.

#include "benchutil.h"
#include "zanmanager.h"
#include "zanunit.h"

#include <QElapsedTimer>
#include <QVector>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

const int windowCount = 24;

// Dipole-dipole readings along a 48-electrode line with 5 m spacing, the way
// an instrument reader builds them: a fresh decay vector for every sample.
QVector<QPointF> decayFor(int i)
{
    QVector<QPointF> windows;
    windows.reserve(windowCount);
    const double first = 40.0 + (i % 17);
    for (int k = 0; k < windowCount; ++k)
        windows.append(QPointF(20.0, first - 1.5 * k));
    return windows;
}

ZanUnit sampleFor(int i, const IpData& ip, const IpWindow& window, const MeasurementOptions& options)
{
    const int a = i % 40;
    const int n = 1 + (i / 40) % 6;
    const double ax = 5.0 * a;
    const double bx = ax + 5.0;
    const double mx = bx + 5.0 * n;
    const double nx = mx + 5.0;
    return ZanUnit(ax, bx, mx, nx, 120.0 + (i & 15), 48000.0, 35.0 + (i & 7), -1.5, 99.0, ip, window, options);
}

} // namespace

int main(int argc, char** argv)
{
    const int speedCount = argc > 1 ? std::atoi(argv[1]) : 3000000;
    const int memoryCount = argc > 2 ? std::atoi(argv[2]) : 1000000;
    const IpWindow window(20, 80);
    MeasurementOptions options;
    options.pulse = 2000;
    options.pause = 500;
    options.ip = true;
    options.maxStacking = 4;
    options.outputLevel = 100;

    // 1. Speed, as a reader builds samples: decay vector, IpData, ZanUnit.
    double sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < speedCount; ++i) {
        const ZanUnit u = sampleFor(i, IpData(20.0, decayFor(i)), window, options);
        sink += u.resistivity + u.ipData.windowMean + u.depth;
    }
    const double readerSeconds = timer.nsecsElapsed() * 1e-9;

    // 2. Speed of the constructor alone, the decay records made beforehand.
    QVector<IpData> decays;
    for (int i = 0; i < 1024; ++i)
        decays.append(IpData(20.0, decayFor(i)));
    timer.restart();
    for (int i = 0; i < speedCount; ++i) {
        const ZanUnit u = sampleFor(i, decays.at(i & 1023), window, options);
        sink += u.resistivity + u.ipData.windowMean + u.depth;
    }
    const double ctorSeconds = timer.nsecsElapsed() * 1e-9;

    std::printf("construction, decay built per sample: %.2f million samples/s (%.1f ns each)\n",
                speedCount / readerSeconds * 1e-6, readerSeconds * 1e9 / speedCount);
    std::printf("construction alone:                   %.2f million samples/s (%.1f ns each)\n",
                speedCount / ctorSeconds * 1e-6, ctorSeconds * 1e9 / speedCount);

    // 3. Memory of one data set of memoryCount samples, each with its own decay.
    decays.clear();
    malloc_trim(0);
    const qint64 heapBefore = Bench::heapBytes();
    const qint64 rssBefore = Bench::statusBytes("VmRSS");
    ZanManager* manager = nullptr;
    {
        QList<ZanUnit> units;
        units.reserve(memoryCount);
        for (int i = 0; i < memoryCount; ++i)
            units.append(sampleFor(i, IpData(20.0, decayFor(i)), window, options));
        manager = new ZanManager(std::move(units), MeasurementInfo(), QStringLiteral("bench.d2d"));
    }
    malloc_trim(0);
    const qint64 heapAfter = Bench::heapBytes();
    const qint64 rssAfter = Bench::statusBytes("VmRSS");
    std::printf("ZanManager of %d samples: heap %.1f bytes/sample, resident %.1f bytes/sample "
                "(sizeof(ZanUnit) %zu)\n",
                manager->sampleCount(), double(heapAfter - heapBefore) / memoryCount,
                double(rssAfter - rssBefore) / memoryCount, sizeof(ZanUnit));
    sink += manager->positionRange().length();
    delete manager;

    std::printf("(checksum %g)\n", sink);
    return 0;
}
