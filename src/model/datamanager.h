#pragma once

#include "interval.h"

#include <QDataStream>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Data-set name to sample indexes: how samples are addressed between views,
// commands and the workspace.
typedef QMap<QString, QList<quint32>> ManagersAndSamples;

class TopManager;
class ZanManager;

// Everything read from one instrument file (or one protocol step of a session
// file). A QObject for ownership only: no signals, no meta-object of its own.
class DataManager : public QObject
{
public:
    enum Type { ZanType = 0, TopType = 1 };

    DataManager(const QString& name, QObject* parent = nullptr);
    DataManager(const DataManager& other);
    ~DataManager() override = default;

    virtual bool setEnabled(bool enabled);
    virtual bool setRotated(bool rotated);
    // Sets *delta to x - position; a change of 0.01 m or less is ignored.
    virtual bool setPosition(double x, double* delta);
    virtual void enableSamples(const QList<quint32>& indexes, bool enabled) = 0;
    virtual int type() const = 0;
    virtual void write(QDataStream& s) const;
    virtual void read(QDataStream& s);
    virtual void updateRanges() = 0;

    const Interval& positionRange() const { return m_positionRange; }
    const Interval& valueRange() const { return m_valueRange; }
    double length() const { return m_length; }
    bool isEnabled() const { return m_enabled; }
    bool isRotated() const { return m_rotated; }
    bool rotated() const { return m_rotated; }
    double position() const { return m_position; }
    int sampleCount() const { return m_sampleCount; }
    QString name() const { return m_name; }

    // This data set as its own kind, or null when it is of the other one.
    ZanManager* asZanManager();
    const ZanManager* asZanManager() const;
    TopManager* asTopManager();
    const TopManager* asTopManager() const;

protected:
    Interval m_positionRange;
    Interval m_valueRange;
    double m_length = 0.0;
    bool m_enabled = true;
    bool m_rotated = false;
    double m_position = 0.0;
    int m_sampleCount = 0;
    QString m_name;
};
