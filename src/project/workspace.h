#pragma once

#include "datamanager.h"
#include "ipdata.h"
#include "zanrangefilterbounds.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QSpinBox;
class QUndoStack;
class TopUnit;
class ZanUnit;

// The project document: every loaded data set under its name, the undo stack,
// the IP window of all resistivity-and-IP samples and the range-filter limits.
// Edits from the lists, property sheets and views arrive at the slots and
// become undo commands; the commands call the editing operations below, which
// change the data set and re-emit names, flags and sample pointers.
//
// Data sets are shared between the map and the load and remove commands that
// hold them. One that leaves the map is retired, not freed: the views keep
// sample pointers of the last data road, so it is released only after a road
// of its type has been completed, and then only if no command still holds it.
class WorkSpace : public QObject
{
    Q_OBJECT
public:
    explicit WorkSpace(QObject* parent = nullptr);
    ~WorkSpace() override;

    void setProjectPath(const QString& path) { m_projectPath = path; }
    const QString& projectPath() const { return m_projectPath; }
    const QString& projectName() const { return m_projectName; }
    QUndoStack* undoStack() const { return m_undoStack; }
    bool isModified() const { return modified; }
    const IpWindow& currentIpWindow() const { return ipWindow; }

    // The data set of that name, or null.
    DataManager* manager(const QString& name) const;

    void setIpDelayBox(QSpinBox* box);
    void setIpDurationBox(QSpinBox* box);

    // Names for the import dialog's "already loaded" check: a session step's
    // " : <step>" suffix is dropped, so every step gives its session file's name.
    QStringList managerNames() const;

    // New project: empties the map and the history, keeps the IP window and
    // the range-filter limits.
    void clear();

    bool saveProject(const QString& path);
    bool loadProject(const QString& path);

    // The data road.
    void sendManagerNames(int type);
    void sendManagerEnabledOptions(int type);
    void sendData(int type, bool completed);
    void sendAllData();
    void sendAllManagerNames();

    // Editing operations, called by the undo commands; names are map keys.
    // The workspace takes over a data set that nothing owns yet (m), or shares
    // one with the command that holds it.
    void addManager(DataManager* m);
    void addManager(const std::shared_ptr<DataManager>& m);
    void removeManager(const QString& name);
    void setManagerEnabled(const QString& name, bool enabled);
    void setManagerRotated(const QString& name, bool rotated);
    void setManagerPosition(const QString& name, double position);
    void enableSamples(const ManagersAndSamples& managerNamesAndSamples, bool enabled);

    // Applies a new IP window to every resistivity-and-IP data set.
    void setIpWindow(const IpWindow& window);

    // Export writers; an empty path writes nothing.
    void exportCsv(const QString& path);
    void exportErtLab(const QString& path);
    void exportRes2DInv(const QString& path);

signals:
    void sendZanManagerNames(QStringList sl, QList<bool> enabled);
    void sendTopManagerNames(QStringList sl, QList<bool> enabled);
    void sendZanManagerEnabledOptions(QList<bool> enabled);
    void sendTopManagerEnabledOptions(QList<bool> enabled);
    void sendZanManagerSettingsAccepted();
    void sendTopManagerSettingsAccepted();
    void sendZanData(QList<const ZanUnit*> zanData);
    void sendTopData(QList<const TopUnit*> topData);
    void sendCompleted();

public slots:
    void onZanRangeFilter();
    void onZanCurveFilter();
    void undo();
    void redo();

private slots:
    void onZanSettingsChanged(QString managerName, QString settingName, QVariant value);
    void onTopSettingsChanged(QString managerName, QString settingName, QVariant value);
    void cmdLoadZanManagers();
    void cmdLoadTopManagers();
    void cmdRemoveManager(QString managerName);
    void cmdEnableSamples(ManagersAndSamples managerNamesAndSamples, bool enabled);
    void exportProject();
    void createKMLFile();
    void onIpEditingFinished();
    void onZanManagerCableConfig(QString managerName);
    void saveSamples(ManagersAndSamples managerNamesAndSamples);

private:
    void onSettingsChanged(int type, const QString& managerName, const QString& settingName,
                           const QVariant& value);
    void loadManagers(int type);
    // Puts the data set into the map under the key, retiring one it replaces.
    void insertManager(const QString& key, const std::shared_ptr<DataManager>& m);
    // Takes every entry out of the map (retired, not freed).
    void clearManagers();
    void retire(std::shared_ptr<DataManager> m);
    // While the road is held, names and data are only noted; releasing sends
    // each noted type once, with one sendCompleted.
    void holdRoad();
    void releaseRoad();
    void sendSettingsAccepted(int type);
    QWidget* parentWidget() const;

    QString m_projectPath;
    QString m_projectName;
    bool modified = false;
    QSpinBox* ipDelayBox = nullptr;
    QSpinBox* ipDurationBox = nullptr;
    IpWindow ipWindow{20.0, 80.0};
    QUndoStack* m_undoStack = nullptr;
    QMap<QString, DataManager*> managers;
    // The owners of the map's data sets, under the same keys.
    QMap<QString, std::shared_ptr<DataManager>> managerOwners;
    // Data sets out of the map that the views may still point into.
    struct Retired
    {
        std::shared_ptr<DataManager> manager;
        bool roadSent; // a data road of its type went out since it left the map
    };
    std::vector<Retired> retired;
    int roadHolds = 0;
    bool namesPending[2] = {false, false};
    bool dataPending[2] = {false, false};
    ZanRangeFilterBounds rangeFilterBounds;
};

// qHash of "x,y" with both values in fixed notation, 3 decimals.
uint pointHash(double x, double y);
