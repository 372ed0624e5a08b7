#pragma once

#include <QList>
#include <QPointF>
#include <QString>

enum class PointsFileResult { Written, OpenFailed, WriteFailed };

// Writes one line "x y\n" per point (six significant digits, no header). The
// file is replaced only when it was written in full, so a failed write leaves
// an older file as it was.
PointsFileResult writeSectionPoints(const QString& path, const QList<QPointF>& points);
