/*
 * Implements a closed range that refuses any change that would put the low end above the high end.
 * set rejects the change and keeps both ends. setMin and setMax clamp to the other end instead.
 * Each refusal is printed to stderr.
 */
#include "interval.h"

#include <cstdio>

namespace {

void complain(const char* line)
{
    // The line is flushed at once so that the complaint appears even if the program stops soon
    // after.
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

Interval::Interval(double low, double high)
{
    set(low, high);
}

Interval::Interval(const Interval& other)
{
    set(other.lowBorder, other.highBorder);
}

// A refused pair leaves both ends unchanged. Example: set(5, 2) returns false.
bool Interval::set(double low, double high)
{
    // Written as a negation so that a NaN end is refused too.
    if (!(high >= low)) {
        complain("Interval::set, low > high");
        return false;
    }
    lowBorder = low;
    highBorder = high;
    return true;
}

void Interval::setMin(double min)
{
    // Example: with the high end at 3, setMin(5) sets the low end to 3, which leaves a zero-length
    // range. A NaN argument also takes this branch.
    if (min <= highBorder) {
        lowBorder = min;
    } else {
        lowBorder = highBorder;
        complain("Interval::setMin, min > highBorder");
    }
}

void Interval::setMax(double max)
{
    if (max >= lowBorder) {
        highBorder = max;
    } else {
        highBorder = lowBorder;
        complain("Interval::setMax, max < lowBorder");
    }
}

QString Interval::toString(bool reversed) const
{
    const QChar arrow = reversed ? QChar(0x2190) : QChar(0x2192);
    // arg fills the lowest remaining placeholder first, so low takes %1, high takes %2 and the
    // arrow takes %3. Example: "1.00 → 2.00".
    return QStringLiteral("%1 %3 %2")
        .arg(lowBorder, 0, 'f', 2)
        .arg(highBorder, 0, 'f', 2)
        .arg(arrow);
}

QDataStream& operator<<(QDataStream& s, const Interval& i)
{
    s << i.low() << i.high();
    return s;
}

QDataStream& operator>>(QDataStream& s, Interval& i)
{
    double low = 0.0;
    double high = 0.0;
    s >> low >> high;
    // A pair that set refuses from the stream leaves the interval as it was before the read.
    i.set(low, high);
    return s;
}
