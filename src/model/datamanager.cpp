/*
 * Holds the state shared by every data set: the enabled and rotated flags, the position along the
 * profile, the position and value ranges, the length and the name. The setters return true only
 * when the stored value actually changes. write and read stream the fields in one fixed order. The
 * as... casts choose the derived kind from the value the subclass's type() returns.
 */
#include "datamanager.h"

#include "streamutil.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <cmath>

DataManager::DataManager(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

// The copy gets the same QObject parent and copies only the flags, the position and the name; the
// ranges, the length and the sample count keep their defaults.
DataManager::DataManager(const DataManager& other)
    : QObject(other.parent()),
      m_enabled(other.m_enabled),
      m_rotated(other.m_rotated),
      m_position(other.m_position),
      m_name(other.m_name)
{
}

bool DataManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return false;
    m_enabled = enabled;
    return true;
}

bool DataManager::setRotated(bool rotated)
{
    if (m_rotated == rotated)
        return false;
    m_rotated = rotated;
    return true;
}

// Example: at 10.0, x = 10.005 sets *delta to 0.005 and returns false with the position unchanged;
// *delta is written even when the move is ignored.
bool DataManager::setPosition(double x, double* delta)
{
    double d = x - m_position;
    if (delta)
        *delta = d;
    if (std::fabs(d) <= 0.01)
        return false;
    m_position = x;
    return true;
}

void DataManager::write(QDataStream& s) const
{
    s << m_positionRange << m_valueRange << m_length << m_enabled << m_rotated << m_position
      << m_name;
}

void DataManager::read(QDataStream& s)
{
    // Reads the fields in the order write puts them, with the name read last through readString.
    s >> m_positionRange >> m_valueRange >> m_length >> m_enabled >> m_rotated >> m_position;
    readString(s, m_name);
}

ZanManager* DataManager::asZanManager()
{
    // The static_cast holds only if each subclass's type() returns the constant of its own kind.
    return type() == ZanType ? static_cast<ZanManager*>(this) : nullptr;
}

const ZanManager* DataManager::asZanManager() const
{
    return type() == ZanType ? static_cast<const ZanManager*>(this) : nullptr;
}

TopManager* DataManager::asTopManager()
{
    return type() == TopType ? static_cast<TopManager*>(this) : nullptr;
}

const TopManager* DataManager::asTopManager() const
{
    return type() == TopType ? static_cast<const TopManager*>(this) : nullptr;
}
