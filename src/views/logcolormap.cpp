/*
 * Builds the section image's colour map: 13 fixed colours at stops spaced evenly in log10 between
 * the lowest shown value and the maximum.
 */
#include "logcolormap.h"

#include <algorithm>
#include <cmath>

double LogColorMap::cachedMin = -1;
double LogColorMap::cachedMax = -1;
double LogColorMap::cachedStops[13] = {};

LogColorMap::LogColorMap(const QwtInterval& range)
    : QwtLinearColorMap(Qt::white, QColor(96, 0, 96), QwtColorMap::RGB)
{
    const double low = lowestShown(range);
    if (low >= range.maxValue())
        return;
    // Recomputes only when an end moves by more than 0.01.
    if (std::fabs(low - cachedMin) > 0.01 || std::fabs(range.maxValue() - cachedMax) > 0.01) {
        cachedMin = low;
        cachedMax = range.maxValue();
        // With 14 steps, only the 13 inner points are stops. For example, low 1 and max 1000 give
        // step 3/14, and the first stop is (10^(3/14) − 1)/999 ≈ 0.00064.
        const double step = std::log10(cachedMax / low) / 14;
        for (int k = 1; k <= 13; ++k)
            cachedStops[k - 1] = (std::pow(10.0, std::log10(cachedMin) + k * step) - cachedMin)
                                 / (cachedMax - cachedMin);
    }
    static const QColor colors[13] = {
        QColor(0, 0, 255),   QColor(0, 128, 255), QColor(0, 255, 255), QColor(0, 192, 128),
        QColor(0, 255, 0),   QColor(0, 128, 0),   QColor(128, 192, 0), QColor(255, 255, 0),
        QColor(191, 128, 0), QColor(255, 128, 0), QColor(255, 0, 0),   QColor(211, 0, 0),
        QColor(128, 0, 64)};
    addColorStop(1e-10, QColor(0, 0, 128));
    for (int k = 0; k < 13; ++k)
        addColorStop(cachedStops[k], colors[k]);
}

double LogColorMap::lowestShown(const QwtInterval& range)
{
    return std::max(range.minValue(), 0.01);
}
