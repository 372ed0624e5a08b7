/*
 * Builds the exact bytes a project file should have for one fixed small project, using its own
 * big-endian writer rather than the codec under test, and derives damaged files from them. Bytes
 * appends fields to a byte array and can record, under a string key, the offset at which the next
 * field begins. SmallProject builds one resistivity data set and one topography data set, and
 * expected() lays out their file with marks. damagedProjectFiles and the tests then patch, cut or
 * rewrite the bytes at those marks.
 */
#pragma once

// A small project and the bytes of its project file, written by hand
// (big-endian, independent of QDataStream), with marks at the fields that the
// damaged-file tests overwrite.

#include "measurementinfo.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QTime>

#include <cstring>
#include <memory>

struct Bytes
{
    QByteArray b;
    // If a key is marked again, QMap::insert replaces its earlier offset.
    QMap<QString, int> at; // offsets of marked fields

    Bytes& mark(const QString& key)
    {
        // Takes the size before anything is appended, so the offset is the first byte of the field
        // written next.
        at.insert(key, b.size());
        return *this;
    }
    Bytes& u32(quint32 v)
    {
        // Most significant byte first: 0x01020304 appends 01, 02, 03, 04.
        for (int shift = 24; shift >= 0; shift -= 8)
            b.append(char((v >> shift) & 0xFF));
        return *this;
    }
    Bytes& i32(qint32 v) { return u32(quint32(v)); }
    // High word, then low word: -1 becomes eight 0xFF bytes.
    Bytes& i64(qint64 v) { return u32(quint32(quint64(v) >> 32)).u32(quint32(v)); }
    Bytes& f64(double v)
    {
        quint64 u;
        // Copies the IEEE-754 bit pattern unchanged and writes it high word first, so 1.0 becomes
        // 3F F0 00 00 00 00 00 00.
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
        // The prefix is a byte count, two bytes per UTF-16 code unit, so "a.d2d" writes 10 and
        // then ten bytes. A character outside the Basic Multilingual Plane takes two code units
        // and four bytes.
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return *this;
    }
    // Writes the header that both kinds of data set share, in this order: position range, value
    // range, length, enabled, rotated, position and name.
    Bytes& manager(const DataManager& m)
    {
        f64(m.positionRange().low()).f64(m.positionRange().high());
        f64(m.valueRange().low()).f64(m.valueRange().high());
        return f64(m.length()).boolean(m.isEnabled()).boolean(m.isRotated()).f64(m.position())
            .str(m.name());
    }
};

// Overwrites four bytes in place, big-endian, without changing the array's size. offset + 3 must
// lie inside the array.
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

    // Entries come in QMap key order, so "a.d2d" comes before "b.top". Each entry is a name key, a
    // type tag (0 here for the resistivity set, 1 for the topography set), the shared header, and
    // then the samples. The project name and the window come last. The unit's own IpWindow(20, 80)
    // is not written; the window at the end is the one passed to the encoder.
    Bytes expected(const QString& projectName) const
    {
        Bytes e;
        e.mark("entries").i32(2);
        e.mark("name a").str("a.d2d").mark("tag a").i32(0).mark("record a").manager(*zan);
        e.mark("samples").i32(1);
        const ZanUnit& u = zan->units().first();
        // Each sample starts with its enabled flag, the name of the data set that owns it, and its
        // index.
        e.mark("sample").boolean(true).str("a.d2d").i32(0);
        for (double v : {u.ax, u.bx, u.mx, u.nx, u.txCurrent, u.txVoltage, u.rxVoltage,
                         u.rxPolarity, u.rxSelfPot, u.rxQuality, u.resistivity})
            e.f64(v);
        // 20 is the IP start time; after the count 2 come the two (x, y) pairs (20, 5) and (20,
        // 4).
        e.f64(20).mark("windows").i32(2).f64(20).f64(5).f64(20).f64(4);
        e.f64(u.center).f64(u.depth).boolean(u.valid).i32(1);
        // The date is a 64-bit Julian day. The time is milliseconds since midnight: 12:34:56.789
        // gives ((754 × 60) + 56) × 1000 + 789 = 45296789.
        e.mark("info").i32(2).i64(QDate(2021, 5, 4).toJulianDay()).u32(((12 * 60 + 34) * 60 + 56) * 1000 + 789);
        e.f64(55.5).f64(37.25).f64(2.5).i32(7);
        e.mark("aux").i32(1).boolean(true).f64(1.5);
        e.mark("electrodes").i32(2).f64(1.5).boolean(true).f64(-1).boolean(false);
        // remoteTx is written as (3.25, true). It is followed by a pair still at 0 and false,
        // because the constructor sets only remoteTx.
        e.f64(3.25).boolean(true).f64(0).boolean(false);
        e.mark("name b").str("b.top").mark("tag b").i32(1).mark("record b").manager(*top);
        // The single point is written as enabled, owner name, index 0, position 3 and height
        // 150.5.
        e.mark("points").i32(1).mark("point").boolean(true).str("b.top").i32(0).f64(3).f64(150.5);
        e.mark("project").str(projectName).mark("window").f64(40).f64(120);
        return e;
    }
};

// Files that the program cannot have written, made from the small project's:
// each must be refused whole.
inline QList<QPair<QString, QByteArray>> damagedProjectFiles()
{
    const Bytes e = SmallProject().expected("p");
    QList<QPair<QString, QByteArray>> files;
    files << qMakePair(QStringLiteral("one byte after the window"), e.b + QByteArray(1, '\0'));
    files << qMakePair(QStringLiteral("100 bytes after the window"), e.b + QByteArray(100, 'x'));
    files << qMakePair(QStringLiteral("project twice"), e.b + e.b);
    QByteArray fewer = e.b;
    // With the count at 1, the second entry is left as trailing bytes after what the reader
    // expects.
    patch32(fewer, e.at.value("entries"), 1);
    files << qMakePair(QStringLiteral("count one less"), fewer);
    // The first data set listed as "c.d2d"; the second naming itself "b.tap".
    QByteArray key = e.b;
    // After the 4-byte length, byte 4 is the high byte of 'a', which is zero. Byte 5 is its low
    // byte, so the key becomes "c.d2d".
    key[e.at.value("name a") + 5] = 'c';
    files << qMakePair(QStringLiteral("key differs from own name"), key);
    QByteArray own = e.b;
    // The three bytes before "points" are the low byte of 'o', then the high and low bytes of 'p'
    // of the record's name. Writing 'a' there turns "b.top" into "b.tap".
    own[e.at.value("points") - 3] = 'a';
    files << qMakePair(QStringLiteral("own name differs from key"), own);
    // Both entries named "a.d2d" throughout (the names have the same length).
    QByteArray twice = e.b;
    const int from = e.at.value("name b");
    // From "name b" up to "window", every length-prefixed "b.top" (the key, the record's name and
    // the point's owner) becomes "a.d2d". The project name is outside that range, and the same
    // length keeps every mark valid.
    twice.replace(from, e.at.value("window") - from,
                  e.b.mid(from, e.at.value("window") - from)
                      .replace(Bytes().str("b.top").b, Bytes().str("a.d2d").b));
    files << qMakePair(QStringLiteral("one name twice"), twice);
    // Each cut keeps only the bytes before the mark, so the named field and everything after it
    // are missing.
    for (const char* cut : {"name a", "tag a", "record a", "samples", "sample", "info", "name b",
                            "tag b", "record b", "points", "point", "project", "window"})
        files << qMakePair(QStringLiteral("cut before ") + QLatin1String(cut),
                           e.b.left(e.at.value(QLatin1String(cut))));
    // Drops the last byte of the window's second double.
    files << qMakePair(QStringLiteral("cut in the window"), e.b.left(e.b.size() - 1));
    return files;
}
