/*
 * Base of one stored sample, keyed by data-set name and index: a setter that reports whether it
 * changed anything, chainable setters, and the stream format that the stream operators reach
 * through the virtual write and read.
 */
#include "dataunit.h"

#include "streamutil.h"

DataUnit::DataUnit(const QString& managerName, quint32 index)
    : managerName(managerName), index(index)
{
}

bool DataUnit::setEnabled(bool value)
{
    if (enabled == value)
        return false;
    enabled = value;
    return true;
}

DataUnit& DataUnit::setManagerName(const QString& name)
{
    managerName = name;
    return *this;
}

DataUnit& DataUnit::setIndex(quint32 value)
{
    index = value;
    return *this;
}

void DataUnit::write(QDataStream& s) const
{
    s << enabled << managerName << qint32(index);
}

// The index travels as a qint32, and the cast back gives the same quint32 bit pattern.
void DataUnit::read(QDataStream& s)
{
    qint32 i = 0;
    s >> enabled;
    readString(s, managerName);
    s >> i;
    index = quint32(i);
}

QDataStream& operator<<(QDataStream& s, const DataUnit& u)
{
    u.write(s);
    return s;
}

QDataStream& operator>>(QDataStream& s, DataUnit& u)
{
    u.read(s);
    return s;
}
