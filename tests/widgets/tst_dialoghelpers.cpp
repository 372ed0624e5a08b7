/*
 * Drives the file-dialog and warning helpers without a user. Each test first registers a handler
 * with a ModalAnswerer, then calls the blocking helper, and the handler inspects and answers the
 * dialog that opens. Afterwards the test checks that every handler ran and what the shared folder
 * and filter memory now hold. init resets that memory before each test function, so no test
 * depends on another.
 */
#include "constants.h"
#include "filedialogs.h"
#include "modalanswerer.h"
#include "warningbox.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestDialogHelpers : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every test function; mkpath also succeeds when the folder already
    // exists, so repeated calls are harmless.
    void init();
    void remembersFolderAndFilter();
    void cancelKeepsMemory_data();
    void cancelKeepsMemory();
    void dialogWithoutMemory();
    void warningHasOneOkButton();

private:
    // Created once for the whole test object, so "start" and "chosen" persist across test
    // functions.
    QTemporaryDir dir;
};

namespace {

// Two filters let a test tell a filter picked in the dialog from the remembered filterB.
const QString filterA = QStringLiteral("A files (*.a)");
const QString filterB = QStringLiteral("B files (*.b)");

// Fills the next file dialog with a name and a filter and accepts it, after
// handing the dialog to check for a look at how it was opened.
void answer(ModalAnswerer& answerer, const QString& path, const QString& filter,
            std::function<void(QFileDialog*)> check)
{
    answerer.handle([=](QWidget* w) {
        auto fd = qobject_cast<QFileDialog*>(w);
        QVERIFY(fd);
        // check runs before the handler changes anything, so it sees the dialog as the helper
        // opened it.
        check(fd);
        fd->selectNameFilter(filter);
        // Set so that an existing file at the path cannot raise a second confirmation box before
        // the accept.
        fd->setOption(QFileDialog::DontConfirmOverwrite, true);
        fd->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(fd)->accept(); // QFileDialog::accept is protected
    });
}

} // namespace

void TestDialogHelpers::init()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("start"));
    QVERIFY(QDir(dir.path()).mkpath("chosen"));
    // Seeds the memory that remembering dialogs should open with and that forgetting or cancelled
    // dialogs must leave untouched.
    setFileDialogDir(dir.filePath("start"));
    setFileDialogFilter(filterB);
}

void TestDialogHelpers::remembersFolderAndFilter()
{
    FileDialogSetup setup;
    setup.title = QStringLiteral("Pick");
    setup.nameFilters = QStringList{filterA, filterB};
    setup.proposedFile = QStringLiteral("proposed");
    setup.remembersFilter = true;
    const QString path = dir.filePath("chosen/notes");

    ModalAnswerer answerer;
    answer(answerer, path, filterA, [this](QFileDialog* fd) {
        QCOMPARE(fd->windowTitle(), QStringLiteral("Pick"));
        // With remembersFilter set, the dialog opens in the remembered "start" folder with
        // filterB, not with the first filter, filterA.
        QCOMPARE(fd->directory().absolutePath(), QDir(dir.filePath("start")).absolutePath());
        QCOMPARE(fd->selectedNameFilter(), filterB);
        QCOMPARE(fd->findChild<QLineEdit*>("fileNameEdit")->text(), QStringLiteral("proposed"));
        QVERIFY(fd->defaultSuffix().isEmpty());
    });
    const FileDialogChoice choice = execFileDialog(nullptr, setup);
    QVERIFY(answerer.allAnswered());

    // The name is kept as typed: no suffix from the filter.
    QCOMPARE(choice.files, QStringList{path});
    QCOMPARE(choice.nameFilter, filterA);
    // Accepting "chosen/notes" moves folder memory to its parent "chosen" and filter memory to
    // filterA.
    QCOMPARE(fileDialogDir(), QDir(dir.filePath("chosen")).absolutePath());
    QCOMPARE(fileDialogFilter(), filterA);
}

void TestDialogHelpers::cancelKeepsMemory_data()
{
    QTest::addColumn<bool>("remembersFilter");
    QTest::newRow("folder memory") << false;
    QTest::newRow("folder and filter memory") << true;
}

void TestDialogHelpers::cancelKeepsMemory()
{
    // Runs once per data row, so both memory modes are checked.
    QFETCH(bool, remembersFilter);
    FileDialogSetup setup;
    setup.nameFilters = QStringList{filterA, filterB};
    setup.remembersFilter = remembersFilter;

    ModalAnswerer answerer;
    answerer.handle([](QWidget* w) {
        auto fd = qobject_cast<QFileDialog*>(w);
        QVERIFY(fd);
        fd->selectNameFilter(filterA);
        // filterA is selected before cancelling, so an unchanged filterB below shows that a
        // rejected dialog stores nothing.
        fd->reject();
    });
    const FileDialogChoice choice = execFileDialog(nullptr, setup);
    QVERIFY(answerer.allAnswered());

    QVERIFY(choice.isEmpty());
    QVERIFY(choice.first().isEmpty());
    QCOMPARE(fileDialogDir(), dir.filePath("start"));
    QCOMPARE(fileDialogFilter(), filterB);
}

void TestDialogHelpers::dialogWithoutMemory()
{
    FileDialogSetup setup;
    setup.nameFilters = QStringList{filterA, filterB};
    // With folder memory off, the dialog starts on the first filter, and accepting it changes
    // neither memory.
    setup.remembersDir = false;
    const QString path = dir.filePath("chosen/samples.csv");

    ModalAnswerer answerer;
    answer(answerer, path, filterA, [](QFileDialog* fd) {
        QCOMPARE(fd->selectedNameFilter(), filterA); // the first, not the remembered one
    });
    const FileDialogChoice choice = execFileDialog(nullptr, setup);
    QVERIFY(answerer.allAnswered());

    QCOMPARE(choice.first(), path);
    QCOMPARE(fileDialogDir(), dir.filePath("start"));
    QCOMPARE(fileDialogFilter(), filterB);
}

void TestDialogHelpers::warningHasOneOkButton()
{
    ModalAnswerer answerer;
    answerer.handle([](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        // Equality with the single Ok flag proves that no other standard button was added.
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        box->button(QMessageBox::Ok)->click();
    });
    showWarning(nullptr, QStringLiteral("Warning!"), QStringLiteral("Failed to write file."));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles(), QStringList{"Warning!"});
}

// QTEST_MAIN creates the application that the dialogs need, and the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestDialogHelpers)
#include "tst_dialoghelpers.moc"
