#pragma once

#include "fileinfo.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QString>

#include <memory>

// Why a reader built no data set from a file.
enum class ReadRefusal {
    None,           // read: the result holds its data set
    NotOpened,      // no regular file, or it cannot be opened
    NotReadWhole,   // a read error, fewer bytes than the file holds, or too many for memory
    WrongFormat,    // the marker, magic number or header line is not the format's
    Damaged,        // a count, code or electrode number outside its range
    Invalid,        // a data line or the extent of the coordinates fails validation
    Empty,          // nothing to read
    OutOfMemory,    // the data set does not fit into memory
    TooManySteps,   // a session of more protocol steps than maxSessionSteps
    NotStraightLine // a session whose electrodes are not on a straight line
};

// One resistivity-and-IP data set read from a file, with its import-grid row.
struct ZanReadResult
{
    std::unique_ptr<ZanManager> manager; // without parent; null when refused
    ZanFileInfo info;                     // empty when refused
    QString message;                      // translated message for the user, or empty
    ReadRefusal refusal = ReadRefusal::None;

    bool ok() const { return manager != nullptr; }
};

// One topography data set read from a file, with its import-grid row.
struct TopReadResult
{
    std::unique_ptr<TopManager> manager; // without parent; null when refused
    TopFileInfo info;                     // empty when refused
    ReadRefusal refusal = ReadRefusal::None;

    bool ok() const { return manager != nullptr; }
};
