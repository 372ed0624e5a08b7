#pragma once

#include "exportdata.h"

#include <QString>

#include <functional>

class QTextStream;
struct IpWindow;

// Res2DInv general-array data file (*.dat) of a project's enabled data sets:
// the along-line positions of the non-remote electrodes of every sample with
// its resistance (and chargeability when the project holds IP data), and the
// topography converted to distances along the ground surface. Here a
// position beyond rangeBound (1e10 m) is remote.
namespace Res2DInvWriter {

// Told the position text (4 decimals) of every topography point whose
// position was already seen; the later point replaces the earlier one.
typedef std::function<void(const QString& positionKey)> EqualPositionHandler;

// fileName is the name given in the first line, its line breaks and other
// control characters as spaces. The handler is called before the first
// character is written.
void write(QTextStream& out, const QString& fileName, const ExportData::Managers& managers,
           const IpWindow& ipWindow, const EqualPositionHandler& onEqualPosition);

bool isRemote(double x);

} // namespace Res2DInvWriter
