#pragma once

#include "datamanager.h"
#include "measurementinfo.h"
#include "zanunit.h"

// A resistivity-and-IP data set.
class ZanManager : public DataManager
{
public:
    ZanManager(const QList<ZanUnit>& units, const MeasurementInfo& info,
               const QString& name, QObject* parent = nullptr);
    // Takes the list over without copying its samples (large imports).
    ZanManager(QList<ZanUnit>&& units, const MeasurementInfo& info, const QString& name,
               QObject* parent = nullptr);
    ZanManager(const ZanManager& other);
    explicit ZanManager(QDataStream& s);

    bool setRotated(bool rotated) override;
    bool setPosition(double x, double* delta) override;
    // Indexes not in the set are skipped.
    void enableSamples(const QList<quint32>& indexes, bool enabled) override;
    int type() const override { return ZanType; }
    void write(QDataStream& s) const override;
    void read(QDataStream& s) override;
    void updateRanges() override;

    const QList<ZanUnit>& units() const { return m_units; }
    const MeasurementInfo& measurementInfo() const { return m_measurementInfo; }
    void appendUnitPointers(QList<const ZanUnit*>& out) const;
    // Marks the samples at these list positions (not sample indexes).
    void setFilterFlags(const QList<int>& listPositions, int value);
    // Copies of the samples with these indexes, in the given order; indexes
    // not in the set are skipped.
    void collectSamples(const QList<quint32>& indexes, QList<ZanUnit>& out) const;
    void setIpWindow(const IpWindow& window);

private:
    int findIndex(quint32 index) const;

    QList<ZanUnit> m_units;
    MeasurementInfo m_measurementInfo;
};
