/*
 * Checks the sample types ZanUnit and TopUnit and their shared DataUnit part: the enabled flag,
 * the name and index setters, ordering by index, mirroring and shifting of positions, the
 * electrode range that leaves out far electrodes, chargeability, and the stream layout. The
 * helpers build expected bytes with memcpy and qToBigEndian rather than with QDataStream. The read
 * tests also cut the data short at every byte and check which fields survive a short read and
 * which are reset.
 */
#include "samplecompare.h"
#include "streambytes.h"
#include "topunit.h"
#include "zanunit.h"

#include <QDataStream>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cstring>

namespace {

// Big-endian encodings worked out independently of QDataStream.
QByteArray d64(double v)
{
    // memcpy copies the double's bits as they are; the result is its eight bytes most significant
    // first, as QDataStream writes a double in big-endian order.
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    bits = qToBigEndian(bits);
    return QByteArray(reinterpret_cast<const char*>(&bits), 8);
}

QByteArray i32(qint32 v)
{
    const quint32 be = qToBigEndian(quint32(v));
    return QByteArray(reinterpret_cast<const char*>(&be), 4);
}

QByteArray str16(const QString& text)
{
    // Matches QDataStream's form for a non-null QString: the byte length, two per UTF-16 unit,
    // then each unit high byte first.
    QByteArray out = i32(text.size() * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xff));
    }
    return out;
}

QByteArray boolean(bool b)
{
    return QByteArray(1, b ? 1 : 0);
}

QByteArray littleEndian(QByteArray bigEndian)
{
    // Reversing the whole array byte-swaps one value only, so callers pass a single encoded value
    // at a time.
    std::reverse(bigEndian.begin(), bigEndian.end());
    return bigEndian;
}

// Pulse, pause, IP, stacking from 2 to 8, deviation, output level.
MeasurementOptions someOptions()
{
    return {2000, 500, true, 2, 8, 1.5, 75};
}

// Wenner alpha 0, 10, 20, 30 with a three-window decay under (20, 80).
ZanUnit wenner()
{
    // The values 6, 4 and 2 start at 20, 40 and 60, all inside (20, 80), giving a window mean of
    // 4.
    return ZanUnit(0, 30, 10, 20, 100, 12000, 50, -3, 98,
                   IpData(20, {QPointF(20, 6), QPointF(20, 4), QPointF(20, 2)}), IpWindow(20, 80), someOptions());
}

} // namespace

class TestSamples : public QObject
{
    Q_OBJECT

private slots:
    void dataUnitBasics();
    void zanMirrorAndShift();
    void topMirrorAndShift();
    void electrodeExtremes_data();
    void electrodeExtremes();
    void chargeability();
    void setIpWindowOnInvalidSample();
    void zanUnitLayout();
    void zanUnitReadBack();
    void zanUnitReadCutShort();
    void topUnitLayout();
};

void TestSamples::dataUnitBasics()
{
    TopUnit t(1, 2);
    QCOMPARE(t.enabled, true);
    QVERIFY(t.managerName.isEmpty());
    QCOMPARE(t.index, quint32(0));
    // setEnabled returns true only when the flag changes.
    QVERIFY(!t.setEnabled(true));
    QCOMPARE(t.enabled, true);
    QVERIFY(t.setEnabled(false));
    QCOMPARE(t.enabled, false);
    QVERIFY(!t.setEnabled(false));
    QCOMPARE(t.enabled, false);

    // Both setters return the DataUnit part itself, so calls chain and act on the same object.
    DataUnit& chained = t.setManagerName("line 1").setIndex(7);
    QCOMPARE(&chained, static_cast<DataUnit*>(&t));
    QCOMPARE(t.managerName, QStringLiteral("line 1"));
    QCOMPARE(t.index, quint32(7));

    // Order by index only, unsigned.
    ZanUnit a = wenner();
    ZanUnit b(ZanUnit::Key{});
    a.setManagerName("z").setIndex(3);
    b.setManagerName("a").setIndex(4);
    QVERIFY(a < b);
    QVERIFY(!(b < a));
    b.setIndex(3);
    QVERIFY(!(a < b) && !(b < a));
    // Index comparison is unsigned, so 0x80000000 sorts after 3.
    b.setIndex(0x80000000u);
    QVERIFY(a < b);
}

void TestSamples::zanMirrorAndShift()
{
    ZanUnit u = wenner();
    u.ax = 0;
    u.bx = 30;
    u.mx = 10;
    u.nx = 20;
    u.center = 15;
    u.depth = 5.19;
    u.rxPolarity = -1;
    const double resistivity = u.resistivity;
    // Mirroring about 10 maps each coordinate x to 20 - x, centre included, without swapping
    // electrode roles: ax 0 becomes 20 and bx 30 becomes -10; depth, polarity and resistivity are
    // kept.
    u.mirror(10);
    QCOMPARE(u.ax, 20.0);
    QCOMPARE(u.bx, -10.0);
    QCOMPARE(u.mx, 10.0);
    QCOMPARE(u.nx, 0.0);
    QCOMPARE(u.center, 5.0);
    QCOMPARE(u.depth, 5.19);
    QCOMPARE(u.rxPolarity, -1.0);
    QCOMPARE(u.resistivity, resistivity);

    // Shifting adds the offset to every electrode and to the centre, leaving depth alone.
    u.shift(2.5);
    QCOMPARE(u.ax, 22.5);
    QCOMPARE(u.bx, -7.5);
    QCOMPARE(u.mx, 12.5);
    QCOMPARE(u.nx, 2.5);
    QCOMPARE(u.center, 7.5);
    QCOMPARE(u.depth, 5.19);

    // A remote electrode stays remote.
    ZanUnit pd(0, 1e15, 2, 3, 1, 1, 1);
    pd.mirror(50);
    // A far electrode gets the same arithmetic, so 1e15 mirrored about 50 becomes 100 - 1e15 and
    // stays far.
    QCOMPARE(pd.bx, 100 - 1e15);
    QVERIFY(qAbs(pd.bx) > 1e9);
}

void TestSamples::topMirrorAndShift()
{
    TopUnit t(3, 7);
    // Only the position is mirrored, 3 about 10 to 17; the height stays.
    t.mirror(10);
    QCOMPARE(t.position(), 17.0);
    QCOMPARE(t.height(), 7.0);
    t.shift(-2.5);
    QCOMPARE(t.position(), 14.5);
    QCOMPARE(t.height(), 7.0);
}

void TestSamples::electrodeExtremes_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");

    QTest::newRow("line") << 0.0 << 30.0 << 10.0 << 20.0 << 0.0 << 30.0;
    // Electrodes beyond 1e10 in magnitude are left out of the range, on either side of zero.
    QTest::newRow("remote B and N") << 0.0 << 1e15 << 5.0 << 1e20 << 0.0 << 5.0;
    QTest::newRow("negative remote") << 0.0 << -1e15 << 5.0 << 7.0 << 0.0 << 7.0;
    // With every electrode left out, the results are 1e10 for the minimum and -1e10 for the
    // maximum.
    QTest::newRow("all remote") << 1e15 << -1e15 << 1e20 << -1e20 << 1e10 << -1e10;
    QTest::newRow("5e9 is not beyond 1e10") << 0.0 << 5e9 << 5.0 << 7.0 << 0.0 << 5e9;
}

void TestSamples::electrodeExtremes()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(double, min);
    QFETCH(double, max);

    ZanUnit u(ZanUnit::Key{});
    u.ax = a;
    u.bx = b;
    u.mx = m;
    u.nx = n;
    QCOMPARE(u.minElectrode(), min);
    QCOMPARE(u.maxElectrode(), max);
}

void TestSamples::chargeability()
{
    ZanUnit u = wenner();
    QCOMPARE(u.ipData.windowMean, 4.0);
    // Chargeability here is the absolute window mean times 1000 over 50, so a mean of -2 gives 40.
    QCOMPARE(u.chargeability(), 4.0 * 1000 / 50);
    u.ipData.windowMean = -2;
    QCOMPARE(u.chargeability(), 2.0 * 1000 / 50);
}

void TestSamples::setIpWindowOnInvalidSample()
{
    // Unrecognised layout: the window is applied all the same.
    ZanUnit u(0, 1, 0.005, 2, 1, 1, 1, 0, 0, IpData(20, {QPointF(20, 6), QPointF(20, 4)}), IpWindow(20, 80));
    // This layout makes the sample invalid, and the constructor then leaves the window unapplied.
    QCOMPARE(u.valid, false);
    QVERIFY(u.ipData.window == IpWindow(-1, -1));
    // setIpWindow applies the span anyway: only the window at 40, value 4, starts inside (40, 60).
    u.setIpWindow(IpWindow(40, 60));
    QVERIFY(u.ipData.window == IpWindow(40, 60));
    QCOMPARE(u.ipData.windowMean, 4.0);
}

void TestSamples::zanUnitLayout()
{
    ZanUnit u(ZanUnit::Key{});
    u.enabled = false;
    u.managerName = QStringLiteral("ab");
    u.index = 3;
    u.ax = 0;
    u.bx = 3;
    u.mx = 1;
    u.nx = 2;
    u.txCurrent = 100;
    u.txVoltage = 12000;
    u.rxVoltage = 50;
    u.rxPolarity = -1;
    u.rxSelfPot = -3;
    u.rxQuality = 98;
    u.resistivity = 3.14;
    u.ipData = IpData(20, {QPointF(20, 1.5)});
    u.ipData.applyWindow(IpWindow(20, 80));
    u.center = 1.5;
    u.depth = 0.519;
    u.valid = true;
    u.filterFlag = 1;
    u.options = someOptions();

    // Order: enabled, name, index, the eleven doubles, then IpData's start time, count and window,
    // then centre, depth, validity and the filter mark as a 32-bit integer.
    QByteArray expected = boolean(false) + str16("ab") + i32(3);
    for (double v : {0.0, 3.0, 1.0, 2.0, 100.0, 12000.0, 50.0, -1.0, -3.0, 98.0, 3.14})
        expected += d64(v);
    expected += d64(20) + i32(1) + d64(20) + d64(1.5);
    expected += d64(1.5) + d64(0.519) + boolean(true) + i32(1);
    QCOMPARE(written(u), expected);
    // 1 + 8 + 4 for the DataUnit part, 11 * 8 for the doubles, 8 + 4 + 16 for IpData, 16 for
    // centre and depth, then 1 and 4: 150 bytes.
    QCOMPARE(expected.size(), 1 + 8 + 4 + 88 + 28 + 16 + 1 + 4);

    // Every multi-byte value follows the stream's byte order.
    QByteArray little = boolean(false) + QByteArray::fromHex("04000000 6100 6200") + littleEndian(i32(3));
    // The start time joins the double list here because it follows resistivity directly.
    for (double v : {0.0, 3.0, 1.0, 2.0, 100.0, 12000.0, 50.0, -1.0, -3.0, 98.0, 3.14, 20.0})
        little += littleEndian(d64(v));
    little += littleEndian(i32(1)) + littleEndian(d64(20)) + littleEndian(d64(1.5));
    little += littleEndian(d64(1.5)) + littleEndian(d64(0.519)) + boolean(true) + littleEndian(i32(1));
    QCOMPARE(written(u, QDataStream::LittleEndian), little);
    QDataStream r(&little, QIODevice::ReadOnly);
    r.setVersion(QDataStream::Qt_5_1);
    // The reader must use the same byte order; the status and atEnd checks show every field was
    // consumed.
    r.setByteOrder(QDataStream::LittleEndian);
    ZanUnit back;
    r >> back;
    QCOMPARE(r.status(), QDataStream::Ok);
    QVERIFY(r.atEnd());
    QCOMPARE(back.managerName, QStringLiteral("ab"));
    QCOMPARE(back.index, quint32(3));
    QCOMPARE(back.rxSelfPot, -3.0);
    QCOMPARE(back.resistivity, 3.14);
    QCOMPARE(back.ipData.windows, QVector<QPointF>{QPointF(20, 1.5)});
    QCOMPARE(back.depth, 0.519);
    QCOMPARE(back.valid, true);

    // Null name and high index bit.
    ZanUnit k(ZanUnit::Key{});
    k.managerName = QString();
    k.index = 0xfffffffeu;
    // A null name is written as QDataStream's null-string length with no characters, and the index
    // keeps its high bits; the first byte is the enabled flag, true by default.
    QCOMPARE(written(k).left(9), QByteArray::fromHex("01 ffffffff fffffffe"));
}

void TestSamples::zanUnitReadBack()
{
    ZanUnit u = wenner();
    // A non-ASCII name checks that the UTF-16 form round-trips.
    u.setManagerName(QStringLiteral("Профиль 1")).setIndex(12);
    u.setEnabled(false);
    u.filterFlag = 1;
    QVERIFY(u.ipData.windowMean != 0);

    QByteArray bytes = written(u);
    bytes += i32(42);
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    ZanUnit back;
    s >> back;
    QCOMPARE(s.status(), QDataStream::Ok);
    qint32 marker = 0;
    s >> marker;
    QCOMPARE(marker, 42);

    QCOMPARE(back.enabled, false);
    QCOMPARE(back.managerName, u.managerName);
    QCOMPARE(back.index, quint32(12));
    // filterFlag is written as 1 but always reads back as 0.
    QCOMPARE(back.filterFlag, 0);
    // The window, its mean and the options are not stored: they read as unset.
    ZanUnit want = u;
    want.ipData.windowMean = 0;
    want.ipData.window = IpWindow(-1, -1);
    want.options = MeasurementOptions();
    compareZanUnit(back, want);
    if (QTest::currentTestFailed())
        return;

    // Stored results are taken as they are, not derived again, and a sample
    // keeps its own options when it reads itself.
    ZanUnit odd(ZanUnit::Key{});
    odd.ax = 10;
    odd.bx = 0;
    odd.resistivity = -7;
    odd.valid = false;
    QByteArray oddBytes = written(odd);
    QDataStream o(&oddBytes, QIODevice::ReadOnly);
    o.setVersion(QDataStream::Qt_5_1);
    ZanUnit target = wenner();
    // Reading does not recompute resistivity or validity from the electrodes, and it leaves the
    // target's options from someOptions as they were.
    o >> target;
    QCOMPARE(target.ax, 10.0);
    QCOMPARE(target.bx, 0.0);
    QCOMPARE(target.resistivity, -7.0);
    QCOMPARE(target.valid, false);
    QCOMPARE(target.options.pulse, quint16(2000));
    QCOMPARE(target.options.outputLevel, quint8(75));
}

void TestSamples::zanUnitReadCutShort()
{
    ZanUnit u = wenner();
    u.setManagerName(QStringLiteral("ab")).setIndex(5);
    u.filterFlag = 1;
    const QByteArray whole = written(u);
    // Byte offsets: the sample part (13), the eleven doubles, start time,
    // window count, three windows, centre, depth, validity, filter mark.
    const int windowsAt = 13 + 12 * 8 + 4;
    // Each window is sixteen bytes, so the centre starts at 113 + 48 = 161 and the whole record is
    // 161 + 21 = 182 bytes.
    const int centerAt = windowsAt + 3 * 16;
    QCOMPARE(whole.size(), centerAt + 8 + 8 + 1 + 4);

    // Cuts start at 13, so the name and index are always complete; every shorter input must leave
    // the stream in a failed state.
    for (int cut = 13; cut < whole.size(); ++cut) {
        QByteArray bytes = whole.left(cut);
        QDataStream s(&bytes, QIODevice::ReadOnly);
        s.setVersion(QDataStream::Qt_5_1);
        ZanUnit back = wenner();
        // The target starts from wenner() with a set filter mark, so any field that comes out zero
        // was cleared by the read.
        back.filterFlag = 1;
        s >> back;
        const QString where = QStringLiteral("cut at %1").arg(cut);
        QVERIFY2(s.status() != QDataStream::Ok, qPrintable(where));
        // What the data hold in full is taken; whatever follows reads as zero.
        const double doubles[] = {back.ax, back.bx, back.mx, back.nx, back.txCurrent, back.txVoltage,
                                  back.rxVoltage, back.rxPolarity, back.rxSelfPot, back.rxQuality,
                                  back.resistivity, back.ipData.startTime};
        const double expected[] = {u.ax, u.bx, u.mx, u.nx, u.txCurrent, u.txVoltage, u.rxVoltage,
                                   u.rxPolarity, u.rxSelfPot, u.rxQuality, u.resistivity, u.ipData.startTime};
        for (int i = 0; i < 12; ++i)
            QVERIFY2(doubles[i] == (cut >= 13 + 8 * (i + 1) ? expected[i] : 0.0), qPrintable(where));
        // A window list cut anywhere reads as empty: the windows appear only once all three are
        // present.
        QVERIFY2(back.ipData.windows == (cut >= centerAt ? u.ipData.windows : QVector<QPointF>()),
                 qPrintable(where));
        QVERIFY2(back.center == (cut >= centerAt + 8 ? u.center : 0.0), qPrintable(where));
        QVERIFY2(back.depth == (cut >= centerAt + 16 ? u.depth : 0.0), qPrintable(where));
        // The validity byte is at offset 177, so valid is true only from a cut of 178.
        QVERIFY2(back.valid == (cut >= centerAt + 17), qPrintable(where));
        // Read resets hold however short the data.
        QCOMPARE(back.filterFlag, 0);
        QCOMPARE(back.ipData.windowMean, 0.0);
        QVERIFY(back.ipData.window == IpWindow(-1, -1));
        // The options come from wenner() and survive even a failed read.
        QCOMPARE(back.options.pulse, quint16(2000));
    }
}

void TestSamples::topUnitLayout()
{
    TopUnit t(2, -1);
    t.setManagerName("t").setIndex(1);
    // A TopUnit writes the DataUnit part, then its position and its height as doubles.
    const QByteArray expected = QByteArray::fromHex("01 00000002 0074 00000001 4000000000000000 bff0000000000000");
    QCOMPARE(written(t), expected);

    // The null-string length in the name slot reads back as a null QString, not merely an empty
    // one.
    QByteArray bytes = QByteArray::fromHex("00 ffffffff 00000009 4059000000000000 c024000000000000");
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    TopUnit back(5, 5);
    s >> back;
    QCOMPARE(s.status(), QDataStream::Ok);
    QCOMPARE(back.enabled, false);
    QVERIFY(back.managerName.isNull());
    QCOMPARE(back.index, quint32(9));
    QCOMPARE(back.position(), 100.0);
    QCOMPARE(back.height(), -10.0);
}

QTEST_GUILESS_MAIN(TestSamples)
#include "tst_samples.moc"
