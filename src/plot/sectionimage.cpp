#include "sectionimage.h"

#include "hullgeometry.h"
#include "sectionabort.h"
#include "shepardinterpolant.h"

#include <QPolygonF>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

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

// The loop over the cells, column by column and upwards within a column, with
// all it reads. The parts share one and each part's task holds it too: a
// stopped run returns without waiting for parts that have not had a
// processor since; they find the stop, and everything they read, when they
// get one.
struct CellLoop
{
    CellLoop(const SectionImage& image, QVector<double> grid, QPolygonF hull,
             std::unique_ptr<const ShepardInterpolant> interpolant)
        : columns(image.columnCount), rows(image.rowCount), xMin(image.xMin),
          yMin(image.yMin), dx((image.xMax - image.xMin) / columns),
          dy((image.yMax - image.yMin) / rows), floorValue(image.zMin + 0.00001),
          margin(1e-6 * std::max({std::fabs(image.xMin), std::fabs(image.xMax),
                                  std::fabs(image.yMin), std::fabs(image.yMax), 1.0})),
          grid(std::move(grid)), cells(this->grid.data()), hull(std::move(hull)),
          interpolant(std::move(interpolant))
    {
    }

    // Every parts-th block of columns from block first on; false when stopped.
    bool run(int first, int parts, const std::atomic<bool>& stopFlag) const
    {
        HullColumnTest inHull(hull, margin);
        for (int block = first; block * blockColumns < columns; block += parts) {
            const int end = std::min(columns, (block + 1) * blockColumns);
            for (int column = block * blockColumns; column < end; ++column) {
                const double x = xMin + dx / 2 + column * dx;
                inHull.setColumn(x);
                for (int row = 0; row < rows; ++row) {
                    if (isAborted(stopFlag))
                        return false;
                    const double y = yMin + dy / 2 + row * dy;
                    if (inHull.contains(y))
                        cells[row * columns + column] =
                            std::max(interpolant->value(x, y), floorValue);
                }
            }
        }
        return true;
    }

    const int columns;
    const int rows;
    const double xMin;
    const double yMin;
    const double dx;
    const double dy;
    const double floorValue;
    const double margin; // of the hull test, far above the rounding of the coordinates
    QVector<double> grid;
    double* const cells; // grid's values, written by every part in its own columns
    const QPolygonF hull;
    const std::unique_ptr<const ShepardInterpolant> interpolant;

    // Raised by the waiting thread once it has seen the stop request.
    std::atomic<bool> stop{false};
    std::mutex mutex; // guards the two below
    std::condition_variable partFinished;
    int partsRunning = 0;
    bool partsCompleted = true;
};

// The parts of the loop, each a task of the pool, while this thread sleeps
// and looks at the stop request every millisecond: a sleeping thread gets the
// processor back at once on a busy machine, where one of the computing parts
// may wait for it a good while. False when stopped.
bool runParts(const std::shared_ptr<CellLoop>& loop, QThreadPool& pool, int parts,
              const std::atomic<bool>& aborted)
{
    loop->partsRunning = parts;
    for (int part = 0; part < parts; ++part) {
        pool.start(QRunnable::create([loop, part, parts] {
            const bool completed = loop->run(part, parts, loop->stop);
            std::lock_guard<std::mutex> lock(loop->mutex);
            loop->partsCompleted = loop->partsCompleted && completed;
            --loop->partsRunning;
            loop->partFinished.notify_all();
        }));
    }
    std::unique_lock<std::mutex> lock(loop->mutex);
    while (loop->partsRunning > 0 && !isAborted(aborted))
        loop->partFinished.wait_for(lock, std::chrono::milliseconds(1));
    const bool completed = loop->partsRunning == 0 && loop->partsCompleted;
    if (!completed)
        loop->stop = true;
    return completed;
}

// Without a pool every cell is computed on this thread.
void computeImage(const QVector<QPointF>& points, const QVector<double>& values,
                  double blockSize, const std::atomic<bool>& aborted, SectionImage& image,
                  QThreadPool* pool, int parts)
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
    std::unique_ptr<const ShepardInterpolant> interpolant(
        new ShepardInterpolant(points, values, &check));
    if (!interpolant->isComplete())
        return;

    // Every cell is computed the same way whatever part computes it, so the
    // grid does not depend on the number of parts.
    const auto loop = std::make_shared<CellLoop>(image, std::move(image.grid), std::move(hull),
                                                 std::move(interpolant));
    const bool completed = !pool || parts <= 1 || size.columns < 2 * parts * blockColumns
                               ? loop->run(0, 1, aborted)
                               : runParts(loop, *pool, parts, aborted);
    if (!completed)
        return;
    image.grid = std::move(loop->grid);
    image.done = true;
}

} // namespace

void computeSectionImage(const QVector<QPointF>& points, const QVector<double>& values,
                         double blockSize, const std::atomic<bool>& aborted,
                         SectionImage& image)
{
    computeImage(points, values, blockSize, aborted, image, nullptr, 1);
}

void computeSectionImage(const QVector<QPointF>& points, const QVector<double>& values,
                         double blockSize, const std::atomic<bool>& aborted,
                         SectionImage& image, QThreadPool& pool, int parts)
{
    computeImage(points, values, blockSize, aborted, image, &pool, parts);
}
