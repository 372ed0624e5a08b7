/*
 * Checks `writeSectionPoints` in three hard cases. A write cut short by a file size limit must
 * return `WriteFailed`, keep the older contents and leave no other file in the folder. A FIFO must
 * be written through in place. In a locked folder, run unprivileged, each data row says whether
 * the call writes or returns `OpenFailed`.
 */
#include "filesizelimit.h"
#include "sectionpointsfile.h"
#include "testfiles.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The section's points file on a full disk, on a pipe and in a folder where
// no new file may be made.
class TestSectionPointsFile : public QObject
{
    Q_OBJECT
private slots:
    void failedWriteKeepsOlderFile();
    void pipeWrittenInPlace();
    void lockedFolder_data();
    void lockedFolder();
};

void TestSectionPointsFile::failedWriteKeepsOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("points.txt");
    const QByteArray older("1 2\n");
    QVERIFY(writeFile(path, older));
    QVector<QPointF> points;
    // 2000 lines such as "999.5 -499.75\n" come to far more than the 4096 bytes allowed below, so
    // the write cannot complete.
    for (int i = 0; i < 2000; ++i)
        points << QPointF(i * 0.5, -i * 0.25);
    PointsFileResult result = PointsFileResult::Written;
    {
        FileSizeLimit full(4096);
        QVERIFY(full.isSet());
        result = writeSectionPoints(path, points);
    }
    QCOMPARE(result, PointsFileResult::WriteFailed);
    QCOMPARE(readFile(path), older);
    // A leftover temporary file next to points.txt would show up here as a second entry.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"points.txt"});
}

void TestSectionPointsFile::pipeWrittenInPlace()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // With a reader already open, the writer's open of the FIFO does not block.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QCOMPARE(writeSectionPoints(fifo, {{1.5, -2}}), PointsFileResult::Written);
    char bytes[16] = {};
    const ssize_t n = ::read(reader, bytes, sizeof bytes);
    ::close(reader);
    QCOMPARE(QByteArray(bytes, int(n)), QByteArray("1.5 -2\n"));
    // The path is still a FIFO, not replaced by a regular file.
    QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
}

void TestSectionPointsFile::lockedFolder_data()
{
    Unprivileged::addLockedFolderRows();
}

void TestSectionPointsFile::lockedFolder()
{
    QFETCH(Unprivileged::Target, target);
    QFETCH(bool, written);
    Unprivileged::LockedFolder folder(target, "points.txt", "1 2\n3 4\n5 6\n");
    QVERIFY(folder.isValid());
    // The check runs inside the unprivileged call, whose exit code 0 means the result matched.
    const int result = Unprivileged::run([&] {
        const PointsFileResult expected = written ? PointsFileResult::Written : PointsFileResult::OpenFailed;
        return writeSectionPoints(folder.path(), {{1.5, -2}}) == expected ? 0 : 1;
    });
    QCOMPARE(result, 0);
    QVERIFY(written ? folder.holdsOnly("1.5 -2\n") : folder.untouched());
}

QTEST_GUILESS_MAIN(TestSectionPointsFile)
#include "tst_sectionpointsfile.moc"
