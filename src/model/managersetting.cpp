/*
 * Maps the data-set settings to their translated display names and back. The reverse lookup
 * compares a name against each known setting's name in turn.
 */
#include "managersetting.h"

#include <QObject>

QString managerSettingName(ManagerSetting setting)
{
    switch (setting) {
    case ManagerSetting::Enabled:
        return QObject::tr("Enabled");
    case ManagerSetting::Rotated:
        return QObject::tr("Rotated");
    case ManagerSetting::Position:
        return QObject::tr("Position, m");
    case ManagerSetting::Unknown:
        break;
    }
    return QString();
}

ManagerSetting managerSetting(const QString& name)
{
    // Names are compared after translation, so a name is matched only in the current language.
    // Unknown is not in the list, so an empty name gives Unknown.
    for (ManagerSetting setting :
         {ManagerSetting::Enabled, ManagerSetting::Rotated, ManagerSetting::Position}) {
        if (name == managerSettingName(setting))
            return setting;
    }
    return ManagerSetting::Unknown;
}
