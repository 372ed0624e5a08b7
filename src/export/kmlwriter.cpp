#include "kmlwriter.h"

#include "zanmanager.h"

#include <QLocale>
#include <QTextStream>

QString KmlWriter::escaped(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&apos;"); break;
        default: r += c;
        }
    }
    return r;
}

QString KmlWriter::coordinate(double degrees)
{
    // The stream's six significant digits would move a point by up to tens
    // of metres; the shortest text that reads back as the same double keeps
    // it where it was measured.
    return QString::number(degrees, 'g', QLocale::FloatingPointShortest);
}

void KmlWriter::write(QTextStream& out, const ExportData::Managers& managers)
{
    out << "<kml>\n<Document>\n";
    for (const ZanManager* m : ExportData::enabledSampleSets(managers)) {
        // x is the latitude, y the longitude: KML wants longitude first.
        const QPointF gps = m->measurementInfo().gpsPosition;
        out << "<Placemark>\n<name>" << escaped(m->name()) << "</name>\n"
            << "<Point><coordinates>" << coordinate(gps.y()) << ',' << coordinate(gps.x()) << ",0"
            << "</coordinates></Point>\n</Placemark>\n";
    }
    out << "</Document>\n</kml>\n";
}
