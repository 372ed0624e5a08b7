/*
 * A resistivity-and-IP data set on UnitManager<ZanUnit> that also carries the measurement info,
 * streamed after the sample list. Every constructor ends with updateRanges. The stream
 * constructors change m_keepsSamples only for the duration of read().
 */
#include "zanmanager.h"

#include <algorithm>
#include <utility>

ZanManager::ZanManager(const QList<ZanUnit>& units, const MeasurementInfo& info,
                       const QString& name, QObject* parent)
    : UnitManager(units, name, parent), m_measurementInfo(info)
{
    updateRanges();
}

ZanManager::ZanManager(QList<ZanUnit>&& units, const MeasurementInfo& info, const QString& name,
                       QObject* parent)
    : UnitManager(std::move(units), name, parent), m_measurementInfo(info)
{
    updateRanges();
}

ZanManager::ZanManager(const ZanManager& other)
    : UnitManager(other), m_measurementInfo(other.m_measurementInfo)
{
    updateRanges();
}

ZanManager::ZanManager(QDataStream& s) : ZanManager(s, true) {}

ZanManager::ZanManager(QDataStream& s, bool keepSamples)
{
    m_keepsSamples = keepSamples;
    read(s);
    // Restored so a later read() on this object keeps its samples again.
    m_keepsSamples = true;
    updateRanges();
}

void ZanManager::write(QDataStream& s) const
{
    UnitManager::write(s);
    s << m_measurementInfo;
}

void ZanManager::read(QDataStream& s)
{
    UnitManager::read(s);
    // Same order as write(): base record and samples first, then the measurement info.
    s >> m_measurementInfo;
}

void ZanManager::measureRanges()
{
    // Seeds the extremes from the first sample, which updateRanges guarantees exists; minElectrode
    // and maxElectrode clamp remote electrodes.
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

void ZanManager::setFilterFlags(const QList<int>& listPositions, int value)
{
    for (int i : listPositions) {
        // Positions outside the list are ignored.
        if (i >= 0 && i < m_units.size())
            m_units[i].filterFlag = value;
    }
}

void ZanManager::collectSamples(const QList<quint32>& indexes, QList<ZanUnit>& out) const
{
    for (quint32 index : indexes) {
        // Binary search by index; an index not in the set adds nothing.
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
