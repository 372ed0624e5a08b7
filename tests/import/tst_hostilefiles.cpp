// Files that must be refused at once rather than block, exhaust memory or
// abort: paths that are no regular files, a huge first line, a session that
// cannot be read whole or declares too many steps.

#include "dataloader.h"
#include "datamanager.h"
#include "filereaders.h"
#include "fixturewriter.h"
#include "hostilepaths.h"
#include "modalanswerer.h"
#include "sessionimport.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
// Marks a build under AddressSanitizer; GCC reports it through __SANITIZE_ADDRESS__ and Clang
// through __has_feature.
#define TEREV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEREV_ADDRESS_SANITIZER 1
#endif
#endif

// Registers ReadRefusal with the meta-type system so it can serve as a QTest data column and be
// read by QFETCH.
Q_DECLARE_METATYPE(ReadRefusal)

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void notRegularFile_data();
    void notRegularFile();
    void dialogRefusesNotRegularFile();
    void hugeFirstLine();
    void sessionNotReadWhole_data();
    void sessionNotReadWhole();
    void sessionSteps_data();
    void sessionSteps();
    void outOfMemoryRefused();

private:
    // Every fixture lives in the temporary directory, which is removed together with its files
    // when the test object is destroyed.
    QString path(const QString& name) const { return dir.filePath(name); }
    // A sparse file: the given bytes, then zeros up to size, then the tail.
    bool writeSparse(const QString& name, const QByteArray& head, qint64 size,
                     const QByteArray& tail = QByteArray());

    QTemporaryDir dir;
    std::unique_ptr<HostilePaths> hostile;
};

// Each step must succeed, and the && chain stops at the first failure. The resize fills the gap
// with zeros without writing them. For example, in hugeFirstLine the 6 head bytes are followed by
// zeros up to 2^30 and then the tail, so the first line runs from "abmnui" to the newline at the
// start of the tail. An empty tail writes 0 bytes, which matches its size of 0.
bool TestHostileFiles::writeSparse(const QString& name, const QByteArray& head, qint64 size,
                                   const QByteArray& tail)
{
    QFile file(path(name));
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size)
           && file.seek(size) && file.write(tail) == tail.size();
}

void TestHostileFiles::initTestCase()
{
    QVERIFY(dir.isValid());
    // The _data functions read paths from hostile, so it must be filled here before they run.
    hostile.reset(new HostilePaths(dir.path()));
    QVERIFY(hostile->made);
}

void TestHostileFiles::notRegularFile_data()
{
    QTest::addColumn<QString>("file");
    // A fifo that nobody writes to, a device that never ends, a device with nothing in it and a
    // directory: none of them is a regular file.
    QTest::newRow("fifo without writer") << hostile->fifo;
    QTest::newRow("endless device") << hostile->zero;
    QTest::newRow("empty device") << hostile->null;
    QTest::newRow("directory") << hostile->directory;
}

void TestHostileFiles::notRegularFile()
{
    QFETCH(QString, file);
    // Created before any reader runs; blocked() must still be false once all the readers below
    // have returned.
    FifoWatchdog watchdog(hostile->fifo);

    // Each entry point refuses the path as NotOpened: detection, the D2D, ABMNUI, TOP and session
    // readers.
    QCOMPARE(detectFileTypeOf(file), int(UnknownFileType));
    QCOMPARE(readD2dFile(file, IpWindow(20, 80)).refusal, ReadRefusal::NotOpened);
    const ZanReadResult abmnui = readAbmnuiFile(file);
    QCOMPARE(abmnui.refusal, ReadRefusal::NotOpened);
    // An empty message means the refusal carries no text of its own for the user.
    QVERIFY(abmnui.message.isEmpty());
    QCOMPARE(readTopFile(file).refusal, ReadRefusal::NotOpened);
    QCOMPARE(readSessionFile(file).refusal, ReadRefusal::NotOpened);
    QVERIFY(!watchdog.blocked());
}

void TestHostileFiles::dialogRefusesNotRegularFile()
{
    FifoWatchdog watchdog(hostile->fifo);
    // Both loader kinds are tried. Each one gets two Ignore answers, one for each of the two files
    // given to the loader.
    for (int kind : {int(DataManager::ZanType), int(DataManager::TopType)}) {
        ModalAnswerer answerer;
        answerer.pressButton(QMessageBox::Ignore);
        answerer.pressButton(QMessageBox::Ignore);
        DataLoader loader({hostile->fifo, hostile->zero}, kind, {}, IpWindow(20, 80));
        QVERIFY(answerer.allAnswered());
        QVERIFY(loader.isEmpty());
        // The two kinds word their warnings differently, and the file is named by its file name
        // alone.
        const QString problem = kind == DataManager::ZanType ? "File %1 has unknown type or corrupted."
                                                             : "File %1 appears to corrupted.";
        QCOMPARE(answerer.messages(),
                 QStringList({QString(problem).arg("fifo.dat"), QString(problem).arg("zero")}));
    }
    QVERIFY(!watchdog.blocked());
}

void TestHostileFiles::hugeFirstLine()
{
    // A first line of a gibibyte, sparse on disk: neither detection nor the
    // reader reads it whole or turns it into text.
    const qint64 gib = qint64(1) << 30;
    // Head "abmnui", zeros up to 1 GiB, then a newline and one valid data line.
    QVERIFY(writeSparse("long.abmnui", "abmnui", gib, "\n0 30 10 20 5 10\n"));
    QCOMPARE(detectFileTypeOf(path("long.abmnui")), int(UnknownFileType));
    const ZanReadResult refused = readAbmnuiFile(path("long.abmnui"));
    // The refusal is WrongFormat with an empty message, rather than a failed read.
    QCOMPARE(refused.refusal, ReadRefusal::WrongFormat);
    QVERIFY(refused.message.isEmpty());

    // The longest first line the header test looks at still ends in time.
    QVERIFY(writeFixture(path("padded.abmnui"), QByteArray("ABMNUI") + QByteArray(58, ' ') + "\n"));
    QCOMPARE(detectFileTypeOf(path("padded.abmnui")), int(UnknownFileType));
    QVERIFY(writeFixture(path("plain.abmnui"), "ABMNUI\n0 30 10 20 5 10\n"));
    QCOMPARE(detectFileTypeOf(path("plain.abmnui")), int(AbmnuiFileType));
    const ZanReadResult read = readAbmnuiFile(path("plain.abmnui"));
    QVERIFY(read.ok());
    // The single data line gives exactly one unit.
    QCOMPARE(read.manager->units().size(), 1);
}

void TestHostileFiles::sessionNotReadWhole_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<ReadRefusal>("refusal");
    // A zero-length file is refused as Empty before any parsing.
    QTest::newRow("empty") << qint64(0) << ReadRefusal::Empty;
    // QFile::readAll gives nothing for a file beyond Qt's 2 GB limit.
    QTest::newRow("beyond 2 GiB") << (qint64(2) << 30) + 97 << ReadRefusal::NotReadWhole;
}

void TestHostileFiles::sessionNotReadWhole()
{
    QFETCH(qint64, size);
    QFETCH(ReadRefusal, refusal);
    SessionFile minimal;
    // The empty row writes nothing; otherwise real session bytes are followed by zeros. For
    // example, (2 << 30) + 97 = 2147483745 bytes in total.
    const QByteArray head = size > 0 ? sessionFileBytes(minimal) : QByteArray();
    QVERIFY(writeSparse("whole.q7vSession", head, size));
    QCOMPARE(readSessionFile(path("whole.q7vSession")).refusal, refusal);
}

void TestHostileFiles::sessionSteps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("accepted");
    // 1024 steps is accepted and 1025 is refused, so the limit lies between these two rows.
    QTest::newRow("1024 steps") << 1024 << true;
    QTest::newRow("1025 steps") << 1025 << false;
}

void TestHostileFiles::sessionSteps()
{
    QFETCH(int, steps);
    QFETCH(bool, accepted);
    SessionFile file;
    // The protocol holds `steps` copies of ProtocolStep{4, 0}.
    file.protocol.fill(ProtocolStep{4, 0}, steps);
    q7vSessionDataUnit unit;
    // With this mask, the checks below expect the sample in steps 0 to 7 only.
    unit.stepMask = 0xFF;
    unit.electrodes = SessionElectrodes{0, 3, 1, 2, 0};
    unit.result.txCurrent = 10;
    unit.result.rxVoltage = 5;
    unit.result.valid = true;
    file.measurements << unit;
    QVERIFY(writeSessionFile(path("steps.q7vSession"), file));

    const SessionReadResult read = readSessionFile(path("steps.q7vSession"));
    // On refusal the reader reports TooManySteps, and there is nothing left to build.
    QCOMPARE(read.refusal, accepted ? ReadRefusal::None : ReadRefusal::TooManySteps);
    if (!accepted)
        return;
    // Every step keeps its data set; only the first eight hold the sample.
    const SessionDataSets built = sessionDataSets(read.session, "steps.q7vSession", IpWindow(20, 80));
    QVERIFY(built.ok());
    QCOMPARE(int(built.managers.size()), steps);
    QCOMPARE(built.infos.size(), steps);
    for (int k = 0; k < steps; ++k)
        QCOMPARE(built.managers.at(size_t(k))->units().size(), k < 8 ? 1 : 0);
    // Step names are numbered from 1, so with 1024 steps the last one is "steps.q7vSession :
    // 1024".
    QCOMPARE(built.infos.last().fileName, QString("steps.q7vSession : %1").arg(steps));
}

// Files whose data sets need far more memory than the process may take: the
// readers refuse them instead of letting the allocation failure end the
// program.
void TestHostileFiles::outOfMemoryRefused()
{
#ifdef TEREV_ADDRESS_SANITIZER
    // Skipped because the sanitizer's own reservation would exceed the limit set below.
    QSKIP("the address sanitizer reserves more address space than the limit allows");
#else
    // 2,000,000 lines each: about 8,000,000 bytes for the TOP file at 4 bytes a line, and
    // 32,000,007 bytes for the ABMNUI file at 16 bytes a line plus its 7-byte header.
    const int points = 2000000;
    QByteArray top;
    QByteArray abmnui("abmnui\n");
    for (int k = 0; k < points; ++k) {
        top += "1 2\n";
        abmnui += "0 30 10 20 5 10\n";
    }
    QVERIFY(writeFixture(path("big.top"), top));
    QVERIFY(writeFixture(path("big.abmnui"), abmnui));
    // Frees the build buffers so they do not count in the VmSize measured next.
    top.clear();
    top.squeeze();
    abmnui.clear();
    abmnui.squeeze();

    // Address space for the files' bytes, not for their data sets.
    QFile status("/proc/self/status");
    QVERIFY(status.open(QIODevice::ReadOnly));
    qint64 used = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            used = line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    QVERIFY(used > 0);
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    struct rlimit limited = saved;
    // The limit is current usage plus 64 MiB (67,108,864 bytes). That leaves room for the files'
    // bytes but, per the note above, not for their data sets.
    limited.rlim_cur = rlim_t(used + (64 << 20));
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    const bool topRead = readTopFile(path("big.top")).ok();
    const ZanReadResult abmnuiRead = readAbmnuiFile(path("big.abmnui"));
    // The limit is restored before any check, so a failing QVERIFY cannot leave the rest of the
    // process under it.
    setrlimit(RLIMIT_AS, &saved);

    QVERIFY(!topRead);
    QVERIFY(!abmnuiRead.ok());
    // The ABMNUI refusal also comes without a message for the user.
    QVERIFY(abmnuiRead.message.isEmpty());
#endif
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
