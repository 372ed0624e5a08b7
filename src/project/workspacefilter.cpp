// The two filters of the workspace: they set the samples' filter marks of
// the enabled resistivity-and-IP data sets and change nothing else.
#include "workspace.h"

#include "zanmanager.h"
#include "zanrangefilterdialog.h"

void WorkSpace::onZanRangeFilter()
{
    // The dialog opens with the bounds of the last accepted run. A cancelled dialog leaves both
    // the stored bounds and every mark as they were.
    ZanRangeFilterDialog dialog(rangeFilterBounds);
    if (dialog.exec() != QDialog::Accepted)
        return;
    rangeFilterBounds = dialog.bounds();

    for (DataManager* m : qAsConst(managers)) {
        ZanManager* zan = m->asZanManager();
        if (!zan || !zan->isEnabled())
            continue;
        QList<int> inside;
        QList<int> outside;
        const QList<ZanUnit>& units = zan->units();
        // Indices are collected first and written in two calls per data set: samples inside all
        // bounds get mark 1, those outside get 0.
        for (int i = 0; i < units.size(); ++i) {
            if (!units[i].enabled)
                continue; // keeps its mark
            (rangeFilterBounds.contains(units[i]) ? inside : outside).append(i);
        }
        zan->setFilterFlags(outside, 0);
        zan->setFilterFlags(inside, 1);
    }
    // Sent once, after every enabled data set has been marked.
    sendData(DataManager::ZanType, true);
}

void WorkSpace::onZanCurveFilter()
{
    for (DataManager* m : qAsConst(managers)) {
        ZanManager* zan = m->asZanManager();
        if (!zan || !zan->isEnabled())
            continue;
        QList<int> passed;
        QList<int> failed;
        const QList<ZanUnit>& units = zan->units();
        for (int i = 0; i < units.size(); ++i) {
            // A disabled sample is put with the passing ones, so unlike in the range filter it is
            // reset to mark 0. Only an enabled sample whose curve is invalid gets mark 1.
            if (!units[i].enabled || units[i].ipData.isCurveValid())
                passed.append(i);
            else
                failed.append(i);
        }
        zan->setFilterFlags(passed, 0);
        zan->setFilterFlags(failed, 1);
    }
    sendData(DataManager::ZanType, true);
}
