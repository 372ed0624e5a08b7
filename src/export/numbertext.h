#pragma once

#include <QString>

// Number texts of the export files, byte for byte those of QTextStream and
// QString::number, without their per-number locale work. Both round a
// decimal tie (a value exactly halfway between two texts) away from zero,
// where the C library rounds it to even.
namespace NumberText {

// Room for the longest text of either function below.
constexpr int maxLength = 400;

// QTextStream's default notation: six significant digits, the shorter of
// fixed and exponent form ("0.02", "12.3457", "1e+06", "1.5e-05"), trailing
// zeros dropped; "0" for both zeros, "nan", "inf", "-inf". Writes at most
// maxLength characters (no terminating zero) and returns their number.
int writeNumber(char* text, double value);

// QString::number(value, 'f', decimals) for 0 to 6 decimals ("-0.000" for a
// small negative value, "0.000" for both zeros).
int writeFixed(char* text, double value, int decimals);

inline void appendNumber(QString& text, double value)
{
    char buffer[maxLength];
    text.append(QLatin1String(buffer, writeNumber(buffer, value)));
}

inline void appendFixed(QString& text, double value, int decimals)
{
    char buffer[maxLength];
    text.append(QLatin1String(buffer, writeFixed(buffer, value, decimals)));
}

} // namespace NumberText
