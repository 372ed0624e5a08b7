/*
 * Builds the exact bytes of small instrument files for tests. A binary sounding file is a 335-byte
 * header with little-endian 32-bit fields at fixed offsets, followed by records whose width the
 * header's marker chooses. d2dBytes joins d2dHeaderBytesOf with one appendD2dRecord call per
 * record, and d2dRecords makes records whose values step apart. Text files hold
 * whitespace-separated numbers, and writeFixture puts any result on disk.
 */
#include "fixturewriter.h"

#include <QFile>
#include <QPair>
#include <QtEndian>

namespace {

void putU32(QByteArray& out, int offset, quint32 value)
{
    // Writes in place, so offset + 4 must lie inside out; the header is sized to d2dHeaderBytes
    // first for that.
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(out.data()) + offset);
}

void appendU32(QByteArray& out, quint32 value)
{
    uchar bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

QByteArray number(double v)
{
    // 17 significant digits make each double read back unchanged; for example, 0.1 prints as
    // 0.10000000000000001.
    return QByteArray::number(v, 'g', 17);
}

} // namespace

int d2dRecordBytes(quint8 marker)
{
    // Any marker but 0xDD gets the wide layout: 1 enabled byte, four 4-byte electrodes and five
    // 4-byte values make 37 bytes, while one-byte electrodes make 25.
    return marker == 0xDD ? 25 : 37;
}

QByteArray d2dHeaderBytesOf(const D2dHeader& header, int recordCount)
{
    QByteArray out(d2dHeaderBytes, '\0');
    out[0] = char(header.marker);
    // A negative count writes the real record count; any other count is written as given, even
    // when it differs from the records that follow.
    putU32(out, 1, quint32(header.count < 0 ? recordCount : header.count));
    out[255] = char(header.deviation);
    out[256] = char(header.minStacking);
    out[257] = char(header.maxStacking);
    out[258] = char(header.pulseCode);
    out[259] = char(header.outputLevel);
    out[261] = char(header.arrayCode);
    putU32(out, 263, header.spacingMm);
    return out;
}

void appendD2dRecord(QByteArray& out, quint8 marker, const D2dRecord& r)
{
    out.append(char(r.enabled));
    for (quint32 electrode : {r.a, r.m, r.n, r.b}) {
        if (marker == 0xDD)
            out.append(char(quint8(electrode)));
        else
            appendU32(out, electrode);
    }
    for (quint32 value : {r.ipIntegral, r.rxVoltage, r.txCurrent, r.quality, r.unused})
        appendU32(out, value);
}

QByteArray d2dBytes(const D2dHeader& header, const QVector<D2dRecord>& records)
{
    QByteArray out = d2dHeaderBytesOf(header, records.size());
    out.reserve(d2dHeaderBytes + records.size() * d2dRecordBytes(header.marker));
    for (const D2dRecord& r : records)
        appendD2dRecord(out, header.marker, r);
    return out;
}

QVector<D2dRecord> d2dRecords(const QVector<QVector<quint32>>& quads, quint32 rxVoltage,
                              qint32 rxStep, quint32 txCurrent, quint32 txStep,
                              quint32 qualityStep)
{
    QVector<D2dRecord> records;
    quint32 step = 0;
    for (const QVector<quint32>& q : quads) {
        D2dRecord r;
        r.a = q[0];
        r.m = q[1];
        r.n = q[2];
        r.b = q[3];
        // Signed arithmetic lets a negative rxStep lower the voltage; with rxVoltage 1000 and
        // rxStep -100, the third record (step 2) gets 800.
        r.rxVoltage = quint32(qint32(rxVoltage) + rxStep * qint32(step));
        r.txCurrent = txCurrent + txStep * step;
        r.quality = qualityStep * step;
        records << r;
        ++step;
    }
    return records;
}

QByteArray abmnuiLineBytes(const AbmnuiLine& l)
{
    return number(l.a) + ' ' + number(l.b) + ' ' + number(l.m) + ' ' + number(l.n) + ' '
           + number(l.u) + ' ' + number(l.i) + '\n';
}

QByteArray abmnuiBytes(const QVector<AbmnuiLine>& lines, const QByteArray& header)
{
    QByteArray out = header + '\n';
    for (const AbmnuiLine& l : lines)
        out += abmnuiLineBytes(l);
    return out;
}

QByteArray topBytes(const QVector<QPair<double, double>>& points)
{
    QByteArray out;
    for (const auto& p : points)
        out += number(p.first) + '\t' + number(p.second) + '\n';
    return out;
}

bool writeFixture(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write or a failed flush gives false.
    return file.write(bytes) == bytes.size() && file.flush();
}
