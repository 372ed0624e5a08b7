/*
 * Checks how a session file becomes data sets through sessionDataSets, which build calls with one
 * fixed name and IP window. Without electrode coordinates, each protocol step becomes its own data
 * set, named after its step number. The step's array code picks the array name and type, and a
 * measurement joins the steps whose bits are set in the low eight bits of its step mask. With
 * coordinates, all measurements go into a single data set placed from those coordinates, but only
 * if the line electrodes lie straight along x. The last tests write sessions to files and read
 * back whole, cut and damaged bytes.
 */
#include "sessionimport.h"
#include "testfiles.h"
#include "tst_sessionfixtures.h"
#include "zanmanager.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The alias exists because a template argument with a comma cannot pass through Q_DECLARE_METATYPE
// or QFETCH as one macro argument.
typedef QMap<quint16, ElectrodePoint> ElectrodeMap;
Q_DECLARE_METATYPE(ElectrodeMap)

namespace {

// Data sets built from coordinates take this name as it is; step data sets append " : " and the
// step number.
const QString fileName = "line.q7vSession";
// Every build gets this window, and each imported unit is expected to carry it back, as samples
// compares.
const IpWindow window(20, 80);

// The one entry point under test; every case goes through it with the same name and window.
SessionDataSets build(const SessionFile& session)
{
    return sessionDataSets(session, fileName, window);
}

// Stacking from 3 to 5, deviation 1 %, output level 25 %.
MeasurementOptions options(quint16 pulse, quint16 pause, bool ip)
{
    return {pulse, pause, ip, 3, 5, 1.0, 25};
}

} // namespace

// Each slot builds a SessionFile by hand, or reads one back from bytes, and checks the
// SessionDataSets made from it.
class TestSessionImport : public QObject
{
    Q_OBJECT
private slots:
    void arrayCodes_data();
    void arrayCodes();
    void stepsWithoutCoordinates();
    void stepMaskHasEightBits();
    void emptyProtocol();
    void positionsWithoutCoordinates();
    void straightLine_data();
    void straightLine();
    void withCoordinates();
    void onlyRemoteCoordinates();
    void samples_data();
    void samples();
    void measurementInfo();
    void readingFiles();
};

// Codes 0 to 21 map to the tables below by index, so code 4 gives types[4] = 9 and
// "Dipole-Dipole". Codes 8 to 11 all give Gradient (15), and 18 to 21 all give Rec. Gradient (16).
void TestSessionImport::arrayCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    const int types[] = {1, 3, 5, 7, 9, 11, 12, 13, 15, 15, 15, 15, 2, 4, 6, 8, 10, 14, 16, 16, 16, 16};
    const char* names[] = {"Wenner A", "Wenner B", "Wenner G", "Schlumberger", "Dipole-Dipole",
                           "Forward Pole-Dipole", "Backward Pole-Dipole", "Pole-Pole", "Gradient",
                           "Gradient", "Gradient", "Gradient", "Rec. Wenner A", "Rec. Wenner B",
                           "Rec. Wenner G", "Rec. Schlumberger", "Rec. Dipole-Dipole",
                           "Rec. Pole-Pole", "Rec. Gradient", "Rec. Gradient", "Rec. Gradient",
                           "Rec. Gradient"};
    for (int code = 0; code < 22; ++code)
        QTest::addRow("code %d", code) << code << types[code] << QString(names[code]);
    // Codes past the table, both the first one and the largest byte value, fall back to type 0 and
    // "Unknown".
    QTest::newRow("code 22") << 22 << 0 << "Unknown";
    QTest::newRow("code 255") << 255 << 0 << "Unknown";
}

void TestSessionImport::arrayCodes()
{
    QFETCH(int, code);
    SessionFile session;
    // A single step with no measurements still yields one data set, so the code alone decides the
    // name and type.
    session.protocol = {ProtocolStep{quint8(code), 1}};
    const SessionDataSets b = build(session);
    QVERIFY(b.ok());
    QCOMPARE(b.infos.size(), 1);
    QTEST(b.infos.at(0).arrayName, "name");
    QTEST(b.managers.at(0)->measurementInfo().arrayType, "type");
}

void TestSessionImport::stepsWithoutCoordinates()
{
    SessionFile session;
    session.header.cableSpacing = 2.5f;
    session.header.cables = 3;
    // Step codes 4, 0 and 7 give types 9, 1 and 13, as in the table of arrayCodes_data.
    session.protocol = {ProtocolStep{4, 10}, ProtocolStep{0, 20}, ProtocolStep{7, 30}};
    // The mask's lowest bit stands for step 1. The unit flagged false joins no step even though
    // its mask is set.
    session.measurements << sessionMeasurement(0, 3, 1, 2, 10, 5, 0b101)        // steps 1, 3
                         << sessionMeasurement(0, 3, 1, 2, 10, 6, 0b010, false) // nowhere
                         << sessionMeasurement(4, 7, 5, 6, 10, 7, 0b010)        // step 2
                         << sessionMeasurement(1, 4, 2, 3, 10, 8, 0b001);       // step 1
    const SessionDataSets b = build(session);
    QVERIFY(b.ok());
    QCOMPARE(b.infos.size(), 3);
    QCOMPARE(int(b.managers.size()), 3);

    const QStringList names = {"line.q7vSession : 1", "line.q7vSession : 2", "line.q7vSession : 3"};
    const QStringList arrays = {"Dipole-Dipole", "Wenner A", "Pole-Pole"};
    const QList<int> types = {9, 1, 13};
    // The row shows the protocol's count, not what was found for the step.
    const QList<int> counts = {10, 20, 30};
    // Step 1 keeps its units in measurement order, 5 then 8.
    const QList<QList<double>> rxVoltages = {{5, 8}, {7}, {5}};
    for (int k = 0; k < 3; ++k) {
        const ZanFileInfo& info = b.infos.at(k);
        QCOMPARE(info.fileName, names.at(k));
        QCOMPARE(info.arrayName, arrays.at(k));
        // The test expects 96 electrodes for three cables.
        QCOMPARE(info.electrodes, 96);
        QCOMPARE(info.spacing, 2.5);
        QCOMPARE(info.samples, counts.at(k));

        const ZanManager* m = b.managers.at(size_t(k)).get();
        QCOMPARE(m->name(), names.at(k));
        QCOMPARE(m->measurementInfo().arrayType, types.at(k));
        QCOMPARE(m->measurementInfo().cableSpacing, 2.5);
        // Session imports are always reported as instrument type 2, on both the step road and the
        // coordinate road.
        QCOMPARE(m->measurementInfo().instrumentType, 2);
        QList<double> rx;
        for (const ZanUnit& u : m->units())
            rx << u.rxVoltage;
        QCOMPARE(rx, rxVoltages.at(k));
    }
}

void TestSessionImport::stepMaskHasEightBits()
{
    SessionFile session;
    // Ten identical steps, but a mask of all ones reaches only the first eight, so data sets 9 and
    // 10 stay empty.
    session.protocol = QVector<ProtocolStep>(10, ProtocolStep{0, 1});
    session.measurements << sessionMeasurement(0, 3, 1, 2, 10, 5, 0xFF);
    const SessionDataSets b = build(session);
    QCOMPARE(int(b.managers.size()), 10);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(b.managers.at(k)->units().size(), k < 8 ? 1 : 0);
}

void TestSessionImport::emptyProtocol()
{
    SessionFile session;
    // With neither steps nor coordinates there is nothing to build, and this is not a refusal.
    session.measurements << sessionMeasurement(0, 3, 1, 2, 10, 5);
    const SessionDataSets b = build(session);
    QVERIFY(b.ok());
    QVERIFY(b.infos.isEmpty());
    QVERIFY(b.managers.empty());
}

void TestSessionImport::positionsWithoutCoordinates()
{
    SessionFile session;
    session.header.cableSpacing = 2.5f;
    session.protocol = {ProtocolStep{0, 2}};
    // Remote A and M get the marker positions 1e15 and 1e20, while a line index becomes index ×
    // 2.5 m (4 → 10, 6 → 15).
    session.measurements << sessionMeasurement(remoteTxElectrode, 4, remoteRxElectrode, 6, 10, 5)
                         << sessionMeasurement(0, remoteTxElectrode, 1, remoteRxElectrode, 10, 5);
    const SessionDataSets b = build(session);
    const QList<ZanUnit>& units = b.managers.at(0)->units();
    QCOMPARE(units.size(), 2);
    QCOMPARE(units.at(0).ax, 1e15);
    QCOMPARE(units.at(0).bx, 10.0);
    QCOMPARE(units.at(0).mx, 1e20);
    QCOMPARE(units.at(0).nx, 15.0);
    // Only a and m stand for remote electrodes; b and n are line indexes.
    QCOMPARE(units.at(1).ax, 0.0);
    // The remote indexes in the B and N slots are scaled like any other index.
    QCOMPARE(units.at(1).bx, 65535 * 2.5);
    QCOMPARE(units.at(1).mx, 2.5);
    QCOMPARE(units.at(1).nx, 65534 * 2.5);
}

void TestSessionImport::straightLine_data()
{
    QTest::addColumn<ElectrodeMap>("points");
    QTest::addColumn<bool>("straight");
    auto two = [](ElectrodePoint p, ElectrodePoint q) {
        QMap<quint16, ElectrodePoint> m;
        m.insert(1, p);
        m.insert(2, q);
        return m;
    };
    // The second point may stray up to 0.01 in y or z; 0.0101 or 0.02 already breaks the line.
    QTest::newRow("y within 0.01") << two({0, 0, 0}, {5, 0.01f, 0}) << true;
    QTest::newRow("y beyond 0.01") << two({0, 0, 0}, {5, 0.0101f, 0}) << false;
    QTest::newRow("z beyond 0.01") << two({0, 3, 1}, {5, 3, 1.02f}) << false;
    // A line running along y instead of x counts as not straight.
    QTest::newRow("along y") << two({7, 0, 0}, {7, 5, 0}) << false;
    QTest::newRow("empty") << QMap<quint16, ElectrodePoint>() << true;
    auto remotes = two({0, 0, 0}, {5, 0, 0});
    // Remote electrodes are left out of the straightness check, so points far off the line, or
    // only remotes, still pass.
    remotes.insert(remoteRxElectrode, ElectrodePoint(100, 300, 20));
    remotes.insert(remoteTxElectrode, ElectrodePoint(-100, -300, 20));
    QTest::newRow("remotes off the line") << remotes << true;
    QMap<quint16, ElectrodePoint> onlyRemotes;
    onlyRemotes.insert(remoteRxElectrode, ElectrodePoint(100, 300, 20));
    onlyRemotes.insert(remoteTxElectrode, ElectrodePoint(-100, -300, 20));
    QTest::newRow("only remotes") << onlyRemotes << true;
}

void TestSessionImport::straightLine()
{
    QFETCH(ElectrodeMap, points);
    QTEST(isStraightLine(points), "straight");
    // An empty map would send build down the step road, where an empty protocol makes no data set,
    // so only the function is checked.
    if (points.isEmpty())
        return;
    SessionFile session;
    session.electrodePoints = points;
    const SessionDataSets b = build(session);
    QTEST(b.ok(), "straight");
    // A crooked line refuses the whole session: no manager, no info, and the refusal
    // NotStraightLine.
    QCOMPARE(b.refusal, b.ok() ? ReadRefusal::None : ReadRefusal::NotStraightLine);
    QCOMPARE(int(b.managers.size()), b.ok() ? 1 : 0);
    QCOMPARE(b.infos.size(), b.ok() ? 1 : 0);
}

void TestSessionImport::withCoordinates()
{
    SessionFile session;
    session.header.cableSpacing = 5.0f;
    session.protocol = {ProtocolStep{4, 3}};
    // Four line electrodes whose x positions are 2 m apart, so index k sits at 2k. The remotes
    // come on top.
    session.electrodePoints = lineElectrodes(4, 2.0f, 5.0f, 1.0f);
    session.electrodePoints.insert(remoteRxElectrode, ElectrodePoint(0, 300, 0));
    session.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(0, -300, 0));
    // The step mask is not looked at on this road.
    session.measurements << sessionMeasurement(0, 3, 1, 2, 10, 5, 0x00)
                         << sessionMeasurement(remoteTxElectrode, 2, remoteRxElectrode, 3, 10, 6, 0x02)
                         << sessionMeasurement(0, 3, 1, 2, 10, 7, 0x01, false)
                         << sessionMeasurement(1, 20, 2, 3, 10, 8); // index 20 has no coordinates
    // Only the first unit gets pulse code 3. The expected pulse of 80 shows it is ignored here.
    session.measurements[0].result.settings.pulseCode = 3;
    const SessionDataSets b = build(session);
    QVERIFY(b.ok());
    QCOMPARE(b.infos.size(), 1);
    const ZanFileInfo& info = b.infos.at(0);
    QCOMPARE(info.fileName, fileName);
    // On this road the protocol's code 4 is not used: the name is "Unknown", the type, spacing and
    // samples are 0, and there is one data set.
    QCOMPARE(info.arrayName, QString("Unknown"));
    // Remote electrodes are not counted among the four.
    QCOMPARE(info.electrodes, 4);
    QCOMPARE(info.spacing, 0.0);
    QCOMPARE(info.samples, 0);

    const ZanManager* m = b.managers.at(0).get();
    QCOMPARE(m->name(), fileName);
    QCOMPARE(m->measurementInfo().cableSpacing, 0.0);
    QCOMPARE(m->measurementInfo().arrayType, 0);
    const QList<ZanUnit>& units = m->units();
    // The unit flagged false is dropped, so the first, second and fourth measurements remain.
    QCOMPARE(units.size(), 3);
    QCOMPARE(QVector<double>({units[0].ax, units[0].bx, units[0].mx, units[0].nx}),
             QVector<double>({0, 6, 2, 4}));
    QCOMPARE(QVector<double>({units[1].ax, units[1].bx, units[1].mx, units[1].nx}),
             QVector<double>({1e15, 4, 1e20, 6}));
    // B without coordinates lies at 0, so the pair is stored swapped.
    QCOMPARE(QVector<double>({units[2].ax, units[2].bx, units[2].mx, units[2].nx}),
             QVector<double>({0, 2, 4, 6}));
    // The pulse time is not in the file: 80 ms whatever the pulse code.
    QCOMPARE(units[0].options.pulse, quint16(80));
}

void TestSessionImport::onlyRemoteCoordinates()
{
    SessionFile session;
    session.electrodePoints.insert(remoteRxElectrode, ElectrodePoint(0, 300, 0));
    session.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(0, -300, 0));
    // Coordinates, even if only for remotes, choose the coordinate road. That road ignores the
    // empty protocol and places every unlisted index at 0.
    session.measurements << sessionMeasurement(0, 3, 1, 2, 10, 5);
    const SessionDataSets b = build(session);
    QVERIFY(b.ok());
    QCOMPARE(b.infos.at(0).electrodes, 0);
    const ZanUnit& u = b.managers.at(0)->units().at(0);
    QCOMPARE(QVector<double>({u.ax, u.bx, u.mx, u.nx}), QVector<double>({0, 0, 0, 0}));
}

void TestSessionImport::samples_data()
{
    QTest::addColumn<bool>("coordinates");
    QTest::addColumn<bool>("ip");
    QTest::addColumn<int>("ipWindows");
    QTest::addColumn<int>("pulseCode");
    QTest::addColumn<int>("pulse");
    QTest::addColumn<int>("pause");
    // With IP on, the expected pauses follow 40 + 20 ms per window: 10 windows give 240, 3 give
    // 100 and 24 give 520. Without IP the pause is 20. Pulse code 3 gives 100 ms only without
    // coordinates.
    QTest::newRow("no ip") << false << false << 10 << 2 << 80 << 20;
    QTest::newRow("ip, 10 windows") << false << true << 10 << 2 << 80 << 240;
    QTest::newRow("pulse code 3") << false << true << 3 << 3 << 100 << 100;
    QTest::newRow("pulse code 3, coordinates") << true << false << 0 << 3 << 80 << 20;
    QTest::newRow("ip, coordinates") << true << true << 24 << 0 << 80 << 520;
}

void TestSessionImport::samples()
{
    QFETCH(bool, coordinates);
    QFETCH(bool, ip);
    QFETCH(int, ipWindows);
    QFETCH(int, pulseCode);
    QFETCH(int, pulse);
    QFETCH(int, pause);

    SessionFile session;
    session.header.cableSpacing = 2.0f;
    session.protocol = {ProtocolStep{4, 1}};
    if (coordinates)
        session.electrodePoints = lineElectrodes(8, 2.0f);
    q7vSessionDataUnit u = sessionMeasurement(0, 1, 2, 3, 100.0f, -55.5f);
    u.result.txVoltage = 12000.0f;
    u.result.rxSelfPot = -3.25f;
    u.result.q = 1.5f;
    u.result.m = 99.0f; // not used
    u.rho = 1234.0f;    // not used
    u.result.settings.pulseCode = qint16(pulseCode);
    u.result.settings.ip = ip;
    u.result.settings.ipWindows = qint16(ipWindows);
    u.result.settings.deviation = 2.5f;
    u.result.ipSamples = {8.0f, 6.0f, 4.5f};
    session.measurements << u;
    const SessionDataSets b = build(session);
    QCOMPARE(int(b.managers.size()), 1);
    QCOMPARE(b.managers.at(0)->units().size(), 1);

    // Stacking and output level come from options; only the deviation is taken from the unit's
    // settings.
    MeasurementOptions o = options(quint16(pulse), quint16(pause), ip);
    o.deviation = 2.5;
    // The three IP samples keep their order as the points of the decay curve.
    const IpData decay(20, {QPointF(20, 8), QPointF(20, 6), QPointF(20, 4.5)});
    // Indexes 0 to 3 at 2 m spacing give positions 0, 2, 4 and 6, with or without coordinates.
    const ZanUnit want(0, 2, 4, 6, 100, 12000, -55.5, -3.25, 1.5, decay, window, o);
    compareZanUnit(b.managers.at(0)->units().at(0), want);
}

void TestSessionImport::measurementInfo()
{
    SessionFile session;
    session.protocol = {ProtocolStep{0, 1}};
    for (int i = 0; i < 64; ++i)
        session.cableInfo.electrodes.append(ElectrodeGrounding());
    session.cableInfo.electrodes[3].resistance = 2.5f;
    session.cableInfo.remoteTx.enabled = true;
    session.gps.latitude = 55.75f;
    session.gps.longitude = 37.5f;
    session.gps.date = QDate();          // stored as 0: a null date
    session.gps.time = QTime(12, 34, 56);

    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // The session goes through a real file, so grounding, GPS and remote settings must survive
    // writing and reading.
    QVERIFY(writeSessionFile(path, session));
    const SessionReadResult fromFile = readSessionFile(path);
    QVERIFY(fromFile.ok());
    SessionFile read = fromFile.session;
    const SessionDataSets b = build(read);
    const MeasurementInfo& info = b.managers.at(0)->measurementInfo();
    QCOMPARE(info.instrumentType, 2);
    // The null date, stored as 0, comes back as this default date.
    QCOMPARE(info.date, QDate(2000, 1, 1));
    QCOMPARE(info.time, QTime(12, 34, 56));
    // Latitude comes first and longitude second in the point.
    QCOMPARE(info.gpsPosition, QPointF(55.75, 37.5));
    QCOMPARE(info.cableInfo.electrodes.size(), 64);
    QCOMPARE(info.cableInfo.electrodes.at(3).resistance, 2.5f);
    QVERIFY(info.cableInfo.remoteTx.enabled);

    read.gps.date = QDate(2021, 6, 7);
    read.gps.time = QTime(); // null time: the default stays
    const SessionDataSets c = build(read);
    // A valid date replaces the default, while the null time leaves midnight in place.
    QCOMPARE(c.managers.at(0)->measurementInfo().date, QDate(2021, 6, 7));
    QCOMPARE(c.managers.at(0)->measurementInfo().time, QTime(0, 0));
}

void TestSessionImport::readingFiles()
{
    QTemporaryDir dir;
    SessionFile session;
    session.protocol = {ProtocolStep{0, 3}};
    for (int i = 0; i < 3; ++i)
        session.measurements << sessionMeasurement(0, 3, 1, 2, 10, 5 + i);
    const QByteArray bytes = sessionFileBytes(session);

    // A missing file gives the NotOpened refusal.
    QCOMPARE(readSessionFile(dir.filePath("missing")).refusal, ReadRefusal::NotOpened);

    // A file cut short is used as far as it goes.
    const QString cut = dir.filePath("cut");
    // Dropping the last 26 + 10 bytes keeps the one-step protocol but loses at least the last
    // measurement, and the read still succeeds.
    QVERIFY(writeFile(cut, bytes.left(bytes.size() - 26 - 10)));
    const SessionReadResult read = readSessionFile(cut);
    QVERIFY(read.ok());
    QCOMPARE(read.session.protocol.size(), 1);
    QVERIFY(read.session.measurements.size() < 3);

    // A measurement count far beyond what the file holds reads as an empty
    // list instead of reserving room for it.
    SessionFile empty;
    empty.protocol = {ProtocolStep{0, 3}};
    QByteArray damaged = sessionFileBytes(empty);
    // In a session without measurements, the measurement count is the four bytes just before the
    // last 26.
    const int countAt = damaged.size() - 26 - 4;
    damaged[countAt] = char(0x7F);
    damaged[countAt + 1] = char(0xFF);
    damaged[countAt + 2] = char(0xFF);
    damaged[countAt + 3] = char(0xFF);
    // decodeSession takes the bytes straight from memory, with no file in between.
    const SessionReadResult fromDamaged = decodeSession(damaged);
    QVERIFY(fromDamaged.ok());
    QVERIFY(fromDamaged.session.measurements.isEmpty());
    const SessionDataSets b = build(fromDamaged.session);
    // The single protocol step still gives a data set; it just has no units.
    QCOMPARE(int(b.managers.size()), 1);
    QVERIFY(b.managers.at(0)->units().isEmpty());
}

// No widgets are made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSessionImport)
#include "tst_sessionimport.moc"
