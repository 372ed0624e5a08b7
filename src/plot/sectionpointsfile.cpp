#include "sectionpointsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

bool writePoints(QFileDevice& file, const QVector<QPointF>& points)
{
    QTextStream out(&file);
    for (const QPointF& p : points)
        out << p.x() << ' ' << p.y() << '\n';
    out.flush();
    return out.status() == QTextStream::Ok && file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace

PointsFileResult writeSectionPoints(const QString& path, const QVector<QPointF>& points)
{
    // A device or pipe is written in place: renaming a new file over it would
    // replace the device itself.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            return PointsFileResult::OpenFailed;
        return writePoints(device, points) ? PointsFileResult::Written : PointsFileResult::WriteFailed;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return PointsFileResult::OpenFailed;
    if (!writePoints(file, points) || !file.commit())
        return PointsFileResult::WriteFailed;
    return PointsFileResult::Written;
}
