#pragma once

// A small project and the bytes of its project file, written by hand
// (big-endian, independent of QDataStream), with marks at the fields that the
// damaged-file tests overwrite.

#include "measurementinfo.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QTime>

#include <cstring>
#include <memory>

struct Bytes
{
    QByteArray b;
    QMap<QString, int> at; // offsets of marked fields

    Bytes& mark(const QString& key)
    {
        at.insert(key, b.size());
        return *this;
    }
    Bytes& u32(quint32 v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.append(char((v >> shift) & 0xFF));
        return *this;
    }
    Bytes& i32(qint32 v) { return u32(quint32(v)); }
    Bytes& i64(qint64 v) { return u32(quint32(quint64(v) >> 32)).u32(quint32(v)); }
    Bytes& f64(double v)
    {
        quint64 u;
        std::memcpy(&u, &v, 8);
        return u32(quint32(u >> 32)).u32(quint32(u));
    }
    Bytes& boolean(bool v)
    {
        b.append(char(v ? 1 : 0));
        return *this;
    }
    Bytes& str(const QString& s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return *this;
    }
    Bytes& manager(const DataManager& m)
    {
        f64(m.positionRange().low()).f64(m.positionRange().high());
        f64(m.valueRange().low()).f64(m.valueRange().high());
        return f64(m.length()).boolean(m.isEnabled()).boolean(m.isRotated()).f64(m.position())
            .str(m.name());
    }
};

inline void patch32(QByteArray& bytes, int offset, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        bytes[offset + k] = char((v >> (24 - 8 * k)) & 0xFF);
}

// One resistivity-and-IP data set of one sample and one topography data set
// of one point, saved with the window (40, 120).
struct SmallProject
{
    std::unique_ptr<ZanManager> zan;
    std::unique_ptr<TopManager> top;
    const IpWindow window{40, 120};

    SmallProject()
    {
        QList<ZanUnit> units;
        units << ZanUnit(0, 3, 1, 2, 100, 5000, 50, 1.5, 0.5,
                         IpData(20, {QPointF(20, 5), QPointF(20, 4)}), IpWindow(20, 80));
        MeasurementInfo info;
        info.instrumentType = 2;
        info.date = QDate(2021, 5, 4);
        info.time = QTime(12, 34, 56, 789);
        info.gpsPosition = QPointF(55.5, 37.25);
        info.cableSpacing = 2.5;
        info.arrayType = 7;
        info.auxValues << qMakePair(true, 1.5);
        info.cableInfo.electrodes << ElectrodeGrounding{1.5f, true}
                                  << ElectrodeGrounding{-1.0f, false};
        info.cableInfo.remoteTx = ElectrodeGrounding{3.25f, true};
        zan.reset(new ZanManager(units, info, "a.d2d"));
        zan->setFilterFlags({0}, 1);
        top.reset(new TopManager({TopUnit(3, 150.5)}, "b.top"));
        top->setEnabled(false);
    }

    QMap<QString, DataManager*> managers() const
    {
        return {{zan->name(), zan.get()}, {top->name(), top.get()}};
    }

    Bytes expected(const QString& projectName) const
    {
        Bytes e;
        e.mark("entries").i32(2);
        e.mark("name a").str("a.d2d").mark("tag a").i32(0).manager(*zan).mark("samples").i32(1);
        const ZanUnit& u = zan->units().first();
        e.boolean(true).str("a.d2d").i32(0);
        for (double v : {u.ax, u.bx, u.mx, u.nx, u.txCurrent, u.txVoltage, u.rxVoltage,
                         u.rxPolarity, u.rxSelfPot, u.rxQuality, u.resistivity})
            e.f64(v);
        e.f64(20).mark("windows").i32(2).f64(20).f64(5).f64(20).f64(4);
        e.f64(u.center).f64(u.depth).boolean(u.valid).i32(1);
        e.i32(2).i64(QDate(2021, 5, 4).toJulianDay()).u32(((12 * 60 + 34) * 60 + 56) * 1000 + 789);
        e.f64(55.5).f64(37.25).f64(2.5).i32(7);
        e.mark("aux").i32(1).boolean(true).f64(1.5);
        e.mark("electrodes").i32(2).f64(1.5).boolean(true).f64(-1).boolean(false);
        e.f64(3.25).boolean(true).f64(0).boolean(false);
        e.mark("name b").str("b.top").mark("tag b").i32(1).manager(*top).mark("points").i32(1);
        e.boolean(true).str("b.top").i32(0).f64(3).f64(150.5);
        e.mark("project").str(projectName).f64(40).f64(120);
        return e;
    }
};
