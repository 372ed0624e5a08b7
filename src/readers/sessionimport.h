#pragma once

#include "readresult.h"
#include "sessionfile.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

struct IpWindow;

// Turning instrument session files (*.q7vSession) into data sets.

// More protocol steps than this mark a damaged session: only the first eight
// steps can hold measurements, and every step becomes a data set and a row of
// the import dialog.
constexpr int maxSessionSteps = 1024;

// A session file as read, or the reason it was refused.
struct SessionReadResult
{
    SessionFile session; // empty when refused
    ReadRefusal refusal = ReadRefusal::None;

    bool ok() const { return refusal == ReadRefusal::None; }
};

// Decodes the bytes of a whole session file. Refused when there are none, when
// they do not fit into memory or declare more than maxSessionSteps protocol
// steps; a file shorter than its contents is not an error (what it holds is
// used).
SessionReadResult decodeSession(const QByteArray& bytes);

// The same for the file at path, refused also when it is not a regular file,
// cannot be opened, reports an error or cannot be read whole.
SessionReadResult readSessionFile(const QString& path);

// Array type id (as arrayTypeName knows it) of an instrument array code.
int sessionArrayType(quint8 arrayCode);

// True when the line electrodes (all keys but the two remote ones) share
// y and z within 0.01 m, that is when the line runs along x. No line
// electrode at all counts as straight.
bool isStraightLine(const QMap<quint16, ElectrodePoint>& points);

// The data sets of a session with their row entries, in row order.
struct SessionDataSets
{
    std::vector<std::unique_ptr<ZanManager>> managers; // without parent
    QList<ZanFileInfo> infos;
    ReadRefusal refusal = ReadRefusal::None;

    bool ok() const { return refusal == ReadRefusal::None; }
};

// Builds the data sets of a session: without coordinates one per protocol
// step, named fileName + " : k"; with coordinates on a straight line one named
// fileName. Builds none, refused NotStraightLine, when the electrodes are not
// on a straight line: such a session can only be exported; none, refused
// OutOfMemory, when they do not fit into memory.
SessionDataSets sessionDataSets(const SessionFile& session, const QString& fileName,
                                const IpWindow& window);
