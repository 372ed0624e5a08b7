#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Builders of small instrument files for the tests and benchmarks, laid out
// byte for byte as the instruments write them.

// Header fields of a binary sounding file (*.d2d) that the program reads.
struct D2dHeader
{
    quint8 marker = 0x7A;     // 0x7A: 37-byte records; 0xDD: 25-byte records
    qint32 count = -1;        // record count; -1: the number of records given
    quint8 deviation = 0;     // %
    quint8 minStacking = 0;
    quint8 maxStacking = 0;
    quint8 pulseCode = 0;     // 0 to 7
    quint8 outputLevel = 0;   // index 0 to 21
    quint8 arrayCode = 0;     // 0 to 7
    quint32 spacingMm = 1000; // electrode spacing, mm
};

// One record; electrode numbers count from 1, 0 for a remote N or B. The
// 25-byte variant keeps the low byte of each electrode number.
struct D2dRecord
{
    quint8 enabled = 1;
    quint32 a = 1, m = 2, n = 3, b = 4;
    quint32 ipIntegral = 0; // x 1000
    quint32 rxVoltage = 0;  // mV x 1000
    quint32 txCurrent = 0;  // mA x 1000
    quint32 quality = 0;    // % x 1000
    quint32 unused = 0;
};

const int d2dHeaderBytes = 335;
int d2dRecordBytes(quint8 marker);

QByteArray d2dHeaderBytesOf(const D2dHeader& header, int recordCount);
// Appends one record in the layout of the marker's variant.
void appendD2dRecord(QByteArray& out, quint8 marker, const D2dRecord& record);
QByteArray d2dBytes(const D2dHeader& header, const QVector<D2dRecord>& records);
// One record per electrode quad {a, m, n, b}; the received voltage, the
// current and the quality change by their steps from record to record, so
// that every column differs.
QVector<D2dRecord> d2dRecords(const QVector<QVector<quint32>>& quads, quint32 rxVoltage,
                              qint32 rxStep, quint32 txCurrent, quint32 txStep,
                              quint32 qualityStep);

// One line of a text measurement file: A, B, M, N [m], U [mV], I [mA].
struct AbmnuiLine
{
    double a = 0, b = 0, m = 0, n = 0, u = 0, i = 0;
};

// One data line: A, B, M, N [m], U [mV], I [mA].
inline AbmnuiLine abmnuiLine(double a, double b, double m, double n, double u, double i)
{
    AbmnuiLine l;
    l.a = a;
    l.b = b;
    l.m = m;
    l.n = n;
    l.u = u;
    l.i = i;
    return l;
}

// A text measurement file with the given header line and data lines, each
// line ended by '\n'.
QByteArray abmnuiBytes(const QVector<AbmnuiLine>& lines, const QByteArray& header = "abmnui");
QByteArray abmnuiLineBytes(const AbmnuiLine& line);

// One topography point per line: position and height [m].
QByteArray topBytes(const QVector<QPair<double, double>>& points);

// Writes bytes to a file, replacing it; false on failure.
bool writeFixture(const QString& path, const QByteArray& bytes);
