#pragma once

#include <QString>

// The options of a data set that the user changes in the "Data" dock: its
// sheet and its list send each edit to the project as (data-set name, setting
// name, value). The setting name is the text the sheet shows, translated in
// the context QObject, so that sender and project compare the same text.
enum class ManagerSetting {
    Unknown,
    Enabled,  // bool
    Rotated,  // bool
    Position, // double, metres along the profile
};

// The shown name of a setting ("Enabled", "Rotated", "Position, m").
QString managerSettingName(ManagerSetting setting);
// The setting that a name stands for; Unknown for any other text.
ManagerSetting managerSetting(const QString& name);
