#pragma once

#include "datamanager.h"
#include "rowsorter.h"

#include <QList>
#include <QPointF>
#include <QVector>

#include <vector>

class ZanUnit;

// The samples of the profile-diagram view grouped into levels of equal
// pseudo-depth (nearest 0.1 m). Each level becomes a small profile diagram:
// x is the pseudo-centre, y the pseudo-depth displaced by the logarithm of the
// sample's value relative to its level's mean, one unit per tenfold ratio.
class ProfileLevels
{
public:
    // One level's samples in centre order (equal centres in received order)
    // with their drawn points (centre, y). The points are handed to the
    // level's curve as they are, shared rather than copied.
    struct Level
    {
        double key = 0; // pseudo-depth [m], a whole number of tenths
        QVector<QPointF> points;
        QVector<const ZanUnit*> samples; // the sample of each point
    };

    // Regroups the samples and computes every y. Samples whose value or
    // position is not finite are left out. With kept given, the samples are
    // a data list: only the enabled and valid ones count, and kept receives
    // them in list order (each sample is read once); without it, they are
    // taken as kept already.
    void build(const QList<const ZanUnit*>& zanData, int zanDataType, double scale,
               QList<const ZanUnit*>* kept = nullptr);

    // In ascending key order.
    const QVector<Level>& levels() const { return m_levels; }
    QList<double> keys() const;
    // Depth displacement of a tenfold value ratio [m].
    double unit() const { return m_unit; }

    // The enabled samples whose drawn points lie inside the lasso (odd-even
    // rule), levels in key order.
    ManagersAndSamples lassoHits(const QVector<QPointF>& lasso) const;

    // Nearest tenth of a metre, a half going upwards. Rounded in 64 bits, so
    // that far depths neither overflow nor share a key; beyond 2^53 tenths a
    // double is a whole number of tenths already.
    static double levelKey(double depth);

private:
    // A drawable sample while its level is put into centre order.
    struct Drawn
    {
        const ZanUnit* unit;
        double center;
        double depth;
        double value;
    };

    int levelSlot(double key);
    static quint64 keyBits(double key);
    void finishLevel(Level& level, Drawn* drawn, int count);

    QVector<Level> m_levels;
    double m_unit = 1.0;

    // Levels as a build meets them: their keys, and an open-addressing
    // table from a key's bits to its slot (keys are never -0 or NaN, so equal
    // keys have equal bits). Consecutive samples often share a level, so the
    // last key is tried first.
    struct SlotEntry
    {
        quint64 bits;
        int slot; // -1: free
    };
    SlotEntry* findSlotEntry(double key);

    QVector<double> m_slotKeys;
    std::vector<SlotEntry> m_slotTable;
    double m_lastKey = 0;
    int m_lastSlot = -1;
    RowSorter m_sorter;
};

// The vertical exaggeration for a "Scale factor:" slider value: 0.1 per step,
// from 0.1 to 10.
double scaleForSliderValue(int sf);
