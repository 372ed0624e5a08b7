#pragma once

#include "datamanager.h"

#include <QList>
#include <QWidget>

class TopUnit;
class ZanUnit;

// Base of the four central views. The workspace hands every view the data
// through the three slots; a view never changes a sample and sends every edit
// back as a map of data-set names to sample indexes.
class CentralWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CentralWidget(QWidget* parent = nullptr);

signals:
    void sendEnableSamples(ManagersAndSamples managersAndSamples, bool enabled);
    void sendSaveSamples(ManagersAndSamples managersAndSamples);

protected slots:
    // Pointers to every sample (point) of every enabled data set; kept until
    // the next list of the same type replaces them.
    virtual void onZanData(const QList<const ZanUnit*>& zanData);
    virtual void onTopData(const QList<const TopUnit*>& topData);
    // Sent after the lists of one change; a view that needs both lists
    // together rebuilds here.
    virtual void acceptData();
};
