#pragma once

#include <QMap>
#include <QString>

class DataManager;
class QTextStream;

// KML file with one placemark per enabled resistivity-and-IP data set at
// its GPS position.
class KmlWriter
{
public:
    typedef QMap<QString, DataManager*> Managers;

    static void write(QTextStream& out, const Managers& managers);

    // The text with & < > " ' replaced by their XML entities.
    static QString escaped(const QString& text);
};
