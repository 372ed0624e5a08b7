/*
 * Tests ExportFile against real files: writeText hands a QTextStream to a writer callback and
 * returns whether the file got the text, and canWrite must predict that result. The cases cover a
 * longer older file replaced with exact bytes and nothing left beside it, refusal before the
 * writer runs, a write cut short by FileSizeLimit that leaves the older file alone, a symlink to a
 * FIFO written through while the link stays a link, and locked-folder rows checked inside
 * Unprivileged::run.
 */
#include "exportfile.h"
#include "filesizelimit.h"
#include "testfiles.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file road of every export, without a display.
class TestExportFile : public QObject
{
    Q_OBJECT
private slots:
    void writesWhatTheWriterWrites();
    void refused_data();
    void refused();
    void failedWriteKeepsOlderFile();
    void pipeWrittenInPlace();
    void lockedFolder_data();
    void lockedFolder();
};

void TestExportFile::writesWhatTheWriterWrites()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("out.data");
    // The first text is longer than the second, so any tail of it left after the rewrite would
    // show in the byte comparison below.
    QVERIFY(ExportFile::writeText(path, [](QTextStream& out) { out << "an old and longer text\n"; }));
    // Replaced whole, and line ends stay as the writer ends them.
    QVERIFY(ExportFile::canWrite(path));
    QVERIFY(ExportFile::writeText(path, [](QTextStream& out) { out << "a\r\nb\n" << 1.5; }));
    // No carriage return is added before a line feed and the existing "\r\n" is not doubled, so
    // the file gets exactly the writer's characters.
    QCOMPARE(readFile(path), QByteArray("a\r\nb\n1.5"));
    // Hidden files are listed too, so a temporary or backup file left next to out.data fails this
    // check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.data"});
}

void TestExportFile::refused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("writerCalled");
    QTest::newRow("missing folder") << "/nonexistent-folder/out.csv" << false;
    // The temporary folder exists but is a folder, not a file; like the missing folder it must be
    // refused before the writer runs.
    QTest::newRow("folder") << QDir::tempPath() << false;
}

void TestExportFile::refused()
{
    QFETCH(QString, path);
    QFETCH(bool, writerCalled);
    // Every row here is refused, so writerCalled also serves as the expected canWrite answer.
    QCOMPARE(ExportFile::canWrite(path), writerCalled);
    bool called = false;
    QVERIFY(!ExportFile::writeText(path, [&](QTextStream& out) {
        called = true;
        out << QString(100000, 'x');
    }));
    QCOMPARE(called, writerCalled);
}

void TestExportFile::failedWriteKeepsOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.csv");
    const QByteArray older("the older export\n");
    QVERIFY(writeFile(path, older));
    bool written = true;
    {
        // The limit lives only in this scope, so the older file is read back without it.
        FileSizeLimit full(4096);
        QVERIFY(full.isSet());
        written = ExportFile::writeText(path, [](QTextStream& out) { out << QString(100000, 'x'); });
    }
    QVERIFY(!written);
    QCOMPARE(readFile(path), older);
    // Whatever part of the 100000 characters got out before the limit hit must not remain as a
    // second file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.csv"});
}

void TestExportFile::pipeWrittenInPlace()
{
    // A pipe reached through a link stays a pipe and gets the text.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath("link.csv");
    QVERIFY(QFile::link(fifo, link));
    // Opening the read end first, without blocking, gives the FIFO a reader, so opening it for
    // writing does not wait for one, and the later read takes what is already there.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QVERIFY(ExportFile::canWrite(link));
    QVERIFY(ExportFile::writeText(link, [](QTextStream& out) { out << "1;2\n"; }));
    char bytes[16] = {};
    const ssize_t n = ::read(reader, bytes, sizeof bytes);
    ::close(reader);
    QCOMPARE(QByteArray(bytes, int(n)), QByteArray("1;2\n"));
    // The link is still a link and the FIFO still exists and is not a regular file: writeText
    // wrote through the path instead of putting a new file there.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
}

void TestExportFile::lockedFolder_data()
{
    Unprivileged::addLockedFolderRows();
}

// A writable file in a folder where no new file may be made is written in
// place, whole; nothing else there can be written.
void TestExportFile::lockedFolder()
{
    QFETCH(Unprivileged::Target, target);
    QFETCH(bool, written);
    Unprivileged::LockedFolder folder(target, "out.csv", "an older and longer export\n");
    QVERIFY(folder.isValid());
    // The lambda's code tells which check failed inside Unprivileged::run: 1 when canWrite
    // disagrees with the row, 2 when writeText does, 0 when both match.
    const int result = Unprivileged::run([&] {
        if (ExportFile::canWrite(folder.path()) != written)
            return 1;
        if (ExportFile::writeText(folder.path(), [](QTextStream& out) { out << "1;2\n"; }) != written)
            return 2;
        return 0;
    });
    QCOMPARE(result, 0);
    // "1;2\n" is shorter than the older export, so holdsOnly also proves the older tail was cut
    // off.
    QVERIFY(written ? folder.holdsOnly("1;2\n") : folder.untouched());
}

QTEST_GUILESS_MAIN(TestExportFile)
#include "tst_exportfile.moc"
