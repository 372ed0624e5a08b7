#pragma once

#include "dataunit.h"
#include "ipdata.h"
#include "measurementoptions.h"

// One resistivity-and-IP measurement with the quantities derived from it.
// A position beyond remoteBound (1e9 m) in absolute value stands for a
// remote electrode (electrodegeometry.h).
class ZanUnit : public DataUnit
{
public:
    struct Key {};

    // Stores the measurement in normalised form and derives resistivity,
    // pseudo-centre, pseudo-depth and validity from the electrode geometry.
    ZanUnit(double ax = 0, double bx = 0, double mx = 0, double nx = 0,
            double txCurrent = 0, double txVoltage = 0, double rxVoltage = 0,
            double rxSelfPot = 0, double rxQuality = 0,
            const IpData& ipData = IpData(), const IpWindow& window = IpWindow(0, 0),
            const MeasurementOptions& options = MeasurementOptions());
    // Search key for the data sets' binary searches: only the index is meaningful.
    explicit ZanUnit(Key);

    // Smallest possible stream record: the enabled flag, a null name, the
    // index, eleven doubles, an IP record without windows, centre, depth,
    // validity and filter mark.
    static constexpr qint64 minRecordBytes = 1 + 4 + 4 + 11 * 8 + 12 + 8 + 8 + 1 + 4;

    void mirror(double x) override;
    void shift(double dx) override;
    void write(QDataStream& s) const override;
    void read(QDataStream& s) override;

    void setIpWindow(const IpWindow& window);
    // Smallest / largest electrode position; a position beyond rangeBound
    // (1e10 m) counts as +rangeBound / -rangeBound.
    double minElectrode() const;
    double maxElectrode() const;
    // |windowMean| * 1000 / rxVoltage, mV/V.
    double chargeability() const;

    double ax = 0, bx = 0, mx = 0, nx = 0;
    double txCurrent = 0;   // mA
    double txVoltage = 0;   // mV
    double rxVoltage = 0;   // mV
    double rxPolarity = 1;
    double rxSelfPot = 0;   // mV
    double rxQuality = 0;   // %
    double resistivity = 0; // Ohm*m
    IpData ipData;
    double center = 0;      // m
    double depth = 0;       // m
    bool valid = false;
    int filterFlag = 0;
    MeasurementOptions options;
};

// Depth factors of the pseudo-depth (ratios of depth to array length).
double schlumbergerDepthFactor(double n);
double dipoleDipoleDepthFactor(double n);
double poleDipoleDepthFactor(double n);
