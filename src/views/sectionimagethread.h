#pragma once

#include "asectioncw.h"
#include "sectionimage.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>

// Computes the section image off the GUI thread, its columns shared among the
// threads of its own pool. The GUI thread restarts it with abort(), wait(),
// setData() and start(); the worker gets copies of the points and of their
// values and never sees a sample. A stopped run ends without waiting for its
// parts; the pool waits for them when the worker is destroyed.
class ASectionCW::SectionImageThread : public QThread
{
public:
    SectionImageThread();
    ~SectionImageThread() override;

    // Only while the thread is not running. values: one finite value per point.
    void setData(const QVector<QPointF>& points, const QVector<double>& values,
                 double blockSize);
    // Asks a running computation to stop; it returns after the step in hand.
    void abort();

    // Results, read on the GUI thread only after the run ended.
    bool done() const { return image.done; }
    // Hands the finished image over (once): done is false afterwards.
    SectionImage takeResult();

protected:
    void run() override;

private:
    std::atomic<bool> aborted{false};
    QVector<QPointF> points;
    QVector<double> values;
    double blockSize = 1.0;
    SectionImage image;
    // Destroyed after the destructor has stopped run(): its end waits for the
    // parts of every run, a stopped one's included.
    QThreadPool partPool;
};
