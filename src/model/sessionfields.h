#pragma once

#include "sessionrecords.h"

#include <QtEndian>

#include <cstring>

// Field order of the session records, written once and used by both readers:
// the QDataStream readers of single records (sessionrecords.cpp) and the
// decoder of whole files (sessionfile.cpp), which takes the fields straight
// from the file's bytes because a stream is far slower on large sessions.
//
// `In` is a QDataStream or a SessionByteReader; readContainer reads a stored
// count and its elements and has one overload per reader.

// Reads the fixed encoding of session files (big-endian, every float stored
// as an 8-byte double, QDate and QTime as 32-bit numbers) from memory with
// the rules of a QDataStream: past the end every value reads as 0 and the
// reader is flagged, as a stream is set to ReadPastEnd.
class SessionByteReader
{
public:
    SessionByteReader(const char* begin, const char* end)
        : start(begin), p(begin), end(end)
    {
    }

    qint64 left() const { return end - p; }
    qint64 offset() const { return p - start; }
    const char* position() const { return p; }
    // Moves to offset (not beyond the end).
    void moveTo(qint64 offset) { p = start + qMin<qint64>(offset, end - start); }
    void moveToEnd() { p = end; }

    bool pastEnd() const { return failed; }
    void setPastEnd() { failed = true; }
    // Containers read with a clean flag and give an earlier failure back
    // afterwards, as Qt's container readers treat a stream's status.
    bool takeFlag()
    {
        const bool was = failed;
        failed = false;
        return was;
    }
    void restoreFlag(bool was) { failed = failed || was; }

    SessionByteReader& operator>>(quint8& v) { return read(v); }
    SessionByteReader& operator>>(qint8& v) { return read(v); }
    SessionByteReader& operator>>(quint16& v) { return read(v); }
    SessionByteReader& operator>>(qint16& v) { return read(v); }
    SessionByteReader& operator>>(quint32& v) { return read(v); }
    SessionByteReader& operator>>(qint32& v) { return read(v); }
    SessionByteReader& operator>>(bool& v)
    {
        quint8 b = 0;
        read(b);
        v = b != 0;
        return *this;
    }
    SessionByteReader& operator>>(float& v)
    {
        quint64 bits = 0;
        read(bits);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        v = float(d);
        return *this;
    }
    // A Julian day of 0 is a null date.
    SessionByteReader& operator>>(QDate& v)
    {
        quint32 jd = 0;
        read(jd);
        v = jd != 0 ? QDate::fromJulianDay(jd) : QDate();
        return *this;
    }
    // 0xFFFFFFFF milliseconds is a null time.
    SessionByteReader& operator>>(QTime& v)
    {
        quint32 ms = 0;
        read(ms);
        v = QTime::fromMSecsSinceStartOfDay(int(ms));
        return *this;
    }

private:
    template <typename T>
    SessionByteReader& read(T& v)
    {
        if (end - p >= qint64(sizeof(T))) {
            v = qFromBigEndian<T>(p);
            p += sizeof(T);
        } else {
            // A stream takes what is left and reads 0.
            v = 0;
            p = end;
            failed = true;
        }
        return *this;
    }

    const char* start;
    const char* p;
    const char* end;
    bool failed = false;
};

void readContainer(QDataStream& s, QMap<quint8, quint8>& map);
void readContainer(QDataStream& s, QVector<float>& values);
void readContainer(QDataStream& s, QVector<ProtocolStep>& steps);
void readContainer(QDataStream& s, QMap<quint16, ElectrodePoint>& points);
void readContainer(QDataStream& s, QList<q7vSessionDataUnit>& units);
void readContainer(SessionByteReader& in, QMap<quint8, quint8>& map);
void readContainer(SessionByteReader& in, QVector<float>& values);
void readContainer(SessionByteReader& in, QVector<ProtocolStep>& steps);
void readContainer(SessionByteReader& in, QMap<quint16, ElectrodePoint>& points);
void readContainer(SessionByteReader& in, QList<q7vSessionDataUnit>& units);

template <typename In>
void readFields(In& in, SessionHeader& h)
{
    // The map comes before the float and the vector.
    in >> h.cableSpacing >> h.cables >> h.spareInt1 >> h.spareInt2;
    readContainer(in, h.spareMap);
    in >> h.spareFloat;
    readContainer(in, h.spareFloats);
}

template <typename In>
void readFields(In& in, ProtocolStep& p)
{
    in >> p.arrayCode >> p.count;
}

template <typename In>
void readFields(In& in, ElectrodePoint& p)
{
    in >> p.x >> p.y >> p.z;
}

template <typename In>
void readFields(In& in, SessionElectrodes& e)
{
    in >> e.a >> e.b >> e.m >> e.n >> e.spareByte;
}

template <typename In>
void readFields(In& in, AcquisitionSettings& a)
{
    in >> a.pulseCode >> a.ip >> a.ipWindows >> a.deviation >> a.minStacking >> a.maxStacking
        >> a.outputLevel;
}

template <typename In>
void readFields(In& in, SessionResult& r)
{
    // rxSelfPot and the IP values come before m.
    in >> r.txVoltage >> r.txCurrent >> r.rxVoltage >> r.rxSelfPot;
    readContainer(in, r.ipSamples);
    in >> r.m >> r.q >> r.valid;
    readFields(in, r.settings);
}

template <typename In>
void readFields(In& in, q7vSessionDataUnit& u)
{
    in >> u.spareA >> u.spareB >> u.k >> u.rho >> u.stepMask >> u.spareFlag1 >> u.spareFlag2;
    readFields(in, u.electrodes);
    readFields(in, u.result);
}

template <typename In>
void readFields(In& in, SessionGps& g)
{
    in >> g.spareFlag1 >> g.spareFlag2 >> g.latitude >> g.longitude >> g.date >> g.time;
}
