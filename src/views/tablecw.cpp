#include "tablecw.h"

#include "ipdecaycurve.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The selected rows in selection order, each once, read from the selection
// ranges (the views select whole rows); selectedRows would build an index
// and a set entry per row, which a large selection feels.
QVector<int> selectedRows(const QItemSelectionModel* selection, int rowCount)
{
    QVector<int> rows;
    QVector<bool> seen(rowCount, false);
    for (const QItemSelectionRange& range : selection->selection()) {
        for (int row = std::max(range.top(), 0); row <= std::min(range.bottom(), rowCount - 1); ++row) {
            if (!seen.at(row)) {
                seen[row] = true;
                rows.append(row);
            }
        }
    }
    return rows;
}

} // namespace

TableCW::TableCW(QWidget* parent) : CentralWidget(parent)
{
    zanView = new QTableView;
    topView = new QTableView;
    zanMenu = new QMenu(this);
    topMenu = new QMenu(this);
    ipDecayCurve = new IpDecayCurve;

    for (QTableView* view : {zanView, topView}) {
        view->setAlternatingRowColors(true);
        view->setSortingEnabled(true);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->horizontalHeader()->setHighlightSections(false);
        view->verticalHeader()->setHighlightSections(false);
        view->verticalHeader()->setDefaultSectionSize(20);
    }
    zanView->setModel(&zanModel);
    topView->setModel(&topModel);

    connectIpPreview();
    // New rows or a new order leave nothing selected and nothing previewed.
    connect(&zanModel, &QAbstractItemModel::modelReset, this, &TableCW::clearZanSelection);
    connect(&zanModel, &QAbstractItemModel::layoutChanged, this, &TableCW::clearZanSelection);
    connect(&topModel, &QAbstractItemModel::modelReset, this, &TableCW::clearTopSelection);
    connect(&topModel, &QAbstractItemModel::layoutChanged, this, &TableCW::clearTopSelection);

    const QIcon plus(QStringLiteral(":/png/plus.png"));
    const QIcon minus(QStringLiteral(":/png/minus.png"));
    connect(zanMenu->addAction(plus, tr("Enable")), &QAction::triggered, this, &TableCW::onZanCMEnable);
    connect(zanMenu->addAction(minus, tr("Disable")), &QAction::triggered, this, &TableCW::onZanCMDisable);
    connect(topMenu->addAction(plus, tr("Enable")), &QAction::triggered, this, &TableCW::onTopCMEnable);
    connect(topMenu->addAction(minus, tr("Disable")), &QAction::triggered, this, &TableCW::onTopCMDisable);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(zanView);
    splitter->addWidget(ipDecayCurve);
    auto* tabs = new QTabWidget;
    tabs->setTabPosition(QTabWidget::South);
    tabs->addTab(splitter, QIcon(QStringLiteral(":/png/zan.png")), tr("Resistivity && IP"));
    tabs->addTab(topView, QIcon(QStringLiteral(":/png/top.png")), tr("Toporgaphy"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(tabs);

    // Sorting is enabled, so setting the indicator sorts both tables by their
    // first position column at once.
    for (QTableView* view : {zanView, topView}) {
        QHeaderView* header = view->horizontalHeader();
        header->setSortIndicator(1, Qt::AscendingOrder);
        header->setStretchLastSection(true);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
}

TableCW::~TableCW()
{
    // The views go before the models that they show, which are members.
    delete zanView;
    delete topView;
}

void TableCW::onZanData(const QList<const ZanUnit*>& zanData)
{
    zanModel.setUnits(zanData);
}

void TableCW::onTopData(const QList<const TopUnit*>& topData)
{
    topModel.setUnits(topData);
}

void TableCW::onIpPreview(const QModelIndex& current, const QModelIndex&)
{
    ipDecayCurve->onZanUnit(current.isValid() ? zanModel.unitAt(current.row()) : nullptr);
}

void TableCW::onZanCMEnable()
{
    enableSelected(zanView, true);
}

void TableCW::onZanCMDisable()
{
    enableSelected(zanView, false);
}

void TableCW::onTopCMEnable()
{
    enableSelected(topView, true);
}

void TableCW::onTopCMDisable()
{
    enableSelected(topView, false);
}

void TableCW::enableSelected(const QTableView* view, bool enabled)
{
    const QVector<int> rows = selectedRows(view->selectionModel(), view->model()->rowCount());
    if (rows.isEmpty())
        return;
    emit sendEnableSamples(view == zanView ? zanModel.managersAndSamples(rows)
                                           : topModel.managersAndSamples(rows),
                           enabled);
}

void TableCW::clearZanSelection()
{
    zanView->clearSelection();
    ipDecayCurve->onZanUnit(nullptr);
    disconnect(ipPreviewConnection);
    zanView->selectionModel()->clearCurrentIndex();
    connectIpPreview();
}

void TableCW::clearTopSelection()
{
    topView->clearSelection();
}

void TableCW::connectIpPreview()
{
    ipPreviewConnection = connect(zanView->selectionModel(), &QItemSelectionModel::currentChanged,
                                  this, &TableCW::onIpPreview);
}

void TableCW::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu follows the tab that is showing, wherever the click was.
    QMenu* menu = zanView->isVisibleTo(this) ? zanMenu
                  : topView->isVisibleTo(this) ? topMenu
                                               : nullptr;
    if (menu)
        menu->exec(event->globalPos());
}
