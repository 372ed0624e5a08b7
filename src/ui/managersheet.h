#pragma once

// Building blocks that the two data-set property sheets share.

#include <QString>
#include <QVariant>

class DataManager;
class QWidget;
class QtVariantProperty;
class QtVariantPropertyManager;

namespace managersheet {

// A new property of that type holding value, added below group.
QtVariantProperty* addProperty(QtVariantPropertyManager* manager, QtVariantProperty* group,
                               int type, const QString& name, const QVariant& value);

// The three options in a new group of that title: "Enabled" (true),
// "Rotated" (true), "Position, m" (0), named as the project expects them
// (managersetting.h).
struct Options
{
    QtVariantProperty* group;
    QtVariantProperty* enabled;
    QtVariantProperty* rotated;
    QtVariantProperty* position;
};
Options addOptions(QtVariantPropertyManager* manager, const QString& title);
void setOptions(const Options& options, const DataManager& data);

// The sheet's layout: browser above the placeholder, no margins.
void layOut(QWidget* sheet, QWidget* browser, QWidget* emptyWidget);
// Shows the browser or the placeholder in its place.
void showBrowser(QWidget* browser, QWidget* emptyWidget, bool show);

// Makes or removes the one connection of the options' valueChanged to the
// sheet's onValueChanged; made while a data set is shown, so that filling the
// sheet is not reported as an edit.
void connectEdits(QtVariantPropertyManager* options, QWidget* sheet, bool connected);

} // namespace managersheet
