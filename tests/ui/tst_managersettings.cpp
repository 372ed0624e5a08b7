/*
 * Tests the ZanManagerSettings and TopManagerSettings sheets, which show a data set's summary and
 * options in a property tree, with a placeholder list in its place when nothing is shown. Helpers
 * read the tree back as "group/name=value" strings and drive the real check-box and spin-box
 * editors with mouse and keys. Cases check the placeholder, the texts shown, that filling emits no
 * sendSettingsChanged, and that each user edit emits it once with the name, the setting and a
 * typed value. A loop through WorkSpace and ManagerMenu checks that edits become undo commands
 * that refill the sheet in place, and a last case checks that the wheel edits only a focused
 * editor.
 */
#include "connectwarnings.h"
#include "managermenu.h"
#include "qttreepropertybrowser.h"
#include "topmanagersettings.h"
#include "tst_workspace_fixtures.h"
#include "zanmanagersettings.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

// Every row of the sheet as "group/name=shown value": the text of a read-only
// value, the state of a check box, the text of a spin box.
QStringList shownRows(QWidget* sheet)
{
    // Walks depth-first in tree order, each parent before its children, joining names with "/". A
    // group row has an empty column 1, so it reads, for example, "SUMMARY=".
    QStringList rows;
    auto tree = sheet->findChild<QTreeWidget*>();
    // std::function is needed because the lambda calls itself, and a plain auto lambda cannot
    // refer to itself.
    std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* item,
                                                                      const QString& path) {
        const QString name = path.isEmpty() ? item->text(0) : path + "/" + item->text(0);
        QString value = item->text(1);
        // A widget in column 1 takes precedence over the item's text. For example, a ticked
        // Enabled box under OPTIONS reads "OPTIONS/Enabled=[x]".
        if (auto box = qobject_cast<QCheckBox*>(tree->itemWidget(item, 1)))
            value = box->isChecked() ? "[x]" : "[ ]";
        else if (auto spin = qobject_cast<QDoubleSpinBox*>(tree->itemWidget(item, 1)))
            value = spin->text();
        rows << name + "=" + value;
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), name);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), QString());
    return rows;
}

QTreeWidgetItem* row(QWidget* sheet, const QString& name)
{
    // MatchRecursive also searches nested rows. value(0) yields null when nothing matches and the
    // first row when a name repeats.
    const auto found = sheet->findChild<QTreeWidget*>()->findItems(
        name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.value(0);
}

template<class Editor>
Editor* editorOf(QWidget* sheet, const QString& name)
{
    QTreeWidgetItem* item = row(sheet, name);
    // Returns null when the row is absent or its editor is another type. Callers QVERIFY the
    // result.
    return item ? qobject_cast<Editor*>(item->treeWidget()->itemWidget(item, 1)) : nullptr;
}

bool showsPlaceholder(QWidget* sheet)
{
    // Both conditions are required. isHidden reflects explicit hiding, so this also works on a
    // sheet that was never shown.
    return sheet->findChild<QtTreePropertyBrowser*>()->isHidden()
           && !sheet->findChild<QListWidget*>()->isHidden();
}

// The user's edits, through the real editors.
void clickCheckBox(QWidget* sheet, const QString& name)
{
    auto box = editorOf<QCheckBox>(sheet, name);
    QVERIFY(box);
    // The click point is the centre of the indicator as the style lays it out, so it lands on the
    // box even when the widget is wider than its indicator.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

void stepPosition(QWidget* sheet)
{
    auto spin = editorOf<QDoubleSpinBox>(sheet, "Position, m");
    QVERIFY(spin);
    // A single Up step. From position 0 the tests expect 1.0.
    QTest::keyClick(spin, Qt::Key_Up);
}

// A QVERIFY or QCOMPARE failure in a helper returns only from the helper. The failure is still
// recorded, but the calling test goes on.
void typePosition(QWidget* sheet, const QString& text, QSignalSpy* beforeEnter = nullptr)
{
    auto spin = editorOf<QDoubleSpinBox>(sheet, "Position, m");
    QVERIFY(spin);
    spin->setFocus();
    // Ctrl+A selects the current text so the typed characters replace it instead of being
    // inserted.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, text);
    if (beforeEnter)
        QCOMPARE(beforeEnter->count(), 0); // a typed value counts only when finished
    QTest::keyClick(spin, Qt::Key_Return);
}

ZanManager* zanWithInfo(const QString& name, const MeasurementInfo& info)
{
    // Info varies per row of zanTexts_data, so the summary rows are built from it. The caller owns
    // the result.
    return new ZanManager(wennerUnits(4), info, name);
}

const QStringList optionRows(bool enabled, bool rotated, const QString& position)
{
    // The OPTIONS group as shownRows reads it: the group row, then Enabled, Rotated and Position
    // in tree order.
    return {"OPTIONS=", QString("OPTIONS/Enabled=") + (enabled ? "[x]" : "[ ]"),
            QString("OPTIONS/Rotated=") + (rotated ? "[x]" : "[ ]"),
            "OPTIONS/Position, m=" + position};
}

} // namespace

// Declared so MeasurementInfo can serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(MeasurementInfo)

class TestManagerSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeholder();
    void zanTexts_data();
    void zanTexts();
    void topTexts();
    void fillingEmitsNothing();
    void editEmitsOnce_data();
    void editEmitsOnce();
    void loopThroughWorkspace();
    void wheelEditsOnlyWithFocus_data();
    void wheelEditsOnlyWithFocus();

private:
    ConnectWarningGuard connectWarnings;
};

// Runs once before every other slot. The C locale gives "." decimals, so texts such as "2.50"
// match on any system.
void TestManagerSettings::initTestCase()
{
    // Doubles are shown in the locale's format.
    QLocale::setDefault(QLocale::c());
}

void TestManagerSettings::placeholder()
{
    ZanManagerSettings zan;
    TopManagerSettings top;
    // Fresh sheets show the placeholder before any manager arrives.
    QVERIFY(showsPlaceholder(&zan));
    QVERIFY(showsPlaceholder(&top));

    std::unique_ptr<ZanManager> z(makeZan("z", 3));
    std::unique_ptr<TopManager> t(makeTop("t", 3));
    // The sheets receive raw pointers while the unique_ptrs keep ownership.
    zan.onZanManager(z.get());
    top.onTopManager(t.get());
    QVERIFY(!showsPlaceholder(&zan));
    QVERIFY(!showsPlaceholder(&top));

    // A name no longer in the project reaches the sheet as null.
    zan.onZanManager(nullptr);
    top.onTopManager(nullptr);
    QVERIFY(showsPlaceholder(&zan));
    QVERIFY(showsPlaceholder(&top));

    zan.onZanManager(z.get());
    // onNoManager also clears a filled sheet back to the placeholder.
    zan.onNoManager();
    QVERIFY(showsPlaceholder(&zan));
}

void TestManagerSettings::zanTexts_data()
{
    QTest::addColumn<MeasurementInfo>("info");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<QStringList>("expected");

    // Four Wenner samples: electrodes from 0 to 6 m.
    const QStringList ranges{"SUMMARY/Length, m=6.00",
                             QString("SUMMARY/Position range, m=0.00 %1 6.00").arg(QChar(0x2192)),
                             "SUMMARY/Depth range, m=0.52 \u2192 0.52", "SUMMARY/Samples=4"};

    // A default-constructed info shows Unknown instrument and array, zero spacing and zero
    // coordinates.
    MeasurementInfo defaults;
    QTest::newRow("default information")
        << defaults << false
        << (QStringList{"SUMMARY=", "SUMMARY/Instrument=Unknown", "SUMMARY/Array=Unknown",
                        "SUMMARY/Cable spacing [m]=0.00"}
            + ranges
            + QStringList{"SUMMARY/GPS data=", "SUMMARY/GPS data/Date=2000-01-01",
                          "SUMMARY/GPS data/Time=00:00:00.000", "SUMMARY/GPS data/Latitude=0",
                          "SUMMARY/GPS data/Longitude=0"}
            + optionRows(true, false, "0.00"));

    MeasurementInfo gps;
    gps.instrumentType = 2;
    gps.arrayType = 9;
    // The spacing of 2.5 is shown with two decimals as "2.50", while the coordinates keep the four
    // decimals they are given with.
    gps.cableSpacing = 2.5;
    gps.date = QDate(2024, 7, 15);
    gps.time = QTime(13, 45, 30);
    gps.gpsPosition = QPointF(55.7512, 37.6184);
    QTest::newRow("GPS data")
        << gps << false
        << (QStringList{"SUMMARY=", "SUMMARY/Instrument=Brava 64 / Tundo 64",
                        "SUMMARY/Array=Dipole-Dipole", "SUMMARY/Cable spacing [m]=2.50"}
            + ranges
            + QStringList{"SUMMARY/GPS data=", "SUMMARY/GPS data/Date=2024-07-15",
                          "SUMMARY/GPS data/Time=13:45:30.000",
                          "SUMMARY/GPS data/Latitude=55.7512",
                          "SUMMARY/GPS data/Longitude=37.6184"}
            + optionRows(true, false, "0.00"));

    // Rotation changes only the position range, which becomes -6.00 to 0.00 with a left arrow.
    // Length, depth and samples stay the same.
    QStringList rotated;
    rotated << "SUMMARY=" << "SUMMARY/Instrument=Unknown" << "SUMMARY/Array=Unknown"
            << "SUMMARY/Cable spacing [m]=0.00" << ranges.at(0)
            << QString("SUMMARY/Position range, m=-6.00 %1 0.00").arg(QChar(0x2190)) << ranges.at(2)
            << ranges.at(3) << "SUMMARY/GPS data=" << "SUMMARY/GPS data/Date=2000-01-01"
            << "SUMMARY/GPS data/Time=00:00:00.000" << "SUMMARY/GPS data/Latitude=0"
            << "SUMMARY/GPS data/Longitude=0";
    QTest::newRow("rotated range") << defaults << true << rotated + optionRows(true, true, "0.00");
}

void TestManagerSettings::zanTexts()
{
    QFETCH(MeasurementInfo, info);
    QFETCH(bool, rotated);
    QFETCH(QStringList, expected);

    std::unique_ptr<ZanManager> z(zanWithInfo("z", info));
    // Rotation is set before the sheet fills, so the first fill already shows it.
    z->setRotated(rotated);
    ZanManagerSettings sheet;
    sheet.onZanManager(z.get());
    QCOMPARE(shownRows(&sheet), expected);
}

void TestManagerSettings::topTexts()
{
    // Points every 2 m from 10 m, heights from 100 m in steps of 0.5 m,
    // moved by 3 m.
    std::unique_ptr<TopManager> t(makeTop("t", 4, 10.0));
    // The manager is disabled and moved before filling, so OPTIONS shows an unticked Enabled box
    // and "3.00".
    t->setEnabled(false);
    t->setPosition(3.0, nullptr);
    TopManagerSettings sheet;
    sheet.onTopManager(t.get());
    // Points run from 10 to 16 m and, moved by 3 m, from 13 to 19 m. Heights rise 3 × 0.5 from 100
    // to 101.5 m. The length of 6.18 matches the slope distance sqrt(6² + 1.5²) ≈ 6.185.
    QCOMPARE(shownRows(&sheet),
             QStringList({"SUMMARY=", "SUMMARY/Samples=4", "SUMMARY/Length, m=6.18",
                          "SUMMARY/Position range, m=13.00 \u2192 19.00",
                          "SUMMARY/Height range, m=100.00 \u2192 101.50"})
                 + optionRows(false, false, "3.00"));
}

void TestManagerSettings::fillingEmitsNothing()
{
    std::unique_ptr<ZanManager> a(makeZan("a", 3));
    std::unique_ptr<ZanManager> b(makeZan("b", 5, 2.0));
    b->setEnabled(false);
    b->setRotated(true);
    b->setPosition(7.0, nullptr);
    std::unique_ptr<TopManager> t(makeTop("t", 3));
    ZanManagerSettings zan;
    TopManagerSettings top;
    // The spies are attached before any fill, so every switch below is counted.
    QSignalSpy zanSpy(&zan, &ZanManagerSettings::sendSettingsChanged);
    QSignalSpy topSpy(&top, &TopManagerSettings::sendSettingsChanged);

    zan.onZanManager(a.get());
    zan.onZanManager(b.get()); // every option changes
    zan.onZanManager(a.get());
    zan.onNoManager();
    zan.onZanManager(b.get());
    top.onTopManager(t.get());
    // Filling with the same manager twice must also stay silent.
    top.onTopManager(t.get());
    QCOMPARE(zanSpy.count(), 0);
    QCOMPARE(topSpy.count(), 0);
}

void TestManagerSettings::editEmitsOnce_data()
{
    // edit picks the helper: 0 and 1 click a check box, 2 steps the spin box, 3 types a value.
    // value is the typed variant expected in the signal.
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("untick enabled") << 0 << "Enabled" << QVariant(false);
    QTest::newRow("tick rotated") << 1 << "Rotated" << QVariant(true);
    QTest::newRow("position arrow step") << 2 << "Position, m" << QVariant(1.0);
    QTest::newRow("typed position") << 3 << "Position, m" << QVariant(-12.5);
}

void TestManagerSettings::editEmitsOnce()
{
    QFETCH(int, edit);
    QFETCH(QString, setting);
    QFETCH(QVariant, value);

    std::unique_ptr<ZanManager> z(makeZan("z", 3));
    std::unique_ptr<TopManager> t(makeTop("t", 3));
    ZanManagerSettings zan;
    TopManagerSettings top;
    zan.onZanManager(z.get());
    top.onTopManager(t.get());
    // The same edit runs on both sheets in turn. Both have the OPTIONS rows, so the helpers find
    // the same editors.
    for (QWidget* sheet : {static_cast<QWidget*>(&zan), static_cast<QWidget*>(&top)}) {
        sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        // The string-based SIGNAL form is used because the loop sees only a QWidget pointer, and
        // the two sheet classes share no member-function pointer.
        QSignalSpy spy(sheet, SIGNAL(sendSettingsChanged(QString, QString, QVariant)));
        switch (edit) {
        case 0: clickCheckBox(sheet, "Enabled"); break;
        case 1: clickCheckBox(sheet, "Rotated"); break;
        case 2: stepPosition(sheet); break;
        // The spy goes to typePosition to check that nothing is emitted before Return.
        default: typePosition(sheet, "-12.5", &spy); break;
        }
        QCOMPARE(spy.count(), 1);
        const QString name = sheet == &zan ? "z" : "t";
        QCOMPARE(spy.at(0), QVariantList({name, setting, value}));
        // The type is checked separately, so a position must arrive as a double and a box state as
        // a bool.
        QCOMPARE(spy.at(0).at(2).userType(), value.userType());
    }
}

// The dock's wiring with a real project: list and sheet report to the
// workspace, which pushes the command and has the list re-select, whereupon
// the sheet is filled again, all inside the editor's own signal.
void TestManagerSettings::loopThroughWorkspace()
{
    WorkSpace ws;
    ManagerMenu list(0);
    ZanManagerSettings sheet;
    // Each connect is wrapped in QVERIFY so a wrong string signature fails the test instead of
    // only warning.
    QVERIFY(connect(&ws, &WorkSpace::sendZanManagerNames, &list, &ManagerMenu::onManagerNames));
    QVERIFY(connect(&ws, &WorkSpace::sendZanManagerEnabledOptions, &list,
                    &ManagerMenu::onManagerEnabledOptions));
    QVERIFY(connect(&list, &ManagerMenu::sendManagerToSelect, &sheet, [&](const QString& name) {
        if (name.isEmpty())
            sheet.onNoManager();
        else
            sheet.onZanManager(dynamic_cast<const ZanManager*>(ws.manager(name)));
    }));
    QVERIFY(connect(&list, SIGNAL(sendManagerToRemove(QString)), &ws,
                    SLOT(cmdRemoveManager(QString))));
    QVERIFY(connect(&list, SIGNAL(sendItemCheckStateChanged(QString, QString, QVariant)), &ws,
                    SLOT(onZanSettingsChanged(QString, QString, QVariant))));
    QVERIFY(connect(&ws, SIGNAL(sendZanManagerSettingsAccepted()), &list,
                    SLOT(onItemSelectionChanged())));
    QVERIFY(connect(&sheet, SIGNAL(sendSettingsChanged(QString, QString, QVariant)), &ws,
                    SLOT(onZanSettingsChanged(QString, QString, QVariant))));

    ws.addManager(makeZan("a", 3));
    ws.addManager(makeZan("b", 4));
    // Adding managers makes the workspace send its names, which fills the list.
    QCOMPARE(list.count(), 2);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // Selecting row 1 fills the sheet with "b", which has 4 samples.
    list.setCurrentRow(1);
    QVERIFY(!showsPlaceholder(&sheet));
    const QStringList initial = shownRows(&sheet);
    QVERIFY(initial.contains("SUMMARY/Samples=4"));

    QCheckBox* enabledBox = editorOf<QCheckBox>(&sheet, "Enabled");
    QDoubleSpinBox* spin = editorOf<QDoubleSpinBox>(&sheet, "Position, m");
    clickCheckBox(&sheet, "Enabled");
    // One click gives one undo command, disables "b", refills the sheet and unchecks the list row
    // through the enabled options.
    QCOMPARE(ws.undoStack()->count(), 1);
    QVERIFY(!ws.manager("b")->isEnabled());
    QVERIFY(shownRows(&sheet).contains("OPTIONS/Enabled=[ ]"));
    QCOMPARE(list.item(1)->checkState(), Qt::Unchecked);

    clickCheckBox(&sheet, "Rotated");
    // "b" spans 6 m, so once rotated its range reads -6.00 ← 0.00.
    QVERIFY(shownRows(&sheet).contains("SUMMARY/Position range, m=-6.00 \u2190 0.00"));
    stepPosition(&sheet);
    typePosition(&sheet, "10");
    // Four commands so far: enabled, rotated, the step to 1 and the typed 10. The rotated range
    // becomes 10 − 6 = 4.00 to 10.00.
    QCOMPARE(ws.undoStack()->count(), 4);
    QCOMPARE(ws.manager("b")->position(), 10.0);
    QVERIFY(shownRows(&sheet).contains("SUMMARY/Position range, m=4.00 \u2190 10.00"));
    QVERIFY(shownRows(&sheet).contains("OPTIONS/Position, m=10.00"));

    // The list's check box takes the same road.
    list.setCurrentRow(1);
    // Setting the item's state directly, unlike the list's fill slots, is reported and becomes the
    // fifth command.
    list.item(1)->setCheckState(Qt::Checked);
    QCOMPARE(ws.undoStack()->count(), 5);
    QVERIFY(shownRows(&sheet).contains("OPTIONS/Enabled=[x]"));

    // Refills updated the editors in place.
    QCOMPARE(editorOf<QCheckBox>(&sheet, "Enabled"), enabledBox);
    QCOMPARE(editorOf<QDoubleSpinBox>(&sheet, "Position, m"), spin);

    // Five undos reverse all five commands, so the sheet matches its first reading and the list
    // row is checked again.
    for (int i = 0; i < 5; ++i)
        ws.undo();
    QCOMPARE(shownRows(&sheet), initial);
    QCOMPARE(list.item(1)->checkState(), Qt::Checked);

    // Removing the shown data set leaves the placeholder.
    QVERIFY(QMetaObject::invokeMethod(&list, "sendManagerToRemove", Q_ARG(QString, "b")));
    QCOMPARE(list.count(), 1);
    QVERIFY(showsPlaceholder(&sheet));
}

void TestManagerSettings::wheelEditsOnlyWithFocus_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("position") << "Position, m";
    QTest::newRow("enabled") << "Enabled";
}

// Scrolling the sheet over an editor scrolls and edits nothing; the wheel edits
// only once a click has given the editor the focus.
void TestManagerSettings::wheelEditsOnlyWithFocus()
{
    QFETCH(QString, editor);
    WorkSpace ws;
    ZanManagerSettings sheet;
    QVERIFY(connect(&sheet, SIGNAL(sendSettingsChanged(QString, QString, QVariant)), &ws,
                    SLOT(onZanSettingsChanged(QString, QString, QVariant))));
    ws.addManager(makeZan("a", 3));
    sheet.onZanManager(dynamic_cast<const ZanManager*>(ws.manager("a")));
    // The small height forces the tree to scroll.
    sheet.resize(300, 160); // the sheet scrolls
    sheet.show();
    // An active window is needed so a click later can give an editor the focus.
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    auto tree = sheet.findChild<QTreeWidget*>();
    QCoreApplication::processEvents(); // the tree lays its rows out
    tree->scrollToBottom();
    // The tree is scrolled to the bottom so a wheel turn upward has room to move it.
    QVERIFY(tree->verticalScrollBar()->value() > 0);
    QWidget* target = tree->itemWidget(row(&sheet, editor), 1);
    QVERIFY(target);
    // A wheel turn of the mouse over the editor (over the spin box's line
    // edit). Only the window system's events give focus by the wheel and
    // travel up to the parents, so this one counts as such.
    QWidget* under = target->findChild<QLineEdit*>() ? target->findChild<QLineEdit*>() : target;
    auto wheel = [&] {
        const QPointF at(under->rect().center());
        // An angle delta of (0, 120) is one notch upward.
        QWheelEvent event(at, QPointF(under->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify is used so the spontaneous event goes through the application's normal delivery,
        // where it can propagate to the parents.
        qApp->notify(under, &event);
    };

    const int scrolled = tree->verticalScrollBar()->value();
    // Three unfocused notches must only scroll the tree. Nothing is pushed, the position stays 0,
    // and the project stays unmodified.
    for (int i = 0; i < 3; ++i)
        wheel();
    QCOMPARE(ws.undoStack()->count(), 0);
    QCOMPARE(ws.manager("a")->position(), 0.0);
    QVERIFY(!ws.isModified());
    QVERIFY(tree->verticalScrollBar()->value() < scrolled);

    if (editor != "Position, m")
        return; // a check box has no wheel action of its own
    tree->scrollToBottom();
    // The click gives the spin box the focus before the wheel is tried again.
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->rect().center());
    QVERIFY(target->hasFocus());
    wheel();
    wheel();
    QCOMPARE(ws.undoStack()->count(), 2);
    // Two focused notches each step once, from 0 to 2.0, and push one command apiece.
    QCOMPARE(ws.manager("a")->position(), 2.0);
}

// QTEST_MAIN creates the application and runs the slots in order. The moc include compiles the
// Q_OBJECT class defined here.
QTEST_MAIN(TestManagerSettings)
#include "tst_managersettings.moc"
