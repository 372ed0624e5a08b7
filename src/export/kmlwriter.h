#pragma once

#include "exportdata.h"

#include <QString>

class QTextStream;

// KML file with one placemark per enabled resistivity-and-IP data set at
// its GPS position.
namespace KmlWriter {

void write(QTextStream& out, const ExportData::Managers& managers);

// The text with & < > " ' replaced by their XML entities.
QString escaped(const QString& text);
// A longitude or latitude, as the shortest text that reads back as the
// same double.
QString coordinate(double degrees);

} // namespace KmlWriter
