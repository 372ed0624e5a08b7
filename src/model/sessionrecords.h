#pragma once

#include <QDataStream>
#include <QDate>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTime>
#include <QVector>

// Records of an instrument session file (*.q7vSession). The file is a
// QDataStream of version 12 (QDataStream::Qt_4_6: big-endian, every float
// stored as an 8-byte double, QDate as a 32-bit Julian day, QTime as 32-bit
// milliseconds); sessionfile.h reads and writes the file as a whole.
//
// The readers never fail by themselves: past the end of the data every value
// reads as 0 and a container being read is emptied. A stored container count
// that the bytes left in the stream cannot hold is read like such a short
// file: the container is empty, the stream is moved to its end and set to
// ReadPastEnd, so that everything after it reads as 0. No damaged count
// makes the readers reserve more memory than the data left could fill.

// Electrode indexes reserved for the remote electrodes.
constexpr quint16 remoteTxElectrode = 0xFFFF; // transmitter (current) electrode
constexpr quint16 remoteRxElectrode = 0xFFFE; // receiver (potential) electrode

struct SessionHeader
{
    float cableSpacing = 5.0f; // m
    quint8 cables = 2;         // the line has cables * 32 electrodes
    qint32 spareInt1 = 0;
    qint32 spareInt2 = 0;
    float spareFloat = 0.0f;
    QVector<float> spareFloats;
    QMap<quint8, quint8> spareMap;
};

// One measuring step of the protocol.
struct ProtocolStep
{
    quint8 arrayCode = 0; // instrument array code, see instrumentArrayName
    quint16 count = 0;    // measurements in the step
};

// Coordinates of one electrode, m.
struct ElectrodePoint
{
    ElectrodePoint(float x = 0.0f, float y = 0.0f, float z = 0.0f) : x(x), y(y), z(z) {}

    float x;
    float y;
    float z;
};

// Electrode indexes along the line, counted from 0; remoteTxElectrode and
// remoteRxElectrode mark the remote electrodes.
struct SessionElectrodes
{
    quint16 a = 0;
    quint16 b = 0;
    quint16 m = 0;
    quint16 n = 0;
    qint8 spareByte = 0;
};

// How one measurement was taken. The four times are not stored in the file:
// every record read from a file carries their defaults.
struct AcquisitionSettings
{
    qint16 pulseCode = 2; // pulse lasts pulseCode * 20 + 40 ms
    bool ip = false;
    qint16 ipWindows = 0;
    float deviation = 1.0f; // %
    qint8 minStacking = 3;
    qint8 maxStacking = 5;
    qint8 outputLevel = 25; // %
    quint16 pulseTime = 80;  // ms
    quint16 startTime = 20;  // ms, start of the IP decay; the pause without IP
    quint16 gapTime = 20;    // ms, extra pause when IP is measured
    quint16 windowTime = 20; // ms, duration of one IP window
};

struct SessionResult
{
    float txVoltage = 0.0f; // mV
    float txCurrent = 0.0f; // mA
    float rxVoltage = 0.0f; // mV
    float m = 0.0f;         // chargeability computed by the instrument, mV/V
    float rxSelfPot = 0.0f; // mV
    QVector<float> ipSamples; // mV, one per IP window in time order
    float q = 0.0f;           // quality, relative standard deviation in %
    bool valid = false;
    AcquisitionSettings settings;
};

// One measurement of the session.
class q7vSessionDataUnit
{
public:
    // Stores the electrodes and the spare values and computes k for the
    // electrode positions on a line of the given spacing. A zero spacing
    // leaves the electrodes and k alone and reports the error on stderr.
    // The spareByte inside `electrodes` is replaced by the `spareByte` argument.
    void configure(float cableSpacing, SessionElectrodes electrodes, float spareA, float spareB,
                   quint8 stepMask, qint8 spareByte, bool spareFlag1, bool spareFlag2);
    // rho = |k * rxVoltage / txCurrent|; a zero current gives inf or NaN.
    void computeResistivity();

    float spareA = 0.0f;
    float spareB = 0.0f;
    float k = 1.0f;   // geometric factor
    float rho = 0.0f; // resistivity
    quint8 stepMask = 0; // bit s: the measurement belongs to protocol step s (from 0)
    bool spareFlag1 = false;
    bool spareFlag2 = false;
    SessionElectrodes electrodes;
    SessionResult result;
};

// GPS position and time stamp of the session.
struct SessionGps
{
    void reset() { *this = SessionGps(); }

    bool spareFlag1 = false;
    bool spareFlag2 = false;
    float latitude = 0.0f;
    float longitude = 0.0f;
    QDate date{2000, 1, 1};
    QTime time{0, 0, 0, 0};
};

// One line per step: "i/n <array name> [count]".
QStringList protocolDescription(const QVector<ProtocolStep>& steps);

QDataStream& operator<<(QDataStream& s, const SessionHeader& h);
QDataStream& operator>>(QDataStream& s, SessionHeader& h);
QDataStream& operator<<(QDataStream& s, const ProtocolStep& p);
QDataStream& operator>>(QDataStream& s, ProtocolStep& p);
QDataStream& operator<<(QDataStream& s, const ElectrodePoint& p);
QDataStream& operator>>(QDataStream& s, ElectrodePoint& p);
QDataStream& operator<<(QDataStream& s, const SessionElectrodes& e);
QDataStream& operator>>(QDataStream& s, SessionElectrodes& e);
QDataStream& operator<<(QDataStream& s, const AcquisitionSettings& a);
QDataStream& operator>>(QDataStream& s, AcquisitionSettings& a);
QDataStream& operator<<(QDataStream& s, const SessionResult& r);
QDataStream& operator>>(QDataStream& s, SessionResult& r);
QDataStream& operator<<(QDataStream& s, const q7vSessionDataUnit& u);
QDataStream& operator>>(QDataStream& s, q7vSessionDataUnit& u);
QDataStream& operator<<(QDataStream& s, const SessionGps& g);
QDataStream& operator>>(QDataStream& s, SessionGps& g);

// Readers of the file's containers. Being plain functions, they are chosen
// over Qt's container templates (which reserve the stored count up front),
// so `stream >> protocol` is safe on damaged files wherever this header is
// included. The writers are Qt's: a count, then the elements; a map from
// its largest key to its smallest, as Qt 5 writes maps.
QDataStream& operator>>(QDataStream& s, QVector<ProtocolStep>& steps);
QDataStream& operator>>(QDataStream& s, QMap<quint16, ElectrodePoint>& points);
QDataStream& operator>>(QDataStream& s, QList<q7vSessionDataUnit>& units);
