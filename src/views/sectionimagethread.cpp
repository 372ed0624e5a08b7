#include "sectionimagethread.h"

#include <utility>

ASectionCW::SectionImageThread::SectionImageThread() = default;

ASectionCW::SectionImageThread::~SectionImageThread()
{
    abort();
    wait();
}

void ASectionCW::SectionImageThread::setData(const QVector<QPointF>& points,
                                             const QVector<double>& values, double blockSize)
{
    aborted = false;
    image.done = false;
    this->points = points;
    this->values = values;
    this->blockSize = blockSize;
}

void ASectionCW::SectionImageThread::abort()
{
    aborted = true;
}

SectionImage ASectionCW::SectionImageThread::takeResult()
{
    SectionImage taken = std::move(image);
    image = SectionImage();
    return taken;
}

void ASectionCW::SectionImageThread::run()
{
    // Two threads share the columns; the grid is the same as from one. More
    // parts gain little and, on a busy machine, make a restart wait longer
    // for the last of them to notice the abort.
    const int parts = qBound(1, QThread::idealThreadCount(), 2);
    computeSectionImage(points, values, blockSize, aborted, image, parts);
}
