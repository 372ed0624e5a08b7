#include "exportfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

// The file road of every export, without a display.
class TestExportFile : public QObject
{
    Q_OBJECT
private slots:
    void writesWhatTheWriterWrites();
    void refused_data();
    void refused();
};

void TestExportFile::writesWhatTheWriterWrites()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("out.data");
    QVERIFY(ExportFile::writeText(path, [](QTextStream& out) { out << "an old and longer text\n"; }));
    // Truncated, and line ends stay as the writer ends them.
    QVERIFY(ExportFile::writeText(path, [](QTextStream& out) { out << "a\r\nb\n" << 1.5; }));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a\r\nb\n1.5"));
}

void TestExportFile::refused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("writerCalled");
    QTest::newRow("missing folder") << "/nonexistent-folder/out.csv" << false;
    QTest::newRow("folder") << QDir::tempPath() << false;
    // Opens, but no byte can be written.
    QTest::newRow("full device") << "/dev/full" << true;
}

void TestExportFile::refused()
{
    QFETCH(QString, path);
    QFETCH(bool, writerCalled);
    if (path == "/dev/full" && !QFileInfo::exists(path))
        QSKIP("no /dev/full to fail writes");
    bool called = false;
    QVERIFY(!ExportFile::writeText(path, [&](QTextStream& out) {
        called = true;
        out << QString(100000, 'x');
    }));
    QCOMPARE(called, writerCalled);
}

QTEST_GUILESS_MAIN(TestExportFile)
#include "tst_exportfile.moc"
