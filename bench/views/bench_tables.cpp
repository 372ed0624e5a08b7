// The sample table with a large survey: how long the data road's step into
// the "Tables" view takes against building the samples, and how long a sort
// by each column takes against std::sort of the same doubles, measured in the
// same run.
//
//   bench_tables [samples] [data sets]

#include "benchutil.h"
#include "tablecw.h"
#include "viewbenchdata.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace {

const int rounds = 3;

// Hands the view its data the way the workspace does.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void sendZanData(QList<const ZanUnit*> zanData);
};

// The reference: the same doubles, NaN kept after the numbers so that the
// comparison stays a strict weak order.
double referenceSort(const QVector<double>& keys)
{
    return Bench::bestSeconds(rounds, [&] {
        QVector<double> v = keys;
        std::sort(v.begin(), v.end(), [](double a, double b) {
            return std::isnan(b) ? !std::isnan(a) : a < b;
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    ViewBench::useOffscreenUnlessSet();
    double build = 0;
    const ViewBench::ZanSurvey survey = ViewBench::announcedSurvey(argc, argv, &build);
    const QList<const ZanUnit*>& units = survey.units;
    QApplication app(argc, argv);

    ZanTableCWModel model;
    const double fill = Bench::bestSeconds(rounds, [&] { model.setUnits(units); });
    std::printf("model filled (sorted by Ax):        %8.1f ms  (%.1f%% of building)\n", ViewBench::ms(fill),
                100 * fill / build);

    TableCW view;
    Emitter emitter;
    QObject::connect(&emitter, SIGNAL(sendZanData(QList<const ZanUnit*>)), &view,
                     SLOT(onZanData(QList<const ZanUnit*>)));
    view.resize(1200, 800);
    view.show();
    QApplication::processEvents();
    const double road = Bench::bestSeconds(rounds, [&] { emit emitter.sendZanData(units); });
    const double shown = Bench::bestSeconds(rounds, [&] {
        emit emitter.sendZanData(units);
        QApplication::processEvents();
    });
    std::printf("view: onZanData returned:           %8.1f ms  (%.1f%% of building)\n", ViewBench::ms(road),
                100 * road / build);
    std::printf("view: onZanData and painted:        %8.1f ms\n", ViewBench::ms(shown));

    // "Disable" with every row selected: the selection turned into the map
    // sent to the project (the project's undo command and the update that
    // follows are the data road above).
    QTableView* table = view.sampleView();
    table->selectAll();
    ManagersAndSamples selected;
    QObject::connect(&view, &CentralWidget::sendEnableSamples,
                     [&](const ManagersAndSamples& m, bool) { selected = m; });
    const double disable = Bench::bestSeconds(
        rounds, [&] { QMetaObject::invokeMethod(&view, "onZanCMDisable", Qt::DirectConnection); });
    std::printf("all rows selected to the edit map:  %8.1f ms  (%d data sets)\n", ViewBench::ms(disable),
                selected.size());
    QVector<int> rows(units.size());
    std::iota(rows.begin(), rows.end(), 0);
    const double map = Bench::bestSeconds(rounds, [&] { selected = view.sampleModel()->managersAndSamples(rows); });
    std::printf("  of which the map from the rows:   %8.1f ms\n", ViewBench::ms(map));

    std::printf("\ncolumn sort (best of %d)   ascending  descending   std::sort of the doubles   ratio\n",
                rounds);
    double worst = 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        const UnitKey<ZanUnit> key = model.columnKey(column);
        QVector<double> keys;
        keys.reserve(units.size());
        for (const ZanUnit* u : units)
            keys.append(key(u));
        const double up = Bench::bestSeconds(rounds, [&] { model.sort(column, Qt::AscendingOrder); });
        const double down = Bench::bestSeconds(rounds, [&] { model.sort(column, Qt::DescendingOrder); });
        const double reference = referenceSort(keys);
        const double ratio = std::max(up, down) / reference;
        worst = std::max(worst, ratio);
        const QString title = model.headerData(column, Qt::Horizontal).toString().replace('\n', ' ');
        std::printf("%-20s %10.1f ms %8.1f ms %14.1f ms %17.2f\n", qPrintable(title), ViewBench::ms(up),
                    ViewBench::ms(down), ViewBench::ms(reference), ratio);
    }
    std::printf("worst ratio to std::sort:           %8.2f\n", worst);

    // What a comparison through the sample pointers would cost (the keys
    // taken at every comparison instead of once per row).
    QList<const ZanUnit*> shuffled = units;
    std::sort(shuffled.begin(), shuffled.end(), [](const ZanUnit* a, const ZanUnit* b) {
        return a->resistivity < b->resistivity;
    });
    const double direct = Bench::bestSeconds(rounds, [&] {
        QList<const ZanUnit*> v = shuffled;
        std::sort(v.begin(), v.end(), [](const ZanUnit* a, const ZanUnit* b) {
            return a->rxQuality != b->rxQuality ? a->rxQuality < b->rxQuality : a->index < b->index;
        });
    });
    std::printf("for comparison, std::sort through the pointers (Q, rows by resistivity): %.1f ms\n",
                ViewBench::ms(direct));
    return 0;
}

#include "bench_tables.moc"
