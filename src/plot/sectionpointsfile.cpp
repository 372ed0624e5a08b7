/*
 * Writes the points as text through writeWholeFile; the callback reports success only when the
 * stream flushed without error.
 */
#include "sectionpointsfile.h"

#include "wholefile.h"

#include <QFileDevice>
#include <QTextStream>

PointsFileResult writeSectionPoints(const QString& path, const QVector<QPointF>& points)
{
    return writeWholeFile(path, [&points](QFileDevice& file) {
        QTextStream out(&file);
        for (const QPointF& p : points)
            out << p.x() << ' ' << p.y() << '\n';
        out.flush();
        return out.status() == QTextStream::Ok;
    });
}
