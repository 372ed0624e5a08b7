#pragma once

#include <QString>

class QTextStream;

// Syntax of ERTLab data files (*.data), shared by every writer of them.
// Lines end in CR LF, written here and not by the device: open the file
// without QIODevice::Text. Fields are separated by one tab; every line of
// the electrode, data and topography blocks other than the markers starts
// with a tab.
//
// A file reads: keyBlock, beginElectrodes, electrode lines, endElectrodes,
// beginData, data lines, endData and, optionally, beginTopography,
// topography lines, endTopography.
namespace ErtLabFormat {

// Line end of every ERTLab line.
extern const char* const eol;

// Cable and electrode columns of the two remote electrodes and the number of
// the cable that holds the electrodes on the line.
extern const char* const remoteTxElectrode; // "1\t1"
extern const char* const remoteRxElectrode; // "2\t1"
constexpr int lineCable = 3;

// The column keys; "#data_ip_wind_col= 13" with ipColumn (data lines carry a
// chargeability in column 13), "#data_ip_wind_col= -1" without. Ends with
// its empty line.
void writeKeyBlock(QTextStream& out, bool ipColumn);

void beginElectrodes(QTextStream& out); // "#elec_start"
void endElectrodes(QTextStream& out);   // "#elec_end" and an empty line
void beginData(QTextStream& out);       // "#data_start"
void endData(QTextStream& out);         // "#data_end"
void beginTopography(QTextStream& out); // an empty line and "#topo_start"
void endTopography(QTextStream& out);   // "#topo_end"

// "\t%1\t%2\t%3", each number with 3 decimals: the tail of a remote
// electrode's line (x, y, z) or of its terrain line (x, y, elevation).
QString coordinateTail(double x, double y, double z);

// "\t" + remoteTxElectrode / remoteRxElectrode + tail, without line end.
QString remoteTxLine(const QString& tail);
QString remoteRxLine(const QString& tail);

} // namespace ErtLabFormat
