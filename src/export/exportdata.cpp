/*
 * Picks out of a project's data sets what the writers use. Resistivity-and-IP sets and topography
 * sets are found through their asZanManager and asTopManager casts and their enabled flag.
 * enabledSamples and enabledPoints then keep only the enabled units inside those sets. Every walk
 * follows map order, then list order, so the writers see the data in a repeatable order.
 */
#include "exportdata.h"

#include "topmanager.h"
#include "zanmanager.h"

#include <algorithm>

namespace ExportData {

QList<const ZanManager*> enabledSampleSets(const Managers& managers)
{
    QList<const ZanManager*> sets;
    for (const DataManager* m : managers) {
        // A manager of another kind gives null and is skipped.
        const ZanManager* zan = m->asZanManager();
        if (zan && zan->isEnabled())
            sets.append(zan);
    }
    return sets;
}

QVector<const ZanUnit*> enabledSamples(const Managers& managers)
{
    QVector<const ZanUnit*> samples;
    for (const ZanManager* m : enabledSampleSets(managers)) {
        for (const ZanUnit& u : m->units()) {
            if (u.enabled)
                samples.append(&u);
        }
    }
    return samples;
}

QVector<QPointF> enabledPoints(const Managers& managers)
{
    QVector<QPointF> points;
    for (const DataManager* m : managers) {
        const TopManager* top = m->asTopManager();
        if (!top || !top->isEnabled())
            continue;
        for (const TopUnit& u : top->units()) {
            if (u.enabled)
                points.append(QPointF(u.position(), u.height()));
        }
    }
    return points;
}

void sortByPosition(QVector<QPointF>& points)
{
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
}

} // namespace ExportData
