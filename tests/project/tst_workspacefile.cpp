/*
 * Tests how WorkSpace saves a project to a file and loads one back: the exact bytes written, the
 * project name taken from the file name, the modified mark and undo history, and the signals sent
 * while loading. Each test builds a workspace from the fixtures, saves into the shared temporary
 * directory, then loads the file or reads its bytes. A failed load ends in one of two states, each
 * checked by a helper: a missing or non-regular file clears the workspace, while a file the codec
 * refuses leaves the open project untouched. Failed saves are forced through a file size limit,
 * bad paths and a locked folder run without privileges.
 */
#include "hostilepaths.h"
#include "tst_projectbytes.h"
#include "tst_workspace_fixtures.h"
#include "tst_workspace_recorder.h"
#include "unprivileged.h"
#include "workspace.h"

#include <QDir>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Copies of the small project's data sets in a workspace, with its window.
void addSmallProject(const SmallProject& p, WorkSpace& ws)
{
    ws.addManager(new ZanManager(*p.zan));
    ws.addManager(new TopManager(*p.top));
    ws.setIpWindow(p.window);
}

} // namespace

// Project save and load by the workspace: the file, the project name, the
// modified mark, the clearing and the emissions.
class TestWorkSpaceFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveWritesProject();
    void projectName_data();
    void projectName();
    void loadShowsProject();
    void loadSetsWindowAndBoxes();
    void loadOfMissingFile();
    void damagedFileLeavesProjectUnchanged_data();
    void damagedFileLeavesProjectUnchanged();
    void hugeTrailingZerosRefusedUnread();
    void notRegularFileFails_data();
    void notRegularFileFails();
    void failedSaveKeepsOldFile();
    void saveInLockedFolder_data();
    void saveInLockedFolder();

private:
    void verifyClearedAfterFailure(WorkSpace& ws, const SignalLog& log);
    // A modified project with a history, loaded from a file; the load of
    // path must fail and leave it as it was.
    void verifyRefusedUnchanged(const QString& path);
    // Shared by every test; tests that compare a folder listing work in their own subfolder of it.
    QTemporaryDir dir;
    // Made in initTestCase inside dir and kept for the whole run, since notRegularFileFails_data
    // reads its paths.
    std::unique_ptr<HostilePaths> hostile;
};

// Runs once before all tests; without the directory and the hostile paths every later test would
// fail for the wrong reason.
void TestWorkSpaceFile::initTestCase()
{
    QVERIFY(dir.isValid());
    hostile.reset(new HostilePaths(dir.path()));
    QVERIFY(hostile->made);
}

// The state expected after a load that fails before any project is read: default name, no path, no
// managers, not modified and an empty history, even when the workspace held managers and commands
// before.
void TestWorkSpaceFile::verifyClearedAfterFailure(WorkSpace& ws, const SignalLog& log)
{
    QCOMPARE(ws.projectName(), QStringLiteral("New project"));
    QVERIFY(ws.projectPath().isEmpty());
    QVERIFY(ws.managerNames().isEmpty());
    QVERIFY(!ws.isModified());
    QCOMPARE(ws.undoStack()->count(), 0);
    // Only the emissions of the clearing; nothing of the damaged file was shown.
    QCOMPARE(log.log, QStringList({"zanNames", "topNames", "zanData", "topData", "completed"}));
}

void TestWorkSpaceFile::saveWritesProject()
{
    SmallProject p;
    WorkSpace ws;
    addSmallProject(p, ws);
    // Enabling goes through the undo stack, so before saving the project is modified and holds one
    // command.
    QVERIFY(cmdEnableSamples(&ws, {{"a.d2d", {0}}}, true));
    QVERIFY(ws.isModified());
    const QString path = dir.filePath("proj.tvx");
    QVERIFY(ws.saveProject(path));
    // Must match byte for byte the encoding the fixture expects for the name proj, the file's base
    // name.
    QCOMPARE(readFile(path), p.expected("proj").b);
    QCOMPARE(ws.projectName(), QStringLiteral("proj"));
    QVERIFY(!ws.isModified());
    QVERIFY(ws.projectPath().isEmpty()); // the main window stores it
    // Saving clears the modified mark but keeps the history.
    QCOMPARE(ws.undoStack()->count(), 1);
}

void TestWorkSpaceFile::projectName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    // Only a lowercase .tvx is removed, wherever it occurs: a.tvx.b.tvx loses both, x.tvx.bak
    // keeps .bak, and LINE.TVX keeps its capitals.
    QTest::newRow("extension") << "survey.tvx" << "survey";
    QTest::newRow("twice") << "a.tvx.b.tvx" << "a.b";
    QTest::newRow("capitals kept") << "LINE.TVX" << "LINE.TVX";
    QTest::newRow("no extension") << "plain" << "plain";
    QTest::newRow("other extension") << "x.tvx.bak" << "x.bak";
}

void TestWorkSpaceFile::projectName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QDir sub(dir.filePath("names"));
    QVERIFY(sub.mkpath("."));
    WorkSpace ws;
    const QString path = sub.filePath(fileName);
    // An empty workspace is enough, since only the name and the listing are checked.
    QVERIFY(ws.saveProject(path));
    QCOMPARE(ws.projectName(), name);
    QCOMPARE(sub.entryList(QDir::Files), QStringList({fileName})); // no suffix added
    // Removed so the next row's listing holds only its own file.
    QVERIFY(QFile::remove(path));
}

void TestWorkSpaceFile::loadShowsProject()
{
    WorkSpace ws;
    ws.addManager(makeZan("z.d2d", 6, 2.0));
    auto top = makeTop("t.top", 5, 1.0);
    // Saved disabled: in the expected log the names emission for t.top ends in 0, while z.d2d's
    // ends in 1.
    top->setEnabled(false);
    ws.addManager(top);
    const QString path = dir.filePath("round.tvx");
    QVERIFY(ws.saveProject(path));

    WorkSpace loaded;
    SignalLog log(&loaded);
    QVERIFY(loaded.loadProject(path));
    // The load first emits the same five signals as an empty workspace, then zanData and completed
    // again, then the loaded names and data.
    QCOMPARE(log.kinds(), QStringList({"zanNames", "topNames", "zanData", "topData", "completed",
                                       "zanData", "completed", "zanNames z.d2d 1",
                                       "topNames t.top 0", "zanData", "topData", "completed"}));
    QCOMPARE(loaded.projectName(), QStringLiteral("round"));
    QCOMPARE(loaded.projectPath(), path);
    QVERIFY(!loaded.isModified());
    QCOMPARE(loaded.undoStack()->count(), 0);
    // Not in the order the managers were added, where z.d2d came first.
    QCOMPARE(loaded.managerNames(), QStringList({"t.top", "z.d2d"}));
    // The project's window is applied to every sample.
    const ZanManager* before = ws.manager("z.d2d")->asZanManager();
    const ZanManager* after = loaded.manager("z.d2d")->asZanManager();
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(after->units().at(i).ipData.window, IpWindow(20, 80));
        // The window applied on load must give each sample the window mean it had before saving.
        QCOMPARE(after->units().at(i).ipData.windowMean, before->units().at(i).ipData.windowMean);
    }

    // Saving the loaded project writes the same file.
    const QByteArray first = readFile(path);
    QVERIFY(loaded.saveProject(path));
    QCOMPARE(readFile(path), first);
}

void TestWorkSpaceFile::loadSetsWindowAndBoxes()
{
    SmallProject p;
    WorkSpace ws;
    addSmallProject(p, ws);
    const QString path = dir.filePath("window.tvx");
    QVERIFY(ws.saveProject(path));

    WorkSpace loaded;
    QSpinBox delay, duration;
    // The boxes are set before loading, so the load can fill them.
    loaded.setIpDelayBox(&delay);
    loaded.setIpDurationBox(&duration);
    QVERIFY(loaded.loadProject(path));
    // The window runs from the delay to delay plus duration: 40 + 80 = 120.
    QCOMPARE(delay.value(), 40);
    QCOMPARE(duration.value(), 80);
    QCOMPARE(loaded.currentIpWindow(), IpWindow(40, 120));
    const ZanUnit& u = loaded.manager("a.d2d")->asZanManager()->units().first();
    QCOMPARE(u.ipData.window, IpWindow(40, 120));
    // Recomputed from the loaded data, it must equal the chargeability in the saved workspace.
    QCOMPARE(u.chargeability(), ws.manager("a.d2d")->asZanManager()->units().first().chargeability());
}

void TestWorkSpaceFile::loadOfMissingFile()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 2));
    // Remove and undo leave commands on the stack, so the empty history checked after the failed
    // load shows it was cleared.
    QVERIFY(cmdRemoveManager(&ws, "a"));
    ws.undo();
    SignalLog log(&ws);
    // A missing file clears the workspace, unlike a damaged one, which leaves it unchanged.
    QVERIFY(!ws.loadProject(dir.filePath("missing.tvx")));
    verifyClearedAfterFailure(ws, log);
    QVERIFY(!ws.loadProject(dir.path())); // a directory
}

void TestWorkSpaceFile::verifyRefusedUnchanged(const QString& path)
{
    WorkSpace ws;
    ws.addManager(makeZan("z.d2d", 3));
    const QString oldPath = dir.filePath("old.tvx");
    // Saving and loading old.tvx give the project a name and a path that a refused load must keep.
    QVERIFY(ws.saveProject(oldPath));
    QVERIFY(ws.loadProject(oldPath));
    // One undoable change: modified, with one command in history.
    QVERIFY(cmdEnableSamples(&ws, {{"z.d2d", {1}}}, false));
    const DataManager* before = ws.manager("z.d2d");

    SignalLog log(&ws);
    QVERIFY(!ws.loadProject(path));
    QCOMPARE(ws.managerNames(), QStringList({"z.d2d"}));
    // The same object, not an equal one built by the refused load.
    QCOMPARE(ws.manager("z.d2d"), before);
    QVERIFY(!before->asZanManager()->units().at(1).enabled);
    QCOMPARE(ws.projectName(), QStringLiteral("old"));
    QCOMPARE(ws.projectPath(), oldPath);
    QVERIFY(ws.isModified());
    QCOMPARE(ws.undoStack()->count(), 1);
    // No signal at all, not even those of clearing.
    QVERIFY(log.log.isEmpty());
}

// Whatever the codec refuses leaves the open project as it was.
void TestWorkSpaceFile::damagedFileLeavesProjectUnchanged_data()
{
    // The offsets recorded with the expected encoding let one field be overwritten; patching the
    // type tag leaves a file that is otherwise whole.
    const Bytes e = SmallProject().expected("p");
    QByteArray tag = e.b;
    patch32(tag, e.at.value("tag a"), 5);
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown type tag") << tag;
    for (const auto& file : damagedProjectFiles())
        QTest::newRow(qPrintable(file.first)) << file.second;
}

void TestWorkSpaceFile::damagedFileLeavesProjectUnchanged()
{
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath("damaged.tvx");
    // Written fresh for each row over the same path.
    QVERIFY(writeFile(path, bytes));
    verifyRefusedUnchanged(path);
}

// A whole project followed by 2 GB of zeros (a sparse file) is refused by its
// size, without reading the zeros.
void TestWorkSpaceFile::hugeTrailingZerosRefusedUnread()
{
    const QString path = dir.filePath("sparse.tvx");
    const QByteArray whole = SmallProject().expected("p").b;
    QVERIFY(writeFile(path, whole));
    {
        QFile file(path);
        // Extends the file by 2 GiB (2 << 30) without writing data; where the file system cannot,
        // the test is skipped instead of failing.
        if (!file.resize(whole.size() + (qint64(2) << 30)))
            QSKIP("no sparse files here");
    }
    // The kernel's I/O counters for this process; rchar counts the bytes it has read through read
    // calls.
    QFile io(QStringLiteral("/proc/self/io"));
    const auto bytesRead = [&io]() -> qint64 {
        // -1 when the counters cannot be read, so the read limit is not checked.
        if (!io.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = io.readAll();
        io.close();
        const int at = text.indexOf("rchar: ");
        // Takes the digits after "rchar: ", 7 characters, up to the end of that line.
        return at < 0 ? -1 : text.mid(at + 7, text.indexOf('\n', at) - at - 7).toLongLong();
    };
    const qint64 before = bytesRead();
    verifyRefusedUnchanged(path);
    const qint64 after = bytesRead();
    // Less than 16 MiB may be read, far below the 2 GiB of zeros; the failure message gives the
    // count.
    if (before >= 0 && after >= 0)
        QVERIFY2(after - before < (qint64(16) << 20), qPrintable(QString::number(after - before)));
    QFile::remove(path);
}

void TestWorkSpaceFile::notRegularFileFails_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("fifo without writer") << hostile->fifo;
    QTest::newRow("endless device") << hostile->zero;
    QTest::newRow("empty device") << hostile->null;
}

void TestWorkSpaceFile::notRegularFileFails()
{
    QFETCH(QString, file);
    // Set up for every row; the last check expects it not to report the fifo as blocked.
    FifoWatchdog watchdog(hostile->fifo);
    WorkSpace ws;
    ws.addManager(makeZan("old", 1));
    SignalLog log(&ws);
    QVERIFY(!ws.loadProject(file));
    // Every row fails like a missing file and clears the workspace.
    verifyClearedAfterFailure(ws, log);
    QVERIFY(!watchdog.blocked());
}

void TestWorkSpaceFile::failedSaveKeepsOldFile()
{
    QDir sub(dir.filePath("failed"));
    QVERIFY(sub.mkpath("."));
    const QString path = sub.filePath("keep.tvx");
    WorkSpace ws;
    ws.addManager(makeZan("small", 2));
    QVERIFY(ws.saveProject(path));
    const QByteArray old = readFile(path);

    // 2000 more samples and one change: the project is modified and larger than before.
    ws.addManager(makeZan("big", 2000));
    QVERIFY(cmdEnableSamples(&ws, {{"big", {0}}}, false));

    // The file system refuses the bytes beyond a limit (a full disk).
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ would end the process when a write passes the limit; ignored, the write fails with
    // an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // 16 * 1024 = 16 KiB of file size allowed.
    limited.rlim_cur = 16 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved16k = ws.saveProject(path);
    // Limit and handler are restored before any check, since a failing QVERIFY returns at once and
    // would leave them set for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved16k);
    QCOMPARE(readFile(path), old);
    // Hidden entries are listed too, so any file left beside keep.tvx would show.
    QCOMPARE(sub.entryList(QDir::Files | QDir::Hidden), QStringList({"keep.tvx"}));
    // A failed save keeps the name of the last good one and the modified mark.
    QCOMPARE(ws.projectName(), QStringLiteral("keep"));
    QVERIFY(ws.isModified());

    // A path that names a directory, or lies in a missing one.
    QVERIFY(!ws.saveProject(sub.path()));
    // The refused save must leave the directory in place.
    QVERIFY(QFileInfo(sub.path()).isDir());
    QVERIFY(!ws.saveProject(sub.filePath("missing/x.tvx")));
    QCOMPARE(ws.projectName(), QStringLiteral("keep"));
    QVERIFY(ws.isModified());
}

void TestWorkSpaceFile::saveInLockedFolder_data()
{
    // Each row gives a target and whether the save is expected to write it.
    Unprivileged::addLockedFolderRows();
}

// A writable project file in a folder where no new file may be made is saved
// in place; a refused save keeps the project modified.
void TestWorkSpaceFile::saveInLockedFolder()
{
    QFETCH(Unprivileged::Target, target);
    QFETCH(bool, written);
    SmallProject p;
    const QByteArray project = p.expected("proj").b;
    // Longer than the project, so that a file not emptied first shows.
    Unprivileged::LockedFolder folder(target, "proj.tvx", project + project);
    QVERIFY(folder.isValid());
    // Each step that goes wrong returns its own code, 1 to 3, and 0 means all matched, so the
    // single comparison below tells which step failed.
    const int result = Unprivileged::run([&] {
        WorkSpace ws;
        addSmallProject(p, ws);
        if (!cmdEnableSamples(&ws, {{"a.d2d", {0}}}, true) || !ws.isModified())
            return 1;
        if (ws.saveProject(folder.path()) != written)
            return 2;
        // A save that writes must clear the modified mark; a refused one must leave it set.
        return ws.isModified() == written ? 3 : 0;
    });
    QCOMPARE(result, 0);
    // Written: only one copy of the project remains, so the file was emptied before writing;
    // refused: the folder is as it was.
    QVERIFY(written ? folder.holdsOnly(project) : folder.untouched());
}

QTEST_MAIN(TestWorkSpaceFile)
#include "tst_workspacefile.moc"
