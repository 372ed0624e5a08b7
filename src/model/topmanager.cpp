#include "topmanager.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TopManager::TopManager(const QList<TopUnit>& units, const QString& name, QObject* parent)
    : UnitManager(units, name, parent)
{
    updateRanges();
}

TopManager::TopManager(QList<TopUnit>&& units, const QString& name, QObject* parent)
    : UnitManager(std::move(units), name, parent)
{
    updateRanges();
}

TopManager::TopManager(const TopManager& other) : UnitManager(other)
{
    updateRanges();
}

TopManager::TopManager(QDataStream& s) : TopManager(s, true) {}

TopManager::TopManager(QDataStream& s, bool keepSamples)
{
    m_keepsSamples = keepSamples;
    read(s);
    m_keepsSamples = true;
    updateRanges();
}

void TopManager::measureRanges()
{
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
