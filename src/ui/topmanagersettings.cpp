/*
 * Shows one topography data set in a property browser: a read-only summary group built from
 * infoManager and an options group built from optionsManager. Only optionsManager is given an
 * editor factory, so only the options can be edited. onTopManager fills both groups with edit
 * reporting switched off, shows the browser, and then switches reporting back on. Later edits
 * leave as sendSettingsChanged, carrying the stored data set name and the property's name.
 * onNoManager clears that name and shows the placeholder list instead.
 */
#include "topmanagersettings.h"

#include "managersheet.h"
#include "qttreepropertybrowser.h"
#include "qtvarianteditorfactory.h"
#include "qtvariantproperty.h"
#include "topmanager.h"

#include <QListWidget>

using managersheet::addProperty;

// The browser and the placeholder start without a parent; layOut places them in this widget's
// layout, which reparents them.
TopManagerSettings::TopManagerSettings(QWidget* parent)
    : QWidget(parent),
      browser(new QtTreePropertyBrowser),
      infoManager(new QtVariantPropertyManager(this)),
      optionsManager(new QtVariantPropertyManager(this)),
      editorFactory(new QtVariantEditorFactory(this)),
      emptyWidget(new QListWidget)
{
    const int text = QMetaType::QString;
    summaryGroup = infoManager->addProperty(QtVariantPropertyManager::groupTypeId(),
                                            tr("SUMMARY"));
    // The sample count is held as text and filled with the formatted number.
    samplesProperty = addProperty(infoManager, summaryGroup, text, tr("Samples"), QString());
    lengthProperty =
        addProperty(infoManager, summaryGroup, QMetaType::Double, tr("Length, m"), 0.0);
    positionRangeProperty =
        addProperty(infoManager, summaryGroup, text, tr("Position range, m"), QString());
    heightRangeProperty =
        addProperty(infoManager, summaryGroup, text, tr("Height range, m"), QString());

    const managersheet::Options options = managersheet::addOptions(optionsManager, tr("OPTIONS"));
    optionsGroup = options.group;
    enabledProperty = options.enabled;
    rotatedProperty = options.rotated;
    positionProperty = options.position;

    browser->setAlternatingRowColors(true);
    // No factory is registered for infoManager, so the browser gives its summary properties no
    // editors.
    browser->setFactoryForManager(optionsManager, editorFactory);
    browser->addProperty(summaryGroup);
    browser->addProperty(optionsGroup);

    managersheet::layOut(this, browser, emptyWidget);
    // The sheet starts on the placeholder until a data set arrives.
    onNoManager();
}

TopManagerSettings::~TopManagerSettings() = default;

void TopManagerSettings::onTopManager(const TopManager* manager)
{
    if (!manager) {
        onNoManager();
        return;
    }
    // Reporting is switched off before any property is written, so filling the sheet is not taken
    // for an edit.
    auxDisconnect();
    managerName = manager->name();
    samplesProperty->setValue(QStringLiteral("%1").arg(manager->sampleCount()));
    lengthProperty->setValue(manager->length());
    // The position range is formatted with the data set's rotated flag, whereas the height range
    // always uses false.
    positionRangeProperty->setValue(manager->positionRange().toString(manager->isRotated()));
    heightRangeProperty->setValue(manager->valueRange().toString(false));
    managersheet::setOptions({optionsGroup, enabledProperty, rotatedProperty, positionProperty},
                             *manager);
    managersheet::showBrowser(browser, emptyWidget, true);
    auxConnect();
}

void TopManagerSettings::onNoManager()
{
    managerName.clear();
    managersheet::showBrowser(browser, emptyWidget, false);
}

void TopManagerSettings::onValueChanged(QtProperty* property, const QVariant& value)
{
    // The property names come from managerSettingName, so they match the setting names the project
    // expects.
    if (property)
        emit sendSettingsChanged(managerName, property->propertyName(), value);
}

void TopManagerSettings::auxConnect()
{
    managersheet::connectEdits(optionsManager, this, true);
}

void TopManagerSettings::auxDisconnect()
{
    managersheet::connectEdits(optionsManager, this, false);
}
