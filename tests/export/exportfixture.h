#pragma once

// Small projects for the writers: data sets built from samples whose fields
// are set directly, so that every number of an expected file is known.

#include "topmanager.h"
#include "zanmanager.h"

#include <QMap>
#include <QPointF>
#include <QString>
#include <QTextStream>
#include <QVector>

#include <memory>
#include <vector>

struct Sample
{
    double a, b, m, n;
    double current = 100;  // mA
    double voltage = 50;   // mV, received
    double polarity = 1;
    double quality = 1;    // %
    double ipMean = 0;     // mV, mean over the IP window
};

inline ZanUnit zanUnit(const Sample& s)
{
    ZanUnit u;
    u.ax = s.a;
    u.bx = s.b;
    u.mx = s.m;
    u.nx = s.n;
    u.txCurrent = s.current;
    u.rxVoltage = s.voltage;
    u.rxPolarity = s.polarity;
    u.rxQuality = s.quality;
    u.ipData.windowMean = s.ipMean;
    return u;
}

class TestProject
{
public:
    ZanManager* addZan(const QString& name, const QList<ZanUnit>& units, bool enabled = true,
                       const QPointF& gps = QPointF())
    {
        MeasurementInfo info;
        info.gpsPosition = gps;
        auto m = std::make_unique<ZanManager>(units, info, name);
        m->setEnabled(enabled);
        ZanManager* p = m.get();
        keep(std::move(m));
        return p;
    }

    ZanManager* addZan(const QString& name, const QList<Sample>& samples, bool enabled = true)
    {
        QList<ZanUnit> units;
        for (const Sample& s : samples)
            units << zanUnit(s);
        return addZan(name, units, enabled);
    }

    TopManager* addTop(const QString& name, const QVector<QPointF>& points, bool enabled = true)
    {
        QList<TopUnit> units;
        for (const QPointF& p : points)
            units << TopUnit(p.x(), p.y());
        auto m = std::make_unique<TopManager>(units, name);
        m->setEnabled(enabled);
        TopManager* p = m.get();
        keep(std::move(m));
        return p;
    }

    const QMap<QString, DataManager*>& managers() const { return m_map; }

private:
    void keep(std::unique_ptr<DataManager> m)
    {
        m_map.insert(m->name(), m.get());
        m_owned.push_back(std::move(m));
    }

    QMap<QString, DataManager*> m_map;
    std::vector<std::unique_ptr<DataManager>> m_owned;
};

// Runs a writer on a text stream over a string.
template <typename F>
QString written(F write)
{
    QString text;
    QTextStream out(&text);
    write(out);
    out.flush();
    return text;
}

// A line per argument, each ended by CR LF.
inline QString crlf(const QStringList& lines)
{
    QString r;
    for (const QString& l : lines)
        r += l + QStringLiteral("\r\n");
    return r;
}
