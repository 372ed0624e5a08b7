/*
 * Interpolates sample values at any (x, y) by a weighted mean of the nearest samples. The
 * constructor copies the points into a nanoflann k-d tree. value finds up to neighbourCount
 * neighbours, and shepardMean weights them by distance.
 */
#include "shepardinterpolant.h"

#include <nanoflann.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The sample coordinates as nanoflann reads them.
struct PointCloud
{
    std::vector<double> xy; // x0, y0, x1, y1, ...

    size_t kdtree_get_point_count() const { return xy.size() / 2; }
    double kdtree_get_pt(size_t i, size_t dim) const { return xy[2 * i + dim]; }
    template <class BBox>
    bool kdtree_get_bbox(BBox&) const
    {
        // Returning false lets nanoflann compute the bounding box itself.
        return false;
    }
};

using KdTree = nanoflann::KDTreeSingleIndexAdaptor<
    nanoflann::L2_Simple_Adaptor<double, PointCloud>, PointCloud, 2, uint32_t>;

} // namespace

struct ShepardInterpolant::Tree
{
    PointCloud cloud;
    std::vector<double> values;
    std::unique_ptr<KdTree> index;
    int k = 0;
};

ShepardInterpolant::ShepardInterpolant(const QVector<QPointF>& points,
                                       const QVector<double>& values)
    : tree(new Tree)
{
    tree->cloud.xy.reserve(2 * points.size());
    for (const QPointF& p : points) {
        tree->cloud.xy.push_back(p.x());
        tree->cloud.xy.push_back(p.y());
    }
    tree->values.assign(values.cbegin(), values.cend());
    // With fewer samples than neighbourCount, all of them are used.
    tree->k = std::min(neighbourCount, int(points.size()));
    tree->index.reset(new KdTree(2, tree->cloud, nanoflann::KDTreeSingleIndexAdaptorParams(8)));
}

ShepardInterpolant::~ShepardInterpolant() = default;

double ShepardInterpolant::value(double x, double y) const
{
    const double query[2] = {x, y};
    uint32_t indexes[neighbourCount];
    double distances[neighbourCount];
    // found can be below k. The arrays are sized for neighbourCount, the largest value k can take.
    const int found = int(tree->index->knnSearch(query, size_t(tree->k), indexes, distances));
    double values[neighbourCount];
    for (int i = 0; i < found; ++i) {
        distances[i] = std::sqrt(distances[i]); // the search gives squared distances
        values[i] = tree->values[indexes[i]];
    }
    return shepardMean(distances, values, found);
}

double shepardMean(const double* distances, const double* values, int k)
{
    const double d1 = distances[0];
    const double r = distances[k - 1];
    double sum = 0;
    double weights = 0;
    for (int i = 0; i < k; ++i) {
        double w = 1; // every sample as near as the nearest one (and R == d_1)
        // When the nearest sample lies at distance 0, every farther one gets weight 0, so an exact
        // hit returns its own value.
        if (distances[i] != d1) {
            // The weight falls to 0 at the farthest neighbour. Example: d1 = 1, R = 3 and distance
            // 2 give q = (1/2) * (1/2) = 0.25 and w = 0.0625, against 1 for the nearest.
            const double q = (r - distances[i]) / (r - d1) * (d1 / distances[i]);
            w = q * q;
        }
        sum += w * values[i];
        weights += w;
    }
    return sum / weights;
}
