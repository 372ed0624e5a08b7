/*
 * Shared sample handling for both kinds of data set, instantiated at the end for ZanUnit and
 * TopUnit. Geometry changes go to DataManager first. Only when it reports a change are they
 * applied to each sample, followed by updateRanges, which hands a non-empty list to the derived
 * measureRanges. Lookup by index is a binary search, so it relies on the list staying sorted by
 * index. read() either keeps the samples or, while m_keepsSamples is false, parses and discards
 * them.
 */
#include "unitmanager.h"

#include "streamutil.h"
#include "topunit.h"
#include "zanunit.h"

#include <algorithm>
#include <utility>

template <typename Unit>
UnitManager<Unit>::UnitManager(const QList<Unit>& units, const QString& name, QObject* parent)
    : DataManager(name, parent), m_units(units)
{
    number();
}

template <typename Unit>
UnitManager<Unit>::UnitManager(QList<Unit>&& units, const QString& name, QObject* parent)
    : DataManager(name, parent), m_units(std::move(units))
{
    number();
}

template <typename Unit>
UnitManager<Unit>::UnitManager() : DataManager(QString(), nullptr)
{
}

template <typename Unit>
void UnitManager<Unit>::number()
{
    for (int i = 0; i < m_units.size(); ++i)
        m_units[i].setManagerName(m_name).setIndex(quint32(i));
}

template <typename Unit>
bool UnitManager<Unit>::setRotated(bool rotated)
{
    // Samples are mirrored about m_position only when the base reports a change, so repeating the
    // same setting leaves them untouched.
    const bool changed = DataManager::setRotated(rotated);
    if (changed) {
        for (Unit& u : m_units)
            u.mirror(m_position);
        updateRanges();
    }
    return changed;
}

template <typename Unit>
bool UnitManager<Unit>::setPosition(double x, double* delta)
{
    double d = 0.0;
    // The base reports the move in d; the caller gets it, and every sample is shifted by that same
    // amount.
    const bool changed = DataManager::setPosition(x, &d);
    if (delta)
        *delta = d;
    if (changed) {
        for (Unit& u : m_units)
            u.shift(d);
        updateRanges();
    }
    return changed;
}

template <typename Unit>
int UnitManager<Unit>::findIndex(quint32 index) const
{
    // The key carries only the index; lower_bound finds the first sample not before it, and the
    // check below rejects both the end and a different index.
    Unit key{typename Unit::Key()};
    key.setIndex(index);
    auto it = std::lower_bound(m_units.cbegin(), m_units.cend(), key);
    if (it == m_units.cend() || it->index != index)
        return -1;
    return int(it - m_units.cbegin());
}

template <typename Unit>
void UnitManager<Unit>::enableSamples(const QList<quint32>& indexes, bool enabled)
{
    for (quint32 index : indexes) {
        const int i = findIndex(index);
        if (i >= 0)
            m_units[i].setEnabled(enabled);
    }
}

template <typename Unit>
void UnitManager<Unit>::write(QDataStream& s) const
{
    DataManager::write(s);
    s << qint32(m_units.size());
    for (const Unit& u : m_units)
        u.write(s);
}

template <typename Unit>
void UnitManager<Unit>::read(QDataStream& s)
{
    DataManager::read(s);
    m_units.clear();
    qint32 n = 0;
    // The list was cleared above, so a rejected count leaves the set with no samples.
    if (!readCount(s, Unit::minRecordBytes, n))
        return;
    if (!m_keepsSamples) {
        // Check-only pass: each record is parsed into a throwaway sample, stopping once the stream
        // fails.
        for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i)
            Unit(typename Unit::Key()).read(s);
        return;
    }
    if (sizeKnown(s))
        m_units.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        // A blank sample that reads itself; nothing is derived again, the
        // stored values are taken as they stand.
        m_units.append(Unit(typename Unit::Key()));
        Unit& u = m_units.last();
        u.read(s);
        // A failed record drops every sample read so far rather than keep a partial list.
        if (s.status() != QDataStream::Ok) {
            m_units.clear();
            return;
        }
        // Samples of one set share one copy of the set's name.
        if (i > 0 && u.managerName == m_units.at(i - 1).managerName)
            u.managerName = m_units.at(i - 1).managerName;
    }
}

template <typename Unit>
void UnitManager<Unit>::updateRanges()
{
    // The count is set even for an empty list, and measureRanges is reached only with at least one
    // sample.
    m_sampleCount = m_units.size();
    if (m_units.isEmpty()) {
        m_positionRange.set(0, 0);
        m_valueRange.set(0, 0);
        m_length = 0;
        return;
    }
    measureRanges();
}

template <typename Unit>
void UnitManager<Unit>::appendUnitPointers(QList<const Unit*>& out) const
{
    out.reserve(out.size() + m_units.size());
    for (const Unit& u : m_units)
        out.append(&u);
}

template class UnitManager<ZanUnit>;
template class UnitManager<TopUnit>;
