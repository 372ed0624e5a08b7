#include "sessionimport.h"

#include "constants.h"
#include "zanmanager.h"

#include <QBuffer>
#include <QFile>

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Where the session's readers place the remote electrodes.
const double remoteTxPosition = 1e15;
const double remoteRxPosition = 1e20;

MeasurementInfo sessionInfo(const SessionFile& session)
{
    MeasurementInfo info;
    info.instrumentType = 2;
    info.cableInfo = session.cableInfo;
    if (session.gps.date.isValid())
        info.date = session.gps.date;
    if (session.gps.time.isValid())
        info.time = session.gps.time;
    info.gpsPosition = QPointF(session.gps.latitude, session.gps.longitude);
    return info;
}

ZanUnit sessionSample(const q7vSessionDataUnit& unit, double a, double b, double m, double n,
                      quint16 pulse, const IpWindow& window)
{
    const SessionResult& r = unit.result;
    const AcquisitionSettings& s = r.settings;

    QVector<QPointF> windows;
    windows.reserve(r.ipSamples.size());
    for (float v : r.ipSamples)
        windows.append(QPointF(s.windowTime, v));
    const IpData ipData(s.startTime, windows);

    MeasurementOptions options;
    options.pulse = pulse;
    options.pause = s.ip ? quint16(s.startTime + s.gapTime + s.ipWindows * s.windowTime)
                         : s.startTime;
    options.ip = s.ip;
    options.minStacking = quint8(s.minStacking);
    options.maxStacking = quint8(s.maxStacking);
    options.outputLevel = quint8(s.outputLevel);
    options.deviation = s.deviation;

    return ZanUnit(a, b, m, n, r.txCurrent, r.txVoltage, r.rxVoltage, r.rxSelfPot, r.q, ipData,
                   window, options);
}

// x of the electrode with the given index (key index + 1); 0 without coordinates.
double electrodeX(const QMap<quint16, ElectrodePoint>& points, quint16 index)
{
    const int key = int(index) + 1;
    if (key > 0xFFFF)
        return 0.0;
    const auto it = points.constFind(quint16(key));
    return it == points.constEnd() ? 0.0 : double(it->x);
}

// Big-endian fields of a session stream (version 12: every float stored as
// an 8-byte double), decoded straight from the file's bytes.
class SessionBytes
{
public:
    SessionBytes(const QByteArray& bytes, qint64 pos)
        : p(reinterpret_cast<const uchar*>(bytes.constData()) + pos),
          end(reinterpret_cast<const uchar*>(bytes.constData()) + bytes.size())
    {
    }

    qint64 left() const { return end - p; }
    qint64 offset(const QByteArray& bytes) const
    {
        return p - reinterpret_cast<const uchar*>(bytes.constData());
    }
    quint8 u8() { return *p++; }
    bool boolean() { return *p++ != 0; }
    quint16 u16()
    {
        const quint16 v = qFromBigEndian<quint16>(p);
        p += 2;
        return v;
    }
    quint32 u32()
    {
        const quint32 v = qFromBigEndian<quint32>(p);
        p += 4;
        return v;
    }
    float real()
    {
        const quint64 bits = qFromBigEndian<quint64>(p);
        p += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return float(d);
    }

private:
    const uchar* p;
    const uchar* end;
};

// Bytes of a measurement without IP values, and per IP value.
const qint64 measurementBytes = 113;
const qint64 ipValueBytes = 8;

// Reads the measurement list at the stream's position exactly as its
// QDataStream reader does (every value through the stream is far slower on
// large sessions): a list that does not fit into the bytes left, or that
// ends early, reads as empty and leaves the stream at its end, past it.
void readMeasurements(QDataStream& stream, const QByteArray& bytes,
                      QList<q7vSessionDataUnit>& units)
{
    units.clear();
    QIODevice* device = stream.device();
    SessionBytes in(bytes, device->pos());
    const auto fail = [&] {
        units.clear();
        device->seek(bytes.size());
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadPastEnd);
    };
    if (in.left() < 4)
        return fail();
    const quint32 count = in.u32();
    if (qint64(count) * measurementBytes > in.left())
        return fail();
    units.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        if (in.left() < 44 + 4 * 8 + 4)
            return fail();
        q7vSessionDataUnit u;
        u.spareA = in.real();
        u.spareB = in.real();
        u.k = in.real();
        u.rho = in.real();
        u.stepMask = in.u8();
        u.spareFlag1 = in.boolean();
        u.spareFlag2 = in.boolean();
        u.electrodes.a = in.u16();
        u.electrodes.b = in.u16();
        u.electrodes.m = in.u16();
        u.electrodes.n = in.u16();
        u.electrodes.spareByte = qint8(in.u8());
        SessionResult& r = u.result;
        r.txVoltage = in.real();
        r.txCurrent = in.real();
        r.rxVoltage = in.real();
        r.rxSelfPot = in.real();
        const quint32 values = in.u32();
        if (qint64(values) * ipValueBytes > in.left() - (measurementBytes - 80))
            return fail();
        r.ipSamples.resize(int(values));
        for (float& v : r.ipSamples)
            v = in.real();
        r.m = in.real();
        r.q = in.real();
        r.valid = in.boolean();
        AcquisitionSettings& a = r.settings;
        a.pulseCode = qint16(in.u16());
        a.ip = in.boolean();
        a.ipWindows = qint16(in.u16());
        a.deviation = in.real();
        a.minStacking = qint8(in.u8());
        a.maxStacking = qint8(in.u8());
        a.outputLevel = qint8(in.u8());
        units.append(u);
    }
    device->seek(in.offset(bytes));
}

} // namespace

void readSessionStream(QDataStream& stream, const QByteArray& bytes, SessionFile& session)
{
    // The file in order, as SessionFile's reader reads it, with the
    // measurement list decoded from the bytes.
    stream >> session.magic >> session.header >> session.protocol;
    const QDataStream::Status before = stream.status();
    stream >> session.cableInfo;
    if (before == QDataStream::Ok && stream.status() == QDataStream::ReadCorruptData) {
        // A grounding count that does not fit: the rest reads as a file that
        // ends inside the grounding list.
        session.cableInfo = CableInfo();
        stream.device()->seek(bytes.size());
        stream.resetStatus();
        stream.setStatus(QDataStream::ReadPastEnd);
    }
    stream >> session.electrodePoints;
    const QDataStream::Status beforeList = stream.status();
    if (beforeList != QDataStream::Ok)
        stream.resetStatus();
    readMeasurements(stream, bytes, session.measurements);
    if (beforeList != QDataStream::Ok) {
        stream.resetStatus();
        stream.setStatus(beforeList);
    }
    stream >> session.gps;
}

bool readSessionFile(const QString& path, SessionFile& session)
{
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
        file.close();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(sessionStreamVersion);
    readSessionStream(stream, bytes, session);
    return true;
}

int sessionArrayType(quint8 arrayCode)
{
    static const int types[] = {1, 3, 5, 7, 9, 11, 12, 13, 15, 15, 15,
                                15, 2, 4, 6, 8, 10, 14, 16, 16, 16, 16};
    return arrayCode < sizeof(types) / sizeof(types[0]) ? types[arrayCode] : 0;
}

bool isStraightLine(const QMap<quint16, ElectrodePoint>& points)
{
    bool first = true;
    double y0 = 0.0;
    double z0 = 0.0;
    for (auto it = points.constBegin(); it != points.constEnd(); ++it) {
        if (it.key() == remoteTxElectrode || it.key() == remoteRxElectrode)
            continue;
        if (first) {
            y0 = it->y;
            z0 = it->z;
            first = false;
            continue;
        }
        if (!(std::fabs(it->y - y0) <= 0.01 && std::fabs(it->z - z0) <= 0.01))
            return false;
    }
    return true;
}

bool sessionDataSets(const SessionFile& session, const QString& fileName, const IpWindow& window,
                     QList<ZanManager*>& managers, QList<ZanFileInfo>& infos)
{
    const QMap<quint16, ElectrodePoint>& points = session.electrodePoints;
    MeasurementInfo info = sessionInfo(session);

    if (points.isEmpty()) {
        // One data set per protocol step, positions from index and spacing.
        const double spacing = session.header.cableSpacing;
        const int electrodes = session.header.cables * 32;
        info.cableSpacing = spacing;
        QStringList names;
        for (int k = 0; k < session.protocol.size(); ++k) {
            const ProtocolStep& step = session.protocol.at(k);
            ZanFileInfo row;
            row.fileName = fileName + QStringLiteral(" : %1").arg(k + 1);
            names.append(row.fileName);
            row.arrayName = arrayTypeName(sessionArrayType(step.arrayCode));
            row.electrodes = electrodes;
            row.spacing = spacing;
            row.samples = step.count;
            infos.append(row);
        }
        for (int k = 0; k < session.protocol.size(); ++k) {
            // The step mask has eight bits: later steps collect nothing.
            const quint8 bit = k < 8 ? quint8(1u << k) : 0;
            QList<ZanUnit> samples;
            for (const q7vSessionDataUnit& unit : session.measurements) {
                if (!unit.result.valid || !(unit.stepMask & bit))
                    continue;
                const SessionElectrodes& e = unit.electrodes;
                const double a = e.a == remoteTxElectrode ? remoteTxPosition : e.a * spacing;
                const double m = e.m == remoteRxElectrode ? remoteRxPosition : e.m * spacing;
                const quint16 pulse = quint16(unit.result.settings.pulseCode * 20 + 40);
                samples.append(sessionSample(unit, a, e.b * spacing, m, e.n * spacing, pulse, window));
            }
            info.arrayType = sessionArrayType(session.protocol.at(k).arrayCode);
            managers.append(new ZanManager(samples, info, names.at(k)));
        }
        return true;
    }

    if (!isStraightLine(points))
        return false;

    // One data set for the whole file, positions from the x coordinates.
    int electrodes = 0;
    for (auto it = points.constBegin(); it != points.constEnd(); ++it)
        if (it.key() != remoteTxElectrode && it.key() != remoteRxElectrode)
            ++electrodes;
    info.cableSpacing = 0.0;
    info.arrayType = 0;
    ZanFileInfo row;
    row.fileName = fileName;
    row.arrayName = arrayTypeName(0);
    row.electrodes = electrodes;
    row.spacing = 0.0;
    row.samples = 0;

    QList<ZanUnit> samples;
    for (const q7vSessionDataUnit& unit : session.measurements) {
        if (!unit.result.valid)
            continue;
        const SessionElectrodes& e = unit.electrodes;
        const double a = e.a == remoteTxElectrode ? remoteTxPosition : electrodeX(points, e.a);
        const double m = e.m == remoteRxElectrode ? remoteRxPosition : electrodeX(points, e.m);
        // The file does not carry the pulse time: every sample gets its default.
        samples.append(sessionSample(unit, a, electrodeX(points, e.b), m, electrodeX(points, e.n),
                                     unit.result.settings.pulseTime, window));
    }
    infos.append(row);
    managers.append(new ZanManager(samples, info, fileName));
    return true;
}
