#pragma once

#include <QString>

#include <functional>

class QTextStream;

// The file road of every export: the text goes to a new file beside the
// target, through a text stream with its default settings, and replaces the
// target only when all of it was written, so that a failed export leaves an
// older file as it was. A device or pipe is written in place, and so is an
// existing writable file in a folder where no new file may be made. Files are
// opened without text-mode translation: lines end as the writer ends them.
namespace ExportFile {

// False when the file cannot be written (write is then not called) or when
// writing it failed; the target is then untouched.
bool writeText(const QString& path, const std::function<void(QTextStream&)>& write);

// Whether writeText can write its file at path, checked before the user is
// asked anything about an export: false for a folder, a missing folder, a
// read-only target, or a missing target in a read-only folder; true for a
// writable target whatever its folder allows.
bool canWrite(const QString& path);

} // namespace ExportFile
