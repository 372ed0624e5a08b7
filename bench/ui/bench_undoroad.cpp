// Undo and redo of a disable through the whole window: a survey of many data
// sets shown by every view, a disable of samples spread over all of them, and
// the time from Undo (Redo) to every view updated, against the time to build
// the same samples in memory in the same run. The section image that follows
// on its worker is not counted; the events that the road leaves queued (the
// tables' header layout, for example) are. Times are wall-clock and, as the
// machine may be shared, also the GUI thread's processor time, each against
// the same measure of the building. Also the window's resident memory per
// sample.
//
//   bench_undoroad [samples] [data sets] [disabled samples]
//   (1,000,000 samples in 50 data sets, 10,000 disabled by default)

#include "asectioncw.h"
#include "benchutil.h"
#include "mainwindow.h"
#include "sectionimagethread.h"
#include "shownwindow.h"
#include "viewbenchdata.h"
#include "workspace.h"

#include <QApplication>
#include <QLocale>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int rounds = 5;

// Wall-clock and this thread's processor time, in seconds.
struct Clock
{
    double wall;
    double cpu;
};

Clock now()
{
    timespec wall, cpu;
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {wall.tv_sec + wall.tv_nsec / 1e9, cpu.tv_sec + cpu.tv_nsec / 1e9};
}

Clock since(const Clock& start)
{
    const Clock end = now();
    return {end.wall - start.wall, end.cpu - start.cpu};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void waitForSection(const ASectionCW* section)
{
    while (section->worker()->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

// Every count-th sample of every data set, up to total samples.
ManagersAndSamples spreadSelection(const ViewBench::ZanSurvey& survey, int total)
{
    const int count = std::max(1, survey.units.size() / std::max(total, 1));
    ManagersAndSamples map;
    int taken = 0;
    for (int i = 0; i < survey.units.size() && taken < total; i += count, ++taken)
        map[survey.units.at(i)->managerName].append(survey.units.at(i)->index);
    return map;
}

struct Timing
{
    std::vector<double> returned, returnedCpu; // the slot returned
    std::vector<double> settled, settledCpu;   // and the queued events handled
};

void timeStep(Timing& timing, const std::function<void()>& step, const ASectionCW* section)
{
    const Clock start = now();
    step();
    const Clock returned = since(start);
    QCoreApplication::processEvents();
    const Clock settled = since(start);
    timing.returned.push_back(returned.wall);
    timing.returnedCpu.push_back(returned.cpu);
    timing.settled.push_back(settled.wall);
    timing.settledCpu.push_back(settled.cpu);
    waitForSection(section);
}

void report(const char* what, const Timing& timing, const Clock& build)
{
    const double returned = median(timing.returned);
    const double settled = median(timing.settled);
    std::printf("%-5s returned: %7.1f ms (%.3f x building); with queued events: %7.1f ms (%.3f x "
                "building; target 0.15 x)\n",
                what, ViewBench::ms(returned), returned / build.wall, ViewBench::ms(settled),
                settled / build.wall);
    std::printf("      GUI thread's processor time: %.3f x building's, %.3f x with queued events\n",
                median(timing.returnedCpu) / build.cpu, median(timing.settledCpu) / build.cpu);
}

} // namespace

int main(int argc, char** argv)
{
    ViewBench::useOffscreenUnlessSet();
    const int samples = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int sets = argc > 2 ? std::atoi(argv[2]) : 50;
    const int disabled = argc > 3 ? std::atoi(argv[3]) : 10000;

    // The samples are built before the window exists, on a quiet heap with
    // no other thread, as the view benchmarks build them.
    malloc_trim(0);
    const qint64 empty = Bench::statusBytes("VmRSS");
    ViewBench::ZanSurvey survey;
    const Clock start = now();
    survey = ViewBench::makeZanSurvey(samples, sets);
    const Clock build = since(start);
    const qint64 withSamples = Bench::statusBytes("VmRSS");
    std::printf("%d samples in %d data sets\n", survey.units.size(), sets);
    std::printf("building the samples (reference): %8.1f ms (processor %.1f ms)\n",
                ViewBench::ms(build.wall), ViewBench::ms(build.cpu));

    QApplication app(argc, argv);
    MainWindow* window = shownMainWindow(app);
    if (!window)
        return 1;
    auto* section = window->findChild<ASectionCW*>();
    auto* tabs = window->centralWidget()->findChild<QTabWidget*>();
    QCoreApplication::processEvents();
    malloc_trim(0);
    const qint64 windowOnly = Bench::statusBytes("VmRSS");
    Bench::resetPeak();

    // All data sets at once, with one data road, as a loaded project comes.
    WorkSpace* ws = window->projectWorkSpace();
    const double shown = Bench::secondsOf([&] {
        ws->blockSignals(true);
        for (auto& m : survey.managers)
            ws->addManager(m.release());
        ws->blockSignals(false);
        ws->sendAllManagerNames();
        ws->sendAllData();
        QCoreApplication::processEvents();
    });
    std::printf("first data road to every view:    %8.1f ms (%.3f x building)\n", ViewBench::ms(shown),
                shown / build.wall);
    waitForSection(section);
    const qint64 peakShown = Bench::statusBytes("VmHWM");
    malloc_trim(0);
    const qint64 rssShown = Bench::statusBytes("VmRSS");

    const ManagersAndSamples off = spreadSelection(survey, disabled);
    int offCount = 0;
    for (const QList<quint32>& l : off)
        offCount += l.size();
    QMetaObject::invokeMethod(ws, "cmdEnableSamples", QGenericArgument("ManagersAndSamples", &off),
                              Q_ARG(bool, false));
    waitForSection(section);

    const char* const tabNames[] = {"Tables", "Sounding curves", "Profile diagrams", "Section"};
    for (int tab : {0, 3}) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        Timing undos, redos;
        for (int r = 0; r < rounds; ++r) {
            timeStep(undos, [&] { ws->undo(); }, section);
            timeStep(redos, [&] { ws->redo(); }, section);
        }
        std::printf("\n%d samples disabled in %d data sets, \"%s\" showing (median of %d):\n", offCount,
                    off.size(), tabNames[tab], rounds);
        report("undo", undos, build);
        report("redo", redos, build);
    }

    // The window's part: what showing the survey added to the window and
    // the samples (the peak while the first road ran beside it).
    const double n = survey.units.size();
    const double sampleBytes = (withSamples - empty) / n;
    std::printf("\nresident memory per sample: the samples %.0f bytes, the views and the workspace %.0f "
                "(peak %.0f), whole window %.0f bytes\n",
                sampleBytes, (rssShown - windowOnly) / n, (peakShown - windowOnly) / n,
                sampleBytes + (rssShown - windowOnly) / n);
    delete window;
    return 0;
}
