#pragma once

#include <QDataStream>
#include <QPointF>
#include <QVector>

// The project's IP integration window, ms.
struct IpWindow
{
    IpWindow(double start = 0.0, double end = 0.0) : start(start), end(end) {}
    bool operator==(const IpWindow& o) const { return start == o.start && end == o.end; }
    bool operator!=(const IpWindow& o) const { return !(*this == o); }

    double start;
    double end;
};

QDataStream& operator<<(QDataStream& s, const IpWindow& w);
QDataStream& operator>>(QDataStream& s, IpWindow& w);

// The IP decay of one sample: consecutive windows after current switch-off,
// x = window duration [ms], y = mean received voltage in it [mV].
class IpData
{
public:
    IpData();
    IpData(double startTime, const QVector<QPointF>& windows);

    // Recomputes windowMean and invalid for the window w.
    void applyWindow(const IpWindow& w);
    // True when the decay never rises inside the applied window.
    bool isCurveValid() const;

    double windowMean = 0.0;
    double startTime = 0.0;
    bool invalid = false;
    QVector<QPointF> windows;
    IpWindow window{-1.0, -1.0};
};

QDataStream& operator<<(QDataStream& s, const IpData& d);
QDataStream& operator>>(QDataStream& s, IpData& d);
