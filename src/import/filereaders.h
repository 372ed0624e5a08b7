#pragma once

#include "fileinfo.h"

#include <QString>

struct IpWindow;
class TopManager;
class ZanManager;

// Type of an instrument file as recognised by its content; the extension plays
// no part. The session value is that file's magic number.
enum FileType {
    UnknownFileType = 0,
    D2dFileType = 0xDD,
    AbmnuiFileType = 0xFFFFFF,
    SessionFileType = 0x33114422
};

// The FileType of the file at path; UnknownFileType when it cannot be opened.
int detectFileTypeOf(const QString& path);

// The readers turn one file into one data set named after the file (without
// directory). On success they return true, set *manager to a new data set
// without parent (the caller owns it) and fill *info. On failure they return
// false and leave *manager null.

// Binary sounding file; the samples are built with the given IP window.
bool readD2dFile(const QString& path, const IpWindow& window, ZanManager** manager,
                 ZanFileInfo* info);

// Text measurement file. When a data line or the extent of the coordinates
// fails validation, *warning receives the complete translated message for the
// user; on any other outcome it stays empty.
bool readAbmnuiFile(const QString& path, ZanManager** manager, ZanFileInfo* info,
                    QString* warning);

// Topography file.
bool readTopFile(const QString& path, TopManager** manager, TopFileInfo* info);
