#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QVector>

class DataManager;
class ZanManager;
class ZanUnit;

// What the writers take from a project: its data sets by name, each walked
// in map order and its samples or points in list order.
namespace ExportData {

typedef QMap<QString, DataManager*> Managers;

// The enabled resistivity-and-IP data sets.
QList<const ZanManager*> enabledSampleSets(const Managers& managers);

// The enabled samples of the enabled resistivity-and-IP data sets.
QVector<const ZanUnit*> enabledSamples(const Managers& managers);

// (position, height) of the enabled points of the enabled topography data
// sets.
QVector<QPointF> enabledPoints(const Managers& managers);

// Sorted by position (x), points of equal position kept in their order.
void sortByPosition(QVector<QPointF>& points);

} // namespace ExportData
