// The data road of a large survey into the "Sounding curves", "Profile
// diagrams" and "Tables" views: the time from the workspace's data signal to
// the views' rebuilt curves, against the time to build those samples in the
// same run; then a lasso's hit test, and a disable and its undo through a real
// workspace, as the user waits for them.
//
//   bench_plots [samples] [data sets]

#include "benchutil.h"
#include "pdiagramscw.h"
#include "scurvescw.h"
#include "tablecw.h"
#include "viewbenchdata.h"
#include "workspace.h"

#include <QApplication>
#include <QUndoStack>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int rounds = 3;

// Hands the views their data the way the workspace does.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void sendZanData(QList<const ZanUnit*> zanData);
    void sendCompleted();
};

void connectView(Emitter* emitter, CentralWidget* view)
{
    QObject::connect(emitter, SIGNAL(sendZanData(QList<const ZanUnit*>)), view,
                     SLOT(onZanData(QList<const ZanUnit*>)));
    QObject::connect(emitter, SIGNAL(sendCompleted()), view, SLOT(acceptData()));
}

// A lasso around the left half of everything drawn: x below the middle of
// the drawn x range, any y.
QVector<QPointF> leftHalfLasso(const QwtPlot* plot)
{
    double x0 = 1e300, x1 = -1e300;
    for (const QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const QRectF r = static_cast<const QwtPlotCurve*>(item)->boundingRect();
        if (r.isValid() || r.width() == 0) {
            x0 = std::min(x0, r.left());
            x1 = std::max(x1, r.right());
        }
    }
    const double mid = (x0 + x1) / 2;
    return {{x0 - 1, 1e-30}, {mid, 1e-30}, {mid, 1e30}, {x0 - 1, 1e30}};
}

int countSamples(const ManagersAndSamples& map)
{
    int n = 0;
    for (const QList<quint32>& l : map)
        n += l.size();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    ViewBench::useOffscreenUnlessSet();
    double build = 0;
    const ViewBench::ZanSurvey survey = ViewBench::announcedSurvey(argc, argv, &build);
    const QList<const ZanUnit*>& units = survey.units;
    QApplication app(argc, argv);

    SCurvesCW curves;
    PDiagramsCW diagrams;
    std::vector<std::pair<const char*, CentralWidget*>> views{{"sounding curves", &curves},
                                                              {"profile diagrams", &diagrams}};
    TableCW table;
    views.insert(views.begin(), {"tables", &table});

    // Each view alone, then the whole road as the main window wires it.
    for (const auto& v : views) {
        Emitter one;
        connectView(&one, v.second);
        const double t = Bench::bestSeconds(rounds, [&] {
            emit one.sendZanData(units);
            emit one.sendCompleted();
        });
        std::printf("  %-18s onZanData:          %8.1f ms\n", v.first, ViewBench::ms(t));
    }
    Emitter emitter;
    for (const auto& v : views)
        connectView(&emitter, v.second);
    const double road = Bench::bestSeconds(rounds, [&] {
        emit emitter.sendZanData(units);
        emit emitter.sendCompleted();
    });
    std::printf("data road to all views:               %8.1f ms  (%.2f x building; target 5 x)\n",
                ViewBench::ms(road), road / build);
    std::printf("  sounding-curve dots: %d, profile levels: %d\n",
                curves.soundingCurve().points.size(), diagrams.profileLevels().levels().size());

    // The lasso's hit test over every drawn point.
    const QVector<QPointF> lasso = leftHalfLasso(curves.plotWidget());
    ManagersAndSamples hits;
    const double soundingHit = Bench::bestSeconds(rounds, [&] {
        hits = soundingLassoHits(curves.soundingCurve(), lasso);
    });
    std::printf("sounding-curve lasso hit test:        %8.1f ms  (%d samples)\n", ViewBench::ms(soundingHit),
                countSamples(hits));
    const QVector<QPointF> profileLasso = leftHalfLasso(diagrams.plotWidget());
    const double profileHit = Bench::bestSeconds(rounds, [&] {
        hits = diagrams.profileLevels().lassoHits(profileLasso);
    });
    std::printf("profile-diagram lasso hit test:       %8.1f ms  (%d samples)\n", ViewBench::ms(profileHit),
                countSamples(hits));

    // A disable of the lasso's samples and its undo through the workspace:
    // the command's redo or undo, then the data road to every view.
    {
        std::unique_ptr<WorkSpace> ws(new WorkSpace);
        for (const auto& v : views) {
            QObject::connect(ws.get(), SIGNAL(sendZanData(QList<const ZanUnit*>)), v.second,
                             SLOT(onZanData(QList<const ZanUnit*>)));
            QObject::connect(ws.get(), SIGNAL(sendCompleted()), v.second, SLOT(acceptData()));
        }
        for (const auto& m : survey.managers)
            ws->addManager(new ZanManager(*m)); // the workspace owns what it holds
        double disable = 1e300, undo = 1e300;
        for (int r = 0; r < rounds; ++r) {
            disable = std::min(disable, Bench::secondsOf([&] {
                QMetaObject::invokeMethod(ws.get(), "cmdEnableSamples",
                                          QGenericArgument("ManagersAndSamples", &hits),
                                          Q_ARG(bool, false));
            }));
            undo = std::min(undo, Bench::secondsOf([&] { ws->undoStack()->undo(); }));
        }
        std::printf("disable of the lasso's samples:       %8.1f ms  (%.2f x building)\n",
                    ViewBench::ms(disable), disable / build);
        std::printf("undo of that disable:                 %8.1f ms  (%.2f x building)\n",
                    ViewBench::ms(undo), undo / build);
    }
    return 0;
}

#include "bench_plots.moc"
