#include "tablecwmodel.h"

#include "electrodegeometry.h"
#include "rowsorter.h"
#include "topunit.h"
#include "zanunit.h"

#include <QColor>
#include <QMap>
#include <QVarLengthArray>

#include <cmath>
#include <numeric>

namespace {

// Beyond this absolute position an electrode is shown as infinitely far.
const double remoteShown = rangeBound;

const QColor invalidBackground(255, 0, 0, 32);
const QColor filterBackground(0, 255, 0, 128);

// Rank of each data-set name in name order. The rows of one data set follow
// each other, so the last name answers most lookups.
class NameRanks
{
public:
    template <typename Unit>
    explicit NameRanks(const QList<const Unit*>& units)
    {
        for (const Unit* u : units) {
            if (m_ranks.isEmpty() || u->managerName != m_last.key())
                m_last = m_ranks.insert(u->managerName, 0);
        }
        quint32 rank = 0;
        for (auto it = m_ranks.begin(); it != m_ranks.end(); ++it)
            it.value() = rank++;
    }

    quint32 rank(const QString& name)
    {
        if (name != m_last.key())
            m_last = m_ranks.find(name);
        return m_last.value();
    }

private:
    QMap<QString, quint32> m_ranks;
    QMap<QString, quint32>::iterator m_last;
};

// For each unit its rank in identity order: index, then data-set name.
template <typename Unit>
void identityRanks(const QList<const Unit*>& units, RowSorter& sorter, QVector<int>& ranks)
{
    NameRanks names(units);
    const int n = units.size();
    RowSorter::KeyedRow* records = sorter.records(n);
    for (int i = 0; i < n; ++i)
        records[i] = {(quint64(units.at(i)->index) << 32) | names.rank(units.at(i)->managerName), i};
    const RowSorter::KeyedRow* sorted = sorter.sort();
    ranks.resize(n);
    for (int rank = 0; rank < n; ++rank)
        ranks[sorted[rank].row] = rank;
}

// For each sorted row its position in units. The keys start out in identity
// order, so the stable sort by key leaves equal keys in that order;
// descending is the exact reverse of ascending.
template <typename Unit>
void sortedRows(const QList<const Unit*>& units, const QVector<int>& ranks, UnitKey<Unit> key,
                Qt::SortOrder order, RowSorter& sorter, QVector<int>& rows)
{
    // Keys are taken once per row, in the order the samples lie in memory:
    // comparing through the pointers would chase every sample through memory
    // at each of the n log n comparisons.
    const int n = units.size();
    RowSorter::KeyedRow* records = sorter.records(n);
    for (int i = 0; i < n; ++i)
        records[ranks.at(i)] = {totalOrderKey(key(units.at(i))), i};
    const RowSorter::KeyedRow* sorted = sorter.sort();
    rows.resize(n);
    int* out = rows.data();
    for (int i = 0; i < n; ++i)
        out[i] = sorted[order == Qt::DescendingOrder ? n - 1 - i : i].row;
}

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
    return std::fabs(unit->ipData.windowMean * 1000.0 / unit->rxVoltage);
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
    units = listOrder = newUnits;
    identityRanks(listOrder, sorter, ranks);
    listRows.resize(units.size());
    std::iota(listRows.begin(), listRows.end(), 0);
    if (sortable())
        reorder();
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
    sortedRows(listOrder, ranks, sortKeys.at(sortColumn), sortOrder, sorter, listRows);
    // In place: the rows' list is the model's own after the first sort.
    auto out = units.begin();
    for (int row : qAsConst(listRows))
        *out++ = listOrder.at(row);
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
