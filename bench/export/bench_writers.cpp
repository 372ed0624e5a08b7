// Times the export writers on a large project: 20 data sets of 5000
// samples with IP decays (100 000 lines) and 2000 topography points; and
// the session writers on a session of 100 000 measurements with 8 IP values
// over 200 electrodes off a straight line. Each file goes through the
// export's own file road into a temporary folder; figures in MB of file per
// second, best of three runs.
//
// The reference, measured in the same run: the CSV table and the Res2DInv
// data lines written as they were before, every number through QTextStream's
// own formatting. Their bytes must equal the writers'.
#include "csvwriter.h"
#include "ertlabwriter.h"
#include "exportfile.h"
#include "kmlwriter.h"
#include "res2dinvwriter.h"
#include "sessionfile.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Each benchmark wraps one writer call in such a callback, which ExportFile::writeText calls with
// the stream of the file it opens.
typedef std::function<void(QTextStream&)> Writer;

// The best throughput together with the bytes of the written file, so that main can compare the
// output against the reference byte for byte.
struct Figure
{
    double mbPerSecond = 0.0;
    QByteArray bytes;
};

// Best of three writes through the export's file road.
Figure timeFile(const QString& path, const Writer& write)
{
    Figure f;
    double best = 1e300;
    // Every run rewrites the same path and only the fastest run counts, so a first run that meets
    // cold caches does not set the figure.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        // Without a written file there is nothing to measure or compare, so the whole benchmark
        // stops with status 1.
        if (!ExportFile::writeText(path, write)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    // The file is read back after the timed runs, so reading it never enters the time.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    f.bytes = file.readAll();
    // MB means 10^6 bytes: 10 000 000 bytes written in a best run of 0.05 s give 10 / 0.05 = 200
    // MB/s.
    f.mbPerSecond = f.bytes.size() / 1e6 / best;
    return f;
}

// The CSV table as written before, each number through the stream.
void referenceCsv(QTextStream& out, const ExportData::Managers& managers)
{
    const char* const sep = "; ";
    const QVector<const ZanUnit*> samples = ExportData::enabledSamples(managers);
    QVector<QPointF> points = ExportData::enabledPoints(managers);
    ExportData::sortByPosition(points);
    // The header gets one IP column per window of the sample with the most windows; here every
    // sample has 24.
    int windowCount = 0;
    for (const ZanUnit* u : samples)
        windowCount = std::max(windowCount, int(u->ipData.windows.size()));
    out << CsvWriter::sampleTitles().join(QLatin1String(sep));
    for (int i = 1; i <= windowCount; ++i)
        out << sep << QStringLiteral("IP window %1 [mV]").arg(i);
    out << '\n';
    for (const ZanUnit* u : samples) {
        // Thirteen values per sample, each followed by the separator, so a row ends in "; " before
        // its newline; transmitter voltage is divided by 1000 and receiver voltage carries its
        // polarity's sign.
        for (double v : {u->ax, u->bx, u->mx, u->nx, u->center, u->depth, u->txCurrent,
                         u->txVoltage / 1000.0, u->rxVoltage * u->rxPolarity, u->rxSelfPot,
                         u->resistivity, u->chargeability(), u->rxQuality})
            out << v << sep;
        for (const QPointF& w : u->ipData.windows)
            out << w.y() << sep;
        out << '\n';
    }
    // A blank line separates the sample table from the topography table, whose points were sorted
    // by position above.
    out << '\n';
    out << "Position [m]" << sep << "Height [m]" << '\n';
    for (const QPointF& p : points)
        out << p.x() << sep << p.y() << '\n';
}

// The Res2DInv data lines as written before (with IP), for the survey
// above: no remote electrode, every geometric factor positive.
void referenceRes2DInvLines(QTextStream& out, const ExportData::Managers& managers)
{
    for (const ZanUnit* u : ExportData::enabledSamples(managers)) {
        QString pieces;
        // Each electrode becomes its position with three decimals and a zero height: ax = 117
        // gives " 117.000 0".
        for (double x : {u->ax, u->bx, u->mx, u->nx})
            pieces += QStringLiteral(" %1 0").arg(QString::number(x, 'f', 3));
        // The line starts with the electrode count 4 and ends with the absolute resistance and the
        // chargeability: rxVoltage 50 over txCurrent 100 gives 0.5.
        out << 4 << pieces << ' ' << std::fabs(u->rxVoltage / u->txCurrent) << ' '
            << u->chargeability() << '\n';
    }
}

void report(const char* name, const Figure& f, const Figure* reference = nullptr)
{
    // A ratio above 1 means the writer is faster than its reference.
    std::printf("%-16s %8.1f MB/s  %6.1f MB", name, f.mbPerSecond, f.bytes.size() / 1e6);
    if (reference)
        std::printf("   reference %6.1f MB/s, ratio %.2f", reference->mbPerSecond,
                    f.mbPerSecond / reference->mbPerSecond);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // owned keeps the data sets alive for the whole run; the name-keyed map holds the raw pointers
    // the writers receive.
    std::vector<std::unique_ptr<DataManager>> owned;
    QMap<QString, DataManager*> managers;

    for (int set = 0; set < 20; ++set) {
        QList<ZanUnit> units;
        for (int i = 0; i < 5000; ++i) {
            ZanUnit u;
            // a walks 500 positions 0.5 m apart, shifted 2 m per set; n runs from 1 to 10. For i =
            // 1234 in set 0: a = 117, n = 3, so A 117, M 118.5, N 119, B 120.5.
            const double a = (i % 500) * 0.5 + set * 2.0;
            const double n = 1 + i / 500;
            u.ax = a;
            u.bx = a + (2 * n + 1) * 0.5;
            u.mx = a + n * 0.5;
            u.nx = a + (n + 1) * 0.5;
            u.txCurrent = 100 + i % 7;
            u.rxVoltage = 50 + i % 13 + 0.001 * i;
            u.rxQuality = 0.5;
            u.rxSelfPot = -3.25 + 0.0137 * (i % 97);
            u.center = (u.ax + u.bx) / 2;
            u.depth = (u.bx - u.ax) / 6.0;
            u.resistivity = 12.345678 * (1 + i % 211);
            u.ipData.windowMean = 0.3 + (i % 5) * 0.1;
            // Window values fall 0.3 per window, with a tiny offset per sample so that rows
            // differ.
            for (int k = 0; k < 24; ++k)
                u.ipData.windows << QPointF(20, 10.0 - 0.3 * k + 1e-4 * i);
            units << u;
        }
        // Names run from "set 00" to "set 19"; the padding keeps the keys unique and in numeric
        // order in the map.
        auto m = std::make_unique<ZanManager>(units, MeasurementInfo(), QStringLiteral("set %1").arg(set, 2, 10, QChar('0')));
        managers.insert(m->name(), m.get());
        owned.push_back(std::move(m));
    }
    QList<TopUnit> points;
    for (int i = 0; i < 2000; ++i)
        points << TopUnit(-100 + i * 0.25, 100 + 0.01 * (i % 40));
    auto top = std::make_unique<TopManager>(points, QStringLiteral("terrain"));
    managers.insert(top->name(), top.get());
    owned.push_back(std::move(top));

    const Figure csvReference = timeFile(dir.filePath("reference.csv"), [&](QTextStream& out) {
        referenceCsv(out, managers);
    });
    const Figure csv = timeFile(dir.filePath("project.csv"), [&](QTextStream& out) {
        CsvWriter::writeProject(out, managers);
    });
    report("CSV", csv, &csvReference);
    const Figure res2DInvReference = timeFile(dir.filePath("reference.dat"), [&](QTextStream& out) {
        referenceRes2DInvLines(out, managers);
    });
    const Figure res2DInv = timeFile(dir.filePath("project.dat"), [&](QTextStream& out) {
        Res2DInvWriter::write(out, "bench.dat", managers, IpWindow(20, 80), nullptr);
    });
    report("Res2DInv", res2DInv, &res2DInvReference);
    report("ERTLab", timeFile(dir.filePath("project.data"), [&](QTextStream& out) {
        // The scan runs inside the timed callback, so its cost counts in the ERTLab figure.
        ErtLabWriter::write(out, managers, ErtLabWriter::scan(managers), ErtRemoteLocation(), ErtRemoteLocation());
    }));
    report("KML", timeFile(dir.filePath("project.kml"), [&](QTextStream& out) { KmlWriter::write(out, managers); }));

    const bool csvSame = csv.bytes == csvReference.bytes;
    // The Res2DInv file carries more than the data lines, so the check only asks that the
    // reference lines appear in it unchanged.
    const bool linesSame = res2DInv.bytes.contains(res2DInvReference.bytes);
    std::printf("bytes as the reference: CSV %s, Res2DInv data lines %s\n", csvSame ? "identical" : "DIFFER",
                linesSame ? "identical" : "DIFFER");

    SessionFile session;
    for (int e = 1; e <= 200; ++e)
        session.electrodePoints.insert(quint16(e), ElectrodePoint(e * 2.5f, 0.1f * (e % 9), 0.0f));
    session.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(-500.0f, 0.0f, 0.0f));
    for (int i = 0; i < 100000; ++i) {
        q7vSessionDataUnit u;
        const quint16 a = quint16(i % 190);
        // Every tenth measurement uses the remote transmitter electrode as A; a stays below 190,
        // so a + 3 never exceeds 192.
        u.electrodes = SessionElectrodes{i % 10 == 0 ? remoteTxElectrode : a, quint16(a + 3),
                                         quint16(a + 1), quint16(a + 2), 0};
        u.result.valid = true;
        u.result.txCurrent = 100.0f + i % 7;
        u.result.rxVoltage = 50.0f + i % 13;
        u.result.settings.ip = true;
        u.result.settings.ipWindows = 8;
        for (int k = 0; k < 8; ++k)
            u.result.ipSamples << 5.0f - 0.5f * k;
        session.measurements << u;
    }
    // Unlike the project ERTLab run, the session scan is done once outside the timing.
    const ErtLabWriter::Scan sessionScan = ErtLabWriter::scanSession(session);
    report("session ERTLab", timeFile(dir.filePath("session.data"), [&](QTextStream& out) {
        ErtLabWriter::writeSession(out, session, sessionScan, ErtRemoteLocation(), ErtRemoteLocation(), 2, 5);
    }));
    report("session CSV", timeFile(dir.filePath("session.csv"), [&](QTextStream& out) {
        CsvWriter::writeSession(out, session);
    }));
    // The exit status reflects only the two byte comparisons, never the speeds.
    return csvSame && linesSame ? 0 : 1;
}
