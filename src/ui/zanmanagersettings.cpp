/*
 * Shows one resistivity-and-IP data set in a property browser. The read-only summary covers the
 * instrument, array, cable spacing, length, ranges and sample count, and a nested GPS group holds
 * the date, time and position; an options group holds enabled, rotated and position. The summary
 * and GPS properties belong to infoManager, which has no editor factory. The options belong to
 * optionsManager, whose edits reach onValueChanged only while a data set is shown. onZanManager
 * writes every value with that connection removed, then shows the browser and restores the
 * connection. An edit is then sent as sendSettingsChanged with the stored data set name, and the
 * project refills the sheet once it has accepted the change. onNoManager clears the name and swaps
 * in the empty placeholder list.
 */
#include "zanmanagersettings.h"

#include "constants.h"
#include "managersheet.h"
#include "qttreepropertybrowser.h"
#include "qtvarianteditorfactory.h"
#include "qtvariantproperty.h"
#include "zanmanager.h"

#include <QListWidget>

using managersheet::addProperty;

ZanManagerSettings::ZanManagerSettings(QWidget* parent)
    : QWidget(parent),
      browser(new QtTreePropertyBrowser),
      infoManager(new QtVariantPropertyManager(this)),
      optionsManager(new QtVariantPropertyManager(this)),
      editorFactory(new QtVariantEditorFactory(this)),
      emptyWidget(new QListWidget)
{
    // These are type ids shared by the property calls below; group has no value and only holds
    // children.
    const int text = QMetaType::QString;
    const int real = QMetaType::Double;
    const int group = QtVariantPropertyManager::groupTypeId();
    summaryGroup = infoManager->addProperty(group, tr("SUMMARY"));
    instrumentProperty = addProperty(infoManager, summaryGroup, text, tr("Instrument"), QString());
    arrayProperty = addProperty(infoManager, summaryGroup, text, tr("Array"), QString());
    cableSpacingProperty =
        addProperty(infoManager, summaryGroup, real, tr("Cable spacing [m]"), 0.0);
    lengthProperty = addProperty(infoManager, summaryGroup, real, tr("Length, m"), 0.0);
    positionRangeProperty =
        addProperty(infoManager, summaryGroup, text, tr("Position range, m"), QString());
    depthRangeProperty =
        addProperty(infoManager, summaryGroup, text, tr("Depth range, m"), QString());
    samplesProperty = addProperty(infoManager, summaryGroup, text, tr("Samples"), QString());
    // The GPS group belongs to infoManager as well, so it stays read-only; it is attached to the
    // summary further down rather than to the browser.
    gpsGroup = infoManager->addProperty(group, tr("GPS data"));
    dateProperty = addProperty(infoManager, gpsGroup, text, tr("Date"), QString());
    timeProperty = addProperty(infoManager, gpsGroup, text, tr("Time"), QString());
    latitudeProperty = addProperty(infoManager, gpsGroup, text, tr("Latitude"), QString());
    longitudeProperty = addProperty(infoManager, gpsGroup, text, tr("Longitude"), QString());

    const managersheet::Options options = managersheet::addOptions(optionsManager, tr("OPTIONS"));
    optionsGroup = options.group;
    enabledProperty = options.enabled;
    rotatedProperty = options.rotated;
    positionProperty = options.position;

    browser->setAlternatingRowColors(true);
    // Registering the factory for optionsManager alone gives editors to the options and to nothing
    // else.
    browser->setFactoryForManager(optionsManager, editorFactory);
    browser->addProperty(summaryGroup);
    // The GPS group is nested inside the summary, so it is displayed within the summary group
    // instead of as a separate top-level group.
    summaryGroup->addSubProperty(gpsGroup);
    browser->addProperty(optionsGroup);

    managersheet::layOut(this, browser, emptyWidget);
    // The sheet starts on the placeholder until a data set arrives.
    onNoManager();
}

ZanManagerSettings::~ZanManagerSettings() = default;

void ZanManagerSettings::onZanManager(const ZanManager* manager)
{
    if (!manager) {
        onNoManager();
        return;
    }
    // Reporting is switched off before the writes below, because each setValue emits valueChanged
    // when the value differs.
    auxDisconnect();
    managerName = manager->name();
    const MeasurementInfo& info = manager->measurementInfo();
    // The instrument and array types are written as names, not as their raw values.
    instrumentProperty->setValue(instrumentTypeName(info.instrumentType));
    arrayProperty->setValue(arrayTypeName(info.arrayType));
    cableSpacingProperty->setValue(info.cableSpacing);
    lengthProperty->setValue(manager->length());
    positionRangeProperty->setValue(manager->positionRange().toString(manager->isRotated()));
    // The position range follows the rotated flag, whereas the depth range is always formatted
    // with false.
    depthRangeProperty->setValue(manager->valueRange().toString(false));
    samplesProperty->setValue(QStringLiteral("%1").arg(manager->sampleCount()));
    dateProperty->setValue(info.date);
    timeProperty->setValue(info.time);
    // Latitude is taken from the x of gpsPosition and longitude from its y.
    latitudeProperty->setValue(info.gpsPosition.x());
    longitudeProperty->setValue(info.gpsPosition.y());
    managersheet::setOptions({optionsGroup, enabledProperty, rotatedProperty, positionProperty},
                             *manager);
    managersheet::showBrowser(browser, emptyWidget, true);
    // Reporting comes back only after every value has been written.
    auxConnect();
}

void ZanManagerSettings::onNoManager()
{
    managerName.clear();
    managersheet::showBrowser(browser, emptyWidget, false);
}

void ZanManagerSettings::onValueChanged(QtProperty* property, const QVariant& value)
{
    // The property name is the setting name built by managerSettingName in addOptions.
    if (property)
        emit sendSettingsChanged(managerName, property->propertyName(), value);
}

void ZanManagerSettings::auxConnect()
{
    managersheet::connectEdits(optionsManager, this, true);
}

void ZanManagerSettings::auxDisconnect()
{
    managersheet::connectEdits(optionsManager, this, false);
}
