#include "sectionimage.h"

#include "hullgeometry.h"
#include "shepardinterpolant.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

SectionGridSize sectionGridSize(double width, double height, double blockSize)
{
    SectionGridSize size;
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(blockSize)
        || width < 0 || height < 0 || blockSize <= 0)
        return size;
    // Counted in doubles, so that no count overflows before the cap is checked.
    double cell = blockSize;
    for (;;) {
        const double columns = std::floor(width / cell + 1);
        const double rows = std::floor(height / cell + 1);
        if (columns * rows <= double(maxSectionCells)) {
            size.columns = int(columns);
            size.rows = int(rows);
            size.valid = true;
            return size;
        }
        // The square root of the excess, taken apart so that it cannot overflow.
        const double excess =
            std::sqrt(columns) * std::sqrt(rows) / std::sqrt(double(maxSectionCells));
        cell *= std::max(1.001, excess);
    }
}

namespace {

bool isAborted(const std::atomic<bool>& aborted)
{
    return aborted.load(std::memory_order_relaxed);
}

} // namespace

void computeSectionImage(const QVector<QPointF>& points, const QVector<double>& values,
                         double blockSize, const std::atomic<bool>& aborted,
                         SectionImage& image)
{
    image.done = false;
    image.grid = QVector<double>();
    image.columnCount = image.rowCount = 0;
    image.xMin = image.xMax = image.yMin = image.yMax = 0;
    if (points.isEmpty()) {
        image.zMin = image.zMax = 0;
        return;
    }

    for (const QPointF& p : points) {
        if (&p == &points.first()) {
            image.xMin = image.xMax = p.x();
            image.yMin = image.yMax = p.y();
            continue;
        }
        image.xMin = std::min(image.xMin, p.x());
        image.xMax = std::max(image.xMax, p.x());
        image.yMin = std::min(image.yMin, p.y());
        image.yMax = std::max(image.yMax, p.y());
    }
    image.zMin = 1e10;
    image.zMax = -1e10;
    for (double v : values) {
        image.zMin = std::min(image.zMin, v);
        image.zMax = std::max(image.zMax, v);
    }

    const double width = image.xMax - image.xMin;
    const double height = image.yMax - image.yMin;
    const SectionGridSize size = sectionGridSize(width, height, blockSize);
    if (!size.valid)
        return;
    image.columnCount = size.columns;
    image.rowCount = size.rows;
    image.grid = QVector<double>(size.columns * size.rows, 0.0);
    if (isAborted(aborted))
        return;

    QPolygonF hull;
    quickHull(points, hull);
    if (isAborted(aborted))
        return;
    const ShepardInterpolant interpolant(points, values);
    if (isAborted(aborted))
        return;

    const double dx = width / size.columns;
    const double dy = height / size.rows;
    const double floorValue = image.zMin + 0.00001;
    double* cells = image.grid.data();
    for (int column = 0; column < size.columns; ++column) {
        const double x = image.xMin + dx / 2 + column * dx;
        for (int row = 0; row < size.rows; ++row) {
            if (isAborted(aborted))
                return;
            const QPointF centre(x, image.yMin + dy / 2 + row * dy);
            if (!hull.containsPoint(centre, Qt::OddEvenFill))
                continue;
            cells[row * size.columns + column] =
                std::max(interpolant.value(centre.x(), centre.y()), floorValue);
        }
    }
    image.done = true;
}
