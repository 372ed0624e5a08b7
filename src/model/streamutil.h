#pragma once

#include <QDataStream>
#include <QList>
#include <QString>
#include <QVector>

// Reading containers from files that may be damaged: a stored count is
// accepted only when the bytes left in the stream could hold that many
// elements of at least minElementBytes each. Qt's own container operators
// reserve room for the stored count first, which aborts the program on a
// damaged count of four billion.

// Bytes left in the stream's device, or -1 when the device cannot tell.
qint64 bytesLeft(const QDataStream& s);

// Reads an int32 count. Returns false for a negative count or one that cannot
// fit; the stream is then marked ReadCorruptData and moved to its end, so the
// values after it read as zero.
bool readCount(QDataStream& s, qint64 minElementBytes, qint32& count);

// Reads a QString as QDataStream writes it (a byte length, then UTF-16 code
// units). A length that the bytes left cannot hold marks the stream
// ReadCorruptData before anything is reserved; Qt's own reader would set aside
// up to 2 MB first. A null string stays null and an empty one empty.
void readString(QDataStream& s, QString& out);

// Reads a count and then the elements with operator>>; on any failure the
// container is left empty.
template <typename T>
bool readList(QDataStream& s, qint64 minElementBytes, QList<T>& out)
{
    out.clear();
    qint32 n = 0;
    if (!readCount(s, minElementBytes, n))
        return false;
    if (bytesLeft(s) >= 0)
        out.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        T t;
        s >> t;
        if (s.status() != QDataStream::Ok) {
            out.clear();
            return false;
        }
        out.append(t);
    }
    return true;
}

template <typename T>
bool readVector(QDataStream& s, qint64 minElementBytes, QVector<T>& out)
{
    out.clear();
    qint32 n = 0;
    if (!readCount(s, minElementBytes, n))
        return false;
    if (bytesLeft(s) >= 0)
        out.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        T t;
        s >> t;
        if (s.status() != QDataStream::Ok) {
            out.clear();
            return false;
        }
        out.append(t);
    }
    return true;
}
