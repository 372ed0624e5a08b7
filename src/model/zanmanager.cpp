#include "zanmanager.h"

#include "streamutil.h"

#include <algorithm>

namespace {

// Smallest possible sample record: the enabled flag, a null name, the index,
// eleven doubles, an IP record without windows, centre, depth, validity and
// filter mark.
const qint64 minSampleBytes = 1 + 4 + 4 + 11 * 8 + 12 + 8 + 8 + 1 + 4;

} // namespace

ZanManager::ZanManager(const QList<ZanUnit>& units, const MeasurementInfo& info,
                       const QString& name, QObject* parent)
    : DataManager(name, parent), m_units(units), m_measurementInfo(info)
{
    for (int i = 0; i < m_units.size(); ++i)
        m_units[i].setManagerName(name).setIndex(quint32(i));
    updateRanges();
}

ZanManager::ZanManager(QList<ZanUnit>&& units, const MeasurementInfo& info, const QString& name,
                       QObject* parent)
    : DataManager(name, parent), m_units(std::move(units)), m_measurementInfo(info)
{
    for (int i = 0; i < m_units.size(); ++i)
        m_units[i].setManagerName(name).setIndex(quint32(i));
    updateRanges();
}

ZanManager::ZanManager(const ZanManager& other)
    : DataManager(other), m_units(other.m_units), m_measurementInfo(other.m_measurementInfo)
{
    updateRanges();
}

ZanManager::ZanManager(QDataStream& s) : DataManager(QString(), nullptr)
{
    read(s);
    updateRanges();
}

bool ZanManager::setRotated(bool rotated)
{
    const bool changed = DataManager::setRotated(rotated);
    if (changed) {
        for (ZanUnit& u : m_units)
            u.mirror(m_position);
        updateRanges();
    }
    return changed;
}

bool ZanManager::setPosition(double x, double* delta)
{
    double d = 0.0;
    const bool changed = DataManager::setPosition(x, &d);
    if (delta)
        *delta = d;
    if (changed) {
        for (ZanUnit& u : m_units)
            u.shift(d);
        updateRanges();
    }
    return changed;
}

int ZanManager::findIndex(quint32 index) const
{
    ZanUnit key{ZanUnit::Key()};
    key.setIndex(index);
    auto it = std::lower_bound(m_units.cbegin(), m_units.cend(), key);
    if (it == m_units.cend() || it->index != index)
        return -1;
    return int(it - m_units.cbegin());
}

void ZanManager::enableSamples(const QList<quint32>& indexes, bool enabled)
{
    for (quint32 index : indexes) {
        const int i = findIndex(index);
        if (i >= 0)
            m_units[i].setEnabled(enabled);
    }
}

void ZanManager::write(QDataStream& s) const
{
    DataManager::write(s);
    s << qint32(m_units.size());
    for (const ZanUnit& u : m_units)
        u.write(s);
    s << m_measurementInfo;
}

void ZanManager::read(QDataStream& s)
{
    DataManager::read(s);
    m_units.clear();
    qint32 n = 0;
    if (readCount(s, minSampleBytes, n)) {
        if (sizeKnown(s))
            m_units.reserve(n);
        for (qint32 i = 0; i < n; ++i) {
            // A blank sample that reads itself; the geometry is taken from
            // the stream, not derived again.
            m_units.append(ZanUnit(ZanUnit::Key()));
            ZanUnit& u = m_units.last();
            u.read(s);
            if (s.status() != QDataStream::Ok) {
                m_units.clear();
                break;
            }
            // Samples of one set share one copy of the set's name.
            if (i > 0 && u.managerName == m_units.at(i - 1).managerName)
                u.managerName = m_units.at(i - 1).managerName;
        }
    }
    s >> m_measurementInfo;
}

void ZanManager::updateRanges()
{
    m_sampleCount = m_units.size();
    if (m_units.isEmpty()) {
        m_positionRange.set(0, 0);
        m_valueRange.set(0, 0);
        m_length = 0;
        return;
    }
    double lo = m_units.constFirst().minElectrode();
    double hi = m_units.constFirst().maxElectrode();
    double dlo = m_units.constFirst().depth;
    double dhi = dlo;
    for (const ZanUnit& u : m_units) {
        lo = std::min(lo, u.minElectrode());
        hi = std::max(hi, u.maxElectrode());
        dlo = std::min(dlo, u.depth);
        dhi = std::max(dhi, u.depth);
    }
    m_positionRange.set(lo, hi);
    m_valueRange.set(dlo, dhi);
    m_length = m_positionRange.length();
}

void ZanManager::appendUnitPointers(QList<const ZanUnit*>& out) const
{
    out.reserve(out.size() + m_units.size());
    for (const ZanUnit& u : m_units)
        out.append(&u);
}

void ZanManager::setFilterFlags(const QList<int>& listPositions, int value)
{
    for (int i : listPositions) {
        if (i >= 0 && i < m_units.size())
            m_units[i].filterFlag = value;
    }
}

void ZanManager::collectSamples(const QList<quint32>& indexes, QList<ZanUnit>& out) const
{
    for (quint32 index : indexes) {
        const int i = findIndex(index);
        if (i >= 0)
            out.append(m_units.at(i));
    }
}

void ZanManager::setIpWindow(const IpWindow& window)
{
    for (ZanUnit& u : m_units)
        u.setIpWindow(window);
}
