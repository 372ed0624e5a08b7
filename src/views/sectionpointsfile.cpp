/*
 * Writes the points as text through QSaveFile. An open failure, a stream error and a failed commit
 * each return a distinct result.
 */
#include "sectionpointsfile.h"

#include <QSaveFile>
#include <QTextStream>

PointsFileResult writeSectionPoints(const QString& path, const QVector<QPointF>& points)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return PointsFileResult::OpenFailed;
    QTextStream out(&file);
    for (const QPointF& p : points)
        out << p.x() << ' ' << p.y() << '\n';
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit())
        return PointsFileResult::WriteFailed;
    return PointsFileResult::Written;
}
