#pragma once

#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMenu;

// The list of the data sets of one type: one checkable row per data set, in
// the order of the project's data-set map. The check box enables or disables
// the data set; the context menu removes it or (resistivity-and-IP list only)
// opens its electrode information. The list keeps no data beyond its rows:
// the project fills it and every user action leaves it as a signal.
class ManagerMenu : public QListWidget
{
    Q_OBJECT
public:
    // kind 0: the resistivity-and-IP list, with "Electrodes info"; any other
    // kind: a list without it.
    explicit ManagerMenu(int kind, QWidget* parent = nullptr);
    ~ManagerMenu() override;

signals:
    void sendManagerToSelect(QString managerName);
    void sendManagerToRemove(QString managerName);
    void sendManagerToAux(QString managerName);
    void sendItemCheckStateChanged(QString managerName, QString settingName, QVariant value);

public slots:
    // As many flags as names.
    void onManagerNames(QStringList managerNames, QList<bool> enabledOptions);
    // One flag per row, in row order; never reported back as a user change.
    void onManagerEnabledOptions(QList<bool> enabledOptions);
    // Reports the selected row (empty when none); also used to show the
    // current row again after the project accepted a setting.
    void onItemSelectionChanged();
    void onContextMenuRemoveSelected();
    void onContextMenuAuxSelected();

private slots:
    void onItemChanged(QListWidgetItem* item);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* contextMenu;
    QString contextManagerName;
};
