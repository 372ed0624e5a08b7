/*
 * Tests ZanRangeFilterBounds, which decides whether a sample lies within its ranges, and
 * ZanRangeFilterDialog, which shows those ranges as rows of a check box and two line edits and
 * hands back the edited bounds. Table rows set one range through a pointer to its member, together
 * with the matching quantity of a fixed sample, and compare contains with the expected answer. The
 * dialog tests find widgets by object names built from each row name, and check how rows open, how
 * bad numbers are refused and what accepted input is stored.
 */
#include "zanrangefilterdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include <cmath>

namespace {

// Pointer to one Range member of ZanRangeFilterBounds, so a table row can name a range by index.
typedef ZanRangeFilterBounds::Range ZanRangeFilterBounds::*Pair;

// The index into this array is the pair column of contains_data and must match the cases of
// setQuantity.
const Pair pairs[] = {
    &ZanRangeFilterBounds::abmnx,     &ZanRangeFilterBounds::txCurrent,
    &ZanRangeFilterBounds::txVoltage, &ZanRangeFilterBounds::rxVoltage,
    &ZanRangeFilterBounds::rxSelfPot, &ZanRangeFilterBounds::resistivity,
    &ZanRangeFilterBounds::chargeability, &ZanRangeFilterBounds::center,
    &ZanRangeFilterBounds::depth,     &ZanRangeFilterBounds::rxQuality,
};

// Electrodes 0, 15, 5, 10 m; 100 mA; 1500 mV sent; 50 mV received; 20 mV/V.
ZanUnit baseSample()
{
    ZanUnit u;
    u.ax = 0;
    u.bx = 15;
    u.mx = 5;
    u.nx = 10;
    u.txCurrent = 100;
    u.txVoltage = 1500;
    u.rxVoltage = 50;
    u.rxSelfPot = -2;
    u.resistivity = 100;
    u.ipData.windowMean = 1;
    u.center = 7.5;
    u.depth = 2.5;
    u.rxQuality = 1;
    return u;
}

// Sets the quantity that pair p is compared with.
void setQuantity(ZanUnit& u, int p, double v)
{
    switch (p) {
    case 0: u.mx = v; break; // the only electrode that may lie in the tested ranges
    case 1: u.txCurrent = v; break;
    case 2: u.txVoltage = v; break;
    case 3: u.rxVoltage = v; break;
    case 4: u.rxSelfPot = v; break;
    case 5: u.resistivity = v; break;
    // Chargeability is reached through windowMean = v * Rx.U / 1000: v = 20 with Rx.U 50 gives
    // windowMean 1.
    case 6: u.ipData.windowMean = v * u.rxVoltage / 1000; break;
    case 7: u.center = v; break;
    case 8: u.depth = v; break;
    case 9: u.rxQuality = v; break;
    }
}

// Widgets are found by object name: the row name followed by CheckBox, MinLineEdit or MaxLineEdit.
QCheckBox* box(QDialog& d, const char* row)
{
    return d.findChild<QCheckBox*>(QString(row) + "CheckBox");
}
QLineEdit* minEdit(QDialog& d, const char* row)
{
    return d.findChild<QLineEdit*>(QString(row) + "MinLineEdit");
}
QLineEdit* maxEdit(QDialog& d, const char* row)
{
    return d.findChild<QLineEdit*>(QString(row) + "MaxLineEdit");
}

// Row name prefixes of the dialog, in an order of their own, unrelated to pairs.
const char* const rowNames[] = {"abmnx", "center", "depth", "txCurrent", "txVoltage",
                                "rxVoltage", "rxSelfPot", "resistivity", "chargeability", "rxQuality"};

} // namespace

class TestZanRangeFilter : public QObject
{
    Q_OBJECT
private slots:
    void contains_data();
    void contains();
    void remoteOnlySampleIsOutsideDefaults();
    void dialogOpensWithGivenRanges();
    void dialogRefusesBadNumbers_data();
    void dialogRefusesBadNumbers();
    void dialogStoresRanges();
};

void TestZanRangeFilter::contains_data()
{
    QTest::addColumn<int>("pair"); // -1: all defaults
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inside");

    const double nan = std::nan("");
    QTest::newRow("defaults") << -1 << 0.0 << 0.0 << 0.0 << true;
    QTest::newRow("ABMNx one electrode inside") << 0 << 4.0 << 6.0 << 5.0 << true;
    QTest::newRow("ABMNx none inside") << 0 << 4.0 << 6.0 << 7.0 << false;
    QTest::newRow("Tx.I both ends") << 1 << 100.0 << 100.0 << 100.0 << true;
    // Tx.U bounds are in millivolts like the sample, so 1..2 leaves 1500 outside.
    QTest::newRow("Tx.U in millivolts") << 2 << 1.0 << 2.0 << 1500.0 << false;
    QTest::newRow("Tx.U 1000..2000 mV") << 2 << 1000.0 << 2000.0 << 1500.0 << true;
    // Both ends are inclusive; a thousandth beyond either end is outside.
    QTest::newRow("Rx.U lower end") << 3 << 10.0 << 100.0 << 10.0 << true;
    QTest::newRow("Rx.U upper end") << 3 << 10.0 << 100.0 << 100.0 << true;
    QTest::newRow("Rx.U above") << 3 << 10.0 << 100.0 << 100.001 << false;
    QTest::newRow("Rx.U below") << 3 << 10.0 << 100.0 << 9.999 << false;
    QTest::newRow("Rx.SP negative") << 4 << -3.0 << -1.0 << -2.0 << true;
    // A NaN resistivity lies outside even the widest range.
    QTest::newRow("p not a number") << 5 << -1e9 << 1e9 << nan << false;
    QTest::newRow("M inside") << 6 << 20.0 << 20.0 << 20.0 << true;
    QTest::newRow("M outside") << 6 << 0.0 << 19.0 << 20.0 << false;
    QTest::newRow("Center") << 7 << 7.0 << 8.0 << 7.5 << true;
    QTest::newRow("Depth") << 8 << 3.0 << 8.0 << 2.5 << false;
    // With min above max no value lies inside.
    QTest::newRow("Q min above max") << 9 << 100.0 << 10.0 << 50.0 << false;
}

void TestZanRangeFilter::contains()
{
    QFETCH(int, pair);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(bool, inside);

    ZanRangeFilterBounds b;
    ZanUnit u = baseSample();
    if (pair >= 0) {
        // Only this range leaves its default; every other default range must still hold the base
        // sample.
        b.*pairs[pair] = {min, max};
        setQuantity(u, pair, value);
    }
    QCOMPARE(b.contains(u), inside);
}

void TestZanRangeFilter::remoteOnlySampleIsOutsideDefaults()
{
    ZanUnit u = baseSample();
    // No electrode lies in the default ABMNx range; moving N to 1e9 brings one inside, which is
    // enough.
    u.ax = u.bx = 1e15;
    u.mx = u.nx = -2e9;
    QVERIFY(!ZanRangeFilterBounds().contains(u));
    u.nx = 1e9;
    QVERIFY(ZanRangeFilterBounds().contains(u));

    ZanUnit noSignal = baseSample();
    noSignal.rxVoltage = 0;
    noSignal.ipData.windowMean = 0; // chargeability 0/0
    // Outside the default ranges.
    QVERIFY(!ZanRangeFilterBounds().contains(noSignal));
}

void TestZanRangeFilter::dialogOpensWithGivenRanges()
{
    ZanRangeFilterBounds b;
    b.rxVoltage = {10, 100};
    b.center = {-1.5, 1e9}; // one end off its default is enough
    ZanRangeFilterDialog d(b);
    QCOMPARE(d.windowTitle(), QStringLiteral("Range"));
    for (const char* row : rowNames) {
        const bool set = QByteArray(row) == "rxVoltage" || QByteArray(row) == "center";
        // A row is checked, with its edits enabled, only when its range differs from the default.
        QCOMPARE(box(d, row)->isChecked(), set);
        QCOMPARE(minEdit(d, row)->isEnabled(), set);
        QCOMPARE(maxEdit(d, row)->isEnabled(), set);
        if (!set) {
            QVERIFY(minEdit(d, row)->text().isEmpty());
            QVERIFY(maxEdit(d, row)->text().isEmpty());
        }
    }
    QCOMPARE(minEdit(d, "rxVoltage")->text(), QStringLiteral("10"));
    QCOMPARE(maxEdit(d, "rxVoltage")->text(), QStringLiteral("100"));
    QCOMPARE(minEdit(d, "center")->text(), QStringLiteral("-1.5"));
    // Compared as a number, since the text form of 1e9 is left to the dialog.
    QCOMPARE(maxEdit(d, "center")->text().toDouble(), 1e9);

    // Unchecking empties the row; checking again fills it from the limits.
    box(d, "rxVoltage")->click();
    QVERIFY(!minEdit(d, "rxVoltage")->isEnabled());
    QVERIFY(minEdit(d, "rxVoltage")->text().isEmpty());
    QVERIFY(maxEdit(d, "rxVoltage")->text().isEmpty());
    box(d, "rxVoltage")->click();
    // Refilled from the bounds the dialog was built with.
    QCOMPARE(minEdit(d, "rxVoltage")->text(), QStringLiteral("10"));
}

void TestZanRangeFilter::dialogRefusesBadNumbers_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::newRow("decimal comma") << "1,5" << "100";
    QTest::newRow("empty minimum") << "" << "100";
    QTest::newRow("empty maximum") << "10" << "";
    QTest::newRow("text") << "10" << "abc";
}

void TestZanRangeFilter::dialogRefusesBadNumbers()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    ZanRangeFilterBounds b;
    b.depth = {1, 2};
    ZanRangeFilterDialog d(b);
    // Shown, so that isVisible tells whether accept closed it.
    d.show();
    box(d, "rxVoltage")->click();
    minEdit(d, "rxVoltage")->setText(min);
    maxEdit(d, "rxVoltage")->setText(max);
    d.accept();
    // A bad number keeps the dialog open with no accepted result, and the bounds unchanged: Rx.U
    // stays at its default, depth at 1..2.
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(ZanRangeFilterBounds::isDefault(d.bounds().rxVoltage));
    QCOMPARE(d.bounds().depth, ZanRangeFilterBounds::Range(1, 2));
}

void TestZanRangeFilter::dialogStoresRanges()
{
    ZanRangeFilterBounds b;
    b.depth = {1, 2};
    ZanRangeFilterDialog d(b);
    d.show();
    box(d, "depth")->click(); // unchecked: back to the default pair
    box(d, "rxQuality")->click();
    // Surrounding spaces are accepted, and 1e1 is read as 10.
    minEdit(d, "rxQuality")->setText(" 100 ");
    maxEdit(d, "rxQuality")->setText("1e1"); // min above max is taken as it is
    d.accept();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(ZanRangeFilterBounds::isDefault(d.bounds().depth));
    QCOMPARE(d.bounds().rxQuality, ZanRangeFilterBounds::Range(100, 10));
    // Every range but Q is back at its default.
    for (Pair p : pairs) {
        if (p != &ZanRangeFilterBounds::rxQuality)
            QVERIFY(ZanRangeFilterBounds::isDefault(d.bounds().*p));
    }
}

QTEST_MAIN(TestZanRangeFilter)
#include "tst_zanrangefilter.moc"
