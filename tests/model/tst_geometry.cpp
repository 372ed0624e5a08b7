/*
 * Checks how ZanUnit turns four electrode positions, a transmitter current and a receiver voltage
 * into a validity flag, a centre, a depth and an apparent resistivity. It also covers how ZanUnit
 * applies an IP window, and the three depth-factor lookup functions. Each slot named X_data fills
 * a table whose rows QtTest feeds one at a time to slot X, which fetches the row and compares.
 * Derived floating values go through near(), a relative tolerance with an absolute floor, while
 * stored fields are compared exactly. decay() supplies one IP record shared by several tests, so
 * window means can be worked out by hand.
 */
#include "zanunit.h"

#include <QtTest>

#include <cmath>

namespace {

// The tolerance is rel times the larger of 1 and |expected|, so it is absolute below magnitude 1
// and relative above it: expecting 0.173 allows 1e-9, expecting 394269.878 allows about 3.9e-4.
bool near(double actual, double expected, double rel = 1e-9)
{
    return std::fabs(actual - expected) <= rel * qMax(1.0, std::fabs(expected));
}

// Each argument is evaluated once into a local, and do/while(0) makes the macro a single statement
// that still works after an unbraced if. On failure both values print with 17 significant digits
// so last-bit differences show, and QFAIL returns from the calling test function.
#define COMPARE_NEAR(actual, expected)                                                                           \
    do {                                                                                                         \
        const double a_ = (actual);                                                                              \
        const double e_ = (expected);                                                                            \
        if (!near(a_, e_))                                                                                       \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual).arg(a_, 0, 'g', 17).arg(e_, 0, 'g', 17))); \
    } while (0)

// Three 20 ms windows from 20 ms: mean 4 under (20, 80).
IpData decay()
{
    // The windows cover 20 to 40, 40 to 60 and 60 to 80 with values 6, 4 and 2, so a (40, 80)
    // window averages 4 and 2 to 3.
    return IpData(20, {QPointF(20, 6), QPointF(20, 4), QPointF(20, 2)});
}

} // namespace

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void storedOrderAndPolarity_data();
    void storedOrderAndPolarity();
    void storedMagnitudes();
    void currentFloor();
    void rejectedGeometry_data();
    void rejectedGeometry();
    void windowAppliedToUsableGeometry();
    void neverInfiniteOrNaN();
    void depthFactors_data();
    void depthFactors();
};

void TestGeometry::layouts_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("center");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("resistivity"); // for 10 mV over 5 mA

    // Every resistivity here is the geometric factor times 10 / 5 = 2. For A 0, B 3, M 1, N 2 the
    // factor is 2π / (1/1 − 1/2 − 1/2 + 1/1) = 2π, giving 4π ≈ 12.566.
    QTest::newRow("Wenner alpha") << 0.0 << 3.0 << 1.0 << 2.0 << true << 1.5 << 0.519 << 12.566370614359172;
    QTest::newRow("Wenner beta") << 0.0 << 1.0 << 2.0 << 3.0 << true << 1.5 << 0.417 << 37.699111843077524;
    QTest::newRow("Wenner gamma") << 0.0 << 2.0 << 1.0 << 3.0 << true << 1.5 << 0.594 << 18.849555921538755;
    QTest::newRow("reciprocal Wenner gamma") << 1.0 << 3.0 << 0.0 << 2.0 << true << 1.5 << 0.594
                                             << 18.849555921538755;
    // The depth is the Schlumberger table factor times the AB length. Here AM 3 over MN 2 gives n
    // 1.5, and 0.1795 × 8 = 1.436.
    QTest::newRow("Schlumberger n 1.5") << 0.0 << 8.0 << 3.0 << 5.0 << true << 4.0 << 1.436 << 47.12388980384691;
    // With n 0.995, which is within 0.01 of the knot at 1, the knot value 0.173 is used and scaled
    // by AB 5.98.
    QTest::newRow("Schlumberger n 0.995") << 0.0 << 5.98 << 1.99 << 3.99 << true << 2.99 << 0.173 * 5.98
                                          << 24.94455982876832;
    // For n 250 the table is held at its top value 0.192, so the depth is 0.192 × 501 = 96.192.
    QTest::newRow("Schlumberger n 250") << 0.0 << 501.0 << 250.0 << 251.0 << true << 250.5 << 96.192
                                        << 394269.87802551524;
    QTest::newRow("reciprocal Schlumberger") << 2.0 << 3.0 << 0.0 << 5.0 << true << 2.5 << 0.93
                                             << 37.69911184307751;
    // The gap B to M of 2.5 over a dipole length of 1 gives n 2.5 and factor 0.183, scaled by the
    // total length 4.5 to give 0.8235. The centre is the mean of all four positions, 9 / 4.
    QTest::newRow("dipole-dipole") << 0.0 << 1.0 << 3.5 << 4.5 << true << 2.25 << 0.8235 << 247.400421470196;
    QTest::newRow("dipole-dipole reverse") << 3.5 << 4.5 << 0.0 << 1.0 << true << 2.25 << 0.8235
                                           << 247.400421470196;
    // The remote B at 1e15 drops out of the centre (the mean of 0, 2 and 3) and out of the factor:
    // 2π / (1/2 − 1/3) = 12π, times 2 gives 24π.
    QTest::newRow("pole-dipole") << 0.0 << 1e15 << 2.0 << 3.0 << true << 5.0 / 3 << 0.924 << 75.39822368615502;
    // With A on the far side, N at 3 is nearest, so n is 7, and the depth is the pole-dipole value
    // for n 7 times A to M, 8.
    QTest::newRow("pole-dipole backward") << 10.0 << 1e15 << 2.0 << 3.0 << true << 5.0 << 0.355555556 * 8
                                          << 703.716754404114;
    // A remote at 5e9 is expected to give the same results, within the tolerance, as one at 1e15.
    QTest::newRow("pole-dipole remote at 5e9") << 0.0 << 5e9 << 2.0 << 3.0 << true << 5.0 / 3 << 0.924
                                               << 75.39822368615502;
    QTest::newRow("pole-dipole remote given as A") << 1e15 << 0.0 << 2.0 << 3.0 << true << 5.0 / 3 << 0.924
                                                   << 75.39822368615502;
    QTest::newRow("pole-dipole negative remote") << 0.0 << -1e15 << 2.0 << 3.0 << true << 5.0 / 3 << 0.924
                                                 << 75.39822368615502;
    QTest::newRow("pole-dipole negative remote as A") << -1e15 << 0.0 << 2.0 << 3.0 << true << 5.0 / 3 << 0.924
                                                      << 75.39822368615502;
    QTest::newRow("pole-dipole backward negative remote") << 10.0 << -1e15 << 2.0 << 3.0 << true << 5.0
                                                          << 0.355555556 * 8 << 703.716754404114;
    // With both remotes dropped, only AM 5 remains: factor 2π × 5 = 10π, resistivity 20π, and the
    // centre is the midpoint of A and M.
    QTest::newRow("pole-pole") << 0.0 << 1e15 << 5.0 << 1e20 << true << 2.5 << 4.335 << 62.831853071796175;
    QTest::newRow("pole-pole remotes given first") << 1e15 << 0.0 << 1e20 << 5.0 << true << 2.5 << 4.335
                                                   << 62.831853071796175;
    QTest::newRow("pole-pole negative remotes") << 0.0 << -1e15 << 5.0 << -1e20 << true << 2.5 << 4.335
                                                << 62.831853071796175;
    QTest::newRow("pole-pole negative remotes first") << -1e15 << 0.0 << -1e20 << 5.0 << true << 2.5 << 4.335
                                                      << 62.831853071796175;
    // The centre is the midpoint of M and N. The factor is 2π / (1/4 − 1/6 − 1/16 + 1/14) ≈ 68.1,
    // so the resistivity is about 136.2.
    QTest::newRow("gradient") << 0.0 << 20.0 << 4.0 << 6.0 << true << 5.0 << 1.9925091502035812
                              << 136.20324278789295;
    // An unmatched layout is invalid with centre and depth 0, yet the resistivity is still
    // expected: |2π / (1/5 − 1/7 − 1/4 + 1/6)| × 2 ≈ 479.8.
    QTest::newRow("unrecognised") << 0.0 << 1.0 << 5.0 << 7.0 << false << 0.0 << 0.0 << 479.8068780028049;
}

void TestGeometry::layouts()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(bool, valid);
    QFETCH(double, center);
    QFETCH(double, depth);
    QFETCH(double, resistivity);

    // The arguments after the positions are current 5, transmitter voltage 1000, receiver voltage
    // 10, self-potential 0 and quality 100. The last four checks expect the remaining fields to
    // start at their defaults.
    const ZanUnit u(a, b, m, n, 5, 1000, 10, 0, 100);
    QCOMPARE(u.valid, valid);
    COMPARE_NEAR(u.center, center);
    COMPARE_NEAR(u.depth, depth);
    COMPARE_NEAR(u.resistivity, resistivity);
    QCOMPARE(u.managerName, QString());
    QCOMPARE(u.index, quint32(0));
    QCOMPARE(u.enabled, true);
    QCOMPARE(u.filterFlag, 0);
}

void TestGeometry::storedOrderAndPolarity_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("voltage");
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("bx");
    QTest::addColumn<double>("mx");
    QTest::addColumn<double>("nx");
    QTest::addColumn<double>("polarity");
    QTest::addColumn<bool>("valid");

    // Each pair is stored ascending unless a remote electrode comes first. Every swap of a pair
    // flips the polarity, so swapping both pairs cancels out, and a negative voltage flips it once
    // more.
    QTest::newRow("ascending") << 0.0 << 10.0 << 4.0 << 6.0 << 5.0 << 0.0 << 10.0 << 4.0 << 6.0 << 1.0 << true;
    QTest::newRow("negative voltage") << 0.0 << 10.0 << 4.0 << 6.0 << -3.0 << 0.0 << 10.0 << 4.0 << 6.0 << -1.0
                                      << true;
    QTest::newRow("A above B") << 10.0 << 0.0 << 4.0 << 6.0 << 5.0 << 0.0 << 10.0 << 4.0 << 6.0 << -1.0 << true;
    QTest::newRow("both pairs descending") << 10.0 << 0.0 << 6.0 << 4.0 << 5.0 << 0.0 << 10.0 << 4.0 << 6.0 << 1.0
                                           << true;
    QTest::newRow("both descending, negative voltage") << 10.0 << 0.0 << 6.0 << 4.0 << -5.0 << 0.0 << 10.0 << 4.0
                                                       << 6.0 << -1.0 << true;
    QTest::newRow("remote A kept first") << 1e15 << 0.0 << 2.0 << 3.0 << 5.0 << 1e15 << 0.0 << 2.0 << 3.0 << 1.0
                                         << true;
    QTest::newRow("remote M kept first") << 0.0 << 1e15 << 1e20 << 5.0 << 5.0 << 0.0 << 1e15 << 1e20 << 5.0 << 1.0
                                         << true;
    // A line A above a negative remote B is exchanged like any A above B.
    QTest::newRow("negative remote B") << 0.0 << -1e15 << 2.0 << 3.0 << 5.0 << -1e15 << 0.0 << 2.0 << 3.0 << -1.0
                                       << true;
    QTest::newRow("negative remote A kept first") << -1e15 << 0.0 << 2.0 << 3.0 << 5.0 << -1e15 << 0.0 << 2.0 << 3.0
                                                  << 1.0 << true;
    // N at 0.005 lies within 0.01 of A at 0, so the unit is rejected, yet both pairs are still
    // swapped into ascending order.
    QTest::newRow("rejected geometry still ordered") << 3.0 << 0.0 << 2.0 << 0.005 << 5.0 << 0.0 << 3.0 << 0.005
                                                     << 2.0 << 1.0 << false;
}

void TestGeometry::storedOrderAndPolarity()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(double, voltage);
    QFETCH(double, ax);
    QFETCH(double, bx);
    QFETCH(double, mx);
    QFETCH(double, nx);
    QFETCH(double, polarity);
    QFETCH(bool, valid);

    // In this seven-argument form the stored receiver voltage is a magnitude, with its sign
    // carried by rxPolarity.
    const ZanUnit u(a, b, m, n, 5, 1000, voltage);
    QCOMPARE(u.ax, ax);
    QCOMPARE(u.bx, bx);
    QCOMPARE(u.mx, mx);
    QCOMPARE(u.nx, nx);
    QCOMPARE(u.rxPolarity, polarity);
    QCOMPARE(u.rxVoltage, qAbs(voltage));
    QCOMPARE(u.valid, valid);
}

void TestGeometry::storedMagnitudes()
{
    MeasurementOptions o;
    o.pulse = 1000;
    o.outputLevel = 50;
    o.deviation = 2.5;
    // Current, transmitter voltage and quality are stored as magnitudes and the receiver voltage
    // as a magnitude with polarity −1, while the self-potential keeps its sign. Resistivity uses
    // the magnitudes: factor 2π, times 3 / 100.
    const ZanUnit u(0, 3, 1, 2, -100, -12000, -3, -7, -98, decay(), IpWindow(20, 80), o);
    QCOMPARE(u.txCurrent, 100.0);
    QCOMPARE(u.txVoltage, 12000.0);
    QCOMPARE(u.rxVoltage, 3.0);
    QCOMPARE(u.rxPolarity, -1.0);
    QCOMPARE(u.rxSelfPot, -7.0);
    QCOMPARE(u.rxQuality, 98.0);
    COMPARE_NEAR(u.resistivity, 2 * M_PI * 3 / 100);
    QCOMPARE(u.options.pulse, quint16(1000));
    QCOMPARE(u.options.outputLevel, quint8(50));
    QCOMPARE(u.options.deviation, 2.5);
}

void TestGeometry::currentFloor()
{
    // A current whose magnitude is below 1e-10 is stored as 0.001, which keeps the resistivity
    // finite: zero current gives 2π·10 / 0.001 ≈ 62832. The current −1e-11 is raised as well,
    // while 1e-10 itself is kept.
    const ZanUnit zero(0, 3, 1, 2, 0, 0, 10);
    QCOMPARE(zero.txCurrent, 0.001);
    COMPARE_NEAR(zero.resistivity, 2 * M_PI * 10 / 0.001);

    const ZanUnit tiny(0, 3, 1, 2, -1e-11, 0, 10);
    QCOMPARE(tiny.txCurrent, 0.001);

    const ZanUnit atFloor(0, 3, 1, 2, 1e-10, 0, 10);
    QCOMPARE(atFloor.txCurrent, 1e-10);
}

void TestGeometry::rejectedGeometry_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");

    // Each row places two electrodes within 0.01 of each other. The "N 0.01 from B" row shows that
    // the limit is inclusive, and the remote rows show that two electrodes at the same remote
    // position also count as coincident.
    QTest::newRow("M at A") << 0.0 << 3.0 << 0.005 << 2.0;
    QTest::newRow("M at B") << 0.0 << 3.0 << 2.995 << 4.0;
    QTest::newRow("N 0.01 from B") << 0.0 << 3.0 << 1.0 << 3.01;
    QTest::newRow("N at A") << 0.0 << 3.0 << -2.0 << 0.0;
    QTest::newRow("N at B") << 0.0 << 3.0 << 1.0 << 2.999;
    QTest::newRow("remote B at remote N") << 0.0 << 1e15 << 5.0 << 1e15;
    QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 0.0;
    // Coincident current or potential electrodes: no usable geometric factor.
    QTest::newRow("A at B") << 0.0 << 0.0 << 1.0 << 2.0;
    QTest::newRow("A near B") << 0.0 << 0.005 << 1.0 << 2.0;
    QTest::newRow("M at N") << 0.0 << 3.0 << 1.0 << 1.0;
    QTest::newRow("M near N") << 0.0 << 3.0 << 1.0 << 1.004;
    QTest::newRow("M at N, B remote") << 0.0 << 1e15 << 1.0 << 1.0;
    QTest::newRow("A at B, both remote") << 1e15 << 1e15 << 1.0 << 2.0;
    QTest::newRow("M at N, both remote") << 0.0 << 1e15 << 1e20 << 1e20;
    QTest::newRow("A at B, negative") << -5.0 << -5.0 << 1.0 << 2.0;
}

void TestGeometry::rejectedGeometry()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, m);
    QFETCH(double, n);

    const IpData given = decay();
    // A rejected unit zeroes resistivity, centre and depth and resets the IP window to (−1, −1)
    // with mean 0. It keeps the raw windows unchanged and leaves the invalid flag false.
    const ZanUnit u(a, b, m, n, 0, 100, 10, 1, 90, given, IpWindow(20, 80));
    QCOMPARE(u.valid, false);
    QCOMPARE(u.resistivity, 0.0);
    QCOMPARE(u.center, 0.0);
    QCOMPARE(u.depth, 0.0);
    QCOMPARE(u.txCurrent, 0.0); // not raised to the floor
    QCOMPARE(u.rxVoltage, 10.0);
    QVERIFY(u.ipData.window == IpWindow(-1, -1));
    QCOMPARE(u.ipData.windowMean, 0.0);
    QCOMPARE(u.ipData.invalid, false);
    QCOMPARE(u.ipData.windows, given.windows);
}

void TestGeometry::windowAppliedToUsableGeometry()
{
    // A window of (20, 80) over decay() averages 6, 4 and 2 to 4, and the chargeability of 400 is
    // that mean over the receiver voltage 10, times 1000.
    const ZanUnit valid(0, 3, 1, 2, 5, 0, 10, 0, 0, decay(), IpWindow(20, 80));
    QCOMPARE(valid.valid, true);
    QVERIFY(valid.ipData.window == IpWindow(20, 80));
    QCOMPARE(valid.ipData.windowMean, 4.0);
    COMPARE_NEAR(valid.chargeability(), 400.0);

    // An unrecognised layout is still usable geometry, so the window is applied even though valid
    // is false.
    const ZanUnit unrecognised(0, 1, 5, 7, 5, 0, 10, 0, 0, decay(), IpWindow(40, 80));
    QCOMPARE(unrecognised.valid, false);
    QVERIFY(unrecognised.ipData.window == IpWindow(40, 80));
    QCOMPARE(unrecognised.ipData.windowMean, 3.0);
}

void TestGeometry::neverInfiniteOrNaN()
{
    // The ten positions include exact and near coincidences, a 5e9 remote, and remotes of both
    // signs at 1e15 and 1e20.
    const double positions[] = {0, 0.005, 1, 2, 3, 5e9, 1e15, -1e15, 1e20, -1e20};
    int samples = 0;
    for (double a : positions)
        for (double b : positions)
            for (double m : positions)
                for (double n : positions) {
                    const ZanUnit u(a, b, m, n, 1, 1, 1);
                    ++samples;
                    if (!std::isfinite(u.resistivity) || !std::isfinite(u.center) || !std::isfinite(u.depth)
                        || u.resistivity < 0)
                        QFAIL(qPrintable(QStringLiteral("A %1 B %2 M %3 N %4: resistivity %5 centre %6 depth %7")
                                             .arg(a).arg(b).arg(m).arg(n)
                                             .arg(u.resistivity).arg(u.center).arg(u.depth)));
                    // This uses the same inclusive 0.01 limit as rejectedGeometry. Any unit with A
                    // and B, or M and N, that close must be rejected with zero resistivity.
                    const bool coincident = qAbs(a - b) <= 0.01 || qAbs(m - n) <= 0.01;
                    if (coincident && (u.valid || u.resistivity != 0))
                        QFAIL(qPrintable(QStringLiteral("A %1 B %2 M %3 N %4 accepted").arg(a).arg(b).arg(m).arg(n)));
                }
    // This confirms that all 10^4 ordered combinations ran, since a QFAIL inside the loops would
    // have returned earlier.
    QCOMPARE(samples, 10000);
}

void TestGeometry::depthFactors_data()
{
    QTest::addColumn<int>("table"); // 0 Schlumberger, 1 dipole-dipole, 2 pole-dipole
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("factor");

    // Input below the first knot is clamped to its value, and within 0.01 of any knot the knot
    // value is used. Between knots the value is linear: S 0.5 sits halfway from 0.14 to 0.173, a
    // slope of 0.033 per unit.
    QTest::newRow("S below 0") << 0 << -3.0 << 0.14;
    QTest::newRow("S knot 0") << 0 << 0.0 << 0.14;
    QTest::newRow("S near knot 0") << 0 << 0.009 << 0.14;
    QTest::newRow("S 0.5") << 0 << 0.5 << 0.14 + 0.5 * 0.033;
    QTest::newRow("S near knot 1 below") << 0 << 0.995 << 0.173;
    QTest::newRow("S near knot 1 above") << 0 << 1.005 << 0.173;
    QTest::newRow("S 1.5") << 0 << 1.5 << 0.1795;
    QTest::newRow("S 4.5") << 0 << 4.5 << 0.190010415;
    QTest::newRow("S near 100") << 0 << 99.995 << 0.192;
    QTest::newRow("S 100") << 0 << 100.0 << 0.192;
    QTest::newRow("S 250") << 0 << 250.0 << 0.192;
    QTest::newRow("DD below 0") << 1 << -0.5 << 0.01;
    QTest::newRow("DD 0.222") << 1 << 0.222 << 0.063;
    QTest::newRow("DD 0.3") << 1 << 0.3 << 0.063 + 0.078 * 0.1366906475;
    QTest::newRow("DD 2.5") << 1 << 2.5 << 0.183;
    QTest::newRow("DD 8") << 1 << 8.0 << 0.224;
    // Far from the early knots the table still interpolates: 50 is 30 steps of 0.0001375 above the
    // knot value 0.239.
    QTest::newRow("DD 50") << 1 << 50.0 << 0.239 + 30 * 0.0001375;
    QTest::newRow("DD 1e6") << 1 << 1e6 << 0.25;
    QTest::newRow("PD below 0") << 2 << -1.0 << 0.15;
    QTest::newRow("PD 2") << 2 << 2.0 << 0.308;
    QTest::newRow("PD 7") << 2 << 7.0 << 0.355555556;
    QTest::newRow("PD 50") << 2 << 50.0 << 0.368 + 35 * 0.000258824;
    QTest::newRow("PD 100") << 2 << 100.0 << 0.39;
}

void TestGeometry::depthFactors()
{
    QFETCH(int, table);
    QFETCH(double, n);
    QFETCH(double, factor);

    // Any table value other than 0 or 1 selects the pole-dipole lookup.
    const double f = table == 0 ? schlumbergerDepthFactor(n)
                                : table == 1 ? dipoleDipoleDepthFactor(n) : poleDipoleDepthFactor(n);
    COMPARE_NEAR(f, factor);
}

// This builds a main that runs the slots without a GUI application. The moc include supplies the
// meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
