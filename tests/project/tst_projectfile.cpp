#include "hostilepaths.h"
#include "tst_workspace_fixtures.h"
#include "tst_workspace_recorder.h"
#include "workspace.h"

#include <QDir>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {

// Big-endian bytes written by hand, independent of QDataStream.
struct Bytes
{
    QByteArray b;
    QMap<QString, int> at; // offsets of marked fields

    Bytes& mark(const QString& key)
    {
        at.insert(key, b.size());
        return *this;
    }
    Bytes& u32(quint32 v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.append(char((v >> shift) & 0xFF));
        return *this;
    }
    Bytes& i32(qint32 v) { return u32(quint32(v)); }
    Bytes& i64(qint64 v) { return u32(quint32(quint64(v) >> 32)).u32(quint32(v)); }
    Bytes& f64(double v)
    {
        quint64 u;
        std::memcpy(&u, &v, 8);
        return u32(quint32(u >> 32)).u32(quint32(u));
    }
    Bytes& boolean(bool v)
    {
        b.append(char(v ? 1 : 0));
        return *this;
    }
    Bytes& str(const QString& s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return *this;
    }
    Bytes& manager(const DataManager& m)
    {
        f64(m.positionRange().low()).f64(m.positionRange().high());
        f64(m.valueRange().low()).f64(m.valueRange().high());
        return f64(m.length()).boolean(m.isEnabled()).boolean(m.isRotated()).f64(m.position())
            .str(m.name());
    }
};

void patch32(QByteArray& bytes, int offset, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        bytes[offset + k] = char((v >> (24 - 8 * k)) & 0xFF);
}

// A small project: one resistivity-and-IP data set of one sample and one
// topography data set of one point, with the window (40, 120).
struct SmallProject
{
    ZanManager* zan;
    TopManager* top;

    SmallProject()
    {
        QList<ZanUnit> units;
        units << ZanUnit(0, 3, 1, 2, 100, 5000, 50, 1.5, 0.5,
                         IpData(20, {QPointF(20, 5), QPointF(20, 4)}), IpWindow(20, 80));
        MeasurementInfo info;
        info.instrumentType = 2;
        info.date = QDate(2021, 5, 4);
        info.time = QTime(12, 34, 56, 789);
        info.gpsPosition = QPointF(55.5, 37.25);
        info.cableSpacing = 2.5;
        info.arrayType = 7;
        info.auxValues << qMakePair(true, 1.5);
        info.cableInfo.electrodes << ElectrodeGrounding{1.5f, true}
                                  << ElectrodeGrounding{-1.0f, false};
        info.cableInfo.remoteTx = ElectrodeGrounding{3.25f, true};
        zan = new ZanManager(units, info, "a.d2d");
        zan->setFilterFlags({0}, 1);
        top = new TopManager({TopUnit(3, 150.5)}, "b.top");
        top->setEnabled(false);
    }

    void addTo(WorkSpace& ws)
    {
        ws.addManager(zan);
        ws.addManager(top);
        ws.setIpWindow(IpWindow(40, 120));
    }

    Bytes expected(const QString& projectName) const
    {
        Bytes e;
        e.mark("entries").i32(2);
        e.mark("name a").str("a.d2d").mark("tag a").i32(0).manager(*zan).mark("samples").i32(1);
        const ZanUnit& u = zan->units().first();
        e.boolean(true).str("a.d2d").i32(0);
        for (double v : {u.ax, u.bx, u.mx, u.nx, u.txCurrent, u.txVoltage, u.rxVoltage,
                         u.rxPolarity, u.rxSelfPot, u.rxQuality, u.resistivity})
            e.f64(v);
        e.f64(20).mark("windows").i32(2).f64(20).f64(5).f64(20).f64(4);
        e.f64(u.center).f64(u.depth).boolean(u.valid).i32(1);
        e.i32(2).i64(QDate(2021, 5, 4).toJulianDay()).u32(((12 * 60 + 34) * 60 + 56) * 1000 + 789);
        e.f64(55.5).f64(37.25).f64(2.5).i32(7);
        e.mark("aux").i32(1).boolean(true).f64(1.5);
        e.mark("electrodes").i32(2).f64(1.5).boolean(true).f64(-1).boolean(false);
        e.f64(3.25).boolean(true).f64(0).boolean(false);
        e.mark("name b").str("b.top").mark("tag b").i32(1).manager(*top).mark("points").i32(1);
        e.boolean(true).str("b.top").i32(0).f64(3).f64(150.5);
        e.mark("project").str(projectName).f64(40).f64(120);
        return e;
    }
};

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bytesOfSmallProject();
    void emptyProject();
    void projectName_data();
    void projectName();
    void roundTrip();
    void loadSetsWindowAndBoxes();
    void loadOfMissingFile();
    void truncatedFilesFail();
    void damagedFilesFail_data();
    void damagedFilesFail();
    void notRegularFileFails_data();
    void notRegularFileFails();
    void emptyNamesSaveAgainUnchanged();
    void failedSaveKeepsOldFile();

private:
    void verifyClearedAfterFailure(WorkSpace& ws, const SignalLog& log);
    QTemporaryDir dir;
    std::unique_ptr<HostilePaths> hostile;
};

void TestProjectFile::initTestCase()
{
    QVERIFY(dir.isValid());
    hostile.reset(new HostilePaths(dir.path()));
    QVERIFY(hostile->made);
}

void TestProjectFile::verifyClearedAfterFailure(WorkSpace& ws, const SignalLog& log)
{
    QCOMPARE(ws.projectName(), QStringLiteral("New project"));
    QVERIFY(ws.projectPath().isEmpty());
    QVERIFY(ws.managerNames().isEmpty());
    QVERIFY(!ws.isModified());
    QCOMPARE(ws.undoStack()->count(), 0);
    // Only the emissions of the clearing; nothing of the damaged file was shown.
    QCOMPARE(log.log, QStringList({"zanNames", "topNames", "zanData", "topData", "completed"}));
}

void TestProjectFile::bytesOfSmallProject()
{
    SmallProject p;
    WorkSpace ws;
    p.addTo(ws);
    QVERIFY(cmdEnableSamples(&ws, {{"a.d2d", {0}}}, true));
    QVERIFY(ws.isModified());
    const QString path = dir.filePath("proj.tvx");
    QVERIFY(ws.saveProject(path));
    QCOMPARE(readFile(path), p.expected("proj").b);
    QCOMPARE(ws.projectName(), QStringLiteral("proj"));
    QVERIFY(!ws.isModified());
    QVERIFY(ws.projectPath().isEmpty()); // the main window stores it
    QCOMPARE(ws.undoStack()->count(), 1);
}

void TestProjectFile::emptyProject()
{
    WorkSpace ws;
    const QString path = dir.filePath("empty.tvx");
    QVERIFY(ws.saveProject(path));
    QCOMPARE(readFile(path), Bytes().i32(0).str("empty").f64(20).f64(80).b);

    WorkSpace other;
    other.setIpWindow(IpWindow(100, 200));
    QVERIFY(other.loadProject(path));
    QCOMPARE(other.projectName(), QStringLiteral("empty"));
    QCOMPARE(other.currentIpWindow(), IpWindow(20, 80));
    QVERIFY(other.managerNames().isEmpty());
}

void TestProjectFile::projectName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    QTest::newRow("extension") << "survey.tvx" << "survey";
    QTest::newRow("twice") << "a.tvx.b.tvx" << "a.b";
    QTest::newRow("capitals kept") << "LINE.TVX" << "LINE.TVX";
    QTest::newRow("no extension") << "plain" << "plain";
    QTest::newRow("other extension") << "x.tvx.bak" << "x.bak";
}

void TestProjectFile::projectName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QDir sub(dir.filePath("names"));
    QVERIFY(sub.mkpath("."));
    WorkSpace ws;
    const QString path = sub.filePath(fileName);
    QVERIFY(ws.saveProject(path));
    QCOMPARE(ws.projectName(), name);
    QCOMPARE(sub.entryList(QDir::Files), QStringList({fileName})); // no suffix added
    QVERIFY(QFile::remove(path));
}

void TestProjectFile::roundTrip()
{
    QList<ZanUnit> units = wennerUnits(6, 2.0);
    units[1].options.pulse = 500;
    units[1].options.ip = true;
    units[1].options.deviation = 2.5;
    MeasurementInfo info;
    info.instrumentType = 1;
    info.date = QDate(2019, 12, 31);
    info.time = QTime(23, 59, 59, 999);
    info.gpsPosition = QPointF(-12.125, 130.5);
    info.cableSpacing = 5;
    info.arrayType = 9;
    info.auxValues << qMakePair(false, -2.0) << qMakePair(true, 1e300);
    for (int i = 0; i < 48; ++i)
        info.cableInfo.electrodes << ElectrodeGrounding{float(i) * 0.1f, i % 3 != 0};
    info.cableInfo.remoteRx = ElectrodeGrounding{7.7f, true};
    auto zan = new ZanManager(units, info, "z.d2d");
    zan->setRotated(true);
    double delta = 0;
    zan->setPosition(-7.25, &delta);
    zan->enableSamples({2, 4}, false);
    zan->setFilterFlags({0, 3}, 1);
    auto top = makeTop("t.top", 5, 1.0);
    top->setEnabled(false);
    top->enableSamples({1}, false);

    WorkSpace ws;
    ws.addManager(zan);
    ws.addManager(top);
    const QString path = dir.filePath("round.tvx");
    QVERIFY(ws.saveProject(path));

    WorkSpace loaded;
    SignalLog log(&loaded);
    QVERIFY(loaded.loadProject(path));
    QCOMPARE(log.kinds(), QStringList({"zanNames", "topNames", "zanData", "topData", "completed",
                                       "zanData", "completed", "zanNames z.d2d 1",
                                       "topNames t.top 0", "zanData", "topData", "completed"}));
    QCOMPARE(loaded.projectName(), QStringLiteral("round"));
    QCOMPARE(loaded.projectPath(), path);
    QVERIFY(!loaded.isModified());
    QCOMPARE(loaded.undoStack()->count(), 0);
    QCOMPARE(loaded.managerNames(), QStringList({"t.top", "z.d2d"}));

    auto z = static_cast<ZanManager*>(loaded.manager("z.d2d"));
    QCOMPARE(z->type(), int(DataManager::ZanType));
    QCOMPARE(z->name(), QStringLiteral("z.d2d"));
    QVERIFY(z->isEnabled() && z->isRotated());
    QCOMPARE(z->position(), -7.25);
    QCOMPARE(z->positionRange().low(), zan->positionRange().low());
    QCOMPARE(z->valueRange().high(), zan->valueRange().high());
    QCOMPARE(z->units().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const ZanUnit& a = zan->units().at(i);
        const ZanUnit& b = z->units().at(i);
        QCOMPARE(b.enabled, a.enabled);
        QCOMPARE(b.managerName, a.managerName);
        QCOMPARE(b.index, a.index);
        QCOMPARE(QVector<double>({b.ax, b.bx, b.mx, b.nx, b.txCurrent, b.txVoltage, b.rxVoltage,
                                  b.rxPolarity, b.rxSelfPot, b.rxQuality, b.resistivity,
                                  b.center, b.depth}),
                 QVector<double>({a.ax, a.bx, a.mx, a.nx, a.txCurrent, a.txVoltage, a.rxVoltage,
                                  a.rxPolarity, a.rxSelfPot, a.rxQuality, a.resistivity,
                                  a.center, a.depth}));
        QCOMPARE(b.valid, a.valid);
        QCOMPARE(b.ipData.startTime, a.ipData.startTime);
        QCOMPARE(b.ipData.windows, a.ipData.windows);
        QCOMPARE(b.ipData.window, IpWindow(20, 80));
        QCOMPARE(b.ipData.windowMean, a.ipData.windowMean);
        QCOMPARE(b.filterFlag, 0);
        QCOMPARE(b.options.pulse, quint16(0));
        QCOMPARE(b.options.ip, false);
        QCOMPARE(b.options.deviation, 0.0);
    }
    const MeasurementInfo& m = z->measurementInfo();
    QCOMPARE(m.instrumentType, 1);
    QCOMPARE(m.date, info.date);
    QCOMPARE(m.time, info.time);
    QCOMPARE(m.gpsPosition, info.gpsPosition);
    QCOMPARE(m.cableSpacing, 5.0);
    QCOMPARE(m.arrayType, 9);
    QCOMPARE(m.auxValues, info.auxValues);
    QCOMPARE(m.cableInfo.electrodes.size(), 48);
    QCOMPARE(m.cableInfo.electrodes.at(47).resistance, info.cableInfo.electrodes.at(47).resistance);
    QCOMPARE(m.cableInfo.electrodes.at(3).enabled, false);
    QCOMPARE(m.cableInfo.remoteRx.resistance, 7.7f);

    auto t = static_cast<TopManager*>(loaded.manager("t.top"));
    QCOMPARE(t->type(), int(DataManager::TopType));
    QVERIFY(!t->isEnabled());
    QCOMPARE(t->length(), top->length());
    QCOMPARE(t->units().size(), 5);
    QVERIFY(!t->units().at(1).enabled);
    QCOMPARE(t->units().at(4).position(), top->units().at(4).position());
    QCOMPARE(t->units().at(4).height(), top->units().at(4).height());

    // Saving the loaded project writes the same file but for the filter marks.
    QByteArray first = readFile(path);
    QVERIFY(loaded.saveProject(path));
    QByteArray second = readFile(path);
    QCOMPARE(second.size(), first.size());
    QVERIFY(first != second);
    zan->setFilterFlags({0, 3}, 0);
    QVERIFY(ws.saveProject(path));
    QCOMPARE(readFile(path), second);
}

void TestProjectFile::loadSetsWindowAndBoxes()
{
    SmallProject p;
    WorkSpace ws;
    p.addTo(ws);
    const QString path = dir.filePath("window.tvx");
    QVERIFY(ws.saveProject(path));

    WorkSpace loaded;
    QSpinBox delay, duration;
    loaded.setIpDelayBox(&delay);
    loaded.setIpDurationBox(&duration);
    QVERIFY(loaded.loadProject(path));
    QCOMPARE(delay.value(), 40);
    QCOMPARE(duration.value(), 80);
    QCOMPARE(loaded.currentIpWindow(), IpWindow(40, 120));
    const ZanUnit& u = static_cast<ZanManager*>(loaded.manager("a.d2d"))->units().first();
    QCOMPARE(u.ipData.window, IpWindow(40, 120));
    QCOMPARE(u.chargeability(), p.zan->units().first().chargeability());
}

void TestProjectFile::loadOfMissingFile()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 2));
    QVERIFY(cmdRemoveManager(&ws, "a"));
    ws.undo();
    SignalLog log(&ws);
    QVERIFY(!ws.loadProject(dir.filePath("missing.tvx")));
    verifyClearedAfterFailure(ws, log);
    QVERIFY(!ws.loadProject(dir.path())); // a directory
}

void TestProjectFile::truncatedFilesFail()
{
    const QByteArray full = SmallProject().expected("p").b;
    const QString path = dir.filePath("cut.tvx");
    for (int size = 0; size < full.size(); ++size) {
        QVERIFY(writeFile(path, full.left(size)));
        WorkSpace ws;
        ws.addManager(makeTop("old", 1));
        SignalLog log(&ws);
        QVERIFY2(!ws.loadProject(path), qPrintable(QString::number(size)));
        verifyClearedAfterFailure(ws, log);
    }
    QVERIFY(writeFile(path, full));
    WorkSpace ws;
    QVERIFY(ws.loadProject(path));
}

void TestProjectFile::damagedFilesFail_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<quint32>("value");
    QTest::newRow("entry count too large") << "entries" << 0x7FFFFFFFu;
    QTest::newRow("entry count beyond entries") << "entries" << 3u;
    QTest::newRow("negative entry count") << "entries" << 0xFFFFFFFFu;
    QTest::newRow("unknown type tag") << "tag a" << 5u;
    QTest::newRow("negative type tag") << "tag b" << 0xFFFFFFFFu;
    QTest::newRow("huge name") << "name a" << 0x7FFFFFFEu;
    QTest::newRow("odd name length") << "name b" << 9u;
    QTest::newRow("huge sample count") << "samples" << 0x7FFFFFFFu;
    QTest::newRow("negative sample count") << "samples" << 0x80000000u;
    QTest::newRow("huge decay") << "windows" << 0x40000000u;
    QTest::newRow("huge aux list") << "aux" << 0x7FFFFFFFu;
    QTest::newRow("huge electrode list") << "electrodes" << 0xFFFFFFF0u;
    QTest::newRow("huge point count") << "points" << 0x10000000u;
    QTest::newRow("huge project name") << "project" << 0x7FFFFFF0u;
}

void TestProjectFile::damagedFilesFail()
{
    QFETCH(QString, field);
    QFETCH(quint32, value);
    const Bytes e = SmallProject().expected("p");
    QByteArray bytes = e.b;
    QVERIFY(e.at.contains(field));
    patch32(bytes, e.at.value(field), value);
    const QString path = dir.filePath("damaged.tvx");
    QVERIFY(writeFile(path, bytes));

    WorkSpace ws;
    ws.addManager(makeZan("old", 1));
    SignalLog log(&ws);
    QVERIFY(!ws.loadProject(path));
    verifyClearedAfterFailure(ws, log);
}

void TestProjectFile::notRegularFileFails_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("fifo without writer") << hostile->fifo;
    QTest::newRow("endless device") << hostile->zero;
    QTest::newRow("empty device") << hostile->null;
}

void TestProjectFile::notRegularFileFails()
{
    QFETCH(QString, file);
    FifoWatchdog watchdog(hostile->fifo);
    WorkSpace ws;
    ws.addManager(makeZan("old", 1));
    SignalLog log(&ws);
    QVERIFY(!ws.loadProject(file));
    verifyClearedAfterFailure(ws, log);
    QVERIFY(!watchdog.blocked());
}

// An empty name is stored with length 0, a null one as 0xFFFFFFFF.
void TestProjectFile::emptyNamesSaveAgainUnchanged()
{
    const QString first = dir.filePath("empty-names.tvx");
    WorkSpace ws;
    ws.addManager(makeTop(QString(QLatin1String("")), 2));
    ws.addManager(makeZan(QStringLiteral("\u00e9\u4e2d\U0001F600"), 1));
    QVERIFY(ws.saveProject(first));
    const QByteArray bytes = readFile(first);
    QCOMPARE(bytes.mid(4, 4), QByteArray(4, '\0'));

    WorkSpace loaded;
    QVERIFY(loaded.loadProject(first));
    QCOMPARE(loaded.managerNames(), ws.managerNames());
    const QString second = dir.filePath("empty-names-again.tvx");
    QVERIFY(loaded.saveProject(second));
    QByteArray again = readFile(second);
    // Only the project name differs.
    QCOMPARE(again.left(again.size() - 16 - 4 - 2 * 17),
             bytes.left(bytes.size() - 16 - 4 - 2 * 11));
}

void TestProjectFile::failedSaveKeepsOldFile()
{
    QDir sub(dir.filePath("failed"));
    QVERIFY(sub.mkpath("."));
    const QString path = sub.filePath("keep.tvx");
    WorkSpace ws;
    ws.addManager(makeZan("small", 2));
    QVERIFY(ws.saveProject(path));
    const QByteArray old = readFile(path);

    ws.addManager(makeZan("big", 2000));
    QVERIFY(cmdEnableSamples(&ws, {{"big", {0}}}, false));

    // The file system refuses the bytes beyond a limit (a full disk).
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 16 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved16k = ws.saveProject(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved16k);
    QCOMPARE(readFile(path), old);
    QCOMPARE(sub.entryList(QDir::Files | QDir::Hidden), QStringList({"keep.tvx"}));
    QCOMPARE(ws.projectName(), QStringLiteral("keep"));
    QVERIFY(ws.isModified());

    // A path that names a directory, or lies in a missing one.
    QVERIFY(!ws.saveProject(sub.path()));
    QVERIFY(QFileInfo(sub.path()).isDir());
    QVERIFY(!ws.saveProject(sub.filePath("missing/x.tvx")));
    QCOMPARE(ws.projectName(), QStringLiteral("keep"));
    QVERIFY(ws.isModified());
}

QTEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
