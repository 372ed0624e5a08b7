// Reads a session file of 100,000 measurements with 24 IP values each into
// data sets (as the import dialog does, without its widgets), and builds the
// same samples and data set from numbers held in memory, for comparison.
// Targets: reading takes at most 3x of building, and holds at most two copies
// of the file's bytes beyond what building holds.
//
// Then the scaling: import time against protocol steps and measurements
// (linear in steps plus measurements: the time per step and per measurement
// stays flat), and the time to build the import dialog against its rows
// (linear: the time per row stays flat).
//
// Usage: bench_sessionimport [measurements] [rounds]

#include "benchutil.h"
#include "dataloader.h"
#include "sessionimport.h"
#include "zanmanager.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int ipValues = 24;
const IpWindow window(20, 80);

// A dipole-dipole sweep over 64 electrodes with IP, one protocol step.
SessionFile makeSession(int count)
{
    SessionFile s;
    s.header.cables = 2;
    s.header.cableSpacing = 5.0f;
    s.protocol = {ProtocolStep{4, quint16(std::min(count, 65535))}};
    s.measurements.reserve(count);
    for (int i = 0; i < count; ++i) {
        q7vSessionDataUnit u;
        const quint16 a = quint16(i % 50);
        const quint16 spread = quint16(1 + (i / 50) % 6);
        u.electrodes.a = a;
        u.electrodes.b = quint16(a + 1);
        u.electrodes.m = quint16(a + 1 + spread);
        u.electrodes.n = quint16(a + 2 + spread);
        u.stepMask = 0x01;
        SessionResult& r = u.result;
        r.txCurrent = 100.0f + (i % 97);
        r.txVoltage = 50000.0f + (i % 13);
        r.rxVoltage = 20.0f + (i % 31) * 0.5f;
        r.rxSelfPot = -1.0f + (i % 7) * 0.25f;
        r.q = 0.1f * (i % 11);
        r.valid = true;
        r.settings.ip = true;
        r.settings.ipWindows = ipValues;
        r.ipSamples.resize(ipValues);
        for (int k = 0; k < ipValues; ++k)
            r.ipSamples[k] = r.rxVoltage * 0.02f / (k + 1);
        s.measurements.append(u);
    }
    return s;
}

// The numbers of one sample, as a caller holding them in memory has them.
struct Numbers
{
    double a, b, m, n, current, txVoltage, rxVoltage, selfPot, quality;
    double ip[ipValues];
    MeasurementOptions options;
};

std::vector<Numbers> numbersOf(const SessionFile& s)
{
    std::vector<Numbers> out;
    out.reserve(s.measurements.size());
    const double spacing = s.header.cableSpacing;
    for (const q7vSessionDataUnit& u : s.measurements) {
        Numbers n;
        n.a = u.electrodes.a * spacing;
        n.b = u.electrodes.b * spacing;
        n.m = u.electrodes.m * spacing;
        n.n = u.electrodes.n * spacing;
        n.current = u.result.txCurrent;
        n.txVoltage = u.result.txVoltage;
        n.rxVoltage = u.result.rxVoltage;
        n.selfPot = u.result.rxSelfPot;
        n.quality = u.result.q;
        for (int k = 0; k < ipValues; ++k)
            n.ip[k] = u.result.ipSamples[k];
        n.options.pulse = 80;
        n.options.pause = quint16(40 + 20 * ipValues);
        n.options.ip = true;
        n.options.minStacking = 3;
        n.options.maxStacking = 5;
        n.options.outputLevel = 25;
        n.options.deviation = 1.0;
        out.push_back(n);
    }
    return out;
}

ZanManager* buildFromNumbers(const std::vector<Numbers>& numbers)
{
    QList<ZanUnit> samples;
    samples.reserve(int(numbers.size()));
    for (const Numbers& n : numbers) {
        QVector<QPointF> windows(ipValues);
        for (int k = 0; k < ipValues; ++k)
            windows[k] = QPointF(20, n.ip[k]);
        samples.append(ZanUnit(n.a, n.b, n.m, n.n, n.current, n.txVoltage, n.rxVoltage, n.selfPot,
                               n.quality, IpData(20, windows), window, n.options));
    }
    MeasurementInfo info;
    info.instrumentType = 2;
    info.cableSpacing = 5.0;
    info.arrayType = 9;
    return new ZanManager(samples, info, QStringLiteral("bench.q7vSession : 1"));
}

SessionDataSets readFile(const QString& path)
{
    const SessionReadResult read = readSessionFile(path);
    if (!read.ok())
        return SessionDataSets();
    return sessionDataSets(read.session, QFileInfo(path).fileName(), window);
}

// A session without coordinates: steps protocol steps, count valid
// measurements spread over the first eight steps, without IP.
QString writeStepsSession(const QString& path, int steps, int count)
{
    SessionFile s;
    s.header.cables = 2;
    s.header.cableSpacing = 5.0f;
    s.protocol.fill(ProtocolStep{4, 0}, steps);
    s.measurements.reserve(count);
    for (int i = 0; i < count; ++i) {
        q7vSessionDataUnit u;
        const quint16 a = quint16(i % 50);
        u.electrodes = SessionElectrodes{a, quint16(a + 1), quint16(a + 2), quint16(a + 3), 0};
        u.stepMask = quint8(1u << (i % 8));
        u.result.txCurrent = 100.0f;
        u.result.rxVoltage = 20.0f + (i % 31);
        u.result.valid = true;
        s.measurements.append(u);
    }
    if (!writeSessionFile(path, s))
        fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

void importScaling(const QTemporaryDir& dir)
{
    // All files are written first, so that no timing follows the writing.
    struct Case
    {
        int steps;
        int count;
        QString path;
    };
    QVector<Case> cases;
    for (int count : {10000, 100000, 400000}) {
        for (int steps : {8, 128, 1024}) {
            const QString name = QStringLiteral("scale-%1-%2.q7vSession").arg(steps).arg(count);
            cases.append({steps, count, writeStepsSession(dir.filePath(name), steps, count)});
        }
    }
    printf("\nimport time against steps and measurements (best of 5):\n");
    printf("  %6s %9s %10s %14s\n", "steps", "measures", "seconds", "us per (s+m)");
    for (const Case& c : qAsConst(cases)) {
        const double seconds = Bench::bestSeconds(5, [&] { readFile(c.path); });
        printf("  %6d %9d %10.3f %14.3f\n", c.steps, c.count, seconds,
               seconds * 1e6 / (c.steps + c.count));
    }
}

void dialogScaling(const QTemporaryDir& dir)
{
    printf("\nimport dialog built and destroyed, time against rows (files of 1,024 steps):\n");
    printf("  %6s %10s %12s\n", "rows", "seconds", "ms per row");
    QStringList files;
    for (int f = 0; f < 16; ++f)
        files << writeStepsSession(dir.filePath(QStringLiteral("rows%1.q7vSession").arg(f)), 1024, 64);
    for (int n : {1, 2, 4, 8, 16}) {
        const QStringList chosen = files.mid(0, n);
        int rows = 0;
        const double seconds = Bench::secondsOf([&] {
            DataLoader loader(chosen, DataManager::ZanType, {}, window);
            rows = loader.checkedZanManagers().size();
        });
        printf("  %6d %10.3f %12.4f\n", rows, seconds, seconds * 1e3 / rows);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the import dialog is built, never shown
    QApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? atoi(argv[2]) : 5;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.q7vSession"));
    {
        const SessionFile session = makeSession(count);
        if (!writeSessionFile(path, session)) {
            fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const qint64 fileBytes = QFileInfo(path).size();
    std::vector<Numbers> numbers;
    numbers = numbersOf(readSessionFile(path).session);

    // Both roads must give the same samples.
    {
        const SessionDataSets read = readFile(path);
        ZanManager* built = buildFromNumbers(numbers);
        const ZanUnit& x = read.managers.at(0)->units().at(count / 2);
        const ZanUnit& y = built->units().at(count / 2);
        if (read.managers.size() != 1 || read.managers.at(0)->units().size() != count
            || x.resistivity != y.resistivity
            || x.ipData.windowMean != y.ipData.windowMean || x.options.pause != y.options.pause) {
            fprintf(stderr, "the two roads differ\n");
            return 1;
        }
        delete built;
    }

    const double readSeconds = Bench::bestSeconds(rounds, [&] { readFile(path); });
    const double buildSeconds = Bench::bestSeconds(rounds, [&] { delete buildFromNumbers(numbers); });
    const qint64 readPeak = Bench::peakGrowthOf([&] { readFile(path); });
    const qint64 buildPeak = Bench::peakGrowthOf([&] { buildFromNumbers(numbers); });
    const qint64 recordsPeak = Bench::peakGrowthOf([&] { readSessionFile(path); });

    const double mb = 1024.0 * 1024.0;
    printf("session file: %d measurements x %d IP values, %.1f MB\n", count, ipValues,
           fileBytes / mb);
    printf("read into data sets:   %.3f s (best of %d)\n", readSeconds, rounds);
    printf("build from numbers:    %.3f s\n", buildSeconds);
    printf("ratio read / build:    %.2f (target <= 3)\n", readSeconds / buildSeconds);
    printf("peak memory, read:     %.1f MB\n", readPeak / mb);
    printf("peak memory, build:    %.1f MB\n", buildPeak / mb);
    printf("session records alone: %.1f MB (%.2f x file)\n", recordsPeak / mb,
           double(recordsPeak) / fileBytes);
    printf("read beyond build:     %.1f MB (%.2f x file; target <= 2)\n",
           (readPeak - buildPeak) / mb, double(readPeak - buildPeak) / fileBytes);

    importScaling(dir);
    dialogScaling(dir);
    return 0;
}
