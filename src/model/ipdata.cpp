/*
 * Computes the mean IP decay of one sample inside the project's integration window. The
 * constructor stores the decay windows as magnitudes. applyWindow walks the consecutive window
 * durations from startTime on an integer millisecond clock and averages the windows that start
 * inside the integration window, weighted by duration. It also flags a window that starts before
 * the decay or ends after it. Reading from a stream rebuilds the object, which resets the applied
 * window, so applyWindow has to be called again after a read.
 */
#include "ipdata.h"

#include "streamutil.h"

#include <QtMath>
#include <cmath>

QDataStream& operator<<(QDataStream& s, const IpWindow& w)
{
    s << w.start << w.end;
    return s;
}

QDataStream& operator>>(QDataStream& s, IpWindow& w)
{
    s >> w.start >> w.end;
    return s;
}

IpData::IpData() = default;

IpData::IpData(double startTime, const QVector<QPointF>& windows)
    : startTime(startTime), windows(windows)
{
    // Decay values are magnitudes; the sign of the received voltage is kept
    // by the sample's polarity.
    bool negative = false;
    // The scan reads the parameter, and the loop below changes the member copy.
    for (const QPointF& p : windows) {
        if (p.y() < 0) {
            negative = true;
            break;
        }
    }
    if (negative) {
        for (QPointF& p : this->windows)
            p.setY(std::fabs(p.y()));
    }
}

namespace {

// Conversions to the integer clock, saturated so that damaged values from a
// file cannot overflow it.
int saturate(double v)
{
    // A NaN compares unequal to itself and gives 0.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}

int roundToInt(double v)
{
    // Halves towards positive infinity, like qRound.
    return saturate(v >= 0.0 ? v + 0.5 : std::floor(v + 0.5));
}

// The clock plus a window duration, the sum truncated towards zero (not the
// duration alone: the two differ while the clock is negative).
int addClock(int u, double d)
{
    // Example: u = -3 and d = 1.5 give -1, whereas u plus the truncated duration would give -2.
    return saturate(double(u) + d);
}

} // namespace

void IpData::applyWindow(const IpWindow& w)
{
    // The default window (-1, -1) never equals a real one, so the first call always computes.
    if (w == window)
        return;
    invalid = false;
    window = w;
    const int s = roundToInt(w.start);
    const int e = roundToInt(w.end);
    const int t = roundToInt(startTime);
    // The integration window starts before the decay does.
    if (s < t)
        invalid = true;
    if (windows.isEmpty()) {
        windowMean = 0.0;
        if (t < e)
            invalid = true;
        return;
    }
    if (e <= t) {
        windowMean = 0.0;
        return;
    }
    // Trace: startTime 0, durations 10, 10, 10 and values 5, 4, 3, window 10 to 25. The windows at
    // clock 10 and 20 count, so the mean is (40 + 30) / 20 = 3.5, and the end clock of 30 reaches
    // 25, so the result stays valid.
    int u = t;
    double totalDuration = 0.0;
    double weighted = 0.0;
    const int last = windows.size() - 1;
    for (int k = 0; k <= last; ++k) {
        const double d = windows.at(k).x();
        const double v = windows.at(k).y();
        if (u >= s) {
            totalDuration += d;
            weighted += d * v;
        }
        u = addClock(u, d);
        if (k == last) {
            // The decay ends before the integration window does.
            if (u < e)
                invalid = true;
            break;
        }
        if (u >= e)
            break;
    }
    windowMean = totalDuration != 0.0 ? weighted / totalDuration : 0.0;
}

bool IpData::isCurveValid() const
{
    if (invalid)
        return false;
    double clock = startTime;
    bool havePrevious = false;
    double previous = 0.0;
    for (const QPointF& p : windows) {
        // Uses the unrounded clock, unlike applyWindow. Each window whose start lies in the
        // integration window must not exceed the one before it.
        if (window.start <= clock && clock < window.end) {
            if (havePrevious && p.y() > previous)
                return false;
            previous = p.y();
            havePrevious = true;
        }
        clock += p.x();
    }
    return true;
}

QDataStream& operator<<(QDataStream& s, const IpData& d)
{
    s << d.startTime << qint32(d.windows.size());
    for (const QPointF& p : d.windows)
        s << p.x() << p.y();
    return s;
}

QDataStream& operator>>(QDataStream& s, IpData& d)
{
    double startTime = 0.0;
    s >> startTime;
    QVector<QPointF> windows;
    qint32 n = 0;
    // 16 is the byte size of one stored window: two doubles.
    if (readCount(s, 16, n)) {
        if (sizeKnown(s))
            windows.reserve(n);
        for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
            double x = 0.0;
            double y = 0.0;
            s >> x >> y;
            windows.append(QPointF(x, y));
        }
        // A read that fails partway keeps no windows.
        if (s.status() != QDataStream::Ok)
            windows.clear();
    }
    d = IpData(startTime, windows);
    return s;
}
