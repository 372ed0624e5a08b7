/*
 * Defines the shared look constants and keeps user preferences in the native per-user settings of
 * organisation Terev. These preferences are the update folder URL and the file dialogs' last
 * directory and filter. Each getter and setter opens its own QSettings through userSettings, so
 * nothing is cached between calls. A getter returns an empty string when its key was never set.
 */
#include "constants.h"

#include <QCoreApplication>
#include <QSettings>

const QColor highlightColor(255, 127, 63, 255);
// Translucent black dotted pen two pixels wide; the close variant is translucent red and solid.
const QPen rubberBandPen(QBrush(QColor(0, 0, 0, 127), Qt::SolidPattern), 2,
                         Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
const QPen rubberBandClosePen(QBrush(QColor(255, 0, 0, 127), Qt::SolidPattern), 2,
                              Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
const QString projectExtension = QStringLiteral(".tvx");
const QString updateBaseUrlKey = QStringLiteral("Update.baseUrl");

namespace {

const char* const dirKey = "QFileDialog.dir";
const char* const filterKey = "QFileDialog.filterIndex";

// User scope, organisation "Terev", no application name, native format.
QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Terev"), QString());
}

} // namespace

QString updateBaseUrl()
{
    return userSettings().value(updateBaseUrlKey).toString();
}

void setUpdateBaseUrl(const QString& url)
{
    userSettings().setValue(updateBaseUrlKey, url);
}

QString arrayTypeName(int type)
{
    // QT_TRANSLATE_NOOP only marks the names for the translation tools, and translate looks them
    // up at call time. Type 1 reads names[0], Wenner A, and type 16 reads names[15]. 0 or any
    // other value outside 1..16 gives Unknown.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("QObject", "Wenner A"),
        QT_TRANSLATE_NOOP("QObject", "Rec. Wenner A"),
        QT_TRANSLATE_NOOP("QObject", "Wenner B"),
        QT_TRANSLATE_NOOP("QObject", "Rec. Wenner B"),
        QT_TRANSLATE_NOOP("QObject", "Wenner G"),
        QT_TRANSLATE_NOOP("QObject", "Rec. Wenner G"),
        QT_TRANSLATE_NOOP("QObject", "Schlumberger"),
        QT_TRANSLATE_NOOP("QObject", "Rec. Schlumberger"),
        QT_TRANSLATE_NOOP("QObject", "Dipole-Dipole"),
        QT_TRANSLATE_NOOP("QObject", "Rec. Dipole-Dipole"),
        QT_TRANSLATE_NOOP("QObject", "Forward Pole-Dipole"),
        QT_TRANSLATE_NOOP("QObject", "Backward Pole-Dipole"),
        QT_TRANSLATE_NOOP("QObject", "Pole-Pole"),
        QT_TRANSLATE_NOOP("QObject", "Rec. Pole-Pole"),
        QT_TRANSLATE_NOOP("QObject", "Gradient"),
        QT_TRANSLATE_NOOP("QObject", "Rec. Gradient"),
    };
    if (type >= 1 && type <= 16)
        return QCoreApplication::translate("QObject", names[type - 1]);
    return QCoreApplication::translate("QObject", "Unknown");
}

QString instrumentTypeName(int type)
{
    // Only codes 1 and 2 have names; every other code gives Unknown.
    switch (type) {
    case 1:
        return QCoreApplication::translate("QObject", "Brava 48 / Tundo 48");
    case 2:
        return QCoreApplication::translate("QObject", "Brava 64 / Tundo 64");
    default:
        return QCoreApplication::translate("QObject", "Unknown");
    }
}

// fileDialogDir reads back the same key that this setter writes.
void setFileDialogDir(const QString& dir)
{
    userSettings().setValue(QLatin1String(dirKey), dir);
}

QString fileDialogDir()
{
    return userSettings().value(QLatin1String(dirKey)).toString();
}

void setFileDialogFilter(const QString& filter)
{
    userSettings().setValue(QLatin1String(filterKey), filter);
}

QString fileDialogFilter()
{
    return userSettings().value(QLatin1String(filterKey)).toString();
}
