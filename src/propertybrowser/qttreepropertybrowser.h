#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QtProperty;
class QtVariantEditorFactory;
class QtVariantPropertyManager;

// Shows properties as a two-column tree (name, value), sub-properties as
// child rows. A property whose manager has an editor factory gets its editor
// in the value column for as long as its row exists; the other rows show the
// value's text. Rows follow their properties: a sub-property added later gets
// its row, a changed value is shown at once, and a property deleted with its
// manager loses its row. A property is shown at most once.
class QtTreePropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit QtTreePropertyBrowser(QWidget* parent = nullptr);
    ~QtTreePropertyBrowser() override;

    void setFactoryForManager(QtVariantPropertyManager* manager, QtVariantEditorFactory* factory);
    // Appends the property, with its sub-properties, as a top-level row.
    void addProperty(QtProperty* property);
    QList<QtProperty*> properties() const { return topLevel; }

    // The width that shows the names of all rows and each of the given value
    // texts whole, with the frame and a vertical scroll bar.
    int widthFor(const QStringList& values) const;

    void setAlternatingRowColors(bool enable);
    bool alternatingRowColors() const;

private slots:
    void onPropertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void onPropertyChanged(QtProperty* property);
    void onPropertyDestroyed(QtProperty* property);
    void onManagerDestroyed(QObject* manager);

private:
    void watch(QtVariantPropertyManager* manager);
    void insertRow(QtProperty* property, QTreeWidgetItem* parentItem, int index);
    void createEditor(QtProperty* property, QTreeWidgetItem* item);
    // Drops the rows of the item's subtree from the bookkeeping and releases
    // their editors; the caller deletes the item.
    void forget(QTreeWidgetItem* item);

    QTreeWidget* tree;
    QList<QtProperty*> topLevel;
    QHash<QtProperty*, QTreeWidgetItem*> items;
    QHash<QTreeWidgetItem*, QtProperty*> itemProperty;
    // Kept as plain objects: a manager is also looked up while being destroyed.
    QList<const QObject*> watched;
    QHash<const QObject*, QPointer<QtVariantEditorFactory>> factories;
};
