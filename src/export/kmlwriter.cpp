#include "kmlwriter.h"

#include "zanmanager.h"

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

void KmlWriter::write(QTextStream& out, const ExportData::Managers& managers)
{
    out << "<kml>\n<Document>\n";
    for (const ZanManager* m : ExportData::enabledSampleSets(managers)) {
        // x is the latitude, y the longitude: KML wants longitude first.
        const QPointF gps = m->measurementInfo().gpsPosition;
        out << "<Placemark>\n<name>" << escaped(m->name()) << "</name>\n"
            << "<Point><coordinates>" << gps.y() << ',' << gps.x() << ",0"
            << "</coordinates></Point>\n</Placemark>\n";
    }
    out << "</Document>\n</kml>\n";
}
