#pragma once

// Small in-memory data sets and helpers to drive the workspace's slots.

#include "measurementinfo.h"
#include "testfiles.h"
#include "topmanager.h"
#include "workspace.h"
#include "zanmanager.h"

#include <QMetaObject>
#include <QVariant>
#include <QVector>

// A Wenner line of n samples starting at x0, spacing 1 m, with an IP decay
// of 24 windows of 20 ms from 20 ms on.
inline QList<ZanUnit> wennerUnits(int n, double x0 = 0.0, const IpWindow& w = IpWindow(20, 80))
{
    QList<ZanUnit> units;
    for (int i = 0; i < n; ++i) {
        QVector<QPointF> windows;
        for (int k = 0; k < 24; ++k)
            windows << QPointF(20, 10.0 + i - 0.25 * k);
        const double a = x0 + i;
        units << ZanUnit(a, a + 3, a + 1, a + 2, 100 + i, 5000, 50 + i, 1.5, 0.5,
                         IpData(20, windows), w);
    }
    return units;
}

inline ZanManager* makeZan(const QString& name, int n, double x0 = 0.0,
                           const IpWindow& w = IpWindow(20, 80))
{
    MeasurementInfo info;
    info.instrumentType = 1;
    info.cableSpacing = 1.0;
    info.arrayType = 1;
    for (int i = 0; i < 4; ++i)
        info.cableInfo.electrodes << ElectrodeGrounding{float(1.5 * i), i != 2};
    return new ZanManager(wennerUnits(n, x0, w), info, name);
}

inline TopManager* makeTop(const QString& name, int n, double x0 = 0.0)
{
    QList<TopUnit> points;
    for (int i = 0; i < n; ++i)
        points << TopUnit(x0 + 2.0 * i, 100.0 + 0.5 * i);
    return new TopManager(points, name);
}

// The edit slots are private: they are reached through the meta-object, as
// the lists and views reach them through connections.
inline bool cmdEnableSamples(WorkSpace* ws, const ManagersAndSamples& map, bool enabled)
{
    return QMetaObject::invokeMethod(ws, "cmdEnableSamples",
                                     QGenericArgument("ManagersAndSamples", &map),
                                     Q_ARG(bool, enabled));
}

inline bool cmdRemoveManager(WorkSpace* ws, const QString& name)
{
    return QMetaObject::invokeMethod(ws, "cmdRemoveManager", Q_ARG(QString, name));
}

inline bool settingsChanged(WorkSpace* ws, int type, const QString& name, const QString& setting,
                            const QVariant& value)
{
    const char* slot = type == DataManager::ZanType ? "onZanSettingsChanged"
                                                    : "onTopSettingsChanged";
    return QMetaObject::invokeMethod(ws, slot, Q_ARG(QString, name), Q_ARG(QString, setting),
                                     Q_ARG(QVariant, value));
}

inline bool invokeSlot(WorkSpace* ws, const char* slot)
{
    return QMetaObject::invokeMethod(ws, slot);
}
