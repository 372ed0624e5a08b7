/*
 * Tests the ManagerMenu list widget through its slots and through real input events. Filling it by
 * onManagerNames or onManagerEnabledOptions must not emit sendItemCheckStateChanged, while a user
 * toggle emits it once with the name, "Enabled" and a bool. Selection changes emit
 * sendManagerToSelect with the current name, or an empty name once new names clear the selection.
 * A data-driven case right-clicks a row or the empty area, lets ModalAnswerer choose or dismiss
 * the popup, and checks which entries the menu showed and whether the remove or aux signal fired.
 */
#include "connectwarnings.h"
#include "managermenu.h"
#include "modalanswerer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Right click at a point of the list's viewport, as the toolkit delivers it.
void rightClick(ManagerMenu& list, const QPoint& pos)
{
    // The event carries the viewport-local point and its global equivalent. sendEvent delivers it
    // synchronously, so any menu opens and is answered before this returns; answers must therefore
    // be queued beforehand.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, list.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(list.viewport(), &event);
}

// Reads each row's state in row order, with Checked as true and anything else as false, so a whole
// list compares in one QCOMPARE.
QList<bool> checkStates(const ManagerMenu& list)
{
    QList<bool> states;
    for (int i = 0; i < list.count(); ++i)
        states << (list.item(i)->checkState() == Qt::Checked);
    return states;
}

} // namespace

class TestManagerMenu : public QObject
{
    Q_OBJECT

private slots:
    void programUpdatesAreSilent();
    void checkBoxToggleIsReported();
    void selection();
    void contextMenu_data();
    void contextMenu();

private:
    ConnectWarningGuard connectWarnings;
};

void TestManagerMenu::programUpdatesAreSilent()
{
    // The constructor argument is the list's kind. The contextMenu data shows that kinds 0 and 2
    // build different menus.
    ManagerMenu list(0);
    // The spy is attached before the first fill, so any emission caused by filling would be
    // counted.
    QSignalSpy changed(&list, &ManagerMenu::sendItemCheckStateChanged);
    list.onManagerNames({"a", "b", "c"}, {true, false, true});
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(1)->text(), QString("b"));
    QCOMPARE(checkStates(list), QList<bool>({true, false, true}));
    // Rows are check-box rows, and their text cannot be edited in place.
    QVERIFY(!(list.item(0)->flags() & Qt::ItemIsEditable));

    // The new states apply by position: row 0 off, row 1 on, row 2 off.
    list.onManagerEnabledOptions({false, true, false});
    QCOMPARE(checkStates(list), QList<bool>({false, true, false}));
    // A shorter name list replaces every row. Only "c" remains, with its own state.
    list.onManagerNames({"c"}, {false});
    QCOMPARE(checkStates(list), QList<bool>({false}));
    // None of the program updates above may emit.
    QCOMPARE(changed.count(), 0);
}

void TestManagerMenu::checkBoxToggleIsReported()
{
    ManagerMenu list(2);
    list.onManagerNames({"a", "b"}, {true, true});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The spy is created after the fill, so only the key presses count.
    QSignalSpy changed(&list, &ManagerMenu::sendItemCheckStateChanged);

    // Space on the current row toggles its check box, as a click on it does.
    list.setCurrentRow(1);
    QTest::keyClick(list.viewport(), Qt::Key_Space);
    QCOMPARE(changed.count(), 1);
    // "b" was checked, so the first toggle reports false.
    QCOMPARE(changed.at(0), QVariantList({"b", "Enabled", QVariant(false)}));
    // The stored type is checked on its own, so a value carried as an int or a string cannot pass.
    QCOMPARE(changed.at(0).at(2).userType(), int(QMetaType::Bool));

    QTest::keyClick(list.viewport(), Qt::Key_Space);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1), QVariantList({"b", "Enabled", QVariant(true)}));

    // The project's answer after the toggle does not come back.
    list.onManagerEnabledOptions({true, false});
    // Counts stay at 2 because the project's echo of the states is a program update.
    QCOMPARE(changed.count(), 2);
}

void TestManagerMenu::selection()
{
    ManagerMenu list(0);
    list.onManagerNames({"a", "b", "c"}, {true, true, true});
    QSignalSpy selected(&list, &ManagerMenu::sendManagerToSelect);

    // Moving the current row twice must leave exactly one item selected, and the last emission
    // must name the final row.
    list.setCurrentRow(2);
    list.setCurrentRow(1);
    QCOMPARE(list.selectedItems().size(), 1);
    QCOMPARE(selected.last().at(0).toString(), QString("b"));

    // Shown again after the project accepted a setting.
    const int before = selected.count();
    // Called directly, the slot re-emits the current name although the selection did not change.
    list.onItemSelectionChanged();
    QCOMPARE(selected.count(), before + 1);
    QCOMPARE(selected.last().at(0).toString(), QString("b"));

    // New names leave nothing selected, and the list says so.
    list.onManagerNames({"a", "c"}, {true, true});
    QVERIFY(list.selectedItems().isEmpty());
    // The emission for a cleared selection carries an empty string.
    QCOMPARE(selected.last().at(0).toString(), QString());
}

void TestManagerMenu::contextMenu_data()
{
    // Columns: the list's kind, the row clicked, the menu entry to choose, the menu titles
    // expected, and the names expected from the remove and aux signals (empty means no emission).
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row"); // -1: the empty area below the rows
    QTest::addColumn<QString>("action"); // empty: the menu is closed without a choice
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("aux");

    // Kind 0 offers both entries, while kind 2 offers only Remove.
    const QStringList zanMenu{"Remove", "Electrodes info"};
    QTest::newRow("resistivity list, remove") << 0 << 1 << "Remove" << zanMenu << "b" << "";
    QTest::newRow("resistivity list, electrodes info")
        << 0 << 0 << "Electrodes info" << zanMenu << "" << "a";
    // Dismissing still shows the full menu, but neither signal fires.
    QTest::newRow("resistivity list, dismissed") << 0 << 1 << "" << zanMenu << "" << "";
    QTest::newRow("topography list, remove")
        << 2 << 1 << "Remove" << QStringList{"Remove"} << "b" << "";
    // A click below the rows opens no menu for either kind.
    QTest::newRow("resistivity list, empty area") << 0 << -1 << "" << QStringList() << "" << "";
    QTest::newRow("topography list, empty area") << 2 << -1 << "" << QStringList() << "" << "";
}

void TestManagerMenu::contextMenu()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(QStringList, menu);
    QFETCH(QString, removed);
    QFETCH(QString, aux);

    ManagerMenu list(kind);
    // The fixed height leaves empty space under the two rows, so a point 40 px below the last
    // row's bottom lies inside the viewport but on no item.
    list.resize(200, 300);
    list.onManagerNames({"a", "b"}, {true, true});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy removeSpy(&list, &ManagerMenu::sendManagerToRemove);
    QSignalSpy auxSpy(&list, &ManagerMenu::sendManagerToAux);

    // The answer is queued before the click because the menu runs modally inside sendEvent.
    ModalAnswerer answerer;
    if (action.isEmpty())
        answerer.dismissMenu();
    else
        answerer.triggerMenuAction(action);
    const QRect last = list.visualItemRect(list.item(list.count() - 1));
    // For row -1 the point is horizontally centred on the last row and 40 px below it. Otherwise
    // it is the centre of the chosen row's rectangle.
    const QPoint pos = row < 0 ? QPoint(last.center().x(), last.bottom() + 40)
                               : list.visualItemRect(list.item(row)).center();
    rightClick(list, pos);

    if (menu.isEmpty()) {
        // No menu opened: the queued answer is still waiting.
        QCOMPARE(answerer.pending(), 1);
    } else {
        QVERIFY(answerer.allAnswered());
        // Exactly one menu was shown, with these titles in this order.
        QCOMPARE(answerer.menus(), QList<QStringList>{menu});
    }
    // For example, Remove on row 1 must emit "b" once, and Electrodes info on row 0 must emit "a"
    // on the aux signal once.
    QCOMPARE(removeSpy.count(), removed.isEmpty() ? 0 : 1);
    if (!removed.isEmpty())
        QCOMPARE(removeSpy.at(0).at(0).toString(), removed);
    QCOMPARE(auxSpy.count(), aux.isEmpty() ? 0 : 1);
    if (!aux.isEmpty())
        QCOMPARE(auxSpy.at(0).at(0).toString(), aux);
}

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestManagerMenu)
#include "tst_managermenu.moc"
