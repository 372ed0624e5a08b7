/*
 * Builds session records, electrode lines and a field-by-field sample comparison for the session
 * import tests. sessionMeasurement fills one session unit from four electrode numbers and a
 * reading, and withIp can then add decay samples to that unit. lineElectrodes supplies matching
 * electrode coordinates, and compareZanUnit checks the sample a reader built against one made by
 * hand.
 */
#pragma once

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
    // stepMask defaults to 0x01 and valid to true, so a case only passes the values it changes.
    u.stepMask = stepMask;
    u.result.txCurrent = txCurrent;
    u.result.rxVoltage = rxVoltage;
    u.result.valid = valid;
    return u;
}

inline void withIp(q7vSessionDataUnit& u, const QVector<float>& values, qint16 windows = -1)
{
    u.result.settings.ip = true;
    // A negative windows, the default, takes the count from the samples, so three values give
    // ipWindows 3. Passing a count lets a test build a window count that disagrees with the
    // samples.
    u.result.settings.ipWindows = windows < 0 ? qint16(values.size()) : windows;
    u.result.ipSamples = values;
}

// Electrodes 1..count along x (spacing metres apart) at the given y and z.
inline QMap<quint16, ElectrodePoint> lineElectrodes(int count, float spacing, float y = 0.0f,
                                                    float z = 0.0f)
{
    QMap<quint16, ElectrodePoint> points;
    // Keys start at 1, not 0. For example, count 3 with spacing 5 gives electrode 1 at x 0,
    // electrode 2 at x 5 and electrode 3 at x 10.
    for (int i = 0; i < count; ++i)
        points.insert(quint16(i + 1), ElectrodePoint(i * spacing, y, z));
    return points;
}

// Field by field: the sample a reader built against the one expected.
inline void compareZanUnit(const ZanUnit& got, const ZanUnit& want)
{
    // A failing QCOMPARE returns only from this helper, so the calling test carries on unless it
    // checks QTest::currentTestFailed(). The float and double fields go through QCOMPARE's fuzzy
    // comparison.
    QCOMPARE(got.ax, want.ax);
    QCOMPARE(got.bx, want.bx);
    QCOMPARE(got.mx, want.mx);
    QCOMPARE(got.nx, want.nx);
    QCOMPARE(got.txCurrent, want.txCurrent);
    QCOMPARE(got.txVoltage, want.txVoltage);
    QCOMPARE(got.rxVoltage, want.rxVoltage);
    QCOMPARE(got.rxPolarity, want.rxPolarity);
    QCOMPARE(got.rxSelfPot, want.rxSelfPot);
    QCOMPARE(got.rxQuality, want.rxQuality);
    QCOMPARE(got.resistivity, want.resistivity);
    QCOMPARE(got.ipData.startTime, want.ipData.startTime);
    QCOMPARE(got.ipData.windows, want.ipData.windows);
    QCOMPARE(got.ipData.window, want.ipData.window);
    QCOMPARE(got.ipData.windowMean, want.ipData.windowMean);
    QCOMPARE(got.options.pulse, want.options.pulse);
    QCOMPARE(got.options.pause, want.options.pause);
    QCOMPARE(got.options.ip, want.options.ip);
    QCOMPARE(got.options.minStacking, want.options.minStacking);
    QCOMPARE(got.options.maxStacking, want.options.maxStacking);
    QCOMPARE(got.options.deviation, want.options.deviation);
    QCOMPARE(got.options.outputLevel, want.options.outputLevel);
}
