#pragma once

#include <QPointF>
#include <QtGlobal>

// One topography point of an ERTLab export (x = position, y = height).
struct ErtTopoPoint
{
    explicit ErtTopoPoint(const QPointF& p);

    // Position in centimetres, rounded to the nearest integer, halves up.
    static qint64 keyOf(double position);

    // Ordered by key, equal keys by height.
    bool operator<(const ErtTopoPoint& other) const;

    qint64 key;
    double position; // m
    double height;   // m
    // Along the ground surface from the point at position 0, negative to the
    // left, m.
    double distance;
};
