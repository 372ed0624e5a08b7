#pragma once

#include <QString>

#include <functional>

class QFileDevice;

enum class WholeFileResult { Written, OpenFailed, WriteFailed };

// Writes a file whole or not at all: into a new file beside the target that
// replaces it only when `write` returned true and every byte reached the file,
// so a failed write leaves an older file as it was. Two targets are emptied
// and written in place instead, and a failed write leaves them part-written:
// a device, pipe or socket (through any links), for there is no older file to
// keep and renaming a new file over it would replace the node itself; and an
// existing writable file in a folder where no new file may be made. A
// read-only file, or a missing one in such a folder, is refused untouched.
WholeFileResult writeWholeFile(const QString& path, const std::function<bool(QFileDevice&)>& write);

// Whether the path names a device, pipe or socket.
bool isSpecialFile(const QString& path);
