/*
 * Keeps a QTreeWidget in step with a set of properties through two hashes, property to row item
 * and item to property, which insertRow fills and forget empties together. watch connects each
 * manager once, so inserted sub-properties, changed values and destroyed properties reach the
 * slots that add, refresh or drop rows. The value column holds either an editor made by the
 * factory registered for the property's manager or the property's value text, never both.
 * Factories may be registered after rows exist; setFactoryForManager then gives editors to that
 * manager's rows that lack one.
 */
#include "qttreepropertybrowser.h"

#include "qtvarianteditorfactory.h"
#include "qtvariantproperty.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent)
    : QWidget(parent), tree(new QTreeWidget(this))
{
    tree->setColumnCount(2);
    tree->setHeaderLabels({tr("Property"), tr("Value")});
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(true);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree);
}

QtTreePropertyBrowser::~QtTreePropertyBrowser() = default;

int QtTreePropertyBrowser::widthFor(const QStringList& values) const
{
    const QFontMetrics metrics(tree->font());
    // Text margins of an item view cell.
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    // With a decorated root even top-level rows are indented once. A child of a top-level row then
    // has depth 2 and needs 2 * indentation plus its text width and margins.
    const int rootLevel = tree->rootIsDecorated() ? 1 : 0;
    int names = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        int depth = rootLevel;
        for (const QTreeWidgetItem* p = it.value()->parent(); p; p = p->parent())
            ++depth;
        names = std::max(names, depth * tree->indentation()
                                    + metrics.horizontalAdvance(it.value()->text(0)) + margins);
    }
    int shown = 0;
    for (const QString& value : values)
        shown = std::max(shown, metrics.horizontalAdvance(value) + margins);
    const int scrollBar = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    // The widest name and the widest given value are added as if each sat in its own column, plus
    // the frame on both sides and a vertical scroll bar.
    return names + shown + 2 * tree->frameWidth() + scrollBar;
}

void QtTreePropertyBrowser::setAlternatingRowColors(bool enable)
{
    tree->setAlternatingRowColors(enable);
}

bool QtTreePropertyBrowser::alternatingRowColors() const
{
    return tree->alternatingRowColors();
}

void QtTreePropertyBrowser::watch(QtVariantPropertyManager* manager)
{
    // Connecting a manager only once keeps each of its signals from being handled twice.
    if (watched.contains(manager))
        return;
    watched.append(manager);
    connect(manager, &QtVariantPropertyManager::propertyInserted, this,
            &QtTreePropertyBrowser::onPropertyInserted);
    connect(manager, &QtVariantPropertyManager::propertyChanged, this,
            &QtTreePropertyBrowser::onPropertyChanged);
    connect(manager, &QtVariantPropertyManager::propertyDestroyed, this,
            &QtTreePropertyBrowser::onPropertyDestroyed);
    connect(manager, &QObject::destroyed, this, &QtTreePropertyBrowser::onManagerDestroyed);
}

void QtTreePropertyBrowser::setFactoryForManager(QtVariantPropertyManager* manager,
                                                 QtVariantEditorFactory* factory)
{
    if (!manager || !factory)
        return;
    factories.insert(manager, factory);
    factory->addPropertyManager(manager);
    watch(manager);
    // Rows that already have an editor keep it, so a factory set later replaces none of the
    // existing editors.
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        if (it.key()->propertyManager() == manager && !tree->itemWidget(it.value(), 1))
            createEditor(it.key(), it.value());
}

void QtTreePropertyBrowser::addProperty(QtProperty* property)
{
    // Ignored when the property already has a row anywhere, even as a sub-property; otherwise it
    // goes last among the top-level rows.
    if (!property || items.contains(property))
        return;
    topLevel.append(property);
    insertRow(property, nullptr, tree->topLevelItemCount());
}

void QtTreePropertyBrowser::insertRow(QtProperty* property, QTreeWidgetItem* parentItem, int index)
{
    // A property already shown keeps its only row, so a sub-property shared by two parents appears
    // under the first one inserted.
    if (items.contains(property))
        return;
    auto item = new QTreeWidgetItem(QStringList(property->propertyName()));
    // The index is clamped, so -1 from an indexOf that found nothing inserts at 0.
    if (parentItem)
        parentItem->insertChild(qBound(0, index, parentItem->childCount()), item);
    else
        tree->insertTopLevelItem(qBound(0, index, tree->topLevelItemCount()), item);
    items.insert(property, item);
    itemProperty.insert(item, property);
    watch(property->propertyManager());

    createEditor(property, item);
    // Properties with no factory, or whose type gets no editor such as strings, show their value
    // text.
    if (!tree->itemWidget(item, 1))
        item->setText(1, property->valueText());
    const QList<QtProperty*> children = property->subProperties();
    // Each child's index is its position among the sub-properties, so rows keep the property's
    // order.
    for (int i = 0; i < children.size(); ++i)
        insertRow(children.at(i), item, i);
    item->setExpanded(true);
}

void QtTreePropertyBrowser::createEditor(QtProperty* property, QTreeWidgetItem* item)
{
    QtVariantEditorFactory* factory = factories.value(property->propertyManager());
    if (!factory)
        return;
    if (QWidget* editor = factory->createEditor(property, tree->viewport())) {
        // The text is cleared in case the row showed a value before the editor arrived, as when a
        // factory is set later.
        item->setText(1, QString());
        // The tree takes ownership of the editor from here on.
        tree->setItemWidget(item, 1, editor);
    }
}

void QtTreePropertyBrowser::onPropertyInserted(QtProperty* property, QtProperty* parent,
                                               QtProperty*)
{
    // A sub-property of a property with no row gets none. Its index is its place among the
    // parent's sub-properties, which is the last one after addSubProperty.
    QTreeWidgetItem* parentItem = items.value(parent);
    if (parentItem)
        insertRow(property, parentItem, parent->subProperties().indexOf(property));
}

void QtTreePropertyBrowser::onPropertyChanged(QtProperty* property)
{
    QTreeWidgetItem* item = items.value(property);
    // Rows with an editor are refreshed by the factory, not here.
    if (item && !tree->itemWidget(item, 1))
        item->setText(1, property->valueText());
}

void QtTreePropertyBrowser::forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    // Released with deleteLater: the editor may be the sender of the signal
    // that is being handled.
    tree->removeItemWidget(item, 1);
    if (QtProperty* property = itemProperty.take(item)) {
        items.remove(property);
        // Removing it from topLevel keeps properties() from returning a property whose row is
        // gone.
        topLevel.removeAll(property);
    }
}

void QtTreePropertyBrowser::onPropertyDestroyed(QtProperty* property)
{
    QTreeWidgetItem* item = items.value(property);
    // Sub-properties whose rows went with an ancestor's forget are no longer in items and end
    // here.
    if (!item)
        return;
    forget(item);
    // Deleting the item also deletes its child items, whose bookkeeping forget has already
    // dropped.
    delete item;
}

void QtTreePropertyBrowser::onManagerDestroyed(QObject* manager)
{
    watched.removeAll(manager);
    factories.remove(manager);
}
