#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

#include "wholefile.h"

using PointsFileResult = WholeFileResult;

// Writes one line "x y\n" per point (six significant digits, no header). The
// file is replaced only when it was written in full, so a failed write leaves
// an older file as it was.
PointsFileResult writeSectionPoints(const QString& path, const QVector<QPointF>& points);
