#pragma once

#include "topunit.h"
#include "unitmanager.h"

// A topography data set.
class TopManager : public UnitManager<TopUnit>
{
public:
    TopManager(const QList<TopUnit>& units, const QString& name, QObject* parent = nullptr);
    // Takes the points over without copying them.
    TopManager(QList<TopUnit>&& units, const QString& name, QObject* parent = nullptr);
    TopManager(const TopManager& other);
    explicit TopManager(QDataStream& s);
    // Reads the record through; keeps its points only when asked.
    TopManager(QDataStream& s, bool keepSamples);

    int type() const override { return TopType; }

protected:
    // Positions and heights; the length is that of the terrain line.
    void measureRanges() override;
};
