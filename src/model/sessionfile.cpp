#include "sessionfile.h"

#include "sessionfields.h"

#include <QBuffer>
#include <QFile>

#include <QMultiMap>

namespace {

// Smallest size of each element on disk, for judging stored counts.
const qint64 floatBytes = 8;
const qint64 spareMapEntryBytes = 2;
const qint64 protocolStepBytes = 3;
const qint64 electrodeEntryBytes = 2 + 3 * floatBytes;
const qint64 dataUnitBytes = 113; // without its IP values

void readElement(SessionByteReader& in, float& v)
{
    in >> v;
}

void readElement(SessionByteReader& in, quint8& v)
{
    in >> v;
}

template <typename T>
void readElement(SessionByteReader& in, T& record)
{
    readFields(in, record);
}

// Reads a stored element count. A count whose elements cannot fit into the
// bytes left reads like a file that ends inside the container: the reader
// moves to the end, is flagged and 0 is returned. So the count never makes
// room for more elements than the bytes left could hold.
quint32 readCount(SessionByteReader& in, qint64 minElementBytes)
{
    quint32 n = 0;
    in >> n;
    if (in.pastEnd())
        return 0;
    if (qint64(n) * minElementBytes > in.left()) {
        in.moveToEnd();
        in.setPastEnd();
        return 0;
    }
    return n;
}

// A container that cannot be read completely is left empty.
template <typename Sequence>
void readSequence(SessionByteReader& in, qint64 minElementBytes, Sequence& c)
{
    const bool failedBefore = in.takeFlag();
    c.clear();
    const quint32 n = readCount(in, minElementBytes);
    c.reserve(int(n));
    for (quint32 i = 0; i < n; ++i) {
        typename Sequence::value_type t;
        readElement(in, t);
        if (in.pastEnd()) {
            c.clear();
            break;
        }
        c.append(t);
    }
    in.restoreFlag(failedBefore);
}

// Entries with equal keys are all kept, as Qt 5 reads maps.
template <typename K, typename V>
void readMap(SessionByteReader& in, qint64 minEntryBytes, QMap<K, V>& map)
{
    const bool failedBefore = in.takeFlag();
    map.clear();
    const quint32 n = readCount(in, minEntryBytes);
    for (quint32 i = 0; i < n; ++i) {
        K key;
        V value;
        in >> key;
        readElement(in, value);
        if (in.pastEnd()) {
            map.clear();
            break;
        }
        static_cast<QMultiMap<K, V>&>(map).insert(key, value);
    }
    in.restoreFlag(failedBefore);
}

// The grounding record through its own stream reader, on the bytes left.
void readCableInfo(SessionByteReader& in, CableInfo& c)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(in.position(), int(in.left())));
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    s.setVersion(sessionStreamVersion);
    s >> c;
    in.moveTo(in.offset() + buffer.pos());
    if (s.status() == QDataStream::ReadCorruptData) {
        // The grounding count did not fit into the file: read the rest like
        // a file that ends inside the grounding list, so that nothing after
        // it is taken from the wrong bytes.
        c = CableInfo();
        in.moveToEnd();
        in.setPastEnd();
    } else if (s.status() != QDataStream::Ok) {
        in.setPastEnd();
    }
}

} // namespace

void readContainer(SessionByteReader& in, QMap<quint8, quint8>& map)
{
    readMap(in, spareMapEntryBytes, map);
}

void readContainer(SessionByteReader& in, QVector<float>& values)
{
    readSequence(in, floatBytes, values);
}

void readContainer(SessionByteReader& in, QVector<ProtocolStep>& steps)
{
    readSequence(in, protocolStepBytes, steps);
}

void readContainer(SessionByteReader& in, QMap<quint16, ElectrodePoint>& points)
{
    readMap(in, electrodeEntryBytes, points);
}

void readContainer(SessionByteReader& in, QList<q7vSessionDataUnit>& units)
{
    readSequence(in, dataUnitBytes, units);
}

bool decodeSessionFile(const QByteArray& bytes, SessionFile& f, qint64* used)
{
    SessionByteReader in(bytes.constData(), bytes.constData() + bytes.size());
    in >> f.magic;
    readFields(in, f.header);
    readContainer(in, f.protocol);
    readCableInfo(in, f.cableInfo);
    readContainer(in, f.electrodePoints);
    readContainer(in, f.measurements);
    readFields(in, f.gps);
    if (used)
        *used = in.offset();
    return !in.pastEnd();
}

QDataStream& operator<<(QDataStream& s, const SessionFile& f)
{
    return s << f.magic << f.header << f.protocol << f.cableInfo << f.electrodePoints
             << f.measurements << f.gps;
}

QDataStream& operator>>(QDataStream& s, SessionFile& f)
{
    QIODevice* dev = s.device();
    const qint64 start = dev ? dev->pos() : 0;
    const QByteArray bytes = dev ? dev->readAll() : QByteArray();
    qint64 used = 0;
    if (!decodeSessionFile(bytes, f, &used))
        s.setStatus(QDataStream::ReadPastEnd);
    else if (dev && !dev->isSequential())
        dev->seek(start + used); // bytes after the last record stay unread
    return s;
}

QByteArray sessionFileBytes(const SessionFile& f)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(sessionStreamVersion);
    s << f;
    return bytes;
}

bool writeSessionFile(const QString& path, const SessionFile& f)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    s.setVersion(sessionStreamVersion);
    s << f;
    file.close();
    return s.status() == QDataStream::Ok && file.error() == QFileDevice::NoError;
}
