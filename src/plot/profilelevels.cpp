/*
 * Groups the profile-view samples into levels keyed by rounded pseudo-depth and computes the drawn
 * point of each sample. build gives each key a slot, in order of first appearance, through an
 * open-addressing table and collects the samples per slot. It then ranks the slots by key and
 * derives the common unit from the key range. finishLevel sorts each level by centre with the
 * RowSorter and places its points. lassoHits reads the finished levels.
 */
#include "profilelevels.h"

#include "plotsamples.h"
#include "zanunit.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

double ProfileLevels::levelKey(double depth)
{
    // Example: depth 1.26 gives 12.6 tenths, which round to 13, giving key 1.3. The guard keeps
    // qRound64 within its 64-bit range.
    const double tenths = depth * 10.0;
    if (std::fabs(tenths) >= 9007199254740992.0) // 2^53
        return tenths / 10.0;
    return qRound64(tenths) / 10.0;
}

namespace {

bool isPlaced(const ZanUnit& u, double value)
{
    // The value only needs to be finite here, so zero and negative values stay and finishLevel
    // handles them.
    return std::isfinite(u.depth) && std::isfinite(u.center) && isDrawableValue(value, false);
}

} // namespace

int ProfileLevels::levelSlot(double key)
{
    if (m_lastSlot >= 0 && key == m_lastKey)
        return m_lastSlot;
    // The table size is 64 times a power of 4, which is a power of two as the mask in
    // findSlotEntry needs. Staying at most half full leaves a free entry that ends each probe.
    // Example: with 32 keys in 64 entries, the 33rd key grows the table to 256. An empty table
    // always grows first.
    if (2 * (m_slotKeys.size() + 1) > int(m_slotTable.size())) {
        // Grow to keep the table at most half full; every slot goes in again.
        m_slotTable.assign(std::max<size_t>(64, 4 * m_slotTable.size()), SlotEntry{0, -1});
        for (int slot = 0; slot < m_slotKeys.size(); ++slot)
            *findSlotEntry(m_slotKeys.at(slot)) = SlotEntry{keyBits(m_slotKeys.at(slot)), slot};
    }
    SlotEntry* entry = findSlotEntry(key);
    if (entry->slot < 0) {
        *entry = SlotEntry{keyBits(key), m_slotKeys.size()};
        m_slotKeys.append(key);
    }
    m_lastKey = key;
    m_lastSlot = entry->slot;
    return m_lastSlot;
}

quint64 ProfileLevels::keyBits(double key)
{
    quint64 bits;
    std::memcpy(&bits, &key, sizeof bits);
    return bits;
}

ProfileLevels::SlotEntry* ProfileLevels::findSlotEntry(double key)
{
    const quint64 bits = keyBits(key);
    const size_t mask = m_slotTable.size() - 1;
    // The two halves of the bits are folded together and multiplied, and the bits from 40 up pick
    // the start. Probing then steps linearly until it reaches the key's entry or a free one.
    size_t i = size_t((bits ^ (bits >> 32)) * 0x9E3779B97F4A7C15ull >> 40) & mask;
    while (m_slotTable[i].slot >= 0 && m_slotTable[i].bits != bits)
        i = (i + 1) & mask;
    return &m_slotTable[i];
}

void ProfileLevels::build(const QList<const ZanUnit*>& zanData, int zanDataType, double scale,
                          QList<const ZanUnit*>* kept)
{
    m_levels.clear();
    m_unit = 1.0;
    m_slotKeys.clear();
    m_slotTable.clear();
    m_lastSlot = -1;
    if (kept) {
        kept->clear();
        kept->reserve(zanData.size());
    }

    // Each level's samples in received order. Every sample is read once,
    // in the order the samples lie in memory.
    std::vector<std::vector<Drawn>> bySlot;
    for (const ZanUnit* u : zanData) {
        if (kept) {
            if (!u->enabled || !u->valid)
                continue;
            kept->append(u);
        }
        const double value = shownValue(*u, zanDataType);
        if (!isPlaced(*u, value))
            continue;
        const int slot = levelSlot(levelKey(u->depth));
        // A new slot is always the next number, so bySlot grows by one exactly then.
        if (slot == int(bySlot.size()))
            bySlot.emplace_back();
        bySlot[size_t(slot)].push_back({u, u->center, u->depth, value});
    }
    const int levelCount = m_slotKeys.size();
    if (levelCount == 0)
        return;

    std::vector<int> byKey(static_cast<size_t>(levelCount));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(),
              [this](int a, int b) { return m_slotKeys.at(a) < m_slotKeys.at(b); });
    m_levels.resize(levelCount);
    // Example: 4 levels with keys from 1.0 to 4.0 and scale 1 give a unit of 3 * 1 / 4 = 0.75 m.
    m_unit = levelCount == 1 ? 1.0
                             : (m_slotKeys.at(byKey.back()) - m_slotKeys.at(byKey.front())) * scale
                                   / levelCount;
    for (int rank = 0; rank < levelCount; ++rank) {
        std::vector<Drawn>& level = bySlot[size_t(byKey[size_t(rank)])];
        m_levels[rank].key = m_slotKeys.at(byKey[size_t(rank)]);
        finishLevel(m_levels[rank], level.data(), int(level.size()));
        std::vector<Drawn>().swap(level);
    }
}

void ProfileLevels::finishLevel(Level& level, Drawn* drawn, int count)
{
    // Centre order, equal centres in received order: lines recorded along
    // the profile often arrive sorted already.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    bool sorted = true;
    for (int j = 1; j < count && sorted; ++j)
        sorted = !(drawn[j].center < drawn[j - 1].center);
    // Only unsorted levels pay for the sort. The radix sort is stable, so equal centres keep their
    // received order.
    if (!sorted) {
        RowSorter::KeyedRow* records = m_sorter.records(count);
        for (int j = 0; j < count; ++j)
            records[j] = {totalOrderKey(drawn[j].center), j};
        const RowSorter::KeyedRow* byCentre = m_sorter.sort();
        for (int j = 0; j < count; ++j)
            order[size_t(j)] = byCentre[j].row;
    }

    double sum = 0;
    for (int j : order)
        sum += drawn[j].value;
    // count is at least 1, because a slot exists only after a sample was put into it.
    const double mean = sum / count;

    level.points.resize(count);
    level.samples.resize(count);
    QPointF* points = level.points.data();
    const ZanUnit** samples = level.samples.data();
    for (int j : order) {
        const Drawn& d = drawn[j];
        *samples++ = d.unit;
        double y = d.depth;
        const double r = d.value / mean;
        // A value of 0 or a mean of 0 gives no logarithm: such a sample
        // stays at its own depth.
        if (r != 0 && std::isfinite(r)) {
            const double s = r > 0 ? 1.0 : -1.0;
            // Example: with unit 0.75, a value ten times the mean gives y = depth - 0.75, and a
            // ratio of -10 gives depth + 0.75.
            y = d.depth - s * std::log10(std::fabs(r)) * m_unit;
            // Levels spread over more than the doubles' range give no unit.
            if (!std::isfinite(y))
                y = d.depth;
        }
        *points++ = QPointF(d.center, y);
    }
}

QList<double> ProfileLevels::keys() const
{
    QList<double> keys;
    keys.reserve(m_levels.size());
    for (const Level& level : m_levels)
        keys.append(level.key);
    return keys;
}

ManagersAndSamples ProfileLevels::lassoHits(const QVector<QPointF>& lasso) const
{
    const QPolygonF polygon(lasso);
    ManagersAndSamples hits;
    for (const Level& level : m_levels) {
        for (int j = 0; j < level.points.size(); ++j) {
            const ZanUnit* u = level.samples.at(j);
            if (lassoContains(polygon, level.points.at(j)) && u->enabled)
                appendSample(hits, *u);
        }
    }
    return hits;
}

double scaleForSliderValue(int sf)
{
    // Example: 25 gives 2.5, and 1 or less gives 0.1.
    if (sf > 100)
        return 10.0;
    if (sf > 1)
        return sf * 0.1;
    return 0.1;
}
