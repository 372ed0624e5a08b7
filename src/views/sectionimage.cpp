#include "sectionimage.h"

#include "hullgeometry.h"
#include "sectionabort.h"
#include "shepardinterpolant.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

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

// Columns are shared among the parts in blocks, so that the parts seldom
// write into the same cache lines.
constexpr int blockColumns = 16;

// The loop over the cells, column by column and upwards within a column.
struct CellLoop
{
    const SectionImage& image;
    double* cells; // the image's grid
    const ShepardInterpolant& interpolant;
    const QPolygonF& hull;
    const std::atomic<bool>& aborted;

    // Every parts-th block of columns from block first on; false when aborted.
    bool run(int first, int parts) const
    {
        const int columns = image.columnCount;
        const int rows = image.rowCount;
        const double dx = (image.xMax - image.xMin) / columns;
        const double dy = (image.yMax - image.yMin) / rows;
        const double floorValue = image.zMin + 0.00001;
        const double magnitude = std::max({std::fabs(image.xMin), std::fabs(image.xMax),
                                           std::fabs(image.yMin), std::fabs(image.yMax), 1.0});
        HullColumnTest inHull(hull, 1e-6 * magnitude);
        for (int block = first; block * blockColumns < columns; block += parts) {
            const int end = std::min(columns, (block + 1) * blockColumns);
            for (int column = block * blockColumns; column < end; ++column) {
                const double x = image.xMin + dx / 2 + column * dx;
                inHull.setColumn(x);
                for (int row = 0; row < rows; ++row) {
                    if (isAborted(aborted))
                        return false;
                    const double y = image.yMin + dy / 2 + row * dy;
                    if (inHull.contains(y))
                        cells[row * columns + column] =
                            std::max(interpolant.value(x, y), floorValue);
                }
            }
        }
        return true;
    }
};

} // namespace

void computeSectionImage(const QVector<QPointF>& points, const QVector<double>& values,
                         double blockSize, const std::atomic<bool>& aborted,
                         SectionImage& image, int parts)
{
    image.done = false;
    image.grid = QVector<double>();
    image.columnCount = image.rowCount = 0;
    image.xMin = image.xMax = image.yMin = image.yMax = 0;
    if (points.isEmpty()) {
        // The box of no points is one point at 0: one cell, left at 0.
        image.grid = QVector<double>(1, 0.0);
        image.columnCount = image.rowCount = 1;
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
    // Zeroed in slices: a grid near the cap takes a while to clear, and a
    // restart should wait for one slice only.
    const int cells = size.columns * size.rows;
    image.grid.reserve(cells);
    for (int filled = 0; filled < cells;) {
        if (isAborted(aborted))
            return;
        filled += std::min(cells - filled, 1 << 18);
        image.grid.resize(filled);
    }

    // Hull and tree of a million points take a good part of a second: both
    // read the stop request as they go.
    AbortCheck check(aborted);
    QPolygonF hull;
    if (!quickHull(points, hull, &check))
        return;
    const ShepardInterpolant interpolant(points, values, &check);
    if (!interpolant.isComplete())
        return;

    // Every cell is computed the same way whatever part computes it, so the
    // grid does not depend on the number of parts.
    const CellLoop loop{image, image.grid.data(), interpolant, hull, aborted};
    bool completed = true;
    if (parts <= 1 || size.columns < 2 * parts * blockColumns) {
        completed = loop.run(0, 1);
    } else {
        std::vector<std::thread> helpers;
        std::vector<char> helperCompleted(size_t(parts - 1), 0);
        for (int part = 1; part < parts; ++part)
            helpers.emplace_back(
                [&, part] { helperCompleted[size_t(part - 1)] = loop.run(part, parts); });
        completed = loop.run(0, parts);
        for (std::thread& helper : helpers)
            helper.join();
        for (char c : helperCompleted)
            completed = completed && c;
    }
    if (!completed)
        return;
    image.done = true;
}
