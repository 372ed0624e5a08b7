#include "sectionimagethread.h"

#include <algorithm>
#include <utility>

ASectionCW::SectionImageThread::SectionImageThread()
{
    // Every core but one shares the columns, the one left for the GUI thread;
    // the grid is the same whatever the number of parts.
    partPool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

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
    computeSectionImage(points, values, blockSize, aborted, image, partPool,
                        partPool.maxThreadCount());
}
