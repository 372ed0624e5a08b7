// Sample and point table models and the IP decay preview's curve samples,
// without a display.

#include "ipdecaycurve.h"
#include "tablecwmodel.h"
#include "topunit.h"
#include "zanunit.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

// Exercises the sample and point table models and the decay-curve sampler with no display. The
// metatype declarations let data rows carry ZanUnit, IpData and interval-sample vectors. Each test
// gives a model pointers into a list it owns, through pointers(). It then drives setUnits, sort,
// data, headerData or managersAndSamples and reads the row order back as "set:index" strings
// through rowIds. Sorting is checked as a total order: ties fall to index and then data-set name,
// NaN goes last ascending, and the last sort column and order carry over to the next setUnits.
// unitAt hands back the very pointers the model was given.
Q_DECLARE_METATYPE(ZanUnit)
Q_DECLARE_METATYPE(IpData)
Q_DECLARE_METATYPE(QVector<QwtIntervalSample>)

namespace {

// Shared non-finite inputs: chargeability, axis and point values can be infinite or NaN, and the
// sorts must still place them in a fixed order.
const double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// A valid, enabled sample whose chargeability is mean * 1000 / rx.
ZanUnit sample(const QString& set, quint32 index, double ax = 0, double mean = 1, double rx = 100)
{
    // Only the fields the tests read are set; everything else keeps ZanUnit's defaults. With mean
    // 1 and rx 100 the chargeability is 1 * 1000 / 100 = 10. Rx 0 makes it infinite, and mean 0
    // with rx 0 makes it NaN; this is how the sort and cell rows get their non-finite values.
    ZanUnit u;
    // The setters chain, so name and index are set in one statement.
    u.setManagerName(set).setIndex(index);
    u.valid = true;
    u.ax = ax;
    u.rxVoltage = rx;
    u.ipData.windowMean = mean;
    return u;
}

template <typename Unit>
QList<const Unit*> pointers(const QList<Unit>& units)
{
    // The pointers refer to the list's own elements, so they stay valid only while that list lives
    // unchanged; each test keeps its list alive for as long as the model uses it.
    QList<const Unit*> out;
    for (const Unit& u : units)
        out.append(&u);
    return out;
}

// The rows as "set:index".
template <typename Model>
QStringList rowIds(const Model& model)
{
    // Every row from 0 to rowCount() - 1 is in range, so unitAt never returns null here.
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << QStringLiteral("%1:%2").arg(model.unitAt(row)->managerName).arg(model.unitAt(row)->index);
    return ids;
}

QStringList reversed(QStringList list)
{
    // The list is taken by value, so the caller's expected order stays intact; a descending sort
    // must give exactly this reversed list.
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

// Qt Test runs the private slots in declaration order; each slot ending in _data fills the rows
// that the slot of the same name without the suffix runs once per row.
class TstTableModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void modelsUnderTester();
    void cellData_data();
    void cellData();
    void headers();
    void sortTotalOrder_data();
    void sortTotalOrder();
    void sortMatchesComparison();
    void updateOrdersAsAFreshModel_data();
    void updateOrdersAsAFreshModel();
    void pointSort();
    void selectedRowsToSamples();
    void decayCurveSamples_data();
    void decayCurveSamples();
};

void TstTableModels::initTestCase()
{
    // Arguments of the model signals that the spies record.
    qRegisterMetaType<Qt::Orientation>();
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
}

// Updates and re-sorts announce themselves with reset and layout signals that
// a view can follow; the header range signal, which views ignore past their
// section count, is never sent.
void TstTableModels::modelsUnderTester()
{
    // The tester checks every signal and index the model produces and reports any inconsistency as
    // a Qt Test failure, for both models, through every update and sort below.
    ZanTableCWModel zanModel;
    TopTableCWModel topModel;
    QAbstractItemModelTester zanTester(&zanModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester topTester(&topModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // All three spies watch only the sample model; the point model's sorts are checked by its
    // tester alone.
    QSignalSpy headerSpy(&zanModel, &QAbstractItemModel::headerDataChanged);
    QSignalSpy resetSpy(&zanModel, &QAbstractItemModel::modelReset);
    QSignalSpy layoutSpy(&zanModel, &QAbstractItemModel::layoutChanged);

    QList<ZanUnit> units;
    // Odd i gets rx 100 and a finite chargeability. Even i gets rx 0, so i = 0 (mean 0) gives NaN
    // and i = 2 and 4 give infinity, putting non-finite keys into the column-12 sorts.
    for (int i = 0; i < 5; ++i)
        units << sample(QStringLiteral("set"), quint32(i), 10.0 - i, i, i % 2 ? 100 : 0);
    QList<TopUnit> points;
    for (int i = 0; i < 5; ++i) {
        points << TopUnit(i * 2.0, 5.0 - i);
        points.last().setManagerName(QStringLiteral("top")).setIndex(quint32(i));
    }

    const QList<const ZanUnit*> zanRows = pointers(units);
    const QList<const TopUnit*> topRows = pointers(points);
    // The sizes grow, grow to full, shrink to empty and grow again; each update is one reset, four
    // in all, even for the empty list.
    for (int n : {2, 5, 0, 5}) {
        zanModel.setUnits(zanRows.mid(0, n));
        topModel.setUnits(topRows.mid(0, n));
        QCOMPARE(zanModel.rowCount(), n);
        QCOMPARE(topModel.rowCount(), n);
        for (int column = 0; column < zanModel.columnCount(); ++column) {
            zanModel.sort(column, Qt::AscendingOrder);
            zanModel.sort(column, Qt::DescendingOrder);
        }
        for (int column = 0; column < topModel.columnCount(); ++column)
            topModel.sort(column, column % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    QCOMPARE(resetSpy.count(), 4);
    // The sample model has 15 columns, each sorted both ways per round: 15 * 2 = 30 layout changes
    // per round, times four rounds. A sort announces a layout change even with zero rows.
    QCOMPARE(layoutSpy.count(), 4 * 30);
    QCOMPARE(headerSpy.count(), 0);
    // The last sort holds for the next update.
    QCOMPARE(zanModel.lastSortColumn(), 14);
    // The inner loop ends on column 14 descending, and the model still reports it after the later
    // updates.
    QCOMPARE(zanModel.lastSortOrder(), Qt::DescendingOrder);

    // Indexes kept by a view follow their samples through a sort.
    const QPersistentModelIndex kept = zanModel.index(1, 3);
    const ZanUnit* keptUnit = zanModel.unitAt(1);
    for (int column : {1, 9, 12}) {
        zanModel.sort(column, Qt::AscendingOrder);
        QCOMPARE(zanModel.unitAt(kept.row()), keptUnit);
        QCOMPARE(kept.column(), 3);
    }

    // Rows outside 0..rowCount() - 1 give null: -1 and 5 with five rows, while row 4 exists.
    QVERIFY(!zanModel.unitAt(-1));
    QVERIFY(!zanModel.unitAt(5));
    QVERIFY(zanModel.unitAt(4));
}

void TstTableModels::cellData_data()
{
    QTest::addColumn<ZanUnit>("unit");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // Axis values whose magnitude exceeds 1e10 show as this infinity sign instead of a number;
    // exactly 1e10 or -1e10 still shows the number.
    const QString infinitySign(QChar(0x221E));
    const QString set = QStringLiteral("set");
    const int display = Qt::DisplayRole;
    const int background = Qt::BackgroundRole;
    const int check = Qt::CheckStateRole;
    const QVariant red = QColor(255, 0, 0, 32);

    // Columns 1 to 4 hold Ax, Bx, Mx and Nx as doubles, so a plain value stays a number rather
    // than text.
    QTest::newRow("Ax a number") << sample(set, 0, 3.5) << 1 << display << QVariant(3.5);
    QTest::newRow("Ax beyond 1e10") << sample(set, 0, 1e15) << 1 << display << QVariant(infinitySign);
    QTest::newRow("Ax beyond -1e10") << sample(set, 0, -2e10) << 1 << display << QVariant(infinitySign);
    QTest::newRow("Ax exactly 1e10") << sample(set, 0, 1e10) << 1 << display << QVariant(1e10);
    ZanUnit u = sample(set, 0);
    u.bx = 1e20;
    u.mx = -1e10;
    u.nx = 7;
    QTest::newRow("Bx beyond") << u << 2 << display << QVariant(infinitySign);
    QTest::newRow("Mx exactly -1e10") << u << 3 << display << QVariant(-1e10);
    QTest::newRow("Nx") << u << 4 << display << QVariant(7.0);

    // The remaining columns return formatted text: Center and Depth with two decimals, the rest
    // with three.
    u = sample(set, 0);
    u.center = 12.345;
    u.depth = 1.5;
    u.txCurrent = 250.5;
    // Tx.U is stored as 12345 and shown divided by 1000, as "12.345".
    u.txVoltage = 12345;
    u.rxVoltage = 8.25;
    u.rxSelfPot = -3;
    // 99.9999 rounds up to "100.000" at three decimals.
    u.resistivity = 99.9999;
    u.rxQuality = 0.5;
    // With rx 8.25 and mean 0.5 the chargeability is 0.5 * 1000 / 8.25 = 60.606..., shown as
    // "60.606".
    u.ipData.windowMean = 0.5;
    QTest::newRow("Center 2 decimals") << u << 5 << display << QVariant(QStringLiteral("12.35"));
    QTest::newRow("Depth") << u << 6 << display << QVariant(QStringLiteral("1.50"));
    QTest::newRow("Tx.I 3 decimals") << u << 7 << display << QVariant(QStringLiteral("250.500"));
    QTest::newRow("Tx.U in volts") << u << 8 << display << QVariant(QStringLiteral("12.345"));
    QTest::newRow("Rx.U") << u << 9 << display << QVariant(QStringLiteral("8.250"));
    QTest::newRow("Rx.SP") << u << 10 << display << QVariant(QStringLiteral("-3.000"));
    QTest::newRow("resistivity") << u << 11 << display << QVariant(QStringLiteral("100.000"));
    QTest::newRow("M") << u << 12 << display << QVariant(QStringLiteral("60.606"));
    QTest::newRow("Q") << u << 13 << display << QVariant(QStringLiteral("0.500"));
    // A valid sample has no background, roles the model does not serve give an empty variant, and
    // column 15 is one past the last column.
    QTest::newRow("valid: no background") << u << 5 << background << QVariant();
    QTest::newRow("IP valid: no background") << u << 12 << background << QVariant();
    QTest::newRow("enabled checked") << u << 0 << check << QVariant(Qt::Checked);
    QTest::newRow("Enabled has no text") << u << 0 << display << QVariant();
    QTest::newRow("no filter mark") << u << 14 << check << QVariant(Qt::Unchecked);
    QTest::newRow("no filter background") << u << 14 << background << QVariant();
    QTest::newRow("Ax has no check") << u << 1 << check << QVariant();
    QTest::newRow("other role") << u << 5 << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("column past the table") << u << 15 << display << QVariant();

    // Four flags act here: valid false colours Center and Depth but not Ax, ipData.invalid colours
    // M, enabled false clears the check box, and a nonzero filter flag checks the filter column
    // and paints it green.
    u.valid = false;
    u.enabled = false;
    u.ipData.invalid = true;
    u.filterFlag = 2;
    QTest::newRow("invalid: Center red") << u << 5 << background << red;
    QTest::newRow("invalid: Depth red") << u << 6 << background << red;
    QTest::newRow("invalid: Ax plain") << u << 1 << background << QVariant();
    QTest::newRow("invalid IP: M red") << u << 12 << background << red;
    QTest::newRow("disabled unchecked") << u << 0 << check << QVariant(Qt::Unchecked);
    QTest::newRow("filter mark") << u << 14 << check << QVariant(Qt::Checked);
    QTest::newRow("filter background") << u << 14 << background << QVariant(QColor(0, 255, 0, 128));

    // With rx 0 the division gives infinity, and 0 / 0 gives NaN; the expected text comes from the
    // same QString::number call, so these rows check the value and format without fixing its
    // spelling.
    QTest::newRow("M with zero Rx.U") << sample(set, 0, 0, 2, 0) << 12 << display
                                      << QVariant(QString::number(infinity, 'f', 3));
    QTest::newRow("M with zero Rx.U and mean") << sample(set, 0, 0, 0, 0) << 12 << display
                                               << QVariant(QString::number(notANumber, 'f', 3));
}

void TstTableModels::cellData()
{
    QFETCH(ZanUnit, unit);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    // Each row gets a fresh model over one sample; the fetched unit lives until the function
    // returns, so the pointer stays valid for the single data call.
    ZanTableCWModel model;
    model.setUnits({&unit});
    QCOMPARE(model.data(model.index(0, column), role), expected);
}

void TstTableModels::headers()
{
    ZanTableCWModel zanModel;
    const ZanUnit u = sample(QStringLiteral("s"), 0);
    // The same pointer twice is accepted and gives two rows.
    zanModel.setUnits({&u, &u});
    QCOMPARE(zanModel.columnCount(), 15);
    QCOMPARE(zanModel.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ax\n[m]"));
    QCOMPARE(zanModel.headerData(11, Qt::Horizontal).toString(), QStringLiteral("\u03C1\n[Ohm*m]"));
    QCOMPARE(zanModel.headerData(13, Qt::Horizontal).toString(), QStringLiteral("Q\n[%]"));
    // Vertical headers number the rows from 1, so row 1 shows 2; row 2 is past the two rows and
    // gives nothing.
    QCOMPARE(zanModel.headerData(1, Qt::Vertical), QVariant(2));
    QCOMPARE(zanModel.headerData(2, Qt::Vertical), QVariant());
    QCOMPARE(zanModel.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());

    TopTableCWModel topModel;
    // The point model reports its three columns even with no units set.
    QCOMPARE(topModel.columnCount(), 3);
    QCOMPARE(topModel.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Height [m]"));
}

// Every column sorts in a total order (NaN after every number ascending and
// first descending), equal keys by index and then data-set name; descending is
// the exact reverse of ascending.
void TstTableModels::sortTotalOrder_data()
{
    QTest::addColumn<QList<ZanUnit>>("units");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending");

    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    // M values: B:1 and B:0 are 2 * 1000 / 100 = 20, A:3 is 10, A:1 is 1 / 0 = infinity, A:0 and
    // A:2 are NaN. Ascending gives 10, the two 20s by index, infinity, then both NaNs by index.
    QTest::newRow("M with infinity and NaN")
        << QList<ZanUnit>{sample(b, 1, 0, 2, 100), sample(a, 1, 0, 1, 0), sample(a, 2, 0, 0, 0),
                          sample(a, 0, 0, 0, 0), sample(b, 0, 0, 2, 100), sample(a, 3, 0, 1, 100)}
        << 12 << QStringList{"A:3", "B:0", "B:1", "A:1", "A:0", "A:2"};
    // Ax sorts on the stored value, so 1e20 and -1e15, both shown as the infinity sign, land far
    // apart: -infinity, -1e15, the zeros, 5, 1e20, NaN. -0.0 equals 0.0, so A:0 and B:0 tie and
    // fall to index, then to name A before B.
    QTest::newRow("Ax signed, remote ends, NaN, zeros equal")
        << QList<ZanUnit>{sample(a, 4, 1e20), sample(b, 4, -1e15), sample(a, 1, notANumber),
                          sample(a, 2, -infinity), sample(b, 0, 0.0), sample(a, 0, -0.0), sample(a, 3, 5)}
        << 1 << QStringList{"A:2", "B:4", "A:0", "B:0", "A:3", "A:4", "A:1"};
    // A:0 and B:1 are disabled, and only B:0 has a filter flag.
    QList<ZanUnit> flags{sample(a, 0), sample(b, 0), sample(a, 1), sample(b, 1)};
    flags[0].enabled = false;
    flags[3].enabled = false;
    flags[1].filterFlag = 1;
    // Disabled sorts before enabled, and index decides within each group: A:0 and B:1, then B:0
    // and A:1.
    QTest::newRow("Enabled: disabled first") << flags << 0 << QStringList{"A:0", "B:1", "B:0", "A:1"};
    // Flag 0 comes before flag 1, so B:0 goes last and the rest order by index, then name.
    QTest::newRow("Filter") << flags << 14 << QStringList{"A:0", "A:1", "B:1", "B:0"};
    QList<ZanUnit> rx{sample(a, 0), sample(a, 1), sample(a, 2)};
    rx[0].txVoltage = 2000;
    rx[1].txVoltage = notANumber;
    rx[2].txVoltage = 1000;
    // Tx.U sorts on the stored 1000 and 2000, not the shown volts text, with NaN last.
    QTest::newRow("Tx.U by the stored value") << rx << 8 << QStringList{"A:2", "A:0", "A:1"};
}

void TstTableModels::sortTotalOrder()
{
    QFETCH(QList<ZanUnit>, units);
    QFETCH(int, column);
    QFETCH(QStringList, ascending);

    ZanTableCWModel model;
    model.setUnits(pointers(units));
    model.sort(column, Qt::AscendingOrder);
    QCOMPARE(rowIds(model), ascending);
    model.sort(column, Qt::DescendingOrder);
    QCOMPARE(rowIds(model), reversed(ascending));
    // A new list keeps the sort.
    QList<ZanUnit> shuffled = units;
    std::reverse(shuffled.begin(), shuffled.end());
    // The descending order from the last sort applies to the reversed list; since the order is
    // total, the input order cannot change the rows.
    model.setUnits(pointers(shuffled));
    QCOMPARE(rowIds(model), reversed(ascending));
}

// Many samples with few distinct keys, NaNs, infinities, signed zeros and
// indexes shared between data sets: the rows come out as a plain comparison
// of (key in total order, index, data-set name) would sort them.
void TstTableModels::sortMatchesComparison()
{
    // The pool repeats 1.5 and holds both zeros, both infinities, NaN, a huge and a subnormal
    // value, so ties and edge keys are common.
    const double pool[] = {notANumber, -infinity, infinity, -0.0, 0.0, 1.5, -2.25, 1e300, 5e-324, 1.5};
    const QString names[] = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
    QList<ZanUnit> units;
    for (int i = 0; i < 3000; ++i) {
        // Each index in all three data sets.
        ZanUnit u = sample(names[i % 3], quint32(i / 3 * 7 % 1000), pool[i * 31 % 10]);
        // Multiplying by i % 4 turns zero and infinite pool values into signed zeros and NaN,
        // giving column 10 a different key pattern.
        u.rxSelfPot = pool[i * 17 % 10] * (i % 4);
        units << u;
    }
    ZanTableCWModel model;
    model.setUnits(pointers(units));
    for (int column : {1, 10}) {
        // columnKey gives the value the model sorts the column by, so the reference order uses the
        // model's own key and only the ordering rule is under test.
        const UnitKey<ZanUnit> key = model.columnKey(column);
        QList<const ZanUnit*> expected = pointers(units);
        std::sort(expected.begin(), expected.end(), [key](const ZanUnit* a, const ZanUnit* b) {
            const double x = key(a), y = key(b);
            // When exactly one side is NaN, a goes first only if b is the NaN, which puts NaN
            // after every number.
            if (std::isnan(x) != std::isnan(y))
                return std::isnan(y);
            // Unequal numbers compare numerically; -0.0 == 0.0, so signed zeros tie, and two NaNs
            // also fall through to the identity.
            if (!std::isnan(x) && x != y)
                return x < y;
            // Name and index together are unique per sample here, so the expected order is fully
            // determined.
            if (a->index != b->index)
                return a->index < b->index;
            return a->managerName < b->managerName;
        });
        model.sort(column, Qt::AscendingOrder);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(model.unitAt(row), expected.at(row));
        // Descending must be the exact reverse of ascending, so even tied rows appear in reverse.
        model.sort(column, Qt::DescendingOrder);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(model.unitAt(row), expected.at(expected.size() - 1 - row));
    }
}

void TstTableModels::updateOrdersAsAFreshModel_data()
{
    // A model that has shown the samples before is updated after a change;
    // its rows must be those of a model that sees the changed samples first.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("change");
    // Each change runs for an ascending numeric column and a descending check-box column, twelve
    // rows in all.
    const QStringList changes{"nothing", "copies", "key", "enabled", "renamed", "fewer"};
    for (const QString& change : changes) {
        QTest::addRow("Ax, %s", qPrintable(change)) << 1 << int(Qt::AscendingOrder) << change;
        QTest::addRow("Enabled descending, %s", qPrintable(change))
            << 0 << int(Qt::DescendingOrder) << change;
    }
}

void TstTableModels::updateOrdersAsAFreshModel()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QString, change);
    // Two data sets with equal positions, so that ties fall to the identity.
    QList<ZanUnit> units;
    // Names alternate c and b, and the index is i / 2, so each index 0..2 exists in both data
    // sets; Ax cycles 0, 1, 2, so c:0 and b:1 share Ax 0 and the tie-break decides.
    for (quint32 i = 0; i < 6; ++i)
        units << sample(i % 2 ? QStringLiteral("b") : QStringLiteral("c"), i / 2, double(i % 3));
    ZanTableCWModel updated;
    // The sort is chosen before any units arrive, so the first setUnits already sorts.
    updated.sort(column, Qt::SortOrder(order));
    updated.setUnits(pointers(units));

    QList<ZanUnit> changed = units;
    // "key" moves c:2 to Ax -1, "enabled" disables b:0, "renamed" turns c:0 into a:0 and "fewer"
    // drops c:1; "copies" passes the copy unedited.
    if (change == "key")
        changed[4].ax = -1;
    else if (change == "enabled")
        changed[1].enabled = false;
    else if (change == "renamed")
        changed[0].setManagerName(QStringLiteral("a"));
    else if (change == "fewer")
        changed.removeAt(2);
    if (change == "nothing")
        updated.setUnits(pointers(units));
    else
        updated.setUnits(pointers(changed));

    // The reference model sees only the final list, with the same sort set first.
    ZanTableCWModel fresh;
    fresh.sort(column, Qt::SortOrder(order));
    fresh.setUnits(change == "nothing" ? pointers(units) : pointers(changed));
    // Rows are compared by pointer, so both models must hold the same samples in the same order.
    for (int row = 0; row < fresh.rowCount(); ++row)
        QCOMPARE(updated.unitAt(row), fresh.unitAt(row));
    QCOMPARE(updated.rowCount(), fresh.rowCount());
}

void TstTableModels::pointSort()
{
    // Column 1 shows the first constructor value and column 2 the second; the two points at 5 tie
    // in column 1.
    QList<TopUnit> points{TopUnit(5, 1), TopUnit(notANumber, 0), TopUnit(-1, 3), TopUnit(5, 2)};
    for (int i = 0; i < points.size(); ++i)
        points[i].setManagerName(QStringLiteral("t")).setIndex(quint32(i));
    TopTableCWModel model;
    model.setUnits(pointers(points));
    model.sort(1, Qt::AscendingOrder);
    // Ascending: -1, then the two 5s by index (t:0 before t:3), then NaN.
    QCOMPARE(rowIds(model), (QStringList{"t:2", "t:0", "t:3", "t:1"}));
    model.sort(2, Qt::DescendingOrder);
    // Descending on the second values: 3, 2, 1, 0.
    QCOMPARE(rowIds(model), (QStringList{"t:2", "t:3", "t:0", "t:1"}));
    QCOMPARE(model.data(model.index(0, 1)), QVariant(-1.0));
    QCOMPARE(model.data(model.index(0, 2)), QVariant(3.0));
    QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
    QCOMPARE(model.data(model.index(0, 1), Qt::BackgroundRole), QVariant());
}

void TstTableModels::selectedRowsToSamples()
{
    const QList<ZanUnit> units{sample(QStringLiteral("B"), 7), sample(QStringLiteral("A"), 3),
                               sample(QStringLiteral("B"), 2), sample(QStringLiteral("A"), 9)};
    ZanTableCWModel model;
    model.setUnits(pointers(units));
    model.sort(-1, Qt::AscendingOrder); // no sort: rows stay in list order
    // The second setUnits reloads the list with sorting off, so row r holds units[r].
    model.setUnits(pointers(units));
    // Rows 7 and -1 are out of range and ignored. Rows 3, 0, 2 and 1 give A:9, B:7, B:2 and A:3,
    // and each data set keeps its indexes in the order the rows were given.
    const QVector<int> rows{3, 0, 7, 2, -1, 1};
    ManagersAndSamples expected;
    expected.insert(QStringLiteral("A"), {9, 3});
    expected.insert(QStringLiteral("B"), {7, 2});
    QCOMPARE(model.managersAndSamples(rows), expected);
    QVERIFY(model.managersAndSamples({}).isEmpty());
}

void TstTableModels::decayCurveSamples_data()
{
    QTest::addColumn<IpData>("ipData");
    QTest::addColumn<QVector<QPointF>>("decay");
    QTest::addColumn<QVector<QwtIntervalSample>>("mask");
    QTest::addColumn<QVector<QwtIntervalSample>>("band");

    // Three decay windows, each 20 wide, with values 5, 3 and 1.
    const QVector<QPointF> windows{{20, 5}, {20, 3}, {20, 1}};
    const auto record = [&](double start, double from, double to) {
        IpData d(start, windows);
        d.applyWindow(IpWindow(from, to));
        return d;
    };
    // The expected decay line stays at 0 up to the start time s, steps through each window 20 wide
    // and falls back to 0 after s + 60.
    const auto staircase = [](double s) {
        return QVector<QPointF>{{0, 0},      {s, 0},      {s, 5},      {s + 20, 5}, {s + 20, 3},
                                {s + 40, 3}, {s + 40, 1}, {s + 60, 1}, {s + 60, 0}};
    };
    // One interval per step corner, from the curve's value up to a fixed top, starting at s.
    const auto maskFrom = [](double s) {
        QVector<QwtIntervalSample> m;
        for (const QPointF& p : QVector<QPointF>{{s, 5}, {s + 20, 5}, {s + 20, 3}, {s + 40, 3},
                                                 {s + 40, 1}, {s + 60, 1}})
            m << QwtIntervalSample(p.x(), p.y(), 5.001);
        return m;
    };
    // The band is two interval samples at the IP window's ends, from 0 up to the highest window
    // value.
    const auto band = [](double from, double to, double top) {
        return QVector<QwtIntervalSample>{QwtIntervalSample(from, 0, top), QwtIntervalSample(to, 0, top)};
    };

    // With no windows the decay and mask are empty, and the band still spans the IP window but has
    // zero height.
    IpData empty(20, {});
    empty.applyWindow(IpWindow(20, 80));
    QTest::newRow("no windows") << empty << QVector<QPointF>() << QVector<QwtIntervalSample>()
                                << band(20, 80, 0);
    QTest::newRow("IP window inside") << record(20, 20, 60) << staircase(20) << maskFrom(20)
                                      << band(20, 60, 5);
    // The mask begins at the start time, so the band shows full height
    // before it and after the last decay window.
    QTest::newRow("IP window before the start time") << record(40, 10, 60) << staircase(40)
                                                     << maskFrom(40) << band(10, 60, 5);
    // The band keeps the IP window's ends even though the decay ends at 80.
    QTest::newRow("IP window past the end") << record(20, 60, 120) << staircase(20) << maskFrom(20)
                                            << band(60, 120, 5);
}

void TstTableModels::decayCurveSamples()
{
    QFETCH(IpData, ipData);
    QFETCH(QVector<QPointF>, decay);
    QFETCH(QVector<QwtIntervalSample>, mask);
    QFETCH(QVector<QwtIntervalSample>, band);

    const IpDecayCurveSamples samples = ipDecayCurveSamples(ipData);
    QCOMPARE(samples.decay, decay);
    // Each mask sample is checked for its value and both interval bounds, in order.
    QCOMPARE(samples.mask.size(), mask.size());
    for (int i = 0; i < mask.size(); ++i) {
        QCOMPARE(samples.mask.at(i).value, mask.at(i).value);
        QCOMPARE(samples.mask.at(i).interval.minValue(), mask.at(i).interval.minValue());
        QCOMPARE(samples.mask.at(i).interval.maxValue(), mask.at(i).interval.maxValue());
    }
    QVERIFY(samples.band == band);
}

// A core application only: no widget is created in these tests.
QTEST_GUILESS_MAIN(TstTableModels)
#include "tst_tablemodels.moc"
