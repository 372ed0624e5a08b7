/*
 * Tests the project file codec on in-memory buffers. encoded() runs writeProject into a
 * QByteArray. decoded() runs checkProject and readProject on separate buffers over the same bytes,
 * and fails the test if their verdicts differ. The tests compare the encoder's output with the
 * hand-built bytes from tst_projectbytes.h and round-trip a larger project. They also feed in
 * truncated, patched and rebuilt files, which must all be refused.
 */
#include "projectcodec.h"
#include "tst_projectbytes.h"
#include "tst_workspace_fixtures.h"

#include <QBuffer>
#include <QtTest>

namespace {

QByteArray encoded(const QMap<QString, DataManager*>& managers, const QString& name,
                   const IpWindow& window)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed write yields an empty array, which then fails comparison with any expected bytes.
    if (!writeProject(&buffer, managers, name, window))
        return QByteArray();
    return bytes;
}

// Decodes the bytes; the check that a load runs first must agree on every
// file, whole or damaged.
std::unique_ptr<ProjectContent> decoded(QByteArray bytes)
{
    QBuffer check(&bytes);
    check.open(QIODevice::ReadOnly);
    const bool checked = checkProject(&check);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<ProjectContent> content = readProject(&buffer);
    // The failure is recorded, but content is still returned, so the caller's own checks also run.
    if (checked != (content != nullptr))
        QTest::qFail("checkProject and readProject disagree", __FILE__, __LINE__);
    return content;
}

} // namespace

// The project file's bytes, encoded and decoded in memory.
class TestProjectFile : public QObject
{
    Q_OBJECT
private slots:
    void bytesOfSmallProject();
    void emptyProject();
    void roundTrip();
    void truncatedFilesFail();
    void damagedFilesFail_data();
    void damagedFilesFail();
    void refusedWhole_data();
    void refusedWhole();
    void emptyNamesSaveAgainUnchanged();
};

void TestProjectFile::bytesOfSmallProject()
{
    SmallProject p;
    // QMap orders "a.d2d" before "b.top", which matches the entry order in expected().
    QCOMPARE(encoded(p.managers(), "proj", p.window), p.expected("proj").b);
}

void TestProjectFile::emptyProject()
{
    const QByteArray bytes = encoded({}, "empty", IpWindow(20, 80));
    // An empty project is a zero count, the name and the window: 4 + (4 + 10) + 16 = 34 bytes.
    QCOMPARE(bytes, Bytes().i32(0).str("empty").f64(20).f64(80).b);

    const std::unique_ptr<ProjectContent> content = decoded(bytes);
    QVERIFY(content);
    QCOMPARE(content->name, QStringLiteral("empty"));
    QCOMPARE(content->ipWindow, IpWindow(20, 80));
    QVERIFY(content->managers.empty());
}

void TestProjectFile::roundTrip()
{
    QList<ZanUnit> units = wennerUnits(6, 2.0);
    // The options set on unit 1 are expected back as zero and false below, so they do not survive
    // a save.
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
    ZanManager zan(units, info, "z.d2d");
    zan.setRotated(true);
    double delta = 0;
    zan.setPosition(-7.25, &delta);
    // Disables samples 2 and 4 and sets filter flags on 0 and 3, so the enabled flags and filter
    // marks can be checked after reading.
    zan.enableSamples({2, 4}, false);
    zan.setFilterFlags({0, 3}, 1);
    std::unique_ptr<TopManager> top(makeTop("t.top", 5, 1.0));
    top->setEnabled(false);
    top->enableSamples({1}, false);

    const QByteArray first =
        encoded({{"z.d2d", &zan}, {"t.top", top.get()}}, "round", IpWindow(20, 80));
    const std::unique_ptr<ProjectContent> loaded = decoded(first);
    QVERIFY(loaded);
    QCOMPARE(loaded->name, QStringLiteral("round"));
    QCOMPARE(loaded->ipWindow, IpWindow(20, 80));
    QCOMPARE(int(loaded->managers.size()), 2);

    const ZanManager* z = loaded->managers.at("z.d2d")->asZanManager();
    QVERIFY(z);
    QCOMPARE(z->type(), int(DataManager::ZanType));
    QCOMPARE(z->name(), QStringLiteral("z.d2d"));
    QVERIFY(z->isEnabled() && z->isRotated());
    QCOMPARE(z->position(), -7.25);
    QCOMPARE(z->positionRange().low(), zan.positionRange().low());
    QCOMPARE(z->valueRange().high(), zan.valueRange().high());
    QCOMPARE(z->units().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const ZanUnit& a = zan.units().at(i);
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
        // The window is applied by the workspace that takes the data sets.
        QCOMPARE(b.ipData.window, IpWindow(-1, -1));
        QCOMPARE(b.ipData.windowMean, 0.0);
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
    // Only electrode 47's resistance and electrode 3's flag are spot-checked. Electrode 3 is
    // disabled because 3 % 3 == 0.
    QCOMPARE(m.cableInfo.electrodes.at(47).resistance, info.cableInfo.electrodes.at(47).resistance);
    QCOMPARE(m.cableInfo.electrodes.at(3).enabled, false);
    QCOMPARE(m.cableInfo.remoteRx.resistance, 7.7f);

    const TopManager* t = loaded->managers.at("t.top")->asTopManager();
    QVERIFY(t);
    QCOMPARE(t->type(), int(DataManager::TopType));
    QVERIFY(!t->isEnabled());
    QCOMPARE(t->length(), top->length());
    QCOMPARE(t->units().size(), 5);
    QVERIFY(!t->units().at(1).enabled);
    QCOMPARE(t->units().at(4).position(), top->units().at(4).position());
    QCOMPARE(t->units().at(4).height(), top->units().at(4).height());

    // Writing what was read gives the same bytes but for the filter marks.
    QMap<QString, DataManager*> again;
    for (const auto& entry : loaded->managers)
        again.insert(entry.first, entry.second.get());
    const QByteArray second = encoded(again, "round", IpWindow(20, 80));
    // Same size but different bytes. Clearing the original's filter flags makes its output equal
    // to second, so the filter marks account for the difference and read-back units carry flag 0.
    QCOMPARE(second.size(), first.size());
    QVERIFY(first != second);
    zan.setFilterFlags({0, 3}, 0);
    QCOMPARE(encoded({{"z.d2d", &zan}, {"t.top", top.get()}}, "round", IpWindow(20, 80)), second);
}

void TestProjectFile::truncatedFilesFail()
{
    const QByteArray full = SmallProject().expected("p").b;
    // Every proper prefix, including the empty one, must be refused, while the whole file must
    // load.
    for (int size = 0; size < full.size(); ++size)
        QVERIFY2(!decoded(full.left(size)), qPrintable(QString::number(size)));
    QVERIFY(decoded(full));
}

void TestProjectFile::damagedFilesFail_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<quint32>("value");
    // Each row overwrites one 32-bit count, length or tag with a value that is too large for the
    // bytes left, negative as a qint32, an unused tag, or an odd byte count for UTF-16 text (9).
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
    // Guards against a misspelt key: value() would return 0, and the patch would silently hit the
    // entry count instead.
    QVERIFY(e.at.contains(field));
    patch32(bytes, e.at.value(field), value);
    QVERIFY(!decoded(bytes));
}

void TestProjectFile::refusedWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row is named by the description damagedProjectFiles gives it.
    for (const auto& file : damagedProjectFiles())
        QTest::newRow(qPrintable(file.first)) << file.second;
}

// Every file from damagedProjectFiles must be rejected by decoded(), so checkProject and
// readProject must also agree on it.
void TestProjectFile::refusedWhole()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!decoded(bytes));
}

// An empty name is stored with length 0, a null one as 0xFFFFFFFF.
void TestProjectFile::emptyNamesSaveAgainUnchanged()
{
    // One name is empty but not null. The other holds é, 中 and an emoji, which is a UTF-16
    // surrogate pair.
    std::unique_ptr<TopManager> top(makeTop(QString(QLatin1String("")), 2));
    std::unique_ptr<ZanManager> zan(makeZan(QStringLiteral("\u00e9\u4e2d\U0001F600"), 1));
    const QMap<QString, DataManager*> managers{{top->name(), top.get()}, {zan->name(), zan.get()}};
    const QByteArray bytes = encoded(managers, "empty-names", IpWindow(20, 80));
    // After the 4-byte entry count comes the first key's length. The empty name sorts first in the
    // QMap, so these four bytes must be zero.
    QCOMPARE(bytes.mid(4, 4), QByteArray(4, '\0'));

    const std::unique_ptr<ProjectContent> loaded = decoded(bytes);
    QVERIFY(loaded);
    QMap<QString, DataManager*> again;
    for (const auto& entry : loaded->managers)
        again.insert(entry.first, entry.second.get());
    QCOMPARE(again.keys(), managers.keys());
    // Keys and bytes must survive the read unchanged, including the empty and the non-ASCII name.
    QCOMPARE(encoded(again, "empty-names", IpWindow(20, 80)), bytes);
}

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
