/*
 * Builds ERTLab data files from a project or from an instrument session. For a project, scan
 * reports remote electrodes and IP. topography turns the enabled terrain points into a sorted
 * profile with a point at key 0 and distances along the surface. write numbers the line
 * electrodes, places each one on that profile with placeOnSurface, and writes the key, electrode,
 * data and topography blocks in ErtLabFormat's order. For a session, scanSession and writeSession
 * do the same from its electrode map and valid measurements, averaging the chosen IP windows. The
 * scan comes first, since its flags decide the IP column and the remote lines.
 */
#include "ertlabwriter.h"

#include "electrodegeometry.h"
#include "ertlabformat.h"
#include "sessionfile.h"
#include "textbuffer.h"
#include "zanmanager.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

double segmentLength(const ErtTopoPoint& a, const ErtTopoPoint& b)
{
    // Straight distance between neighbouring profile points, counting the height step: (0, 0) to
    // (3, 4) is 5 m.
    return std::hypot(b.position - a.position, b.height - a.height);
}

// x and z of the line electrode at the distance s along the ground surface.
QPointF placeOnSurface(const QList<ErtTopoPoint>& t, int origin, qint64 key)
{
    // s is the key back in metres, so an electrode is placed by its rounded centimetre position.
    // Example: the origin is at (0, 0) and the next point is (3, 4) at distance 5. Key 250 gives s
    // = 2.5, which that point reaches, so x = 0 + 2.5 * 3 / 5 = 1.5 and z = 0 + 2.5 * 4 / 5 = 2.
    const double s = double(key) / 100.0;
    if (key == 0)
        return QPointF(t[origin].position, t[origin].height);
    if (key > 0) {
        for (int i = origin + 1; i < t.size(); ++i) {
            const ErtTopoPoint& p = t[i];
            // The segment found has q.distance < s <= p.distance, so its length l is above 0.
            if (p.distance >= s) {
                const ErtTopoPoint& q = t[i - 1];
                const double l = segmentLength(q, p);
                return QPointF(q.position + (s - q.distance) * (p.position - q.position) / l,
                               q.height + (s - q.distance) * (p.height - q.height) / l);
            }
        }
        // Past the last point the surface is taken as flat: x grows one-to-one with s and the
        // height stays. Example: the last point is at position 10, distance 12, height 3; s = 15
        // gives (13, 3).
        const ErtTopoPoint& last = t.last();
        return QPointF(s + last.position - last.distance, last.height);
    }
    // Left of the origin s is negative. The walk goes left to the first point with distance <= s
    // and interpolates back from its right neighbour q in the same way.
    for (int i = origin - 1; i >= 0; --i) {
        const ErtTopoPoint& p = t[i];
        if (p.distance <= s) {
            const ErtTopoPoint& q = t[i + 1];
            const double l = segmentLength(q, p);
            return QPointF(q.position - (q.distance - s) * (q.position - p.position) / l,
                           q.height + (q.distance - s) * (p.height - q.height) / l);
        }
    }
    // Beyond the first point the same flat extension runs to the left.
    const ErtTopoPoint& first = t.first();
    return QPointF(s + first.position - first.distance, first.height);
}

// The remote electrodes' lines of the electrode block.
void writeRemoteElectrodes(QTextStream& out, const ErtLabWriter::Scan& scan,
                           const ErtRemoteLocation& tx, const ErtRemoteLocation& rx)
{
    using namespace ErtLabFormat;
    if (scan.remoteTx)
        out << remoteTxLine(coordinateTail(tx.x, tx.y, tx.z)) << eol;
    if (scan.remoteRx)
        out << remoteRxLine(coordinateTail(rx.x, rx.y, rx.z)) << eol;
}

// The remote electrodes' lines of the topography block.
void writeRemoteTerrain(QTextStream& out, const ErtLabWriter::Scan& scan,
                        const ErtRemoteLocation& tx, const ErtRemoteLocation& rx)
{
    using namespace ErtLabFormat;
    if (scan.remoteTx)
        out << coordinateTail(tx.x, tx.y, tx.elevation) << eol;
    if (scan.remoteRx)
        out << coordinateTail(rx.x, rx.y, rx.elevation) << eol;
}

// Mean of the IP values first..last (counted from 1) over the received
// voltage, mV/V. Values the measurement does not have are left out; with
// none inside the range the result is 0.
double sessionChargeability(const SessionResult& r, int first, int last)
{
    double sum = 0.0;
    int count = 0;
    // The window runs from max(first, 1) to the smaller of last and the count of IP values.
    // Example: first 2 and last 5 with three values averages values 2 and 3. A first above last
    // averages none.
    for (int i = std::max(first, 1); i <= last && i <= r.ipSamples.size(); ++i) {
        sum += r.ipSamples.at(i - 1);
        ++count;
    }
    if (count == 0)
        return 0.0;
    // The mean is divided by the received voltage and scaled by 1000 to give mV/V, and its sign is
    // dropped.
    return std::fabs(sum / count / double(r.rxVoltage) * 1000.0);
}

// Cable and electrode columns of a session's electrode (index from 0) and a
// tab: a line electrode on its cable, a remote one as given.
void writeSessionElectrode(TextBuffer& lines, quint16 index, bool remote, const char* remoteColumns)
{
    // remoteColumns is read only when remote is true, so nullptr may be passed otherwise. Example:
    // a line electrode with index 4 gives "3\t5\t".
    if (remote)
        lines << remoteColumns;
    else
        lines << ErtLabFormat::lineCable << '\t' << int(index) + 1;
    lines << '\t';
}

} // namespace

bool ErtLabWriter::isRemote(double x)
{
    return ::isRemote(x);
}

ErtLabWriter::Scan ErtLabWriter::scan(const ExportData::Managers& managers)
{
    Scan r;
    for (const ZanUnit* u : ExportData::enabledSamples(managers)) {
        // Either of a or b being remote marks the transmitter; either of m or n marks the
        // receiver.
        if (isRemote(u->ax) || isRemote(u->bx))
            r.remoteTx = true;
        if (isRemote(u->mx) || isRemote(u->nx))
            r.remoteRx = true;
        if (!(u->chargeability() <= 0.01)) // NaN counts as IP
            r.ip = true;
        // Once all three flags are set, no later sample can change the result, so the walk stops.
        if (r.remoteTx && r.remoteRx && r.ip)
            return r;
    }
    return r;
}

QList<ErtTopoPoint> ErtLabWriter::topography(const ExportData::Managers& managers, int* origin)
{
    QList<ErtTopoPoint> t;
    for (const QPointF& p : ExportData::enabledPoints(managers))
        t.append(ErtTopoPoint(p));
    // The sort is by centimetre key, then by height. Points closer than half a centimetre fall
    // under one key and are ordered upward.
    std::stable_sort(t.begin(), t.end());

    // Each branch adds one point or none, so that some point has key 0. Empty data gives an origin
    // at height 0. A profile lying wholly right or left of 0 gets an origin at the height of its
    // nearest end, and prepend or append keeps the list sorted.
    if (t.isEmpty()) {
        t.append(ErtTopoPoint(QPointF(0.0, 0.0)));
    } else if (t.first().key > 0) {
        t.prepend(ErtTopoPoint(QPointF(0.0, t.first().height)));
    } else if (t.last().key < 0) {
        t.append(ErtTopoPoint(QPointF(0.0, t.last().height)));
    } else if (std::none_of(t.begin(), t.end(), [](const ErtTopoPoint& p) { return p.key == 0; })) {
        // Points on both sides of 0: interpolate between the nearest ones.
        int left = -1;
        int right = -1;
        for (int i = 0; i < t.size(); ++i) {
            if (t[i].key < 0 && (left < 0 || t[i].key > t[left].key))
                left = i;
            if (t[i].key > 0 && (right < 0 || t[i].key < t[right].key))
                right = i;
        }
        if (t[right].key == t.last().key)
            right = t.size() - 1; // all positive points share one key
        const ErtTopoPoint& a = t[left];
        const ErtTopoPoint& b = t[right];
        // Linear interpolation by position between the nearest points on each side. Example: a at
        // (-2, 1) and b at (2, 3) give h = 1 + 2 * 2 / 4 = 2. The sort then moves the new point
        // between them.
        const double h = a.height + (0.0 - a.position) * (b.height - a.height) / (b.position - a.position);
        t.append(ErtTopoPoint(QPointF(0.0, h)));
        std::stable_sort(t.begin(), t.end());
    }

    // A key-0 point now always exists, so this loop stops. o is the first such point in sort
    // order, which is the lowest one if there are several.
    int o = 0;
    while (t[o].key != 0)
        ++o;
    t[o].distance = 0.0;
    // Distances add up segment by segment to the right and are subtracted to the left. A vertical
    // step between points of equal key still adds length.
    for (int i = o + 1; i < t.size(); ++i)
        t[i].distance = t[i - 1].distance + segmentLength(t[i - 1], t[i]);
    for (int i = o - 1; i >= 0; --i)
        t[i].distance = t[i + 1].distance - segmentLength(t[i + 1], t[i]);
    if (origin)
        *origin = o;
    return t;
}

void ErtLabWriter::write(QTextStream& out, const ExportData::Managers& managers, const Scan& scan,
                         const ErtRemoteLocation& tx, const ErtRemoteLocation& rx)
{
    using namespace ErtLabFormat;

    int origin = 0;
    const QList<ErtTopoPoint> t = topography(managers, &origin);

    // Every line electrode of the enabled data sets, disabled samples
    // included, numbered from 1 in position order.
    std::map<qint64, int> numbers;
    // Disabled samples are included, and every enabled sample belongs to these sets. So every
    // non-remote electrode of an enabled sample has an entry, which numbers.at below needs, and
    // the numbers do not change when samples are switched off.
    for (const ZanManager* m : ExportData::enabledSampleSets(managers)) {
        for (const ZanUnit& u : m->units()) {
            for (double x : {u.ax, u.bx, u.mx, u.nx}) {
                if (!isRemote(x))
                    numbers.emplace(ErtTopoPoint::keyOf(x), 0);
            }
        }
    }
    int n = 0;
    // The map runs in ascending key, so the numbers go 1..n from left to right.
    for (auto& e : numbers)
        e.second = ++n;

    writeKeyBlock(out, scan.ip);

    beginElectrodes(out);
    writeRemoteElectrodes(out, scan, tx, rx);
    {
        TextBuffer lines(&out);
        for (const auto& e : numbers) {
            const QPointF xz = placeOnSurface(t, origin, e.first);
            // The y column is written as 0.0; the surface position goes in x and the height in z.
            lines << '\t' << lineCable << '\t' << e.second << '\t';
            lines.fixed(xz.x(), 3) << "\t0.0\t";
            lines.fixed(xz.y(), 3) << eol;
        }
    }
    endElectrodes(out);

    beginData(out);
    {
        TextBuffer lines(&out);
        int id = 0;
        for (const ZanUnit* s : ExportData::enabledSamples(managers)) {
            const ZanUnit& u = *s;
            lines << '\t' << ++id;
            const double pos[4] = {u.ax, u.bx, u.mx, u.nx};
            for (int k = 0; k < 4; ++k) {
                lines << '\t';
                // A remote a or b gets the transmitter's columns, and a remote m or n gets the
                // receiver's; k < 2 selects a and b.
                if (isRemote(pos[k]))
                    lines << (k < 2 ? ErtLabFormat::remoteTxElectrode
                                    : ErtLabFormat::remoteRxElectrode);
                else
                    lines << lineCable << '\t' << numbers.at(ErtTopoPoint::keyOf(pos[k]));
            }
            // Signed resistance, V/A, with its sign taken from the polarity. Example: voltage 2,
            // polarity -1 and current 0.5 give -4.
            const double resistance = u.rxPolarity * u.rxVoltage / u.txCurrent;
            // The quality is a percentage of the voltage; this value over the current is the
            // deviation, and a quality above 100 writes 0. Example: voltage 2, quality 5 and
            // current 0.5 give 2 * 5 / 50 = 0.2.
            const double deviation =
                u.rxQuality > 100.0 ? 0.0 : std::fabs(u.rxVoltage * u.rxQuality / (100.0 * u.txCurrent));
            // Columns 10, 11 and 12 match the key block's res, i_curr and std_res entries. Without
            // IP the line ends with a tab before eol.
            lines << '\t';
            lines.fixed(resistance, 6) << '\t';
            lines.fixed(u.txCurrent, 6) << '\t';
            lines.fixed(deviation, 6) << '\t';
            if (scan.ip)
                lines.fixed(u.chargeability(), 6);
            lines << eol;
        }
    }
    endData(out);

    beginTopography(out);
    {
        TextBuffer lines(&out);
        // Every profile point is written, including a point at 0 that topography added.
        for (const ErtTopoPoint& p : t)
            lines << '\t' << p.position << "\t0\t" << p.height << eol;
    }
    writeRemoteTerrain(out, scan, tx, rx);
    endTopography(out);
}

ErtLabWriter::Scan ErtLabWriter::scanSession(const SessionFile& session)
{
    Scan scan;
    bool ipFound = false;
    for (const q7vSessionDataUnit& unit : session.measurements) {
        if (!unit.result.valid)
            continue;
        if (unit.electrodes.a == remoteTxElectrode)
            scan.remoteTx = true;
        if (unit.electrodes.m == remoteRxElectrode)
            scan.remoteRx = true;
        // Only the first valid measurement with IP sets the window count; a later one with another
        // count does not change it.
        if (!ipFound && unit.result.settings.ip) {
            scan.ipSamples = unit.result.settings.ipWindows;
            ipFound = true;
        }
    }
    // A measurement with IP but zero windows leaves ip false, so no chargeability column is
    // declared.
    scan.ip = scan.ipSamples != 0;
    return scan;
}

void ErtLabWriter::writeSession(QTextStream& out, const SessionFile& session, const Scan& scan,
                                const ErtRemoteLocation& tx, const ErtRemoteLocation& rx,
                                int firstIp, int lastIp)
{
    namespace Ert = ErtLabFormat; // its electrode texts share names with the session's numbers
    Ert::writeKeyBlock(out, scan.ip);

    Ert::beginElectrodes(out);
    writeRemoteElectrodes(out, scan, tx, rx);
    const QMap<quint16, ElectrodePoint>& points = session.electrodePoints;
    // Each map key is written as the electrode column, in ascending key order. The coordinates use
    // the stream's own number format, not 3 fixed decimals.
    for (auto it = points.constBegin(); it != points.constEnd(); ++it)
        out << '\t' << Ert::lineCable << '\t' << it.key() << '\t' << it->x << '\t' << it->y << '\t'
            << it->z << Ert::eol;
    Ert::endElectrodes(out);

    Ert::beginData(out);
    {
        TextBuffer lines(&out);
        int id = 0;
        for (const q7vSessionDataUnit& unit : session.measurements) {
            const SessionResult& r = unit.result;
            if (!r.valid)
                continue;
            const SessionElectrodes& e = unit.electrodes;
            // Unlike write, this resistance carries no polarity: it is the voltage over the
            // current.
            const double resistance = double(r.rxVoltage) / double(r.txCurrent);
            const double deviation =
                r.q > 100.0f ? 0.0 : std::fabs(double(r.q) * r.rxVoltage / (double(r.txCurrent) * 100.0));
            lines << '\t' << ++id << '\t';
            writeSessionElectrode(lines, e.a, e.a == remoteTxElectrode, Ert::remoteTxElectrode);
            // b and n are always written as line electrodes.
            writeSessionElectrode(lines, e.b, false, nullptr);
            writeSessionElectrode(lines, e.m, e.m == remoteRxElectrode, Ert::remoteRxElectrode);
            writeSessionElectrode(lines, e.n, false, nullptr);
            lines << resistance << '\t' << r.txCurrent << '\t' << deviation << '\t';
            if (scan.ip)
                lines << sessionChargeability(r, firstIp, lastIp);
            lines << Ert::eol;
        }
    }
    Ert::endData(out);

    // This topography block holds only the remote electrodes' terrain lines, so it is left out
    // when there are none.
    if (scan.remoteTx || scan.remoteRx) {
        Ert::beginTopography(out);
        writeRemoteTerrain(out, scan, tx, rx);
        Ert::endTopography(out);
    }
}
