/*
 * Computes the convex hull of sample points by QuickHull and tests, column by column, whether
 * points lie inside it. quickHull splits the points by the line from the leftmost to the rightmost
 * point. quickHullStep then recurses on each side and appends vertices so that the upper chain
 * runs left to right and the lower chain runs back. HullLine supplies the side tests, and each
 * walk through the points polls the optional AbortCheck through stopAt. HullColumnTest needs
 * setColumn before contains is asked.
 */
#include "hullgeometry.h"

#include "sectionabort.h"

#include <algorithm>
#include <cmath>

namespace {

const double tolerance = 0.00001;

// True when the walk through the points is at its k-th point and must stop.
bool stopAt(int k, AbortCheck* abort)
{
    // k = 0 also reads the request, so a walk that starts at index 0 checks before its first
    // point.
    return abort && k % abortCheckInterval == 0 && abort->raised();
}

} // namespace

HullLine::HullLine(const QPointF& p1, const QPointF& p2)
    : a(p2.y() - p1.y()), b(p1.x() - p2.x()), c(-(a * p1.x() + b * p1.y()))
{
}

double HullLine::distance(const QPointF& p) const
{
    return std::fabs(value(p)) / std::sqrt(a * a + b * b);
}

bool HullLine::onNegativeSide(const QPointF& p) const
{
    // The tolerance applies to the raw value, which is the distance times the length of p1 -> p2.
    // A longer line therefore has a thinner band of points counted as on it.
    const double v = value(p);
    return std::fabs(v) > tolerance && v < 0;
}

bool HullLine::onPositiveSide(const QPointF& p) const
{
    const double v = value(p);
    return std::fabs(v) > tolerance && v > 0;
}

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) <= tolerance;
}

bool fuzzyLess(double a, double b)
{
    return !fuzzyEqual(a, b) && a < b;
}

double segmentLength(const QPointF& p1, const QPointF& p2)
{
    return std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
}

bool pointsOnNegativeSide(const QVector<QPointF>& points, const QVector<int>& candidates,
                          const HullLine& line, QVector<int>& out, AbortCheck* abort)
{
    for (int k = 0; k < candidates.size(); ++k) {
        if (stopAt(k, abort))
            return false;
        const int i = candidates.at(k);
        if (line.onNegativeSide(points.at(i)))
            out.append(i);
    }
    return true;
}

bool quickHullStep(const QVector<QPointF>& points, QPolygonF& hull, int from, int to,
                   const QVector<int>& candidates, AbortCheck* abort)
{
    // With nothing left of from -> to, the edge is final, and only to is appended. from was
    // appended by the caller's earlier step, or, for the first chain, comes last in the lower
    // chain.
    if (candidates.isEmpty()) {
        hull.append(points.at(to));
        return true;
    }
    const QPointF& pFrom = points.at(from);
    const HullLine line(pFrom, points.at(to));
    int farthest = candidates.first();
    double farDistance = line.distance(points.at(farthest));
    HullLine farLine(pFrom, points.at(farthest));
    for (int k = 1; k < candidates.size(); ++k) {
        if (stopAt(k, abort))
            return false;
        const int i = candidates.at(k);
        if (i == from || i == to)
            continue;
        const double d = line.distance(points.at(i));
        if (fuzzyEqual(d, farDistance)) {
            // Of two equally distant points the one further left of from ->
            // farthest wins, so that the chain stays convex.
            if (farLine.onNegativeSide(points.at(i))) {
                farthest = i;
                farLine = HullLine(pFrom, points.at(farthest));
            }
        } else if (d > farDistance) {
            farthest = i;
            farDistance = d;
            farLine = HullLine(pFrom, points.at(farthest));
        }
    }
    // The farthest point lies on both new lines, so neither recursion sees it. Points inside the
    // triangle from, farthest, to are on neither negative side and drop out. Recursing towards
    // farthest first keeps the vertices in chain order.
    QVector<int> first;
    if (!pointsOnNegativeSide(points, candidates, HullLine(pFrom, points.at(farthest)), first,
                              abort)
        || !quickHullStep(points, hull, from, farthest, first, abort))
        return false;
    QVector<int> second;
    return pointsOnNegativeSide(points, candidates, HullLine(points.at(farthest), points.at(to)),
                                second, abort)
           && quickHullStep(points, hull, farthest, to, second, abort);
}

bool quickHull(const QVector<QPointF>& points, QPolygonF& hull, AbortCheck* abort)
{
    if (points.size() <= 2)
        return true;
    int left = 0;
    int right = 0;
    for (int i = 1; i < points.size(); ++i) {
        if (stopAt(i, abort))
            return false;
        const double x = points.at(i).x();
        if (fuzzyLess(x, points.at(left).x()))
            left = i;
        else if (fuzzyLess(points.at(right).x(), x))
            right = i;
    }
    const HullLine line(points.at(left), points.at(right));
    QVector<int> upper;
    QVector<int> lower;
    for (int i = 0; i < points.size(); ++i) {
        if (stopAt(i, abort))
            return false;
        if (i == left || i == right)
            continue;
        // Negative means left of left -> right, which is above it with y up. The lower points are
        // left of right -> left in the second step. Points on the line are dropped, so collinear
        // input yields just points[right] and points[left].
        if (line.onNegativeSide(points.at(i)))
            upper.append(i);
        else if (line.onPositiveSide(points.at(i)))
            lower.append(i);
    }
    return quickHullStep(points, hull, left, right, upper, abort)
           && quickHullStep(points, hull, right, left, lower, abort);
}

HullColumnTest::HullColumnTest(const QPolygonF& hull, double margin)
    : hull(hull), margin(margin)
{
    // hull is held by reference and must outlive this object. The sorted x values let setColumn
    // find a nearby vertex by binary search.
    for (const QPointF& p : hull)
        vertexXs.append(p.x());
    std::sort(vertexXs.begin(), vertexXs.end());
}

void HullColumnTest::setColumn(double columnX)
{
    x = columnX;
    exact = false;
    empty = true;
    // Fewer than 3 vertices enclose nothing.
    if (hull.size() < 3)
        return;
    // Example: vertices at x 0, 2 and 5, margin 0.01, column 2.005. The search finds 2, which is
    // within 2.015, so every point of the column goes to containsPoint.
    const auto near = std::lower_bound(vertexXs.cbegin(), vertexXs.cend(), x - margin);
    if (near != vertexXs.cend() && *near <= x + margin) {
        exact = true;
        return;
    }
    int crossings = 0;
    for (int i = 0; i < hull.size(); ++i) {
        const QPointF& p = hull.at(i);
        const QPointF& q = hull.at((i + 1) % hull.size());
        // Only edges that straddle the column strictly count, so q.x() never equals p.x() in the
        // division. The index wraps to close the polygon.
        if ((p.x() < x && x < q.x()) || (q.x() < x && x < p.x())) {
            const double y = p.y() + (q.y() - p.y()) * (x - p.x()) / (q.x() - p.x());
            lo = crossings == 0 ? y : std::min(lo, y);
            hi = crossings == 0 ? y : std::max(hi, y);
            ++crossings;
        }
    }
    // No crossing: the column passes beside the hull. A convex hull is
    // crossed twice; anything else is left to containsPoint.
    empty = crossings == 0;
    exact = crossings != 0 && crossings != 2;
}

bool HullColumnTest::contains(double y) const
{
    if (exact)
        return hull.containsPoint(QPointF(x, y), Qt::OddEvenFill);
    // Example: lo 1, hi 3, margin 0.01. y = 4 is false at once, y = 2 is true at once, and y =
    // 3.005 goes to containsPoint.
    if (empty || y < lo - margin || y > hi + margin)
        return false;
    if (y > lo + margin && y < hi - margin)
        return true;
    return hull.containsPoint(QPointF(x, y), Qt::OddEvenFill);
}
