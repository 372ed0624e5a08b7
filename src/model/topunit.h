#pragma once

#include "dataunit.h"

// One topography point: position along the profile and ground height, m.
class TopUnit : public DataUnit
{
public:
    struct Key {};

    TopUnit(double position = 0.0, double height = 0.0);
    explicit TopUnit(Key);

    // Smallest possible stream record: the enabled flag, a null name, the
    // index, position and height.
    static constexpr qint64 minRecordBytes = 1 + 4 + 4 + 8 + 8;

    void mirror(double x) override;
    void shift(double dx) override;
    void write(QDataStream& s) const override;
    void read(QDataStream& s) override;

    double position() const { return m_position; }
    double height() const { return m_height; }

    double m_position = 0.0;
    double m_height = 0.0;
};

bool topUnitLessThan(const TopUnit& a, const TopUnit& b);
