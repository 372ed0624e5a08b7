/*
 * Tests the workspace's undo commands. They cover command texts, which object a load or removal
 * command keeps, what undo restores after enable and settings edits, and when data sets are freed.
 * Long random edit runs must undo back to the starting state and redo to the end state. snapshot()
 * serialises every data set in managerNames() order, so states compare byte for byte even when the
 * objects are different. SignalLog, from tst_workspace_recorder.h, records the workspace's
 * signals.
 */
#include "tst_workspace_fixtures.h"
#include "tst_workspace_recorder.h"
#include "undocmd.h"
#include "workspace.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QUndoStack>
#include <QtTest>

namespace {

// Everything a data set stores, name first, in map order.
QByteArray snapshot(const WorkSpace& ws)
{
    // Writes the name, type and both ranges before the set's own data, so a replaced object with
    // equal contents gives equal bytes.
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    for (const QString& name : ws.managerNames()) {
        const DataManager* m = ws.manager(name);
        s << name << m->type() << m->positionRange() << m->valueRange();
        m->write(s);
    }
    return bytes;
}

// Expects a data set under name to be present in ws.
ZanManager* zan(WorkSpace& ws, const QString& name)
{
    return ws.manager(name)->asZanManager();
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT
private slots:
    void commandTexts_data();
    void commandTexts();
    void loadKeepsItsOwnCopy();
    void removeRestoresTheStateAtRemoval();
    void disableMixedSelectionUndoEnablesAll();
    void rotateAndMove();
    void dataSetsFreedOnceUnreachable();
    void randomEditsUndoAndRedo_data();
    void randomEditsUndoAndRedo();
};

void TestUndo::commandTexts_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("load") << 0 << "Load data new.d2d";
    QTest::newRow("remove") << 1 << "Remove data a.d2d";
    QTest::newRow("disable") << 2 << "Disable a.d2d";
    QTest::newRow("enable") << 3 << "Enable a.d2d";
    QTest::newRow("rotate") << 4 << "Rotate a.d2d";
    QTest::newRow("unrotate") << 5 << "Unrotate a.d2d";
    QTest::newRow("move") << 6 << "Move a.d2d from 0.00 to 12.50";
    QTest::newRow("lasso over two data sets") << 7 << "Disable 5 samples";
    QTest::newRow("table enable") << 8 << "Enable 4 samples";
}

void TestUndo::commandTexts()
{
    QFETCH(int, edit);
    QFETCH(QString, text);
    WorkSpace ws;
    ws.addManager(makeZan("a.d2d", 6));
    ws.addManager(makeZan("b.d2d", 6));
    // Rotates a.d2d beforehand only for the unrotate row, so that setting Rotated to false is a
    // change.
    ws.setManagerRotated("a.d2d", edit == 5);
    switch (edit) {
    case 0:
        ws.undoStack()->push(
            new LoadManagerCmd(&ws, std::unique_ptr<DataManager>(makeZan("new.d2d", 2))));
        break;
    case 1: QVERIFY(cmdRemoveManager(&ws, "a.d2d")); break;
    case 2:
    case 3:
        QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a.d2d", "Enabled", edit == 3));
        break;
    case 4:
    case 5:
        QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a.d2d", "Rotated", edit == 4));
        break;
    case 6:
        QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a.d2d", "Position, m", 12.5));
        break;
    // A lasso spanning two data sets is one command: 3 + 2 = 5 samples.
    case 7: QVERIFY(cmdEnableSamples(&ws, {{"a.d2d", {0, 1, 2}}, {"b.d2d", {4, 5}}}, false)); break;
    case 8: QVERIFY(cmdEnableSamples(&ws, {{"b.d2d", {0, 1, 2, 3}}}, true)); break;
    }
    // Each case must push exactly one command.
    QCOMPARE(ws.undoStack()->count(), 1);
    QCOMPARE(ws.undoStack()->text(0), text);
}

void TestUndo::loadKeepsItsOwnCopy()
{
    WorkSpace ws;
    ZanManager* built = makeZan("a.d2d", 3);
    // The map ends up with a different object than built, and the test deletes built itself at the
    // end.
    ws.undoStack()->push(new LoadManagerCmd(&ws, built));
    DataManager* copy = ws.manager("a.d2d");
    QVERIFY(copy && copy != built);
    QCOMPARE(copy->sampleCount(), 3);

    SignalLog log(&ws);
    ws.undo();
    // Undoing a load emits zanNames, then zanData, then completed.
    QCOMPARE(log.log, QStringList({"zanNames", "zanData", "completed"}));
    ws.redo();
    // Redo puts back the same object that the load first inserted, not a new copy.
    QCOMPARE(ws.manager("a.d2d"), copy);
    QVERIFY(ws.isModified());
    delete built;
}

void TestUndo::removeRestoresTheStateAtRemoval()
{
    WorkSpace ws;
    ws.addManager(makeZan("a.d2d", 5));
    QVERIFY(cmdEnableSamples(&ws, {{"a.d2d", {1, 3}}}, false));
    DataManager* before = ws.manager("a.d2d");
    const QByteArray state = snapshot(ws);
    QVERIFY(cmdRemoveManager(&ws, "a.d2d"));
    QCOMPARE(ws.manager("a.d2d"), nullptr);
    ws.undo();
    // The restored set is a different object, but its snapshot matches, including the disabled
    // samples 1 and 3.
    QVERIFY(ws.manager("a.d2d") != before); // the command's copy comes back
    QCOMPARE(snapshot(ws), state);
    QVERIFY(!zan(ws, "a.d2d")->units().at(1).enabled);
    QVERIFY(!zan(ws, "a.d2d")->units().at(3).enabled);
}

void TestUndo::disableMixedSelectionUndoEnablesAll()
{
    WorkSpace ws;
    ws.addManager(makeZan("a.d2d", 4));
    // Disabled directly, not through the stack, so sample 1 was already off before the command.
    ws.enableSamples({{"a.d2d", {1}}}, false);
    QVERIFY(cmdEnableSamples(&ws, {{"a.d2d", {0, 1, 2}}}, false));
    SignalLog log(&ws);
    ws.undo();
    // After undo, all three samples are enabled, including sample 1, which was off before the
    // command.
    QCOMPARE(log.kinds(), QStringList({"zanData", "completed"}));
    for (const ZanUnit& u : zan(ws, "a.d2d")->units())
        QVERIFY(u.enabled);
}

void TestUndo::rotateAndMove()
{
    WorkSpace ws;
    ws.addManager(makeZan("a.d2d", 4));
    const QByteArray start = snapshot(ws);
    QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a.d2d", "Rotated", true));
    QVERIFY(ws.manager("a.d2d")->isRotated());
    ws.undo();
    QVERIFY(!ws.manager("a.d2d")->isRotated());
    QCOMPARE(snapshot(ws), start);
    ws.redo();
    QVERIFY(ws.manager("a.d2d")->isRotated());
    ws.undo();

    QVERIFY(settingsChanged(&ws, DataManager::ZanType, "a.d2d", "Position, m", 12.5));
    QCOMPARE(ws.manager("a.d2d")->position(), 12.5);
    ws.undo();
    QCOMPARE(ws.manager("a.d2d")->position(), 0.0);
    // Undoing the move brings the position back to 0 and the whole state back to the start.
    QCOMPARE(snapshot(ws), start);
}

// A data set goes when neither the map nor a command on the stack holds it,
// and never before the views have been given a road without it.
void TestUndo::dataSetsFreedOnceUnreachable()
{
    WorkSpace ws;
    SignalLog log(&ws);
    QStringList freedWhileShown;
    // Records pointers to the set's units and the set's name. When the set is destroyed, the name
    // is added to freedWhileShown if log.lastZan still holds any of those units. The returned
    // QPointer turns null once the set is destroyed.
    const auto watch = [&](DataManager* m) {
        QList<const ZanUnit*> own;
        m->asZanManager()->appendUnitPointers(own);
        const QString name = m->name();
        // log is the context object, so the connection ends when log is destroyed.
        connect(m, &QObject::destroyed, &log, [&log, &freedWhileShown, own, name] {
            for (const ZanUnit* u : own)
                if (log.lastZan.contains(u))
                    freedWhileShown << name;
        });
        return QPointer<DataManager>(m);
    };

    std::unique_ptr<ZanManager> built(makeZan("a.d2d", 3));
    ws.undoStack()->push(new LoadManagerCmd(&ws, built.get()));
    const QPointer<DataManager> a = watch(ws.manager("a.d2d"));
    ZanManager* b = makeZan("b.d2d", 2);
    const QPointer<DataManager> bInMap = watch(b);
    // b is added directly, not through a command, so only the map holds it.
    ws.addManager(b);

    // Undone, the load command still holds its copy.
    ws.undo();
    QVERIFY(a);
    // A removal: the map's data set goes after the road, the command's copy stays.
    QVERIFY(cmdRemoveManager(&ws, "b.d2d")); // discards the undone load
    QVERIFY(!a);
    QVERIFY(!bInMap);
    ws.undo();
    // After undo, the map holds the removal command's copy.
    const QPointer<DataManager> bCopy = watch(ws.manager("b.d2d"));
    QCOMPARE(bCopy->sampleCount(), 2);
    // Discarding the removal leaves its copy to the map, where it is in use.
    QVERIFY(cmdEnableSamples(&ws, {{"b.d2d", {0}}}, false));
    QVERIFY(bCopy);
    // The last list the views received has b's two samples, the second with index 1.
    QCOMPARE(log.lastZan.size(), 2);
    QCOMPARE(log.lastZan.at(1)->index, 1u);

    // A data set under a present name replaces the entry, which goes.
    ws.addManager(makeZan("b.d2d", 4));
    QVERIFY(!bCopy);

    // A new project frees the commands' and the map's data sets.
    const QPointer<DataManager> last = watch(ws.manager("b.d2d"));
    ws.undoStack()->push(new LoadManagerCmd(&ws, built.get()));
    const QPointer<DataManager> again = watch(ws.manager("a.d2d"));
    ws.undo();
    // clear() must free both the undone load's copy and the map's sets.
    ws.clear();
    QVERIFY(!last);
    QVERIFY(!again);
    // No freed set's samples may still be in the last list given to the views.
    QCOMPARE(freedWhileShown, QStringList());
}

void TestUndo::randomEditsUndoAndRedo_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("edits");
    QTest::newRow("seed 1") << 1u << 300;
    QTest::newRow("seed 7") << 7u << 400;
    QTest::newRow("seed 2024") << 2024u << 300;
}

// Edits as the program makes them: list check boxes and sheet options toggle
// the current state, table and lasso edits switch samples that are in the
// other state, positions are multiples of a quarter metre (exact in binary).
// Now and then an undo lets the next edit discard the undone commands, with
// the data sets that only they held.
void TestUndo::randomEditsUndoAndRedo()
{
    QFETCH(quint32, seed);
    QFETCH(int, edits);
    QRandomGenerator rng(seed);

    QList<DataManager*> pool; // what the import dialog would hand over
    for (int i = 0; i < 4; ++i)
        pool << makeZan(QStringLiteral("z%1.d2d").arg(i), 4 + i, 1.0 * i);
    for (int i = 0; i < 2; ++i)
        pool << makeTop(QStringLiteral("t%1.top").arg(i), 3 + i, 0.5 * i);

    WorkSpace ws;
    SignalLog log(&ws); // dereferences every emitted sample pointer
    ws.addManager(makeZan("base.d2d", 6));
    ws.addManager(makeTop("base.top", 4));
    const QByteArray start = snapshot(ws);

    for (int e = 0; e < edits; ++e) {
        const QStringList names = ws.managerNames();
        // With no data sets left, name is a null QString. Every case that needs m checks it first.
        const QString name = names.isEmpty() ? QString() : names.at(rng.bounded(names.size()));
        DataManager* m = ws.manager(name);
        switch (rng.bounded(7)) {
        case 0: { // load a data set that is not in the project
            DataManager* p = pool.at(rng.bounded(pool.size()));
            // Skips loading a name that is already in the project.
            if (!ws.manager(p->name()))
                ws.undoStack()->push(new LoadManagerCmd(&ws, p));
            break;
        }
        case 1:
            // Removes only one time in three, so data sets are not all gone early.
            if (m && rng.bounded(3) == 0)
                cmdRemoveManager(&ws, name);
            break;
        case 2:
            if (m)
                settingsChanged(&ws, m->type(), name, "Enabled", !m->isEnabled());
            break;
        case 3:
            if (m)
                settingsChanged(&ws, m->type(), name, "Rotated", !m->isRotated());
            break;
        case 4:
            if (m) {
                // Half the time the target is (k − 200) × 0.25 for k in 0..400, so −50 to 50 in
                // quarter metres. Otherwise the position is nudged by 0.005.
                const double to = rng.bounded(2) ? (int(rng.bounded(401)) - 200) * 0.25
                                                 : m->position() + 0.005;
                settingsChanged(&ws, m->type(), name, "Position, m", to);
            }
            break;
        case 5:
            if (m) {
                const bool enable = rng.bounded(2);
                ManagersAndSamples map;
                for (const QString& n : names) {
                    if (rng.bounded(2))
                        continue;
                    const DataManager* d = ws.manager(n);
                    QList<quint32> picked;
                    if (const ZanManager* zan = d->asZanManager()) {
                        for (const ZanUnit& u : zan->units())
                            if (u.enabled != enable && rng.bounded(2))
                                picked << u.index;
                    } else {
                        for (const TopUnit& u : d->asTopManager()->units())
                            if (u.enabled != enable && rng.bounded(2))
                                picked << u.index;
                    }
                    if (!picked.isEmpty())
                        map.insert(n, picked);
                }
                if (!map.isEmpty())
                    cmdEnableSamples(&ws, map, enable);
            }
            break;
        case 6:
            // bounded(1, 3) gives 1 or 2 undos. The next pushed edit then discards the undone
            // commands.
            for (int u = rng.bounded(1, 3); u > 0; --u)
                ws.undo();
            break;
        }
    }
    // index() counts the commands currently applied. Requiring more than a quarter of the edits
    // makes sure the run actually pushed work.
    const int pushed = ws.undoStack()->index();
    QVERIFY2(pushed > edits / 4, qPrintable(QString::number(pushed)));
    const QByteArray end = snapshot(ws);

    for (int i = 0; i < pushed; ++i)
        ws.undo();
    // Undoing exactly pushed times must reach the bottom of the stack and the start state.
    QVERIFY(!ws.undoStack()->canUndo());
    QCOMPARE(snapshot(ws), start);

    for (int i = 0; i < pushed; ++i)
        ws.redo();
    QCOMPARE(snapshot(ws), end);

    qDeleteAll(pool);
}

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
