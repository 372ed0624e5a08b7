#include "constants.h"
#include "csvwriter.h"
#include "datamanager.h"
#include "dataloader.h"
#include "erthelperdialog.h"
#include "filesizelimit.h"
#include "modalanswerer.h"
#include "sessionexportfixture.h"
#include "testfiles.h"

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

private:
    QString writeSession(const SessionFile& s);
    QTemporaryDir dir;
};

void TestSessionExport::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    setFileDialogDir(dir.path());
}

QString TestSessionExport::writeSession(const SessionFile& s)
{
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
        QCOMPARE(fd->findChild<QLineEdit*>("fileNameEdit")->text(), sessionName);
        fd->reject();
    });
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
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

    QCOMPARE(QString::fromUtf8(readFile(target)),
             written([&](QTextStream& out) { CsvWriter::writeSession(out, s); }));
    QCOMPARE(QDir(fileDialogDir()), QDir(targetDir.path()));
    setFileDialogDir(dir.path());
}

void TestSessionExport::ertLabWithHelper_data()
{
    QTest::addColumn<bool>("acceptHelper");
    QTest::newRow("accepted") << true;
    QTest::newRow("escaped") << false;
}

void TestSessionExport::ertLabWithHelper()
{
    QFETCH(bool, acceptHelper);
    const QString path = writeSession(remoteTxSession());
    QTemporaryDir targetDir;
    const QString target = targetDir.filePath("out.data");
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    answerer.handle(exportTo(ertFilter, target, true));
    answerer.handle([&](QWidget* w) {
        auto helper = qobject_cast<ErtHelperDialog*>(w);
        QVERIFY(helper);
        const QString infinity(QChar(0x221E));
        QGroupBox* tx = visibleGroup(helper, "Tx" + infinity);
        QVERIFY(tx);
        QVERIFY(!visibleGroup(helper, "Rx" + infinity));
        QVERIFY(!visibleGroup(helper, "IP"));
        auto x = qobject_cast<QDoubleSpinBox*>(
            static_cast<QGridLayout*>(tx->layout())->itemAtPosition(0, 1)->widget());
        x->setValue(12.0);
        if (acceptHelper)
            helper->accept();
        else
            helper->reject();
    });
    const QByteArray older("an older export\r\n");
    QVERIFY(writeFile(target, older));
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().size(), 1);
    // Closed without OK: asked before anything is written, nothing is.
    if (acceptHelper)
        QCOMPARE(QString::fromLatin1(readFile(target)), remoteTxErtLab(12));
    else
        QCOMPARE(readFile(target), older);
    QCOMPARE(QDir(targetDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.data"});
}

void TestSessionExport::ertLabWithoutHelper()
{
    SessionFile s;
    s.electrodePoints = bentLine();
    s.measurements << sessionMeasurement(0, 1, 2, 0, 10, 5);
    const QString path = writeSession(s);
    QTemporaryDir targetDir;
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
    QVERIFY(written.endsWith("\t1\t3\t1\t3\t2\t3\t3\t3\t1\t0.5\t10\t0\t\r\n#data_end\r\n"));
}

void TestSessionExport::targetNotWritable()
{
    const QString path = writeSession(remoteTxSession());
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    answerer.handle(exportTo(csvFilter, dir.filePath("missing/folder/out.csv")));
    answerer.pressButton(QMessageBox::Ok);
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages(), QStringList({question, "Failed to export file."}));
    QCOMPARE(answerer.titles().last(), QString("Warning!"));
    QVERIFY(loader.isEmpty());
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
    if (filter == ertFilter)
        answerer.accept();
    answerer.pressButton(QMessageBox::Ok);
    {
        FileSizeLimit full(4096);
        QVERIFY(full.isSet());
        DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    }
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().last(), QString("Failed to export file."));
    QCOMPARE(readFile(target), older);
    QCOMPARE(QDir(targetDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out"});
    setFileDialogDir(dir.path());
}

QTEST_MAIN(TestSessionExport)
#include "tst_sessionexport.moc"
