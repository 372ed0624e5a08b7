/*
 * Streams the measurement record of a data set together with its cable groundings. Every count
 * goes first as a qint32 and is checked by readCount against the byte size of one element. A
 * failed element read empties its list, and reading then continues with the remaining fields. The
 * integer fields are written as qint32 and narrowed back to int on reading.
 */
#include "measurementinfo.h"

#include "streamutil.h"

namespace {

// A grounding record on the stream: resistance as a double (the stream's
// default precision), then the flag.
const qint64 groundingBytes = 9;

void writeGrounding(QDataStream& s, const ElectrodeGrounding& g)
{
    s << g.resistance << g.enabled;
}

void readGrounding(QDataStream& s, ElectrodeGrounding& g)
{
    s >> g.resistance >> g.enabled;
}

} // namespace

QDataStream& operator<<(QDataStream& s, const CableInfo& c)
{
    s << qint32(c.electrodes.size());
    for (const ElectrodeGrounding& g : c.electrodes)
        writeGrounding(s, g);
    writeGrounding(s, c.remoteTx);
    writeGrounding(s, c.remoteRx);
    return s;
}

QDataStream& operator>>(QDataStream& s, CableInfo& c)
{
    // Cleared first, so a count that readCount refuses leaves no electrodes, while the two remote
    // groundings are still read.
    c.electrodes.clear();
    qint32 n = 0;
    if (readCount(s, groundingBytes, n)) {
        if (sizeKnown(s))
            c.electrodes.reserve(n);
        for (qint32 i = 0; i < n; ++i) {
            ElectrodeGrounding g;
            readGrounding(s, g);
            if (s.status() != QDataStream::Ok) {
                c.electrodes.clear();
                break;
            }
            c.electrodes.append(g);
        }
    }
    readGrounding(s, c.remoteTx);
    readGrounding(s, c.remoteRx);
    return s;
}

QDataStream& operator<<(QDataStream& s, const MeasurementInfo& m)
{
    s << qint32(m.instrumentType) << m.date << m.time << m.gpsPosition << m.cableSpacing
      << qint32(m.arrayType);
    s << qint32(m.auxValues.size());
    for (const auto& v : m.auxValues)
        s << v.first << v.second;
    s << m.cableInfo;
    return s;
}

QDataStream& operator>>(QDataStream& s, MeasurementInfo& m)
{
    qint32 instrument = 0;
    qint32 array = 0;
    s >> instrument >> m.date >> m.time >> m.gpsPosition >> m.cableSpacing >> array;
    m.instrumentType = instrument;
    m.arrayType = array;
    m.auxValues.clear();
    qint32 n = 0;
    // 9 bytes per pair: a 1-byte bool and an 8-byte double, in the order the writer puts them.
    if (readCount(s, 9, n)) {
        for (qint32 i = 0; i < n; ++i) {
            bool b = false;
            double d = 0.0;
            s >> b >> d;
            if (s.status() != QDataStream::Ok) {
                m.auxValues.clear();
                break;
            }
            m.auxValues.append(qMakePair(b, d));
        }
    }
    // Read even when the value list failed, keeping the same field order as the writer.
    s >> m.cableInfo;
    return s;
}
