/*
 * Drives a WorkSpace through its public calls, through its private slots reached by name via the
 * fixture helpers, and through modal dialogs that a ModalAnswerer closes. Each test then checks
 * the workspace's state and the exact order of the signals a SignalLog records. Every test builds
 * its own workspace, either from in-memory data sets made by makeZan and makeTop or from .abmnui
 * files that writeAbmnui puts in a temporary folder. The log is usually attached after setup, so
 * only the signals of the step under test are compared. The file-dialog filter and folder memory
 * lives in the settings and is shared by the load tests, so initTestCase has to redirect it before
 * any of them runs.
 */
#include "constants.h"
#include "modalanswerer.h"
#include "tst_workspace_fixtures.h"
#include "tst_workspace_recorder.h"
#include "workspace.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// Lets IpWindow be a QFETCH column in ipEditing_data; QTest::addColumn<IpWindow> needs the type
// registered as a metatype.
Q_DECLARE_METATYPE(IpWindow)

class TestWorkSpace : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once before any test, then each slot below in order; a slot ending
    // in _data supplies the rows for the test of the same name.
    void initTestCase();

    void newWorkspace();
    void emptyProjectEmitsEmptyLists();
    void addAndRemoveEmitTheirType();
    void mapOrderIsCodeUnitOrder();
    void disabledDataSetLeavesTheData();
    void settingOperationsEmitAcceptedAndData();
    void enableSamplesUpdatesEachTouchedType();
    void clearKeepsWindowAndEmitsRefresh();
    void managerNames_data();
    void managerNames();

    void ipBoxesAdopted();
    void ipEditing_data();
    void ipEditing();
    void ipWindowWithoutZanData();

    void enabledSettingEmitsOptionsTwice();
    void unknownSettingMarksModifiedOnly();
    void tinyMoveStillPushes();
    void undoOnEmptyStackLeavesModified();

    void cableDialogShownForZanOnly();

    void loadZanFiles();
    void loadTopFiles();
    void loadDialogs();
    void loadCancelledOrRejected();
    void loadOfUnusableFileShowsNoDialog();

private:
    QString writeAbmnui(const QString& name, int lines);
    // Holds every file the load tests write, and is removed together with the test object.
    QTemporaryDir dir;
};

void TestWorkSpace::initTestCase()
{
    // File-dialog memory goes to the settings: keep it out of the user's.
    QStandardPaths::setTestModeEnabled(true);
    // Organization and application names select the settings store, so this binary's dialog memory
    // stays apart from the export test's, which uses another application name.
    QCoreApplication::setOrganizationName(QStringLiteral("TerevTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_workspace"));
    // If initTestCase fails, QtTest runs no test, so every later test can rely on dir.
    QVERIFY(dir.isValid());
}

QString TestWorkSpace::writeAbmnui(const QString& name, int lines)
{
    // A header line, then one line per sample with the four positions i, i+3, i+1 and i+2 followed
    // by two fixed values; for lines = 2 the body is "0 3 1 2 12.5 100" and "1 4 2 3 12.5 100".
    QByteArray bytes("abmnui\n");
    for (int i = 0; i < lines; ++i)
        bytes += QByteArray::number(i) + ' ' + QByteArray::number(i + 3) + ' '
                 + QByteArray::number(i + 1) + ' ' + QByteArray::number(i + 2) + " 12.5 100\n";
    const QString path = dir.filePath(name);
    writeFile(path, bytes);
    return path;
}

void TestWorkSpace::newWorkspace()
{
    WorkSpace ws;
    QCOMPARE(ws.projectName(), QStringLiteral("New project"));
    QVERIFY(ws.projectPath().isEmpty());
    QVERIFY(!ws.isModified());
    // The default window runs from 20 to 80, which the spin boxes show as delay 20 and duration 60
    // in ipEditing.
    QCOMPARE(ws.currentIpWindow(), IpWindow(20, 80));
    QVERIFY(ws.undoStack());
    // The stack is a QObject child of the workspace, so it is destroyed with it.
    QCOMPARE(ws.undoStack()->parent(), &ws);
    QCOMPARE(ws.manager(QStringLiteral("x")), nullptr);
    QVERIFY(ws.managerNames().isEmpty());
}

void TestWorkSpace::emptyProjectEmitsEmptyLists()
{
    WorkSpace ws;
    SignalLog log(&ws);
    ws.sendManagerNames(DataManager::ZanType);
    ws.sendManagerNames(DataManager::TopType);
    // An unknown type number emits nothing: the log holds only two name signals, both trimmed to
    // their bare kind because their lists are empty.
    ws.sendManagerNames(7);
    // The second argument decides whether sendCompleted follows: true gives zanData then
    // completed, while false gives topData alone.
    ws.sendData(DataManager::ZanType, true);
    ws.sendData(DataManager::TopType, false);
    // sendAllData sends both data lists and a single completed after them.
    ws.sendAllData();
    QCOMPARE(log.log, QStringList({"zanNames", "topNames", "zanData", "completed", "topData",
                                   "zanData", "topData", "completed"}));
}

void TestWorkSpace::addAndRemoveEmitTheirType()
{
    WorkSpace ws;
    SignalLog log(&ws);
    // Adding emits only the added type's signals: its name list with flags, its full sample list,
    // then completed.
    ws.addManager(makeZan("z", 2));
    ws.addManager(makeTop("t", 3));
    QCOMPARE(log.log, QStringList({"zanNames z 1", "zanData z:0,z:1", "completed",
                                   "topNames t 1", "topData t:0,t:1,t:2", "completed"}));
    log.log.clear();
    // Removal sends the same type's now-empty name and data lists.
    ws.removeManager("z");
    QCOMPARE(log.log, QStringList({"zanNames", "zanData", "completed"}));
    QCOMPARE(ws.manager("z"), nullptr);
    QVERIFY(ws.manager("t"));

    // A data set under a present name replaces the entry.
    TopManager* second = makeTop("t", 1);
    ws.addManager(second);
    QCOMPARE(ws.manager("t"), second);
    // The replaced entry leaves a single name behind, so names are unique keys.
    QCOMPARE(ws.managerNames(), QStringList({"t"}));
}

void TestWorkSpace::mapOrderIsCodeUnitOrder()
{
    WorkSpace ws;
    ws.addManager(makeZan("b.d2d", 1));
    ws.addManager(makeZan("a.d2d", 1));
    ws.addManager(makeTop("c.top", 1));
    SignalLog log(&ws);
    // Names sort by UTF-16 code unit rather than case-blind, so "B" (0x42) comes before "a" (0x61)
    // and "b" (0x62).
    ws.addManager(makeZan("B.d2d", 1));
    QCOMPARE(log.log.first(), QStringLiteral("zanNames B.d2d,a.d2d,b.d2d 111"));
    QCOMPARE(log.log.at(1), QStringLiteral("zanData B.d2d:0,a.d2d:0,b.d2d:0"));
    // managerNames includes the topography set's name as well as the resistivity names.
    QCOMPARE(ws.managerNames(), QStringList({"B.d2d", "a.d2d", "b.d2d", "c.top"}));
}

void TestWorkSpace::disabledDataSetLeavesTheData()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 2));
    ws.addManager(makeZan("b", 1));
    ws.addManager(makeZan("c", 1));
    SignalLog log(&ws);
    // Disabling b gives accepted, flags 101 for a, b and c, then a data list without b's sample,
    // then completed.
    ws.setManagerEnabled("b", false);
    QCOMPARE(log.log, QStringList({"zanAccepted", "zanEnabled 101", "zanData a:0,a:1,c:0",
                                   "completed"}));
    log.log.clear();
    // The name list still holds b, flagged 0.
    ws.sendManagerNames(DataManager::ZanType);
    QCOMPARE(log.log, QStringList({"zanNames a,b,c 101"}));
    log.log.clear();
    ws.setManagerEnabled("b", true);
    // Index 2 is the data signal, after the accepted and enabled signals.
    QCOMPARE(log.log.at(2), QStringLiteral("zanData a:0,a:1,b:0,c:0"));
    // Disabled samples of an enabled data set are sent too.
    ws.enableSamples({{"a", {1}}}, false);
    // lastZan holds all four samples a:0, a:1, b:0 and c:0, and the one at index 1 (a:1) is now
    // flagged off.
    QCOMPARE(log.lastZan.size(), 4);
    QVERIFY(!log.lastZan.at(1)->enabled);
}

void TestWorkSpace::settingOperationsEmitAcceptedAndData()
{
    WorkSpace ws;
    ws.addManager(makeZan("z", 4));
    ws.addManager(makeTop("t", 3));
    SignalLog log(&ws);

    // Rotation accepts the change and resends only topography data; with points at 0, 2 and 4, the
    // rotated range starts at -4.
    ws.setManagerRotated("t", true);
    QCOMPARE(log.kinds(), QStringList({"topAccepted", "topData", "completed"}));
    QCOMPARE(ws.manager("t")->positionRange().low(), -4.0);
    QVERIFY(ws.manager("t")->isRotated());

    log.log.clear();
    // The position and the low end of the range both become 12.5.
    ws.setManagerPosition("z", 12.5);
    QCOMPARE(log.kinds(), QStringList({"zanAccepted", "zanData", "completed"}));
    QCOMPARE(ws.manager("z")->position(), 12.5);
    QCOMPARE(ws.manager("z")->positionRange().low(), 12.5);

    // A change within the dead band is ignored by the data set, yet announced.
    log.log.clear();
    // 12.505 differs by only 0.005, so the data set keeps 12.5, yet the workspace still emits
    // accepted, data and completed.
    ws.setManagerPosition("z", 12.505);
    QCOMPARE(log.kinds(), QStringList({"zanAccepted", "zanData", "completed"}));
    QCOMPARE(ws.manager("z")->position(), 12.5);

    log.log.clear();
    // Disabling adds the flag signal, "topEnabled 0", between accepted and data.
    ws.setManagerEnabled("t", false);
    QCOMPARE(log.log, QStringList({"topAccepted", "topEnabled 0", "topData", "completed"}));
}

void TestWorkSpace::enableSamplesUpdatesEachTouchedType()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 4));
    ws.addManager(makeZan("b", 4));
    ws.addManager(makeTop("t", 3));
    SignalLog log(&ws);

    // Both touched sets are resistivity, so one zanData and one completed cover them and no
    // topography data is sent.
    ws.enableSamples({{"a", {0, 2}}, {"b", {3}}}, false);
    QCOMPARE(log.kinds(), QStringList({"zanData", "completed"}));
    const auto& a = ws.manager("a")->asZanManager()->units();
    QVERIFY(!a.at(0).enabled && a.at(1).enabled && !a.at(2).enabled);
    QVERIFY(!ws.manager("b")->asZanManager()->units().at(3).enabled);

    log.log.clear();
    // Touching both types sends each type's data with its own completed, here resistivity first.
    ws.enableSamples({{"t", {1}}, {"a", {0}}}, true);
    QCOMPARE(log.kinds(), QStringList({"zanData", "completed", "topData", "completed"}));
    QVERIFY(ws.manager("t")->asTopManager()->units().at(1).enabled);
}

void TestWorkSpace::clearKeepsWindowAndEmitsRefresh()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 2));
    ws.setIpWindow(IpWindow(40, 120));
    // Removing through the command slot pushes onto the undo stack, which is what makes the
    // project modified.
    QVERIFY(cmdRemoveManager(&ws, "a"));
    ws.setProjectPath("/x/p.tvx");
    QVERIFY(ws.isModified());
    SignalLog log(&ws);
    // clear sends the empty name lists of both types, both empty data lists and a single
    // completed.
    ws.clear();
    QCOMPARE(log.log, QStringList({"zanNames", "topNames", "zanData", "topData", "completed"}));
    QCOMPARE(ws.projectName(), QStringLiteral("New project"));
    QVERIFY(ws.projectPath().isEmpty());
    QVERIFY(!ws.isModified());
    QCOMPARE(ws.undoStack()->count(), 0);
    // The IP window survives clear, while the name, path, modified flag and undo history are
    // reset.
    QCOMPARE(ws.currentIpWindow(), IpWindow(40, 120));
}

void TestWorkSpace::managerNames_data()
{
    // managerNames should drop a trailing " : " followed by digits, and should keep one entry per
    // data set even when the stripped names repeat.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QStringList steps;
    for (int i = 1; i <= 12; ++i)
        steps << QStringLiteral("s.q7vSession : %1").arg(i);
    // Map order: "s.q7vSession : 1", ": 10", ": 11", ": 12", ": 2", ...
    QStringList bare;
    // Twelve distinct step names strip to twelve equal entries, not to one.
    for (int i = 0; i < steps.size(); ++i)
        bare << QStringLiteral("s.q7vSession");
    QTest::newRow("twelve steps") << steps << bare;
    QTest::newRow("only step 10") << QStringList({"s.q7vSession : 10"})
                                  << QStringList({"s.q7vSession"});
    QTest::newRow("plain files") << QStringList({"b.d2d", "a.abmnui"})
                                 << QStringList({"a.abmnui", "b.d2d"});
    // Nothing is stripped when the text after the last separator is not all digits, or is empty.
    QTest::newRow("not a step number") << QStringList({"x : 1a", "y : ", "z : 3 : b"})
                                       << QStringList({"x : 1a", "y : ", "z : 3 : b"});
    // Only the last separator and its number are cut.
    QTest::newRow("separator inside name") << QStringList({"a : b : 7"})
                                           << QStringList({"a : b"});
    // Digits of other scripts are not taken as step numbers.
    QTest::newRow("digits of another script")
        << QStringList({QStringLiteral("x : \u0663"), QStringLiteral("y : \uFF11")})
        << QStringList({QStringLiteral("x : \u0663"), QStringLiteral("y : \uFF11")});
}

void TestWorkSpace::managerNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    WorkSpace ws;
    for (const QString& n : names)
        ws.addManager(makeTop(n, 1));
    QCOMPARE(ws.managerNames(), expected);
}

void TestWorkSpace::ipBoxesAdopted()
{
    WorkSpace ws;
    ws.setIpWindow(IpWindow(40.9, 100.2));
    QSpinBox delay, duration, other;
    // A null box is ignored and does not use up the place of the real box that follows.
    ws.setIpDelayBox(nullptr);
    ws.setIpDelayBox(&delay);
    ws.setIpDurationBox(&duration);
    QCOMPARE(delay.minimum(), 20);
    QCOMPARE(delay.maximum(), 520);
    QCOMPARE(delay.singleStep(), 20);
    QCOMPARE(duration.maximum(), 520);
    // The duration is end minus start, 100.2 - 40.9 = 59.3, cut to 59; it is not the difference of
    // the cut ends, which would be 60.
    QCOMPARE(delay.value(), 40);    // truncated
    QCOMPARE(duration.value(), 59); // 59.3 truncated
    // A second box is ignored.
    ws.setIpDelayBox(&other);
    // 99 is QSpinBox's default maximum, so the second box was left unconfigured.
    QCOMPARE(other.maximum(), 99);
}

void TestWorkSpace::ipEditing_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("duration");
    QTest::addColumn<IpWindow>("window");
    QTest::addColumn<bool>("update");
    // Each row sets both boxes and finishes editing once; window is what the workspace should hold
    // afterwards, and update tells whether resistivity data is resent.
    QTest::newRow("40 and 60") << 40 << 60 << IpWindow(40, 100) << true;
    QTest::newRow("duration only") << 20 << 100 << IpWindow(20, 120) << true;
    QTest::newRow("unchanged") << 20 << 60 << IpWindow(20, 80) << false;
    // The refused values 30 and 50 are not multiples of the 20 step; the whole edit is then
    // dropped, so in the last row even the delay 40 is not taken.
    QTest::newRow("delay 30") << 30 << 60 << IpWindow(20, 80) << false;
    QTest::newRow("duration 50") << 40 << 50 << IpWindow(20, 80) << false;
}

void TestWorkSpace::ipEditing()
{
    QFETCH(int, delay);
    QFETCH(int, duration);
    QFETCH(IpWindow, window);
    QFETCH(bool, update);

    WorkSpace ws;
    ws.addManager(makeZan("a", 3));
    ws.addManager(makeTop("t", 2));
    QSpinBox delayBox, durationBox;
    ws.setIpDelayBox(&delayBox);
    ws.setIpDurationBox(&durationBox);
    SignalLog log(&ws);
    delayBox.setValue(delay);
    durationBox.setValue(duration);
    // Only the delay box's editingFinished is emitted, yet the "duration only" row updates, so
    // this one signal makes the workspace read both boxes.
    emit delayBox.editingFinished();

    QCOMPARE(ws.currentIpWindow(), window);
    // Only resistivity data is resent; the topography set t gets no signal.
    QCOMPARE(log.kinds(), update ? QStringList({"zanData", "completed"}) : QStringList());
    // Changing the window is not recorded as a project modification.
    QVERIFY(!ws.isModified());
    // A refused value puts both boxes back to the current window.
    QCOMPARE(delayBox.value(), int(window.start));
    QCOMPARE(durationBox.value(), int(window.end - window.start));
    // Every sample carries the window and its chargeability follows it.
    for (const ZanUnit& u : ws.manager("a")->asZanManager()->units()) {
        QCOMPARE(u.ipData.window, window);
        IpData expected = u.ipData;
        // The window is reset before applyWindow, so the expected mean comes from applying the new
        // window alone.
        expected.window = IpWindow(-1, -1);
        expected.applyWindow(window);
        QCOMPARE(u.ipData.windowMean, expected.windowMean);
    }
}

void TestWorkSpace::ipWindowWithoutZanData()
{
    WorkSpace ws;
    ws.addManager(makeTop("t", 2));
    SignalLog log(&ws);
    // With only topography loaded, the window still changes, but nothing is emitted.
    ws.setIpWindow(IpWindow(60, 100));
    QCOMPARE(ws.currentIpWindow(), IpWindow(60, 100));
    QVERIFY(log.log.isEmpty());

    // A disabled resistivity data set gets the window too.
    ZanManager* z = makeZan("z", 2);
    ws.addManager(z);
    ws.setManagerEnabled("z", false);
    log.log.clear();
    // A resistivity set now exists, even though disabled, so its samples take the window and
    // zanData plus completed follow.
    ws.setIpWindow(IpWindow(40, 80));
    QCOMPARE(z->units().at(0).ipData.window, IpWindow(40, 80));
    QCOMPARE(log.kinds(), QStringList({"zanData", "completed"}));
}

void TestWorkSpace::enabledSettingEmitsOptionsTwice()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 2));
    ws.addManager(makeZan("b", 2));
    ws.setManagerEnabled("a", false);
    SignalLog log(&ws);
    // Through the settings slot, enabling a emits flags "11" twice: once right after accepted, and
    // again after completed.
    QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a", "Enabled", true));
    QCOMPARE(log.kinds(), QStringList({"zanAccepted", "zanEnabled 11", "zanData", "completed",
                                       "zanEnabled 11"}));
    QVERIFY(ws.isModified());
    QCOMPARE(ws.undoStack()->text(0), QStringLiteral("Enable a"));

    ws.addManager(makeTop("t", 2));
    log.log.clear();
    // Disabling t the same way emits "topEnabled 0" twice.
    QVERIFY(settingsChanged(&ws, DataManager::TopType, "t", "Enabled", false));
    QCOMPARE(log.kinds(), QStringList({"topAccepted", "topEnabled 0", "topData", "completed",
                                       "topEnabled 0"}));
    log.log.clear();
    // Rotation emits no enabled flags.
    QVERIFY(settingsChanged(&ws, DataManager::TopType, "t", "Rotated", true));
    QCOMPARE(log.kinds(), QStringList({"topAccepted", "topData", "completed"}));
    // Index 2 holds the rotation: it is the third command, after "Enable a" and the disabling of
    // t.
    QCOMPARE(ws.undoStack()->text(2), QStringLiteral("Rotate t"));
}

void TestWorkSpace::unknownSettingMarksModifiedOnly()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 2));
    SignalLog log(&ws);
    // A setting name the slot does not handle pushes nothing and emits nothing, but still marks
    // the project modified.
    QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a", "Colour", 3));
    QCOMPARE(ws.undoStack()->count(), 0);
    QVERIFY(log.log.isEmpty());
    QVERIFY(ws.isModified());
}

void TestWorkSpace::tinyMoveStillPushes()
{
    WorkSpace ws;
    ws.addManager(makeZan("a", 2));
    SignalLog log(&ws);
    // 0.005 lies inside the data set's dead band, so the position stays 0, yet a command is
    // pushed; its text prints both values with two decimals, so 0.005 shows as 0.01.
    QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a", "Position, m", 0.005));
    QCOMPARE(ws.undoStack()->count(), 1);
    QCOMPARE(ws.undoStack()->text(0), QStringLiteral("Move a from 0.00 to 0.01"));
    QCOMPARE(log.kinds(), QStringList({"zanAccepted", "zanData", "completed"}));
    QCOMPARE(ws.manager("a")->position(), 0.0);
}

void TestWorkSpace::undoOnEmptyStackLeavesModified()
{
    WorkSpace ws;
    // Undo and redo on an empty stack change nothing and leave the project unmodified.
    ws.undo();
    ws.redo();
    QVERIFY(!ws.isModified());
    ws.addManager(makeZan("a", 2));
    QVERIFY(cmdEnableSamples(&ws, {{"a", {0}}}, false));
    ws.undoStack()->undo(); // the history view moves the stack itself
    // The modified flag stays set even with the only command undone.
    QVERIFY(ws.isModified());
}

void TestWorkSpace::cableDialogShownForZanOnly()
{
    WorkSpace ws;
    ws.addManager(makeZan("z", 2));
    ws.addManager(makeTop("t", 2));

    {
        // One rejection is queued; calling the slot with a topography name and with an absent name
        // shows no dialog, so that answer is still pending.
        ModalAnswerer answerer;
        answerer.reject();
        QVERIFY(QMetaObject::invokeMethod(&ws, "onZanManagerCableConfig", Q_ARG(QString, "t")));
        QVERIFY(QMetaObject::invokeMethod(&ws, "onZanManagerCableConfig",
                                          Q_ARG(QString, "none")));
        QCOMPARE(answerer.pending(), 1);
    }

    QSize minimum;
    int rows = 0;
    // For the resistivity set z, a CableInfoDialog opens titled with the set's name, with a 300 by
    // 400 minimum size and a table of the four electrodes of makeZan plus two rows.
    ModalAnswerer shown;
    shown.handle([&](QWidget* w) {
        auto dialog = qobject_cast<QDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->metaObject()->className(), "CableInfoDialog");
        minimum = dialog->minimumSize();
        rows = dialog->findChild<QTableWidget*>()->rowCount();
        dialog->reject();
    });
    QVERIFY(QMetaObject::invokeMethod(&ws, "onZanManagerCableConfig", Q_ARG(QString, "z")));
    QVERIFY(shown.allAnswered());
    QCOMPARE(shown.titles(), QStringList({"z"}));
    QCOMPARE(minimum, QSize(300, 400));
    QCOMPARE(rows, 4 + 2);
    QVERIFY(!ws.isModified());
}

void TestWorkSpace::loadZanFiles()
{
    const QString f1 = writeAbmnui("one.abmnui", 3);
    const QString f2 = writeAbmnui("two.abmnui", 2);
    WorkSpace ws;
    SignalLog log(&ws);
    ModalAnswerer answerer;
    // The answerer picks both files in the file dialog and then accepts the loader's dialog.
    answerer.chooseFiles({f1, f2});
    answerer.accept();
    QVERIFY(invokeSlot(&ws, "cmdLoadZanManagers"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles().first(), QStringLiteral("Load resistivity & ip data files"));

    QCOMPARE(ws.managerNames(), QStringList({"one.abmnui", "two.abmnui"}));
    QCOMPARE(ws.manager("one.abmnui")->sampleCount(), 3);
    // One undo command per loaded file.
    QCOMPARE(ws.undoStack()->count(), 2);
    QCOMPARE(ws.undoStack()->text(0), QStringLiteral("Load data one.abmnui"));
    QCOMPARE(ws.undoStack()->text(1), QStringLiteral("Load data two.abmnui"));
    QVERIFY(ws.isModified());
    // One data update for the whole import, holding every loaded sample.
    QCOMPARE(log.kinds(), QStringList({"zanNames one.abmnui,two.abmnui 11", "zanData",
                                       "completed"}));
    // 3 + 2 samples from the two files.
    QCOMPARE(log.lastZan.size(), 5);
    // The dialog folder is remembered as the folder of the chosen files.
    QCOMPARE(fileDialogDir(), QFileInfo(f1).absolutePath());

    // Undo removes the data set, redo brings back the same copy.
    DataManager* copy = ws.manager("two.abmnui");
    ws.undo();
    QCOMPARE(ws.manager("two.abmnui"), nullptr);
    ws.redo();
    QCOMPARE(ws.manager("two.abmnui"), copy);
    // Each undo takes back one data set, with its own road.
    log.log.clear();
    ws.undo();
    ws.undo();
    QCOMPARE(ws.managerNames(), QStringList());
    // Undoing two.abmnui leaves one.abmnui listed, and undoing that empties the list; each step
    // sends names, data and completed.
    QCOMPARE(log.kinds(), QStringList({"zanNames one.abmnui 1", "zanData", "completed",
                                       "zanNames", "zanData", "completed"}));
    // Both loads are redone, so the next load finds the two names already present.
    ws.redo();
    ws.redo();

    // Loading again: the loader is told the names already loaded and warns
    // about the duplicate (Ignore skips it, so the dialog holds nothing).
    ModalAnswerer again;
    again.chooseFiles({f1});
    again.pressButton(QMessageBox::Ignore);
    QVERIFY(invokeSlot(&ws, "cmdLoadZanManagers"));
    QVERIFY(again.allAnswered());
    QCOMPARE(again.messages().size(), 1);
    // Ignoring the duplicate loads nothing, so the stack still holds only the two earlier
    // commands.
    QCOMPARE(ws.undoStack()->count(), 2);
}

void TestWorkSpace::loadTopFiles()
{
    const QString path = dir.filePath("line.top");
    // Three points, the first at 0.
    QVERIFY(writeFile(path, "0 100\n5 101.5\n10 99\n"));
    WorkSpace ws;
    ModalAnswerer answerer;
    answerer.chooseFiles({path});
    answerer.handle([](QWidget* w) {
        // The row's position and rotation are applied to the loaded data set.
        auto spin = w->findChild<QDoubleSpinBox*>();
        QVERIFY(spin);
        spin->setValue(20);
        qobject_cast<QDialog*>(w)->accept();
    });
    QVERIFY(invokeSlot(&ws, "cmdLoadTopManagers"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles().first(), QStringLiteral("Load topography data files"));
    DataManager* m = ws.manager("line.top");
    QVERIFY(m);
    QCOMPARE(m->type(), int(DataManager::TopType));
    // The 20 set in the loader dialog's spin box becomes the data set's position and the low end
    // of its range.
    QCOMPARE(m->position(), 20.0);
    QCOMPARE(m->positionRange().low(), 20.0);
    QCOMPARE(ws.undoStack()->text(0), QStringLiteral("Load data line.top"));
}

void TestWorkSpace::loadDialogs()
{
    const QString path = writeAbmnui("filtered.abmnui", 2);
    const QString text = QStringLiteral("Simple text data (*.abmnui)");
    QStringList filters, selected;
    QString title;
    // Records what the open dialog shows and checks that it opens existing files with no parent;
    // it then either rejects it, or picks the filter and path and accepts.
    auto inspect = [&](QWidget* w, const QString& pick, bool accept) {
        auto fd = qobject_cast<QFileDialog*>(w);
        QVERIFY(fd);
        title = fd->windowTitle();
        filters = fd->nameFilters();
        selected << fd->selectedNameFilter();
        QCOMPARE(fd->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(fd->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(fd->parentWidget(), nullptr); // the workspace has no widget parent here
        if (!accept) {
            fd->reject();
            return;
        }
        fd->selectNameFilter(pick);
        fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(fd)->accept();
    };

    WorkSpace ws;
    // Starts with no remembered filter.
    setFileDialogFilter(QString());
    {
        ModalAnswerer answerer;
        answerer.handle([&](QWidget* w) { inspect(w, text, true); });
        answerer.reject(); // the loader's dialog
        QVERIFY(invokeSlot(&ws, "cmdLoadZanManagers"));
        QVERIFY(answerer.allAnswered());
    }
    QCOMPARE(title, QStringLiteral("Load resistivity & ip data files"));
    // Four filters, with the plain-text one third; accepting with it selected makes it the
    // remembered filter and remembers the file's folder.
    QCOMPARE(filters, QStringList({"Brava 64 / Tundo 64 (*.q7vSession)",
                                   "Brava 48 / Tundo 48 (*.d2d)", text, "All files (*.*)"}));
    QCOMPARE(fileDialogFilter(), text);
    QCOMPARE(fileDialogDir(), QFileInfo(path).absolutePath());

    // The next dialog opens with the remembered filter; cancelling keeps it.
    {
        ModalAnswerer answerer;
        answerer.handle([&](QWidget* w) { inspect(w, QString(), false); });
        QVERIFY(invokeSlot(&ws, "cmdLoadZanManagers"));
        QVERIFY(answerer.allAnswered());
    }
    // The cancelled dialog opened with the remembered filter already selected.
    QCOMPARE(selected.last(), text);
    QCOMPARE(fileDialogFilter(), text);

    // The topography dialog neither uses nor changes the filter memory.
    {
        ModalAnswerer answerer;
        answerer.handle([&](QWidget* w) { inspect(w, QString(), false); });
        QVERIFY(invokeSlot(&ws, "cmdLoadTopManagers"));
        QVERIFY(answerer.allAnswered());
    }
    QCOMPARE(title, QStringLiteral("Load topography data files"));
    QCOMPARE(filters, QStringList({"Terev topography files (*.top)", "All files (*.*)"}));
    QCOMPARE(fileDialogFilter(), text);
    QVERIFY(ws.managerNames().isEmpty());
    QVERIFY(!ws.isModified());
}

void TestWorkSpace::loadCancelledOrRejected()
{
    const QString f1 = writeAbmnui("three.abmnui", 2);
    WorkSpace ws;
    SignalLog log(&ws);
    ModalAnswerer answerer;
    // First run: the file dialog is cancelled; second run: a file is chosen, but the loader's
    // dialog is rejected. Neither adds a data set, pushes a command, marks the project modified or
    // emits a signal.
    answerer.cancelFileDialog();
    QVERIFY(invokeSlot(&ws, "cmdLoadZanManagers"));
    answerer.chooseFiles({f1});
    answerer.reject();
    QVERIFY(invokeSlot(&ws, "cmdLoadZanManagers"));
    QVERIFY(answerer.allAnswered());
    QVERIFY(ws.managerNames().isEmpty());
    QCOMPARE(ws.undoStack()->count(), 0);
    QVERIFY(!ws.isModified());
    QVERIFY(log.log.isEmpty());
}

void TestWorkSpace::loadOfUnusableFileShowsNoDialog()
{
    const QString bad = dir.filePath("bad.abmnui");
    QVERIFY(writeFile(bad, "not a data file\n"));
    WorkSpace ws;
    ModalAnswerer answerer;
    answerer.chooseFiles({bad});
    // The warning about the unusable file is answered with Ignore; the queued accept then stays
    // unused, so one answer is still pending.
    answerer.pressButton(QMessageBox::Ignore);
    answerer.accept(); // would accept a loader dialog if one were shown
    QVERIFY(invokeSlot(&ws, "cmdLoadZanManagers"));
    QCOMPARE(answerer.pending(), 1);
    QVERIFY(ws.managerNames().isEmpty());
    QVERIFY(!ws.isModified());
}

// Builds main with a QApplication, which the dialogs and spin boxes need.
QTEST_MAIN(TestWorkSpace)
#include "tst_workspace.moc"
