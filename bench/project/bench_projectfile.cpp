// Saves and loads a project with one data set of 1,000,000 resistivity-and-IP
// samples (24 IP windows each) and compares the times with one memcpy of the
// file's bytes, measured in the same run. Loading runs in a child process so
// that its peak memory can be compared with the memory of the data set built;
// five loads of the same project in a row, in another child, must peak within
// 1.2x of one (each load gives the previous project's memory back).
//
//   bench_projectfile [samples] [directory]

#include "benchutil.h"
#include "workspace.h"
#include "zanmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Builds n samples with 24 IP windows each and hands them to a new ZanManager; the caller takes
// ownership. Positions repeat every 1000 samples and the spacing grows every 1000: for i = 2500, a
// = 250 and s = 1.5, so the electrodes sit at 250, 254.5, 251.5 and 253.
ZanManager* buildDataSet(int n)
{
    QList<ZanUnit> units;
    units.reserve(n);
    // The window vector is allocated once and overwritten for each sample; each IpData receives
    // its current contents.
    QVector<QPointF> windows(24);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 24; ++k)
            windows[k] = QPointF(20, 30.0 - k + (i % 7) * 0.1);
        const double a = (i % 1000) * 0.5;
        const double s = 0.5 * (1 + i / 1000 % 20);
        units << ZanUnit(a, a + 3 * s, a + s, a + 2 * s, 100 + i % 13, 5000, 20 + i % 17, 1.5,
                         0.5, IpData(20, windows), IpWindow(20, 80));
    }
    return new ZanManager(units, MeasurementInfo(), QStringLiteral("bench.d2d"));
}

// This is the child side. It prints six space-separated figures, in the order ok flag,
// nanoseconds, RSS before, peak, RSS after and heap growth, and the parent parses them by that
// position.
int runLoad(const QString& path, int times)
{
    const qint64 rssBefore = Bench::statusBytes("VmRSS");
    const qint64 heapBefore = Bench::heapBytes();
    WorkSpace ws;
    // The peak is reset after the WorkSpace exists, so VmHWM afterwards reflects only the loads
    // that follow.
    Bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    for (int i = 0; i < times; ++i)
        ok = ws.loadProject(path) && ok;
    const qint64 ns = timer.nsecsElapsed();
    const qint64 peak = Bench::statusBytes("VmHWM");
    const qint64 rssAfter = Bench::statusBytes("VmRSS");
    const qint64 heapAfter = Bench::heapBytes();
    std::printf("%d %lld %lld %lld %lld %lld\n", ok ? 1 : 0, (long long)ns, (long long)rssBefore,
                (long long)peak, (long long)rssAfter, (long long)(heapAfter - heapBefore));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly "--load path times" selects child mode; any other argument list runs the parent
    // benchmark.
    if (args.size() == 4 && args.at(1) == QLatin1String("--load"))
        return runLoad(args.at(2), args.at(3).toInt());

    const int n = args.size() > 1 ? args.at(1).toInt() : 1000000;
    const QString dirPath = args.size() > 2 ? args.at(2) : QDir::tempPath();
    const QString path = QDir(dirPath).filePath(QStringLiteral("bench_projectfile.tvx"));

    std::printf("building %d samples...\n", n);
    std::fflush(stdout);
    WorkSpace ws;
    ws.addManager(buildDataSet(n));

    QElapsedTimer timer;
    timer.start();
    if (!ws.saveProject(path)) {
        std::printf("save failed\n");
        return 1;
    }
    const qint64 saveNs = timer.nsecsElapsed();
    const qint64 size = QFileInfo(path).size();

    // The reference: the file's bytes copied once into a fresh buffer.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    file.close();
    char* copy = static_cast<char*>(std::malloc(size_t(size)));
    timer.restart();
    // The first copy writes into freshly allocated pages and serves as the reference for the
    // limits; the second copy, into the now-touched buffer, is reported only for comparison.
    std::memcpy(copy, bytes.constData(), size_t(size));
    const qint64 memcpyNs = timer.nsecsElapsed();
    timer.restart();
    std::memcpy(copy, bytes.constData(), size_t(size));
    const qint64 warmNs = timer.nsecsElapsed();
    // The volatile read keeps the copies from being removed as unused.
    volatile char sink = copy[size / 2];
    (void)sink;
    std::free(copy);

    // With BENCH_KEEP set, the saved file is left in place and no loads run.
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
        std::printf("kept %s\n", qPrintable(path));
        return 0;
    }
    // Runs this same executable in load mode and waits without a timeout, so each load starts from
    // a fresh heap; the output line is split into its six fields.
    const auto loadInChild = [&](int times) {
        QProcess child;
        child.start(app.applicationFilePath(),
                    {QStringLiteral("--load"), path, QString::number(times)});
        child.waitForFinished(-1);
        return child.readAllStandardOutput().trimmed().split(' ');
    };
    const QList<QByteArray> f = loadInChild(1);
    const QList<QByteArray> five = loadInChild(5);
    // The file is removed before the results are checked, so it is deleted even when a load
    // failed.
    QFile::remove(path);
    // Both children must print six fields and report success.
    if (f.size() != 6 || f.at(0) != "1" || five.size() != 6 || five.at(0) != "1") {
        std::printf("load failed\n");
        return 1;
    }
    const double loadNs = f.at(1).toDouble();
    const double rssBefore = f.at(2).toDouble(), peak = f.at(3).toDouble();
    const double rssAfter = f.at(4).toDouble(), heapGrowth = f.at(5).toDouble();
    // dataSet is the memory retained after the load, and needed is the peak above the starting
    // point. For example, a start of 100 MB, an end of 400 MB and a peak of 500 MB give 300 MB and
    // 400 MB, a ratio of 1.33, within 1.5.
    const double dataSet = rssAfter - rssBefore;
    const double needed = peak - rssBefore;

    const double mb = 1024.0 * 1024.0;
    std::printf("file: %.1f MB\n", size / mb);
    std::printf("memcpy once: %.1f ms (warm buffer %.1f ms)\n", memcpyNs / 1e6, warmNs / 1e6);
    // Both save and load are judged against ten times the first copy.
    std::printf("save: %.1f ms = %.2f x memcpy (limit 10)  %s\n", saveNs / 1e6,
                double(saveNs) / memcpyNs, saveNs <= 10 * memcpyNs ? "ok" : "TOO SLOW");
    std::printf("load: %.1f ms = %.2f x memcpy (limit 10)  %s\n", loadNs / 1e6,
                loadNs / memcpyNs, loadNs <= 10 * memcpyNs ? "ok" : "TOO SLOW");
    std::printf("against the warm copy: save %.1f x, load %.1f x\n", double(saveNs) / warmNs,
                loadNs / warmNs);
    std::printf("data set: %.1f MB resident (%.1f MB heap); load peak %.1f MB = %.2f x (limit 1.5)  %s\n",
                dataSet / mb, heapGrowth / mb, needed / mb, needed / dataSet,
                needed <= 1.5 * dataSet ? "ok" : "TOO MUCH");
    // Five loads in a row must peak within 1.2 times one load; for example, a single-load peak of
    // 400 MB allows up to 480 MB.
    const double neededFive = five.at(3).toDouble() - five.at(2).toDouble();
    std::printf("five loads in a row: peak %.1f MB = %.2f x one load (limit 1.2)  %s\n",
                neededFive / mb, neededFive / needed, neededFive <= 1.2 * needed ? "ok" : "TOO MUCH");
    return 0;
}
