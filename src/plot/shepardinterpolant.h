#pragma once

#include <QPointF>
#include <QVector>

#include <memory>

class AbortCheck;

// Modified Shepard interpolation with constant nodal functions: the value at a
// point is the weighted mean of its k = min(5, n) nearest samples with the
// weights ((R - d_i) / (R * d_i))^2, R the distance of the k-th nearest. The
// weights are normalised by the nearest one, so that a point on a sample
// (d_1 = 0) takes that sample's value without dividing 0 by 0. Of samples
// equally far the earlier one (in the order given) counts as nearer, so the
// value does not depend on how the search tree was built.
class ShepardInterpolant
{
public:
    static constexpr int neighbourCount = 5;

    // points and values of the same, non-zero length; both are copied. The
    // search tree is built here; with a stop request given, the build reads it
    // as it goes and, once it is raised, returns with an incomplete
    // interpolant that must not be asked for values.
    ShepardInterpolant(const QVector<QPointF>& points, const QVector<double>& values,
                       AbortCheck* abort = nullptr);
    ~ShepardInterpolant();
    ShepardInterpolant(const ShepardInterpolant&) = delete;
    ShepardInterpolant& operator=(const ShepardInterpolant&) = delete;

    // False when the build was stopped.
    bool isComplete() const;

    // Safe to call from several threads at once.
    double value(double x, double y) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree;
};

// The weighted mean of k values whose distances are ascending (k >= 1).
double shepardMean(const double* distances, const double* values, int k);
