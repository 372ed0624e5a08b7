#pragma once

#include "datamanager.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QVector>

class ZanUnit;

// The samples of the profile-diagram view grouped into levels of equal
// pseudo-depth (nearest 0.1 m). Each level becomes a small profile diagram:
// x is the pseudo-centre, y the pseudo-depth displaced by the logarithm of the
// sample's value relative to its level's mean, one unit per tenfold ratio.
class ProfileLevels
{
public:
    // The sample and its plotted y.
    typedef QPair<const ZanUnit*, double> Entry;
    typedef QMap<double, QVector<Entry>> Map;

    // Regroups the samples (already enabled and valid) and computes every y.
    // Samples whose value or position is not finite are left out.
    void build(const QList<const ZanUnit*>& zanData, int zanDataType, double scale);

    const Map& levels() const { return m_levels; }
    // Depth displacement of a tenfold value ratio [m].
    double unit() const { return m_unit; }

    // The drawn points (centre, y) of one level, in its (centre) order.
    static QVector<QPointF> points(const QVector<Entry>& level);

    // The enabled samples whose drawn points lie inside the lasso (odd-even
    // rule), levels in key order.
    ManagersAndSamples lassoHits(const QVector<QPointF>& lasso) const;

    // Nearest tenth of a metre, a half going upwards. Rounded in 64 bits, so
    // that far depths neither overflow nor share a key; beyond 2^53 tenths a
    // double is a whole number of tenths already.
    static double levelKey(double depth);

private:
    Map m_levels;
    double m_unit = 1.0;
};

// The vertical exaggeration for a "Scale factor:" slider value: 0.1 per step,
// from 0.1 to 10.
double scaleForSliderValue(int sf);
