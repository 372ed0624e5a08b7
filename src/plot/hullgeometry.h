#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QVector>

class AbortCheck;

// Plane geometry of the section image: a straight line, comparisons with the
// one tolerance 0.00001 and the QuickHull convex hull of the sample points.

// The line a*x + b*y + c = 0. Built from p1 and p2, its value is negative on
// the left of the direction p1 -> p2 (y axis up) and positive on its right.
class HullLine
{
public:
    HullLine() = default;
    HullLine(const QPointF& p1, const QPointF& p2);

    double value(const QPointF& p) const { return a * p.x() + b * p.y() + c; }
    double distance(const QPointF& p) const;
    // Points within 0.00001 of the line's value 0 are on neither side.
    bool onNegativeSide(const QPointF& p) const;
    bool onPositiveSide(const QPointF& p) const;

    double a = 0;
    double b = 0;
    double c = 0;
};

bool fuzzyEqual(double a, double b);
bool fuzzyLess(double a, double b);
double segmentLength(const QPointF& p1, const QPointF& p2);

// The functions below read the stop request, when one is given, every
// abortCheckInterval points and return false as soon as it is raised, leaving
// out or hull incomplete.

// Appends to out, in the order of candidates (indexes into points), every
// candidate on the line's negative side.
bool pointsOnNegativeSide(const QVector<QPointF>& points, const QVector<int>& candidates,
                          const HullLine& line, QVector<int>& out, AbortCheck* abort = nullptr);

// Appends the hull vertices between points[from] (excluded) and points[to]
// (included) that bulge out to the left of from -> to among the candidates.
bool quickHullStep(const QVector<QPointF>& points, QPolygonF& hull, int from, int to,
                   const QVector<int>& candidates, AbortCheck* abort = nullptr);

// Convex hull of the points: the upper chain from the leftmost point to the
// rightmost, then the lower chain back; the leftmost point is the last vertex.
// Fewer than 3 points give an empty hull; points on an edge are not vertices.
bool quickHull(const QVector<QPointF>& points, QPolygonF& hull, AbortCheck* abort = nullptr);

// The odd-even test of QPolygonF::containsPoint for a convex hull from
// quickHull, for points taken column by column. Within a column the hull is
// the span [lo, hi]; a point farther than margin from both ends, in a column
// farther than margin from every vertex, is answered from the span, and every
// other point by containsPoint itself, so the answers are the same. margin
// must exceed the rounding of the coordinates by far (about 1e-6 of their
// magnitude).
class HullColumnTest
{
public:
    HullColumnTest(const QPolygonF& hull, double margin);

    void setColumn(double x);
    bool contains(double y) const;

private:
    const QPolygonF& hull;
    const double margin;
    QVector<double> vertexXs; // sorted
    double x = 0;
    double lo = 0;
    double hi = 0;
    bool empty = true;  // no point of the column is inside
    bool exact = false; // every point goes to containsPoint
};
