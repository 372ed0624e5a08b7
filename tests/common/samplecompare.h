/*
 * Compares two ZanUnit samples one field at a time with QCOMPARE, covering electrode positions,
 * measured values, derived results, IP data and options, so a failure names the first field that
 * differs.
 */
#pragma once

#include "zanunit.h"

#include <QtTest>

// Field by field: a sample a reader built against the one expected (the main
// constructor's result for the same arguments).
inline void compareZanUnit(const ZanUnit& got, const ZanUnit& want)
{
    // On a mismatch QCOMPARE returns only from this function, so a caller that must stop has to
    // check QTest::currentTestFailed() afterwards.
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
    QCOMPARE(got.center, want.center);
    QCOMPARE(got.depth, want.depth);
    QCOMPARE(got.valid, want.valid);
    // Nested IP data and options are compared member by member, not as whole structs.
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
