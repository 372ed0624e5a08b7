#pragma once

#include <QDataStream>
#include <QString>

// Closed range of two doubles; the lower end never lies above the upper end.
// Refused changes are reported on the standard error stream only.
class Interval
{
public:
    Interval(double low = 0.0, double high = 0.0);
    Interval(const Interval& other);
    Interval& operator=(const Interval& other) = default;

    bool set(double low, double high);
    void setMin(double min);
    void setMax(double max);

    double low() const { return lowBorder; }
    double high() const { return highBorder; }
    double length() const { return highBorder - lowBorder; }

    // "low arrow high" with two decimals; the arrow points left when reversed.
    QString toString(bool reversed) const;

    friend QDataStream& operator>>(QDataStream& s, Interval& i);

private:
    double lowBorder = 0.0;
    double highBorder = 0.0;
};

QDataStream& operator<<(QDataStream& s, const Interval& i);
QDataStream& operator>>(QDataStream& s, Interval& i);
