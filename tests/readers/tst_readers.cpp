/*
 * Exercises the file readers on fixtures built by helper writers: type detection, the binary d2d
 * format in its 37-byte and 25-byte record layouts, the text abmnui and top formats, number
 * parsing, and behaviour on missing, truncated and randomly damaged input. Fixtures either go into
 * one temporary directory created for the whole run or go straight to the matching decode
 * function. Several tests feed the same bytes to both entry points so that the path reader and the
 * byte decoder are held to one result. Results are checked through their refusal code, ok flag,
 * warning message, row info and the manager's units.
 */
#include "samplecompare.h"
#include "constants.h"
#include "filereaders.h"
#include "fixturewriter.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Registering these types lets QTest::addColumn and QFETCH carry them as data columns in the
// data-driven slots below.
Q_DECLARE_METATYPE(D2dHeader)
Q_DECLARE_METATYPE(D2dRecord)
Q_DECLARE_METATYPE(ZanUnit)
Q_DECLARE_METATYPE(ReadRefusal)

namespace {

// Name under which most fixtures are written and passed to the decode functions; abmnui warnings
// embed it, so the expected messages are built from this same constant.
const char* const fileName = "line.dat";


// Builds an expected IP curve of count identical points at x 20 carrying value, so pulse codes
// differ only in window count and per-window value.
QVector<QPointF> windows(int count, double value)
{
    return QVector<QPointF>(count, QPointF(20, value));
}

// The aggregate initialiser fills fields in declaration order: pulse, pause and the ip flag, then
// three zeroed fields, then the output level.
MeasurementOptions pulseOptions(quint16 pulse, quint16 pause, bool ip, quint8 level)
{
    return {pulse, pause, ip, 0, 0, 0.0, level};
}

// Outcome of one reader call, for the robustness checks.
struct Outcome
{
    bool ok = false;
    bool consistent = true; // result, data set and row entry agree
};

} // namespace

// The shared temporary directory lives as long as this object, so writing a fixture under a name
// used earlier replaces the previous row's file.
class TestReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void detectType_data();
    void detectType();
    void detectTypeMissingFile();

    void d2dHeader_data();
    void d2dHeader();
    void d2dSample_data();
    void d2dSample();
    void d2dKeepsOrderAndSkipsDisabled();
    void d2dArrayCode_data();
    void d2dArrayCode();
    void d2dRefused_data();
    void d2dRefused();
    void d2dTruncated_data();
    void d2dTruncated();

    void abmnuiReads();
    void abmnuiHeader_data();
    void abmnuiHeader();
    void abmnuiNumbers_data();
    void abmnuiNumbers();
    void abmnuiValidation_data();
    void abmnuiValidation();

    void topReads_data();
    void topReads();
    void numberNotation_data();
    void numberNotation();

    void missingFiles();
    void corruptedCopies_data();
    void corruptedCopies();

private:
    QString write(const QByteArray& bytes, const QString& name = QLatin1String(fileName));
    QTemporaryDir dir;
};

// Stops the run before any test when the temporary directory could not be created, since every
// write depends on it.
void TestReaders::initTestCase()
{
    QVERIFY(dir.isValid());
}

// Returns the full path inside the shared directory. A failed write is fatal rather than a test
// failure, because no check would mean anything without its fixture.
QString TestReaders::write(const QByteArray& bytes, const QString& name)
{
    const QString path = dir.filePath(name);
    if (!writeFixture(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// ------------------------------------------------------------------- detection

void TestReaders::detectType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");

    // Marker 0xDD selects the 25-byte record layout; a default header uses the 37-byte one.
    D2dHeader narrow;
    narrow.marker = 0xDD;
    QTest::newRow("empty") << QByteArray() << int(UnknownFileType);
    QTest::newRow("d2d 37-byte") << d2dBytes(D2dHeader(), {D2dRecord()}) << int(D2dFileType);
    QTest::newRow("d2d 25-byte") << d2dBytes(narrow, {D2dRecord()}) << int(D2dFileType);
    // Detection does not validate the body: a plain text line starting with z is still classed as
    // d2d.
    QTest::newRow("text starting with z") << QByteArray("zone 1\n") << int(D2dFileType);
    // The magic is recognised only in this byte order and only with all four bytes present, as the
    // next two rows show.
    QTest::newRow("session magic") << QByteArray("\x33\x11\x44\x22\x00\x01", 6)
                                   << int(SessionFileType);
    QTest::newRow("session magic little-endian") << QByteArray("\x22\x44\x11\x33", 4)
                                                 << int(UnknownFileType);
    QTest::newRow("session magic cut") << QByteArray("\x33\x11\x44", 3) << int(UnknownFileType);
    QTest::newRow("abmnui") << abmnuiBytes({abmnuiLine(0, 3, 1, 2, 10, 5)}) << int(AbmnuiFileType);
    // The header word matches in any letter case, followed by LF, CRLF, a lone CR or end of file,
    // but only as the exact whole first line; blanks, an extra letter or a preceding empty line
    // all fail.
    QTest::newRow("abmnui capitals") << QByteArray("ABMNUI\n") << int(AbmnuiFileType);
    QTest::newRow("abmnui crlf") << QByteArray("AbMnUi\r\n0 3 1 2 1 1\r\n") << int(AbmnuiFileType);
    QTest::newRow("abmnui header only, no newline") << QByteArray("abmnui") << int(AbmnuiFileType);
    QTest::newRow("abmnui, carriage return at the end") << QByteArray("ABMNUI\r") << int(AbmnuiFileType);
    QTest::newRow("abmnui leading blank") << QByteArray(" abmnui\n") << int(UnknownFileType);
    QTest::newRow("abmnui trailing blank") << QByteArray("abmnui \n") << int(UnknownFileType);
    QTest::newRow("abmnui longer word") << QByteArray("abmnuii\n") << int(UnknownFileType);
    QTest::newRow("abmnui on second line") << QByteArray("\nabmnui\n") << int(UnknownFileType);
    // Top files carry no signature and are reported as unknown.
    QTest::newRow("top file") << topBytes({{0, 100}, {5, 101}}) << int(UnknownFileType);
}

void TestReaders::detectType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    // The extension plays no part.
    QCOMPARE(detectFileTypeOf(write(bytes, QStringLiteral("any.top"))), type);
    // The byte-level detector must agree with the path-based one, and the .top extension on the
    // written file has no effect on either.
    QCOMPARE(detectFileType(bytes), type);
}

void TestReaders::detectTypeMissingFile()
{
    // A path that does not exist gives UnknownFileType rather than an error.
    QCOMPARE(detectFileTypeOf(dir.filePath(QStringLiteral("missing.d2d"))), int(UnknownFileType));
}

// ------------------------------------------------------------------------- d2d

void TestReaders::d2dHeader_data()
{
    QTest::addColumn<quint8>("marker");
    QTest::newRow("37-byte records") << quint8(0x7A);
    QTest::newRow("25-byte records") << quint8(0xDD);
}

// Reads a two-record file through its path and checks how header fields become row info,
// measurement info and per-unit options.
void TestReaders::d2dHeader()
{
    QFETCH(quint8, marker);
    D2dHeader h;
    h.marker = marker;
    h.deviation = 5;
    h.minStacking = 2;
    h.maxStacking = 8;
    h.pulseCode = 3;
    h.outputLevel = 10;
    h.arrayCode = 2;
    h.spacingMm = 2500;
    D2dRecord r;
    // Raw record values are divided by 1000 by the reader, so 100000 becomes 100.
    r.txCurrent = 100000;
    r.rxVoltage = 5000;
    // Only the file name, not the full path, becomes the manager name and the info's fileName.
    const QString path = write(d2dBytes(h, {r, r}), QStringLiteral("profile.d2d"));

    const ZanReadResult read = readD2dFile(path, IpWindow(40, 120));
    QCOMPARE(read.refusal, ReadRefusal::None);
    const std::unique_ptr<ZanManager>& manager = read.manager;
    const ZanFileInfo& info = read.info;
    QVERIFY(manager);
    // The manager comes back without a Qt parent, so the unique_ptr in the result is its sole
    // owner.
    QCOMPARE(manager->parent(), static_cast<QObject*>(nullptr));
    QCOMPARE(manager->name(), QStringLiteral("profile.d2d"));
    QCOMPARE(info.fileName, QStringLiteral("profile.d2d"));
    // Array code 2 maps to array type 9, matching ids[2] in d2dArrayCode_data.
    QCOMPARE(info.arrayName, arrayTypeName(9));
    QCOMPARE(info.electrodes, 48);
    // spacingMm 2500 / 1000 gives 2.5 m, used for both the row info and the cable spacing.
    QCOMPARE(info.spacing, 2.5);
    QCOMPARE(info.samples, 2);

    const MeasurementInfo& mi = manager->measurementInfo();
    QCOMPARE(mi.instrumentType, 1);
    QCOMPARE(mi.cableSpacing, 2.5);
    QCOMPARE(mi.arrayType, 9);
    // The header supplies no date, so the measurement info keeps the default one.
    QCOMPARE(mi.date, MeasurementInfo().date);

    QCOMPARE(manager->units().size(), 2);
    // Checking the second unit shows header options reach units beyond the first.
    const MeasurementOptions& o = manager->units().at(1).options;
    QCOMPARE(o.deviation, 5.0);
    QCOMPARE(int(o.minStacking), 2);
    QCOMPARE(int(o.maxStacking), 8);
    // Pulse code 3 yields pulse 500 and pause 340, the same as pauses[3] below; IP stays on for
    // every code except 0.
    QCOMPARE(int(o.pulse), 500);
    QCOMPARE(int(o.pause), 340);
    QCOMPARE(o.ip, true);
    // Header output level 10 appears as 48 in the options.
    QCOMPARE(int(o.outputLevel), 48);
}

void TestReaders::d2dSample_data()
{
    QTest::addColumn<quint8>("marker");
    QTest::addColumn<quint8>("pulseCode");
    QTest::addColumn<D2dRecord>("record");
    QTest::addColumn<ZanUnit>("expected");

    // This IP window is also stored in every expected unit.
    const IpWindow w(40, 120); // the window the tests pass to the reader
    D2dRecord r;               // A1 M2 N3 B4 at spacing 1 m: Wenner alpha
    // After the 1/1000 scaling the record gives integral 1.5, received voltage 200, current 50 and
    // quality 0.25, the numbers make passes to ZanUnit.
    r.ipIntegral = 1500;
    r.rxVoltage = 200000;
    r.txCurrent = 50000;
    r.quality = 250;
    // make takes electrode positions in metres, then the window count and value of the IP curve;
    // ZanUnit takes the current as its fifth and the voltage as its seventh argument.
    const auto make = [&](double ax, double bx, double mx, double nx, int nWindows, double value,
                          const MeasurementOptions& o) {
        return ZanUnit(ax, bx, mx, nx, 50, 0, 200, 0, 0.25,
                       IpData(20, windows(nWindows, value)), w, o);
    };
    // Pulse code 7 gives 24 windows of length 480 and pause 980; each window holds integral /
    // length * voltage, here 1.5 / 480 * 200 = 0.625.
    const MeasurementOptions code7 = pulseOptions(500, 980, true, 1);

    for (quint8 marker : {quint8(0x7A), quint8(0xDD)}) {
        const QByteArray v = marker == 0x7A ? " 37" : " 25";
        // With 1 m spacing electrode k sits at k - 1 m, so A1 B4 M2 N3 land at 0, 3, 1, 2.
        QTest::newRow("wenner" + v) << marker << quint8(7) << r
                                    << make(0, 3, 1, 2, 24, 1.5 / 480 * 200, code7);
        D2dRecord remoteN = r;
        // Electrode number 0 marks a remote electrode: a remote N is placed at 1e20, and a remote
        // B at 1e15 in the next row.
        remoteN.n = 0;
        QTest::newRow("remote N" + v) << marker << quint8(7) << remoteN
                                      << make(0, 3, 1, 1e20, 24, 1.5 / 480 * 200, code7);
        D2dRecord remoteB = r;
        remoteB.b = 0;
        QTest::newRow("remote B" + v) << marker << quint8(7) << remoteB
                                      << make(0, 1e15, 1, 2, 24, 1.5 / 480 * 200, code7);
        // A B M N in a row has a negative geometric sum: A and B are exchanged.
        D2dRecord reversed = r;
        // Taken as A B M N in order, electrodes 1 2 3 4 give a negative sum, so the reader swaps
        // them to A at 1 and B at 0.
        reversed.a = 1;
        reversed.b = 2;
        reversed.m = 3;
        reversed.n = 4;
        QTest::newRow("A and B exchanged" + v) << marker << quint8(7) << reversed
                                               << make(1, 0, 2, 3, 24, 1.5 / 480 * 200, code7);
    }

    // Tables indexed by pulse code giving window count, window length and pause. Index 0 is used
    // only through the no-IP row. For code 1: 3 windows, each 1.5 / 60 * 200 = 5.
    const int counts[] = {0, 3, 6, 8, 10, 12, 16, 24};
    const int lengths[] = {0, 60, 120, 160, 200, 240, 320, 480};
    const quint16 pauses[] = {10, 140, 260, 340, 420, 500, 660, 980};
    for (int code = 1; code < 8; ++code) {
        QTest::addRow("pulse code %d", code)
            << quint8(0x7A) << quint8(code) << r
            << make(0, 3, 1, 2, counts[code], 1.5 / lengths[code] * 200,
                    pulseOptions(500, pauses[code], true, 1));
    }
    // Code 0 turns IP off, giving pulse 140, pause 10 and no windows.
    QTest::newRow("pulse code 0 has no IP") << quint8(0x7A) << quint8(0) << r
                                            << make(0, 3, 1, 2, 0, 0, pulseOptions(140, 10, false, 1));
    D2dRecord noIntegral = r;
    noIntegral.ipIntegral = 0;
    // A zero integral leaves the curve empty even though the pulse code asks for IP.
    QTest::newRow("IP integral 0") << quint8(0x7A) << quint8(7) << noIntegral
                                   << make(0, 3, 1, 2, 0, 0, code7);
    D2dRecord far = r;
    // Numbers above 255 show electrode fields are read at full width; 301 to 304 land at 300 to
    // 303 m.
    far.a = 301;
    far.m = 302;
    far.n = 303;
    far.b = 304;
    QTest::newRow("32-bit electrode numbers") << quint8(0x7A) << quint8(7) << far
                                              << make(300, 303, 301, 302, 24, 1.5 / 480 * 200, code7);
}

void TestReaders::d2dSample()
{
    QFETCH(quint8, marker);
    QFETCH(quint8, pulseCode);
    QFETCH(D2dRecord, record);
    QFETCH(ZanUnit, expected);

    // Decodes one record from bytes at 1 m spacing and compares the single resulting unit field by
    // field.
    D2dHeader h;
    h.marker = marker;
    h.pulseCode = pulseCode;
    h.spacingMm = 1000;
    const ZanReadResult read = decodeD2d(d2dBytes(h, {record}), fileName, IpWindow(40, 120));
    QVERIFY(read.ok());
    const std::unique_ptr<ZanManager>& manager = read.manager;
    QCOMPARE(manager->units().size(), 1);
    compareZanUnit(manager->units().at(0), expected);
}

void TestReaders::d2dKeepsOrderAndSkipsDisabled()
{
    // rxVoltage 1000 to 4000 scale to 1.0 to 4.0, which makes the order of the surviving units
    // visible.
    QVector<D2dRecord> records(4);
    for (int k = 0; k < records.size(); ++k)
        records[k].rxVoltage = quint32(1000 * (k + 1));
    records[1].enabled = 0;
    records[1].a = 0; // never read: a disabled record is skipped whole
    ZanReadResult read = decodeD2d(d2dBytes(D2dHeader(), records), fileName, IpWindow());
    QVERIFY(read.ok());
    // info.samples is the header's record count, enabled or not, while units holds only the
    // enabled ones.
    QCOMPARE(read.info.samples, 4);
    // Moving the manager out leaves read free to be reassigned below.
    std::unique_ptr<ZanManager> manager = std::move(read.manager);
    QCOMPARE(manager->units().size(), 3);
    QCOMPARE(manager->units().at(0).rxVoltage, 1.0);
    QCOMPARE(manager->units().at(1).rxVoltage, 3.0);
    QCOMPARE(manager->units().at(2).rxVoltage, 4.0);

    for (D2dRecord& r : records)
        r.enabled = 0;
    // With every record disabled the read still succeeds, just with no units.
    read = decodeD2d(d2dBytes(D2dHeader(), records), fileName, IpWindow());
    QVERIFY(read.ok());
    QCOMPARE(read.manager->units().size(), 0);
    QCOMPARE(read.info.samples, 4);
}

void TestReaders::d2dArrayCode_data()
{
    QTest::addColumn<quint8>("code");
    QTest::addColumn<int>("arrayType");
    QTest::addColumn<QString>("arrayName");
    // Header array code k maps to ids[k]; codes 8 and above give type 0 and an empty name, yet the
    // file is still accepted.
    const int ids[] = {1, 7, 9, 3, 5, 11, 12, 13};
    for (int code = 0; code < 8; ++code)
        QTest::addRow("code %d", code) << quint8(code) << ids[code] << arrayTypeName(ids[code]);
    QTest::newRow("code 8") << quint8(8) << 0 << QString();
    QTest::newRow("code 255") << quint8(255) << 0 << QString();
}

void TestReaders::d2dArrayCode()
{
    QFETCH(quint8, code);
    QFETCH(int, arrayType);
    QFETCH(QString, arrayName);
    D2dHeader h;
    h.arrayCode = code;
    const ZanReadResult read = decodeD2d(d2dBytes(h, {D2dRecord()}), fileName, IpWindow());
    QVERIFY(read.ok());
    QCOMPARE(read.manager->measurementInfo().arrayType, arrayType);
    QCOMPARE(read.info.arrayName, arrayName);
    QCOMPARE(read.info.arrayName.isEmpty(), code >= 8);
}

void TestReaders::d2dRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ReadRefusal>("refusal");

    const ReadRefusal accepted = ReadRefusal::None;
    const ReadRefusal damaged = ReadRefusal::Damaged;
    const QVector<D2dRecord> one(1);
    // withHeader builds a one-record file with one header change; withRecord puts the changed
    // record second, after a default record.
    const auto withHeader = [&](void (*change)(D2dHeader&)) {
        D2dHeader h;
        change(h);
        return d2dBytes(h, one);
    };
    const auto withRecord = [&](quint8 marker, void (*change)(D2dRecord&)) {
        D2dHeader h;
        h.marker = marker;
        D2dRecord r;
        change(r);
        return d2dBytes(h, {D2dRecord(), r});
    };
    // A zero marker means the bytes are not d2d at all, which is refused as WrongFormat rather
    // than Damaged.
    QTest::newRow("marker 0x00") << withHeader([](D2dHeader& h) { h.marker = 0; })
                                   << ReadRefusal::WrongFormat;
    QTest::newRow("count 0") << withHeader([](D2dHeader& h) { h.count = 0; }) << damaged;
    // Bytes 1 to 4 hold the record count; filling them with 0xFF gives the -1 count of the row
    // name, which must be refused instead of being used as a size.
    QTest::newRow("count -1 in the file") << [] {
        QByteArray b = d2dBytes(D2dHeader(), QVector<D2dRecord>(1));
        b.replace(1, 4, QByteArray(4, '\xFF'));
        return b;
    }() << damaged;
    // Limits are probed at their edges: count up to 1000000, pulse code up to 7, output level up
    // to 21.
    QTest::newRow("count 1000000") << withHeader([](D2dHeader& h) { h.count = 1000000; }) << accepted;
    QTest::newRow("count 1000001") << withHeader([](D2dHeader& h) { h.count = 1000001; }) << damaged;
    QTest::newRow("pulse code 7") << withHeader([](D2dHeader& h) { h.pulseCode = 7; }) << accepted;
    QTest::newRow("pulse code 8") << withHeader([](D2dHeader& h) { h.pulseCode = 8; }) << damaged;
    QTest::newRow("output level 21") << withHeader([](D2dHeader& h) { h.outputLevel = 21; }) << accepted;
    QTest::newRow("output level 22") << withHeader([](D2dHeader& h) { h.outputLevel = 22; }) << damaged;
    for (quint8 marker : {quint8(0x7A), quint8(0xDD)}) {
        const QByteArray v = marker == 0x7A ? " 37" : " 25";
        // An A or M of 0 is refused in both layouts, while N and B of 0 mean remote and are
        // accepted.
        QTest::newRow("A electrode 0" + v)
            << withRecord(marker, [](D2dRecord& r) { r.a = 0; }) << damaged;
        QTest::newRow("M electrode 0" + v)
            << withRecord(marker, [](D2dRecord& r) { r.m = 0; }) << damaged;
        QTest::newRow("N and B 0" + v)
            << withRecord(marker, [](D2dRecord& r) { r.n = r.b = 0; }) << accepted;
    }
}

void TestReaders::d2dRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ReadRefusal, refusal);
    // Written under the shared fileName, replacing the previous row's file.
    const ZanReadResult read = readD2dFile(write(bytes), IpWindow());
    QCOMPARE(read.refusal, refusal);
    QCOMPARE(read.ok(), refusal == ReadRefusal::None);
    // A refused read leaves the row info empty, file name included.
    if (!read.ok())
        QCOMPARE(read.info.fileName, QString());
}

void TestReaders::d2dTruncated_data()
{
    QTest::addColumn<quint8>("marker");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("samples");

    // Two records; bytes beyond the end read as 0 and a record whose enabled
    // byte is missing is skipped.
    for (quint8 marker : {quint8(0x7A), quint8(0xDD)}) {
        // Record size of the layout the marker selects, 37 or 25 bytes.
        const int size = d2dRecordBytes(marker);
        const QByteArray v = marker == 0x7A ? " 37" : " 25";
        // Cuts shorter than 5 bytes lose part of the count and are refused; from 5 bytes on, the
        // rest of the header reads as zeros.
        QTest::newRow("nothing" + v) << marker << 0 << false << 0;
        QTest::newRow("marker only" + v) << marker << 1 << false << 0;
        QTest::newRow("count cut" + v) << marker << 3 << false << 0;
        // Both records are missing, so both are skipped: accepted with no units.
        QTest::newRow("header start only" + v) << marker << 5 << true << 0;
        QTest::newRow("header" + v) << marker << 335 << true << 0;
        QTest::newRow("second record missing" + v) << marker << 335 + size << true << 1;
        // Two bytes into the second record its enabled byte exists but A reads as 0, which is
        // refused like any A of 0.
        QTest::newRow("second record without A" + v) << marker << 335 + size + 2 << false << 0;
        // Electrode numbers are present and the measured values read as zeros: both units are
        // kept.
        QTest::newRow("second record without values" + v)
            << marker << 335 + size + (marker == 0x7A ? 17 : 5) << true << 2;
        QTest::newRow("complete" + v) << marker << 335 + 2 * size << true << 2;
    }
}

void TestReaders::d2dTruncated()
{
    QFETCH(quint8, marker);
    QFETCH(int, length);
    QFETCH(bool, accepted);
    QFETCH(int, samples);
    D2dHeader h;
    h.marker = marker;
    h.pulseCode = 7;
    D2dRecord r;
    r.ipIntegral = r.rxVoltage = r.txCurrent = 1000;
    // left returns the whole array when length exceeds its size, so the complete row is
    // unaffected.
    const QByteArray bytes = d2dBytes(h, {r, r}).left(length);
    // The same through the file and from the bytes.
    const ZanReadResult reads[] = {readD2dFile(write(bytes), IpWindow()),
                                   decodeD2d(bytes, fileName, IpWindow())};
    for (const ZanReadResult& read : reads) {
        QCOMPARE(read.ok(), accepted);
        if (accepted) {
            QCOMPARE(read.manager->units().size(), samples);
            // info.samples comes from the header count, so it stays 2 however many records
            // survive.
            QCOMPARE(read.info.samples, 2);
        }
    }
}

// ---------------------------------------------------------------------- abmnui

void TestReaders::abmnuiReads()
{
    // The second line has a negative A, B at 1e12 and a negative voltage, all kept as written; a
    // text file supplies no instrument, array or spacing, hence Unknown, 0 electrodes and 0
    // spacing.
    const QString path = write(abmnuiBytes({abmnuiLine(0, 30, 10, 20, 12.5, 100),
                                            abmnuiLine(-5, 1e12, 0, 5, -3, 50)}),
                               QStringLiteral("wenner.abmnui"));
    const ZanReadResult read = readAbmnuiFile(path);
    QCOMPARE(read.refusal, ReadRefusal::None);
    const std::unique_ptr<ZanManager>& manager = read.manager;
    const ZanFileInfo& info = read.info;
    QVERIFY(read.message.isEmpty());
    QCOMPARE(manager->parent(), static_cast<QObject*>(nullptr));
    QCOMPARE(manager->name(), QStringLiteral("wenner.abmnui"));
    QCOMPARE(info.fileName, QStringLiteral("wenner.abmnui"));
    QCOMPARE(info.arrayName, QStringLiteral("Unknown"));
    QCOMPARE(info.electrodes, 0);
    QCOMPARE(info.spacing, 0.0);
    QCOMPARE(info.samples, 2);
    QCOMPARE(manager->measurementInfo().instrumentType, 0);
    QCOMPARE(manager->measurementInfo().arrayType, 0);
    QCOMPARE(manager->measurementInfo().cableSpacing, 0.0);

    QCOMPARE(manager->units().size(), 2);
    // Line values map to ZanUnit as A, B, M, N, then current and voltage, with no IP and a 0..0
    // window.
    compareZanUnit(manager->units().at(0), ZanUnit(0, 30, 10, 20, 100, 0, 12.5, 0, 0, IpData(),
                                                IpWindow(0, 0), MeasurementOptions()));
    compareZanUnit(manager->units().at(1), ZanUnit(-5, 1e12, 0, 5, 50, 0, -3, 0, 0, IpData(),
                                                IpWindow(0, 0), MeasurementOptions()));
}

void TestReaders::abmnuiHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("samples"); // -1: refused

    const QByteArray line = "0 3 1 2 10 5\n";
    QTest::newRow("capitals") << QByteArray("ABMNUI\n" + line) << 1;
    QTest::newRow("header only") << QByteArray("abmnui\n") << 0;
    QTest::newRow("header only, no newline") << QByteArray("abmnui") << 0;
    QTest::newRow("crlf") << QByteArray("abmnui\r\n0 3 1 2 10 5\r\n0 6 2 4 10 5\r\n") << 2;
    QTest::newRow("last line without newline") << QByteArray("abmnui\n0 3 1 2 10 5") << 1;
    // Reading stops at the first empty line, CR-terminated or not; data after it is ignored.
    QTest::newRow("ends at empty line") << QByteArray("abmnui\n" + line + "\n" + line) << 1;
    QTest::newRow("ends at empty crlf line") << QByteArray("abmnui\r\n" + line + "\r\n" + line)
                                             << 1;
    QTest::newRow("carriage return at the end") << QByteArray("abmnui\r\n" + line + "\r") << 1;
    QTest::newRow("header with carriage return only") << QByteArray("ABMNUI\r") << 0;
    // An empty line right after the header ends the data at once: accepted with no units.
    QTest::newRow("empty first data line") << QByteArray("abmnui\n\n" + line) << 0;
    QTest::newRow("leading blank") << QByteArray(" abmnui\n" + line) << -1;
    QTest::newRow("trailing blank") << QByteArray("abmnui \n" + line) << -1;
    QTest::newRow("other word") << QByteArray("abmn\n" + line) << -1;
    QTest::newRow("empty file") << QByteArray() << -1;
    QTest::newRow("no header") << line << -1;
}

void TestReaders::abmnuiHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, samples);
    // Both entry points must agree; header refusals carry no message, which only validation
    // warnings use.
    const ZanReadResult reads[] = {readAbmnuiFile(write(bytes)), decodeAbmnui(bytes, fileName)};
    for (const ZanReadResult& read : reads) {
        QCOMPARE(read.refusal, samples >= 0 ? ReadRefusal::None : ReadRefusal::WrongFormat);
        QVERIFY(read.message.isEmpty());
        if (read.ok()) {
            QCOMPARE(read.manager->units().size(), samples);
            QCOMPARE(read.info.samples, samples);
        }
    }
}

void TestReaders::abmnuiNumbers_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<ZanUnit>("expected");

    const auto unit = [](double a, double b, double m, double n, double u, double i) {
        return ZanUnit(a, b, m, n, i, 0, u, 0, 0, IpData(), IpWindow(0, 0), MeasurementOptions());
    };
    // Tokens split on any run of spaces or tabs; exponents in either case and with a sign are
    // parsed.
    QTest::newRow("tabs and exponents") << QByteArray("0\t3e1  1.0E1\t2e+1 1.25 \t5e-1")
                                        << unit(0, 30, 10, 20, 1.25, 0.5);
    QTest::newRow("plus signs") << QByteArray("+0 +3 +1 +2 +7 +5") << unit(0, 3, 1, 2, 7, 5);
    // A token that is not a complete number reads as 0 rather than refusing the line; inf, nan and
    // out-of-range values count as unreadable too.
    QTest::newRow("unreadable voltage") << QByteArray("0 3 1 2 x 5") << unit(0, 3, 1, 2, 0, 5);
    QTest::newRow("decimal comma unreadable") << QByteArray("0 3 1 2 1,5 5")
                                              << unit(0, 3, 1, 2, 0, 5);
    QTest::newRow("number with suffix unreadable") << QByteArray("0 3 1 2 7V 5")
                                                   << unit(0, 3, 1, 2, 0, 5);
    QTest::newRow("inf unreadable") << QByteArray("0 3 1 2 inf 5") << unit(0, 3, 1, 2, 0, 5);
    QTest::newRow("nan unreadable") << QByteArray("0 3 1 2 nan 5") << unit(0, 3, 1, 2, 0, 5);
    QTest::newRow("overflow unreadable") << QByteArray("0 3 1 2 1e999 5") << unit(0, 3, 1, 2, 0, 5);
    // Only the first six numbers on a line are used.
    QTest::newRow("extra numbers ignored") << QByteArray("0 3 1 2 7 5 99 100")
                                           << unit(0, 3, 1, 2, 7, 5);
}

void TestReaders::abmnuiNumbers()
{
    QFETCH(QByteArray, line);
    QFETCH(ZanUnit, expected);
    // The header and a final newline are added here, so each row holds just its data line.
    const ZanReadResult read = decodeAbmnui("abmnui\n" + line + '\n', fileName);
    QVERIFY(read.ok());
    QCOMPARE(read.manager->units().size(), 1);
    compareZanUnit(read.manager->units().at(0), expected);
}

void TestReaders::abmnuiValidation_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("warning"); // empty: accepted

    // %1 is the file name and %2 the data line number, counted from 1 after the header.
    const QString current = QStringLiteral("File: %1, line %2: output current value must be positive.");
    const QString remote = QStringLiteral("File: %1, line %2: only one of Tx electrodes can be remote.");
    const QString equal = QStringLiteral("File: %1, line %2: some electrodes have equal coordinates.");
    const QString length = QStringLiteral("File: %1: total profile length is too big.");
    const QString f = QLatin1String(fileName);

    // A whitespace-only line is not an empty line: its missing numbers read as 0 and it fails the
    // current check.
    QTest::newRow("blank line") << QByteArray("   \n") << current.arg(f).arg(1);
    // The current must be at least 1e-6: 0.000001 passes and 0.0000009 fails.
    QTest::newRow("current 1e-6") << QByteArray("0 3 1 2 1 0.000001\n") << QString();
    QTest::newRow("current 9e-7") << QByteArray("0 3 1 2 1 0.0000009\n") << current.arg(f).arg(1);
    QTest::newRow("missing current") << QByteArray("0 3 1 2 7\n") << current.arg(f).arg(1);
    QTest::newRow("negative current") << QByteArray("0 3 1 2 1 -5\n") << current.arg(f).arg(1);
    // 2e9 counts as remote; one remote transmitter electrode is accepted, two are refused.
    QTest::newRow("remote A, line B") << QByteArray("2e9 3 1 2 1 1\n") << QString();
    QTest::newRow("remote A and B") << QByteArray("2e9 -2e9 1 2 1 1\n") << remote.arg(f).arg(1);
    // Electrodes 0.01 apart count as equal and 0.011 apart do not. M and N may coincide; the other
    // pairs may not.
    QTest::newRow("A = M within 0.01") << QByteArray("0 3 0.01 2 1 1\n") << equal.arg(f).arg(1);
    QTest::newRow("A, M 0.011 apart") << QByteArray("0 3 0.011 2 1 1\n") << QString();
    QTest::newRow("A = B") << QByteArray("1 1 2 3 1 1\n") << equal.arg(f).arg(1);
    QTest::newRow("A = N") << QByteArray("0 3 1 0 1 1\n") << equal.arg(f).arg(1);
    QTest::newRow("B = M") << QByteArray("0 3 3 2 1 1\n") << equal.arg(f).arg(1);
    QTest::newRow("B = N") << QByteArray("0 3 1 3 1 1\n") << equal.arg(f).arg(1);
    QTest::newRow("M = N allowed") << QByteArray("0 3 1 1 1 1\n") << QString();
    // With several faults on one line the current is reported first, then remote, then equal
    // coordinates.
    QTest::newRow("current tested first") << QByteArray("1 1 1 1 1 0\n") << current.arg(f).arg(1);
    QTest::newRow("remote tested before equal") << QByteArray("2e9 2e9 1 1 1 1\n")
                                                << remote.arg(f).arg(1);
    QTest::newRow("line number counts data lines") << QByteArray("0 3 1 2 1 1\n0 6 2 4 1 1\n"
                                                                 "0 3 1 2 1 0\n")
                                                   << current.arg(f).arg(3);
    // 2000..2100 and lines spanning -401..600 fail while -500..500 passes; remote coordinates are
    // left out of the extent.
    QTest::newRow("extent 2000 to 2100") << QByteArray("2000 2100 2030 2060 1 1\n")
                                         << length.arg(f);
    QTest::newRow("extent -500 to 500") << QByteArray("-500 500 -100 100 1 1\n") << QString();
    QTest::newRow("extent over lines") << QByteArray("0 600 200 400 1 1\n-401 -1 -300 -200 1 1\n")
                                       << length.arg(f);
    QTest::newRow("remote outside extent") << QByteArray("0 1e15 10 1e20 1 1\n") << QString();
    // Per-line checks cover all lines before the extent check, so the second line's equal
    // coordinates are reported although the first line alone already fails the extent.
    QTest::newRow("line failure before extent") << QByteArray("2000 2100 2030 2060 1 1\n"
                                                              "0 0 1 2 1 1\n")
                                                << equal.arg(f).arg(2);
}

void TestReaders::abmnuiValidation()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, warning);
    const ZanReadResult read = decodeAbmnui("abmnui\n" + body, fileName);
    QCOMPARE(read.message, warning);
    // Any warning makes the read Invalid, and a refused read reports no samples.
    QCOMPARE(read.refusal, warning.isEmpty() ? ReadRefusal::None : ReadRefusal::Invalid);
    if (!read.ok())
        QCOMPARE(read.info.samples, 0);
}

// ------------------------------------------------------------------------- top

void TestReaders::topReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVector<QPointF>>("points"); // empty: refused

    QTest::newRow("two points") << topBytes({{0, 100.5}, {12.5, -3}})
                                << QVector<QPointF>{{0, 100.5}, {12.5, -3}};
    // A single number is taken as the position with height 0.
    QTest::newRow("single number") << QByteArray("7\n") << QVector<QPointF>{{7, 0}};
    QTest::newRow("crlf, no final newline") << QByteArray("1 2\r\n3 4")
                                            << QVector<QPointF>{{1, 2}, {3, 4}};
    // Top reading also stops at the first empty line, and a lone CR counts as empty.
    QTest::newRow("ends at empty line") << QByteArray("1 2\n\n3 4\n") << QVector<QPointF>{{1, 2}};
    QTest::newRow("carriage return at the end") << QByteArray("1 2\n\r") << QVector<QPointF>{{1, 2}};
    // Unreadable tokens, including the decimal comma in 2,5, read as 0.
    QTest::newRow("unreadable reads 0") << QByteArray("x 2,5\n") << QVector<QPointF>{{0, 0}};
    // An empty first line means no data, refused as Empty.
    QTest::newRow("first line empty") << QByteArray("\n1 2\n") << QVector<QPointF>();
    QTest::newRow("empty file") << QByteArray() << QVector<QPointF>();
}

void TestReaders::topReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVector<QPointF>, points);
    const TopReadResult read = readTopFile(write(bytes, QStringLiteral("hill.top")));
    // These rows expect top reads to refuse only as Empty.
    QCOMPARE(read.refusal, points.isEmpty() ? ReadRefusal::Empty : ReadRefusal::None);
    if (!read.ok())
        return;
    const std::unique_ptr<TopManager>& manager = read.manager;
    const TopFileInfo& info = read.info;
    QCOMPARE(manager->parent(), static_cast<QObject*>(nullptr));
    QCOMPARE(manager->name(), QStringLiteral("hill.top"));
    QCOMPARE(info.fileName, QStringLiteral("hill.top"));
    QCOMPARE(info.samples, points.size());
    QCOMPARE(manager->units().size(), points.size());
    for (int k = 0; k < points.size(); ++k) {
        // The first number on a line is the position and the second the height.
        QCOMPARE(manager->units().at(k).position(), points.at(k).x());
        QCOMPARE(manager->units().at(k).height(), points.at(k).y());
    }
}

// Every reader parses numbers alike; the top file shows the value unchanged.
void TestReaders::numberNotation_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << QByteArray("42") << 42.0;
    QTest::newRow("tenth") << QByteArray("0.1") << 0.1;
    QTest::newRow("negative") << QByteArray("-1234.5678") << -1234.5678;
    QTest::newRow("point first") << QByteArray(".5") << 0.5;
    QTest::newRow("point last") << QByteArray("5.") << 5.0;
    QTest::newRow("plus") << QByteArray("+2.5") << 2.5;
    QTest::newRow("15 digits") << QByteArray("123456789.012345") << 123456789.012345;
    QTest::newRow("16 digits") << QByteArray("1234567890.123456") << 1234567890.123456;
    // 2^53 + 1 has no exact double; round-to-nearest-even gives 2^53, the value expected.
    QTest::newRow("2^53 + 1") << QByteArray("9007199254740993") << 9007199254740992.0;
    QTest::newRow("many leading zeros") << QByteArray("0.0000000000000123") << 1.23e-14;
    QTest::newRow("exponent") << QByteArray("-2.5E-3") << -0.0025;
    // Anything not wholly a number reads as 0: a dangling exponent, two points, a lone sign or
    // point, two signs, or hexadecimal notation.
    QTest::newRow("exponent without digits") << QByteArray("1e") << 0.0;
    QTest::newRow("two points") << QByteArray("1.2.3") << 0.0;
    QTest::newRow("sign only") << QByteArray("-") << 0.0;
    QTest::newRow("point only") << QByteArray(".") << 0.0;
    QTest::newRow("double sign") << QByteArray("+-1") << 0.0;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << 0.0;
}

void TestReaders::numberNotation()
{
    QFETCH(QByteArray, token);
    QFETCH(double, value);
    // Position is fixed at 1; the token becomes the height, so the parsed value is seen unchanged.
    const TopReadResult read = decodeTop("1 " + token + '\n', fileName);
    QVERIFY(read.ok());
    const double height = read.manager->units().at(0).height();
    // Exact equality is required; the failure text prints 17 significant digits so a last-bit
    // difference shows.
    QVERIFY2(height == value, qPrintable(QString::number(height, 'g', 17)));
}

// -------------------------------------------------------------- robustness

void TestReaders::missingFiles()
{
    // A folder cannot be read as a file either.
    for (const QString& path : {dir.filePath(QStringLiteral("missing")), dir.path()}) {
        // A missing path and a directory each give NotOpened from every reader, with no abmnui
        // message.
        QCOMPARE(readD2dFile(path, IpWindow()).refusal, ReadRefusal::NotOpened);
        const ZanReadResult abmnui = readAbmnuiFile(path);
        QCOMPARE(abmnui.refusal, ReadRefusal::NotOpened);
        QVERIFY(abmnui.message.isEmpty());
        QCOMPARE(readTopFile(path).refusal, ReadRefusal::NotOpened);
    }
    // Detection on a directory reports unknown rather than failing.
    QCOMPARE(detectFileTypeOf(dir.path()), int(UnknownFileType));
}

void TestReaders::corruptedCopies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");

    // Twelve records per layout with pulse code 7; records with k divisible by 3 get N = 0, a
    // remote N, so both geometries are mixed.
    D2dHeader wide;
    wide.pulseCode = 7;
    D2dHeader narrow = wide;
    narrow.marker = 0xDD;
    QVector<D2dRecord> records(12);
    for (int k = 0; k < records.size(); ++k) {
        records[k].a = quint32(k + 1);
        records[k].m = quint32(k + 2);
        records[k].n = quint32(k % 3 ? k + 3 : 0);
        records[k].b = quint32(k + 4);
        records[k].ipIntegral = records[k].rxVoltage = records[k].txCurrent = 1000u * quint32(k + 1);
    }
    QVector<AbmnuiLine> lines;
    // Twelve abmnui lines with distinct positions, voltages 10 + k and current 5.
    for (int k = 0; k < 12; ++k)
        lines << abmnuiLine(k, k + 3, k + 1, k + 2, 10 + k, 5);
    QVector<QPair<double, double>> points;
    // Twelve top points 5 m apart, heights rising from 100.
    for (int k = 0; k < 12; ++k)
        points << qMakePair(k * 5.0, 100.0 + k);

    QTest::newRow("d2d 37") << QStringLiteral("d2d") << d2dBytes(wide, records);
    QTest::newRow("d2d 25") << QStringLiteral("d2d") << d2dBytes(narrow, records);
    QTest::newRow("abmnui") << QStringLiteral("abmnui") << abmnuiBytes(lines);
    QTest::newRow("top") << QStringLiteral("top") << topBytes(points);
}

// Truncated copies at every length and copies with random bytes overwritten:
// a reader either builds a complete data set or returns false with nothing.
void TestReaders::corruptedCopies()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);

    // Returns false when a read breaks the contract: ok must match a None refusal, accepted d2d
    // and abmnui reads carry no message, and a refused read reports 0 samples.
    const auto check = [&](const QByteArray& copy) {
        const QString path = write(copy, QStringLiteral("corrupt"));
        // Detection results are ignored; both detectors are only run over the damaged bytes.
        detectFileTypeOf(path);
        detectFileType(copy);
        if (kind == QLatin1String("top")) {
            const TopReadResult read = readTopFile(path);
            // Refused exactly when there is no data set, then with its row entry empty.
            if (read.ok() != (read.refusal == ReadRefusal::None))
                return false;
            return read.ok() ? read.manager->units().size() == read.info.samples
                             : read.info.samples == 0;
        }
        const ZanReadResult read = kind == QLatin1String("d2d") ? readD2dFile(path, IpWindow(20, 100))
                                                                : readAbmnuiFile(path);
        if (read.ok() != (read.refusal == ReadRefusal::None) || (read.ok() && !read.message.isEmpty()))
            return false;
        if (!read.ok())
            return read.info.samples == 0;
        // d2d may skip disabled or truncated records, so it can hold fewer units than the header
        // count; abmnui must match exactly.
        if (kind == QLatin1String("d2d"))
            return read.manager->units().size() <= read.info.samples;
        return read.manager->units().size() == read.info.samples;
    };

    // Every prefix from empty up to one byte short of the complete file.
    for (int length = 0; length < bytes.size(); ++length) {
        if (!check(bytes.left(length)))
            QFAIL(qPrintable(QStringLiteral("truncated to %1 bytes").arg(length)));
    }
    // A fixed seed makes the random rounds repeat identically between runs.
    QRandomGenerator random(1234);
    for (int round = 0; round < 300; ++round) {
        QByteArray copy = bytes;
        // Between one and eight bytes are replaced per round.
        const int changes = 1 + random.bounded(8);
        for (int c = 0; c < changes; ++c) {
            // Half of the changes hit the header region, where the counts are.
            const int at = random.bounded(2) ? random.bounded(qMin(copy.size(), 340))
                                             : random.bounded(copy.size());
            copy[at] = char(random.bounded(256));
        }
        // One round in four also cuts the damaged copy at a random length.
        if (random.bounded(4) == 0)
            copy.truncate(random.bounded(copy.size()));
        if (!check(copy))
            QFAIL(qPrintable(QStringLiteral("random change, round %1").arg(round)));
    }
    // Pure garbage.
    for (int round = 0; round < 50; ++round) {
        // Up to 1999 random bytes, checked with the row's reader like the other copies.
        QByteArray copy(random.bounded(2000), '\0');
        for (char& c : copy)
            c = char(random.bounded(256));
        if (!check(copy))
            QFAIL(qPrintable(QStringLiteral("garbage, round %1").arg(round)));
    }
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the moc include supplies the
// meta-object code for the class defined in this source file.
QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
