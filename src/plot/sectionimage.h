#pragma once

#include <QPointF>
#include <QVector>

#include <atomic>

class QThreadPool;

// The interpolated section image, computed without a thread or a window: the
// worker thread of the section view and the tests call the same function.

// Grids above this many cells get larger cells: a data set far along the line
// at a 0.1 m pixel would otherwise ask for billions of cells.
constexpr qint64 maxSectionCells = 16000000;

struct SectionGridSize
{
    int columns = 0;
    int rows = 0;
    bool valid = false; // false for a box or a cell size that is not finite
};

// Columns and rows of cells at most blockSize wide and high (int(w / size + 1)
// and int(h / size + 1)) covering a box of the given width and height; the cell
// grows until the grid holds at most maxSectionCells.
SectionGridSize sectionGridSize(double width, double height, double blockSize);

struct SectionImage
{
    // rowCount x columnCount values, row-major; row 0 at yMin, column 0 at
    // xMin; 0 outside the hull of the points. Without points one cell of 0;
    // not to be read after a stopped run.
    QVector<double> grid;
    int columnCount = 0;
    int rowCount = 0;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    // Value range of the input; [0, 0] without points.
    double zMin = 0;
    double zMax = -1;
    // The run went through every cell.
    bool done = false;
};

// Grids the values of the points over their bounding box: every cell whose
// centre lies inside the convex hull of the points (odd-even rule) gets the
// modified Shepard interpolation, raised to at least zMin + 0.00001; the other
// cells stay 0. points and values have the same length and finite values. The
// abort flag is read before every cell, between the preparation steps and
// every few thousand points while the hull and the search tree are built; an
// aborted run leaves done false. This one computes every cell on the calling
// thread.
void computeSectionImage(const QVector<QPointF>& points, const QVector<double>& values,
                         double blockSize, const std::atomic<bool>& aborted,
                         SectionImage& image);

// The same with the columns shared among parts tasks of the pool while the
// calling thread waits (one part, or a grid too narrow to share, runs on the
// calling thread); the grid comes out byte for byte the same. A stopped run
// returns without waiting for the parts: they hold what they read and find
// the stop at their next cell. The pool's end waits for them, so its owner
// destroys it after the last run that uses it has returned, and no part
// outlives the owner.
void computeSectionImage(const QVector<QPointF>& points, const QVector<double>& values,
                         double blockSize, const std::atomic<bool>& aborted,
                         SectionImage& image, QThreadPool& pool, int parts);
