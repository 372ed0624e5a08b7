/*
 * Builds check box and spin box editors for properties and keeps two maps, property to its editors
 * and editor to its property. These stay in step as editors, properties and managers are
 * destroyed. Edits flow from an editor's signal through commit into the manager's setValue. The
 * manager's propertyChanged then flows back through onPropertyChanged to every editor of that
 * property via showValue. A property can have several editors, one per createEditor call, and all
 * are refreshed together.
 */
#include "qtvarianteditorfactory.h"

#include "qtvariantproperty.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QSignalBlocker>

QtVariantEditorFactory::QtVariantEditorFactory(QObject* parent) : QObject(parent) {}

QtVariantEditorFactory::~QtVariantEditorFactory() = default;

void QtVariantEditorFactory::addPropertyManager(QtVariantPropertyManager* manager)
{
    if (!manager || managers.contains(manager))
        return;
    managers.append(manager);
    connect(manager, &QtVariantPropertyManager::propertyChanged, this,
            &QtVariantEditorFactory::onPropertyChanged);
    connect(manager, &QtVariantPropertyManager::propertyDestroyed, this,
            &QtVariantEditorFactory::onPropertyDestroyed);
    connect(manager, &QObject::destroyed, this, &QtVariantEditorFactory::onManagerDestroyed);
}

QWidget* QtVariantEditorFactory::createEditor(QtProperty* property, QWidget* parent)
{
    // Null for a property whose manager was never added or has since been destroyed.
    if (!property || !managers.contains(property->propertyManager()))
        return nullptr;
    QtVariantPropertyManager* manager = property->propertyManager();
    QWidget* editor = nullptr;
    switch (manager->valueType(property)) {
    case QMetaType::Bool: {
        auto box = new QCheckBox(parent);
        // Each editor commits through its own captured pointer, so the value goes to the property
        // this editor was made for.
        connect(box, &QCheckBox::toggled, this,
                [this, box](bool checked) { commit(box, checked); });
        editor = box;
        break;
    }
    case QMetaType::Double: {
        auto box = new QDoubleSpinBox(parent);
        box->setRange(-2147483647.0, 2147483647.0);
        box->setSingleStep(1.0);
        box->setDecimals(2);
        box->setKeyboardTracking(false);
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, box](double value) { commit(box, value); });
        editor = box;
        break;
    }
    default:
        return nullptr;
    }
    // The first value is shown with signals blocked, so it is not sent back as an edit even though
    // the commit connection already exists.
    showValue(editor, manager->value(property));
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->installEventFilter(this);
    // A property can collect several editors, one per call, for example when two browsers show it.
    editors[property].append(editor);
    editorProperty.insert(editor, property);
    connect(editor, &QObject::destroyed, this, &QtVariantEditorFactory::onEditorDestroyed);
    return editor;
}

bool QtVariantEditorFactory::eventFilter(QObject* watched, QEvent* event)
{
    // Ignored and consumed: the application hands an ignored wheel event on to
    // the parents, up to the sheet's viewport, which scrolls.
    if (event->type() == QEvent::Wheel && editorProperty.contains(watched)) {
        auto* editor = static_cast<QWidget*>(watched);
        if (!editor->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void QtVariantEditorFactory::commit(QWidget* editor, const QVariant& value)
{
    if (QtProperty* property = editorProperty.value(editor))
        property->propertyManager()->setValue(property, value);
}

void QtVariantEditorFactory::showValue(QObject* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    // A spin box rounds to its two decimals, so a value of 1.234 shows as 1.23.
    if (auto box = qobject_cast<QCheckBox*>(editor))
        box->setChecked(value.toBool());
    else if (auto box = qobject_cast<QDoubleSpinBox*>(editor))
        box->setValue(value.toDouble());
}

void QtVariantEditorFactory::onPropertyChanged(QtProperty* property)
{
    // The current value, not the one announced: the change may already have
    // been overtaken by a newer value set while it was being reported.
    const auto it = editors.constFind(property);
    if (it == editors.constEnd())
        return;
    const QVariant value = property->propertyManager()->value(property);
    for (QObject* editor : it.value())
        showValue(editor, value);
}

void QtVariantEditorFactory::onPropertyDestroyed(QtProperty* property)
{
    // Only the maps are cleared; the editors themselves belong to the caller.
    for (QObject* editor : editors.take(property))
        editorProperty.remove(editor);
}

void QtVariantEditorFactory::onEditorDestroyed(QObject* editor)
{
    // Null when the property was destroyed first and its editors' entries were already dropped.
    QtProperty* property = editorProperty.take(editor);
    if (!property)
        return;
    auto it = editors.find(property);
    if (it == editors.end())
        return;
    it->removeAll(editor);
    // An emptied list is erased, so onPropertyChanged finds nothing for that property.
    if (it->isEmpty())
        editors.erase(it);
}

void QtVariantEditorFactory::onManagerDestroyed(QObject* manager)
{
    managers.removeAll(manager);
}
