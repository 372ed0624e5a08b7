#pragma once

#include "centralwidget.h"
#include "tablecwmodel.h"

#include <QMetaObject>
#include <QModelIndex>

class IpDecayCurve;
class QMenu;
class QTableView;

// The "Tables" view: every sample of the enabled resistivity-and-IP data sets
// with the IP decay of the current one, and every point of the enabled
// topography data sets. The context menu enables or disables the selected
// rows through the project.
class TableCW : public CentralWidget
{
    Q_OBJECT
public:
    explicit TableCW(QWidget* parent = nullptr);
    ~TableCW() override;

    QTableView* sampleView() const { return zanView; }
    QTableView* pointView() const { return topView; }
    const ZanTableCWModel* sampleModel() const { return &zanModel; }
    const TopTableCWModel* pointModel() const { return &topModel; }
    const IpDecayCurve* ipPreview() const { return ipDecayCurve; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void onZanData(const QList<const ZanUnit*>& zanData) override;
    void onTopData(const QList<const TopUnit*>& topData) override;
    void onIpPreview(const QModelIndex& current, const QModelIndex& previous);
    void onZanCMEnable();
    void onZanCMDisable();
    void onTopCMEnable();
    void onTopCMDisable();
    void clearZanSelection();
    void clearTopSelection();

private:
    void connectIpPreview();
    void enableSelected(const QTableView* view, bool enabled);

    QTableView* zanView = nullptr;
    QTableView* topView = nullptr;
    ZanTableCWModel zanModel;
    TopTableCWModel topModel;
    QMenu* zanMenu = nullptr;
    QMenu* topMenu = nullptr;
    IpDecayCurve* ipDecayCurve = nullptr;
    QMetaObject::Connection ipPreviewConnection;
};
