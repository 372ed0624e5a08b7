#include "exportfile.h"

#include "wholefile.h"

#include <QFileInfo>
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

bool writeTo(QFileDevice& file, const std::function<void(QTextStream&)>& write)
{
    QTextStream out(&file);
    write(out);
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace

bool ExportFile::writeText(const QString& path, const std::function<void(QTextStream&)>& write)
{
    return writeWholeFile(path, [&write](QFileDevice& file) { return writeTo(file, write); })
           == WholeFileResult::Written;
}

bool ExportFile::canWrite(const QString& path)
{
    const QFileInfo target = resolved(path);
    // An existing file is written in place where its folder refuses a new one.
    if (target.exists())
        return !target.isDir() && target.isWritable();
    // The new file is made in the target's folder.
    const QFileInfo folder(target.absolutePath());
    return folder.isDir() && folder.isWritable();
}
