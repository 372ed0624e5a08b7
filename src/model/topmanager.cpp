#include "topmanager.h"

#include "streamutil.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Enabled flag, a null name, the index, position and height.
const qint64 minPointBytes = 1 + 4 + 4 + 8 + 8;

} // namespace

TopManager::TopManager(const QList<TopUnit>& units, const QString& name, QObject* parent)
    : DataManager(name, parent), m_units(units)
{
    for (int i = 0; i < m_units.size(); ++i)
        m_units[i].setManagerName(name).setIndex(quint32(i));
    updateRanges();
}

TopManager::TopManager(QList<TopUnit>&& units, const QString& name, QObject* parent)
    : DataManager(name, parent), m_units(std::move(units))
{
    for (int i = 0; i < m_units.size(); ++i)
        m_units[i].setManagerName(name).setIndex(quint32(i));
    updateRanges();
}

TopManager::TopManager(const TopManager& other) : DataManager(other), m_units(other.m_units)
{
    updateRanges();
}

TopManager::TopManager(QDataStream& s) : DataManager(QString(), nullptr)
{
    read(s);
    updateRanges();
}

bool TopManager::setRotated(bool rotated)
{
    const bool changed = DataManager::setRotated(rotated);
    if (changed) {
        for (TopUnit& u : m_units)
            u.mirror(m_position);
        updateRanges();
    }
    return changed;
}

bool TopManager::setPosition(double x, double* delta)
{
    double d = 0.0;
    const bool changed = DataManager::setPosition(x, &d);
    if (delta)
        *delta = d;
    if (changed) {
        for (TopUnit& u : m_units)
            u.shift(d);
        updateRanges();
    }
    return changed;
}

int TopManager::findIndex(quint32 index) const
{
    TopUnit key{TopUnit::Key()};
    key.setIndex(index);
    auto it = std::lower_bound(m_units.cbegin(), m_units.cend(), key);
    if (it == m_units.cend() || it->index != index)
        return -1;
    return int(it - m_units.cbegin());
}

void TopManager::enableSamples(const QList<quint32>& indexes, bool enabled)
{
    for (quint32 index : indexes) {
        const int i = findIndex(index);
        if (i >= 0)
            m_units[i].setEnabled(enabled);
    }
}

void TopManager::write(QDataStream& s) const
{
    DataManager::write(s);
    s << qint32(m_units.size());
    for (const TopUnit& u : m_units)
        u.write(s);
}

void TopManager::read(QDataStream& s)
{
    DataManager::read(s);
    m_units.clear();
    qint32 n = 0;
    if (!readCount(s, minPointBytes, n))
        return;
    if (sizeKnown(s))
        m_units.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        m_units.append(TopUnit(0.0, 0.0));
        TopUnit& u = m_units.last();
        u.read(s);
        if (s.status() != QDataStream::Ok) {
            m_units.clear();
            return;
        }
        if (i > 0 && u.managerName == m_units.at(i - 1).managerName)
            u.managerName = m_units.at(i - 1).managerName;
    }
}

void TopManager::updateRanges()
{
    m_sampleCount = m_units.size();
    if (m_units.isEmpty()) {
        m_positionRange.set(0, 0);
        m_valueRange.set(0, 0);
        m_length = 0;
        return;
    }
    double plo = m_units.constFirst().position();
    double phi = plo;
    double hlo = m_units.constFirst().height();
    double hhi = hlo;
    for (const TopUnit& u : m_units) {
        plo = std::min(plo, u.position());
        phi = std::max(phi, u.position());
        hlo = std::min(hlo, u.height());
        hhi = std::max(hhi, u.height());
    }
    m_positionRange.set(plo, phi);
    m_valueRange.set(hlo, hhi);

    // Terrain-line length along the points in position order; points of equal
    // position keep their list order. Only the coordinates are sorted, and
    // only when the points are out of order (files list them in order as a
    // rule): a data set may hold tens of millions of points.
    std::vector<QPointF> line;
    line.reserve(size_t(m_units.size()));
    for (const TopUnit& u : m_units)
        line.emplace_back(u.position(), u.height());
    const auto byPosition = [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); };
    if (!std::is_sorted(line.cbegin(), line.cend(), byPosition))
        std::stable_sort(line.begin(), line.end(), byPosition);
    double length = 0.0;
    for (size_t i = 1; i < line.size(); ++i) {
        const double dx = line[i].x() - line[i - 1].x();
        const double dy = line[i].y() - line[i - 1].y();
        length += std::sqrt(dx * dx + dy * dy);
    }
    m_length = length;
}

void TopManager::appendUnitPointers(QList<const TopUnit*>& out) const
{
    out.reserve(out.size() + m_units.size());
    for (const TopUnit& u : m_units)
        out.append(&u);
}
