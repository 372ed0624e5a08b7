#pragma once

#include "measurementinfo.h"
#include "unitmanager.h"
#include "zanunit.h"

// A resistivity-and-IP data set.
class ZanManager : public UnitManager<ZanUnit>
{
public:
    ZanManager(const QList<ZanUnit>& units, const MeasurementInfo& info,
               const QString& name, QObject* parent = nullptr);
    // Takes the list over without copying its samples (large imports).
    ZanManager(QList<ZanUnit>&& units, const MeasurementInfo& info, const QString& name,
               QObject* parent = nullptr);
    ZanManager(const ZanManager& other);
    explicit ZanManager(QDataStream& s);
    // Reads the record through; keeps its samples only when asked (a file is
    // checked through this way before it is read for keeps).
    ZanManager(QDataStream& s, bool keepSamples);

    int type() const override { return ZanType; }
    void write(QDataStream& s) const override;
    void read(QDataStream& s) override;

    const MeasurementInfo& measurementInfo() const { return m_measurementInfo; }
    // Marks the samples at these list positions (not sample indexes).
    void setFilterFlags(const QList<int>& listPositions, int value);
    // Copies of the samples with these indexes, in the given order; indexes
    // not in the set are skipped.
    void collectSamples(const QList<quint32>& indexes, QList<ZanUnit>& out) const;
    void setIpWindow(const IpWindow& window);

protected:
    // Electrodes and pseudo-depths of all samples, enabled or not.
    void measureRanges() override;

private:
    MeasurementInfo m_measurementInfo;
};
