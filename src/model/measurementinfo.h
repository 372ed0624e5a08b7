#pragma once

#include <QDataStream>
#include <QDate>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QTime>

struct ElectrodeGrounding
{
    float resistance = 0.0f; // kOhm
    bool enabled = false;
};

// Grounding of every line electrode and of the two remote electrodes.
struct CableInfo
{
    QList<ElectrodeGrounding> electrodes;
    ElectrodeGrounding remoteTx;
    ElectrodeGrounding remoteRx;
};

QDataStream& operator<<(QDataStream& s, const CableInfo& c);
QDataStream& operator>>(QDataStream& s, CableInfo& c);

// What the instrument recorded about a resistivity-and-IP data set as a whole.
struct MeasurementInfo
{
    int instrumentType = 0;
    QDate date{2000, 1, 1};
    QTime time{0, 0, 0, 0};
    QPointF gpsPosition{0.0, 0.0}; // x latitude, y longitude
    double cableSpacing = 0.0;     // m
    int arrayType = 0;
    CableInfo cableInfo;
    QList<QPair<bool, double>> auxValues;
};

QDataStream& operator<<(QDataStream& s, const MeasurementInfo& m);
QDataStream& operator>>(QDataStream& s, MeasurementInfo& m);
