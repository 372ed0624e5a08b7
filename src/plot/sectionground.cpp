/*
 * Builds the ground under the section from topography points and places samples on it. build
 * splits the enabled points at position 0 into a right profile and a mirrored left profile, starts
 * both at a height for 0, and measures along-surface distances. placeRight and placeLeft walk
 * these distances to turn a pseudo-centre and depth into a section point. skySamples reuses the
 * points for the band above the ground.
 */
#include "sectionground.h"

#include "hullgeometry.h"
#include "topunit.h"

#include <algorithm>
#include <cmath>

bool topUnitPositionHeightLess(const TopUnit* a, const TopUnit* b)
{
    if (a->position() != b->position())
        return a->position() < b->position();
    return a->height() < b->height();
}

bool pointLessThan(const QPointF& a, const QPointF& b)
{
    if (a.x() != b.x())
        return a.x() < b.x();
    return a.y() < b.y();
}

QPointF placeOnProfile(const QVector<QPointF>& profile, const QVector<double>& distances,
                       double distance, double depth)
{
    // The first point farther along than the distance; a distance on a vertex
    // belongs to the following segment.
    const int i = int(std::upper_bound(distances.cbegin(), distances.cend(), distance)
                      - distances.cbegin());
    if (i >= distances.size()) {
        const QPointF& last = profile.last();
        return QPointF(last.x() + (distance - distances.last()), last.y() - depth);
    }
    const QPointF& p0 = profile.at(i - 1);
    const QPointF& p1 = profile.at(i);
    // atan2: a vertical segment (two heights at one position) leads straight up.
    const double angle = std::atan2(p1.y() - p0.y(), p1.x() - p0.x());
    const double along = distance - distances.at(i - 1);
    return QPointF(p0.x() + std::cos(angle) * along, p0.y() + std::sin(angle) * along - depth);
}

namespace {

// Height at 0 on the straight line between the nearest left point (mirrored
// to -lx) and the nearest right point.
double heightAtZero(const QPointF& left, const QPointF& right)
{
    if (left.x() == 0 && right.x() == 0)
        return (left.y() + right.y()) / 2;
    // Example: left (2, 10) and right (3, 20) give 10 + 10 * 2 / 5 = 14.
    return left.y() + (right.y() - left.y()) * left.x() / (left.x() + right.x());
}

void measure(const QVector<QPointF>& profile, QVector<double>& distances)
{
    if (profile.isEmpty())
        return;
    // The first entry is 0, the length from the first point to itself.
    distances.clear();
    distances.reserve(profile.size());
    QPointF previous = profile.first();
    double total = 0;
    for (const QPointF& p : profile) {
        total += segmentLength(previous, p);
        distances.append(total);
        previous = p;
    }
}

} // namespace

void SectionGround::build(const QList<const TopUnit*>& sortedTopData)
{
    rightProfile.clear();
    leftProfile.clear();
    topPoints.clear();
    highest = -1e10;
    for (const TopUnit* t : sortedTopData) {
        if (!t->enabled)
            continue;
        const double p = t->position();
        const double h = t->height();
        if (p > 0)
            rightProfile.append(QPointF(p, h));
        else if (p == 0) {
            rightProfile.append(QPointF(0, h));
            leftProfile.append(QPointF(0, h));
        } else
            leftProfile.append(QPointF(-p, h));
        topPoints.append(QPointF(p, h));
        highest = std::max(highest, h);
    }
    std::sort(rightProfile.begin(), rightProfile.end(), pointLessThan);
    std::sort(leftProfile.begin(), leftProfile.end(), pointLessThan);

    if (!rightProfile.isEmpty() && !leftProfile.isEmpty()) {
        rightProfile.prepend(QPointF(0, heightAtZero(leftProfile.first(), rightProfile.first())));
        // This call reads the point just prepended to rightProfile, so both profiles start at the
        // same height.
        leftProfile.prepend(QPointF(0, heightAtZero(leftProfile.first(), rightProfile.first())));
    } else if (!rightProfile.isEmpty()) {
        // With points on one side only, the ground is level from 0 to the first point.
        rightProfile.prepend(QPointF(0, rightProfile.first().y()));
    } else if (!leftProfile.isEmpty()) {
        leftProfile.prepend(QPointF(0, leftProfile.first().y()));
    }
    measure(rightProfile, rightDistances);
    measure(leftProfile, leftDistances);
}

QPointF SectionGround::placeRight(double center, double depth) const
{
    if (rightProfile.isEmpty()) {
        // Without a right profile, the ground is flat at the left profile's starting height, or at
        // 0 without topography. The centre is used as x.
        const double h = leftProfile.isEmpty() ? 0 : leftProfile.first().y();
        return QPointF(center, h - depth);
    }
    return placeOnProfile(rightProfile, rightDistances, center, depth);
}

QPointF SectionGround::placeLeft(double center, double depth) const
{
    if (leftProfile.isEmpty()) {
        const double h = rightProfile.isEmpty() ? 0 : rightProfile.first().y();
        return QPointF(center, h - depth);
    }
    // The point is placed on the mirrored profile at |center|, then mirrored back.
    const QPointF p = placeOnProfile(leftProfile, leftDistances, std::fabs(center), depth);
    return QPointF(-p.x(), p.y());
}

QVector<SkyStep> SectionGround::skySamples(double minX, double maxX) const
{
    QVector<SkyStep> sky;
    if (topPoints.isEmpty())
        return sky;
    sky.reserve(topPoints.size() + 2);
    // Padding steps at minX and maxX carry the end heights, so the band spans the whole section.
    if (topPoints.first().x() > minX)
        sky.append({minX, topPoints.first().y(), highest});
    for (const QPointF& p : topPoints)
        sky.append({p.x(), p.y(), highest});
    if (maxX > topPoints.last().x())
        sky.append({maxX, topPoints.last().y(), highest});
    return sky;
}
