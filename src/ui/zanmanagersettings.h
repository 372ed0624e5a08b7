#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class QListWidget;
class QtProperty;
class QtTreePropertyBrowser;
class QtVariantEditorFactory;
class QtVariantProperty;
class QtVariantPropertyManager;
class ZanManager;

// Property sheet of the selected resistivity-and-IP data set: a read-only
// summary with its GPS data and the three options enabled, rotated and
// position. The sheet never changes a data set: an edited option leaves as
// sendSettingsChanged, and the sheet is filled again once the project has
// accepted it. With no data set an empty placeholder stands in its place.
class ZanManagerSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZanManagerSettings(QWidget* parent = nullptr);
    ~ZanManagerSettings() override;

signals:
    void sendSettingsChanged(QString managerName, QString settingName, QVariant value);

public slots:
    // Shows the data set; null shows the placeholder (a name that is no
    // longer in the project).
    void onZanManager(const ZanManager* manager);
    void onNoManager();

private slots:
    void onValueChanged(QtProperty* property, const QVariant& value);
    void auxConnect();
    void auxDisconnect();

private:
    QtTreePropertyBrowser* browser;
    QtVariantPropertyManager* infoManager;
    QtVariantPropertyManager* optionsManager;
    QtVariantEditorFactory* editorFactory;
    QtVariantProperty* summaryGroup;
    QtVariantProperty* instrumentProperty;
    QtVariantProperty* arrayProperty;
    QtVariantProperty* cableSpacingProperty;
    QtVariantProperty* lengthProperty;
    QtVariantProperty* positionRangeProperty;
    QtVariantProperty* depthRangeProperty;
    QtVariantProperty* samplesProperty;
    QtVariantProperty* gpsGroup;
    QtVariantProperty* dateProperty;
    QtVariantProperty* timeProperty;
    QtVariantProperty* latitudeProperty;
    QtVariantProperty* longitudeProperty;
    QtVariantProperty* optionsGroup;
    QtVariantProperty* enabledProperty;
    QtVariantProperty* rotatedProperty;
    QtVariantProperty* positionProperty;
    QString managerName;
    QListWidget* emptyWidget;
};
