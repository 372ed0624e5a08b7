/*
 * Reads session files and turns them into ZanManager data sets. readSessionFile loads and decodes
 * the bytes. sessionDataSets then picks one of two layouts. Without electrode coordinates, each
 * protocol step becomes a data set whose positions come from index times cable spacing. With
 * coordinates on a straight line, the whole file becomes one data set whose positions come from x.
 * Both paths build each sample with sessionSample and put remote electrodes at fixed far
 * positions.
 */
#include "sessionimport.h"

#include "constants.h"
#include "zanmanager.h"

#include <QFile>

#include <cmath>

namespace {

// Where the session's readers place the remote electrodes.
const double remoteTxPosition = 1e15;
const double remoteRxPosition = 1e20;

// Metadata shared by every data set of the session. Date and time replace the defaults only when
// the GPS record holds valid values, and the position is stored as (latitude, longitude).
// Instrument type 2 is the one instrumentTypeName shows as Brava 64 / Tundo 64.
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
    // Each IP value becomes a point whose x is the common window time and whose y is the value;
    // the decay starts at startTime.
    for (float v : r.ipSamples)
        windows.append(QPointF(s.windowTime, v));
    const IpData ipData(s.startTime, windows);

    MeasurementOptions options;
    options.pulse = pulse;
    // With IP the pause spans the start, the gap and all IP windows, so start 100, gap 20 and 10
    // windows of 20 give 320. Without IP the pause is startTime alone.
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
    // Index 0xFFFF would need key 65536, which no 16-bit key can hold, so it gets 0.
    const int key = int(index) + 1;
    if (key > 0xFFFF)
        return 0.0;
    const auto it = points.constFind(quint16(key));
    return it == points.constEnd() ? 0.0 : double(it->x);
}

} // namespace

bool readSessionFile(const QString& path, SessionFile& session)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file at once; the records are decoded from these bytes.
    const QByteArray bytes = file.readAll();
    file.close();
    // The error is checked after readAll because a failed read shows up only then.
    if (file.error() != QFileDevice::NoError)
        return false;
    // A short or damaged file is used as far as it could be read.
    decodeSessionFile(bytes, session);
    return true;
}

int sessionArrayType(quint8 arrayCode)
{
    // Codes 0 to 21 map to ids through the table; any larger code gives 0, which arrayTypeName
    // shows as Unknown.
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
        // The first line electrode by key sets the reference y and z. The negated test also
        // rejects NaN coordinates, since they fail every comparison.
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
        // Each cable counts 32 electrodes, so 2 cables give 64.
        const int electrodes = session.header.cables * 32;
        info.cableSpacing = spacing;
        QStringList names;
        // Row names are built first so that each manager below gets the same name as its row.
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
                // Remote markers become the far positions. Other indices are 0-based, so index 0
                // sits at 0 and index 5 with spacing 2 sits at 10.
                const double a = e.a == remoteTxElectrode ? remoteTxPosition : e.a * spacing;
                const double m = e.m == remoteRxElectrode ? remoteRxPosition : e.m * spacing;
                // Pulse from the code: code 3 gives 3 · 20 + 40 = 100.
                const quint16 pulse = quint16(unit.result.settings.pulseCode * 20 + 40);
                samples.append(sessionSample(unit, a, e.b * spacing, m, e.n * spacing, pulse, window));
            }
            // arrayType is set on the shared info before each manager, so each step carries its
            // own array type.
            info.arrayType = sessionArrayType(session.protocol.at(k).arrayCode);
            managers.append(new ZanManager(samples, info, names.at(k)));
        }
        return true;
    }

    if (!isStraightLine(points))
        return false;

    // One data set for the whole file, positions from the x coordinates.
    int electrodes = 0;
    // Remote keys are not counted as electrodes.
    for (auto it = points.constBegin(); it != points.constEnd(); ++it)
        if (it.key() != remoteTxElectrode && it.key() != remoteRxElectrode)
            ++electrodes;
    // Zero spacing and array type 0 are stored, and arrayTypeName(0) makes the row name Unknown.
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
