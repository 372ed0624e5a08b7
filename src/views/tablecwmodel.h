#pragma once

#include "datamanager.h"
#include "rowsorter.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

class TopUnit;
class ZanUnit;

// Sort key of a table column; flags and counts convert to double exactly.
template <typename Unit>
using UnitKey = double (*)(const Unit*);

template <typename Unit, auto field>
double fieldKey(const Unit* unit)
{
    return double(unit->*field);
}

// Rows of samples or points in a chosen order; the rows hold const pointers
// into the workspace's data sets and never change a sample. Every change of
// the rows is announced with the model signals: a reset for new data, a
// layout change for a sort.
//
// Every column sorts in a total order: numbers ascending (infinities
// included), NaN after every number and equal to other NaNs; equal keys fall
// back to the sample's identity (index, then data-set name), so no two
// samples compare equal. Descending is the exact reverse.
template <typename Unit>
class UnitTableModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // New rows, sorted by the last sort column and order.
    void setUnits(const QList<const Unit*>& newUnits);
    // Data-set name to the indexes of the samples in these rows, in row order;
    // rows outside the table are skipped.
    ManagersAndSamples managersAndSamples(const QVector<int>& rows) const;
    // The unit of a row; null outside the table.
    const Unit* unitAt(int row) const;

    // The sort key of a column; null outside the table.
    UnitKey<Unit> columnKey(int column) const { return sortKeys.value(column, nullptr); }
    int lastSortColumn() const { return sortColumn; }
    Qt::SortOrder lastSortOrder() const { return sortOrder; }

protected:
    explicit UnitTableModel(QObject* parent) : QAbstractTableModel(parent) {}
    // The unit of a valid index of this table, else null.
    const Unit* unitOf(const QModelIndex& index) const;
    // Whether the last sort column and order name a sort.
    bool sortable() const;
    // Puts the rows into the last sort's order, its keys read afresh,
    // without telling the views.
    void reorder();

    QStringList headers;
    QList<const Unit*> units;
    // For each row as the workspace listed them (the samples' memory order)
    // its rank in identity order, and for each shown row its position in
    // that list.
    QVector<int> ranks;
    QVector<int> listRows;
    RowSorter sorter;
    // For each listed row: its identity (index above, the slot of its
    // data-set name in slotNames below) and its key in keyedColumn (-1:
    // none); the column and order that listRows follows.
    QVector<quint64> identityKeys;
    QStringList slotNames;
    QVector<quint64> columnKeys;
    int keyedColumn = -1;
    int rowsColumn = -1;
    Qt::SortOrder rowsOrder = Qt::AscendingOrder;
    int sortColumn = 0;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
    // One key per column, in column order.
    QVector<UnitKey<Unit>> sortKeys;

private:
    // ranks from identityKeys.
    void rankIdentities();
    // listRows from ranks and columnKeys.
    void arrangeRows();
    // units from the listed rows and listRows.
    void showRows(const QList<const Unit*>& listed);
};

// The resistivity-and-IP samples: 15 columns.
class ZanTableCWModel : public UnitTableModel<ZanUnit>
{
    Q_OBJECT
public:
    explicit ZanTableCWModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// The topography points: 3 columns.
class TopTableCWModel : public UnitTableModel<TopUnit>
{
    Q_OBJECT
public:
    explicit TopTableCWModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Chargeability as the table shows and sorts it: its size, mV/V; infinite for
// a zero received voltage, NaN when the window mean is zero too.
double tableChargeability(const ZanUnit* unit);
