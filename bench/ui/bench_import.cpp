// Imports a survey of 1,000,000 samples in 50 d2d files (24 IP windows per
// sample) through the window's own road: the file dialog and the import
// dialog answered, every row ticked, until every view has the samples (the
// section image then follows on its worker). The reference is building the
// same number of samples in memory, in the same run: best of three rounds of
// each in one process (a warm heap), and best of two each in a fresh process.
//
// Memory, each in a fresh process: the peak growth of the shown window
// through the import, per sample, against the same samples built in memory
// and added to the window; and the memory an import cancelled in its dialog
// leaves behind, once and five times.
//
// Usage: bench_import [samples] [files]

#include "asectioncw.h"
#include "benchutil.h"
#include "dataloader.h"
#include "fixturewriter.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "sectionimagethread.h"
#include "startup.h"
#include "tablecw.h"
#include "viewbenchdata.h"
#include "workspace.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// One d2d file of n records (pulse code 7: 24 IP windows per sample) on a
// 48-electrode line, dipole-dipole with growing spacing.
bool writeSurveyFile(const QString& path, int n, int seed)
{
    D2dHeader header;
    header.pulseCode = 7;
    header.spacingMm = 2000;
    QByteArray bytes = d2dHeaderBytesOf(header, n);
    bytes.reserve(d2dHeaderBytes + n * d2dRecordBytes(header.marker));
    for (int i = 0; i < n; ++i) {
        const int k = i + seed;
        const quint32 s = quint32(1 + k % 6);
        const quint32 a = quint32(1 + (k / 6) % (46 - 3 * s));
        D2dRecord r;
        r.b = a;
        r.a = a + s;
        r.m = a + 2 * s;
        r.n = a + 3 * s;
        r.ipIntegral = quint32(1000 + k % 5000);
        r.rxVoltage = quint32(40000 + k % 90000);
        r.txCurrent = quint32(25000 + k % 70000);
        r.quality = quint32(k % 2000);
        appendD2dRecord(bytes, header.marker, r);
    }
    return writeFixture(path, bytes);
}

QStringList writeSurvey(const QString& dir, int samples, int files)
{
    QStringList paths;
    for (int f = 0; f < files; ++f) {
        const QString path = QDir(dir).filePath(QStringLiteral("line %1.d2d").arg(f, 2, 10, QLatin1Char('0')));
        if (!writeSurveyFile(path, samples / files + (f < samples % files ? 1 : 0), f * 977))
            return {};
        paths << path;
    }
    return paths;
}

MainWindow* shownWindow()
{
    auto* window = new MainWindow;
    window->showMaximized();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    window->centralWidget()->findChild<QTabWidget*>()->setCurrentIndex(3); // the section
    return window;
}

// The import of the files as a user makes it; false when it did not load
// every file or the views do not show every sample.
bool importThroughDialogs(MainWindow* window, const QStringList& files, int samples, bool accept = true)
{
    WorkSpace* ws = window->projectWorkSpace();
    const int entries = ws->undoStack()->count();
    ModalAnswerer answerer;
    answerer.chooseFiles(files);
    if (accept)
        answerer.accept();
    else
        answerer.reject();
    QMetaObject::invokeMethod(ws, "cmdLoadZanManagers");
    if (!answerer.allAnswered())
        return false;
    if (!accept)
        return ws->undoStack()->count() == entries;
    return ws->undoStack()->count() == entries + files.size()
           && window->findChild<TableCW*>()->sampleModel()->rowCount() == samples;
}

void waitForSection(MainWindow* window)
{
    const ASectionCW* section = window->findChild<ASectionCW*>();
    while (section->worker()->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Child process: peak growth of the shown window while the survey arrives,
// through the import road or built in memory; prints bytes.
int measureMemory(const QString& mode, const QStringList& files, int samples)
{
    MainWindow* window = shownWindow();
    if (!window)
        return 1;
    QCoreApplication::processEvents();
    malloc_trim(0);
    const qint64 start = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    if (mode == QLatin1String("--import")) {
        if (!importThroughDialogs(window, files, samples))
            return 1;
    } else if (mode == QLatin1String("--time-import")) {
        bool imported = false;
        const double seconds = Bench::secondsOf([&] { imported = importThroughDialogs(window, files, samples); });
        std::printf("%.6f 0\n", imported ? seconds : -1.0);
        std::fflush(stdout);
        std::_Exit(0);
    } else if (mode == QLatin1String("--time-build")) {
        const double seconds = Bench::secondsOf([&] { ViewBench::makeZanSurvey(samples, files.size()); });
        std::printf("%.6f 0\n", seconds);
        std::fflush(stdout);
        std::_Exit(0);
    } else if (mode == QLatin1String("--built")) {
        ViewBench::ZanSurvey survey = ViewBench::makeZanSurvey(samples, files.size());
        for (auto& m : survey.managers)
            window->projectWorkSpace()->addManager(m.release());
    } else { // --cancelled: one import cancelled, then four more
        if (!importThroughDialogs(window, files, samples, false))
            return 1;
        malloc_trim(0);
        const qint64 once = Bench::statusBytes("VmRSS") - start;
        for (int i = 0; i < 4; ++i)
            if (!importThroughDialogs(window, files, samples, false))
                return 1;
        malloc_trim(0);
        std::printf("%lld %lld\n", (long long)once, (long long)(Bench::statusBytes("VmRSS") - start));
        return 0;
    }
    waitForSection(window);
    std::printf("%lld %lld\n", (long long)(Bench::statusBytes("VmHWM") - start),
                (long long)(Bench::statusBytes("VmRSS") - start));
    std::fflush(stdout);
    std::_Exit(0); // the figures are out; tearing the window down is not measured
}

QList<QByteArray> childFigures(const QString& mode, const QString& dir, int samples)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, dir, QString::number(samples)});
    child.waitForFinished(-1);
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    return child.exitCode() == 0 && f.size() == 2 ? f : QList<QByteArray>();
}

} // namespace

int main(int argc, char* argv[])
{
    ViewBench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    startTerev(app, QLocale::system().name());
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1).startsWith(QLatin1String("--"))) {
        QStringList files = QDir(args.at(2)).entryList({QStringLiteral("*.d2d")}, QDir::Files, QDir::Name);
        for (QString& f : files)
            f = QDir(args.at(2)).filePath(f);
        return measureMemory(args.at(1), files, args.at(3).toInt());
    }

    const int samples = args.size() > 1 ? args.at(1).toInt() : 1000000;
    const int fileCount = args.size() > 2 ? args.at(2).toInt() : 50;
    QTemporaryDir dir;
    const QStringList files = writeSurvey(dir.path(), samples, fileCount);
    if (files.isEmpty()) {
        std::printf("cannot write the survey files\n");
        return 1;
    }

    MainWindow* window = shownWindow();
    if (!window)
        return 1;
    // The best of alternating rounds, so that every figure meets the same
    // load of a shared machine.
    double build = 1e300, read = 1e300, import = 1e300, section = 1e300;
    for (int round = 0; round < 3; ++round) {
        build = std::min(build, Bench::secondsOf([&] { ViewBench::makeZanSurvey(samples, fileCount); }));
        // Of the import's time: the files read by the import dialog alone.
        read = std::min(read, Bench::secondsOf([&] {
            DataLoader loader(files, DataManager::ZanType, {}, IpWindow(20, 80));
        }));
        bool imported = false;
        import = std::min(import, Bench::secondsOf([&] {
            imported = importThroughDialogs(window, files, samples);
        }));
        section = std::min(section, Bench::secondsOf([&] { waitForSection(window); }));
        if (!imported) {
            std::printf("the import did not reach every view\n");
            return 1;
        }
        window->projectWorkSpace()->clear();
        waitForSection(window);
    }
    std::printf("%d samples in %d files\n", samples, fileCount);
    std::printf("building the samples in memory (reference): %8.1f ms\n", ViewBench::ms(build));
    std::printf("import through the dialogs to every view:    %8.1f ms = %.2f x building\n",
                ViewBench::ms(import), import / build);
    std::printf("  of which reading the files (import dialog alone): %8.1f ms = %.2f x building\n",
                ViewBench::ms(read), read / build);
    // Each in a fresh process, as a user meets it: a heap that has not held
    // the survey before.
    double coldBuild = 1e300, coldImport = 1e300;
    for (int round = 0; round < 2; ++round) {
        const QList<QByteArray> b = childFigures(QStringLiteral("--time-build"), dir.path(), samples);
        const QList<QByteArray> i = childFigures(QStringLiteral("--time-import"), dir.path(), samples);
        if (b.isEmpty() || i.isEmpty() || i.at(0).toDouble() < 0) {
            std::printf("a timing in a fresh process failed\n");
            return 1;
        }
        coldBuild = std::min(coldBuild, b.at(0).toDouble());
        coldImport = std::min(coldImport, i.at(0).toDouble());
    }
    std::printf("each in a fresh process: building %.1f ms, import %.1f ms = %.2f x building %s\n",
                ViewBench::ms(coldBuild), ViewBench::ms(coldImport), coldImport / coldBuild,
                coldImport <= coldBuild ? "ok" : "MISSED");
    std::printf("then the section image on its worker:        %8.1f ms\n", ViewBench::ms(section));
    delete window;

    const QList<QByteArray> road = childFigures(QStringLiteral("--import"), dir.path(), samples);
    const QList<QByteArray> built = childFigures(QStringLiteral("--built"), dir.path(), samples);
    const QList<QByteArray> cancelled = childFigures(QStringLiteral("--cancelled"), dir.path(), samples);
    if (road.isEmpty() || built.isEmpty() || cancelled.isEmpty()) {
        std::printf("a memory measurement failed\n");
        return 1;
    }
    const double n = samples;
    const double roadPeak = road.at(0).toDouble() / n;
    std::printf("peak memory per sample, window through the import: %.0f B (target <= 800) %s; "
                "held after %.0f B\n",
                roadPeak, roadPeak <= 800 ? "ok" : "MISSED", road.at(1).toDouble() / n);
    std::printf("peak memory per sample, window with the samples built in memory: %.0f B; held after %.0f B\n",
                built.at(0).toDouble() / n, built.at(1).toDouble() / n);
    std::printf("held after an import cancelled in its dialog: once %.1f MB, five times %.1f MB\n",
                cancelled.at(0).toDouble() / 1e6, cancelled.at(1).toDouble() / 1e6);
    return 0;
}
