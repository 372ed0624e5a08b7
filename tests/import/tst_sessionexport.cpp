#include "constants.h"
#include "datamanager.h"
#include "dataloader.h"
#include "erthelperdialog.h"
#include "modalanswerer.h"
#include "sessionexport.h"
#include "testfiles.h"
#include "tst_sessionfixtures.h"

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

Q_DECLARE_METATYPE(SessionFile)
Q_DECLARE_METATYPE(SessionErtPlacement)

namespace {

const QString sessionName = "bent.q7vSession";
const QString ertFilter = "ERTLab data files (*.data)";
const QString csvFilter = "Excel data files (*.csv)";
const QString question =
    "File bent.q7vSession can only be exported to ERTLab *.data or Excel *.csv formats. Export?";

// The key block of every ERTLab file, with its two empty lines.
QString keyBlock(bool ip)
{
    return QStringLiteral(
               "#elec_no_cable= 1\r\n#elec_cable_col= 1\r\n#elec_id_col= 2\r\n#elec_x_col= 3\r\n"
               "#elec_y_col= 4\r\n#elec_z_col= 5\r\n#elec_elev_col= -1\r\n#elec_type_col= -1\r\n"
               "\r\n"
               "#data_id_col= 1\r\n#data_a_cable_col= 2\r\n#data_a_elec_col= 3\r\n"
               "#data_b_cable_col= 4\r\n#data_b_elec_col= 5\r\n#data_m_cable_col= 6\r\n"
               "#data_m_elec_col= 7\r\n#data_n_cable_col= 8\r\n#data_n_elec_col= 9\r\n"
               "#data_res_col= 10\r\n#data_i_curr_col= 11\r\n#data_std_res_col= 12\r\n")
        + (ip ? "#data_ip_wind_col= 13\r\n" : "#data_ip_wind_col= -1\r\n")
        + QStringLiteral("#data_std_ip_col= -1\r\n#data_calc_res_col= -1\r\n#data_calc_ip_col= -1\r\n"
                         "#data_calc_std_res_col= -1\r\n#data_calc_std_ip_col= -1\r\n"
                         "#data_appres= 1\r\n#data_ip_scale= 1000\r\n\r\n");
}

// Electrodes that do not lie on a straight line along x.
QMap<quint16, ElectrodePoint> bentLine()
{
    QMap<quint16, ElectrodePoint> points;
    points.insert(1, ElectrodePoint(0, 0, 0));
    points.insert(2, ElectrodePoint(5, 1, 0));
    points.insert(3, ElectrodePoint(10, 2.5f, 0.5f));
    return points;
}

// Every valid measurement uses the remote transmitter; no IP.
SessionFile remoteTxSession()
{
    SessionFile s;
    s.protocol = {ProtocolStep{5, 3}};
    s.electrodePoints = bentLine();
    s.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(-100, 0, 0));
    s.measurements << sessionMeasurement(remoteTxElectrode, 0, 1, 2, 100, 50)
                   << sessionMeasurement(0, 1, 2, 0, 1, 1, 0x01, false)
                   << sessionMeasurement(remoteTxElectrode, 2, 0, 1, 200, -30);
    s.measurements[0].result.q = 2;
    s.measurements[2].result.q = 100;
    return s;
}

QString remoteTxErtLab(double txX)
{
    return keyBlock(false)
        + QStringLiteral("#elec_start\r\n"
                         "\t1\t1\t%1\t2000.000\t0.000\r\n"
                         "\t3\t1\t0\t0\t0\r\n"
                         "\t3\t2\t5\t1\t0\r\n"
                         "\t3\t3\t10\t2.5\t0.5\r\n"
                         "\t3\t65535\t-100\t0\t0\r\n"
                         "#elec_end\r\n"
                         "\r\n"
                         "#data_start\r\n"
                         "\t1\t1\t1\t3\t1\t3\t2\t3\t3\t0.5\t100\t0.01\t\r\n"
                         "\t2\t1\t1\t3\t3\t3\t1\t3\t2\t-0.15\t200\t0.15\t\r\n"
                         "#data_end\r\n"
                         "\r\n"
                         "#topo_start\r\n"
                         "\t%1\t2000.000\t0.000\r\n"
                         "#topo_end\r\n")
              .arg(txX, 0, 'f', 3);
}

// No remote electrode; the first IP measurement has 8 windows.
SessionFile ipSession()
{
    SessionFile s;
    s.electrodePoints.insert(1, ElectrodePoint(0, 0, 0));
    s.electrodePoints.insert(2, ElectrodePoint(1, 0, 0));
    s.electrodePoints.insert(3, ElectrodePoint(2, 0.5f, 0));
    s.electrodePoints.insert(4, ElectrodePoint(3, 1, 0.25f));
    q7vSessionDataUnit full = sessionMeasurement(0, 3, 1, 2, 50, 10);
    withIp(full, {1, 2, 3, 4, 5, 6, 7, 8});
    full.result.q = 100.5f;
    q7vSessionDataUnit shorter = sessionMeasurement(0, 1, 2, 3, 40, 20);
    withIp(shorter, {4, 6, 9});
    shorter.result.q = 100;
    q7vSessionDataUnit single = sessionMeasurement(0, 1, 2, 3, 25, -5);
    withIp(single, {7});
    q7vSessionDataUnit noIp = sessionMeasurement(1, 2, 0, 3, 10, 10);
    s.measurements << noIp << full << shorter << single;
    s.measurements[0].result.valid = false; // an invalid one is not the "first IP" either
    withIp(s.measurements[0], {1, 1}, 2);
    s.measurements << noIp;
    return s;
}

} // namespace

class TestSessionExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void needs();
    void ertLab_data();
    void ertLab();
    void csv();
    void csvWithoutMeasurements();

    void questionRefused();
    void exportCancelled();
    void csvChosenByFilter();
    void ertLabWithHelper_data();
    void ertLabWithHelper();
    void ertLabWithoutHelper();
    void targetNotWritable();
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

void TestSessionExport::needs()
{
    SessionErtNeeds n = sessionErtNeeds(remoteTxSession());
    QVERIFY(n.remoteTx);
    QVERIFY(!n.remoteRx);
    QCOMPARE(n.ipSamples, 0);

    n = sessionErtNeeds(ipSession());
    QVERIFY(!n.remoteTx && !n.remoteRx);
    QCOMPARE(n.ipSamples, 8);

    // Only a and m are looked at, and only in valid measurements.
    SessionFile s;
    s.measurements << sessionMeasurement(0, remoteTxElectrode, 1, remoteRxElectrode, 1, 1)
                   << sessionMeasurement(remoteTxElectrode, 1, remoteRxElectrode, 2, 1, 1, 1, false);
    n = sessionErtNeeds(s);
    QVERIFY(!n.remoteTx && !n.remoteRx);
}

void TestSessionExport::ertLab_data()
{
    QTest::addColumn<SessionFile>("session");
    QTest::addColumn<SessionErtPlacement>("placement");
    QTest::addColumn<QString>("expected");

    QTest::newRow("remote transmitter") << remoteTxSession() << SessionErtPlacement()
                                        << remoteTxErtLab(0);

    SessionErtPlacement ip;
    ip.firstIp = 2;
    ip.lastIp = 5;
    // The IP column averages values 2 to 5; of a shorter decay only the values
    // it has, and 0 when it has none in the range.
    QTest::newRow("ip 2 to 5") << ipSession() << ip
                               << keyBlock(true)
            + "#elec_start\r\n"
              "\t3\t1\t0\t0\t0\r\n"
              "\t3\t2\t1\t0\t0\r\n"
              "\t3\t3\t2\t0.5\t0\r\n"
              "\t3\t4\t3\t1\t0.25\r\n"
              "#elec_end\r\n"
              "\r\n"
              "#data_start\r\n"
              "\t1\t3\t1\t3\t4\t3\t2\t3\t3\t0.2\t50\t0\t350\r\n"
              "\t2\t3\t1\t3\t2\t3\t3\t3\t4\t0.5\t40\t0.5\t375\r\n"
              "\t3\t3\t1\t3\t2\t3\t3\t3\t4\t-0.2\t25\t0\t0\r\n"
              "\t4\t3\t2\t3\t3\t3\t1\t3\t4\t1\t10\t0\t0\r\n"
              "#data_end\r\n";

    SessionFile both;
    both.electrodePoints = bentLine();
    both.measurements << sessionMeasurement(remoteTxElectrode, remoteTxElectrode, remoteRxElectrode,
                                            2, 4, 2);
    SessionErtPlacement placed;
    placed.txX = 1.5;
    placed.txY = -20;
    placed.txZ = 3;
    placed.txElevation = 4.25;
    placed.rxX = -7;
    placed.rxY = 0.125;
    placed.rxZ = -1;
    placed.rxElevation = 0;
    // b = 0xFFFF is a line electrode here, numbered 65536.
    QTest::newRow("both remotes") << both << placed
                                  << keyBlock(false)
            + "#elec_start\r\n"
              "\t1\t1\t1.500\t-20.000\t3.000\r\n"
              "\t2\t1\t-7.000\t0.125\t-1.000\r\n"
              "\t3\t1\t0\t0\t0\r\n"
              "\t3\t2\t5\t1\t0\r\n"
              "\t3\t3\t10\t2.5\t0.5\r\n"
              "#elec_end\r\n"
              "\r\n"
              "#data_start\r\n"
              "\t1\t1\t1\t3\t65536\t2\t1\t3\t3\t0.5\t4\t0\t\r\n"
              "#data_end\r\n"
              "\r\n"
              "#topo_start\r\n"
              "\t1.500\t-20.000\t4.250\r\n"
              "\t-7.000\t0.125\t0.000\r\n"
              "#topo_end\r\n";

    SessionFile none;
    none.electrodePoints = bentLine();
    none.measurements << sessionMeasurement(remoteTxElectrode, 1, 2, 3, 1, 1, 1, false);
    QTest::newRow("no valid measurement") << none << SessionErtPlacement()
                                          << keyBlock(false)
            + "#elec_start\r\n"
              "\t3\t1\t0\t0\t0\r\n"
              "\t3\t2\t5\t1\t0\r\n"
              "\t3\t3\t10\t2.5\t0.5\r\n"
              "#elec_end\r\n"
              "\r\n"
              "#data_start\r\n"
              "#data_end\r\n";
}

void TestSessionExport::ertLab()
{
    QFETCH(SessionFile, session);
    QFETCH(SessionErtPlacement, placement);
    QString text;
    QTextStream out(&text);
    writeSessionErtLab(out, session, sessionErtNeeds(session), placement);
    out.flush();
    QTEST(text, "expected");
}

void TestSessionExport::csv()
{
    SessionFile s;
    s.electrodePoints.insert(1, ElectrodePoint(0, 0, 0));
    s.electrodePoints.insert(2, ElectrodePoint(2.5f, 1, -0.5f));
    s.electrodePoints.insert(3, ElectrodePoint(5, 2, 1));
    s.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(100, 200, 3));
    q7vSessionDataUnit first = sessionMeasurement(remoteTxElectrode, 0, 1, 5, 100.5f, 55.25f);
    first.result.txVoltage = 12000;
    first.result.rxSelfPot = -1.5f;
    first.rho = 1234.5f;
    first.result.m = 3.25f;
    first.result.q = 0.5f;
    first.result.ipSamples = {1.5f, 0.75f};
    q7vSessionDataUnit second =
        sessionMeasurement(0, remoteTxElectrode, 2, remoteRxElectrode, 10, -2);
    second.result.txVoltage = 500;
    second.rho = 7;
    s.measurements << first << sessionMeasurement(0, 1, 2, 9, 1, 1, 1, false) << second;

    const QString infinity(QChar(0x221E));
    const QString expected =
        "A[electrode]; Ax[m]; Ay[m]; Az[m]; B[electrode]; Bx[m]; By[m]; Bz[m]; "
        "M[electrode]; Mx[m]; My[m]; Mz[m]; N[electrode]; Nx[m]; Ny[m]; Nz[m]; "
        "Tx.I[mA]; Tx.U[V]; Rx.U[mV]; Rx.SP[mV]; R[Ohm]; M[mV/V]; Q[%]; Mi[mV]\n"
        + infinity + "; ; ; ;1; 0; 0; 0; 2; 2.5; 1; -0.5; 6; 0; 0; 0; "
                     "100.5; 12; 55.25; -1.5; 1234.5; 3.25; 0.5; 1.5; 0.75\n"
        "1; 0; 0; 0; " + infinity + "; ; ; ;3; 5; 2; 1; " + infinity + "; ; ; ;"
                     "10; 0.5; -2; 0; 7; 0; 0\n"
        "\n"
        "Electrode; X[m]; Y[m]; Z[m]\n"
        "1; 0; 0; 0\n"
        "2; 2.5; 1; -0.5\n"
        "3; 5; 2; 1\n"
        "6; 0; 0; 0\n"
        "65535; 100; 200; 3\n";
    QString text;
    QTextStream out(&text);
    writeSessionCsv(out, s);
    out.flush();
    QCOMPARE(text, expected);
}

void TestSessionExport::csvWithoutMeasurements()
{
    SessionFile s;
    s.electrodePoints = bentLine();
    QString text;
    QTextStream out(&text);
    writeSessionCsv(out, s);
    out.flush();
    QCOMPARE(text.section('\n', 1),
             QString("\nElectrode; X[m]; Y[m]; Z[m]\n1; 0; 0; 0\n2; 5; 1; 0\n3; 10; 2.5; 0.5\n"));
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

    QString expected;
    QTextStream out(&expected);
    writeSessionCsv(out, s);
    out.flush();
    QCOMPARE(QString::fromUtf8(readFile(target)), expected);
    QCOMPARE(QDir(fileDialogDir()), QDir(targetDir.path()));
    setFileDialogDir(dir.path());
}

void TestSessionExport::ertLabWithHelper_data()
{
    QTest::addColumn<bool>("acceptHelper");
    QTest::newRow("accepted") << true;
    // Closing the helper without OK still exports with the values shown.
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
    answerer.handle(exportTo(ertFilter, target));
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
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(QString::fromLatin1(readFile(target)), remoteTxErtLab(12));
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

void TestSessionExport::writeError()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full to fail writes");
    const QString path = writeSession(remoteTxSession());
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Yes);
    answerer.handle(exportTo(csvFilter, "/dev/full", true));
    answerer.pressButton(QMessageBox::Ok);
    DataLoader loader({path}, DataManager::ZanType, {}, IpWindow(20, 80));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages().last(), QString("Failed to export file."));
    setFileDialogDir(dir.path());
}

QTEST_MAIN(TestSessionExport)
#include "tst_sessionexport.moc"
