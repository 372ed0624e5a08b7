// The "Tables" view wired as the main window wires it: data updates, the IP
// decay preview of the current row, and enabling from the context menu.

#include "connectwarnings.h"
#include "ipdecaycurve.h"
#include "modalanswerer.h"
#include "msrinfowidget.h"
#include "tablecw.h"
#include "topunit.h"
#include "zanunit.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_intervalcurve.h>

#include <memory>

// Drives the "Tables" view the way the main window does: a local Project object emits the data
// signals and records the view's enable requests, and `wire` joins the two with the same
// string-based connects. `init` builds a fresh, shown project/view pair with five samples and
// three points before every test, and `cleanup` deletes both and requires the guard's count to be
// zero. The tests cover initial sorting, column widths, the IP decay preview that follows the
// current row, the clearing of selection and preview on updates and sorts, the context menu's
// enable and disable requests, and the options panel's texts and widths.
Q_DECLARE_METATYPE(ManagersAndSamples)
Q_DECLARE_METATYPE(MeasurementOptions)

namespace {

// Signals and slots of the project as the main window connects them.
class Project : public QObject
{
    Q_OBJECT
public:
    // One entry per `sendEnableSamples` the view emits, in order, holding the samples and the
    // enabled flag; tests read it to see what a menu action requested.
    QList<QPair<ManagersAndSamples, bool>> enableRequests;

signals:
    void sendZanData(QList<const ZanUnit*> zanData);
    void sendTopData(QList<const TopUnit*> topData);
    void sendCompleted();

private slots:
    void cmdEnableSamples(ManagersAndSamples managersAndSamples, bool enabled)
    {
        enableRequests.append({managersAndSamples, enabled});
    }
    // Does nothing; the slot exists only so that the view's `sendSaveSamples` has a matching
    // target to connect to.
    void saveSamples(ManagersAndSamples) {}
};

// Uses SIGNAL/SLOT strings, which Qt checks only at run time, so a mismatched signature shows up
// as a connect warning rather than a compile error.
void wire(Project& project, TableCW& view)
{
    QObject::connect(&project, SIGNAL(sendZanData(QList<const ZanUnit*>)), &view,
                     SLOT(onZanData(QList<const ZanUnit*>)));
    QObject::connect(&project, SIGNAL(sendTopData(QList<const TopUnit*>)), &view,
                     SLOT(onTopData(QList<const TopUnit*>)));
    QObject::connect(&project, SIGNAL(sendCompleted()), &view, SLOT(acceptData()));
    QObject::connect(&view, SIGNAL(sendEnableSamples(ManagersAndSamples, bool)), &project,
                     SLOT(cmdEnableSamples(ManagersAndSamples, bool)));
    QObject::connect(&view, SIGNAL(sendSaveSamples(ManagersAndSamples)), &project,
                     SLOT(saveSamples(ManagersAndSamples)));
}

// Samples of two data sets, "b" listed first; Ax falls with the list position.
QList<ZanUnit> samples(int n)
{
    // For i = 0..n-1, even positions get manager "b" and odd ones "a", the index is i and the
    // pulse is 1000 + i, so a preview's pulse text identifies the sample it shows.
    QList<ZanUnit> units;
    for (int i = 0; i < n; ++i) {
        ZanUnit u(100.0 - i, 200, 101.0 - i, 102.0 - i, 100, 5000, 10 + i, 0, 1,
                  IpData(20, {{20, 5.0 + i}, {20, 3}}), IpWindow(20, 60));
        u.setManagerName(i % 2 ? QStringLiteral("a") : QStringLiteral("b")).setIndex(quint32(i));
        u.options.pulse = quint16(1000 + i);
        units << u;
    }
    return units;
}

// The returned pointers refer into `units` itself, so the list must stay alive and unresized while
// the view holds them; the test members fill that role.
template <typename Unit>
QList<const Unit*> pointers(const QList<Unit>& units)
{
    QList<const Unit*> out;
    for (const Unit& u : units)
        out.append(&u);
    return out;
}

// Reads the value column (1) of the preview's options table; row 0 holds the pulse.
QString optionValue(const IpDecayCurve* preview, int row)
{
    return preview->optionsPanel()->optionsTable()->item(row, 1)->text();
}

// Empty means all three curves hold no points and the options panel shows its initial "-"
// placeholder.
bool previewEmpty(const IpDecayCurve* preview)
{
    return preview->decayPlotCurve()->dataSize() == 0 && preview->windowPlotCurve()->dataSize() == 0
           && preview->maskPlotCurve()->dataSize() == 0 && optionValue(preview, 0) == "-";
}

void selectRows(QTableView* view, const QList<int>& rows)
{
    // Adds to the current selection without clearing it, so an empty list leaves the selection as
    // it was.
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void rightClick(QWidget* widget)
{
    // The event is sent synchronously at local (5, 5), so any menu it opens runs, and is answered,
    // before sendEvent returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TstTableCW : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsSortedByPosition();
    void columnsFitTheirTexts();
    void previewFollowsCurrentRow();
    void updatesAndSortsClearSelectionAndPreview();
    void contextMenuSendsSelectedSamples_data();
    void contextMenuSendsSelectedSamples();
    void optionsPanel_data();
    void optionsPanel();
    void emptyPreviewHasNoStaleScale();

private:
    // Created once for the whole run; `cleanup` checks its count after every test.
    std::unique_ptr<ConnectWarningGuard> guard;
    Project* project = nullptr;
    TableCW* view = nullptr;
    QList<ZanUnit> units;
    QList<TopUnit> points;
};

void TstTableCW::initTestCase()
{
    guard.reset(new ConnectWarningGuard);
}

void TstTableCW::init()
{
    project = new Project;
    view = new TableCW;
    wire(*project, *view);
    // The view is shown and exposed because size hints, visual rectangles and plot scales depend
    // on a laid-out window.
    view->resize(800, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    units = samples(5);
    points.clear();
    for (int i = 0; i < 3; ++i) {
        // Point i is built with (10 - i, i), all under manager "top" with index i; sorted
        // ascending, point 2 comes first.
        points << TopUnit(10.0 - i, i);
        points.last().setManagerName(QStringLiteral("top")).setIndex(quint32(i));
    }
}

void TstTableCW::cleanup()
{
    // The view is deleted before the project, so the project's signals never reach a destroyed
    // view.
    delete view;
    delete project;
    QCOMPARE(guard->count(), 0);
}

void TstTableCW::startsSortedByPosition()
{
    emit project->sendZanData(pointers(units));
    emit project->sendTopData(pointers(points));
    emit project->sendCompleted();
    const ZanTableCWModel* zan = view->sampleModel();
    // Without any sort request, the model reports column 1 ascending, which reverses the sample
    // list: row 0 is sample 4 and row 4 is sample 0.
    QCOMPARE(zan->lastSortColumn(), 1);
    QCOMPARE(zan->lastSortOrder(), Qt::AscendingOrder);
    QCOMPARE(zan->unitAt(0), &units[4]);
    QCOMPARE(zan->unitAt(4), &units[0]);
    QCOMPARE(view->pointModel()->unitAt(0), &points[2]);
}

void TstTableCW::columnsFitTheirTexts()
{
    // The sample view measures its cells once per distinct text; a plain
    // view of the same rows measures every cell every time. Their columns
    // must come out alike, also after an update widens the texts.
    QTableView plain;
    // The plain view shares the same model, so both measure identical texts; the cast only drops
    // the const of the accessor.
    plain.setModel(const_cast<ZanTableCWModel*>(view->sampleModel()));
    plain.resize(800, 600);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // QTableView hides the measure that its base class offers.
    const QAbstractItemView* measured = view->sampleView();
    const QAbstractItemView* reference = &plain;
    // Set before round 0; after each measurement, two more values are widened so that round 1
    // compares columns after an update that changes the texts.
    units[2].ax = 2e10; // shown as the infinity sign
    for (int round = 0; round < 2; ++round) {
        emit project->sendZanData(pointers(units));
        for (int column = 0; column < plain.model()->columnCount(); ++column)
            QCOMPARE(measured->sizeHintForColumn(column), reference->sizeHintForColumn(column));
        units[3].resistivity = 123456789.125;
        units[1].txCurrent = -0.5;
    }
}

void TstTableCW::previewFollowsCurrentRow()
{
    // Only two rows at first, so the later five-row update also tests that the view picks up a row
    // count that has grown.
    emit project->sendZanData(pointers(units).mid(0, 2));
    QVERIFY(previewEmpty(view->ipPreview()));
    QTableView* table = view->sampleView();
    table->setCurrentIndex(table->model()->index(1, 3));
    const ZanUnit* shown = view->sampleModel()->unitAt(1);
    // The decay curve must hold exactly the points that ipDecayCurveSamples derives from the
    // current unit's IP data.
    QCOMPARE(view->ipPreview()->decayPlotCurve()->dataSize(),
             size_t(ipDecayCurveSamples(shown->ipData).decay.size()));
    QCOMPARE(optionValue(view->ipPreview(), 0), QString::number(shown->options.pulse));

    // More rows than before: the view sees all of them and previews the last.
    emit project->sendZanData(pointers(units));
    QCOMPARE(table->verticalHeader()->count(), 5);
    table->setCurrentIndex(table->model()->index(4, 0));
    QCOMPARE(optionValue(view->ipPreview(), 0),
             QString::number(view->sampleModel()->unitAt(4)->options.pulse));
}

void TstTableCW::updatesAndSortsClearSelectionAndPreview()
{
    QTableView* table = view->sampleView();
    // Selects rows 0 and 1, makes row 1 current and confirms that the preview filled, so each
    // later step starts from a non-empty state.
    const auto selectSome = [&] {
        selectRows(table, {0, 1});
        table->setCurrentIndex(table->model()->index(1, 0));
        QVERIFY(!previewEmpty(view->ipPreview()));
    };
    emit project->sendZanData(pointers(units).mid(0, 2));
    selectSome();
    // Any new data set, even one that only grows, must drop the selection, the current index and
    // the preview.
    emit project->sendZanData(pointers(units));
    QVERIFY(!table->selectionModel()->hasSelection());
    QVERIFY(!table->currentIndex().isValid());
    QVERIFY(previewEmpty(view->ipPreview()));

    selectSome();
    // A sort by column 9 descending puts sample 4 first and must clear the selection and the
    // preview just like a data update.
    table->horizontalHeader()->setSortIndicator(9, Qt::DescendingOrder);
    QCOMPARE(view->sampleModel()->lastSortColumn(), 9);
    QCOMPARE(view->sampleModel()->unitAt(0), &units[4]);
    QVERIFY(!table->selectionModel()->hasSelection());
    QVERIFY(previewEmpty(view->ipPreview()));

    selectSome();
    // An empty list leaves the table with no rows and the preview empty.
    emit project->sendZanData({});
    QCOMPARE(table->verticalHeader()->count(), 0);
    QVERIFY(previewEmpty(view->ipPreview()));

    emit project->sendTopData(pointers(points));
    selectRows(view->pointView(), {1});
    // The point table follows the same rule: fresh point data removes its selection.
    emit project->sendTopData(pointers(points));
    QVERIFY(!view->pointView()->selectionModel()->hasSelection());
}

void TstTableCW::contextMenuSendsSelectedSamples_data()
{
    QTest::addColumn<bool>("pointTab");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("action");
    QTest::addColumn<ManagersAndSamples>("expected");

    // Rows sorted by Ax ascending hold the samples 4, 3, 2, 1, 0.
    ManagersAndSamples two;
    two.insert(QStringLiteral("a"), {3});
    two.insert(QStringLiteral("b"), {0, 4});
    QTest::newRow("disable samples of two sets") << false << QList<int>{4, 0, 1} << "Disable" << two;
    ManagersAndSamples one;
    one.insert(QStringLiteral("b"), {2});
    QTest::newRow("enable one sample") << false << QList<int>{2} << "Enable" << one;
    // With nothing selected, choosing an action must emit no request at all.
    QTest::newRow("no row selected") << false << QList<int>{} << "Disable" << ManagersAndSamples();
    ManagersAndSamples point;
    point.insert(QStringLiteral("top"), {0});
    QTest::newRow("point tab") << true << QList<int>{2} << "Disable" << point;
}

void TstTableCW::contextMenuSendsSelectedSamples()
{
    QFETCH(bool, pointTab);
    QFETCH(QList<int>, rows);
    QFETCH(QString, action);
    QFETCH(ManagersAndSamples, expected);

    emit project->sendZanData(pointers(units));
    emit project->sendTopData(pointers(points));
    if (pointTab)
        view->findChild<QTabWidget*>()->setCurrentIndex(1);
    QTableView* table = pointTab ? view->pointView() : view->sampleView();
    selectRows(table, rows);

    ModalAnswerer answerer;
    // Set up before the click, because the menu is modal and blocks inside rightClick until the
    // answerer picks the action.
    answerer.triggerMenuAction(action);
    // The click may land anywhere in the view: the menu follows the tab.
    rightClick(pointTab ? view->findChild<QTabWidget*>()->tabBar() : table->viewport());
    QVERIFY(answerer.allAnswered());
    // The first menu shown must offer exactly Enable then Disable, in that order.
    QCOMPARE(answerer.menus().value(0), (QStringList{"Enable", "Disable"}));
    if (expected.isEmpty()) {
        QVERIFY(project->enableRequests.isEmpty());
        return;
    }
    QCOMPARE(project->enableRequests.size(), 1);
    QCOMPARE(project->enableRequests.at(0).first, expected);
    // Disable sends `false` and Enable sends `true` alongside the same selection.
    QCOMPARE(project->enableRequests.at(0).second, action == "Enable");
}

void TstTableCW::optionsPanel_data()
{
    QTest::addColumn<MeasurementOptions>("options");
    QTest::addColumn<QStringList>("values");

    MeasurementOptions o;
    o.pulse = 500;
    o.pause = 250;
    o.ip = true;
    o.minStacking = 2;
    o.maxStacking = 8;
    o.deviation = 1;
    o.outputLevel = 0;
    QTest::newRow("IP on, level 0")
        << o << QStringList{"500", "250", "yes", "2", "8", "1.00", "0/100"};
    o.ip = false;
    // 0.256 rounds to "0.26" in the panel.
    o.deviation = 0.256;
    o.outputLevel = 25;
    QTest::newRow("IP off, level 25")
        << o << QStringList{"500", "250", "no", "2", "8", "0.26", "25/100"};
    o.pulse = o.pause = 16000;
    o.deviation = o.outputLevel = 100;
    // The largest pulse, pause, deviation and level, used to check that the widest texts still
    // fit.
    QTest::newRow("widest values")
        << o << QStringList{"16000", "16000", "no", "2", "8", "100.00", "100/100"};
}

void TstTableCW::optionsPanel()
{
    QFETCH(MeasurementOptions, options);
    QFETCH(QStringList, values);

    MsrInfoWidget panel;
    const QTableWidget* table = panel.optionsTable();
    panel.setInfo(options);
    for (int row = 0; row < values.size(); ++row)
        QCOMPARE(table->item(row, 1)->text(), values.at(row));
    // Row 6 is the output level, labelled as an output voltage.
    QCOMPARE(table->item(6, 0)->text(), QStringLiteral("Out. voltage:"));
    // The panel fits the values it shows, not only the "-" it starts with.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Leaves room for the item view's horizontal text margin on both sides of the cell, counted as
    // the focus frame margin plus one on each side.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            const QRect cell = table->visualItemRect(item);
            // Each label and value must fit inside its cell, and each cell must lie fully inside
            // the viewport, so nothing is clipped or scrolled away.
            QVERIFY2(table->fontMetrics().horizontalAdvance(item->text()) + margins <= cell.width()
                         && table->viewport()->rect().contains(cell),
                     qPrintable(item->text()));
        }
    // Clearing returns every one of the seven values to "-".
    panel.clear();
    for (int row = 0; row < 7; ++row)
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("-"));
}

// An emptied preview keeps no scale of the last sample's curve.
void TstTableCW::emptyPreviewHasNoStaleScale()
{
    emit project->sendZanData(pointers(units));
    QTableView* table = view->sampleView();
    table->setCurrentIndex(table->model()->index(0, 0));
    const QwtPlot* plot = view->ipPreview()->decayPlotCurve()->plot();
    // Showing sample 0 sets the y scale from its curve, so a later check against a fresh preview's
    // axes is meaningful.
    QVERIFY(plot->axisInterval(QwtPlot::yLeft).maxValue() < 100);
    emit project->sendZanData(pointers(units)); // clears the selection
    QVERIFY(previewEmpty(view->ipPreview()));
    // A freshly constructed preview provides the default axis intervals that an emptied preview
    // must return to on both axes.
    const IpDecayCurve fresh;
    const QwtPlot* freshPlot = fresh.decayPlotCurve()->plot();
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft})
        QCOMPARE(plot->axisInterval(axis), freshPlot->axisInterval(axis));
}

QTEST_MAIN(TstTableCW)
#include "tst_tablecw.moc"
