#pragma once

// Samples for the plot-view tests.

#include "measurementinfo.h"
#include "zanmanager.h"
#include "zanunit.h"

#include <QList>
#include <QVector>
#include <cmath>

// A sample placed by hand: valid, enabled, with the given pseudo-depth and
// pseudo-centre, resistivity and chargeability (window mean / received
// voltage * 1000).
inline ZanUnit placedSample(double depth, double center, double resistivity,
                            double windowMean = 1.0, double rxVoltage = 100.0,
                            const QString& manager = QStringLiteral("set"), quint32 index = 0)
{
    ZanUnit u;
    u.setManagerName(manager).setIndex(index);
    u.valid = true;
    u.depth = depth;
    u.center = center;
    u.resistivity = resistivity;
    u.rxVoltage = rxVoltage;
    u.ipData.windowMean = windowMean;
    return u;
}

inline QList<const ZanUnit*> pointersTo(const QList<ZanUnit>& units)
{
    QList<const ZanUnit*> out;
    for (const ZanUnit& u : units)
        out.append(&u);
    return out;
}

// A Wenner survey line: for every spacing 1..spacings m, every start 0..starts-1
// m, so that each spacing s is one pseudo-depth level (0.594 s). The received
// voltage, and so the resistivity, grows with the start; the IP decay is flat
// at 2 mV inside the 20-80 ms window.
inline ZanManager* wennerLine(const QString& name, int spacings, int starts)
{
    QList<ZanUnit> units;
    QVector<QPointF> windows;
    for (int k = 0; k < 24; ++k)
        windows << QPointF(20, 2.0);
    for (int s = 1; s <= spacings; ++s)
        for (int a = 0; a < starts; ++a)
            units << ZanUnit(a, a + 3 * s, a + s, a + 2 * s, 100, 5000, 10.0 + a, 0, 0,
                             IpData(20, windows), IpWindow(20, 80));
    MeasurementInfo info;
    info.arrayType = 1;
    info.cableSpacing = 1.0;
    return new ZanManager(std::move(units), info, name);
}
