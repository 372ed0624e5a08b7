#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QtProperty;
class QtVariantPropertyManager;
class QWidget;

// Makes the editors of the properties of the managers it serves: a check box
// for a bool and a double spin box for a double (range -2147483647 to
// 2147483647, step 1, two decimals, reporting a typed value when editing is
// finished and each arrow step at once). An editor writes its value into the
// property; a changed property updates its editors in place, with their
// signals blocked, so that a value set by the program never comes back as an
// edit. The editors stay shown in the sheet, so they take the wheel only while
// they have the focus (given by a click or Tab, never by the wheel); otherwise
// the wheel scrolls the sheet and edits nothing.
class QtVariantEditorFactory : public QObject
{
    Q_OBJECT
public:
    explicit QtVariantEditorFactory(QObject* parent = nullptr);
    ~QtVariantEditorFactory() override;

    void addPropertyManager(QtVariantPropertyManager* manager);

    // A new editor for the property, or null when its type has none or its
    // manager is not served. The caller owns the editor.
    QWidget* createEditor(QtProperty* property, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onPropertyChanged(QtProperty* property);
    void onPropertyDestroyed(QtProperty* property);
    void onEditorDestroyed(QObject* editor);
    void onManagerDestroyed(QObject* manager);

private:
    void commit(QWidget* editor, const QVariant& value);
    static void showValue(QObject* editor, const QVariant& value);

    // Kept as plain objects: they are also looked up while being destroyed.
    QList<const QObject*> managers;
    QHash<QtProperty*, QList<QObject*>> editors;
    QHash<const QObject*, QtProperty*> editorProperty;
};
