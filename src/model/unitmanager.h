#pragma once

#include "datamanager.h"

#include <QList>

// What both kinds of data set do with their samples: number them, find them
// by index, enable them, mirror and shift them, and read and write the list.
// Unit is ZanUnit or TopUnit; the list stays sorted by DataUnit::index.
template <typename Unit>
class UnitManager : public DataManager
{
public:
    bool setRotated(bool rotated) override;
    bool setPosition(double x, double* delta) override;
    // Indexes not in the set are skipped.
    void enableSamples(const QList<quint32>& indexes, bool enabled) override;
    void write(QDataStream& s) const override;
    void read(QDataStream& s) override;
    // The sample count, and the ranges and length from the samples; an empty
    // set has (0, 0) ranges and length 0.
    void updateRanges() override;

    const QList<Unit>& units() const { return m_units; }
    // Appends a pointer to every sample, enabled or not, in list order.
    void appendUnitPointers(QList<const Unit*>& out) const;

protected:
    // The sample at list position i gets the set's name and the index i.
    UnitManager(const QList<Unit>& units, const QString& name, QObject* parent);
    UnitManager(QList<Unit>&& units, const QString& name, QObject* parent);
    UnitManager(const UnitManager& other) = default;
    // An unnamed set without samples, filled by read().
    UnitManager();

    // Sets both ranges and the length from a list that is not empty.
    virtual void measureRanges() = 0;
    // List position of the sample with that index, or -1.
    int findIndex(quint32 index) const;

    QList<Unit> m_units;
    // False while a record is only read through to check it: its samples are
    // read one at a time and none is kept.
    bool m_keepsSamples = true;

private:
    void number();
};
