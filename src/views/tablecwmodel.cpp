#include "tablecwmodel.h"

#include "electrodegeometry.h"
#include "rowsorter.h"
#include "topunit.h"
#include "zanunit.h"

#include <QColor>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Beyond this absolute position an electrode is shown as infinitely far.
const double remoteShown = rangeBound;

const QColor invalidBackground(255, 0, 0, 32);
const QColor filterBackground(0, 255, 0, 128);

// The data-set names of the rows in the order they are first met. The rows
// of one data set follow each other, so the last name answers most lookups.
class NameSlots
{
public:
    explicit NameSlots(QStringList& names) : m_names(names) { m_names.clear(); }

    quint32 slot(const QString& name)
    {
        if (m_last < 0 || name != m_names.at(m_last)) {
            auto it = m_slots.constFind(name);
            if (it == m_slots.constEnd()) {
                it = m_slots.insert(name, m_names.size());
                m_names.append(name);
            }
            m_last = it.value();
        }
        return quint32(m_last);
    }

private:
    QStringList& m_names;
    QHash<QString, int> m_slots;
    int m_last = -1;
};

QVariant checkState(bool checked)
{
    return checked ? Qt::Checked : Qt::Unchecked;
}

QString fixed(double value, int decimals)
{
    return QStringLiteral("%1").arg(value, 0, 'f', decimals);
}

// Electrode positions go to the view as numbers (it formats them); a remote
// electrode shows the infinity sign.
QVariant electrode(double x)
{
    if (std::fabs(x) > remoteShown)
        return QString(QChar(0x221E));
    return x;
}

} // namespace

double tableChargeability(const ZanUnit* unit)
{
    return std::fabs(unit->chargeability());
}

template <typename Unit>
int UnitTableModel<Unit>::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : units.size();
}

template <typename Unit>
int UnitTableModel<Unit>::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : headers.size();
}

template <typename Unit>
QVariant UnitTableModel<Unit>::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < headers.size() ? QVariant(headers.at(section)) : QVariant();
    // Rows are numbered from 1.
    return section < units.size() ? QVariant(section + 1) : QVariant();
}

template <typename Unit>
void UnitTableModel<Unit>::sort(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    if (!sortable())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Indexes that views keep (selection, current row) follow their rows.
    const QModelIndexList before = persistentIndexList();
    QVector<int> oldRows;
    if (!before.isEmpty())
        oldRows = listRows; // the sort writes a copy of its own
    reorder();
    if (!before.isEmpty()) {
        QVector<int> shownAt(listRows.size());
        for (int row = 0; row < listRows.size(); ++row)
            shownAt[listRows.at(row)] = row;
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(this->index(shownAt.at(oldRows.at(index.row())), index.column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

template <typename Unit>
void UnitTableModel<Unit>::setUnits(const QList<const Unit*>& newUnits)
{
    beginResetModel();
    const int n = newUnits.size();
    const UnitKey<Unit> key = sortable() ? sortKeys.at(sortColumn) : nullptr;

    // One pass over the samples, in the order they lie in memory, for the
    // identity and the sort key of every row. An update that leaves both as
    // they were (an undo that only enables samples, with the table sorted
    // by a position) keeps the order without sorting again.
    bool identityChanged = identityKeys.size() != n;
    bool keysChanged = columnKeys.size() != n || keyedColumn != sortColumn || !key;
    identityKeys.resize(n);
    columnKeys.resize(key ? n : 0);
    quint64* ids = identityKeys.data();
    quint64* keys = columnKeys.data();
    QStringList names;
    NameSlots nameSlots(names);
    for (int i = 0; i < n; ++i) {
        const Unit* u = newUnits.at(i);
        const quint64 id = (quint64(u->index) << 32) | nameSlots.slot(u->managerName);
        if (ids[i] != id) {
            ids[i] = id;
            identityChanged = true;
        }
        if (key) {
            const quint64 k = totalOrderKey(key(u));
            if (keys[i] != k) {
                keys[i] = k;
                keysChanged = true;
            }
        }
    }
    keyedColumn = key ? sortColumn : -1;
    if (names != slotNames) {
        slotNames = names;
        identityChanged = true;
    }
    if (identityChanged)
        rankIdentities();
    if (identityChanged || keysChanged || rowsColumn != keyedColumn || rowsOrder != sortOrder)
        arrangeRows();
    showRows(newUnits);
    endResetModel();
}

template <typename Unit>
bool UnitTableModel<Unit>::sortable() const
{
    return sortColumn >= 0 && sortColumn < sortKeys.size()
           && (sortOrder == Qt::AscendingOrder || sortOrder == Qt::DescendingOrder);
}

template <typename Unit>
void UnitTableModel<Unit>::reorder()
{
    // The rows in the order the workspace listed them (the samples' memory
    // order), for a sort asked for reads the column's keys afresh.
    const int n = units.size();
    QList<const Unit*> listed = units;
    auto at = listed.begin();
    for (int row = 0; row < n; ++row)
        at[listRows.at(row)] = units.at(row);
    const UnitKey<Unit> key = sortKeys.at(sortColumn);
    columnKeys.resize(n);
    for (int i = 0; i < n; ++i)
        columnKeys[i] = totalOrderKey(key(listed.at(i)));
    keyedColumn = sortColumn;
    arrangeRows();
    showRows(listed);
}

template <typename Unit>
void UnitTableModel<Unit>::rankIdentities()
{
    // Identity order: index, then data-set name.
    QVector<quint32> nameRank(slotNames.size());
    {
        QVector<int> byName(slotNames.size());
        std::iota(byName.begin(), byName.end(), 0);
        std::sort(byName.begin(), byName.end(),
                  [this](int a, int b) { return slotNames.at(a) < slotNames.at(b); });
        for (int rank = 0; rank < byName.size(); ++rank)
            nameRank[byName.at(rank)] = quint32(rank);
    }
    const int n = identityKeys.size();
    RowSorter::KeyedRow* records = sorter.records(n);
    for (int i = 0; i < n; ++i) {
        const quint64 id = identityKeys.at(i);
        records[i] = {(id & ~quint64(0xFFFFFFFF)) | nameRank.at(int(id & 0xFFFFFFFF)), i};
    }
    const RowSorter::KeyedRow* sorted = sorter.sort();
    ranks.resize(n);
    for (int rank = 0; rank < n; ++rank)
        ranks[sorted[rank].row] = rank;
}

template <typename Unit>
void UnitTableModel<Unit>::arrangeRows()
{
    rowsColumn = keyedColumn;
    rowsOrder = sortOrder;
    const int n = identityKeys.size();
    listRows.resize(n);
    if (keyedColumn < 0) {
        std::iota(listRows.begin(), listRows.end(), 0);
        return;
    }
    // The keys go in in identity order, so the stable sort by key leaves
    // equal keys in that order; descending is the exact reverse of
    // ascending.
    RowSorter::KeyedRow* records = sorter.records(n);
    for (int i = 0; i < n; ++i)
        records[ranks.at(i)] = {columnKeys.at(i), i};
    const RowSorter::KeyedRow* sorted = sorter.sort();
    int* out = listRows.data();
    for (int i = 0; i < n; ++i)
        out[i] = sorted[sortOrder == Qt::DescendingOrder ? n - 1 - i : i].row;
}

template <typename Unit>
void UnitTableModel<Unit>::showRows(const QList<const Unit*>& listed)
{
    // A copy of the listed rows, rewritten in row order.
    units = listed;
    auto out = units.begin();
    for (int row : qAsConst(listRows))
        *out++ = listed.at(row);
}

template <typename Unit>
ManagersAndSamples UnitTableModel<Unit>::managersAndSamples(const QVector<int>& rows) const
{
    // The samples of one data set normally share one copy of its name, so
    // the lists are found by the name's address first; rows sorted by a
    // value alternate between data sets, and a name lookup per row would
    // cost more than the rest together.
    struct NameList
    {
        const QChar* name;
        QList<quint32>* list;
    };
    const int maxKnown = 64;
    QVarLengthArray<NameList, maxKnown> known;
    ManagersAndSamples result;
    for (int row : rows) {
        const Unit* u = unitAt(row);
        if (!u)
            continue;
        const QChar* name = u->managerName.constData();
        QList<quint32>* list = nullptr;
        for (const NameList& k : known) {
            if (k.name == name) {
                list = k.list;
                break;
            }
        }
        if (!list) {
            list = &result[u->managerName];
            if (known.size() < maxKnown)
                known.append({name, list});
        }
        list->append(u->index);
    }
    return result;
}

template <typename Unit>
const Unit* UnitTableModel<Unit>::unitAt(int row) const
{
    return row >= 0 && row < units.size() ? units.at(row) : nullptr;
}

template <typename Unit>
const Unit* UnitTableModel<Unit>::unitOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.column() < 0
        || index.column() >= headers.size())
        return nullptr;
    return unitAt(index.row());
}

ZanTableCWModel::ZanTableCWModel(QObject* parent) : UnitTableModel<ZanUnit>(parent)
{
    const QString metres = QStringLiteral("\n") + tr("[m]");
    const QString millivolts = QStringLiteral("\n") + tr("[mV]");
    headers << tr("Enabled") << QStringLiteral("Ax") + metres << QStringLiteral("Bx") + metres
            << QStringLiteral("Mx") + metres << QStringLiteral("Nx") + metres
            << tr("Center") + metres << tr("Depth") + metres
            << QStringLiteral("Tx.I\n") + tr("[mA]") << QStringLiteral("Tx.U\n") + tr("[V]")
            << QStringLiteral("Rx.U") + millivolts << QStringLiteral("Rx.SP") + millivolts
            << QString(QChar(0x03C1)) + QStringLiteral("\n") + tr("[Ohm*m]")
            << QStringLiteral("M\n") + tr("[mV/V]") << QStringLiteral("Q\n[%]") << tr("Filter");
    sortKeys = {fieldKey<ZanUnit, &ZanUnit::enabled>,   fieldKey<ZanUnit, &ZanUnit::ax>,
                fieldKey<ZanUnit, &ZanUnit::bx>,        fieldKey<ZanUnit, &ZanUnit::mx>,
                fieldKey<ZanUnit, &ZanUnit::nx>,        fieldKey<ZanUnit, &ZanUnit::center>,
                fieldKey<ZanUnit, &ZanUnit::depth>,     fieldKey<ZanUnit, &ZanUnit::txCurrent>,
                fieldKey<ZanUnit, &ZanUnit::txVoltage>, fieldKey<ZanUnit, &ZanUnit::rxVoltage>,
                fieldKey<ZanUnit, &ZanUnit::rxSelfPot>, fieldKey<ZanUnit, &ZanUnit::resistivity>,
                tableChargeability,                     fieldKey<ZanUnit, &ZanUnit::rxQuality>,
                fieldKey<ZanUnit, &ZanUnit::filterFlag>};
}

QVariant ZanTableCWModel::data(const QModelIndex& index, int role) const
{
    const ZanUnit* u = unitOf(index);
    if (!u)
        return QVariant();
    const int column = index.column();
    if (role == Qt::CheckStateRole) {
        if (column == 0)
            return checkState(u->enabled);
        if (column == 14)
            return checkState(u->filterFlag != 0);
        return QVariant();
    }
    if (role == Qt::BackgroundRole) {
        if ((column == 5 || column == 6) && !u->valid)
            return invalidBackground;
        if (column == 12 && u->ipData.invalid)
            return invalidBackground;
        if (column == 14 && u->filterFlag != 0)
            return filterBackground;
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case 1: return electrode(u->ax);
    case 2: return electrode(u->bx);
    case 3: return electrode(u->mx);
    case 4: return electrode(u->nx);
    case 5: return fixed(u->center, 2);
    case 6: return fixed(u->depth, 2);
    case 7: return fixed(u->txCurrent, 3);
    case 8: return fixed(u->txVoltage / 1000.0, 3); // stored in mV, shown in V
    case 9: return fixed(u->rxVoltage, 3);
    case 10: return fixed(u->rxSelfPot, 3);
    case 11: return fixed(u->resistivity, 3);
    case 12: return fixed(tableChargeability(u), 3);
    case 13: return fixed(u->rxQuality, 3);
    default: return QVariant();
    }
}

TopTableCWModel::TopTableCWModel(QObject* parent) : UnitTableModel<TopUnit>(parent)
{
    headers << tr("Enabled") << tr("Position [m]") << tr("Height [m]");
    sortKeys = {fieldKey<TopUnit, &TopUnit::enabled>, fieldKey<TopUnit, &TopUnit::m_position>,
                fieldKey<TopUnit, &TopUnit::m_height>};
}

QVariant TopTableCWModel::data(const QModelIndex& index, int role) const
{
    const TopUnit* u = unitOf(index);
    if (!u)
        return QVariant();
    if (role == Qt::CheckStateRole)
        return index.column() == 0 ? checkState(u->enabled) : QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 1)
        return u->position();
    if (index.column() == 2)
        return u->height();
    return QVariant();
}

template class UnitTableModel<ZanUnit>;
template class UnitTableModel<TopUnit>;
