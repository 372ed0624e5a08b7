#pragma once

#include "zanunit.h"

#include <QPair>

// Limits of the range filter: one (min, max) pair per sample quantity, each
// in the unit in which samples store it. A pair at (-1e9, 1e9) is a default
// pair, which the range dialog shows unchecked.
class ZanRangeFilterBounds
{
public:
    typedef QPair<double, double> Range;

    static constexpr double defaultMin = -1e9;
    static constexpr double defaultMax = 1e9;

    ZanRangeFilterBounds() = default;
    ~ZanRangeFilterBounds() {}

    static bool isDefault(const Range& r) { return r.first == defaultMin && r.second == defaultMax; }
    // Both ends included; NaN lies in no range.
    static bool inRange(const Range& r, double v) { return r.first <= v && v <= r.second; }

    // The sample lies inside every range; for the electrodes one of the four
    // positions inside is enough.
    bool contains(const ZanUnit& u) const
    {
        return (inRange(abmnx, u.ax) || inRange(abmnx, u.bx) || inRange(abmnx, u.mx) || inRange(abmnx, u.nx))
            && inRange(txCurrent, u.txCurrent) && inRange(txVoltage, u.txVoltage)
            && inRange(rxVoltage, u.rxVoltage) && inRange(rxSelfPot, u.rxSelfPot)
            && inRange(resistivity, u.resistivity) && inRange(chargeability, u.chargeability())
            && inRange(center, u.center) && inRange(depth, u.depth) && inRange(rxQuality, u.rxQuality);
    }

    Range abmnx{defaultMin, defaultMax};         // m, any of the four electrodes
    Range txCurrent{defaultMin, defaultMax};     // mA
    Range txVoltage{defaultMin, defaultMax};     // mV
    Range rxVoltage{defaultMin, defaultMax};     // mV
    Range rxSelfPot{defaultMin, defaultMax};     // mV
    Range resistivity{defaultMin, defaultMax};   // Ohm*m
    Range chargeability{defaultMin, defaultMax}; // mV/V
    Range center{defaultMin, defaultMax};        // m
    Range depth{defaultMin, defaultMax};         // m
    Range rxQuality{defaultMin, defaultMax};     // %
};
