#pragma once

#include <qwt_color_map.h>
#include <qwt_interval.h>

// White-to-purple colour map of the section image whose colour stops are
// spaced evenly in log10 of the value between max(minimum, 0.01) and the
// maximum. Values at or below the minimum are white.
class LogColorMap : public QwtLinearColorMap
{
public:
    explicit LogColorMap(const QwtInterval& range);

    // The smallest value that gets a colour of its own: the larger of the
    // range's minimum and 0.01. A range whose maximum is not above it shows
    // only white and purple.
    static double lowestShown(const QwtInterval& range);

    // The stop positions of the last range, shared by all maps: a range that
    // differs by no more than 0.01 at either end reuses them.
    static double cachedMin;
    static double cachedMax;
    static double cachedStops[13];
};
