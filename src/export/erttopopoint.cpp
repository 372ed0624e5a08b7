#include "erttopopoint.h"

#include <cmath>

ErtTopoPoint::ErtTopoPoint(const QPointF& p)
    : key(keyOf(p.x())), position(p.x()), height(p.y()), distance(0.0)
{
}

qint64 ErtTopoPoint::keyOf(double position)
{
    return qint64(std::floor(position * 100.0 + 0.5));
}

bool ErtTopoPoint::operator<(const ErtTopoPoint& other) const
{
    if (key != other.key)
        return key < other.key;
    return height < other.height;
}
