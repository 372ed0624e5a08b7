#include "tablecw.h"

#include "ipdecaycurve.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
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

// The styled delegate's cell sizes, each distinct cell measured once. The
// columns size themselves to their contents, so after every update and sort
// the header measures up to a thousand rows of every column, mostly the same
// texts again; laying a text out costs far more than looking its size up.
// A cell's size depends only on its text, its features (check box,
// decoration, wrapping) and its rectangle, for one font, style and layout of
// the view; cells with an icon are measured every time.
class CellSizeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant given = index.data(Qt::SizeHintRole);
        if (given.isValid())
            return given.toSize();
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (!style || (opt.features & QStyleOptionViewItem::HasDecoration))
            return QStyledItemDelegate::sizeHint(option, index);
        if (!sameLayout(opt, style)) {
            m_sizes.clear();
            m_layout = opt;
            m_style = style;
        }
        const Cell cell{opt.text, int(opt.features), opt.rect.size()};
        const auto known = m_sizes.constFind(cell);
        if (known != m_sizes.constEnd())
            return known.value();
        const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
        if (m_sizes.size() >= maxCells)
            m_sizes.clear();
        m_sizes.insert(cell, size);
        return size;
    }

private:
    struct Cell
    {
        QString text;
        int features;
        QSize rect;
        bool operator==(const Cell& o) const
        {
            return features == o.features && rect == o.rect && text == o.text;
        }
    };
    friend uint qHash(const Cell& c, uint seed)
    {
        return qHash(c.text, seed) ^ uint(c.features) ^ uint(c.rect.width() << 8)
               ^ uint(c.rect.height() << 20);
    }

    // What besides the cell itself goes into its size.
    bool sameLayout(const QStyleOptionViewItem& opt, const QStyle* style) const
    {
        return style == m_style && opt.font == m_layout.font
               && opt.decorationSize == m_layout.decorationSize
               && opt.decorationPosition == m_layout.decorationPosition
               && opt.decorationAlignment == m_layout.decorationAlignment
               && opt.displayAlignment == m_layout.displayAlignment
               && opt.textElideMode == m_layout.textElideMode && opt.direction == m_layout.direction
               && opt.viewItemPosition == m_layout.viewItemPosition;
    }

    static const int maxCells = 100000;
    mutable QHash<Cell, QSize> m_sizes;
    mutable QStyleOptionViewItem m_layout;
    mutable const QStyle* m_style = nullptr;
};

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
        view->setItemDelegate(new CellSizeDelegate(view));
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
