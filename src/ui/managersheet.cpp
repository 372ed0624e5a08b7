/*
 * Holds the helpers shared by the two property sheets. They create properties under a group,
 * create the three options and copy a data set's values into them, place the browser above a
 * placeholder, switch between the two, and make or remove the edit connection. The sheets call
 * connectEdits(false) before setOptions and connectEdits(true) after it, because each setValue in
 * setOptions emits valueChanged and would otherwise be reported as a user edit.
 */
#include "managersheet.h"

#include "datamanager.h"
#include "managersetting.h"
#include "qtvariantproperty.h"

#include <QVBoxLayout>
#include <QWidget>

namespace managersheet {

QtVariantProperty* addProperty(QtVariantPropertyManager* manager, QtVariantProperty* group,
                               int type, const QString& name, const QVariant& value)
{
    // The manager creates and owns the property; the group only lists it as a child.
    QtVariantProperty* property = manager->addProperty(type, name);
    property->setValue(value);
    group->addSubProperty(property);
    return property;
}

Options addOptions(QtVariantPropertyManager* manager, const QString& title)
{
    Options o;
    // A group property has no value of its own and only holds the three options below it.
    o.group = manager->addProperty(QtVariantPropertyManager::groupTypeId(), title);
    o.enabled = addProperty(manager, o.group, QMetaType::Bool,
                            managerSettingName(ManagerSetting::Enabled), true);
    o.rotated = addProperty(manager, o.group, QMetaType::Bool,
                            managerSettingName(ManagerSetting::Rotated), true);
    o.position = addProperty(manager, o.group, QMetaType::Double,
                             managerSettingName(ManagerSetting::Position), 0.0);
    return o;
}

void setOptions(const Options& options, const DataManager& data)
{
    // Each setValue emits the manager's valueChanged when the value differs.
    options.enabled->setValue(data.isEnabled());
    options.rotated->setValue(data.isRotated());
    options.position->setValue(data.position());
}

void layOut(QWidget* sheet, QWidget* browser, QWidget* emptyWidget)
{
    auto layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // Both widgets stay in the layout; showBrowser decides which of them is visible.
    layout->addWidget(emptyWidget);
}

void showBrowser(QWidget* browser, QWidget* emptyWidget, bool show)
{
    // Hidden first, so that the sheet never shows both at once.
    (show ? emptyWidget : browser)->hide();
    (show ? browser : emptyWidget)->show();
}

// UniqueConnection keeps repeated connect calls from doubling the reports. Disconnecting when no
// connection exists simply returns false.
void connectEdits(QtVariantPropertyManager* options, QWidget* sheet, bool connected)
{
    // By signature: the sheets' slot is private.
    if (connected)
        QObject::connect(options, SIGNAL(valueChanged(QtProperty*, QVariant)), sheet,
                         SLOT(onValueChanged(QtProperty*, QVariant)), Qt::UniqueConnection);
    else
        QObject::disconnect(options, SIGNAL(valueChanged(QtProperty*, QVariant)), sheet,
                            SLOT(onValueChanged(QtProperty*, QVariant)));
}

} // namespace managersheet
