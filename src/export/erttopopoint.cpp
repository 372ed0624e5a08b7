#include "erttopopoint.h"

#include <cmath>

ErtTopoPoint::ErtTopoPoint(const QPointF& p)
    : key(keyOf(p.x())), position(p.x()), height(p.y()), distance(0.0)
{
}

qint64 ErtTopoPoint::keyOf(double position)
{
    // floor(v + 0.5) would round 0.49999999999999994 up, as the sum rounds
    // to 1; v - floor(v) is exact.
    const double v = position * 100.0;
    const double whole = std::floor(v);
    return qint64(v - whole >= 0.5 ? whole + 1.0 : whole);
}

bool ErtTopoPoint::operator<(const ErtTopoPoint& other) const
{
    if (key != other.key)
        return key < other.key;
    return height < other.height;
}
