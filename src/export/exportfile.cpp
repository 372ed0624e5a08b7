#include "exportfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

// The file a path names, links followed (as QSaveFile follows them).
QFileInfo resolved(const QString& path)
{
    QFileInfo target(path);
    for (int depth = 0; depth < 32 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    return target;
}

// A device, pipe or socket (through any links) is written in place: there is
// no older file to keep, and renaming a new file over it would replace the
// device itself.
bool isSpecialFile(const QString& path)
{
    const QFileInfo target(path);
    return target.exists() && !target.isFile() && !target.isDir();
}

bool writeTo(QFileDevice& file, const std::function<void(QTextStream&)>& write)
{
    QTextStream out(&file);
    write(out);
    out.flush();
    return out.status() == QTextStream::Ok && file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace

bool ExportFile::writeText(const QString& path, const std::function<void(QTextStream&)>& write)
{
    if (isSpecialFile(path)) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            return false;
        return writeTo(device, write);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeTo(file, write)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ExportFile::canWrite(const QString& path)
{
    const QFileInfo target = resolved(path);
    if (target.exists() && (target.isDir() || !target.isWritable()))
        return false;
    if (isSpecialFile(path))
        return true;
    // The new file is made in the target's folder.
    const QFileInfo folder(target.absolutePath());
    return folder.isDir() && folder.isWritable();
}
