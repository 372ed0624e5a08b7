// Reads a 1,000,000-record d2d file (37-byte records, pulse code 7: 24 IP
// windows per sample) and a 1,000,000-line abmnui file, and builds the same
// samples and data sets from numbers held in memory, for comparison.
// Targets: reading takes at most 1.5x (d2d) and 2x (abmnui) of building, and
// a reader holds at most two copies of the file's bytes at once besides the
// data set it builds.
//
// Then a topography file of as many points: the peak memory of reading it
// per point, against the data set's own size per point and the file's bytes
// per point. Target: the peak stays within the data set, the file's bytes and
// one more copy of the points' coordinates.
//
// Usage: bench_readers [records] [rounds]

#include "benchutil.h"
#include "filereaders.h"
#include "fixturewriter.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Run
{
    double seconds = 1e300;
    qint64 peakGrowth = 0; // bytes of peak resident set above the start
};

// Heap bytes that a data set holds, measured on one built in this process.
template <typename Build>
qint64 heldBytes(Build build)
{
    const qint64 before = Bench::heapBytes();
    auto* manager = build();
    const qint64 held = Bench::heapBytes() - before;
    delete manager;
    return held;
}

// Best times of reading and building, alternated in this process so that both
// meet the same warm heap, and the peak growth of each.
void measure(int rounds, const std::function<void()>& readWork,
             const std::function<void()>& buildWork, Run* read, Run* build)
{
    read->peakGrowth = Bench::peakGrowthOf(readWork);
    build->peakGrowth = Bench::peakGrowthOf(buildWork);
    for (int r = 0; r < rounds; ++r) {
        for (auto [work, run] : {std::make_pair(&readWork, read), std::make_pair(&buildWork, build)})
            run->seconds = std::min(run->seconds, Bench::secondsOf(*work));
    }
}

// Electrode numbers of record k: Wenner, Schlumberger and dipole-dipole
// layouts along a 48-electrode line, with a remote N or B now and then.
D2dRecord d2dRecord(int k)
{
    D2dRecord r;
    const int s = 1 + k % 7;
    const int a = 1 + (k / 7) % (48 - 3 * s);
    r.a = quint32(a);
    switch (k % 3) {
    case 0: r.m = quint32(a + s); r.n = quint32(a + 2 * s); r.b = quint32(a + 3 * s); break;
    case 1: r.b = quint32(a + s); r.m = quint32(a + 2 * s); r.n = quint32(a + 3 * s); break;
    default: r.m = quint32(a + 1); r.n = quint32(a + 2); r.b = quint32(a + 3 * s); break;
    }
    if (k % 97 == 0)
        r.n = 0;
    if (k % 89 == 0)
        r.b = 0;
    r.ipIntegral = quint32(1000 + k % 5000);
    r.rxVoltage = quint32(50000 + k % 100000);
    r.txCurrent = quint32(20000 + k % 80000);
    r.quality = quint32(k % 3000);
    return r;
}

AbmnuiLine abmnuiLine(int k)
{
    const double s = 2.5 * (1 + k % 9);
    const double a = 0.5 * (k % 1500);
    AbmnuiLine l;
    l.a = a;
    l.m = a + s;
    l.n = a + 2 * s;
    l.b = k % 101 == 0 ? 1e15 : a + 3 * s;
    l.u = 1.5 + (k % 10007) * 0.125;
    l.i = 10 + (k % 991) * 0.25;
    return l;
}

// The reader must build what the in-memory loop builds, or the times compare
// different work.
void checkSame(const std::function<ZanManager*()>& readSet,
               const std::function<ZanManager*()>& buildSet)
{
    std::unique_ptr<ZanManager> a(readSet());
    std::unique_ptr<ZanManager> b(buildSet());
    bool same = a && b && a->units().size() == b->units().size();
    for (int k = 0; same && k < a->units().size(); ++k) {
        const ZanUnit& x = a->units().at(k);
        const ZanUnit& y = b->units().at(k);
        same = x.ax == y.ax && x.bx == y.bx && x.mx == y.mx && x.nx == y.nx
               && x.resistivity == y.resistivity && x.valid == y.valid
               && x.ipData.windows == y.ipData.windows;
    }
    if (!same)
        std::printf("read and built data sets differ\n");
}

// The reader's memory beyond the data set it returns, in multiples of the
// file's size: its copies of the bytes and any transient copy of the samples.
// (Compared with building from memory instead, the figure would go negative:
// that road copies the whole sample list into its data set.)
void report(const char* name, qint64 fileBytes, const Run& read, const Run& build,
            qint64 dataSetBytes, double target)
{
    const double ratio = read.seconds / build.seconds;
    const double extra = double(read.peakGrowth - dataSetBytes) / double(fileBytes);
    std::printf("%s: file %.1f MB\n", name, fileBytes / 1e6);
    std::printf("  read %.3f s, build from memory %.3f s, ratio %.2f (target <= %.1f) %s\n",
                read.seconds, build.seconds, ratio, target, ratio <= target ? "ok" : "MISSED");
    std::printf("  peak growth of reading %.1f MB, data set %.1f MB; reader's extra = %.2f x file "
                "(target <= 2) %s\n",
                read.peakGrowth / 1e6, dataSetBytes / 1e6, extra, extra <= 2 ? "ok" : "MISSED");
}

// Checks that both roads build the same data set of records samples, then
// times both and reports.
void compare(const char* name, qint64 fileBytes, int records, int rounds, double target,
             const std::function<ZanManager*()>& readSet,
             const std::function<ZanManager*()>& buildSet)
{
    const auto countedRead = [&] {
        ZanManager* manager = readSet();
        if (!manager || manager->units().size() != records)
            std::printf("wrong sample count\n");
        return manager;
    };
    checkSame(countedRead, buildSet);
    Run read, build;
    measure(rounds, [&] { delete countedRead(); }, [&] { delete buildSet(); }, &read, &build);
    report(name, fileBytes, read, build, heldBytes(buildSet), target);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, std::min(atoi(argv[1]), 1000000)) : 1000000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // ---- d2d
    {
        D2dHeader header;
        header.pulseCode = 7;
        header.spacingMm = 5000;
        header.arrayCode = 0;
        header.count = records;
        QByteArray bytes = d2dHeaderBytesOf(header, records);
        bytes.reserve(d2dHeaderBytes + records * 37);
        for (int k = 0; k < records; ++k)
            appendD2dRecord(bytes, header.marker, d2dRecord(k));
        const QString path = dir.filePath(QStringLiteral("bench.d2d"));
        if (!writeFixture(path, bytes))
            return 1;
        const qint64 fileBytes = bytes.size();
        bytes = QByteArray();

        // The same numbers, already decoded: positions after the A/B exchange.
        struct Numbers { double ax, bx, mx, nx, current, voltage, quality, ip; };
        std::vector<Numbers> numbers(static_cast<size_t>(records));
        const double spacing = 5.0;
        for (int k = 0; k < records; ++k) {
            const D2dRecord r = d2dRecord(k);
            Numbers& n = numbers[size_t(k)];
            n.ax = spacing * (r.a - 1.0);
            n.mx = spacing * (r.m - 1.0);
            n.nx = r.n ? spacing * (r.n - 1.0) : 1e20;
            n.bx = r.b ? spacing * (r.b - 1.0) : 1e15;
            if (1 / (1 / std::fabs(n.ax - n.mx) - 1 / std::fabs(n.bx - n.mx)
                     - 1 / std::fabs(n.ax - n.nx) + 1 / std::fabs(n.bx - n.nx)) < 0)
                std::swap(n.ax, n.bx);
            n.current = r.txCurrent / 1000.0;
            n.voltage = r.rxVoltage / 1000.0;
            n.quality = r.quality / 1000.0;
            n.ip = r.ipIntegral / 1000.0 / 480 * n.voltage;
        }
        MeasurementOptions options;
        options.pulse = 500;
        options.pause = 980;
        options.ip = true;
        options.outputLevel = 1;
        MeasurementInfo info;
        info.instrumentType = 1;
        info.cableSpacing = spacing;
        info.arrayType = 1;
        const IpWindow window(40, 200);

        const auto readSet = [&] {
            ZanReadResult read = readD2dFile(path, window);
            if (!read.ok())
                std::printf("d2d read failed\n");
            return read.manager.release();
        };
        const auto buildSet = [&] {
            QList<ZanUnit> units;
            units.reserve(records);
            for (const Numbers& n : numbers) {
                units.append(ZanUnit(n.ax, n.bx, n.mx, n.nx, n.current, 0, n.voltage, 0,
                                     n.quality, IpData(20, QVector<QPointF>(24, QPointF(20, n.ip))),
                                     window, options));
            }
            return new ZanManager(units, info, QStringLiteral("bench.d2d"));
        };
        compare("d2d, 37-byte records, pulse code 7", fileBytes, records, rounds, 1.5, readSet,
                buildSet);
    }

    // ---- abmnui
    {
        QByteArray bytes("abmnui\n");
        bytes.reserve(records * 48);
        for (int k = 0; k < records; ++k)
            bytes += abmnuiLineBytes(abmnuiLine(k));
        const QString path = dir.filePath(QStringLiteral("bench.abmnui"));
        if (!writeFixture(path, bytes))
            return 1;
        const qint64 fileBytes = bytes.size();
        bytes = QByteArray();

        std::vector<AbmnuiLine> lines(static_cast<size_t>(records));
        for (int k = 0; k < records; ++k)
            lines[size_t(k)] = abmnuiLine(k);

        const auto readSet = [&] {
            ZanReadResult read = readAbmnuiFile(path);
            if (!read.ok())
                std::printf("abmnui read failed: %s\n", qPrintable(read.message));
            return read.manager.release();
        };
        const auto buildSet = [&] {
            QList<ZanUnit> units;
            units.reserve(records);
            for (const AbmnuiLine& l : lines)
                units.append(ZanUnit(l.a, l.b, l.m, l.n, std::fabs(l.i), 0, l.u, 0, 0, IpData(),
                                     IpWindow(0, 0), MeasurementOptions()));
            return new ZanManager(units, MeasurementInfo(), QStringLiteral("bench.abmnui"));
        };
        compare("abmnui", fileBytes, records, rounds, 2.0, readSet, buildSet);
    }

    // ---- topography
    {
        QVector<QPair<double, double>> points;
        points.reserve(records);
        for (int k = 0; k < records; ++k)
            points.append({0.5 * k, 100 + 0.01 * (k % 997)});
        const QByteArray bytes = topBytes(points);
        const QString path = dir.filePath(QStringLiteral("bench.top"));
        if (!writeFixture(path, bytes))
            return 1;
        const qint64 fileBytes = bytes.size();
        const auto readSet = [&] {
            TopReadResult read = readTopFile(path);
            if (!read.ok() || read.manager->units().size() != records)
                std::printf("top read failed\n");
            return read.manager.release();
        };
        const double seconds = Bench::bestSeconds(rounds, [&] { delete readSet(); });
        const qint64 peak = Bench::peakGrowthOf([&] { delete readSet(); });
        const qint64 dataSet = heldBytes(readSet);
        const double n = records;
        std::printf("topography: %d points, file %.1f MB (%.1f bytes per point)\n", records,
                    fileBytes / 1e6, fileBytes / n);
        std::printf("  read %.3f s\n", seconds);
        std::printf("  peak memory per point %.1f bytes (%.1f x file); data set %.1f bytes per "
                    "point; beyond data set and file %.1f bytes per point (target <= 32) %s\n",
                    peak / n, double(peak) / fileBytes, dataSet / n,
                    (peak - dataSet - fileBytes) / n,
                    (peak - dataSet - fileBytes) / n <= 32 ? "ok" : "MISSED");
    }
    return 0;
}
