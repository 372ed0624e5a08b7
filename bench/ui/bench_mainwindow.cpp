// Start-up to the window shown; with 100,000 samples loaded, the time from an
// undo (and a redo) to every view updated, the section image excluded (it
// follows on its worker); and how long the event loop waits while that image
// computes. Runs on the platform of the environment (offscreen when unset).
#include "asectioncw.h"
#include "benchutil.h"
#include "mainwindow.h"
#include "sectionimagethread.h"
#include "shownwindow.h"
#include "viewbenchdata.h"
#include "workspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Longest wait of a zero-delay timer while the section worker runs, in ms.
// The last wait includes taking the finished image over on the GUI thread.
double longestEventWait(const ASectionCW* section, std::vector<double>* all)
{
    double longest = 0;
    QElapsedTimer overall;
    overall.start();
    while (section->worker()->isRunning() && overall.elapsed() < 60000) {
        QElapsedTimer t;
        t.start();
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        while (!fired)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
        all->push_back(t.nsecsElapsed() / 1e6);
    }
    return longest;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer startup;
    startup.start();
    QApplication app(argc, argv);
    MainWindow* window = shownMainWindow(app);
    if (!window)
        return 1;
    std::printf("start-up to the window shown: %.1f ms (process start not included)\n",
                startup.nsecsElapsed() / 1e6);

    std::vector<double> builds;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        MainWindow other;
        other.show();
        if (!QTest::qWaitForWindowExposed(&other))
            return 1;
        builds.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("another window built and shown: median %.1f ms\n", median(builds));

    WorkSpace* ws = window->projectWorkSpace();
    auto* section = window->findChild<ASectionCW*>();
    window->centralWidget()->findChild<QTabWidget*>()->setCurrentIndex(3);
    QElapsedTimer load;
    load.start();
    ws->addManager(ViewBench::makeZanDataSet(QStringLiteral("survey"), 100000, 0).release());
    std::printf("100,000 samples added: %.1f ms to every view\n", load.nsecsElapsed() / 1e6);
    while (section->worker()->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    ManagersAndSamples off;
    for (quint32 i = 0; i < 100000; i += 100)
        off[QStringLiteral("survey")].append(i);
    QMetaObject::invokeMethod(ws, "cmdEnableSamples", QGenericArgument("ManagersAndSamples", &off),
                              Q_ARG(bool, false));

    std::vector<double> undos, redos, waits, allWaits;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        ws->undo();
        undos.push_back(t.nsecsElapsed() / 1e6);
        waits.push_back(longestEventWait(section, &allWaits));
        t.restart();
        ws->redo();
        redos.push_back(t.nsecsElapsed() / 1e6);
        waits.push_back(longestEventWait(section, &allWaits));
    }
    std::printf("undo of a 1,000-sample disable, 100,000 samples, to every view updated: "
                "median %.1f ms\n", median(undos));
    std::printf("redo of the same: median %.1f ms\n", median(redos));
    std::printf("event-loop wait while the section image computes: median %.2f ms over %zu "
                "rounds, longest %.1f ms\n",
                median(allWaits), allWaits.size(), *std::max_element(waits.begin(), waits.end()));
    delete window;
    return 0;
}
