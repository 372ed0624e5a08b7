/*
 * Writes each session record to a QDataStream field by field and reads it back through readFields.
 * The file's containers are read by readSequence and readMap, which check each stored count
 * against the bytes left on the device before reserving or looping. StatusKeeper gives each
 * container read a clean status and puts back an earlier failure when it ends, so a failure inside
 * one container empties it without hiding one from before. q7vSessionDataUnit derives its
 * geometric factor k from electrode indexes and spacing, and its resistivity from k and the
 * measured voltage and current.
 */
#include "sessionrecords.h"

#include "electrodegeometry.h"
#include "instrumentvocabulary.h"
#include "sessionfields.h"

#include <QIODevice>
#include <QMultiMap>

#include <cmath>
#include <iostream>
#include <limits>

namespace {

// Bytes of a float field on this stream.
qint64 floatBytes(const QDataStream& s)
{
    // DoublePrecision, the default from Qt_4_6 on, writes floats as 8-byte doubles;
    // SinglePrecision or an older version gives 4 bytes.
    return (s.version() >= QDataStream::Qt_4_6
            && s.floatingPointPrecision() == QDataStream::DoublePrecision)
        ? 8
        : 4;
}

// Smallest size of each record on the stream, for judging stored counts.
qint64 protocolStepBytes() { return 3; }
qint64 electrodeEntryBytes(const QDataStream& s) { return 2 + 3 * floatBytes(s); }
qint64 dataUnitBytes(const QDataStream& s)
{
    // Worked size at 8-byte floats: settings 2+1+2+8+3 = 16; result has four floats, a 4-byte
    // ipSamples count with no samples, m and q, valid and settings: 32+4+16+1+16 = 69; the unit
    // adds four floats, three flag bytes and 9 electrode bytes: 32+3+9+69 = 113.
    const qint64 f = floatBytes(s);
    const qint64 settings = 2 + 1 + 2 + f + 3;
    const qint64 result = 4 * f + 4 + 2 * f + 1 + settings;
    return 4 * f + 3 + 9 + result;
}

// Container reads behave as Qt's: they start from a clean status and give
// back an earlier failure afterwards.
class StatusKeeper
{
public:
    explicit StatusKeeper(QDataStream& s) : stream(s), oldStatus(s.status())
    {
        // Inside a started device transaction the status is kept, so a failure already recorded
        // there is not cleared by the next container.
        if (!s.device() || !s.device()->isTransactionStarted())
            s.resetStatus();
    }
    ~StatusKeeper()
    {
        if (oldStatus != QDataStream::Ok) {
            // setStatus changes nothing while the status is not Ok, so the container's own status
            // is cleared first and the earlier failure is the one left.
            stream.resetStatus();
            stream.setStatus(oldStatus);
        }
    }
    StatusKeeper(const StatusKeeper&) = delete;
    StatusKeeper& operator=(const StatusKeeper&) = delete;

private:
    QDataStream& stream;
    QDataStream::Status oldStatus;
};

// Reads a stored element count. A count whose elements cannot fit into the
// bytes left is treated as a file that ends inside the container: the
// stream moves to its end in ReadPastEnd state and 0 is returned. *reserve
// tells how many elements may be reserved up front (0 when the device cannot
// tell its size).
quint32 readElementCount(QDataStream& s, qint64 minElementBytes, quint32* reserve)
{
    *reserve = 0;
    quint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok)
        return 0;
    QIODevice* dev = s.device();
    // Without a known size the count is taken as stored; reserve stays 0 and elements are read one
    // by one until the stream fails.
    if (!dev || dev->isSequential())
        return n;
    const qint64 left = dev->size() - dev->pos();
    // Computed in qint64 so a count near four billion times 113 bytes cannot overflow. Example:
    // 1,000,000 protocol steps need 3,000,000 bytes; with 100 bytes left the stream jumps to its
    // end.
    if (qint64(n) * minElementBytes > left) {
        dev->seek(dev->size());
        s.setStatus(QDataStream::ReadPastEnd);
        return 0;
    }
    *reserve = n;
    return n;
}

template <typename Sequence>
void readSequence(QDataStream& s, qint64 minElementBytes, Sequence& c)
{
    StatusKeeper keeper(s);
    c.clear();
    quint32 reserve = 0;
    const quint32 n = readElementCount(s, minElementBytes, &reserve);
    // The cap keeps the int cast positive for any reserve the bytes left allow.
    if (reserve > 0 && reserve <= quint32(std::numeric_limits<int>::max() / 2))
        c.reserve(int(reserve));
    for (quint32 i = 0; i < n; ++i) {
        typename Sequence::value_type t;
        s >> t;
        if (s.status() != QDataStream::Ok) {
            c.clear();
            break;
        }
        c.append(t);
    }
}

// Entries with equal keys are all kept, as Qt 5 reads maps.
template <typename K, typename V>
void readMap(QDataStream& s, qint64 minEntryBytes, QMap<K, V>& map)
{
    StatusKeeper keeper(s);
    map.clear();
    quint32 reserve = 0;
    const quint32 n = readElementCount(s, minEntryBytes, &reserve);
    // QMap cannot reserve, so reserve is not used here.
    for (quint32 i = 0; i < n; ++i) {
        K key;
        V value;
        s >> key >> value;
        // The status is checked after both key and value, so a map cut off partway drops every
        // entry read so far.
        if (s.status() != QDataStream::Ok) {
            map.clear();
            break;
        }
        static_cast<QMultiMap<K, V>&>(map).insert(key, value);
    }
}

} // namespace

void q7vSessionDataUnit::configure(float cableSpacing, SessionElectrodes newElectrodes,
                                   float newSpareA, float newSpareB, quint8 newStepMask,
                                   qint8 spareByte, bool newSpareFlag1, bool newSpareFlag2)
{
    stepMask = newStepMask;
    spareA = newSpareA;
    spareFlag1 = newSpareFlag1;
    spareB = newSpareB;
    spareFlag2 = newSpareFlag2;
    electrodes.spareByte = spareByte;

    // The step mask, spare values and spareByte above are stored before this check, so they change
    // even for a zero spacing.
    if (cableSpacing == 0.0f) {
        std::cerr << "q7vSessionDataUnit error: " << "configure cableSpacing == 0" << std::endl
                  << '\r';
        return;
    }

    electrodes.a = newElectrodes.a;
    electrodes.b = newElectrodes.b;
    electrodes.m = newElectrodes.m;
    electrodes.n = newElectrodes.n;

    // For this factor remote electrodes are placed 1e6 m out on the side
    // where they act.
    const double far = 1e6;
    // Taking the absolute spacing places a negative spacing like a positive one; index 3 at
    // spacing -2 sits at 6 m.
    const double spacing = std::fabs(double(cableSpacing));
    const double a = electrodes.a == remoteTxElectrode ? -far : electrodes.a * spacing;
    const double b = electrodes.b == remoteRxElectrode ? far : electrodes.b * spacing;
    const double m = electrodes.m == remoteRxElectrode ? far : electrodes.m * spacing;
    const double n = electrodes.n == remoteTxElectrode ? -far : electrodes.n * spacing;

    // 2π rounded to float and then widened to double; the absolute value keeps k positive whatever
    // the sign of geometricSum.
    const double twoPi = double(6.2831855f);
    k = float(std::fabs(twoPi / geometricSum(a, b, m, n)));
}

void q7vSessionDataUnit::computeResistivity()
{
    // Uses k as it stands, so configure must run first for rho to match the electrodes; an
    // unconfigured unit uses k = 1.
    rho = float(std::fabs(double(k) * double(result.rxVoltage) / double(result.txCurrent)));
}

QStringList protocolDescription(const QVector<ProtocolStep>& steps)
{
    QStringList lines;
    const QString total = QString::number(steps.size());
    for (int i = 0; i < steps.size(); ++i) {
        // Example: the second of three steps with count 10 gives "2/3 <name> [10]".
        lines << QString("%1/%2 %3 [%4]")
                     .arg(QString::number(i + 1), total, instrumentArrayName(steps[i].arrayCode),
                          QString::number(steps[i].count));
    }
    return lines;
}

QDataStream& operator<<(QDataStream& s, const SessionHeader& h)
{
    // The file order differs from the declaration: spareMap follows spareInt2, and spareFloat and
    // spareFloats come last.
    s << h.cableSpacing << h.cables << h.spareInt1 << h.spareInt2;
    s << quint32(h.spareMap.size());
    // Walking back from constEnd writes the largest key first.
    for (auto it = h.spareMap.constEnd(); it != h.spareMap.constBegin();) {
        --it;
        s << it.key() << it.value();
    }
    s << h.spareFloat << h.spareFloats;
    return s;
}

QDataStream& operator>>(QDataStream& s, SessionHeader& h)
{
    readFields(s, h);
    return s;
}

QDataStream& operator<<(QDataStream& s, const ProtocolStep& p)
{
    return s << p.arrayCode << p.count;
}

QDataStream& operator>>(QDataStream& s, ProtocolStep& p)
{
    readFields(s, p);
    return s;
}

QDataStream& operator<<(QDataStream& s, const ElectrodePoint& p)
{
    return s << p.x << p.y << p.z;
}

QDataStream& operator>>(QDataStream& s, ElectrodePoint& p)
{
    readFields(s, p);
    return s;
}

QDataStream& operator<<(QDataStream& s, const SessionElectrodes& e)
{
    return s << e.a << e.b << e.m << e.n << e.spareByte;
}

QDataStream& operator>>(QDataStream& s, SessionElectrodes& e)
{
    readFields(s, e);
    return s;
}

QDataStream& operator<<(QDataStream& s, const AcquisitionSettings& a)
{
    return s << a.pulseCode << a.ip << a.ipWindows << a.deviation << a.minStacking
             << a.maxStacking << a.outputLevel;
}

QDataStream& operator>>(QDataStream& s, AcquisitionSettings& a)
{
    readFields(s, a);
    return s;
}

QDataStream& operator<<(QDataStream& s, const SessionResult& r)
{
    // The file order differs from the declaration: rxSelfPot and ipSamples come before m.
    s << r.txVoltage << r.txCurrent << r.rxVoltage << r.rxSelfPot << r.ipSamples;
    return s << r.m << r.q << r.valid << r.settings;
}

QDataStream& operator>>(QDataStream& s, SessionResult& r)
{
    readFields(s, r);
    return s;
}

QDataStream& operator<<(QDataStream& s, const q7vSessionDataUnit& u)
{
    // k and rho are stored as computed; reading them back does not recompute them.
    return s << u.spareA << u.spareB << u.k << u.rho << u.stepMask << u.spareFlag1
             << u.spareFlag2 << u.electrodes << u.result;
}

QDataStream& operator>>(QDataStream& s, q7vSessionDataUnit& u)
{
    readFields(s, u);
    return s;
}

QDataStream& operator<<(QDataStream& s, const SessionGps& g)
{
    return s << g.spareFlag1 << g.spareFlag2 << g.latitude << g.longitude << g.date << g.time;
}

QDataStream& operator>>(QDataStream& s, SessionGps& g)
{
    readFields(s, g);
    return s;
}

void readContainer(QDataStream& s, QMap<quint8, quint8>& map)
{
    // One quint8 key plus one quint8 value.
    readMap(s, 2, map);
}

void readContainer(QDataStream& s, QVector<float>& values)
{
    // A float element's size follows the stream's precision, as in floatBytes.
    readSequence(s, floatBytes(s), values);
}

void readContainer(QDataStream& s, QVector<ProtocolStep>& steps)
{
    readSequence(s, protocolStepBytes(), steps);
}

void readContainer(QDataStream& s, QMap<quint16, ElectrodePoint>& points)
{
    readMap(s, electrodeEntryBytes(s), points);
}

void readContainer(QDataStream& s, QList<q7vSessionDataUnit>& units)
{
    readSequence(s, dataUnitBytes(s), units);
}

QDataStream& operator>>(QDataStream& s, QVector<ProtocolStep>& steps)
{
    readContainer(s, steps);
    return s;
}

QDataStream& operator>>(QDataStream& s, QMap<quint16, ElectrodePoint>& points)
{
    readContainer(s, points);
    return s;
}

QDataStream& operator>>(QDataStream& s, QList<q7vSessionDataUnit>& units)
{
    readContainer(s, units);
    return s;
}
