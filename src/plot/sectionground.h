#pragma once

#include <QList>
#include <QPair>
#include <QPointF>
#include <QVector>

class TopUnit;
class ZanUnit;

// A shown sample and its point in section coordinates (x: position along the
// profile [m], negative left of 0; y: height [m]).
typedef QPair<const ZanUnit*, QPointF> PlacedSample;

// One step of the band above the ground: at a position [m], from the ground
// height up to the top height [m].
struct SkyStep
{
    double position;
    double ground;
    double top;
    bool operator==(const SkyStep& o) const
    {
        return position == o.position && ground == o.ground && top == o.top;
    }
};

bool topUnitPositionHeightLess(const TopUnit* a, const TopUnit* b);
bool pointLessThan(const QPointF& a, const QPointF& b);

// The point at along-surface distance d from the start of a profile (points
// sorted by x, starting at x = 0; distances measured along them from 0),
// depth metres straight below the ground. Beyond the last point the ground
// continues horizontally.
QPointF placeOnProfile(const QVector<QPointF>& profile, const QVector<double>& distances,
                       double distance, double depth);

// The ground under the section: the topography split at position 0 into the
// profile on the right and the mirrored profile on the left, both starting
// with the height at 0, and the along-surface distances of their points.
struct SectionGround
{
    QVector<QPointF> rightProfile;
    QVector<QPointF> leftProfile;
    QVector<double> rightDistances;
    QVector<double> leftDistances;
    // The enabled topography points as (position, height), by position.
    QVector<QPointF> topPoints;
    // The highest enabled point's height; -1e10 without points.
    double highest = -1e10;

    // Builds everything from the points sorted by topUnitPositionHeightLess.
    void build(const QList<const TopUnit*>& sortedTopData);

    // A sample's section point from its pseudo-centre (taken as a distance
    // along the ground from 0) and its pseudo-depth.
    QPointF placeRight(double center, double depth) const;
    QPointF placeLeft(double center, double depth) const;
    QPointF place(double center, double depth) const
    {
        return center < 0 ? placeLeft(center, depth) : placeRight(center, depth);
    }

    // The white band above the ground up to the highest point, widened to the
    // section points from minX to maxX; empty without topography.
    QVector<SkyStep> skySamples(double minX, double maxX) const;
};
