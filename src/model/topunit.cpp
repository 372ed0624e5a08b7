/*
 * Holds one topography point, moves it along the profile, and streams it after the base record as
 * position then height.
 */
#include "topunit.h"

TopUnit::TopUnit(double position, double height) : m_position(position), m_height(height) {}

TopUnit::TopUnit(Key) {}

void TopUnit::mirror(double x)
{
    // Reflects about x: position 3 mirrored about x = 5 becomes 7.
    m_position = 2.0 * x - m_position;
}

void TopUnit::shift(double dx)
{
    m_position += dx;
}

void TopUnit::write(QDataStream& s) const
{
    DataUnit::write(s);
    s << m_position << m_height;
}

void TopUnit::read(QDataStream& s)
{
    DataUnit::read(s);
    s >> m_position >> m_height;
}

bool topUnitLessThan(const TopUnit& a, const TopUnit& b)
{
    return a.position() < b.position();
}
