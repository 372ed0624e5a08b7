/*
 * Fills a checkable list from names and flags, and turns user actions into signals. Toggling a
 * check box becomes sendItemCheckStateChanged with the Enabled setting name, a selection change
 * becomes sendManagerToSelect, and each context-menu action reports the name of the row that was
 * right-clicked. onManagerNames rebuilds every row, while onManagerEnabledOptions only rewrites
 * check states; during that rewrite the itemChanged connection is removed, so the rewrite is not
 * sent back as a user edit.
 */
#include "managermenu.h"

#include "managersetting.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

// The menu is a child of the list, so it is destroyed with the list.
ManagerMenu::ManagerMenu(int kind, QWidget* parent)
    : QListWidget(parent), contextMenu(new QMenu(this))
{
    contextMenu->addAction(QIcon(QStringLiteral(":/png/clear.png")), tr("Remove"), this,
                           &ManagerMenu::onContextMenuRemoveSelected);
    connect(this, &QListWidget::itemSelectionChanged, this, &ManagerMenu::onItemSelectionChanged);
    // Only kind 0 gets the second action, and because it is added after Remove it appears below
    // it.
    if (kind == 0)
        contextMenu->addAction(QIcon(QStringLiteral(":/png/table.png")), tr("Electrodes info"),
                               this, &ManagerMenu::onContextMenuAuxSelected);
    connect(this, &QListWidget::itemChanged, this, &ManagerMenu::onItemChanged);
}

ManagerMenu::~ManagerMenu() = default;

void ManagerMenu::onManagerNames(QStringList managerNames, QList<bool> enabledOptions)
{
    clear();
    for (int i = 0; i < managerNames.size(); ++i) {
        // The check state is set before the row joins the list, so filling
        // the list never reports a check-box change.
        auto item = new QListWidgetItem(managerNames.at(i));
        // value(i) yields false past the end of the flags, so rows beyond the given flags start
        // unchecked.
        item->setCheckState(enabledOptions.value(i) ? Qt::Checked : Qt::Unchecked);
        addItem(item);
    }
}

void ManagerMenu::onManagerEnabledOptions(QList<bool> enabledOptions)
{
    // Setting a check state emits itemChanged, hence the disconnection. Rows or flags beyond the
    // shorter of the two lists are left untouched.
    disconnect(this, &QListWidget::itemChanged, this, &ManagerMenu::onItemChanged);
    for (int i = 0; i < count() && i < enabledOptions.size(); ++i)
        item(i)->setCheckState(enabledOptions.at(i) ? Qt::Checked : Qt::Unchecked);
    connect(this, &QListWidget::itemChanged, this, &ManagerMenu::onItemChanged);
}

void ManagerMenu::onItemChanged(QListWidgetItem* item)
{
    emit sendItemCheckStateChanged(item->text(), managerSettingName(ManagerSetting::Enabled),
                                   QVariant(item->checkState() == Qt::Checked));
}

void ManagerMenu::onItemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = selectedItems();
    // The first selected row stands for the selection; with no selection the name is empty.
    emit sendManagerToSelect(selected.isEmpty() ? QString() : selected.first()->text());
}

void ManagerMenu::contextMenuEvent(QContextMenuEvent* event)
{
    // A right-click outside any row opens no menu and keeps the previously stored name.
    QListWidgetItem* row = itemAt(event->pos());
    if (!row)
        return;
    // The name is stored before exec because the action slots run during the modal exec and read
    // it.
    contextManagerName = row->text();
    contextMenu->exec(event->globalPos());
}

void ManagerMenu::onContextMenuRemoveSelected()
{
    emit sendManagerToRemove(contextManagerName);
}

void ManagerMenu::onContextMenuAuxSelected()
{
    emit sendManagerToAux(contextManagerName);
}
