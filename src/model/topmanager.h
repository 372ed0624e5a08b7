#pragma once

#include "datamanager.h"
#include "topunit.h"

// A topography data set.
class TopManager : public DataManager
{
public:
    TopManager(const QList<TopUnit>& units, const QString& name, QObject* parent = nullptr);
    // Takes the points over without copying them.
    TopManager(QList<TopUnit>&& units, const QString& name, QObject* parent = nullptr);
    TopManager(const TopManager& other);
    explicit TopManager(QDataStream& s);

    bool setRotated(bool rotated) override;
    bool setPosition(double x, double* delta) override;
    // Indexes not in the set are skipped.
    void enableSamples(const QList<quint32>& indexes, bool enabled) override;
    int type() const override { return TopType; }
    void write(QDataStream& s) const override;
    void read(QDataStream& s) override;
    void updateRanges() override;

    const QList<TopUnit>& units() const { return m_units; }
    void appendUnitPointers(QList<const TopUnit*>& out) const;

private:
    int findIndex(quint32 index) const;

    QList<TopUnit> m_units;
};
