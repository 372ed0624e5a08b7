#pragma once

#include "readresult.h"

#include <QByteArray>
#include <QString>

struct IpWindow;

// Type of an instrument file as recognised by its content; the extension plays
// no part. The session value is that file's magic number.
enum FileType {
    UnknownFileType = 0,
    D2dFileType = 0xDD,
    AbmnuiFileType = 0xFFFFFF,
    SessionFileType = 0x33114422
};

// The FileType of a file from its first bytes (a few dozen suffice).
int detectFileType(const QByteArray& head);

// The FileType of the file at path; UnknownFileType when it cannot be opened.
int detectFileTypeOf(const QString& path);

// The decoders turn the bytes of one file into one data set named after the
// file (fileName, without directory). A file that does not fit into memory is
// refused like a damaged one.

// Binary sounding file; the samples are built with the given IP window.
ZanReadResult decodeD2d(const QByteArray& bytes, const QString& fileName,
                        const IpWindow& window);

// Text measurement file. When a data line or the extent of the coordinates
// fails validation, the result's message is the complete translated message
// for the user; on any other outcome it stays empty.
ZanReadResult decodeAbmnui(const QByteArray& bytes, const QString& fileName);

// Topography file. The text is let go before the data set is made: handed
// over (moved in), it no longer adds to the peak memory.
TopReadResult decodeTop(QByteArray bytes, const QString& fileName);

// Reads the file at path whole into *bytes when it is a regular file: None,
// or NotOpened or NotReadWhole with *bytes empty.
ReadRefusal readWholeFile(const QString& path, QByteArray* bytes);

// The same for the file at path, opened only when it is a regular file. A d2d
// file is read as far as its header announces records; the text files are
// read whole, an abmnui file only after its first line proved the header.
ZanReadResult readD2dFile(const QString& path, const IpWindow& window);
ZanReadResult readAbmnuiFile(const QString& path);
TopReadResult readTopFile(const QString& path);
