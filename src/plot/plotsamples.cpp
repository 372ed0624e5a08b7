/*
 * Decides which samples the plot views keep and which value they show, places the sounding-curve
 * dots, and collects the samples a lasso encloses. buildSoundingCurve produces the curve that
 * soundingLassoHits later tests.
 */
#include "plotsamples.h"

#include "zanunit.h"

#include <cmath>

double shownValue(const ZanUnit& u, int zanDataType)
{
    // Any type other than 0 shows chargeability by its magnitude, so a negative chargeability is
    // drawn as positive.
    return zanDataType == 0 ? u.resistivity : std::fabs(u.chargeability());
}

QList<const ZanUnit*> enabledValidSamples(const QList<const ZanUnit*>& zanData)
{
    QList<const ZanUnit*> kept;
    kept.reserve(zanData.size());
    for (const ZanUnit* u : zanData)
        if (u->enabled && u->valid)
            kept.append(u);
    return kept;
}

bool isDrawableValue(double value, bool logarithmicAxis)
{
    return std::isfinite(value) && (!logarithmicAxis || value > 0);
}

bool lassoContains(const QPolygonF& lasso, const QPointF& point)
{
    return lasso.containsPoint(point, Qt::OddEvenFill);
}

void appendSample(ManagersAndSamples& map, const ZanUnit& u)
{
    map[u.managerName].append(u.index);
}

SoundingCurve buildSoundingCurve(const QList<const ZanUnit*>& zanData, int zanDataType,
                                 QList<const ZanUnit*>* kept)
{
    if (kept) {
        kept->clear();
        kept->reserve(zanData.size());
    }
    // Written through raw pointers and trimmed at the end: a million samples
    // feel the bounds and capacity checks of append.
    SoundingCurve curve;
    // Both vectors are sized for every sample, and the count of entries written trims them.
    // Example: 5 samples, one of them with a NaN depth, leave 4 points.
    curve.points.resize(zanData.size());
    curve.samples.resize(zanData.size());
    QPointF* point = curve.points.data();
    const ZanUnit** sample = curve.samples.data();
    for (const ZanUnit* u : zanData) {
        if (kept) {
            if (!u->enabled || !u->valid)
                continue;
            kept->append(u);
        }
        const double v = shownValue(*u, zanDataType);
        // The logarithmic test keeps only values above 0, so soundingLassoHits can take log10 of
        // every point.
        if (!std::isfinite(u->depth) || !isDrawableValue(v, true))
            continue;
        *point++ = QPointF(u->depth, v);
        *sample++ = u;
    }
    const int count = int(sample - curve.samples.constData());
    curve.points.resize(count);
    curve.samples.resize(count);
    return curve;
}

namespace {
// A lasso vertex at or below 0 lies below every dot: log10 of the smallest
// positive double is about -324.
double logValue(double y)
{
    return y > 0 ? std::log10(y) : -400.0;
}
} // namespace

ManagersAndSamples soundingLassoHits(const SoundingCurve& curve, const QVector<QPointF>& lasso)
{
    QPolygonF polygon;
    polygon.reserve(lasso.size());
    for (const QPointF& p : lasso)
        polygon.append(QPointF(p.x(), logValue(p.y())));

    ManagersAndSamples hits;
    for (int i = 0; i < curve.points.size(); ++i) {
        const ZanUnit* u = curve.samples.at(i);
        const QPointF& p = curve.points.at(i);
        // enabled is checked again because a curve built without kept can hold disabled samples.
        if (u->enabled && lassoContains(polygon, QPointF(p.x(), std::log10(p.y()))))
            appendSample(hits, *u);
    }
    return hits;
}
