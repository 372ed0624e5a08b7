/*
 * Checks IpWindow and IpData. IpWindow compares its two ends exactly and streams them as start
 * then end without reordering. IpData is built from a start time and decay windows and keeps their
 * values absolute; applyWindow sets a duration-weighted mean over the windows whose start falls in
 * a span, marks the record invalid when the span reaches outside it, and remembers the span so the
 * same one is not applied twice. isCurveValid checks that values under the applied span never
 * rise, and the stream form holds only the start time and the windows, so reading resets the
 * applied state.
 */
#include "ipdata.h"
#include "streambytes.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <limits>

namespace {

// Each point is one decay window: x is its duration in milliseconds and y its value.
typedef QVector<QPointF> Decay;

// count windows of equal duration; values first, first - 1, ...
Decay evenDecay(int count, double duration, double first)
{
    Decay d;
    for (int k = 0; k < count; ++k)
        d.append(QPointF(duration, first - k));
    return d;
}

Decay decayOf(double duration, std::initializer_list<double> values)
{
    Decay d;
    for (double v : values)
        d.append(QPointF(duration, v));
    return d;
}

} // namespace

class TestIpData : public QObject
{
    Q_OBJECT

private slots:
    void ipWindowCompareAndStream();
    void constructors();
    void applyWindow_data();
    void applyWindow();
    void sameWindowChangesNothing();
    void isCurveValid_data();
    void isCurveValid();
    void streamLayout();
    void readReplacesWholeRecord();
};

void TestIpData::ipWindowCompareAndStream()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(IpWindow(20, 80) == IpWindow(20, 80));
    QVERIFY(IpWindow(20, 80) != IpWindow(20, 80.0001));
    // Exact double comparison: a NaN end makes a window unequal even to an identical one.
    QVERIFY(IpWindow(nan, 80) != IpWindow(nan, 80));

    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_5_1);
        s << IpWindow(20, 80);
    }
    QCOMPARE(bytes, QByteArray::fromHex("4034000000000000 4054000000000000"));

    // A reversed window is stored as read.
    QByteArray reversed = QByteArray::fromHex("4054000000000000 4034000000000000");
    QDataStream s(&reversed, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    IpWindow w;
    // Unlike Interval, nothing is refused: start 80 and end 20 are kept as read.
    s >> w;
    QCOMPARE(w.start, 80.0);
    QCOMPARE(w.end, 20.0);
}

void TestIpData::constructors()
{
    // A default record has no windows and the unapplied marker (-1, -1) as its window.
    const IpData empty;
    QCOMPARE(empty.windowMean, 0.0);
    QCOMPARE(empty.startTime, 0.0);
    QCOMPARE(empty.invalid, false);
    QVERIFY(empty.windows.isEmpty());
    QVERIFY(empty.window == IpWindow(-1, -1));

    // Only values are made absolute; the duration -5 is kept as given, and -0.0 becomes 0.
    const IpData d(20, Decay{QPointF(20, -3.5), QPointF(-5, 2), QPointF(10, -0.0)});
    QCOMPARE(d.startTime, 20.0);
    QCOMPARE(d.windows, (Decay{QPointF(20, 3.5), QPointF(-5, 2), QPointF(10, 0)}));
    QCOMPARE(d.windowMean, 0.0);
    QCOMPARE(d.invalid, false);
    QVERIFY(d.window == IpWindow(-1, -1));
}

void TestIpData::applyWindow_data()
{
    QTest::addColumn<double>("startTime");
    QTest::addColumn<Decay>("windows");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("mean");
    QTest::addColumn<bool>("invalid");

    const Decay d24 = evenDecay(24, 20, 100); // 20 ms windows from 20 to 500 ms
    // A window counts when its start lies in [span start, span end): here those at 20, 40 and 60,
    // values 100, 99 and 98, mean 99; the one starting at 80 is left out.
    QTest::newRow("default window") << 20.0 << d24 << 20.0 << 80.0 << 99.0 << false;
    // A span beginning before the start time marks the record invalid, yet the mean is still taken
    // over the windows inside it.
    QTest::newRow("starts before record") << 20.0 << d24 << 10.0 << 80.0 << 99.0 << true;
    QTest::newRow("ends after record") << 20.0 << d24 << 20.0 << 520.0 << 88.5 << true;
    // The record ends at 20 + 24 * 20 = 500, so an end of 500 is allowed and 520 is not; all 24
    // values average to 88.5.
    QTest::newRow("ends with record") << 20.0 << d24 << 20.0 << 500.0 << 88.5 << false;
    // Span ends are rounded to whole milliseconds, 19.5 to 20 and 80.4 to 80, giving the default
    // row's result.
    QTest::newRow("window rounded") << 20.0 << d24 << 19.5 << 80.4 << 99.0 << false;
    // A start time of 20.5 rounds to 21, so a span from 20 begins before the record, while the
    // next row's span from 21 fits.
    QTest::newRow("start time rounded up") << 20.5 << d24 << 20.0 << 80.0 << 99.0 << true;
    QTest::newRow("start time rounded, window fits") << 20.5 << d24 << 21.0 << 81.0 << 99.0 << false;
    // Windows starting at 40 and 60 count; the one from 20 to 40 reaches into
    // the span but starts before it.
    QTest::newRow("window inside decay window") << 20.0 << d24 << 30.0 << 70.0 << 98.5 << false;
    // The clock advances by whole milliseconds: 0, 10, 20, 30, so the third
    // window (really at 21.8 ms) still starts inside (0, 21).
    QTest::newRow("truncated clock") << 0.0 << decayOf(10.9, {1, 2, 3, 4}) << 0.0 << 21.0 << 2.0 << false;
    QTest::newRow("truncated clock, late start") << 0.0 << decayOf(10.9, {1, 2, 3, 4}) << 10.0 << 40.0 << 3.0
                                                 << false;
    // Before the record's start the clock is negative: each sum is truncated
    // towards zero, -30, -19, -8, 2, 12, 22, so the third window counts.
    QTest::newRow("truncated clock, negative start time") << -30.0 << decayOf(10.5, {1, 2, 3, 4, 5, 6}) << -9.0
                                                          << 20.0 << 4.0 << false;
    // (10 * 6 + 30 * 2) / 40 = 3.
    QTest::newRow("weighted by duration") << 0.0 << Decay{QPointF(10, 6), QPointF(30, 2)} << 0.0 << 40.0 << 3.0
                                          << false;
    // Values are stored absolute, so -4 and -2 average to 3.
    QTest::newRow("negative values") << 0.0 << Decay{QPointF(10, -4), QPointF(10, -2)} << 0.0 << 20.0 << 3.0
                                     << false;
    // With zero durations the record ends at 0, so a span to 10 is invalid, and with zero total
    // weight the mean is 0.
    QTest::newRow("zero durations") << 0.0 << Decay{QPointF(0, 5), QPointF(0, 7)} << 0.0 << 10.0 << 0.0 << true;
    // Without windows the record ends at its start time, so any later span end is invalid and the
    // mean is 0.
    QTest::newRow("no windows, end after start time") << 20.0 << Decay() << 20.0 << 80.0 << 0.0 << true;
    QTest::newRow("no windows, end at start time") << 20.0 << Decay() << 20.0 << 20.0 << 0.0 << false;
    // An empty span holds no window start, giving a mean of 0 without marking the record invalid.
    QTest::newRow("empty span at start time") << 100.0 << d24 << 100.0 << 100.0 << 0.0 << false;
    // The span lies wholly before the record: invalid, and no window starts inside it.
    QTest::newRow("span before record") << 100.0 << d24 << 20.0 << 80.0 << 0.0 << true;
}

void TestIpData::applyWindow()
{
    QFETCH(double, startTime);
    QFETCH(Decay, windows);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, mean);
    QFETCH(bool, invalid);

    IpData d(startTime, windows);
    d.applyWindow(IpWindow(start, end));
    QCOMPARE(d.windowMean, mean);
    QCOMPARE(d.invalid, invalid);
    // applyWindow stores the span exactly as given, before any rounding.
    QVERIFY(d.window == IpWindow(start, end));
}

void TestIpData::sameWindowChangesNothing()
{
    IpData d(20, evenDecay(24, 20, 100));
    d.applyWindow(IpWindow(20, 80));
    QCOMPARE(d.windowMean, 99.0);
    d.windowMean = 123;
    d.invalid = true;
    // Re-applying the stored span is skipped, so the hand-set mean and flag stay.
    d.applyWindow(IpWindow(20, 80));
    QCOMPARE(d.windowMean, 123.0);
    QCOMPARE(d.invalid, true);
    // A different span recomputes the mean, (99 + 98) / 2 for the windows at 40 and 60, and clears
    // invalid.
    d.applyWindow(IpWindow(40, 80));
    QCOMPARE(d.windowMean, 98.5);
    QCOMPARE(d.invalid, false);

    // The unapplied marker itself counts as "already applied".
    IpData fresh(20, evenDecay(3, 20, 5));
    fresh.windowMean = 7;
    fresh.applyWindow(IpWindow(-1, -1));
    QCOMPARE(fresh.windowMean, 7.0);
    QCOMPARE(fresh.invalid, false);
}

void TestIpData::isCurveValid_data()
{
    QTest::addColumn<double>("startTime");
    QTest::addColumn<Decay>("windows");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("valid");

    // Windows at 20, 40, 60 and 80 count, values 5, 4, 4, 3: equal neighbours are allowed, and the
    // 9 at 100 is outside the span.
    QTest::newRow("falling with equal neighbours") << 20.0 << decayOf(20, {5, 4, 4, 3, 9}) << true << 20.0 << 100.0
                                                   << true;
    QTest::newRow("rise") << 20.0 << decayOf(20, {5, 6, 3}) << true << 20.0 << 80.0 << false;
    QTest::newRow("single value") << 20.0 << decayOf(20, {5, 9}) << true << 20.0 << 40.0 << true;
    // Only values under the span are checked: the rise from 1 to 5 lies before 40.
    QTest::newRow("rise before window") << 20.0 << decayOf(20, {1, 5, 4, 3}) << true << 40.0 << 100.0 << true;
    // With no window applied the curve is reported valid even though its values rise.
    QTest::newRow("no window applied") << 20.0 << decayOf(20, {1, 2, 3}) << false << 0.0 << 0.0 << true;
    // Times here are not truncated: windows at 0, 10.9, 21.8 (outside).
    QTest::newRow("exact clock") << 0.0 << decayOf(10.9, {3, 2, 5, 1}) << true << 0.0 << 21.0 << true;
    // The span starts before the record, so the invalid flag set by applyWindow makes the curve
    // invalid.
    QTest::newRow("invalid record") << 20.0 << decayOf(20, {5, 4, 3}) << true << 10.0 << 60.0 << false;
}

void TestIpData::isCurveValid()
{
    QFETCH(double, startTime);
    QFETCH(Decay, windows);
    QFETCH(bool, apply);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(bool, valid);

    IpData d(startTime, windows);
    if (apply)
        d.applyWindow(IpWindow(start, end));
    QCOMPARE(d.isCurveValid(), valid);

    IpData invalidated(startTime, windows);
    invalidated.invalid = true;
    // Setting invalid by hand makes every row report false.
    QCOMPARE(invalidated.isCurveValid(), false);
}

void TestIpData::streamLayout()
{
    // An empty record writes just its start time and a zero window count.
    QCOMPARE(written(IpData()), QByteArray::fromHex("0000000000000000 00000000"));
    IpData d(20, Decay{QPointF(20, -1.5), QPointF(40, 2)});
    d.applyWindow(IpWindow(20, 80));
    // After the start time and the count come each window's duration and value; the applied span,
    // mean and flag are not written.
    QCOMPARE(written(d), QByteArray::fromHex("4034000000000000 00000002"
                                             "4034000000000000 3ff8000000000000"
                                             "4044000000000000 4000000000000000"));
}

void TestIpData::readReplacesWholeRecord()
{
    QByteArray bytes = QByteArray::fromHex("4034000000000000 00000002"
                                           "4034000000000000 bff8000000000000"
                                           "4044000000000000 4000000000000000"
                                           "0000002a");
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    IpData d(5, evenDecay(4, 10, 9));
    d.applyWindow(IpWindow(0, 80));
    d.invalid = true;
    // Reading replaces the start time and windows, resets the mean, the flag and the window, and
    // consumes exactly the record, as the marker after it shows.
    s >> d;
    QCOMPARE(s.status(), QDataStream::Ok);
    QCOMPARE(d.startTime, 20.0);
    QCOMPARE(d.windows, (Decay{QPointF(20, 1.5), QPointF(40, 2)}));
    QCOMPARE(d.windowMean, 0.0);
    QCOMPARE(d.invalid, false);
    QVERIFY(d.window == IpWindow(-1, -1));
    qint32 marker = 0;
    s >> marker;
    QCOMPARE(marker, 42);

    // Round trip of an applied record.
    IpData applied(20, evenDecay(24, 20, 100));
    applied.applyWindow(IpWindow(20, 520));
    IpData back;
    QByteArray round = written(applied);
    QDataStream r(&round, QIODevice::ReadOnly);
    r.setVersion(QDataStream::Qt_5_1);
    r >> back;
    QCOMPARE(back.startTime, applied.startTime);
    QCOMPARE(back.windows, applied.windows);
    // The mean and span of the applied source do not survive the round trip; applyWindow has to be
    // called again after reading.
    QCOMPARE(back.windowMean, 0.0);
    QCOMPARE(back.invalid, false);
    QVERIFY(back.window == IpWindow(-1, -1));
}

QTEST_GUILESS_MAIN(TestIpData)
#include "tst_ipdata.moc"
