#pragma once

#include <QDataStream>
#include <QString>

// One stored measurement of a data set, identified by (managerName, index).
class DataUnit
{
public:
    DataUnit(const QString& managerName = QString(), quint32 index = 0);
    virtual ~DataUnit() = default;
    DataUnit(const DataUnit&) = default;
    DataUnit& operator=(const DataUnit&) = default;

    virtual void mirror(double x) = 0;
    virtual void shift(double dx) = 0;
    virtual void write(QDataStream& s) const;
    virtual void read(QDataStream& s);

    bool setEnabled(bool enabled);
    DataUnit& setManagerName(const QString& name);
    DataUnit& setIndex(quint32 index);

    bool operator<(const DataUnit& other) const { return index < other.index; }

    bool enabled = true;
    QString managerName;
    quint32 index = 0;
};

// Every sample kind streams itself through its virtual write and read.
QDataStream& operator<<(QDataStream& s, const DataUnit& u);
QDataStream& operator>>(QDataStream& s, DataUnit& u);
