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
class TopManager;

// Property sheet of the selected topography data set: a read-only summary and
// the three options enabled, rotated and position, working as the
// resistivity-and-IP sheet does.
class TopManagerSettings : public QWidget
{
    Q_OBJECT
public:
    explicit TopManagerSettings(QWidget* parent = nullptr);
    ~TopManagerSettings() override;

signals:
    void sendSettingsChanged(QString managerName, QString settingName, QVariant value);

public slots:
    // Shows the data set; null shows the placeholder (a name that is no
    // longer in the project).
    void onTopManager(const TopManager* manager);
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
    QtVariantProperty* samplesProperty;
    QtVariantProperty* lengthProperty;
    QtVariantProperty* positionRangeProperty;
    QtVariantProperty* heightRangeProperty;
    QtVariantProperty* optionsGroup;
    QtVariantProperty* enabledProperty;
    QtVariantProperty* rotatedProperty;
    QtVariantProperty* positionProperty;
    QString managerName;
    QListWidget* emptyWidget;
};
