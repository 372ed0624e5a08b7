/*
 * Checks the lookups that turn instrument codes into display text (array names, device names and
 * status messages), the double comparison helper, and the readers that take serial port names from
 * files. Most slots are table driven: each row makes one call and compares its result exactly. The
 * port test writes its file inside a temporary working directory and restores the previous
 * directory before comparing.
 */
#include "instrumentvocabulary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

class TestInstrument : public QObject
{
    Q_OBJECT

private slots:
    void arrayName_data();
    void arrayName();
    void device_data();
    void device();
    void status_data();
    void status();
    void lessThan_data();
    void lessThan();
    void portNames_data();
    void portNames();
    void utilitiesReturn();
};

void TestInstrument::arrayName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // α, β, γ and ± are built from code points, so the expected strings do not depend on the
    // encoding of this source file.
    const QString a = QString(QChar(0x03B1));
    const QString b = QString(QChar(0x03B2));
    const QString g = QString(QChar(0x03B3));
    const QString pm = QString(QChar(0x00B1));
    QTest::newRow("0") << 0 << "Wenner " + a;
    QTest::newRow("1") << 1 << "Wenner " + b;
    QTest::newRow("2") << 2 << "Wenner " + g;
    QTest::newRow("3") << 3 << "Schlumberger";
    QTest::newRow("4") << 4 << "Dipole-Dipole";
    QTest::newRow("5") << 5 << "Forward Pole-Dipole";
    QTest::newRow("6") << 6 << "Backward Pole-Dipole";
    QTest::newRow("7") << 7 << "Pole-Pole";
    QTest::newRow("8") << 8 << "Gradient [" + pm + "3]";
    QTest::newRow("11") << 11 << "Gradient [" + pm + "9]";
    QTest::newRow("12") << 12 << "Reciprocal Wenner " + a;
    QTest::newRow("14") << 14 << "Reciprocal Wenner " + g;
    QTest::newRow("15") << 15 << "Reciprocal Schlumberger";
    QTest::newRow("16") << 16 << "Reciprocal Dipole-Dipole";
    QTest::newRow("17") << 17 << "Reciprocal Pole-Pole";
    QTest::newRow("18") << 18 << "Reciprocal Gradient [" + pm + "3]";
    QTest::newRow("19") << 19 << "Reciprocal Gradient [" + pm + "5]";
    QTest::newRow("20") << 20 << "Reciprocal Gradient [" + pm + "7]";
    QTest::newRow("21") << 21 << "Reciprocal Gradient [" + pm + "9]";
    // Codes above 21, up to the quint8 maximum of 255, give the same fallback text.
    QTest::newRow("22") << 22 << "Unknown array";
    QTest::newRow("255") << 255 << "Unknown array";
}

void TestInstrument::arrayName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(instrumentArrayName(quint8(code)), name);
}

void TestInstrument::device_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Core";
    QTest::newRow("1") << 1 << "Internal battery indicator";
    QTest::newRow("5") << 5 << "Real-time clock";
    QTest::newRow("7") << 7 << "Internal transmitter";
    // Receiver k has code k + 7, so 23 is receiver 16. Codes 24 and 25 give 17 and 18 in
    // parentheses, and switch codes start at 26 for receiver 1, running to 41 for receiver 16.
    QTest::newRow("8") << 8 << "Input voltage receiver 1";
    QTest::newRow("15") << 15 << "Input voltage receiver 8";
    QTest::newRow("23") << 23 << "Input voltage receiver 16";
    QTest::newRow("24") << 24 << "Output voltage receiver (17)";
    QTest::newRow("25") << 25 << "Output current receiver (18)";
    QTest::newRow("26") << 26 << "Input voltage receiver 1 switch";
    QTest::newRow("41") << 41 << "Input voltage receiver 16 switch";
    QTest::newRow("42") << 42 << "Transmitter switch";
    QTest::newRow("43") << 43 << "Unknown device";
    QTest::newRow("255") << 255 << "Unknown device";
}

void TestInstrument::device()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(deviceName(quint8(code)), name);
}

void TestInstrument::status_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("text");
    // The parameter is ignored for success. Code 3 prints it as a command number, code 5 turns it
    // into a device name through the same names as deviceName, and code 11 turns it into watts:
    // both power rows fit parameter + 220.
    QTest::newRow("success") << 0 << 9 << "Success";
    QTest::newRow("connection") << 2 << 0 << "Can not establish connection with core";
    QTest::newRow("command") << 3 << 17 << "Can not send command 17";
    QTest::newRow("core silent") << 5 << 0 << "Device \"Core\" does not respond";
    QTest::newRow("receiver silent") << 5 << 24 << "Device \"Output voltage receiver (17)\" does not respond";
    QTest::newRow("power 250 W") << 11 << 30 << "Too high output power (250 W)";
    QTest::newRow("power 475 W") << 11 << 255 << "Too high output power (475 W)";
    QTest::newRow("overheated") << 14 << 0 << "Transmitter is overheated";
    QTest::newRow("code bug") << 16 << 0 << "Code bug";
    QTest::newRow("17") << 17 << 0 << "Unknown error";
    QTest::newRow("255") << 255 << 3 << "Unknown error";
}

void TestInstrument::status()
{
    QFETCH(int, code);
    QFETCH(int, parameter);
    QFETCH(QString, text);
    InstrumentStatus s;
    s.code = quint8(code);
    s.parameter = quint8(parameter);
    QCOMPARE(s.statusText(), text);
}

void TestInstrument::lessThan_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("less");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("less") << 1.0 << 2.0 << true;
    QTest::newRow("greater") << 2.0 << 1.0 << false;
    QTest::newRow("equal") << 1.5 << 1.5 << false;
    // NaN in either position compares false, and −0 is not less than +0, matching the built-in <
    // for every row.
    QTest::newRow("zeros") << -0.0 << 0.0 << false;
    QTest::newRow("infinities") << -inf << inf << true;
    QTest::newRow("nan first") << nan << 1.0 << false;
    QTest::newRow("nan second") << 1.0 << nan << false;
}

void TestInstrument::lessThan()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, less);
    QCOMPARE(lessThanDouble(a, b), less);
}

void TestInstrument::portNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("port");
    // When the content column is empty no file is written, so these rows expect the defaults COM1
    // for core and COM2 for GPS. An empty or blank first line falls back to the same defaults.
    QTest::newRow("core missing") << "core.txt" << QByteArray() << "COM1";
    QTest::newRow("gps missing") << "gps.txt" << QByteArray() << "COM2";
    // All spaces in the first line are removed, so "  COM 3  " becomes COM3, a trailing CR is
    // ignored, and later lines are never read.
    QTest::newRow("core blanks") << "core.txt" << QByteArray("  COM 3  \nCOM9\n") << "COM3";
    QTest::newRow("gps blanks") << "gps.txt" << QByteArray(" COM 7\r\n") << "COM7";
    QTest::newRow("empty first line") << "core.txt" << QByteArray("\nCOM5\n") << "COM1";
    QTest::newRow("blank first line") << "gps.txt" << QByteArray("   \nCOM5\n") << "COM2";
    QTest::newRow("device path") << "core.txt" << QByteArray("/dev/ttyUSB0") << "/dev/ttyUSB0";
}

void TestInstrument::portNames()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, port);

    // The files live in a folder under the working directory.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString oldCurrent = QDir::currentPath();
    // The readers find systemDir relative to the working directory, so the test moves into the
    // temporary folder; systemDir is joined to the file name with no separator added.
    QVERIFY(QDir::setCurrent(dir.path()));
    if (!content.isEmpty()) {
        QVERIFY(QDir().mkpath(QString::fromLatin1(systemDir)));
        // f lives only inside this block, so it is closed and flushed before the reader opens the
        // file.
        QFile f(QString::fromLatin1(systemDir) + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString result = file == "core.txt" ? corePortName() : gpsPortName();
    // The directory is restored before QCOMPARE, because a failing comparison returns at once.
    QDir::setCurrent(oldCurrent);
    QCOMPARE(result, port);
}

void TestInstrument::utilitiesReturn()
{
    // This only checks that both calls return; their effects are not inspected.
    parseIpLists();
    syncFileSystem();
}

QTEST_GUILESS_MAIN(TestInstrument)
#include "tst_instrument.moc"
