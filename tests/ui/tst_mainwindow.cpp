/*
 * Drives a real MainWindow under Qt Test and checks four areas: its fixed layout, how data added
 * to its WorkSpace reaches each central view, the project New/Load/Save/Close commands, and the
 * update-checker messages and download saving. Any modal dialog an action opens is handled by a
 * ModalAnswerer. Its answers are queued before the action is triggered, and each test then checks
 * allAnswered() and, where an UnexpectedModals is attached, that seen() is an empty list. File
 * dialogs are forced non-native once for the whole run. Before every test function, their start
 * folder is reset to one shared temporary directory.
 */
#include "asectioncw.h"
#include "connectwarnings.h"
#include "constants.h"
#include "mainwindow.h"
#include "managermenu.h"
#include "modalanswerer.h"
#include "pdiagramscw.h"
#include "scurvescw.h"
#include "tablecw.h"
#include "testfiles.h"
#include "tst_workspace_fixtures.h"
#include "unprivileged.h"
#include "update.h"
#include "windowwatchdog.h"
#include "zanmanagersettings.h"

#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_scale_widget.h>

#include <memory>

namespace {

// The title with no project named. A named project appends " - " and the file's base name, for
// example title + " - first" after saving first.tvx.
const QString title = QStringLiteral("Terev 1.%1").arg(releaseNumber);

QTabWidget* viewTabs(MainWindow& w)
{
    // Looks only under the central widget, which is where the four view tabs checked in
    // windowParts live.
    return w.centralWidget()->findChild<QTabWidget*>();
}

// Marks the project modified with an edit that changes nothing.
void modify(WorkSpace* ws)
{
    // QVERIFY inside a void helper returns only from the helper; the test is marked failed, but
    // the caller's following lines still run.
    QVERIFY(cmdEnableSamples(ws, ManagersAndSamples(), false));
    QVERIFY(ws->isModified());
}

bool sheetShowsPlaceholder(QWidget* sheet)
{
    // The property browser is found by class name through inherits(). A sheet that has no such
    // child returns false, so a missing browser never passes as the placeholder.
    for (QWidget* w : sheet->findChildren<QWidget*>())
        if (w->inherits("QtTreePropertyBrowser"))
            return w->isHidden();
    return false;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void windowParts();
    void dataReachesViewsInTabOrder();
    void dataTypeBoxSwitchesPlots();
    void selectionOfMissingSetShowsPlaceholder();

    void questionAboutChanges_data();
    void questionAboutChanges();
    void saveNewProjectProposesName();
    void saveLoadedProjectAsksNothing();
    void failedSaveAndLoad();

    void updateSaved_data();
    void updateSaved();
    void updateSavedInLockedFolder_data();
    void updateSavedInLockedFolder();
    void updateMessages_data();
    void updateMessages();

private:
    ConnectWarningGuard connectGuard;
    // One folder is shared by all test functions and persists between them. Tests therefore use
    // distinct file names in it, and they remove a file before checking whether it was written.
    QTemporaryDir dir;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(dir.isValid());
    // Non-native dialogs are ordinary widgets inside the application. That lets the answer
    // handlers find the dialog's "fileNameEdit" line edit, type a path into it and accept.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestMainWindow::init()
{
    // Qt Test runs init before each test function, so a test that pointed the dialog at another
    // folder doesn't carry that folder into the next test.
    setFileDialogDir(dir.path());
}

void TestMainWindow::windowParts()
{
    MainWindow w;
    QCOMPARE(w.windowTitle(), title);

    QStringList menus;
    // Each menu is flattened into one "Title: item, item" string, with separators written as "-".
    // A renamed, added or moved item then shows as a single differing string.
    for (QAction* a : w.menuBar()->actions()) {
        QStringList texts;
        for (QAction* item : a->menu()->actions())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        menus << a->text() + QStringLiteral(": ") + texts.join(QStringLiteral(", "));
    }
    QCOMPARE(menus, QStringList()
                        << "Project: Load resistivity && ip data files, Load topography data "
                           "files, -, New project, Save project, Save project as..., Load "
                           "project, -, Export project, Create KML file"
                        << "Edit: Undo, Redo" << "Filter: Range, IP curve"
                        << "Help: Check for updates, About Qt, About Terev");
    QCOMPARE(windowAction(&w, "New project")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(windowAction(&w, "Redo")->shortcut(), QKeySequence("Ctrl+Shift+Z"));

    const auto docks = w.findChildren<QDockWidget*>();
    QCOMPARE(docks.size(), 2);
    for (QDockWidget* dock : docks) {
        // DockWidgetClosable is absent from the compared flags, so neither dock can be closed by
        // the user. The dock titled "Data" must sit on the left and every other dock on the right.
        QCOMPARE(dock->features(), QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        QCOMPARE(w.dockWidgetArea(dock), dock->windowTitle() == "Data" ? Qt::LeftDockWidgetArea
                                                                      : Qt::RightDockWidgetArea);
    }
    auto* dataTabs = w.findChild<QDockWidget*>("dataDock")->findChild<QTabWidget*>();
    QCOMPARE(dataTabs->tabText(0), QStringLiteral("Resistivity && IP"));
    QCOMPARE(dataTabs->tabText(1), QStringLiteral("Topoghraphy"));

    QTabWidget* tabs = viewTabs(w);
    QStringList tabTexts;
    for (int i = 0; i < tabs->count(); ++i)
        tabTexts << tabs->tabText(i);
    QCOMPARE(tabTexts, QStringList() << "Tables" << "Sounding curves" << "Profile diagrams" << "Section");
    QCOMPARE(tabs->currentIndex(), 0);

    auto* delay = w.findChild<QSpinBox*>("ipDelayBox");
    auto* duration = w.findChild<QSpinBox*>("ipDurationBox");
    QCOMPARE(delay->value(), 20);
    QCOMPARE(duration->value(), 60);
    QCOMPARE(delay->singleStep(), 20);
    QCOMPARE(duration->maximum(), 520);
    auto* box = w.findChild<QComboBox*>("zanDataTypeBox");
    // Index 1 is the chargeability type; dataTypeBoxSwitchesPlots expects shownZanDataType() to
    // report that same index.
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QStringLiteral("Chargeability"));
}

// The views are connected in tab order; each records the first moment it
// rebuilt from new data (the table's model reset, a plot's rescaled axis or
// new level curves).
void TestMainWindow::dataReachesViewsInTabOrder()
{
    QStringList order; // outlives the window, whose plots report detaching
    MainWindow w;
    w.resize(1200, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* table = w.findChild<TableCW*>();
    auto* curves = w.findChild<SCurvesCW*>();
    auto* diagrams = w.findChild<PDiagramsCW*>();
    auto* section = w.findChild<ASectionCW*>();

    // Axes and models can signal several times during one rebuild. Only a view's first report is
    // kept, so each view appears in the list once, at the position of its first reaction.
    auto note = [&order](const QString& view) {
        if (!order.contains(view))
            order << view;
    };
    connect(table->sampleModel(), &QAbstractItemModel::modelReset, this,
            [&] { note("Tables"); });
    connect(curves->plotWidget()->axisWidget(QwtPlot::yLeft), &QwtScaleWidget::scaleDivChanged,
            this, [&] { note("Sounding curves"); });
    connect(diagrams->plotWidget(), &QwtPlot::itemAttached, this,
            [&] { note("Profile diagrams"); });
    connect(section->plotWidget()->axisWidget(QwtPlot::xBottom), &QwtScaleWidget::scaleDivChanged,
            this, [&] { note("Section"); });

    WorkSpace* ws = w.projectWorkSpace();
    // Twelve samples added through the workspace alone must reach all four views. The expected
    // order below is the same as the tab order checked in windowParts.
    ws->addManager(makeZan("line", 12));
    QCOMPARE(order, QStringList() << "Tables" << "Sounding curves" << "Profile diagrams" << "Section");
    QCOMPARE(table->sampleModel()->rowCount(), 12);
    QCOMPARE(curves->keptSamples().size(), 12);
    QCOMPARE(diagrams->keptSamples().size(), 12);
    QCOMPARE(section->placedSampleList().size(), 12);

    // A topography set goes to the table's point model and to the second manager list, and the
    // resistivity list keeps its single entry.
    ws->addManager(makeTop("ground", 8, -2.0));
    QCOMPARE(table->pointModel()->rowCount(), 8);
    QCOMPARE(w.findChild<ManagerMenu*>("zanManagerMenu")->count(), 1);
    QCOMPARE(w.findChild<ManagerMenu*>("topManagerMenu")->item(0)->text(), QStringLiteral("ground"));

    // An edit from a view travels back through the workspace as a command.
    ManagersAndSamples off;
    off.insert("line", {0, 1});
    // The signal is emitted through the CentralWidget base. Switching off 2 of the 12 samples
    // leaves 10 in both the curves and the section, with exactly one command on the undo stack.
    emit static_cast<CentralWidget*>(curves)->sendEnableSamples(off, false);
    QCOMPARE(ws->undoStack()->count(), 1);
    QCOMPARE(curves->keptSamples().size(), 10);
    QCOMPARE(section->placedSampleList().size(), 10);
}

void TestMainWindow::dataTypeBoxSwitchesPlots()
{
    MainWindow w;
    auto* box = w.findChild<QComboBox*>("zanDataTypeBox");
    // Setting the index in code, with no user click, is enough for all three plot views to follow.
    box->setCurrentIndex(1);
    QCOMPARE(w.findChild<SCurvesCW*>()->shownZanDataType(), 1);
    QCOMPARE(w.findChild<PDiagramsCW*>()->shownZanDataType(), 1);
    QCOMPARE(w.findChild<ASectionCW*>()->shownZanDataType(), 1);
    box->setCurrentIndex(0);
    QCOMPARE(w.findChild<ASectionCW*>()->shownZanDataType(), 0);
}

// A name that left the workspace (a removal racing a selection) shows the
// placeholder instead of a data set that is no longer there.
void TestMainWindow::selectionOfMissingSetShowsPlaceholder()
{
    MainWindow w;
    w.show();
    WorkSpace* ws = w.projectWorkSpace();
    ws->addManager(makeZan("line", 4));
    ws->addManager(makeTop("ground", 4));
    auto* sheet = w.findChild<ZanManagerSettings*>();
    auto* list = w.findChild<ManagerMenu*>("zanManagerMenu");
    // Selecting a real set first shows the browser, so the placeholder seen afterwards can only
    // come from the missing name.
    list->setCurrentRow(0);
    QVERIFY(!sheetShowsPlaceholder(sheet));

    QVERIFY(QMetaObject::invokeMethod(&w, "onZanManagerSelected", Q_ARG(QString, "gone")));
    QVERIFY(sheetShowsPlaceholder(sheet));
    list->setCurrentRow(0);
    // "ground" exists, but only as a topography set. The resistivity slot still treats it as
    // missing and shows the placeholder.
    QVERIFY(QMetaObject::invokeMethod(&w, "onZanManagerSelected", Q_ARG(QString, "ground")));
    QVERIFY(sheetShowsPlaceholder(sheet));
}

// The question about unsaved changes, for New, Load and Close: whether the
// command goes on, the title and whether the window stays open.
enum Answer { NotAsked, Yes, No, Cancel, Closed };
// What happens to the save file dialog after a Yes answer: it is not opened, it is accepted with a
// path, or it is cancelled.
enum SaveDialog { NoDialog, Accepted, Cancelled };

void TestMainWindow::questionAboutChanges_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("saveDialog");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("goesOn");

    // There are seven rows per command, 21 in all. goesOn is true only when nothing was at stake,
    // when the answer was No, or when Yes led to a save that succeeded.
    for (const char* command : {"new", "load", "close"}) {
        // Prefixes the row name with the command and fills the first column, so each row below
        // starts at "modified".
        auto row = [command](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", command, name) << QString(command);
        };
        row("unmodified") << false << int(NotAsked) << int(NoDialog) << false << true;
        row("no") << true << int(No) << int(NoDialog) << false << true;
        row("cancel") << true << int(Cancel) << int(NoDialog) << false << false;
        row("box closed") << true << int(Closed) << int(NoDialog) << false << false;
        row("yes, dialog cancelled") << true << int(Yes) << int(Cancelled) << false << false;
        row("yes, saved") << true << int(Yes) << int(Accepted) << true << true;
        row("yes, save failed") << true << int(Yes) << int(Accepted) << false << false;
    }
}

void TestMainWindow::questionAboutChanges()
{
    QFETCH(QString, command);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(int, saveDialog);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, goesOn);

    MainWindow w;
    w.show();
    WorkSpace* ws = w.projectWorkSpace();
    ws->addManager(makeZan("line", 3));
    if (modified)
        modify(ws);

    // The file is removed first because dir outlives each row; otherwise an earlier "yes, saved"
    // row would make the exists check below true.
    const QString saved = dir.filePath("question.tvx");
    QFile::remove(saved);
    ModalAnswerer answerer;
    UnexpectedModals unexpected(answerer);
    // Answers are queued in the order the dialogs are expected to open: the question, the save
    // dialog, the failure box, and then the load file dialog.
    if (answer == Yes)
        answerer.pressButton(QMessageBox::Yes);
    else if (answer == No)
        answerer.pressButton(QMessageBox::No);
    else if (answer == Cancel)
        answerer.pressButton(QMessageBox::Cancel);
    else if (answer == Closed)
        answerer.handle([](QWidget* box) { box->close(); });
    if (saveDialog == Accepted)
        answerer.chooseFiles({saveSucceeds ? saved : dir.filePath("missing/question.tvx")});
    else if (saveDialog == Cancelled)
        answerer.cancelFileDialog();
    if (saveDialog == Accepted && !saveSucceeds)
        answerer.pressButton(QMessageBox::Ok);
    // When Load goes on, its file dialog opens and is cancelled. The original project therefore
    // stays loaded, as the manager("line") check requires.
    if (goesOn && command == "load")
        answerer.cancelFileDialog();

    if (command == "new")
        windowAction(&w, "New project")->trigger();
    else if (command == "load")
        windowAction(&w, "Load project")->trigger();
    else
        w.close();

    QVERIFY(answerer.allAnswered());
    QCOMPARE(unexpected.seen(), QStringList());
    if (modified)
        QCOMPARE(answerer.messages().value(0), QStringLiteral("Project was modified. Save?"));
    // Only a row whose save dialog was accepted with a writable path leaves the file on disk.
    QCOMPARE(QFile::exists(saved), saveSucceeds);
    if (saveDialog == Accepted && !saveSucceeds)
        QCOMPARE(answerer.messages().last(), QStringLiteral("Failed to save project."));

    if (command == "new") {
        // New clears the set and renames the window to " - New project" only when the command goes
        // on.
        QCOMPARE(ws->manager("line") == nullptr, goesOn);
        QCOMPARE(w.windowTitle(), goesOn ? title + " - New project" : title);
    } else if (command == "load") {
        QCOMPARE(answerer.titles().contains("Load project"), goesOn);
        // saveSucceeds, not goesOn, decides the load title: the save names the project after
        // question.tvx, while the load dialog itself is cancelled in every row.
        QCOMPARE(w.windowTitle(), saveSucceeds ? title + " - question" : title);
        QVERIFY(ws->manager("line"));
    } else {
        // A close that goes on leaves the window hidden; in every other row it stays visible.
        QCOMPARE(w.isVisible(), !goesOn);
    }
}

void TestMainWindow::saveNewProjectProposesName()
{
    // The folder is set after init has run, so this test checks that the save dialog opens in this
    // folder rather than in dir.
    QTemporaryDir remembered;
    setFileDialogDir(remembered.path());
    MainWindow w;
    w.show();
    w.projectWorkSpace()->addManager(makeZan("line", 3));

    QString proposedDir, proposedName, caption;
    QStringList filters;
    const QString path = remembered.filePath("first.tvx");
    ModalAnswerer answerer;
    UnexpectedModals unexpected(answerer);
    // The handler reads the directory, name, caption and filters the dialog proposes before it
    // types the full path into the name field and accepts.
    answerer.handle([&](QWidget* modal) {
        auto* fd = qobject_cast<QFileDialog*>(modal);
        proposedDir = fd->directory().absolutePath();
        proposedName = fd->findChild<QLineEdit*>("fileNameEdit")->text();
        caption = fd->windowTitle();
        filters = fd->nameFilters();
        fd->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(fd)->accept();
    });
    windowAction(&w, "Save project")->trigger();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(proposedDir, QDir(remembered.path()).absolutePath());
    QCOMPARE(proposedName, QStringLiteral("New project"));
    QCOMPARE(caption, QStringLiteral("Save project"));
    QCOMPARE(filters, QStringList() << "Terev projects (*.tvx)");
    QVERIFY(QFile::exists(path));
    QCOMPARE(w.projectWorkSpace()->projectPath(), path);
    // The project takes the chosen path, and the title shows its base name without the .tvx
    // suffix.
    QCOMPARE(w.windowTitle(), title + " - first");
    QCOMPARE(unexpected.seen(), QStringList());
}

// A loaded project is saved to its own file without a dialog; Save As asks.
void TestMainWindow::saveLoadedProjectAsksNothing()
{
    const QString path = dir.filePath("loaded.tvx");
    {
        WorkSpace source;
        source.addManager(makeZan("line", 3));
        QVERIFY(source.saveProject(path));
    }
    MainWindow w;
    w.show();
    ModalAnswerer answerer;
    UnexpectedModals unexpected(answerer);
    answerer.chooseFiles({path});
    windowAction(&w, "Load project")->trigger();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(w.windowTitle(), title + " - loaded");
    QVERIFY(w.projectWorkSpace()->manager("line"));

    modify(w.projectWorkSpace());
    // The file is removed before Save, so its reappearance proves that Save wrote it. No answer is
    // queued, and the empty seen() list below shows that no dialog opened.
    QFile::remove(path);
    windowAction(&w, "Save project")->trigger();
    QVERIFY(QFile::exists(path));
    QVERIFY(!w.projectWorkSpace()->isModified());
    QCOMPARE(unexpected.seen(), QStringList());

    const QString copy = dir.filePath("copy.tvx");
    answerer.chooseFiles({copy});
    windowAction(&w, "Save project as...")->trigger();
    QVERIFY(answerer.allAnswered());
    // Save As opens its dialog under the same "Save project" caption that Save uses.
    QCOMPARE(answerer.titles().last(), QStringLiteral("Save project"));
    QVERIFY(QFile::exists(copy));
    QCOMPARE(w.projectWorkSpace()->projectPath(), copy);
    QCOMPARE(w.windowTitle(), title + " - copy");
    QCOMPARE(unexpected.seen(), QStringList());
}

void TestMainWindow::failedSaveAndLoad()
{
    MainWindow w;
    w.show();
    WorkSpace* ws = w.projectWorkSpace();
    const QString broken = dir.filePath("broken.tvx");
    // Content that is not a project makes the load fail and brings up the warning box.
    QVERIFY(writeFile(broken, QByteArray("not a project")));

    ModalAnswerer answerer;
    UnexpectedModals unexpected(answerer);
    answerer.chooseFiles({broken});
    answerer.pressButton(QMessageBox::Ok);
    windowAction(&w, "Load project")->trigger();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles().last(), QStringLiteral("Warning!"));
    QCOMPARE(answerer.messages().last(), QStringLiteral("Failed to load project."));
    // The title follows the project the workspace holds after the failure.
    QCOMPARE(w.windowTitle(), title + " - New project");

    ws->addManager(makeZan("line", 3));
    answerer.chooseFiles({dir.filePath("missing/x.tvx")});
    answerer.pressButton(QMessageBox::Ok);
    windowAction(&w, "Save project as...")->trigger();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().last(), QStringLiteral("Failed to save project."));
    // The failed Save As leaves the project without a path, so it is still treated as new.
    QVERIFY(ws->projectPath().isEmpty());
    QCOMPARE(unexpected.seen(), QStringList());
}

// The downloaded archive is saved with its exact bytes; a failure leaves an
// older file as it was.
void TestMainWindow::updateSaved_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("saved");

    const QByteArray old("older archive, longer than the new one");
    QTest::newRow("new file") << "new.zip" << QByteArray() << true << true;
    QTest::newRow("older file replaced") << "old.zip" << old << true << true;
    QTest::newRow("dialog cancelled") << "old.zip" << old << false << false;
    // The path goes through "file", which updateSaved creates as a plain file, so the folder can
    // never exist.
    QTest::newRow("folder is a file") << "file/x.zip" << QByteArray() << true << false;
}

void TestMainWindow::updateSaved()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, before);
    QFETCH(bool, chosen);
    QFETCH(bool, saved);

    QTemporaryDir folder;
    // Every row gets this file, which is why the file count at the end starts at 1.
    QVERIFY(writeFile(folder.filePath("file"), "a file where a folder is expected"));
    const QString path = folder.filePath(target);
    if (!before.isEmpty())
        QVERIFY(writeFile(path, before));

    // The zip signature is followed by 600 bytes of i*7 cut to char, which include zero and high
    // bytes: 604 bytes in all.
    QByteArray archive("PK\x03\x04", 4);
    for (int i = 0; i < 600; ++i)
        archive.append(char(i * 7));
    MainWindow w;
    w.show();
    // A version one past the running release is what the proposed name Terev_1.N.ZIP is built
    // from.
    w.updateChecker()->version = releaseNumber + 1;
    w.updateChecker()->data = archive;

    QString proposedName;
    ModalAnswerer answerer;
    UnexpectedModals unexpected(answerer);
    answerer.handle([&](QWidget* modal) {
        auto* fd = qobject_cast<QFileDialog*>(modal);
        auto* edit = fd->findChild<QLineEdit*>("fileNameEdit");
        proposedName = edit->text();
        edit->setText(path);
        // The toolkit's own "replace it?" is not what this test is about.
        fd->setOption(QFileDialog::DontConfirmOverwrite);
        if (chosen)
            static_cast<QDialog*>(fd)->accept();
        else
            static_cast<QDialog*>(fd)->reject();
    });
    // Only a target that was chosen but can't be written brings up the failure box.
    if (chosen && !saved)
        answerer.pressButton(QMessageBox::Ok);
    emit w.updateChecker()->sendDownloadAvailable();

    QVERIFY(answerer.allAnswered());
    QCOMPARE(unexpected.seen(), QStringList());
    QCOMPARE(proposedName, QStringLiteral("Terev_1.%1.ZIP").arg(releaseNumber + 1));
    QCOMPARE(answerer.titles().first(), QStringLiteral("Save update"));
    if (saved)
        QCOMPARE(readFile(path), archive);
    else if (!before.isEmpty())
        QCOMPARE(readFile(path), before);
    if (chosen && !saved)
        QCOMPARE(answerer.messages().last(), QStringLiteral("Failed to save update."));
    // These are plain files only. With no older file the count is "file" plus the archive if
    // saved, so 1 or 2. With an older file it is always 2, whether that file was replaced or kept.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), before.isEmpty() ? 1 + saved : 2);
}

void TestMainWindow::updateSavedInLockedFolder_data()
{
    // Unprivileged supplies the rows together with their target and written columns.
    Unprivileged::addLockedFolderRows();
}

// A writable file in a folder where no new file may be made takes the archive
// whole; the other targets there are refused with the warning, untouched.
void TestMainWindow::updateSavedInLockedFolder()
{
    QFETCH(Unprivileged::Target, target);
    QFETCH(bool, written);
    QByteArray archive("PK\x03\x04", 4);
    for (int i = 0; i < 600; ++i)
        archive.append(char(i * 7));
    // The starting content is twice the archive, 1208 bytes, against the 604 the update writes, so
    // a write that left the old tail behind would not compare equal.
    Unprivileged::LockedFolder folder(target, "update.zip", archive + archive);
    QVERIFY(folder.isValid());
    // The file dialog opens there.
    setFileDialogDir(QFileInfo(folder.path()).path());
    // The whole window lives inside the callback that Unprivileged::run executes. The lambda
    // reports through its return value, 0 only when the messages match, because QCOMPARE cannot be
    // used inside it.
    const int result = Unprivileged::run([&] {
        MainWindow w;
        w.show();
        w.updateChecker()->version = releaseNumber + 1;
        w.updateChecker()->data = archive;
        ModalAnswerer answerer;
        answerer.handle([&](QWidget* modal) {
            auto* fd = qobject_cast<QFileDialog*>(modal);
            fd->setOption(QFileDialog::DontConfirmOverwrite);
            fd->findChild<QLineEdit*>("fileNameEdit")->setText(folder.path());
            static_cast<QDialog*>(fd)->accept();
        });
        // An Ok press is queued in every row; allAnswered is not checked here, so the written rows
        // may leave it unused.
        answerer.pressButton(QMessageBox::Ok);
        emit w.updateChecker()->sendDownloadAvailable();
        // Written rows expect no message at all; refused rows expect exactly the one failure text.
        return answerer.messages() == (written ? QStringList() : QStringList("Failed to save update.")) ? 0 : 1;
    });
    QCOMPARE(result, 0);
    QVERIFY(written ? folder.holdsOnly(archive) : folder.untouched());
}

// Offer, decline, nothing new and a failed check.
void TestMainWindow::updateMessages_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");

    // The information boxes have an empty caption; only the failure box carries "Warning!".
    QTest::newRow("offer declined") << "sendInfoAvailable" << int(QMessageBox::No) << ""
                                    << "Update is available. Download?";
    QTest::newRow("no update") << "sendNoUpdate" << int(QMessageBox::Ok) << ""
                               << "No updates available.";
    QTest::newRow("failure") << "sendFailed" << int(QMessageBox::Ok) << "Warning!"
                             << "Failed to check for updates.";
}

void TestMainWindow::updateMessages()
{
    QFETCH(QString, signal);
    QFETCH(int, button);
    QFETCH(QString, caption);
    QFETCH(QString, message);

    MainWindow w;
    w.show();
    ModalAnswerer answerer;
    UnexpectedModals unexpected(answerer);
    answerer.pressButton(QMessageBox::StandardButton(button));
    // The row's signal is invoked by name on the checker itself, as if the check had finished that
    // way.
    QVERIFY(QMetaObject::invokeMethod(w.updateChecker(), signal.toLatin1().constData()));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles(), QStringList() << caption);
    QCOMPARE(answerer.messages(), QStringList() << message);
    QCOMPARE(unexpected.seen(), QStringList());
}

// Generates a main() that creates the application and runs every private slot; the moc include
// supplies the Q_OBJECT code for this class, which is declared in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
