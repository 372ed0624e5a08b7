/*
 * Writes a file through a caller-supplied callback. Ordinary paths use QSaveFile's temporary file
 * and commit, while devices, pipes and sockets get a plain QFile.
 */
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool writeTo(QFileDevice& file, const std::function<bool(QFileDevice&)>& write)
{
    // Success needs the callback to return true, a successful flush and no device error, so a
    // buffered failure that only shows at flush still counts.
    return write(file) && file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace

bool isSpecialFile(const QString& path)
{
    const QFileInfo target(path);
    return target.exists() && !target.isFile() && !target.isDir();
}

WholeFileResult writeWholeFile(const QString& path, const std::function<bool(QFileDevice&)>& write)
{
    if (isSpecialFile(path)) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            return WholeFileResult::OpenFailed;
        return writeTo(device, write) ? WholeFileResult::Written : WholeFileResult::WriteFailed;
    }
    QSaveFile file(path);
    // In place only when the folder refuses the new file and the target is an
    // existing file that may be written.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return WholeFileResult::OpenFailed;
    if (!writeTo(file, write)) {
        // Discards the pending new file so the target is left as it was.
        file.cancelWriting();
        return WholeFileResult::WriteFailed;
    }
    return file.commit() ? WholeFileResult::Written : WholeFileResult::WriteFailed;
}
