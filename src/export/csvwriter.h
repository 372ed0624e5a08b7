#pragma once

#include "exportdata.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;
class ZanUnit;

// Comma- and semicolon-separated tables of samples for spreadsheets.
class CsvWriter
{
public:
    // The thirteen column titles of a sample line.
    static QStringList sampleTitles();

    // Project table, separator "; ": the enabled samples of the enabled
    // resistivity-and-IP data sets with their decay values and an empty line
    // after them, then the enabled topography points sorted by position.
    static void writeProject(QTextStream& out, const ExportData::Managers& managers);

    // Table of chosen samples, separator ", ", without decay values; the
    // received voltage without its polarity.
    static void writeSamples(QTextStream& out, const QList<ZanUnit>& samples);
};
