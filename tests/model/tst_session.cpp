/*
 * Exercises the session file format and the measurement record's calculations. bytesOf writes a
 * record at the session stream version, and readFrom reads it back and reports whether every byte
 * was consumed. fullSession builds a file with every field set, and countOffsets finds where its
 * stored counts lie so that putCount can overwrite them. The layout rows pin exact bytes. The
 * damage and truncation tests check that a short or corrupt file reads as if it ended inside the
 * damaged container, and decodeSessionFile must give the same result as reading record by record.
 */
#include "sessionauxrecords.h"
#include "sessionfile.h"
#include "sessionrecords.h"
#include "streambytes.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

namespace {

// The bytes a record gives at the session files' stream version.
template <typename T>
QByteArray bytesOf(const T& value)
{
    return written(value, sessionStreamVersion);
}

// Reads a T from bytes; clean = read without error and every byte consumed.
template <typename T>
T readFrom(const QByteArray& bytes, bool* clean = nullptr)
{
    QDataStream s(bytes);
    s.setVersion(sessionStreamVersion);
    T value;
    s >> value;
    // Checking atEnd as well as the status catches a reader that stops before the record's last
    // byte, which the status alone would not show.
    if (clean)
        *clean = s.status() == QDataStream::Ok && s.atEnd();
    return value;
}

QByteArray hex(const char* text)
{
    // Spaces in the text only group the bytes for reading; they are removed before fromHex.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A device that cannot tell its size, like a socket or a pipe.
class SequentialBuffer : public QIODevice
{
public:
    // Opened at construction, so a QDataStream can read from it straight away.
    explicit SequentialBuffer(const QByteArray& data) : data(data) { open(QIODevice::ReadOnly); }
    // Returning true makes the device report no total size, as a pipe would.
    bool isSequential() const override { return true; }
    // Counts the bytes not yet handed out plus any the base class still holds in its read buffer.
    qint64 bytesAvailable() const override { return data.size() - offset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        // Copies at most what is left, so at the end it returns 0 and the stream sees no more
        // data.
        const qint64 n = qMin<qint64>(max, data.size() - offset);
        memcpy(out, data.constData() + offset, size_t(n));
        offset += n;
        return n;
    }
    // Writing fails with -1; the device is read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data;
    qint64 offset = 0;
};

// Builds a measurement whose electrodes start at a and whose result holds rx as received voltage
// and ipValues IP samples, with every other field fixed.
q7vSessionDataUnit sampleUnit(quint16 a, float rx, int ipValues)
{
    q7vSessionDataUnit u;
    u.spareA = 0.5f;
    u.spareB = -0.25f;
    u.k = 12.5f;
    u.rho = 33.0f;
    u.stepMask = 0x05;
    u.spareFlag1 = true;
    // Electrodes are a, a+3, a+1, a+2 in the order a, b, m, n; for a = 2 that gives b = 5, which
    // fileRoundTrip checks.
    u.electrodes = SessionElectrodes{a, quint16(a + 3), quint16(a + 1), quint16(a + 2), -7};
    u.result.txVoltage = 120000.0f;
    u.result.txCurrent = 250.0f;
    u.result.rxVoltage = rx;
    u.result.m = 4.5f;
    u.result.rxSelfPot = -3.0f;
    // Samples fall as 10/(i+1): 10, 5, 3.33, 2.5 and so on, so sample 3 is 2.5.
    for (int i = 0; i < ipValues; ++i)
        u.result.ipSamples.append(10.0f / float(i + 1));
    u.result.q = 0.75f;
    u.result.valid = true;
    u.result.settings.pulseCode = 7;
    // The IP flag and window count follow the sample count here, though the stream keeps the
    // window count apart from the samples (see settingsNotStored).
    u.result.settings.ip = ipValues > 0;
    u.result.settings.ipWindows = qint16(ipValues);
    u.result.settings.deviation = 2.5f;
    u.result.settings.minStacking = 2;
    u.result.settings.maxStacking = 9;
    u.result.settings.outputLevel = 100;
    return u;
}

// A session with something in every field.
SessionFile fullSession()
{
    SessionFile f;
    f.header.cableSpacing = 2.5f;
    f.header.cables = 3;
    f.header.spareInt1 = -1;
    f.header.spareInt2 = 77;
    f.header.spareFloat = 1.25f;
    f.header.spareFloats = {1.0f, -2.0f};
    f.header.spareMap.insert(7, 70);
    f.header.spareMap.insert(200, 1);
    f.protocol = {ProtocolStep{0, 2}, ProtocolStep{19, 1}};
    for (int i = 0; i < 3; ++i)
        f.cableInfo.electrodes.append(ElectrodeGrounding{1.5f * float(i), i != 1});
    f.cableInfo.remoteTx = ElectrodeGrounding{9.0f, true};
    // Both remote electrodes get points, keyed by their reserved codes, beside line electrodes 1
    // to 4.
    f.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(-500.0f, 1.0f, 2.0f));
    f.electrodePoints.insert(remoteRxElectrode, ElectrodePoint(500.0f, 3.0f, 4.0f));
    for (quint16 i = 1; i <= 4; ++i)
        f.electrodePoints.insert(i, ElectrodePoint(2.5f * float(i - 1), 0.0f, 0.5f));
    // Three measurements with 3, 0 and 10 IP samples, so both empty and longer sample lists are
    // stored.
    f.measurements = {sampleUnit(0, 50.0f, 3), sampleUnit(1, -20.0f, 0), sampleUnit(2, 1e-3f, 10)};
    f.gps.spareFlag2 = true;
    f.gps.latitude = 55.75f;
    f.gps.longitude = 37.625f;
    f.gps.date = QDate(2021, 6, 30);
    f.gps.time = QTime(13, 45, 10, 500);
    return f;
}

// Offsets of the stored counts inside the bytes of fullSession().
struct Offsets
{
    // Byte offsets from the start of the file of each stored 4-byte count: the header's spare map
    // and spare float list, the four top-level containers, and the first measurement's IP samples.
    int spareMap, spareFloats, protocol, cableInfo, electrodePoints, measurements, ipSamples;

    // The places by name, in file order.
    QVector<QPair<QString, int>> named() const
    {
        return {{"spareMap", spareMap},
                {"spareFloats", spareFloats},
                {"protocol", protocol},
                {"cableInfo", cableInfo},
                {"electrodePoints", electrodePoints},
                {"measurements", measurements},
                {"ipSamples", ipSamples}};
    }
};

// Header offsets come from fixed field widths; later ones add the written size of each record
// before them, so they follow the file's contents.
Offsets countOffsets(const SessionFile& f)
{
    Offsets o;
    // Skips the 4-byte magic and the header fields before the map: an 8-byte spacing, a 1-byte
    // cable count and two 4-byte integers, 21 bytes in all, as in the header layout rows.
    o.spareMap = 4 + 8 + 1 + 4 + 4;
    // After the map's count come 2 bytes per entry and an 8-byte float; for fullSession's two
    // entries the float list's count lies 4 + 4 + 8 = 16 bytes past the map's.
    o.spareFloats = o.spareMap + 4 + 2 * f.header.spareMap.size() + 8;
    // The protocol follows the magic and the whole header.
    o.protocol = 4 + bytesOf(f.header).size();
    o.cableInfo = o.protocol + bytesOf(f.protocol).size();
    o.electrodePoints = o.cableInfo + bytesOf(f.cableInfo).size();
    o.measurements = o.electrodePoints + bytesOf(f.electrodePoints).size();
    // Past the 4-byte list count, the first measurement holds four 8-byte fields, 3 flag bytes, 9
    // electrode bytes and four more 8-byte fields before its sample count, 80 bytes in all.
    o.ipSamples = o.measurements + 4 + 4 * 8 + 3 + 9 + 4 * 8; // first measurement's samples
    return o;
}

// Writes the count most significant byte first, as QDataStream does: 0x01020304 becomes 01 02 03
// 04.
void putCount(QByteArray& bytes, int offset, quint32 count)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((count >> (24 - 8 * i)) & 0xFF);
}

// The file read record by record through the single-record stream readers,
// a grounding count that cannot fit being read like the end of the file.
QDataStream::Status readRecordByRecord(const QByteArray& bytes, SessionFile& f, qint64* used)
{
    QDataStream s(bytes);
    s.setVersion(sessionStreamVersion);
    s >> f.magic >> f.header >> f.protocol;
    // The status before the grounding list tells a failure that starts there from one carried over
    // from the header or protocol.
    const QDataStream::Status before = s.status();
    s >> f.cableInfo;
    // Only a failure that starts in the grounding list becomes an early end: the list is emptied
    // and the stream moved past the last byte, so the records after it read nothing.
    if (before == QDataStream::Ok && s.status() == QDataStream::ReadCorruptData) {
        f.cableInfo = CableInfo();
        s.device()->seek(bytes.size());
        // setStatus is ignored while the status is not Ok, so it is reset first.
        s.resetStatus();
        s.setStatus(QDataStream::ReadPastEnd);
    }
    s >> f.electrodePoints >> f.measurements >> f.gps;
    *used = s.device()->pos();
    return s.status();
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies the rows for the test of the
// same name.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void minimalFile();
    void fileRoundTrip();
    void floatFromDouble();
    void dateAndTime_data();
    void dateAndTime();
    void settingsNotStored();
    void truncatedFile();
    void damagedCount_data();
    void damagedCount();
    void damagedCountSequential();
    void decoderMatchesRecordReaders_data();
    void decoderMatchesRecordReaders();
    void trailingBytesUnread();
    void protocolDescriptionLines();
    void configure_data();
    void configure();
    void configureStoresSpares();
    void configureZeroSpacing();
    void computeResistivity_data();
    void computeResistivity();
    void gpsReset();
    void auxRecords();
};

void TestSession::layout_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("rewritten"); // expected read back and written again
    QTest::addColumn<bool>("clean");

    // Each row carries the written bytes, the expected bytes, whether the expected bytes read back
    // with nothing left over, and that read-back value written again, so one hex string checks
    // writing, reading and the round trip.
    auto row = [](const char* name, const auto& value, const QByteArray& expected) {
        using T = std::decay_t<decltype(value)>;
        bool clean = false;
        const T back = readFrom<T>(expected, &clean);
        QTest::newRow(name) << bytesOf(value) << expected << bytesOf(back) << clean;
    };

    row("step", ProtocolStep{5, 0x0102}, hex("05 0102"));
    row("point", ElectrodePoint(1.5f, -2.0f, 0.1f),
        hex("3FF8000000000000 C000000000000000 3FB99999A0000000"));
    row("electrodes", SessionElectrodes{1, 0xFFFF, 0xFFFE, 0x0203, -1}, hex("0001 FFFF FFFE 0203 FF"));
    // A default-constructed record has fixed bytes, so the defaults are part of the format.
    row("settings default", AcquisitionSettings(), hex("0002 00 0000 3FF0000000000000 03 05 19"));
    row("gps default", SessionGps(),
        hex("00 00 0000000000000000 0000000000000000 00256859 00000000"));
    row("header default", SessionHeader(),
        hex("4014000000000000 02 00000000 00000000 00000000 0000000000000000 00000000"));

    SessionHeader h;
    h.cables = 1;
    h.spareInt1 = 0x01020304;
    h.spareInt2 = -2;
    h.spareMap.insert(1, 10);
    h.spareMap.insert(200, 20);
    h.spareFloat = 0.5f;
    h.spareFloats = {2.0f};
    // The spare map goes from the largest key to the smallest, before the float.
    row("header filled", h,
        hex("4014000000000000 01 01020304 FFFFFFFE 00000002 C814 010A 3FE0000000000000 "
            "00000001 4000000000000000"));

    // The row fixes the record's order: four leading 8-byte fields, the mask and two flag bytes,
    // the electrodes, the result's values around its sample list, then the settings as in the
    // settings row.
    q7vSessionDataUnit u;
    u.stepMask = 0x05;
    u.spareFlag1 = true;
    u.electrodes = SessionElectrodes{1, 2, 3, 4, 0};
    u.result.txVoltage = 2.0f;
    u.result.txCurrent = 4.0f;
    u.result.rxVoltage = 0.5f;
    u.result.m = 3.0f;
    u.result.rxSelfPot = -1.0f;
    u.result.ipSamples = {0.25f};
    u.result.q = 1.0f;
    u.result.valid = true;
    row("measurement", u,
        hex("0000000000000000 0000000000000000 3FF0000000000000 0000000000000000 05 01 00 "
            "0001 0002 0003 0004 00 "
            "4000000000000000 4010000000000000 3FE0000000000000 BFF0000000000000 "
            "00000001 3FD0000000000000 4008000000000000 3FF0000000000000 01 "
            "0002 00 0000 3FF0000000000000 03 05 19"));
}

void TestSession::layout()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, rewritten);
    QFETCH(bool, clean);
    // Compared as hex, so a failure prints readable bytes.
    QCOMPARE(written.toHex(), expected.toHex());
    QVERIFY(clean);
    QCOMPARE(rewritten.toHex(), expected.toHex());
}

void TestSession::minimalFile()
{
    // An empty session still writes the magic, a default header, zero counts and a default GPS
    // record.
    const QByteArray bytes = sessionFileBytes(SessionFile());
    QCOMPARE(bytes.size(), 97);
    QCOMPARE(bytes.left(4).toHex(), QByteArray("33114422"));

    bool clean = false;
    const SessionFile f = readFrom<SessionFile>(bytes, &clean);
    QVERIFY(clean);
    QCOMPARE(f.magic, sessionMagic);
    QCOMPARE(f.header.cableSpacing, 5.0f);
    QCOMPARE(int(f.header.cables), 2);
    QVERIFY(f.protocol.isEmpty());
    QVERIFY(f.cableInfo.electrodes.isEmpty());
    QVERIFY(f.electrodePoints.isEmpty());
    QVERIFY(f.measurements.isEmpty());
    // A default GPS record holds 1 January 2000 and midnight, not null values.
    QCOMPARE(f.gps.date, QDate(2000, 1, 1));
    QCOMPARE(f.gps.time, QTime(0, 0));
}

void TestSession::fileRoundTrip()
{
    const SessionFile original = fullSession();
    const QByteArray bytes = sessionFileBytes(original);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("a.q7vSession");
    // The written file must match sessionFileBytes byte for byte.
    QVERIFY(writeSessionFile(path, original));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    // Writing into a directory that does not exist reports failure.
    QVERIFY(!writeSessionFile(dir.filePath("missing/b.q7vSession"), original));

    bool clean = false;
    const SessionFile f = readFrom<SessionFile>(bytes, &clean);
    QVERIFY(clean);
    // Reading and writing again reproduces the same bytes, so no stored field is lost or altered.
    QCOMPARE(sessionFileBytes(f), bytes);

    // The map is stored largest key first, yet its keys come back in ascending order.
    QCOMPARE(f.header.spareMap.keys(), (QList<quint8>{7, 200}));
    QCOMPARE(f.protocol.size(), 2);
    QCOMPARE(int(f.protocol[1].arrayCode), 19);
    QCOMPARE(f.cableInfo.electrodes.size(), 3);
    QCOMPARE(f.cableInfo.remoteTx.resistance, 9.0f);
    // Remote electrodes' keys sort after the line electrodes.
    QCOMPARE(f.electrodePoints.keys(),
             (QList<quint16>{1, 2, 3, 4, remoteRxElectrode, remoteTxElectrode}));
    QCOMPARE(f.electrodePoints.value(3).x, 5.0f);
    QCOMPARE(f.measurements.size(), 3);
    const q7vSessionDataUnit& u = f.measurements[2];
    QCOMPARE(u.electrodes.b, quint16(5));
    QCOMPARE(int(u.electrodes.spareByte), -7);
    QCOMPARE(u.result.rxVoltage, 1e-3f);
    QCOMPARE(u.result.ipSamples.size(), 10);
    QCOMPARE(u.result.ipSamples[3], 2.5f);
    QCOMPARE(int(u.result.settings.outputLevel), 100);
    QCOMPARE(f.gps.latitude, 55.75f);
    QCOMPARE(f.gps.date, QDate(2021, 6, 30));
    QCOMPARE(f.gps.time, QTime(13, 45, 10, 500));
}

void TestSession::floatFromDouble()
{
    // These stored doubles differ from the pattern written for 0.1f in the point row, yet still
    // read as 0.1f, because the reader narrows the stored value to float.
    const ElectrodePoint p =
        readFrom<ElectrodePoint>(hex("3FB999999999999A 3FB999999999999A 3FB999999999999A"));
    QCOMPARE(p.x, 0.1f);
    QCOMPARE(p.z, 0.1f);
}

void TestSession::dateAndTime_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    // The GPS fields ahead of the date, all zero, so the rows differ only in the stored date and
    // time.
    const QByteArray head = hex("00 00 0000000000000000 0000000000000000");
    // The null date and the null time each have their own stored form.
    QTest::newRow("null date, null time") << head + hex("00000000 FFFFFFFF") << QDate() << QTime();
    QTest::newRow("midnight") << head + hex("00256859 00000000") << QDate(2000, 1, 1) << QTime(0, 0);
    QTest::newRow("afternoon") << head + hex("00256859 02FAF080") << QDate(2000, 1, 1)
                               << QTime(13, 53, 20);
}

void TestSession::dateAndTime()
{
    QFETCH(QByteArray, stored);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    bool clean = false;
    const SessionGps g = readFrom<SessionGps>(stored, &clean);
    QVERIFY(clean);
    // Comparing isNull separately makes a null date or time that reads back as a real one fail
    // plainly.
    QCOMPARE(g.date.isNull(), date.isNull());
    QCOMPARE(g.date, date);
    QCOMPARE(g.time.isNull(), time.isNull());
    QCOMPARE(g.time, time);
}

void TestSession::settingsNotStored()
{
    q7vSessionDataUnit u;
    u.result.settings.pulseCode = 7;
    u.result.settings.ipWindows = 10; // no IP values: the two are independent
    u.result.settings.pulseTime = 1000;
    u.result.settings.startTime = 1;
    u.result.settings.gapTime = 2;
    u.result.settings.windowTime = 3;
    // A fresh unit is read, so fields absent from the stream keep whatever a new unit holds.
    const q7vSessionDataUnit back = readFrom<q7vSessionDataUnit>(bytesOf(u));
    QCOMPARE(int(back.result.settings.pulseCode), 7);
    QCOMPARE(int(back.result.settings.ipWindows), 10);
    QVERIFY(back.result.ipSamples.isEmpty());
    // The four timing values are not in the stream: they come back as 80 and 20, not as set above.
    QCOMPARE(int(back.result.settings.pulseTime), 80);
    QCOMPARE(int(back.result.settings.startTime), 20);
    QCOMPARE(int(back.result.settings.gapTime), 20);
    QCOMPARE(int(back.result.settings.windowTime), 20);
}

void TestSession::truncatedFile()
{
    const SessionFile original = fullSession();
    const QByteArray bytes = sessionFileBytes(original);
    // Every proper prefix of the file, from empty to one byte short.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        QDataStream s(bytes.left(cut));
        s.setVersion(sessionStreamVersion);
        SessionFile f;
        s >> f;
        // Each cut must end as ReadPastEnd, never Ok or ReadCorruptData; the cut length names the
        // failing case.
        QVERIFY2(s.status() == QDataStream::ReadPastEnd, qPrintable(QString::number(cut)));
        // Whatever was cut reads as 0: the time stamp is the last field.
        QCOMPARE(f.gps.time, QTime(0, 0));
        // Containers are all or nothing: a cut inside one leaves it empty rather than partly
        // filled.
        QVERIFY(f.measurements.isEmpty() || f.measurements.size() == original.measurements.size());
        QVERIFY(f.protocol.isEmpty() || f.protocol.size() == original.protocol.size());
        QVERIFY(f.electrodePoints.isEmpty()
                || f.electrodePoints.size() == original.electrodePoints.size());
    }
    // Cut inside the measurement list: no measurements, nothing after them.
    const Offsets o = countOffsets(original);
    // The first measurement takes 137 bytes after the 4-byte count (113 plus 8 per IP sample), so
    // 150 cuts inside the second one; even the complete first measurement is dropped.
    QDataStream s(bytes.left(o.measurements + 150));
    s.setVersion(sessionStreamVersion);
    SessionFile f;
    s >> f;
    QCOMPARE(f.electrodePoints.size(), 6);
    QVERIFY(f.measurements.isEmpty());
    QCOMPARE(f.gps.latitude, 0.0f);
    QVERIFY(f.gps.date.isNull());
}

void TestSession::damagedCount_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<quint32>("count");
    // What is read intact before the damaged count.
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("groundings");
    QTest::addColumn<int>("points");

    struct Place
    {
        const char* where;
        int steps, groundings, points;
    };
    // What stays intact grows with the place: damage in the header or protocol leaves nothing, in
    // the grounding list only the two steps, and the IP count lies inside the measurements, so it
    // keeps as much as the measurements' own count.
    const Place places[] = {{"spareMap", 0, 0, 0},        {"spareFloats", 0, 0, 0},
                            {"protocol", 0, 0, 0},        {"cableInfo", 2, 0, 0},
                            {"electrodePoints", 2, 3, 0}, {"measurements", 2, 3, 6},
                            {"ipSamples", 2, 3, 6}};
    for (const Place& p : places) {
        // Counts far beyond the file's size, including ones that are negative as signed 32-bit
        // values.
        for (quint32 count : {quint32(0xFFFFFFFF), quint32(0x80000000), quint32(1000000)}) {
            QTest::newRow(qPrintable(QString("%1 %2").arg(p.where).arg(count)))
                << QString(p.where) << count << p.steps << p.groundings << p.points;
        }
    }
}

void TestSession::damagedCount()
{
    QFETCH(QString, where);
    QFETCH(quint32, count);
    QFETCH(int, steps);
    QFETCH(int, groundings);
    QFETCH(int, points);
    const SessionFile original = fullSession();
    QByteArray bytes = sessionFileBytes(original);
    int offset = -1;
    for (const auto& place : countOffsets(original).named())
        if (place.first == where)
            offset = place.second;
    // Offset -1 marks a name with no place, so a misspelt place fails here instead of damaging
    // nothing.
    QVERIFY(offset >= 0);
    putCount(bytes, offset, count);

    QDataStream s(bytes);
    s.setVersion(sessionStreamVersion);
    SessionFile f;
    s >> f;
    // Read like a file that ends inside that container: it and everything
    // after it are empty or 0.
    QCOMPARE(s.status(), QDataStream::ReadPastEnd);
    // atEnd shows the whole input was consumed: reading went on to the end rather than stopping at
    // the damaged count.
    QVERIFY(s.atEnd());
    if (where == "spareMap")
        QVERIFY(f.header.spareMap.isEmpty());
    if (where == "spareMap" || where == "spareFloats")
        QVERIFY(f.header.spareFloats.isEmpty());
    QCOMPARE(f.protocol.size(), steps);
    QCOMPARE(f.cableInfo.electrodes.size(), groundings);
    // With the grounding list dropped, the remote groundings stored after it are default too.
    if (groundings == 0)
        QCOMPARE(f.cableInfo.remoteTx.resistance, 0.0f);
    QCOMPARE(f.electrodePoints.size(), points);
    QVERIFY(f.measurements.isEmpty());
    QCOMPARE(f.gps.latitude, 0.0f);
    QVERIFY(f.gps.date.isNull());
    QCOMPARE(f.gps.time, QTime(0, 0));
}

void TestSession::damagedCountSequential()
{
    // On a device that cannot tell its size the elements are read until the
    // data run out, without reserving the stored count.
    const SessionFile original = fullSession();
    QByteArray bytes = sessionFileBytes(original);
    putCount(bytes, countOffsets(original).measurements, 0xFFFFFFFF);
    SequentialBuffer device(bytes);
    QDataStream s(&device);
    s.setVersion(sessionStreamVersion);
    SessionFile f;
    s >> f;
    QCOMPARE(s.status(), QDataStream::ReadPastEnd);
    QCOMPARE(f.electrodePoints.size(), 6);
    QVERIFY(f.measurements.isEmpty());
    QVERIFY(f.gps.date.isNull());

    // The same file undamaged must read fully through the sequential device and write back
    // unchanged.
    SequentialBuffer intact(sessionFileBytes(original));
    QDataStream t(&intact);
    t.setVersion(sessionStreamVersion);
    SessionFile g;
    t >> g;
    QCOMPARE(t.status(), QDataStream::Ok);
    QCOMPARE(sessionFileBytes(g), sessionFileBytes(original));
}

void TestSession::decoderMatchesRecordReaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const SessionFile original = fullSession();
    const QByteArray whole = sessionFileBytes(original);

    // Every prefix, the empty one and the whole file included.
    for (int size = 0; size <= whole.size(); ++size)
        QTest::addRow("%d of %d bytes", size, int(whole.size())) << whole.left(size);
    for (const auto& place : countOffsets(original).named()) {
        // Small counts that fit inside the data as well as huge ones, at each count place.
        for (quint32 count : {quint32(0), quint32(1), quint32(2), quint32(3), quint32(4),
                              quint32(0x7FFFFFFF), quint32(0xFFFFFFFF)}) {
            QByteArray damaged = whole;
            putCount(damaged, place.second, count);
            QTest::addRow("%s count %u", qPrintable(place.first), count) << damaged;
        }
    }
    // A complete session followed by bytes that are not part of it.
    QTest::newRow("trailing bytes") << whole + QByteArray(300, char(0xFF));
    // Random damage anywhere, reproducible.
    quint32 seed = 12345;
    const auto next = [&seed] {
        // A linear congruential step, wrapping modulo 2^32 through unsigned overflow.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat with short periods, so they are dropped.
        return seed >> 8;
    };
    for (int i = 0; i < 300; ++i) {
        QByteArray damaged = whole;
        // One to four bytes are overwritten with random values, then the result is cut to a random
        // length from 0 to its full size.
        const int flips = 1 + int(next() % 4);
        for (int j = 0; j < flips; ++j)
            damaged[int(next() % quint32(damaged.size()))] = char(next());
        QTest::addRow("random %d", i) << damaged.left(int(next() % quint32(damaged.size() + 1)));
    }
}

void TestSession::decoderMatchesRecordReaders()
{
    QFETCH(QByteArray, bytes);
    SessionFile reference;
    qint64 referenceUsed = 0;
    // readRecordByRecord is the reference: decodeSessionFile must agree with it on completeness,
    // bytes consumed and every field read.
    const QDataStream::Status referenceStatus = readRecordByRecord(bytes, reference, &referenceUsed);

    SessionFile decoded;
    qint64 used = -1;
    const bool complete = decodeSessionFile(bytes, decoded, &used);
    QCOMPARE(complete, referenceStatus == QDataStream::Ok);
    QCOMPARE(used, referenceUsed);
    // Writing both back shows every stored field.
    QCOMPARE(sessionFileBytes(decoded).toHex(), sessionFileBytes(reference).toHex());

    // The stream reader of whole files is the same decoder.
    QDataStream s(bytes);
    s.setVersion(sessionStreamVersion);
    SessionFile streamed;
    s >> streamed;
    // The stream operator must end in the same status as the reference, ReadPastEnd and Ok alike.
    QCOMPARE(s.status(), referenceStatus);
    QCOMPARE(sessionFileBytes(streamed).toHex(), sessionFileBytes(reference).toHex());
}

void TestSession::trailingBytesUnread()
{
    // On a random-access device the stream stops after the session.
    const QByteArray session = sessionFileBytes(fullSession());
    QByteArray bytes = session + QByteArray("tail");
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QDataStream s(&buffer);
    s.setVersion(sessionStreamVersion);
    SessionFile f;
    s >> f;
    QCOMPARE(s.status(), QDataStream::Ok);
    // The device stops right after the GPS record, so a later reader still gets the tail.
    QCOMPARE(buffer.pos(), qint64(session.size()));
    QCOMPARE(buffer.readAll(), QByteArray("tail"));
}

void TestSession::protocolDescriptionLines()
{
    // No steps give no lines.
    QVERIFY(protocolDescription({}).isEmpty());
    // Lines read position/total, the array name for the step's code and the step's value in
    // brackets; an unrecognised code gives Unknown array, and 65535 prints as is.
    const QStringList lines =
        protocolDescription({ProtocolStep{0, 10}, ProtocolStep{19, 0}, ProtocolStep{22, 65535}});
    QCOMPARE(lines, (QStringList{QString::fromUtf8("1/3 Wenner \u03b1 [10]"),
                                 QString::fromUtf8("2/3 Reciprocal Gradient [\u00b15] [0]"),
                                 QString("3/3 Unknown array [65535]")}));
}

void TestSession::configure_data()
{
    QTest::addColumn<float>("spacing");
    QTest::addColumn<quint16>("a");
    QTest::addColumn<quint16>("b");
    QTest::addColumn<quint16>("m");
    QTest::addColumn<quint16>("n");
    // Electrode positions the factor must follow from.
    QTest::addColumn<double>("xa");
    QTest::addColumn<double>("xb");
    QTest::addColumn<double>("xm");
    QTest::addColumn<double>("xn");

    // Electrode i lies at i times the spacing: with spacing 2 the electrodes 0, 3, 1, 2 sit at 0,
    // 6, 2 and 4.
    QTest::newRow("wenner") << 2.0f << quint16(0) << quint16(3) << quint16(1) << quint16(2)
                            << 0.0 << 6.0 << 2.0 << 4.0;
    // A negative spacing gives the same positions as its magnitude.
    QTest::newRow("negative spacing") << -2.0f << quint16(0) << quint16(3) << quint16(1)
                                      << quint16(2) << 0.0 << 6.0 << 2.0 << 4.0;
    // As a, 0xFFFF lies at -1e6; as m, 0xFFFE lies at +1e6.
    QTest::newRow("remote a and m") << 5.0f << quint16(0xFFFF) << quint16(3) << quint16(0xFFFE)
                                    << quint16(2) << -1e6 << 15.0 << 1e6 << 10.0;
    // Here 0xFFFE as b lies at +1e6 and 0xFFFF as n at -1e6; in the next row the same codes as b
    // and n are plain indices: 0.5 × 65535 = 32767.5 and 0.5 × 65534 = 32767.
    QTest::newRow("remote b and n") << 1.0f << quint16(0) << quint16(0xFFFE) << quint16(1)
                                    << quint16(0xFFFF) << 0.0 << 1e6 << 1.0 << -1e6;
    // Only one reserved code counts as remote for each electrode.
    QTest::newRow("b and m as line electrodes")
        << 0.5f << quint16(2) << quint16(0xFFFF) << quint16(1) << quint16(0xFFFE)
        << 1.0 << 32767.5 << 0.5 << 32767.0;
}

void TestSession::configure()
{
    QFETCH(float, spacing);
    QFETCH(quint16, a);
    QFETCH(quint16, b);
    QFETCH(quint16, m);
    QFETCH(quint16, n);
    QFETCH(double, xa);
    QFETCH(double, xb);
    QFETCH(double, xm);
    QFETCH(double, xn);

    q7vSessionDataUnit u;
    u.configure(spacing, SessionElectrodes{a, b, m, n, 0}, 0.0f, 0.0f, 1, 0, false, false);
    QCOMPARE(u.electrodes.a, a);
    QCOMPARE(u.electrodes.b, b);
    QCOMPARE(u.electrodes.m, m);
    QCOMPARE(u.electrodes.n, n);
    // The four-electrode geometric sum; for the Wenner row it is 1/2 − 1/4 − 1/4 + 1/2 = 0.5.
    const double g = 1.0 / std::fabs(xa - xm) - 1.0 / std::fabs(xb - xm) - 1.0 / std::fabs(xa - xn)
        + 1.0 / std::fabs(xb - xn);
    // The constant is the float nearest 2π, widened; k = |2π/g|, so the Wenner row gives 2π/0.5 =
    // 4π ≈ 12.566.
    const float expected = float(std::fabs(6.2831854820251465 / g));
    QCOMPARE(u.k, expected);
    if (QTest::currentDataTag() == QByteArray("wenner"))
        QCOMPARE(u.k, 12.566371f); // 2 pi a
}

void TestSession::configureStoresSpares()
{
    q7vSessionDataUnit u;
    // The arguments after the electrodes are spareA, spareB, the step mask, the spare byte and the
    // two spare flags, as the checks below show.
    u.configure(1.0f, SessionElectrodes{0, 3, 1, 2, 99}, 1.5f, -2.5f, 0x81, -5, true, true);
    QCOMPARE(u.spareA, 1.5f);
    QCOMPARE(u.spareB, -2.5f);
    QCOMPARE(int(u.stepMask), 0x81);
    QCOMPARE(int(u.electrodes.spareByte), -5); // the argument, not the one in the electrodes
    QVERIFY(u.spareFlag1);
    QVERIFY(u.spareFlag2);

    // A NaN spacing is not zero: the electrodes are taken.
    q7vSessionDataUnit v;
    v.configure(std::numeric_limits<float>::quiet_NaN(), SessionElectrodes{0, 3, 1, 2, 0}, 0, 0, 0,
                0, false, false);
    QCOMPARE(v.electrodes.b, quint16(3));
    QVERIFY(std::isnan(v.k));
}

void TestSession::configureZeroSpacing()
{
    std::ostringstream captured;
    // cerr is redirected to capture the message that configure prints.
    std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
    q7vSessionDataUnit u;
    u.configure(0.0f, SessionElectrodes{4, 5, 6, 7, 0}, 3.0f, 0.0f, 0x02, 8, false, true);
    // Restored before any check, since a failing QCOMPARE returns at once and would leave cerr
    // writing into the destroyed buffer.
    std::cerr.rdbuf(old);

    // The text must match exactly, its line ending included.
    QCOMPARE(QByteArray::fromStdString(captured.str()),
             QByteArray("q7vSessionDataUnit error: configure cableSpacing == 0\n\r"));
    // With zero spacing k is 1 and the electrodes are left zero.
    QCOMPARE(u.k, 1.0f);
    QCOMPARE(u.electrodes.a, quint16(0));
    QCOMPARE(u.electrodes.n, quint16(0));
    // The spare values and the mask are stored before the check.
    QCOMPARE(int(u.stepMask), 0x02);
    QCOMPARE(u.spareA, 3.0f);
    QCOMPARE(int(u.electrodes.spareByte), 8);
    QVERIFY(u.spareFlag2);
}

void TestSession::computeResistivity_data()
{
    QTest::addColumn<float>("k");
    QTest::addColumn<float>("u");
    QTest::addColumn<float>("i");
    QTest::addColumn<float>("rho");
    const float inf = std::numeric_limits<float>::infinity();
    // rho is the magnitude of k·u/i: 2·10/4 = 5, and a negative voltage or factor gives the same
    // positive value.
    QTest::newRow("plain") << 2.0f << 10.0f << 4.0f << 5.0f;
    QTest::newRow("negative voltage") << 2.0f << -10.0f << 4.0f << 5.0f;
    QTest::newRow("negative factor") << -3.0f << 1.0f << 2.0f << 1.5f;
    // Zero current gives infinity and 0/0 gives NaN rather than an error.
    QTest::newRow("zero current") << 1.0f << 1.0f << 0.0f << inf;
    QTest::newRow("zero over zero") << 1.0f << 0.0f << 0.0f << std::numeric_limits<float>::quiet_NaN();
}

void TestSession::computeResistivity()
{
    QFETCH(float, k);
    QFETCH(float, u);
    QFETCH(float, i);
    QFETCH(float, rho);
    q7vSessionDataUnit unit;
    unit.k = k;
    unit.result.rxVoltage = u;
    unit.result.txCurrent = i;
    unit.computeResistivity();
    // NaN never equals itself, so that row is checked with isnan.
    if (std::isnan(rho))
        QVERIFY(std::isnan(unit.rho));
    else
        QCOMPARE(unit.rho, rho);
}

void TestSession::gpsReset()
{
    SessionGps g;
    g.spareFlag1 = true;
    g.latitude = 5.0f;
    g.date = QDate();
    g.time = QTime(1, 2);
    // reset returns every field to its default whatever it held: the bytes equal a new record's,
    // and a null date becomes 1 January 2000.
    g.reset();
    QCOMPARE(bytesOf(g), bytesOf(SessionGps()));
    QCOMPARE(g.date, QDate(2000, 1, 1));
    QCOMPARE(g.time, QTime(0, 0));
}

void TestSession::auxRecords()
{
    // The 16-bit argument is split into bytes: 0x1234 gives low 0x34 and high 0x12.
    const SessionAuxRecord9 r(0x1234);
    QCOMPARE(int(r.low), 0x34);
    QCOMPARE(int(r.high), 0x12);
    // The other records are checked only for their default values.
    QCOMPARE(SessionAuxRecord13().value, -298.0f);
    QCOMPARE(int(SessionAuxRecord1().value), 40);
    QCOMPARE(int(SessionAuxRecord4().byte), 255);
    QCOMPARE(int(SessionAuxRecord5().words[2]), 1);
    QVERIFY(SessionAuxRecord8().date.isNull());
    QVERIFY(SessionAuxRecord11().time.isNull());
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
