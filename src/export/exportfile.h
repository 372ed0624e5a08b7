#pragma once

#include <QString>

#include <functional>

class QTextStream;

// The file road of every export: the target is created or truncated (a
// failed write leaves what was written), filled through a text stream with
// its default settings and flushed. Files are opened without text-mode
// translation: lines end as the writer ends them.
namespace ExportFile {

// False when the file cannot be opened (write is then not called) or when
// writing it failed.
bool writeText(const QString& path, const std::function<void(QTextStream&)>& write);

} // namespace ExportFile
