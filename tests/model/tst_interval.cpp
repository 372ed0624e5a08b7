/*
 * Checks Interval through its public calls: a pair whose low end is not at most its high end, a
 * NaN at either end included, is refused with one fixed line on standard error; setMin and setMax
 * clamp to the opposite end; toString prints both ends with two decimals around an arrow; and the
 * stream form is two doubles. ErrorCapture wraps each block whose diagnostics are counted, so it
 * is built before the calls under test and read with lines() after them.
 */
#include "interval.h"
#include "streambytes.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <unistd.h>

namespace {

// Collects what the code writes to the standard error stream (the file
// descriptor, so that stdio and iostreams are both seen) and any Qt message.
class ErrorCapture
{
public:
    // Both stdio and iostream buffers are flushed before fd 2 is swapped, so earlier output stays
    // out of the capture; the saved descriptor lets finish put the real stream back.
    ErrorCapture()
    {
        std::fflush(stderr);
        std::cerr.flush();
        m_file = std::tmpfile();
        m_saved = dup(2);
        dup2(fileno(m_file), 2);
        // The list is static and shared, so building a capture discards messages from any earlier
        // one; finish one capture before making the next.
        s_messages.clear();
        m_oldHandler = qInstallMessageHandler(collect);
    }
    // Restores stderr and the message handler even when a failed check leaves the test before
    // lines() runs.
    ~ErrorCapture() { finish(); }

    // Lines written since construction.
    QStringList lines()
    {
        // The first call ends the capture, so later output is no longer collected; further calls
        // return the same list because finish returns at once when the file is gone.
        finish();
        return m_lines;
    }

private:
    // A Qt message handler is a plain function pointer, hence the static function and the shared
    // static list.
    static void collect(QtMsgType, const QMessageLogContext&, const QString& msg)
    {
        s_messages += msg;
    }

    void finish()
    {
        if (!m_file)
            return;
        qInstallMessageHandler(m_oldHandler);
        // Flushing again before dup2 moves any buffered stderr text into the temporary file while
        // fd 2 still points at it.
        std::cerr.flush();
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        std::rewind(m_file);
        QByteArray text;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, m_file)) > 0)
            text.append(buf, int(n));
        std::fclose(m_file);
        m_file = nullptr;
        // Empty pieces, such as the one after a final newline, are dropped; stderr lines come
        // first and Qt messages after them, whatever order they were produced in.
        m_lines = QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
        m_lines += s_messages;
    }

    static QStringList s_messages;
    FILE* m_file = nullptr;
    int m_saved = -1;
    QtMessageHandler m_oldHandler = nullptr;
    QStringList m_lines;
};

QStringList ErrorCapture::s_messages;

// The construct rows expect this same text from a refused constructor, not only from set.
const QString setRefusal = QStringLiteral("Interval::set, low > high");

} // namespace

class TestInterval : public QObject
{
    Q_OBJECT

private slots:
    void construct_data();
    void construct();
    void setKeepsOldEndsWhenRefused();
    void setMinMaxClamp();
    void toStringForms_data();
    void toStringForms();
    void streamLayout();
    void readRefusedPairKeepsValueAndConsumesBytes();
};

void TestInterval::construct_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("expLow");
    QTest::addColumn<double>("expHigh");
    QTest::addColumn<int>("refusals");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("ordered") << -1.5 << 2.0 << -1.5 << 2.0 << 0;
    QTest::newRow("equal ends") << 2.0 << 2.0 << 2.0 << 2.0 << 0;
    // A refused constructor leaves both ends at zero and prints one refusal line.
    QTest::newRow("reversed") << 5.0 << 3.0 << 0.0 << 0.0 << 1;
    QTest::newRow("nan high") << 1.0 << nan << 0.0 << 0.0 << 1;
    QTest::newRow("nan low") << nan << 1.0 << 0.0 << 0.0 << 1;
}

void TestInterval::construct()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, expLow);
    QFETCH(double, expHigh);
    QFETCH(int, refusals);

    ErrorCapture capture;
    const Interval i(low, high);
    // The copy must carry the ends without printing anything, since the line count must equal the
    // refusal count.
    const Interval copy(i);
    const QStringList lines = capture.lines();

    QCOMPARE(i.low(), expLow);
    QCOMPARE(i.high(), expHigh);
    QCOMPARE(i.length(), expHigh - expLow);
    QCOMPARE(copy.low(), expLow);
    QCOMPARE(copy.high(), expHigh);
    QCOMPARE(lines.size(), refusals);
    QCOMPARE(lines.count(setRefusal), refusals);
}

void TestInterval::setKeepsOldEndsWhenRefused()
{
    Interval i(3, 4);
    // Built after the interval, so only the output of the set calls is counted.
    ErrorCapture capture;
    // set returns false when it refuses and true when it takes the new ends.
    QVERIFY(!i.set(1, 0));
    QCOMPARE(i.low(), 3.0);
    QCOMPARE(i.high(), 4.0);
    QVERIFY(i.set(-10, 10));
    QCOMPARE(i.low(), -10.0);
    QCOMPARE(i.high(), 10.0);
    QCOMPARE(capture.lines(), QStringList{setRefusal});
}

void TestInterval::setMinMaxClamp()
{
    ErrorCapture capture;
    Interval a(3, 4);
    // A minimum above the high end clamps low to high, here (3, 4) to (4, 4), with a message;
    // setMax below the low end likewise gives (3, 3).
    a.setMin(10);
    QCOMPARE(a.low(), 4.0);
    QCOMPARE(a.high(), 4.0);
    Interval b(3, 4);
    b.setMax(1);
    QCOMPARE(b.low(), 3.0);
    QCOMPARE(b.high(), 3.0);
    QCOMPARE(capture.lines(), (QStringList{QStringLiteral("Interval::setMin, min > highBorder"),
                                           QStringLiteral("Interval::setMax, max < lowBorder")}));

    ErrorCapture quiet;
    Interval c(3, 4);
    // A bound equal to the opposite end, or inside the interval, is taken without a message.
    c.setMin(4);
    c.setMax(7);
    QCOMPARE(c.low(), 4.0);
    QCOMPARE(c.high(), 7.0);
    c.setMin(-2);
    QCOMPARE(c.low(), -2.0);
    QVERIFY(quiet.lines().isEmpty());
}

void TestInterval::toStringForms_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("numbers"); // %1 and %2 with a placeholder arrow

    QTest::newRow("profile") << 0.0 << 120.5 << QStringLiteral("0.00 # 120.50");
    QTest::newRow("negative") << -12.3456 << -0.5 << QStringLiteral("-12.35 # -0.50");
    QTest::newRow("large") << 1e6 << 2.5e6 << QStringLiteral("1000000.00 # 2500000.00");
}

void TestInterval::toStringForms()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, numbers);

    const Interval i(low, high);
    QString right = numbers;
    // The arrow points right for toString(false) and left for toString(true); the rows show
    // rounding to two places, -12.3456 to -12.35, and no grouping of thousands.
    right.replace('#', QChar(0x2192));
    QString left = numbers;
    left.replace('#', QChar(0x2190));
    QCOMPARE(i.toString(false), right);
    QCOMPARE(i.toString(true), left);
}

void TestInterval::streamLayout()
{
    const Interval i(1, 2);
    // written comes from streambytes.h and its second argument sets the byte order; in the
    // little-endian form each value's eight bytes are reversed, low end still first.
    QCOMPARE(written(i), QByteArray::fromHex("3ff0000000000000 4000000000000000"));
    QCOMPARE(written(i, QDataStream::LittleEndian),
             QByteArray::fromHex("000000000000f03f 0000000000000040"));

    Interval back(0, 0);
    QByteArray bytes = QByteArray::fromHex("c004000000000000 4059000000000000");
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    s >> back;
    QCOMPARE(s.status(), QDataStream::Ok);
    QCOMPARE(back.low(), -2.5);
    QCOMPARE(back.high(), 100.0);
}

void TestInterval::readRefusedPairKeepsValueAndConsumesBytes()
{
    // (5, 3) followed by a marker that must still be readable.
    QByteArray bytes = QByteArray::fromHex("4014000000000000 4008000000000000 0000002a");
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_5_1);
    Interval i(1, 2);
    ErrorCapture capture;
    // The pair is refused and the interval keeps (1, 2), yet both doubles are consumed: the marker
    // after them still reads as 42.
    s >> i;
    QCOMPARE(capture.lines(), QStringList{setRefusal});
    QCOMPARE(i.low(), 1.0);
    QCOMPARE(i.high(), 2.0);
    qint32 marker = 0;
    s >> marker;
    QCOMPARE(marker, 42);
    QCOMPARE(s.status(), QDataStream::Ok);
}

QTEST_GUILESS_MAIN(TestInterval)
#include "tst_interval.moc"
