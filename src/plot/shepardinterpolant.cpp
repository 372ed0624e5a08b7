#include "shepardinterpolant.h"

#include "sectionabort.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A sample as the search tree keeps it. index is its place in the input, the
// tie-break between samples equally far from a point.
struct Entry
{
    double x;
    double y;
    double value;
    quint32 index;
};

double coordinate(const Entry& e, int dim)
{
    return dim == 0 ? e.x : e.y;
}

// A leaf holds at most this many samples.
constexpr int leafSize = 8;

// Hoare's partition of [first, last) around the median of three coordinates:
// returns p with every entry of [first, p) at most every entry of [p, last),
// both parts non-empty; -1 when stopped.
std::ptrdiff_t partition(Entry* first, Entry* last, int dim, AbortCheck& abort)
{
    Entry* middle = first + (last - first) / 2;
    const auto less = [dim](const Entry& a, const Entry& b) {
        return coordinate(a, dim) < coordinate(b, dim);
    };
    // The median of three moves to the front: that pivot keeps both parts
    // non-empty.
    if (less(*middle, *first))
        std::swap(*middle, *first);
    if (less(*(last - 1), *middle))
        std::swap(*(last - 1), *middle);
    if (less(*middle, *first))
        std::swap(*middle, *first);
    std::swap(*first, *middle);
    const double pivot = coordinate(*first, dim);
    std::ptrdiff_t i = -1;
    std::ptrdiff_t j = last - first;
    for (int swaps = 1;; ++swaps) {
        do
            ++i;
        while (coordinate(first[i], dim) < pivot);
        do
            --j;
        while (pivot < coordinate(first[j], dim));
        if (i >= j)
            return j + 1;
        std::swap(first[i], first[j]);
        if (swaps % abortCheckInterval == 0 && abort.raised())
            return -1;
    }
}

// std::nth_element by one coordinate, stoppable: the long ranges are split by
// partitions that read the stop request; false when stopped.
bool select(Entry* first, Entry* nth, Entry* last, int dim, AbortCheck& abort)
{
    // Bad pivots are not expected; should they come, the library's
    // selection takes over rather than a quadratic run.
    int passes = 8 + 2 * int(std::log2(double(last - first) + 1));
    while (last - first > abortCheckInterval && passes-- > 0) {
        if (abort.raised())
            return false;
        const std::ptrdiff_t p = partition(first, last, dim, abort);
        if (p < 0)
            return false;
        if (nth < first + p)
            last = first + p;
        else
            first = first + p;
    }
    std::nth_element(first, nth, last, [dim](const Entry& a, const Entry& b) {
        return coordinate(a, dim) < coordinate(b, dim);
    });
    return true;
}

// The k nearest samples found so far, nearest first; of two equally far the
// one with the lower index first. Places not yet taken are infinitely far.
struct Nearest
{
    explicit Nearest(int k) : k(k)
    {
        for (int i = 0; i < k; ++i) {
            squared[i] = std::numeric_limits<double>::infinity();
            indexes[i] = std::numeric_limits<quint32>::max();
        }
    }

    double worst() const { return squared[k - 1]; }

    static bool before(double d, quint32 i, double otherD, quint32 otherI)
    {
        return d < otherD || (d == otherD && i < otherI);
    }

    void offer(double d, const Entry& e)
    {
        if (!before(d, e.index, squared[k - 1], indexes[k - 1]))
            return;
        int i = k - 1;
        for (; i > 0 && before(d, e.index, squared[i - 1], indexes[i - 1]); --i) {
            squared[i] = squared[i - 1];
            indexes[i] = indexes[i - 1];
            values[i] = values[i - 1];
        }
        squared[i] = d;
        indexes[i] = e.index;
        values[i] = e.value;
    }

    const int k;
    double squared[ShepardInterpolant::neighbourCount]; // squared distances
    quint32 indexes[ShepardInterpolant::neighbourCount];
    double values[ShepardInterpolant::neighbourCount];
};

} // namespace

// A balanced 2-d tree over the samples: every inner node splits its range at
// the middle entry by the longer side of its box, so all leaves lie at one
// depth and a node's range follows from its number (children 2i+1, 2i+2).
struct ShepardInterpolant::Tree
{
    std::vector<Entry> entries; // ordered leaf by leaf
    std::vector<double> splits; // per inner node: the split coordinate
    std::vector<unsigned char> dims; // per inner node: 0 x, 1 y
    int depth = 0; // of the leaves
    int k = 0;
    bool complete = false;

    bool build(int node, int first, int last, int level, double box[4], AbortCheck& abort);
    void search(int node, int first, int last, int level, double qx, double qy,
                double offsets[2], Nearest& nearest) const;
};

bool ShepardInterpolant::Tree::build(int node, int first, int last, int level, double box[4],
                                     AbortCheck& abort)
{
    if (level == depth)
        return true;
    if (abort.raised())
        return false;
    // box: x from, x to, y from, y to
    const int dim = box[1] - box[0] >= box[3] - box[2] ? 0 : 1;
    const int middle = first + (last - first) / 2;
    Entry* base = entries.data();
    if (!select(base + first, base + middle, base + last, dim, abort))
        return false;
    const double split = coordinate(entries[size_t(middle)], dim);
    splits[size_t(node)] = split;
    dims[size_t(node)] = static_cast<unsigned char>(dim);
    double lower[4] = {box[0], box[1], box[2], box[3]};
    double upper[4] = {box[0], box[1], box[2], box[3]};
    lower[2 * dim + 1] = split;
    upper[2 * dim] = split;
    return build(2 * node + 1, first, middle, level + 1, lower, abort)
           && build(2 * node + 2, middle, last, level + 1, upper, abort);
}

// offsets: the distance along x and y from the query to this node's box, so
// that their squares summed are at most the squared distance of any sample
// in it, rounding included.
void ShepardInterpolant::Tree::search(int node, int first, int last, int level, double qx,
                                      double qy, double offsets[2], Nearest& nearest) const
{
    if (level == depth) {
        for (int i = first; i < last; ++i) {
            const Entry& e = entries[size_t(i)];
            const double dx = qx - e.x;
            const double dy = qy - e.y;
            nearest.offer(dx * dx + dy * dy, e);
        }
        return;
    }
    const int dim = dims[size_t(node)];
    const double diff = (dim == 0 ? qx : qy) - splits[size_t(node)];
    const int middle = first + (last - first) / 2;
    if (diff < 0)
        search(2 * node + 1, first, middle, level + 1, qx, qy, offsets, nearest);
    else
        search(2 * node + 2, middle, last, level + 1, qx, qy, offsets, nearest);
    const double kept = offsets[dim];
    offsets[dim] = diff;
    // Equal distances still count: the far side may hold a tie of lower index.
    if (offsets[0] * offsets[0] + offsets[1] * offsets[1] <= nearest.worst()) {
        if (diff < 0)
            search(2 * node + 2, middle, last, level + 1, qx, qy, offsets, nearest);
        else
            search(2 * node + 1, first, middle, level + 1, qx, qy, offsets, nearest);
    }
    offsets[dim] = kept;
}

ShepardInterpolant::ShepardInterpolant(const QVector<QPointF>& points,
                                       const QVector<double>& values, AbortCheck* abort)
    : tree(new Tree)
{
    AbortCheck never;
    AbortCheck& check = abort ? *abort : never;
    const int n = int(points.size());
    tree->k = std::min(neighbourCount, n);
    // Filled by appending: the pages are touched a few at a time, between
    // reads of the stop request.
    tree->entries.reserve(size_t(n));
    double box[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        if (i % abortCheckInterval == 0 && check.raised())
            return;
        const QPointF& p = points.at(i);
        tree->entries.push_back(Entry{p.x(), p.y(), values.at(i), quint32(i)});
        box[0] = i == 0 ? p.x() : std::min(box[0], p.x());
        box[1] = i == 0 ? p.x() : std::max(box[1], p.x());
        box[2] = i == 0 ? p.y() : std::min(box[2], p.y());
        box[3] = i == 0 ? p.y() : std::max(box[3], p.y());
    }
    // The leaves' depth: the first at which no range holds more than leafSize.
    while (((qint64(n) + (qint64(1) << tree->depth) - 1) >> tree->depth) > leafSize)
        ++tree->depth;
    const size_t innerNodes = (size_t(1) << tree->depth) - 1;
    tree->splits.resize(innerNodes);
    tree->dims.resize(innerNodes);
    tree->complete = tree->build(0, 0, n, 0, box, check);
}

ShepardInterpolant::~ShepardInterpolant() = default;

bool ShepardInterpolant::isComplete() const
{
    return tree->complete;
}

double ShepardInterpolant::value(double x, double y) const
{
    Nearest nearest(tree->k);
    double offsets[2] = {0, 0};
    tree->search(0, 0, int(tree->entries.size()), 0, x, y, offsets, nearest);
    double distances[neighbourCount];
    for (int i = 0; i < nearest.k; ++i)
        distances[i] = std::sqrt(nearest.squared[i]); // the search compares squares
    return shepardMean(distances, nearest.values, nearest.k);
}

double shepardMean(const double* distances, const double* values, int k)
{
    const double d1 = distances[0];
    const double r = distances[k - 1];
    double sum = 0;
    double weights = 0;
    for (int i = 0; i < k; ++i) {
        double w = 1; // every sample as near as the nearest one (and R == d_1)
        if (distances[i] != d1) {
            const double q = (r - distances[i]) / (r - d1) * (d1 / distances[i]);
            w = q * q;
        }
        sum += w * values[i];
        weights += w;
    }
    return sum / weights;
}
