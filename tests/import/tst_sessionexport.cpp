/*
 * Tests the export road that opens when a session file is given to DataLoader as a Zan import. A
 * question offers the export; a save dialog picks the format by its filter and the target by its
 * name; a helper dialog asks for remote electrodes or IP values; a warning reports a failed write.
 * ModalAnswerer queues one answer per expected modal widget, in order, before the loader is built.
 * The loader then runs the whole road inside its constructor and stays empty, since the session is
 * exported rather than loaded. The export moves the file dialog's folder to the target's folder,
 * so tests set it back with setFileDialogDir.
 */
#include "constants.h"
#include "csvwriter.h"
#include "datamanager.h"
#include "dataloader.h"
#include "erthelperdialog.h"
#include "filesizelimit.h"
#include "modalanswerer.h"
#include "sessionexportfixture.h"
#include "testfiles.h"
#include "unprivileged.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

const QString sessionName = "bent.q7vSession";
const QString ertFilter = "ERTLab data files (*.data)";
const QString csvFilter = "Excel data files (*.csv)";
// The question names the session file, so it depends on sessionName.
const QString question =
    "File bent.q7vSession can only be exported to ERTLab *.data or Excel *.csv formats. Export?";

} // namespace

class TestSessionExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void questionRefused();
    void exportCancelled();
    void csvChosenByFilter();
    void ertLabWithHelper_data();
    void ertLabWithHelper();
    void ertLabWithoutHelper();
    void targetNotWritable();
    void writeError_data();
    void writeError();
    void lockedFolder_data();
    void lockedFolder();

private:
    QString writeSession(const SessionFile& s);
    QTemporaryDir dir;
};

void TestSessionExport::initTestCase()
{
    // Keeps settings and standard locations separate from the user's own while the tests run.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    // The export's file dialog opens here; exportCancelled checks this.
    setFileDialogDir(dir.path());
}

QString TestSessionExport::writeSession(const SessionFile& s)
{
    // Every test writes the same name, so each session replaces the one before it. An empty path
    // on failure is passed on and makes the loader fail.
    const QString path = dir.filePath(sessionName);
    if (!writeSessionFile(path, s))
        return QString();
    return path;
}

// --- the export road of the import dialog ---

void TestSessionExport::questionRefused()
{
    const QString path = writeSession(remoteTxSession());
    ModalAnswerer answerer;
    // Answering No ends the road after the question.
    answerer.pressButton(QMessageBox::No);
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    // Refusing is not a failure of the file: no further warning.
    QCOMPARE(answerer.messages(), QStringList(question));
    QCOMPARE(answerer.titles(), QStringList("Warning!"));
    QVERIFY(loader.isEmpty());
}

void TestSessionExport::exportCancelled()
{
    const QString path = writeSession(remoteTxSession());
    // Taken before the loader runs, so the comparison at the end shows that a cancelled dialog
    // leaves no new file.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    answerer.handle([&](QWidget* w) {
        auto fd = qobject_cast<QFileDialog*>(w);
        QVERIFY(fd);
        QCOMPARE(fd->windowTitle(), QString("Export file"));
        QCOMPARE(fd->nameFilters(), QStringList({ertFilter, csvFilter}));
        QCOMPARE(fd->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(QDir(fd->directory()), QDir(dir.path()));
        // The proposed name is the session's own file name, extension included.
        QCOMPARE(fd->findChild<QLineEdit*>("fileNameEdit")->text(), sessionName);
        fd->reject();
    });
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    // The only message is the question; cancelling brings no warning.
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY(loader.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

namespace {

// Answers the export's file dialog with a filter and a typed file name;
// with replace, also answers the dialog's question about replacing a file.
std::function<void(QWidget*)> exportTo(const QString& filter, const QString& target,
                                      bool replace = false)
{
    return [filter, target, replace](QWidget* w) {
        auto fd = qobject_cast<QFileDialog*>(w);
        QVERIFY(fd);
        // The filter chooses the format, whatever extension the typed name has.
        fd->selectNameFilter(filter);
        fd->findChild<QLineEdit*>("fileNameEdit")->setText(target);
        if (replace) {
            // Runs inside the question's own event loop.
            QTimer::singleShot(0, fd, [] {
                if (auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
        }
        static_cast<QDialog*>(fd)->accept(); // dispatches to QFileDialog::accept
    };
}

QGroupBox* visibleGroup(QWidget* dialog, const QString& title)
{
    // Unlike group in the helper dialog test, hidden groups are skipped here, so nullptr means the
    // group is not shown.
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>())
        if (g->title() == title && g->isVisibleTo(dialog))
            return g;
    return nullptr;
}

} // namespace

void TestSessionExport::csvChosenByFilter()
{
    SessionFile s = remoteTxSession();
    const QString path = writeSession(s);
    QTemporaryDir targetDir;
    // The filter decides the format, not the typed extension.
    const QString target = targetDir.filePath("table.data");
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    answerer.handle(exportTo(csvFilter, target));
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    QVERIFY(loader.isEmpty());

    // The file must equal exactly what CsvWriter::writeSession produces for the same session, even
    // though the name ends in .data.
    QCOMPARE(QString::fromUtf8(readFile(target)),
             written([&](QTextStream& out) { CsvWriter::writeSession(out, s); }));
    // The dialog's folder has followed the target's folder; it is reset so that later tests open
    // in dir again.
    QCOMPARE(QDir(fileDialogDir()), QDir(targetDir.path()));
    setFileDialogDir(dir.path());
}

void TestSessionExport::ertLabWithHelper_data()
{
    // Each row names a way of closing the helper dialog, which endDialog applies.
    addDialogEndRows();
}

void TestSessionExport::ertLabWithHelper()
{
    QFETCH(DialogEnd, end);
    const QString path = writeSession(remoteTxSession());
    QTemporaryDir targetDir;
    const QString target = targetDir.filePath("out.data");
    const QByteArray older("an older export\r\n");
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    // Replace is true because the older export is written to the target before the loader runs.
    answerer.handle(exportTo(ertFilter, target, true));
    answerer.handle([&](QWidget* w) {
        auto helper = qobject_cast<ErtHelperDialog*>(w);
        QVERIFY(helper);
        const QString infinity(QChar(0x221E));
        // For this session only the Tx group is shown; Rx and IP stay hidden.
        QGroupBox* tx = visibleGroup(helper, "Tx" + infinity);
        QVERIFY(tx);
        QVERIFY(!visibleGroup(helper, "Rx" + infinity));
        QVERIFY(!visibleGroup(helper, "IP"));
        // The spin box in the Tx grid's first row. The value 12 set here must reach the output,
        // built by remoteTxErtLab(12).
        auto x = qobject_cast<QDoubleSpinBox*>(
            static_cast<QGridLayout*>(tx->layout())->itemAtPosition(0, 1)->widget());
        x->setValue(12.0);
        // Nothing is written or emptied while the dialog waits.
        QCOMPARE(readFile(target), older);
        endDialog(helper, end);
    });
    QVERIFY(writeFile(target, older));
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().size(), 1);
    // However the dialog is closed, the export goes on with what it shows.
    QCOMPARE(QString::fromLatin1(readFile(target)), remoteTxErtLab(12));
    // Hidden files are listed too, so no temporary or leftover file may remain beside out.data.
    QCOMPARE(QDir(targetDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.data"});
}

void TestSessionExport::ertLabWithoutHelper()
{
    SessionFile s;
    s.electrodePoints = bentLine();
    s.measurements << sessionMeasurement(0, 1, 2, 0, 10, 5);
    const QString path = writeSession(s);
    QTemporaryDir targetDir;
    // The ERT filter is chosen, so the .csv name still gets the ERTLab format.
    const QString target = targetDir.filePath("out.csv");
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    answerer.handle(exportTo(ertFilter, target));
    // No remote electrode and no IP: nothing is asked after the file dialog.
    answerer.handle([](QWidget* w) { QFAIL(qPrintable("unexpected " + w->windowTitle())); });
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QCOMPARE(answerer.pending(), 1);
    const QByteArray written = readFile(target);
    QVERIFY(written.startsWith("#elec_no_cable= 1\r\n"));
    // ERTLab lines end in CRLF, and the file closes with #data_end.
    QVERIFY(written.endsWith("\t1\t3\t1\t3\t2\t3\t3\t3\t1\t0.5\t10\t0\t\r\n#data_end\r\n"));
}

void TestSessionExport::targetNotWritable()
{
    const QString path = writeSession(remoteTxSession());
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    // The folder does not exist, so the write fails and the warning queued next is answered.
    answerer.handle(exportTo(csvFilter, dir.filePath("missing/folder/out.csv")));
    answerer.pressButton(QMessageBox::Ok);
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages(), QStringList({question, "Failed to export file."}));
    QCOMPARE(answerer.titles().last(), QString("Warning!"));
    QVERIFY(loader.isEmpty());
    // The failed export has still moved the dialog's folder, so it is reset.
    setFileDialogDir(dir.path());
}

void TestSessionExport::writeError_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("ERTLab") << ertFilter;
    QTest::newRow("CSV") << csvFilter;
}

void TestSessionExport::writeError()
{
    // A full disk under an older file: it stays as it was.
    QFETCH(QString, filter);
    SessionFile s = remoteTxSession();
    // Eight doublings make 256 times the measurements, so the export outgrows the 4096-byte limit
    // set below.
    for (int i = 0; i < 8; ++i)
        s.measurements += s.measurements;
    const QString path = writeSession(s);
    QTemporaryDir targetDir;
    const QString target = targetDir.filePath("out");
    const QByteArray older("an older export\n");
    QVERIFY(writeFile(target, older));
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    answerer.handle(exportTo(filter, target, true));
    // Only the ERTLab format asks through the helper dialog for this session, and accept() answers
    // it.
    if (filter == ertFilter)
        answerer.accept();
    answerer.pressButton(QMessageBox::Ok);
    {
        // The size limit holds only within this block while the loader runs; it is lifted before
        // the checks.
        FileSizeLimit full(4096);
        QVERIFY(full.isSet());
        DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    }
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().last(), QString("Failed to export file."));
    // The older file keeps its bytes, and no other file is left in the folder.
    QCOMPARE(readFile(target), older);
    QCOMPARE(QDir(targetDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out"});
    setFileDialogDir(dir.path());
}

namespace {

// Exports a session file through the import dialog's road, answering the
// question, the file dialog and a warning, when one is shown; returns the
// messages shown.
QStringList exportSession(const QString& session, const QString& filter, const QString& target)
{
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    // A replace answer is queued only when the target already exists. The Ok answers a warning if
    // one appears; otherwise it stays unused.
    answerer.handle(exportTo(filter, target, QFileInfo::exists(target)));
    answerer.pressButton(QMessageBox::Ok);
    DataLoader loader({session}, DataManager::ZanType, {}, IpWindow(20, 80));
    return answerer.messages();
}

} // namespace

void TestSessionExport::lockedFolder_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Unprivileged::Target>("target");
    QTest::addColumn<bool>("written");
    // Every locked-folder case is crossed with both filters, giving row names such as "ERTLab, "
    // followed by the case name.
    for (const QString& filter : {ertFilter, csvFilter})
        for (const Unprivileged::Case& c : Unprivileged::lockedFolderCases())
            QTest::addRow("%s, %s", filter == ertFilter ? "ERTLab" : "CSV", c.name)
                << filter << c.target << c.written;
}

// A writable file in a folder where no new file may be made gets the whole
// export without a warning; the other targets there are refused with the
// warning and stay as they were.
void TestSessionExport::lockedFolder()
{
    QFETCH(QString, filter);
    QFETCH(Unprivileged::Target, target);
    QFETCH(bool, written);
    // Nothing to ask after the file dialog: no remote electrode, no IP.
    SessionFile s;
    s.electrodePoints = bentLine();
    s.measurements << sessionMeasurement(0, 1, 2, 0, 10, 5) << sessionMeasurement(1, 2, 3, 0, 20, 4);
    // Where the unprivileged child can read it.
    QTemporaryDir source;
    // Adds execute permission for others so the unprivileged child can reach the session file.
    QVERIFY(QFile::setPermissions(source.path(), QFile::permissions(source.path()) | QFile::ExeOther));
    const QString path = source.filePath(sessionName);
    QVERIFY(writeSessionFile(path, s));
    // The same export into a folder open to all.
    QTemporaryDir open;
    // A reference export into an open folder supplies the bytes the locked target must end up
    // holding.
    QCOMPARE(exportSession(path, filter, open.filePath("out")), QStringList(question));
    const QByteArray expected = readFile(open.filePath("out"));
    QVERIFY(!expected.isEmpty());
    setFileDialogDir(dir.path());

    // The existing "out" is 100 bytes longer than the export, so a write that kept its old tail
    // would not pass holdsOnly.
    Unprivileged::LockedFolder folder(target, "out", QByteArray(expected.size() + 100, 'x'));
    QVERIFY(folder.isValid());
    const QStringList messages = written ? QStringList{question}
                                         : QStringList{question, "Failed to export file."};
    // The file dialog opens there.
    setFileDialogDir(QFileInfo(folder.path()).path());
    const int result = Unprivileged::run(
        [&] { return exportSession(path, filter, folder.path()) == messages ? 0 : 1; });
    // Reset before the check so that a failure does not leave the dialog's folder pointing at the
    // locked folder.
    setFileDialogDir(dir.path());
    QCOMPARE(result, 0);
    QVERIFY(written ? folder.holdsOnly(expected) : folder.untouched());
}

QTEST_MAIN(TestSessionExport)
#include "tst_sessionexport.moc"
