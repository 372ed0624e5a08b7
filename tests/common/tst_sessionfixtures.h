/*
 * Helpers that build session data for tests: a measurement with its four electrode numbers and
 * transmitter and receiver results, IP samples added to an existing measurement, and evenly spaced
 * electrode points along x, keyed from 1.
 */
#pragma once

#include "samplecompare.h"
#include "sessionfile.h"
#include "zanunit.h"

#include <QtTest>

// Small builders of instrument sessions for the session tests.

inline q7vSessionDataUnit sessionMeasurement(quint16 a, quint16 b, quint16 m, quint16 n,
                                             float txCurrent, float rxVoltage,
                                             quint8 stepMask = 0x01, bool valid = true)
{
    q7vSessionDataUnit u;
    u.electrodes.a = a;
    u.electrodes.b = b;
    u.electrodes.m = m;
    u.electrodes.n = n;
    u.stepMask = stepMask;
    u.result.txCurrent = txCurrent;
    u.result.rxVoltage = rxVoltage;
    u.result.valid = valid;
    return u;
}

inline void withIp(q7vSessionDataUnit& u, const QVector<float>& values, qint16 windows = -1)
{
    u.result.settings.ip = true;
    // A negative count, which is the default, takes the number of samples, so {4, 6, 9} gives 3
    // windows. A given count is kept even when it differs from the sample count.
    u.result.settings.ipWindows = windows < 0 ? qint16(values.size()) : windows;
    u.result.ipSamples = values;
}

// Electrodes 1..count along x (spacing metres apart) at the given y and z.
inline QMap<quint16, ElectrodePoint> lineElectrodes(int count, float spacing, float y = 0.0f,
                                                    float z = 0.0f)
{
    QMap<quint16, ElectrodePoint> points;
    for (int i = 0; i < count; ++i)
        points.insert(quint16(i + 1), ElectrodePoint(i * spacing, y, z));
    return points;
}

