#pragma once

#include "exportdata.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;
class ZanUnit;
struct SessionFile;

// Comma- and semicolon-separated tables of samples for spreadsheets.
namespace CsvWriter {

// The thirteen column titles of a sample line.
QStringList sampleTitles();

// Project table, separator "; ": the enabled samples of the enabled
// resistivity-and-IP data sets with their decay values and an empty line
// after them, then the enabled topography points sorted by position.
void writeProject(QTextStream& out, const ExportData::Managers& managers);

// Table of chosen samples, separator ", ", without decay values; the
// received voltage without its polarity.
void writeSamples(QTextStream& out, const QList<ZanUnit>& samples);

// Table of a session whose electrodes do not lie on a straight line,
// separator "; ": its valid measurements in list order with their electrodes'
// coordinates, then the electrode table. Electrodes missing from the
// coordinate map are written at (0, 0, 0) and listed in the electrode table.
// Remote electrodes are marked with the infinity sign: a stream whose
// encoding lacks it is switched to UTF-8.
void writeSession(QTextStream& out, const SessionFile& session);

} // namespace CsvWriter
