#include "exportfile.h"

#include <QFile>
#include <QTextStream>

bool ExportFile::writeText(const QString& path, const std::function<void(QTextStream&)>& write)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    write(out);
    out.flush();
    file.close();
    return file.error() == QFileDevice::NoError && out.status() == QTextStream::Ok;
}
