#pragma once

#include <QColor>
#include <QPen>
#include <QString>

// Look of the program, shared by the start-up and the views.
extern const QColor highlightColor;
extern const QPen rubberBandPen;
extern const QPen rubberBandClosePen;

// Release number of the program, shown as version 1.<release>: the window
// title, the About dialog, the update comparison and the archive name. It
// comes from the project version in the top CMakeLists.txt.
constexpr int releaseNumber = TEREV_RELEASE;

// Extension of project files.
extern const QString projectExtension;

// Settings key under which the user keeps the update folder's URL.
extern const QString updateBaseUrlKey;

// URL of the update folder on the FTP server, ending in "/"; empty when the
// user has not set one. There is no built-in location.
QString updateBaseUrl();
void setUpdateBaseUrl(const QString& url);

// Display names of the codes kept in MeasurementInfo (context QObject).
QString arrayTypeName(int type);
QString instrumentTypeName(int type);

// Last directory and last name filter of the file dialogs, kept in the user's
// settings so that the next dialog opens where the user left off.
void setFileDialogDir(const QString& dir);
QString fileDialogDir();
void setFileDialogFilter(const QString& filter);
QString fileDialogFilter();
