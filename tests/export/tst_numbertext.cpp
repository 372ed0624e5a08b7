/*
 * Checks that NumberText writes numbers exactly as the toolkit does: writeNumber against the
 * QTextStream default and QString::arg with 'g' and six digits, and writeFixed against
 * QString::number with 'f'. Each writer fills a caller's char buffer and returns the length, which
 * the helpers wrap as a QString. Fixed rows pin rounding and the switch between plain and exponent
 * forms, then seeded random values from several families are compared in bulk. A last test runs
 * TextBuffer over a QTextStream and compares its output with the same items streamed directly.
 */
#include "numbertext.h"
#include "textbuffer.h"

#include <QRandomGenerator64>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// What the toolkit writes: the stream's default notation, QString::arg with
// 'g' and six digits, QString::number with fixed decimals.
QString streamed(double v)
{
    QString text;
    QTextStream out(&text);
    out << v;
    // Flushing moves the stream's pending text into the string before it is returned.
    out.flush();
    return text;
}

QString number(double v)
{
    char text[NumberText::maxLength];
    // The returned count is used as the length, so the buffer needs no terminator; maxLength
    // bounds what a single value may take.
    return QString::fromLatin1(text, NumberText::writeNumber(text, v));
}

QString fixed(double v, int decimals)
{
    char text[NumberText::maxLength];
    return QString::fromLatin1(text, NumberText::writeFixed(text, v, decimals));
}

double fromBits(quint64 bits)
{
    double v;
    // Copying the bits avoids an aliasing cast and lets any pattern through, including NaNs,
    // infinities and subnormals.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Values that make formatters differ: every exponent, decimals of up to
// seven significant digits ending in 5 (ties, some of them exact in binary),
// multiples of 1/1024 and of 1/16, integers near the form switch.
QVector<double> randomValues(int count)
{
    // A fixed seed makes every run produce the same values, so a reported mismatch can be
    // reproduced.
    QRandomGenerator64 random(20261214);
    QVector<double> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) {
        const quint64 r = random.generate();
        double v = 0.0;
        switch (i % 6) {
        case 0:
            v = fromBits(r); // any double, NaNs and infinities included
            break;
        case 1: // seven digits ending in 5, times a power of ten
            // The mantissa runs from 1000005 to 9999995 in steps of 10; int(r >> 40) is
            // nonnegative, so the exponent is -20 to 19, giving, for instance, 1000005e-20 up to
            // 9999995e19.
            v = double(1000000 + (r % 900000) * 10 + 5) * std::pow(10.0, int(r >> 40) % 40 - 20);
            break;
        case 2:
            // The integers run from -1000000000 to 999999999; dividing by 1024 keeps them exact in
            // binary.
            v = double(qint64(r % 2000000000) - 1000000000) / 1024.0;
            break;
        case 3:
            v = double(qint64(r % 200000000) - 100000000) / 16.0;
            break;
        case 4:
            // Integers from 0 to 19999999 straddle 1e6 and 1e7, where six-digit notation moves to
            // the exponent form.
            v = double(r % 20000000);
            break;
        default: // a measured-looking value
            // The base runs from -5000 to 4999.9999 in steps of 0.0001, scaled by a power of ten
            // from -6 to 5.
            v = (double(r % 100000000) / 1e4 - 5000.0) * std::pow(10.0, int(r >> 50) % 12 - 6);
        }
        // i % 12 == 7 implies i % 6 == 1, so only every other tie value is negated; the other
        // families get their signs from their own formulas.
        values.append(i % 12 == 7 ? -v : v);
    }
    return values;
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void asTheToolkit_data();
    void asTheToolkit();
    void randomValuesAsTheStream();
    void randomValuesAsFixed();
    void bufferHandsOnInPieces();
};

void TestNumberText::asTheToolkit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero loses its sign, and a negative NaN prints like a positive one.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("nan") << nan << "nan";
    QTest::newRow("negative nan") << -nan << "nan";
    QTest::newRow("inf") << inf << "inf";
    QTest::newRow("-inf") << -inf << "-inf";
    QTest::newRow("six digits") << 12.3456789 << "12.3457";
    QTest::newRow("short") << 0.02 << "0.02";
    QTest::newRow("last fixed") << 999999.4 << "999999";
    // 999999.5 rounds to 1000000, seven digits, so the form is chosen after rounding and becomes
    // 1e+06.
    QTest::newRow("rounds to exponent") << 999999.5 << "1e+06";
    QTest::newRow("first exponent") << 1e6 << "1e+06";
    QTest::newRow("all digits") << 1234567.0 << "1.23457e+06";
    QTest::newRow("integer fixed") << 100000.0 << "100000";
    QTest::newRow("small fixed") << 0.0001 << "0.0001";
    QTest::newRow("small exponent") << 0.00001 << "1e-05";
    // Here rounding gives 1.00000e-4, whose exponent -4 still takes the plain form, unlike 1e-05.
    QTest::newRow("rounds up to fixed") << 0.000099999999 << "0.0001";
    QTest::newRow("three exponent digits") << 1.5e-100 << "1.5e-100";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.79769e+308";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4.94066e-324";
    QTest::newRow("subnormal") << 1e-310 << "1e-310";
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "2.22507e-308";
    QTest::newRow("seventeen digits") << 0.30000000000000004 << "0.3";
    QTest::newRow("carry through nines") << 99.99996 << "100";
    QTest::newRow("just below a tie") << 1.2345649999999 << "1.23456";
    // Exact halves round away from zero, not to even.
    QTest::newRow("integer tie") << 1234565.0 << "1.23457e+06";
    QTest::newRow("negative integer tie") << -1234565.0 << "-1.23457e+06";
    QTest::newRow("half tie") << 123456.5 << "123457";
    // 12345.25 is exact in binary; rounding away from zero gives 12345.3 where rounding half to
    // even would give 12345.2.
    QTest::newRow("quarter tie") << 12345.25 << "12345.3";
    QTest::newRow("tie to exponent") << 9999995.0 << "1e+07";
    QTest::newRow("tie of 1/1024") << 1.0009765625 << "1.00098";
    // The stored double for 0.1234565 lies just below the tie, so it rounds down.
    QTest::newRow("not a tie") << 0.1234565 << "0.123456";
    QTest::newRow("huge integer") << 1e23 << "1e+23";
}

void TestNumberText::asTheToolkit()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(streamed(value), text);
    QCOMPARE(number(value), text);
    QCOMPARE(number(value), QStringLiteral("%1").arg(value, 0, 'g', 6));
    for (int decimals : {0, 3, 4, 6})
        QCOMPARE(fixed(value, decimals), QString::number(value, 'f', decimals));
}

void TestNumberText::randomValuesAsTheStream()
{
    const QVector<double> values = randomValues(300000);
    int mismatches = 0;
    for (double v : values) {
        const QString expected = streamed(v);
        // Every mismatch is counted, but only the first five are logged, so one wide fault does
        // not flood the output.
        if (number(v) != expected && ++mismatches <= 5)
            qWarning("%.17g: %s, not %s", v, qPrintable(number(v)), qPrintable(expected));
        // Floats reach the stream as doubles.
        const float f = float(v);
        if (number(double(f)) != streamed(double(f)) && ++mismatches <= 5)
            qWarning("float %.9g differs", double(f));
    }
    QCOMPARE(mismatches, 0);
}

void TestNumberText::randomValuesAsFixed()
{
    const QVector<double> values = randomValues(200000);
    int mismatches = 0;
    for (double v : values) {
        if (std::fabs(v) > 1e30)
            continue; // positions are never that far
        for (int decimals : {3, 4, 6}) {
            const QString expected = QString::number(v, 'f', decimals);
            if (fixed(v, decimals) != expected && ++mismatches <= 5)
                qWarning("%.17g with %d decimals: %s, not %s", v, decimals,
                         qPrintable(fixed(v, decimals)), qPrintable(expected));
        }
    }
    QCOMPARE(mismatches, 0);
}

void TestNumberText::bufferHandsOnInPieces()
{
    // Far more than one piece, with the stream's own text of every value.
    const QVector<double> values = randomValues(20000);
    QString expected;
    QTextStream direct(&expected);
    QString text;
    QTextStream out(&text);
    {
        // The braces end the buffer's life before out is flushed, so whatever it still holds must
        // reach out by then for the texts to match.
        TextBuffer buffer(&out);
        for (int i = 0; i < values.size(); ++i) {
            buffer << i << ' ' << values[i] << "; " << float(values[i]) << '\n';
            direct << i << ' ' << values[i] << "; " << float(values[i]) << '\n';
        }
        // -2147483647 - 1 is the smallest int, written without an overflowing literal, and the
        // two-byte UTF-8 character checks non-ASCII text.
        buffer << -2147483647 - 1 << QString::fromUtf8("\xcf\x81") << QLatin1String("\n");
        direct << -2147483647 - 1 << QString::fromUtf8("\xcf\x81") << QLatin1String("\n");
    }
    out.flush();
    direct.flush();
    // Checking the size guards against both texts being equally short or empty.
    QVERIFY(text.size() > 200000);
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
