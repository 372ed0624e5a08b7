/*
 * Turns the bytes of a session file into a decoded SessionFile, and that into import data sets
 * with their grid rows. readSessionFile and decodeSession give a SessionFile or a refusal;
 * sessionDataSets is then called on that file. Without electrode coordinates it builds one data
 * set per protocol step, with positions from electrode index times cable spacing. With coordinates
 * it builds a single data set from the x coordinates, or refuses it when the electrodes are not on
 * one line. Allocation failures in decoding or building become an OutOfMemory refusal.
 */
#include "sessionimport.h"

#include "constants.h"
#include "electrodegeometry.h"
#include "filereaders.h"
#include "zanmanager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

namespace {

// Date and time are copied only when valid, so an invalid GPS stamp leaves MeasurementInfo's own
// values; the GPS position stores latitude as x and longitude as y.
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

// Each IP sample becomes one decay window of width windowTime. With IP on, the pause spans start,
// gap and all windows: start 20, gap 10 and 4 windows of 20 give 110; without IP it is just
// startTime.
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
    // Index 0xFFFF would wrap to key 0 in a quint16, so it is read as having no coordinates.
    const int key = int(index) + 1;
    if (key > 0xFFFF)
        return 0.0;
    const auto it = points.constFind(quint16(key));
    return it == points.constEnd() ? 0.0 : double(it->x);
}

} // namespace

SessionReadResult decodeSession(const QByteArray& bytes)
{
    SessionReadResult result;
    // An empty file is refused before decoding is tried.
    if (bytes.isEmpty()) {
        result.refusal = ReadRefusal::Empty;
        return result;
    }
    try {
        // A short or damaged file is used as far as it could be read.
        decodeSessionFile(bytes, result.session);
    } catch (const std::bad_alloc&) {
        // The partly filled session is dropped, so a refused result never carries half-decoded
        // data.
        result.session = SessionFile();
        result.refusal = ReadRefusal::OutOfMemory;
        return result;
    }
    if (result.session.protocol.size() > maxSessionSteps) {
        result.session = SessionFile();
        result.refusal = ReadRefusal::TooManySteps;
    }
    return result;
}

SessionReadResult readSessionFile(const QString& path)
{
    // The whole file at once; the records are decoded from these bytes.
    QByteArray bytes;
    const ReadRefusal refusal = readWholeFile(path, &bytes);
    if (refusal != ReadRefusal::None) {
        SessionReadResult result;
        result.refusal = refusal;
        return result;
    }
    return decodeSession(bytes);
}

int sessionArrayType(quint8 arrayCode)
{
    // Array code to MeasurementInfo array type; codes 8 to 11 all map to 15, 18 to 21 all to 16,
    // and codes from 22 up give 0. For example, code 12 gives 2.
    static const int types[] = {1, 3, 5, 7, 9, 11, 12, 13, 15, 15, 15,
                                15, 2, 4, 6, 8, 10, 14, 16, 16, 16, 16};
    return arrayCode < sizeof(types) / sizeof(types[0]) ? types[arrayCode] : 0;
}

bool isStraightLine(const QMap<quint16, ElectrodePoint>& points)
{
    // Remote electrodes are skipped; the first real electrode sets the reference y and z, and
    // every other must lie within 0.01 of both. No points or a single point count as a line, and a
    // NaN coordinate fails the negated test.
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

namespace {

SessionDataSets buildDataSets(const SessionFile& session, const QString& fileName,
                              const IpWindow& window)
{
    SessionDataSets result;
    const QMap<quint16, ElectrodePoint>& points = session.electrodePoints;
    MeasurementInfo info = sessionInfo(session);

    if (points.isEmpty()) {
        // One data set per protocol step, positions from index and spacing.
        const double spacing = session.header.cableSpacing;
        // Each cable carries 32 electrodes.
        const int electrodes = session.header.cables * 32;
        info.cableSpacing = spacing;

        // The step mask has eight bits, so only the first eight steps can hold
        // measurements; each measurement is visited once.
        const int maskSteps = std::min(session.protocol.size(), 8);
        // Three protocol steps give maskBits 0b111; ten steps are capped at 0xFF.
        const unsigned maskBits = (1u << maskSteps) - 1u;
        QVector<QList<ZanUnit>> stepSamples(maskSteps);
        for (const q7vSessionDataUnit& unit : session.measurements) {
            if (!unit.result.valid || !(unit.stepMask & maskBits))
                continue;
            const SessionElectrodes& e = unit.electrodes;
            const double a = e.a == remoteTxElectrode ? remoteTxPosition : e.a * spacing;
            const double m = e.m == remoteRxElectrode ? remoteRxPosition : e.m * spacing;
            // Pulse code to milliseconds: code 5 gives 140.
            const quint16 pulse = quint16(unit.result.settings.pulseCode * 20 + 40);
            const ZanUnit sample =
                sessionSample(unit, a, e.b * spacing, m, e.n * spacing, pulse, window);
            // A measurement whose mask has several bits is copied into each of those steps.
            for (int k = 0; k < maskSteps; ++k)
                if (unit.stepMask & (1u << k))
                    stepSamples[k].append(sample);
        }

        // Every protocol step gets a data set and a row; steps from the ninth on get an empty
        // sample list.
        result.managers.reserve(size_t(session.protocol.size()));
        for (int k = 0; k < session.protocol.size(); ++k) {
            const ProtocolStep& step = session.protocol.at(k);
            ZanFileInfo row;
            row.fileName = fileName + QStringLiteral(" : %1").arg(k + 1);
            row.arrayName = arrayTypeName(sessionArrayType(step.arrayCode));
            row.electrodes = electrodes;
            row.spacing = spacing;
            // The row shows the count the protocol announces, not the number of samples collected.
            row.samples = step.count;
            result.infos.append(row);
            // info is shared across steps; only its array type changes before each manager is
            // built.
            info.arrayType = sessionArrayType(step.arrayCode);
            // Reserved: the push cannot throw and lose the data set.
            result.managers.push_back(std::make_unique<ZanManager>(
                k < maskSteps ? std::move(stepSamples[k]) : QList<ZanUnit>(), info,
                row.fileName));
        }
        return result;
    }

    if (!isStraightLine(points)) {
        result.refusal = ReadRefusal::NotStraightLine;
        return result;
    }

    // One data set for the whole file, positions from the x coordinates.
    int electrodes = 0;
    // Remote Tx and Rx keys are not line electrodes and are left out of the count.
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
    // This row's sample count stays 0; the samples are gathered below.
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
    auto manager = std::make_unique<ZanManager>(std::move(samples), info, fileName);
    result.managers.push_back(std::move(manager));
    result.infos.append(row);
    return result;
}

} // namespace

// Building is all-or-nothing: on an allocation failure any data sets already built are discarded
// and only the OutOfMemory refusal is returned.
SessionDataSets sessionDataSets(const SessionFile& session, const QString& fileName,
                                const IpWindow& window)
{
    try {
        return buildDataSets(session, fileName, window);
    } catch (const std::bad_alloc&) {
        SessionDataSets refused;
        refused.refusal = ReadRefusal::OutOfMemory;
        return refused;
    }
}
