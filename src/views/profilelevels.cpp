/*
 * Groups samples into levels keyed by depth rounded to a tenth, computes each sample's displaced y
 * within its level, and answers lasso queries over the drawn points. build must run before levels,
 * unit or lassoHits give data, and points only reads entries that build made. scaleForSliderValue
 * maps a slider position to the exaggeration passed to build as scale.
 */
#include "profilelevels.h"

#include "plotsamples.h"
#include "zanunit.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

double ProfileLevels::levelKey(double depth)
{
    const double tenths = depth * 10.0;
    if (std::fabs(tenths) >= 9007199254740992.0) // 2^53
        return tenths / 10.0;
    // Example: 1.25 m gives 12.5 tenths, rounded to 13, so the key is 1.3.
    return qRound64(tenths) / 10.0;
}

void ProfileLevels::build(const QList<const ZanUnit*>& zanData, int zanDataType, double scale)
{
    m_levels.clear();
    m_unit = 1.0;
    // The entry's y holds the sample's value until the level's mean is known.
    for (const ZanUnit* u : zanData) {
        const double v = shownValue(*u, zanDataType);
        if (std::isfinite(u->depth) && std::isfinite(u->center) && isDrawableValue(v, false))
            m_levels[levelKey(u->depth)].append(Entry(u, v));
    }
    if (m_levels.isEmpty())
        return;

    const int count = m_levels.size();
    // The depth span is shared out over the levels. Example: keys 1.0 and 5.0 with scale 1 give (5
    // - 1) * 1 / 2 = 2 m per tenfold ratio. A lone level keeps 1.
    m_unit = count == 1 ? 1.0
                        : (m_levels.lastKey() - m_levels.firstKey()) * scale / count;

    for (auto it = m_levels.begin(); it != m_levels.end(); ++it) {
        QVector<Entry>& level = it.value();
        // Stable, so samples at the same centre keep their input order.
        std::stable_sort(level.begin(), level.end(), [](const Entry& a, const Entry& b) {
            return a.first->center < b.first->center;
        });
        double sum = 0;
        for (const Entry& e : qAsConst(level))
            sum += e.second;
        const double mean = sum / level.size();
        for (Entry& e : level) {
            const double r = e.second / mean;
            // A value of 0 or a mean of 0 gives no logarithm: such a sample
            // stays at its own depth.
            if (r == 0 || !std::isfinite(r)) {
                e.second = e.first->depth;
                continue;
            }
            const double s = r > 0 ? 1.0 : -1.0;
            // Example with unit 2: a value twice the mean gives y = depth - log10(2) * 2 ≈ depth -
            // 0.6. A negative ratio displaces the other way.
            const double y = e.first->depth - s * std::log10(std::fabs(r)) * m_unit;
            // Levels spread over more than the doubles' range give no unit.
            e.second = std::isfinite(y) ? y : e.first->depth;
        }
    }
}

QVector<QPointF> ProfileLevels::points(const QVector<Entry>& level)
{
    QVector<QPointF> pts;
    pts.reserve(level.size());
    for (const Entry& e : level)
        pts.append(QPointF(e.first->center, e.second));
    return pts;
}

ManagersAndSamples ProfileLevels::lassoHits(const QVector<QPointF>& lasso) const
{
    const QPolygonF polygon(lasso);
    ManagersAndSamples hits;
    for (const QVector<Entry>& level : m_levels)
        for (const Entry& e : level)
            if (e.first->enabled
                && polygon.containsPoint(QPointF(e.first->center, e.second), Qt::OddEvenFill))
                appendSample(hits, *e.first);
    return hits;
}

double scaleForSliderValue(int sf)
{
    // Example: 25 gives 2.5, while 1 and below give 0.1 and anything above 100 gives 10.
    if (sf > 100)
        return 10.0;
    if (sf > 1)
        return sf * 0.1;
    return 0.1;
}
