#include "exportdata.h"

#include "topmanager.h"
#include "zanmanager.h"

#include <algorithm>

namespace ExportData {

QList<const ZanManager*> enabledSampleSets(const Managers& managers)
{
    QList<const ZanManager*> sets;
    for (const DataManager* m : managers) {
        if (m->isEnabled() && m->type() == DataManager::ZanType)
            sets.append(static_cast<const ZanManager*>(m));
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
        if (!m->isEnabled() || m->type() != DataManager::TopType)
            continue;
        for (const TopUnit& u : static_cast<const TopManager*>(m)->units()) {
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
