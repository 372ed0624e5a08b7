/*
 * Drives the Update checker against a real FTP server. A Python script, started once per test
 * class, serves a temporary directory and prints its port as its first output line. init points
 * the checker at that server and deletes both served files, so each row writes only what it needs.
 * Signals spies on all four outcome signals, so a test can wait for their total to grow and then
 * see which one fired. openReplies counts QNetworkReply children to show that replies are
 * released.
 */
#include "constants.h"
#include "testfiles.h"
#include "update.h"

#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// This is the limit in milliseconds for the server starting, for each awaited signal and for
// replies being released.
const int waitMs = 15000;

enum Outcome { NoUpdate, Offer, Failed };

// Every signal of the checker, in one place.
struct Signals
{
    explicit Signals(Update* u)
        : info(u, &Update::sendInfoAvailable),
          download(u, &Update::sendDownloadAvailable),
          none(u, &Update::sendNoUpdate),
          failed(u, &Update::sendFailed)
    {
    }
    // This is the sum of all four spies; waitForSignal compares it with the count already seen.
    int total() const { return info.count() + download.count() + none.count() + failed.count(); }
    QSignalSpy info;
    QSignalSpy download;
    QSignalSpy none;
    QSignalSpy failed;
};

int openReplies(const Update& u)
{
    return u.findChildren<QNetworkReply*>().size();
}

// Bytes of every value, so that the comparison catches any text conversion.
QByteArray archiveBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    return bytes;
}

} // namespace

// Registering Outcome as a metatype lets it be a column type in the data tables.
Q_DECLARE_METATYPE(Outcome)

class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void check_data();
    void check();
    void noServer_data();
    void noServer();
    void busyStartsNothing();
    void declinedOfferAsksAgain();

private:
    // Waits for the next signal of the checker; false after the time limit.
    bool waitForSignal(Signals& s, int before);

    QTemporaryDir root;
    QProcess server;
    QString baseUrl;
};

void TestUpdate::initTestCase()
{
    QVERIFY(root.isValid());
    server.setProgram(QStringLiteral(TEREV_PYTHON3));
    server.setArguments({QStringLiteral(FTP_SERVER_SCRIPT), root.path()});
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start();
    QVERIFY2(server.waitForStarted(waitMs), qPrintable(server.errorString()));
    // This waits until the script prints a line or stops running.
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() != QProcess::Running,
                             waitMs);
    // toInt gives 0 for an empty or non-numeric line, so a failed script is caught by port > 0,
    // with its stderr as the message.
    const int port = server.readLine().trimmed().toInt();
    QVERIFY2(port > 0, server.readAllStandardError().constData());
    baseUrl = QStringLiteral("ftp://127.0.0.1:%1/").arg(port);
}

void TestUpdate::cleanupTestCase()
{
    if (server.state() == QProcess::NotRunning)
        return;
    // kill follows only if the process is still running after waitMs.
    server.terminate();
    if (!server.waitForFinished(waitMs)) {
        server.kill();
        server.waitForFinished(waitMs);
    }
}

void TestUpdate::init()
{
    setUpdateBaseUrl(baseUrl);
    QFile::remove(root.filePath("info.txt"));
    QFile::remove(root.filePath("Terev_1.32.ZIP"));
}

bool TestUpdate::waitForSignal(Signals& s, int before)
{
    // before is the number of signals already seen, so 0 waits for the first outcome and 1 for the
    // second.
    return QTest::qWaitFor([&] { return s.total() > before; }, waitMs);
}

void TestUpdate::check_data()
{
    QTest::addColumn<QByteArray>("info"); // null: no info.txt
    QTest::addColumn<bool>("archive");
    QTest::addColumn<Outcome>("checked");
    QTest::addColumn<Outcome>("downloaded");

    // The text "32" plus maxInfoSize blanks is two bytes over the limit, although it starts with a
    // newer version.
    const QByteArray tooLong = "32" + QByteArray(Update::maxInfoSize, ' ');
    // In these rows 31 and below give no update, while 32 gives an offer.
    QTest::newRow("this release") << QByteArray("31\n") << true << NoUpdate << NoUpdate;
    QTest::newRow("older release") << QByteArray("30") << true << NoUpdate << NoUpdate;
    QTest::newRow("newer release") << QByteArray("32\n") << true << Offer << Offer;
    QTest::newRow("newer release after blanks, more text")
        << QByteArray("  \n 32 2026-12-01\n") << true << Offer << Offer;
    QTest::newRow("text without a number") << QByteArray("latest") << true << NoUpdate << NoUpdate;
    QTest::newRow("no info file") << QByteArray() << true << Failed << Failed;
    // The check succeeds from info.txt alone; only the download finds that the archive is missing.
    QTest::newRow("newer release, no archive") << QByteArray("32") << false << Offer << Failed;
    QTest::newRow("info file too large") << tooLong << true << Failed << Failed;
}

void TestUpdate::check()
{
    QFETCH(QByteArray, info);
    QFETCH(bool, archive);
    QFETCH(Outcome, checked);
    QFETCH(Outcome, downloaded);

    // The archive is 300 * 1024 + 17 = 307217 bytes, compared byte for byte after download.
    const QByteArray bytes = archiveBytes(300 * 1024 + 17);
    // isNull, not isEmpty, marks the row without an info file, matching QByteArray() in the data.
    if (!info.isNull())
        QVERIFY(writeFile(root.filePath("info.txt"), info));
    if (archive)
        QVERIFY(writeFile(root.filePath("Terev_1.32.ZIP"), bytes));

    Update update;
    Signals s(&update);
    update.startInfo();
    QVERIFY(waitForSignal(s, 0));
    // Exactly one of the three check outcomes must have fired, and it must be the expected one.
    QCOMPARE(s.info.count(), checked == Offer ? 1 : 0);
    QCOMPARE(s.none.count(), checked == NoUpdate ? 1 : 0);
    QCOMPARE(s.failed.count(), checked == Failed ? 1 : 0);
    if (checked == Offer) {
        // version holds the number read from info.txt.
        QCOMPARE(update.version, 32);
        update.startDownload();
        // before is 1, because the info signal is already counted.
        QVERIFY(waitForSignal(s, 1));
        QCOMPARE(s.download.count(), downloaded == Offer ? 1 : 0);
        QCOMPARE(s.failed.count(), downloaded == Failed ? 1 : 0);
        // A failed download is never offered for saving.
        QCOMPARE(update.data, downloaded == Offer ? bytes : QByteArray());
    }
    // Each row ends with exactly one final outcome: a finished download, a failure or no update.
    // An offer on its own is not final.
    QCOMPARE(s.download.count() + s.failed.count() + s.none.count(), 1);
    // Every reply is released.
    QTRY_COMPARE_WITH_TIMEOUT(openReplies(update), 0, waitMs);
}

void TestUpdate::noServer_data()
{
    QTest::addColumn<QString>("location");

    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // Closing the probe frees the port, so nothing should be listening when the checker connects.
    probe.close(); // a port that was free a moment ago
    QTest::newRow("nothing listening") << QStringLiteral("ftp://127.0.0.1:%1/").arg(port);
    // An empty base URL must also be reported as a failure.
    QTest::newRow("no location set") << QString();
}

// A failure is never reported as "no update".
void TestUpdate::noServer()
{
    QFETCH(QString, location);
    setUpdateBaseUrl(location);

    Update update;
    Signals s(&update);
    update.startInfo();
    QVERIFY(waitForSignal(s, 0));
    QCOMPARE(s.failed.count(), 1);
    QCOMPARE(s.none.count(), 0);
}

void TestUpdate::busyStartsNothing()
{
    QVERIFY(writeFile(root.filePath("info.txt"), "32"));
    QVERIFY(writeFile(root.filePath("Terev_1.32.ZIP"), archiveBytes(1000)));
    Update update;
    Signals s(&update);

    update.startInfo();
    update.startInfo();
    // A second startInfo while the first is still running opens no second reply.
    QCOMPARE(openReplies(update), 1);
    // startDownload before any offer emits nothing; the total stays at the one info signal checked
    // next.
    update.startDownload(); // nothing offered yet
    QVERIFY(waitForSignal(s, 0));
    QCOMPARE(s.info.count(), 1);

    // The download question is open.
    update.startInfo();
    // While the offer is pending, startInfo emits nothing.
    QCOMPARE(s.total(), 1);
    update.startDownload();
    update.startInfo();
    update.startDownload();
    QVERIFY(waitForSignal(s, 1));
    QCOMPARE(s.download.count(), 1);
    // Of the repeated calls, only one download runs and reports.
    QCOMPARE(s.total(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(openReplies(update), 0, waitMs);
}

void TestUpdate::declinedOfferAsksAgain()
{
    QVERIFY(writeFile(root.filePath("info.txt"), "32"));
    Update update;
    Signals s(&update);
    update.startInfo();
    QVERIFY(waitForSignal(s, 0));
    QCOMPARE(s.info.count(), 1);
    // reset stands for declining the offer; after it, startInfo starts a new check instead of
    // being ignored.
    update.reset();

    // The server now holds a different answer, and it is asked again.
    QVERIFY(writeFile(root.filePath("info.txt"), "31"));
    update.startInfo();
    QVERIFY(waitForSignal(s, 1));
    QCOMPARE(s.none.count(), 1);
    // version takes the new answer, 31, instead of keeping 32.
    QCOMPARE(update.version, 31);
}

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
