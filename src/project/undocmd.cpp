/*
 * Implements the project's undo commands. Each constructor records what its redo needs (a shared
 * data set, a name and a flag, two positions, or sample indexes) and sets the history text. Redo
 * and undo pass that record to the matching workspace operation with opposite effects. Load and
 * remove mirror each other: one adds the held data set on redo and removes it by name on undo, and
 * the other does the reverse. The flag commands undo by applying the negated flag.
 */
#include "undocmd.h"

#include "topmanager.h"
#include "workspace.h"
#include "zanmanager.h"

#include <QObject>

namespace {

// A new copy of the data set by its type; null for any other type.
std::shared_ptr<DataManager> copyManager(const DataManager* m)
{
    // A null source leaves the command holding nothing, so its redo and undo do nothing.
    if (!m)
        return nullptr;
    // The copy is built with the concrete type's copy constructor, so later edits to m do not
    // reach the command's data set.
    if (const ZanManager* zan = m->asZanManager())
        return std::make_shared<ZanManager>(*zan);
    if (const TopManager* top = m->asTopManager())
        return std::make_shared<TopManager>(*top);
    // A data set that is neither type also yields null, and the command is still pushed as an
    // entry that does nothing.
    return nullptr;
}

QString loadText(const DataManager* m)
{
    // For a set named A, the untranslated text is "Load data A"; with a null set the text ends in
    // a bare space.
    return QObject::tr("Load data") + QLatin1Char(' ') + (m ? m->name() : QString());
}

} // namespace

UndoCmd::UndoCmd(WorkSpace* workSpace) : workSpace(workSpace) {}

LoadManagerCmd::LoadManagerCmd(WorkSpace* workSpace, const DataManager* m)
    : UndoCmd(workSpace), manager(copyManager(m))
{
    setText(loadText(m));
}

LoadManagerCmd::LoadManagerCmd(WorkSpace* workSpace, std::unique_ptr<DataManager> m)
    : UndoCmd(workSpace), manager(std::move(m))
{
    // The name is read through manager because m has already been moved into it and is empty.
    setText(loadText(manager.get()));
}

void LoadManagerCmd::redo()
{
    // The shared pointer is passed on, so the workspace and this command own the same object.
    if (manager)
        workSpace->addManager(manager);
}

void LoadManagerCmd::undo()
{
    // Removal is by name, so undo takes out whatever data set holds that name at that moment.
    if (manager)
        workSpace->removeManager(manager->name());
}

RemoveManagerCmd::RemoveManagerCmd(WorkSpace* workSpace, const DataManager* m)
    : UndoCmd(workSpace), manager(copyManager(m))
{
    setText(QObject::tr("Remove data") + QLatin1Char(' ') + (m ? m->name() : QString()));
}

void RemoveManagerCmd::redo()
{
    // The map's data set goes into the workspace's retired list; undo adds back this command's own
    // copy.
    if (manager)
        workSpace->removeManager(manager->name());
}

void RemoveManagerCmd::undo()
{
    if (manager)
        workSpace->addManager(manager);
}

EnableManagerCmd::EnableManagerCmd(WorkSpace* workSpace, const QString& managerName,
                                   bool enabled)
    : UndoCmd(workSpace), managerName(managerName), enabled(enabled)
{
    setText((enabled ? QObject::tr("Enable") : QObject::tr("Disable")) + QLatin1Char(' ')
            + managerName);
}

void EnableManagerCmd::redo()
{
    workSpace->setManagerEnabled(managerName, enabled);
}

void EnableManagerCmd::undo()
{
    // Undo applies the opposite of the flag given to the constructor.
    workSpace->setManagerEnabled(managerName, !enabled);
}

RotateManagerCmd::RotateManagerCmd(WorkSpace* workSpace, const QString& managerName,
                                   bool rotated)
    : UndoCmd(workSpace), managerName(managerName), rotated(rotated)
{
    setText((rotated ? QObject::tr("Rotate") : QObject::tr("Unrotate")) + QLatin1Char(' ')
            + managerName);
}

void RotateManagerCmd::redo()
{
    workSpace->setManagerRotated(managerName, rotated);
}

void RotateManagerCmd::undo()
{
    workSpace->setManagerRotated(managerName, !rotated);
}

MoveManagerCmd::MoveManagerCmd(WorkSpace* workSpace, const QString& managerName,
                               double oldPosition, double newPosition)
    : UndoCmd(workSpace), managerName(managerName), oldPosition(oldPosition),
      newPosition(newPosition)
{
    // Both positions use two decimals, so 12.5 appears as "12.50".
    setText(QObject::tr("Move %1 from %2 to %3")
                .arg(managerName, QString::number(oldPosition, 'f', 2),
                     QString::number(newPosition, 'f', 2)));
}

void MoveManagerCmd::redo()
{
    workSpace->setManagerPosition(managerName, newPosition);
}

void MoveManagerCmd::undo()
{
    workSpace->setManagerPosition(managerName, oldPosition);
}

EnableSamplesCmd::EnableSamplesCmd(WorkSpace* workSpace,
                                   const ManagersAndSamples& managerNamesAndSamples,
                                   bool enabled)
    : UndoCmd(workSpace), enabled(enabled), managerNamesAndSamples(managerNamesAndSamples)
{
    // Indexes are summed across all data sets and duplicates count twice: {A: [1,2], B: [7]} gives
    // "Enable 3 samples".
    int count = 0;
    for (const QList<quint32>& indexes : managerNamesAndSamples)
        count += indexes.size();
    setText((enabled ? QObject::tr("Enable %1 samples") : QObject::tr("Disable %1 samples"))
                .arg(count));
}

void EnableSamplesCmd::redo()
{
    // The workspace skips names that are no longer in the map.
    workSpace->enableSamples(managerNamesAndSamples, enabled);
}

void EnableSamplesCmd::undo()
{
    workSpace->enableSamples(managerNamesAndSamples, !enabled);
}
