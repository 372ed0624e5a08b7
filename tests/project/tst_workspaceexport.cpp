/*
 * Checks the workspace's exports: the project export whose writer follows the filter picked in a
 * file dialog, the .data export's dialog for remote electrodes, KML and selected-sample files, and
 * how each export reports an unopenable target, a full disk or a locked folder. Dialogs are closed
 * through ModalAnswerer, private slots are reached by name through the meta-object, and the disk
 * limit and locked folders come from the FileSizeLimit and Unprivileged helpers. exportWriters
 * lists five exports with the warning each one shows, and runExport dispatches any one of them, so
 * the failure and locked-folder tables cover every export the same way.
 */
#include "constants.h"
#include "filesizelimit.h"
#include "modalanswerer.h"
#include "testfiles.h"
#include "topmanager.h"
#include "unprivileged.h"
#include "workspace.h"
#include "zanmanager.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

ZanUnit sample(double a, double b, double m, double n)
{
    // A sample at the four given positions with current 10, voltage 20 and quality 1; every other
    // field keeps ZanUnit's default.
    ZanUnit u;
    u.ax = a;
    u.bx = b;
    u.mx = m;
    u.nx = n;
    u.txCurrent = 10;
    u.rxVoltage = 20;
    u.rxQuality = 1;
    return u;
}

// Answers the next file dialog with a path and, when given, a name filter.
void saveAs(ModalAnswerer& a, const QString& path, const QString& filter = QString())
{
    a.handle([=](QWidget* w) {
        auto fd = qobject_cast<QFileDialog*>(w);
        if (!fd)
            return;
        if (!filter.isEmpty())
            fd->selectNameFilter(filter);
        // An existing target is replaced without asking.
        fd->setOption(QFileDialog::DontConfirmOverwrite, true);
        fd->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(fd)->accept(); // QFileDialog::accept is protected
    });
}

bool invoke(WorkSpace& ws, const char* slot)
{
    return QMetaObject::invokeMethod(&ws, slot);
}

bool saveSamples(WorkSpace& ws, const ManagersAndSamples& map)
{
    // The argument names the type exactly as the slot declares it, since a name-based invokeMethod
    // matches slots by their signature text.
    return QMetaObject::invokeMethod(&ws, "saveSamples",
                                     QGenericArgument("ManagersAndSamples", &map));
}

// The exports with the message a failed one shows; "samples" is the file of
// selected samples.
const QList<QPair<QString, QString>> exportWriters = {
    {"csv", "Failed to write CSV file."},
    {"ertlab", "Failed to write DATA file."},
    {"res2dinv", "Failed to write DAT file."},
    {"kml", "Failed to create KML file."},
    {"samples", "Failed to write CSV file."}};

// Runs one export to path; KML and the selected samples ask for it in a file
// dialog, which the caller answers.
bool runExport(WorkSpace& ws, const QString& writer, const QString& path,
               const ManagersAndSamples& selected)
{
    // The three direct exports take the path and report only through message boxes; KML and the
    // samples file return whether their slot could be invoked.
    if (writer == "csv")
        ws.exportCsv(path);
    else if (writer == "ertlab")
        ws.exportErtLab(path);
    else if (writer == "res2dinv")
        ws.exportRes2DInv(path);
    else if (writer == "kml")
        return invoke(ws, "createKMLFile");
    else
        return saveSamples(ws, selected);
    // The direct exports return nothing, so true here only means they ran.
    return true;
}

} // namespace

class TestWorkSpaceExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exportDialog_data();
    void exportDialog();
    void exportDialogCancelled();
    void ertLabAsksForRemoteElectrodes_data();
    void ertLabAsksForRemoteElectrodes();
    void failures_data();
    void failures();
    void equalTopographyPositionsWarn();
    void kml();
    void selectedSamples();
    void lockedFolder_data();
    void lockedFolder();

private:
    QTemporaryDir dir;
};

void TestWorkSpaceExport::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TerevTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_workspaceexport"));
    QVERIFY(dir.isValid());
}

void TestWorkSpaceExport::exportDialog_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    // The typed name's suffix does not pick the format: "r.txt" under the .dat filter still gets
    // the .dat layout, and "c.data" gets the CSV one.
    QTest::newRow("Res2DInv") << "Res2DInv data files (*.dat)" << "r.txt" << QByteArray("r.txt\n5\n11\n");
    // Only the .data layout uses CR LF line ends, which exportDialog checks through the start
    // bytes.
    QTest::newRow("ERTLab") << "ERTLab data files (*.data)" << "e" << QByteArray("#elec_no_cable= 1\r\n");
    QTest::newRow("CSV") << "Excel data files (*.csv)" << "c.data" << QByteArray("Ax[m]; Bx[m]");
}

void TestWorkSpaceExport::exportDialog()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QByteArray, start);

    WorkSpace ws;
    ws.addManager(new ZanManager({sample(0, 15, 5, 10)}, MeasurementInfo(), "a"));
    ModalAnswerer answerer;
    const QString sub = dir.filePath("export");
    QVERIFY(QDir().mkpath(sub));
    saveAs(answerer, sub + "/" + name, filter);
    // exportProject asks for the target in a single dialog titled "Export project".
    QVERIFY(invoke(ws, "exportProject"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles(), QStringList{"Export project"});
    const QByteArray bytes = readFile(sub + "/" + name); // no suffix added
    QVERIFY2(bytes.startsWith(start), bytes.constData());
    QCOMPARE(bytes.contains('\r'), start.contains('\r'));
    QCOMPARE(fileDialogDir(), sub);
    QVERIFY(!ws.isModified());
}

void TestWorkSpaceExport::exportDialogCancelled()
{
    // Cancelling keeps the remembered folder and writes no file.
    setFileDialogDir(dir.path());
    WorkSpace ws;
    ModalAnswerer answerer;
    answerer.cancelFileDialog();
    QVERIFY(invoke(ws, "exportProject"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(fileDialogDir(), dir.path());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestWorkSpaceExport::ertLabAsksForRemoteElectrodes_data()
{
    addDialogEndRows();
}

void TestWorkSpaceExport::ertLabAsksForRemoteElectrodes()
{
    QFETCH(DialogEnd, end);
    WorkSpace ws;
    // Positions of 1e15 and 1e20 count as remote electrodes, so the export shows a dialog before
    // writing.
    ws.addManager(new ZanManager({sample(1e15, 0, 5, 1e20)}, MeasurementInfo(), "a"));
    const QString path = dir.filePath("remote.data");
    const QByteArray older("an older export\r\n");
    QVERIFY(writeFile(path, older));

    // However the dialog is closed, the export goes on with the values it
    // shows; nothing is written or emptied while it waits.
    ModalAnswerer answerer;
    answerer.handle([&](QWidget* w) {
        QCOMPARE(readFile(path), older);
        endDialog(qobject_cast<QDialog*>(w), end);
    });
    ws.exportErtLab(path);
    QVERIFY(answerer.allAnswered());
    QVERIFY(answerer.messages().isEmpty());
    QCOMPARE(answerer.titles().size(), 1);
    const QByteArray bytes = readFile(path);
    // Whichever way the dialog ends, the values it showed place the two remote electrodes at 2000
    // and -2000 in the second coordinate.
    QVERIFY(bytes.contains("#elec_start\r\n\t1\t1\t0.000\t2000.000\t0.000\r\n\t2\t1\t0.000\t-2000.000\t0.000\r\n"));
    QVERIFY(bytes.contains("\t1\t1\t1\t3\t1\t3\t2\t2\t1\t"));
    QVERIFY(bytes.endsWith("\t0.000\t2000.000\t0.000\r\n\t0.000\t-2000.000\t0.000\r\n#topo_end\r\n"));

    // Without remote electrodes no dialog is shown.
    WorkSpace line;
    line.addManager(new ZanManager({sample(0, 15, 5, 10)}, MeasurementInfo(), "a"));
    line.exportErtLab(path);
    QVERIFY(!readFile(path).contains("\t1\t1\t"));
}

void TestWorkSpaceExport::failures_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("message");
    for (const auto& writer : exportWriters) {
        // Two rows per export: an open that fails in a missing folder, and a write that fails on a
        // full disk, both expecting the same warning.
        QTest::addRow("%s open", qPrintable(writer.first)) << writer.first << false << writer.second;
        QTest::addRow("%s write", qPrintable(writer.first)) << writer.first << true << writer.second;
    }
}

void TestWorkSpaceExport::failures()
{
    QFETCH(QString, writer);
    QFETCH(bool, diskFull);
    QFETCH(QString, message);

    // Enough text to pass the full disk's limit in every format.
    WorkSpace ws;
    QList<ZanUnit> samples;
    QList<unsigned> indexes;
    for (int i = 0; i < 500; ++i) {
        samples << sample(i, i + 15, i + 5, i + 10);
        indexes << unsigned(i);
    }
    // A remote electrode: the ERTLab helper dialog must not come before the
    // message of a target that cannot be opened.
    samples << sample(1e15, 0, 5, 10);
    ws.addManager(new ZanManager(samples, MeasurementInfo(), QString(5000, 'a')));
    ws.addManager(new TopManager({TopUnit(0, 1)}, "t"));

    // The target: in a missing folder, or an older file on a full disk.
    QTemporaryDir folder;
    // The .csv name is used for every writer; only the folder decides whether the target can be
    // opened.
    const QString path = diskFull ? folder.filePath("older.csv") : folder.filePath("missing/x.csv");
    const QByteArray older("an older export\n");
    if (diskFull)
        QVERIFY(writeFile(path, older));

    ModalAnswerer answerer;
    // The .data helper dialog appears only when the target opens, that is in the full-disk rows,
    // and it is accepted before the warning.
    const bool helper = writer == "ertlab" && diskFull;
    const bool fileDialog = writer == "kml" || writer == "samples";
    if (fileDialog)
        saveAs(answerer, path);
    if (helper)
        answerer.accept();
    answerer.pressButton(QMessageBox::Ok);

    {
        // The size limit exists only inside this block, around the export itself.
        std::unique_ptr<FileSizeLimit> full;
        if (diskFull) {
            full.reset(new FileSizeLimit(4096));
            QVERIFY(full->isSet());
        }
        QVERIFY(runExport(ws, writer, path, {{QString(5000, 'a'), indexes}}));
    }

    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().last(), message);
    QCOMPARE(answerer.titles().last(), QStringLiteral("Warning!"));
    // Dialog count: the warning, plus the file dialog for KML and samples, plus the helper for
    // .data on a full disk; for example, "kml write" gives 2 and "csv open" gives 1.
    QCOMPARE(answerer.titles().size(), 1 + int(fileDialog) + int(helper));
    if (diskFull) {
        // A failed write leaves the older file unchanged and no other file beside it, hidden ones
        // included.
        QCOMPARE(readFile(path), older);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"older.csv"});
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
}

void TestWorkSpaceExport::equalTopographyPositionsWarn()
{
    WorkSpace ws;
    // 12.34561 and 12.34564 both print as 12.3456, so they count as equal; the export warns once
    // and still writes the file.
    ws.addManager(new TopManager({TopUnit(12.34561, 1), TopUnit(12.34564, 2)}, "t"));
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    const QString path = dir.filePath("equal.dat");
    ws.exportRes2DInv(path);
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages(),
             QStringList{"Topography data contains samples with equal positions (12.3456 m).\n"
                         "This is not supported by Res2DInv."});
    QVERIFY(readFile(path).endsWith("Topography in separate list\n2\n2\n1e+06\t\t2\n1e+09\t\t2\n"));

    ws.exportRes2DInv(QString()); // an empty path writes nothing and asks nothing
}

void TestWorkSpaceExport::kml()
{
    MeasurementInfo info;
    info.gpsPosition = QPointF(55.5, 37.25);
    WorkSpace ws;
    // The "<" and ">" of the name must come out escaped in the KML.
    ws.addManager(new ZanManager({sample(0, 15, 5, 10)}, info, "a<1>"));
    const QString path = dir.filePath("map.kml");
    ModalAnswerer answerer;
    saveAs(answerer, path);
    QVERIFY(invoke(ws, "createKMLFile"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles(), QStringList{"Create KML file"});
    // Coordinates are written longitude first: gpsPosition (55.5, 37.25) gives 37.25,55.5,0.
    QCOMPARE(readFile(path), QByteArray("<kml>\n<Document>\n<Placemark>\n<name>a&lt;1&gt;</name>\n"
                                        "<Point><coordinates>37.25,55.5,0</coordinates></Point>\n"
                                        "</Placemark>\n</Document>\n</kml>\n"));
    // Saving remembers the target's folder.
    QCOMPARE(fileDialogDir(), dir.path());
}

void TestWorkSpaceExport::selectedSamples()
{
    WorkSpace ws;
    ZanUnit negative = sample(5, 20, 10, 15);
    negative.rxPolarity = -1;
    ws.addManager(new ZanManager({sample(0, 15, 5, 10), negative}, MeasurementInfo(), "a"));
    ws.addManager(new TopManager({TopUnit(0, 1)}, "t"));

    ModalAnswerer answerer;
    saveAs(answerer, dir.filePath("section"));
    // Samples are written in the order given, 1 then 0, and the unknown name "gone" is skipped.
    QVERIFY(saveSamples(ws, {{"a", {1, 0}}, {"gone", {0}}}));
    QVERIFY(answerer.allAnswered());
    const QList<QByteArray> lines = readFile(dir.filePath("section.csv")).split('\n');
    QCOMPARE(lines.size(), 4); // header, two samples, nothing after the last line end
    QVERIFY(lines[0].startsWith("Ax[m], Bx[m], "));
    QVERIFY(lines[1].startsWith("5, 20, 10, 15, 0, 0, 10, 0, 20, ")); // received voltage as stored
    QVERIFY(lines[2].startsWith("0, 15, 5, 10, "));

    // A name ending in .csv.txt keeps its suffix, while "section", which had none, was given .csv.
    saveAs(answerer, dir.filePath("data.csv.txt"));
    // An empty selection still writes the header, as one line.
    QVERIFY(saveSamples(ws, {}));
    QVERIFY(answerer.allAnswered());
    const QByteArray header = readFile(dir.filePath("data.csv.txt"));
    QVERIFY(header.startsWith("Ax[m], ") && header.endsWith("Q[%]\n") && header.count('\n') == 1);

    // Cancelling writes nothing, and the slot still runs.
    answerer.cancelFileDialog();
    QVERIFY(saveSamples(ws, {{"a", {0}}}));
    QVERIFY(answerer.allAnswered());
}

namespace {

// Runs one export to path as the user does, through the file dialog of KML
// and of the selected samples; returns the messages shown.
QStringList exportTo(WorkSpace& ws, const QString& writer, const QString& path)
{
    ModalAnswerer answerer;
    if (writer == "kml" || writer == "samples")
        saveAs(answerer, path);
    answerer.pressButton(QMessageBox::Ok); // a warning, when one is shown
    // The selection {"a", {0}} only matters to the samples export.
    runExport(ws, writer, path, {{"a", {0}}});
    return answerer.messages();
}

} // namespace

void TestWorkSpaceExport::lockedFolder_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Unprivileged::Target>("target");
    QTest::addColumn<bool>("written");
    // Every export crossed with every locked-folder case, each row saying whether the export
    // should get through.
    for (const auto& writer : exportWriters)
        for (const Unprivileged::Case& c : Unprivileged::lockedFolderCases())
            QTest::addRow("%s, %s", qPrintable(writer.first), c.name)
                << writer.first << writer.second << c.target << c.written;
}

// A writable file in a folder where no new file may be made gets the whole
// export without a warning; the other targets there are refused with the
// export's warning and stay as they were.
void TestWorkSpaceExport::lockedFolder()
{
    QFETCH(QString, writer);
    QFETCH(QString, message);
    QFETCH(Unprivileged::Target, target);
    QFETCH(bool, written);

    WorkSpace ws;
    ws.addManager(new ZanManager({sample(0, 15, 5, 10), sample(5, 20, 10, 15)}, MeasurementInfo(), "a"));
    ws.addManager(new TopManager({TopUnit(0, 1), TopUnit(10, 2)}, "t"));
    // The same export into a folder open to all.
    QTemporaryDir open;
    // The same export into an open folder gives the bytes expected, with no message.
    QVERIFY(exportTo(ws, writer, open.filePath("out.csv")).isEmpty());
    const QByteArray expected = readFile(open.filePath("out.csv"));
    QVERIFY(!expected.isEmpty());

    // The file is prefilled with 100 bytes more than the expected export, so bytes left over from
    // a partial overwrite would show.
    Unprivileged::LockedFolder folder(target, "out.csv", QByteArray(expected.size() + 100, 'x'));
    QVERIFY(folder.isValid());
    // The file dialog opens there.
    setFileDialogDir(QFileInfo(folder.path()).path());
    // Runs the export through Unprivileged::run and returns 0 only when the messages match: none
    // when the file should be written, otherwise just the export's warning.
    const int result = Unprivileged::run([&] {
        return exportTo(ws, writer, folder.path()) == (written ? QStringList() : QStringList(message)) ? 0 : 1;
    });
    QCOMPARE(result, 0);
    QVERIFY(written ? folder.holdsOnly(expected) : folder.untouched());
}

// Builds main with a QApplication, which the file dialogs and message boxes need.
QTEST_MAIN(TestWorkSpaceExport)
#include "tst_workspaceexport.moc"
