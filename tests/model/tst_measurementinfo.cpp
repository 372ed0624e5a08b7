/*
 * Checks the stream form of MeasurementInfo and of its CableInfo against fixed byte strings, and
 * that reading those bytes back restores each field and consumes the whole input. readBack reads
 * one value of any streamed type with the stream version these tests use, and written, from
 * streambytes.h, produces the bytes that are compared.
 */
#include "measurementinfo.h"
#include "streambytes.h"

#include <QDataStream>
#include <QtTest>

namespace {

// Stream errors are reported as warnings, not failures; a caller that passes atEnd learns whether
// every byte was consumed.
template <typename T>
T readBack(QByteArray bytes, bool* atEnd = nullptr)
{
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    T value;
    s >> value;
    if (s.status() != QDataStream::Ok)
        qWarning("stream status %d", int(s.status()));
    if (atEnd)
        *atEnd = s.atEnd();
    return value;
}

// Bytes a default-constructed MeasurementInfo writes; the defaults test also reads them back.
const char* const defaultInfoHex = "00000000 0000000000256859 00000000"
                                   "0000000000000000 0000000000000000 0000000000000000 00000000"
                                   "00000000"
                                   "00000000 000000000000000000 000000000000000000";

} // namespace

class TestMeasurementInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void fullRecordLayout();
    void cableInfoSize();
    void resistanceAsDouble();
};

void TestMeasurementInfo::defaults()
{
    const MeasurementInfo info;
    QCOMPARE(written(info), QByteArray::fromHex(defaultInfoHex));

    bool atEnd = false;
    // Nothing may remain after the record is read, so the writer and reader agree on every field.
    const MeasurementInfo back = readBack<MeasurementInfo>(QByteArray::fromHex(defaultInfoHex), &atEnd);
    QVERIFY(atEnd);
    QCOMPARE(back.instrumentType, 0);
    // Reading the default bytes gives this date and a valid midnight time, not null values.
    QCOMPARE(back.date, QDate(2000, 1, 1));
    QCOMPARE(back.time, QTime(0, 0, 0, 0));
    QVERIFY(back.time.isValid());
    QCOMPARE(back.gpsPosition, QPointF(0, 0));
    QCOMPARE(back.cableSpacing, 0.0);
    QCOMPARE(back.arrayType, 0);
    QVERIFY(back.auxValues.isEmpty());
    QVERIFY(back.cableInfo.electrodes.isEmpty());
    QCOMPARE(back.cableInfo.remoteTx.resistance, 0.0f);
    QCOMPARE(back.cableInfo.remoteTx.enabled, false);
    QCOMPARE(back.cableInfo.remoteRx.enabled, false);
}

void TestMeasurementInfo::fullRecordLayout()
{
    MeasurementInfo info;
    info.instrumentType = 1;
    info.date = QDate(2020, 2, 29);
    info.time = QTime(12, 34, 56, 789);
    info.gpsPosition = QPointF(55.5, 37.25);
    info.cableSpacing = 2.5;
    info.arrayType = 13;
    info.auxValues = {qMakePair(true, 1.5), qMakePair(false, -2.0)};
    info.cableInfo.electrodes = {ElectrodeGrounding{1.5f, true}};
    info.cableInfo.remoteRx = ElectrodeGrounding{2.0f, true};

    // Auxiliary values come before the grounding on the stream.
    const QByteArray expected = QByteArray::fromHex("00000001 000000000025851d 02b32c95"
                                                    "404bc00000000000 4042a00000000000"
                                                    "4004000000000000 0000000d"
                                                    "00000002 01 3ff8000000000000 00 c000000000000000"
                                                    "00000001 3ff8000000000000 01"
                                                    "0000000000000000 00"
                                                    "4000000000000000 01");
    // Each grounding entry is nine bytes: the resistance as a double and the enabled flag as one
    // byte.
    QCOMPARE(written(info), expected);
    // CableInfo alone writes what ends the full record: the electrode count, one electrode, then
    // the two remote entries, 4 + 3 * 9 bytes.
    QCOMPARE(written(info.cableInfo), expected.right(4 + 3 * 9));

    bool atEnd = false;
    const MeasurementInfo back = readBack<MeasurementInfo>(expected, &atEnd);
    QVERIFY(atEnd);
    QCOMPARE(back.instrumentType, 1);
    QCOMPARE(back.date, QDate(2020, 2, 29));
    QCOMPARE(back.time, QTime(12, 34, 56, 789));
    QCOMPARE(back.gpsPosition, QPointF(55.5, 37.25));
    QCOMPARE(back.cableSpacing, 2.5);
    QCOMPARE(back.arrayType, 13);
    QCOMPARE(back.auxValues, info.auxValues);
    QCOMPARE(back.cableInfo.electrodes.size(), 1);
    QCOMPARE(back.cableInfo.electrodes.at(0).resistance, 1.5f);
    QCOMPARE(back.cableInfo.electrodes.at(0).enabled, true);
    QCOMPARE(back.cableInfo.remoteTx.enabled, false);
    QCOMPARE(back.cableInfo.remoteRx.resistance, 2.0f);
    QCOMPARE(back.cableInfo.remoteRx.enabled, true);
}

void TestMeasurementInfo::cableInfoSize()
{
    CableInfo cable;
    for (int i = 0; i < 48; ++i)
        cable.electrodes.append(ElectrodeGrounding{float(i) / 4, i % 3 != 0});
    const QByteArray bytes = written(cable);
    // Four bytes of count, 48 electrodes of 9 bytes and the two remote entries: 4 + 432 + 18 =
    // 454.
    QCOMPARE(bytes.size(), 454);
    QCOMPARE(bytes.left(4), QByteArray::fromHex("00000030"));
    // Instrument session files use the stream version of Qt 4.8: the same layout.
    QCOMPARE(written(cable, QDataStream::Qt_4_8), bytes);

    bool atEnd = false;
    const CableInfo back = readBack<CableInfo>(bytes, &atEnd);
    QVERIFY(atEnd);
    QCOMPARE(back.electrodes.size(), 48);
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(back.electrodes.at(i).resistance, float(i) / 4);
        QCOMPARE(back.electrodes.at(i).enabled, i % 3 != 0);
    }
}

void TestMeasurementInfo::resistanceAsDouble()
{
    CableInfo cable;
    cable.electrodes = {ElectrodeGrounding{0.1f, false}};
    // The float resistance is widened to a double on writing; mid(4, 9) skips the count and takes
    // the first entry.
    QCOMPARE(written(cable).mid(4, 9), QByteArray::fromHex("3fb99999a0000000 00"));

    // A double that no float holds reads back as the nearest float.
    const CableInfo back = readBack<CableInfo>(
        QByteArray::fromHex("00000001 3fb999999999999a 01 0000000000000000 00 0000000000000000 00"));
    QCOMPARE(back.electrodes.size(), 1);
    QCOMPARE(back.electrodes.at(0).resistance, 0.1f);
    QCOMPARE(back.electrodes.at(0).enabled, true);
}

QTEST_GUILESS_MAIN(TestMeasurementInfo)
#include "tst_measurementinfo.moc"
