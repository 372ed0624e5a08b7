#pragma once

#include "fileinfo.h"
#include "sessionfile.h"

#include <QList>
#include <QMap>
#include <QString>

struct IpWindow;
class ZanManager;

// Turning instrument session files (*.q7vSession) into data sets.

// More protocol steps than this mark a damaged session: only the first eight
// steps can hold measurements, and every step becomes a data set and a row of
// the import dialog.
constexpr int maxSessionSteps = 1024;

// Reads the whole session. False when the file is not a regular file, cannot
// be opened, reports an error, cannot be read whole (an empty file too), does
// not fit into memory or declares more than maxSessionSteps protocol steps; a
// file shorter than its contents is not an error (what was read is used).
bool readSessionFile(const QString& path, SessionFile& session);

// Array type id (as arrayTypeName knows it) of an instrument array code.
int sessionArrayType(quint8 arrayCode);

// True when the line electrodes (all keys but the two remote ones) share
// y and z within 0.01 m, that is when the line runs along x. No line
// electrode at all counts as straight.
bool isStraightLine(const QMap<quint16, ElectrodePoint>& points);

// Builds the data sets of a session and appends them with their row entries:
// without coordinates one per protocol step, named fileName + " : k"; with
// coordinates on a straight line one named fileName. Returns false, appending
// nothing, when the electrodes are not on a straight line: such a session can
// only be exported. On an allocation failure it throws std::bad_alloc having
// appended nothing.
bool sessionDataSets(const SessionFile& session, const QString& fileName, const IpWindow& window,
                     QList<ZanManager*>& managers, QList<ZanFileInfo>& infos);
