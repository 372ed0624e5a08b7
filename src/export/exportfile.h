#pragma once

#include <QString>

#include <functional>

class QTextStream;

// The file road of every export: the text goes to a new file beside the
// target, through a text stream with its default settings, and replaces the
// target only when all of it was written, so that a failed export leaves an
// older file as it was. A device or pipe is written in place. Files are
// opened without text-mode translation: lines end as the writer ends them.
namespace ExportFile {

// False when the file cannot be written (write is then not called) or when
// writing it failed; the target is then untouched.
bool writeText(const QString& path, const std::function<void(QTextStream&)>& write);

// Whether writeText can create its file at path, checked before the user is
// asked anything about an export: false for a folder, a missing or
// read-only folder, or a read-only target.
bool canWrite(const QString& path);

} // namespace ExportFile
