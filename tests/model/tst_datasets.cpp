/*
 * Exercises the two kinds of data set, resistivity samples in ZanManager and topography points in
 * TopManager. The tests cover construction, derived ranges, position shifts, mirroring, enabling
 * and flagging single samples, copying and stream round trips. lineSamples and someInfo build one
 * fixed profile whose known geometry gives the expected ranges, and checkInterval compares bounds
 * to within 1e-9. The layout tests pin the exact bytes a set writes, and the offsets in the
 * damaged-stream tests rely on those bytes.
 */
#include "streambytes.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QDataStream>
#include <QtTest>

#include <cmath>

namespace {

// Eight Wenner alpha readings of 10 m spacing over 0 to 100 m (depth 5.19),
// one dipole-dipole (depth 4.17) and one Schlumberger n = 2 (depth 18.6).
QList<ZanUnit> lineSamples()
{
    QList<ZanUnit> units;
    // Three windows with values 6, 4 and 2; over the window 20 to 80 the tests expect a mean of 4.
    const IpData decay(20, {QPointF(20, 6), QPointF(20, 4), QPointF(20, 2)});
    // Each Wenner has A = a and B = a + 30, with M and N between them. The last one, at a = 70,
    // reaches B = 100, the right end of the position range.
    for (int a = 0; a <= 70; a += 10)
        units.append(ZanUnit(a, a + 30, a + 10, a + 20, 100, 1000, 50, 0, 99, decay, IpWindow(20, 80)));
    units.append(ZanUnit(0, 10, 20, 30, 100, 1000, 50, 0, 99, decay, IpWindow(20, 80)));
    units.append(ZanUnit(0, 100, 40, 60, 100, 1000, 50, 0, 99, decay, IpWindow(20, 80)));
    return units;
}

MeasurementInfo someInfo()
{
    MeasurementInfo info;
    info.instrumentType = 2;
    info.date = QDate(2021, 7, 15);
    info.time = QTime(9, 30, 5, 250);
    info.gpsPosition = QPointF(55.75, 37.62);
    info.cableSpacing = 5;
    info.arrayType = 9;
    info.auxValues = {qMakePair(true, 1.25)};
    info.cableInfo.electrodes = {ElectrodeGrounding{1.5f, true}, ElectrodeGrounding{2.25f, false}};
    info.cableInfo.remoteTx = ElectrodeGrounding{0.5f, true};
    return info;
}

// Gathers the stored index of each disabled sample, in set order.
QList<quint32> disabledIndexes(const ZanManager& m)
{
    QList<quint32> out;
    for (const ZanUnit& u : m.units())
        if (!u.enabled)
            out << u.index;
    return out;
}

// Both bounds are compared to within 1e-9 because the ranges come from floating-point arithmetic.
void checkInterval(const Interval& i, double low, double high)
{
    QVERIFY2(std::fabs(i.low() - low) < 1e-9 && std::fabs(i.high() - high) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2) instead of (%3, %4)").arg(i.low()).arg(i.high()).arg(low).arg(high)));
}

} // namespace

class TestDataSets : public QObject
{
    Q_OBJECT

private slots:
    void zanConstruction();
    void emptySets();
    void invalidSampleReachesZeroDepth();
    void remoteElectrodesDoNotStretch();
    void zanSetPosition();
    void zanSetRotated();
    void enableSamples();
    void collectSamples();
    void samplesAddressedByIndex();
    void pointersAndIpWindow();
    void zanCopy();
    void zanStreamRoundTrip();
    void emptyZanManagerLayout();
    void topManager();
    void topManagerLayout();
    void typedAccessors();
};

void TestDataSets::zanConstruction()
{
    QObject parent;
    const ZanManager m(lineSamples(), someInfo(), QStringLiteral("line.d2d"), &parent);
    QCOMPARE(m.parent(), &parent);
    QCOMPARE(m.type(), int(DataManager::ZanType));
    QCOMPARE(m.name(), QStringLiteral("line.d2d"));
    // Indexes are assigned from list positions, and the set's name is copied into each sample.
    QCOMPARE(m.sampleCount(), 10);
    QCOMPARE(m.isEnabled(), true);
    QCOMPARE(m.isRotated(), false);
    QCOMPARE(m.rotated(), false);
    QCOMPARE(m.position(), 0.0);
    for (int i = 0; i < m.units().size(); ++i) {
        QCOMPARE(m.units().at(i).managerName, QStringLiteral("line.d2d"));
        QCOMPARE(m.units().at(i).index, quint32(i));
    }
    // Positions span the outermost electrodes, 0 and 100. Values span the depths, from the
    // dipole-dipole's 4.17 to the Schlumberger's 18.6.
    checkInterval(m.positionRange(), 0, 100);
    checkInterval(m.valueRange(), 4.17, 18.6);
    QCOMPARE(m.length(), 100.0);
    QCOMPARE(m.measurementInfo().arrayType, 9);
    QCOMPARE(m.measurementInfo().cableInfo.electrodes.size(), 2);

    ZanManager flags(lineSamples(), MeasurementInfo(), "f");
    // setEnabled returns whether the flag changed, so setting the current value returns false.
    QVERIFY(!flags.setEnabled(true));
    QVERIFY(flags.setEnabled(false));
    QCOMPARE(flags.isEnabled(), false);
    QVERIFY(!flags.setEnabled(false));
}

void TestDataSets::emptySets()
{
    const ZanManager z(QList<ZanUnit>(), MeasurementInfo(), "z");
    QCOMPARE(z.sampleCount(), 0);
    // An empty set yields zero-width ranges at 0 and a length of 0.
    checkInterval(z.positionRange(), 0, 0);
    checkInterval(z.valueRange(), 0, 0);
    QCOMPARE(z.length(), 0.0);

    const TopManager t(QList<TopUnit>(), "t");
    QCOMPARE(t.sampleCount(), 0);
    QCOMPARE(t.type(), int(DataManager::TopType));
    checkInterval(t.positionRange(), 0, 0);
    checkInterval(t.valueRange(), 0, 0);
    QCOMPARE(t.length(), 0.0);
}

void TestDataSets::invalidSampleReachesZeroDepth()
{
    QList<ZanUnit> units = lineSamples();
    // M at 10.005 next to A at 10 makes this sample invalid. Its depth pulls the lower value bound
    // from 4.17 down to 0, while its positions stay within 0..100.
    units.append(ZanUnit(10, 20, 10.005, 15, 1, 1, 1));
    QCOMPARE(units.last().valid, false);
    const ZanManager m(units, MeasurementInfo(), "m");
    checkInterval(m.valueRange(), 0, 18.6);
    checkInterval(m.positionRange(), 0, 100);
}

void TestDataSets::remoteElectrodesDoNotStretch()
{
    // Coordinates of 1e15 and beyond are left out of the range, so it spans only the nearer
    // electrodes, 0 to 40.
    const QList<ZanUnit> units = {ZanUnit(0, 1e15, 5, 1e20, 1, 1, 1), ZanUnit(10, 1e15, 20, 30, 1, 1, 1),
                                  ZanUnit(40, -1e15, 35, 37, 1, 1, 1)};
    const ZanManager m(units, MeasurementInfo(), "pp");
    checkInterval(m.positionRange(), 0, 40);
    QCOMPARE(m.length(), 40.0);
}

void TestDataSets::zanSetPosition()
{
    ZanManager m(lineSamples(), MeasurementInfo(), "m");
    double delta = -1;
    // A shift of 0.01 is refused: the call returns false and the position stays at 0, yet delta
    // still reports the requested shift.
    QVERIFY(!m.setPosition(0.01, &delta));
    QCOMPARE(delta, 0.01);
    QCOMPARE(m.position(), 0.0);
    checkInterval(m.positionRange(), 0, 100);

    // Moving to 10 shifts every electrode. The first sample's A goes from 0 to 10, and its centre,
    // the midpoint of A 0 and B 30, goes from 15 to 25.
    QVERIFY(m.setPosition(10, &delta));
    QCOMPARE(delta, 10.0);
    QCOMPARE(m.position(), 10.0);
    checkInterval(m.positionRange(), 10, 110);
    checkInterval(m.valueRange(), 4.17, 18.6);
    QCOMPARE(m.units().first().ax, 10.0);
    QCOMPARE(m.units().first().center, 25.0);

    // 9.995 is only 0.005 from the current 10 and is refused too; delta is measured from the
    // current position.
    QVERIFY(!m.setPosition(9.995, &delta));
    QCOMPARE(delta, 9.995 - 10);
    QCOMPARE(m.position(), 10.0);

    // Going from 10 to -5 is a shift of -15, which moves 10..110 to -5..95.
    QVERIFY(m.setPosition(-5, &delta));
    QCOMPARE(delta, -15.0);
    checkInterval(m.positionRange(), -5, 95);
}

void TestDataSets::zanSetRotated()
{
    ZanManager m(lineSamples(), MeasurementInfo(), "m");
    // Mirroring about position 0 maps x to -x: B 30 becomes -30, the centre becomes -15, and
    // 0..100 becomes -100..0. Depths are unchanged.
    QVERIFY(m.setRotated(true));
    QCOMPARE(m.isRotated(), true);
    checkInterval(m.positionRange(), -100, 0);
    checkInterval(m.valueRange(), 4.17, 18.6);
    QCOMPARE(m.units().first().ax, 0.0);
    QCOMPARE(m.units().first().bx, -30.0);
    QCOMPARE(m.units().first().center, -15.0);

    // Asking for the current state again returns false and changes nothing.
    QVERIFY(!m.setRotated(true));
    checkInterval(m.positionRange(), -100, 0);

    QVERIFY(m.setRotated(false));
    checkInterval(m.positionRange(), 0, 100);
    QCOMPARE(m.units().first().center, 15.0);

    // The axis is the position at the time of the mirror.
    double delta = 0;
    // After moving to 10 the range is 10..110; mirroring about 10 maps x to 20 - x, which gives
    // -90..10.
    QVERIFY(m.setPosition(10, &delta));
    QVERIFY(m.setRotated(true));
    checkInterval(m.positionRange(), -90, 10);
}

void TestDataSets::enableSamples()
{
    ZanManager m(lineSamples(), MeasurementInfo(), "m");
    // Indexes may arrive in any order; the list reads back sorted because disabledIndexes walks
    // the set in order.
    m.enableSamples({5, 1, 3}, false);
    QCOMPARE(disabledIndexes(m), (QList<quint32>{1, 3, 5}));
    m.enableSamples({3}, true);
    QCOMPARE(disabledIndexes(m), (QList<quint32>{1, 5}));
    // Indexes not in the set are skipped.
    m.enableSamples({99, 0, 0x80000000u, 10}, false);
    QCOMPARE(disabledIndexes(m), (QList<quint32>{0, 1, 5}));
    // Disabled samples still count in the ranges.
    checkInterval(m.positionRange(), 0, 100);
}

void TestDataSets::collectSamples()
{
    ZanManager m(lineSamples(), MeasurementInfo(), "m");
    m.enableSamples({2}, false);
    QList<ZanUnit> out;
    out.append(ZanUnit());
    // Samples are appended after whatever out already held, in the requested order. Index 100 is
    // skipped, so the default unit plus four samples make 5. The disabled sample 2 is still
    // collected.
    m.collectSamples({4, 0, 2, 100, 9}, out);
    QCOMPARE(out.size(), 5);
    QCOMPARE(out.at(1).index, quint32(4));
    QCOMPARE(out.at(1).ax, 40.0);
    QCOMPARE(out.at(2).index, quint32(0));
    QCOMPARE(out.at(3).index, quint32(2));
    QCOMPARE(out.at(3).enabled, false);
    QCOMPARE(out.at(4).index, quint32(9));
    QCOMPARE(out.at(4).managerName, QStringLiteral("m"));
    QCOMPARE(m.sampleCount(), 10);

    QList<ZanUnit> none;
    m.collectSamples({10, 11}, none);
    QVERIFY(none.isEmpty());
}

void TestDataSets::samplesAddressedByIndex()
{
    // A set read from a stream whose samples carry the indexes 10, 20, 30.
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_5_1);
        // The hand-written header follows setHead: two ranges, a double, two flags, a double and
        // the name, then the sample count.
        s << Interval(0, 0) << Interval(0, 0) << 0.0 << true << false << 0.0 << QStringLiteral("x");
        s << qint32(3);
        const QList<ZanUnit> units = lineSamples();
        for (int i = 0; i < 3; ++i) {
            ZanUnit u = units.at(i);
            // Indexes 10, 20 and 30 differ from the list positions 0, 1 and 2. This separates
            // addressing by index from addressing by position.
            u.setManagerName("x").setIndex(quint32(10 * (i + 1)));
            s << u;
        }
        // An empty MeasurementInfo closes the stream, as it closes every written set.
        s << MeasurementInfo();
    }
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    ZanManager m(s);
    QCOMPARE(s.status(), QDataStream::Ok);
    QCOMPARE(m.sampleCount(), 3);

    // enableSamples matches the stored index: only 20 exists, so 1 and 2 are ignored.
    m.enableSamples({20, 1, 2}, false);
    QCOMPARE(disabledIndexes(m), QList<quint32>{20});

    // setFilterFlags goes by list position instead: 0 and 2 flag the first and third samples,
    // whose indexes are 10 and 30.
    m.setFilterFlags({0, 2}, 1);
    QCOMPARE(m.units().at(0).filterFlag, 1);
    QCOMPARE(m.units().at(1).filterFlag, 0);
    QCOMPARE(m.units().at(2).filterFlag, 1);
    m.setFilterFlags({2}, 0);
    QCOMPARE(m.units().at(2).filterFlag, 0);

    QList<ZanUnit> out;
    // collectSamples matches stored indexes and keeps the requested order; 0 matches nothing.
    m.collectSamples({30, 0, 10}, out);
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(0).index, quint32(30));
    QCOMPARE(out.at(1).index, quint32(10));
}

void TestDataSets::pointersAndIpWindow()
{
    ZanManager m(lineSamples(), MeasurementInfo(), "m");
    m.enableSamples({0}, false);
    const ZanUnit marker;
    QList<const ZanUnit*> pointers{&marker};
    // The pointers are appended after the marker and point into the set's own list, not at copies.
    m.appendUnitPointers(pointers);
    QCOMPARE(pointers.size(), 11);
    QCOMPARE(pointers.first(), &marker);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(pointers.at(i + 1), &m.units().at(i));

    QCOMPARE(m.units().at(3).ipData.windowMean, 4.0);
    // setIpWindow recomputes every sample's windowMean. 20..80 gave 4, the mean of 6, 4 and 2;
    // 40..80 gives 3, the mean of 4 and 2.
    m.setIpWindow(IpWindow(40, 80));
    for (const ZanUnit& u : m.units()) {
        QVERIFY(u.ipData.window == IpWindow(40, 80));
        QCOMPARE(u.ipData.windowMean, 3.0);
    }
}

void TestDataSets::zanCopy()
{
    QObject parent;
    ZanManager m(lineSamples(), someInfo(), "m", &parent);
    double delta = 0;
    m.setPosition(20, &delta);
    m.setRotated(true);
    m.setEnabled(false);
    m.enableSamples({4}, false);

    // The copy keeps the QObject parent along with the position, the mirroring, the enabled flags
    // and the measurement info.
    const ZanManager copy(m);
    QCOMPARE(copy.parent(), &parent);
    QCOMPARE(copy.name(), m.name());
    QCOMPARE(copy.isEnabled(), false);
    QCOMPARE(copy.isRotated(), true);
    QCOMPARE(copy.position(), 20.0);
    QCOMPARE(copy.sampleCount(), 10);
    checkInterval(copy.positionRange(), m.positionRange().low(), m.positionRange().high());
    checkInterval(copy.valueRange(), 4.17, 18.6);
    QCOMPARE(copy.length(), m.length());
    QCOMPARE(copy.units().at(4).enabled, false);
    QCOMPARE(copy.measurementInfo().date, QDate(2021, 7, 15));

    // The copy is independent of the original.
    m.enableSamples({4}, true);
    m.setPosition(0, &delta);
    QCOMPARE(copy.units().at(4).enabled, false);
    QCOMPARE(copy.position(), 20.0);
}

void TestDataSets::zanStreamRoundTrip()
{
    // A non-ASCII name with spaces and a colon must pass through the stream unchanged.
    ZanManager m(lineSamples(), someInfo(), QStringLiteral("Профиль.d2d : 2"));
    double delta = 0;
    m.setPosition(12.5, &delta);
    m.setRotated(true);
    m.enableSamples({1, 7}, false);
    m.setFilterFlags({0, 1}, 1);

    QByteArray bytes = writtenSet(m);
    {
        // An extra qint32 after the set checks that the reader consumes exactly the set's bytes
        // and no more.
        QDataStream s(&bytes, QIODevice::Append);
        s.setVersion(QDataStream::Qt_5_1);
        s << qint32(42);
    }
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    ZanManager back(s);
    qint32 marker = 0;
    s >> marker;
    QCOMPARE(marker, 42);
    QCOMPARE(s.status(), QDataStream::Ok);

    // The parent is not stored, so a set read back has none.
    QCOMPARE(back.parent(), static_cast<QObject*>(nullptr));
    QCOMPARE(back.name(), m.name());
    QCOMPARE(back.isEnabled(), true);
    QCOMPARE(back.isRotated(), true);
    QCOMPARE(back.position(), 12.5);
    QCOMPARE(back.sampleCount(), 10);
    checkInterval(back.positionRange(), m.positionRange().low(), m.positionRange().high());
    checkInterval(back.valueRange(), m.valueRange().low(), m.valueRange().high());
    QCOMPARE(back.length(), m.length());
    QCOMPARE(disabledIndexes(back), (QList<quint32>{1, 7}));
    for (int i = 0; i < 10; ++i) {
        const ZanUnit& a = m.units().at(i);
        const ZanUnit& b = back.units().at(i);
        QCOMPARE(b.managerName, a.managerName);
        QCOMPARE(b.index, a.index);
        QCOMPARE(b.ax, a.ax);
        QCOMPARE(b.bx, a.bx);
        QCOMPARE(b.center, a.center);
        QCOMPARE(b.depth, a.depth);
        QCOMPARE(b.resistivity, a.resistivity);
        QCOMPARE(b.valid, a.valid);
        // Filter flags, pulse options and the window mean do not come back from the stream.
        // windowMean returns only once setIpWindow recomputes it.
        QCOMPARE(b.filterFlag, 0);
        QCOMPARE(b.options.pulse, quint16(0));
        QCOMPARE(b.ipData.windowMean, 0.0);
    }
    back.setIpWindow(IpWindow(20, 80));
    QCOMPARE(back.units().at(3).ipData.windowMean, 4.0);

    const MeasurementInfo& info = back.measurementInfo();
    QCOMPARE(info.instrumentType, 2);
    QCOMPARE(info.date, QDate(2021, 7, 15));
    QCOMPARE(info.time, QTime(9, 30, 5, 250));
    QCOMPARE(info.gpsPosition, QPointF(55.75, 37.62));
    QCOMPARE(info.cableSpacing, 5.0);
    QCOMPARE(info.arrayType, 9);
    QCOMPARE(info.auxValues.size(), 1);
    QCOMPARE(info.cableInfo.electrodes.size(), 2);
    QCOMPARE(info.cableInfo.electrodes.at(1).resistance, 2.25f);
    QCOMPARE(info.cableInfo.remoteTx.enabled, true);
}

void TestDataSets::emptyZanManagerLayout()
{
    // Pins the exact bytes of an empty set with default info; the offsets in the damaged-stream
    // tests depend on this layout.
    const ZanManager m(QList<ZanUnit>(), MeasurementInfo(), "Z");
    const QByteArray expected = QByteArray::fromHex(
        "0000000000000000 0000000000000000 0000000000000000 0000000000000000" // ranges
        "0000000000000000 01 00 0000000000000000"                               // length, flags, position
        "00000002 005a 00000000"                                                // name, no samples
        "00000000 0000000000256859 00000000"                                    // instrument, date, time
        "0000000000000000 0000000000000000 0000000000000000 00000000"           // gps, spacing, array
        "00000000"                                                              // no aux values
        "00000000 000000000000000000 000000000000000000");                      // cable
    QCOMPARE(writtenSet(m), expected);
}

void TestDataSets::topManager()
{
    // The points are listed out of position order. The length 10 matches the path through them in
    // position order, 0 to 3 to 6: two 3-4-5 segments of 5, not the 11 of the listed order.
    TopManager t({TopUnit(0, 0), TopUnit(6, 0), TopUnit(3, 4)}, "relief.top");
    QCOMPARE(t.type(), int(DataManager::TopType));
    QCOMPARE(t.sampleCount(), 3);
    checkInterval(t.positionRange(), 0, 6);
    checkInterval(t.valueRange(), 0, 4);
    QCOMPARE(t.length(), 10.0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t.units().at(i).managerName, QStringLiteral("relief.top"));
        QCOMPARE(t.units().at(i).index, quint32(i));
    }

    double delta = 0;
    // A shift of -0.01 is refused here just as in resistivity sets.
    QVERIFY(!t.setPosition(-0.01, &delta));
    // Moving to 2 shifts every position by 2, so the third point goes from 3 to 5; heights stay
    // the same.
    QVERIFY(t.setPosition(2, &delta));
    checkInterval(t.positionRange(), 2, 8);
    QCOMPARE(t.units().at(2).position(), 5.0);
    QCOMPARE(t.units().at(2).height(), 4.0);
    // Mirroring about 2 maps x to 4 - x: 5 becomes -1 and 2..8 becomes -4..2. The length is
    // unchanged.
    QVERIFY(t.setRotated(true));
    checkInterval(t.positionRange(), -4, 2);
    QCOMPARE(t.units().at(2).position(), -1.0);
    QCOMPARE(t.length(), 10.0);
    QVERIFY(!t.setRotated(true));

    // 7 is past the last index and is skipped.
    t.enableSamples({2, 7, 0}, false);
    QCOMPARE(t.units().at(0).enabled, false);
    QCOMPARE(t.units().at(1).enabled, true);
    QCOMPARE(t.units().at(2).enabled, false);

    QList<const TopUnit*> pointers;
    t.appendUnitPointers(pointers);
    QCOMPARE(pointers.size(), 3);
    QCOMPARE(pointers.at(1), &t.units().at(1));

    // The copy carries the position, the mirroring and the sample flags.
    const TopManager copy(t);
    QCOMPARE(copy.position(), 2.0);
    QCOMPARE(copy.isRotated(), true);
    QCOMPARE(copy.length(), 10.0);
    QCOMPARE(copy.units().at(0).enabled, false);
}

void TestDataSets::topManagerLayout()
{
    const TopManager t({TopUnit(1, 2), TopUnit(4, 6)}, "T");
    const QByteArray expected = QByteArray::fromHex(
        "3ff0000000000000 4010000000000000 4000000000000000 4018000000000000" // ranges
        "4014000000000000 01 00 0000000000000000 00000002 0054"               // length 5, flags, position, name
        "00000002"
        "01 00000002 0054 00000000 3ff0000000000000 4000000000000000"
        "01 00000002 0054 00000001 4010000000000000 4018000000000000");
    QCOMPARE(writtenSet(t), expected);

    // Stored ranges and length are not trusted: they come from the points.
    QByteArray stale = expected;
    // The first 40 bytes, the ranges and the length, are overwritten with other values; byte 41 is
    // the second flag byte.
    stale.replace(0, 40, QByteArray::fromHex("c059000000000000 4059000000000000 0000000000000000"
                                             "0000000000000000 408f400000000000"));
    stale[41] = 1; // rotated
    QDataStream s(&stale, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    const TopManager back(s);
    QCOMPARE(s.status(), QDataStream::Ok);
    // atEnd confirms the reader consumed every byte of the set.
    QVERIFY(s.atEnd());
    QCOMPARE(back.name(), QStringLiteral("T"));
    QCOMPARE(back.isRotated(), true);
    QCOMPARE(back.sampleCount(), 2);
    // Ranges and length are rebuilt from the points (1, 2) and (4, 6): positions 1..4, values
    // 2..6, and length 5, the distance between the two points.
    checkInterval(back.positionRange(), 1, 4);
    checkInterval(back.valueRange(), 2, 6);
    QCOMPARE(back.length(), 5.0);
    // The rotated flag is restored without mirroring the stored points again, so the second point
    // stays at 4.
    QCOMPARE(back.units().at(1).position(), 4.0);
    QCOMPARE(back.units().at(1).managerName, QStringLiteral("T"));
}

// Each kind of data set answers to its own accessor only.
void TestDataSets::typedAccessors()
{
    ZanManager zan(lineSamples(), MeasurementInfo(), "z");
    TopManager top({TopUnit(0, 1)}, "t");
    DataManager* z = &zan;
    DataManager* t = &top;
    QCOMPARE(z->asZanManager(), &zan);
    QCOMPARE(z->asTopManager(), nullptr);
    QCOMPARE(t->asTopManager(), &top);
    QCOMPARE(t->asZanManager(), nullptr);
    // The const overloads must give the same answers as the non-const ones.
    const DataManager* cz = z;
    const DataManager* ct = t;
    QCOMPARE(cz->asZanManager(), &zan);
    QCOMPARE(ct->asZanManager(), nullptr);
    QCOMPARE(ct->asTopManager(), &top);
    QCOMPARE(cz->asTopManager(), nullptr);
}

QTEST_GUILESS_MAIN(TestDataSets)
#include "tst_datasets.moc"
