#pragma once

#include "datamanager.h"

#include <QString>
#include <QUndoCommand>

#include <memory>

class WorkSpace;

// Base of every project edit. A command changes nothing itself: redo and undo
// call the workspace's editing operations, which also emit the new data.
class UndoCmd : public QUndoCommand
{
public:
    explicit UndoCmd(WorkSpace* workSpace);

protected:
    WorkSpace* workSpace;
};

// Loading and removing hold a data set of their own, shared with the
// workspace's map while it is there. A command that the stack deletes (cleared,
// or discarded by a push after undos) frees its data set only when the map
// does not hold it; the workspace keeps one that left the map until the views
// have been given a data road without it.
class LoadManagerCmd : public UndoCmd
{
public:
    // Loads a copy of m.
    LoadManagerCmd(WorkSpace* workSpace, const DataManager* m);
    // Loads m itself, which nothing else owns.
    LoadManagerCmd(WorkSpace* workSpace, std::unique_ptr<DataManager> m);
    void undo() override;
    void redo() override;

private:
    std::shared_ptr<DataManager> manager;
};

class RemoveManagerCmd : public UndoCmd
{
public:
    RemoveManagerCmd(WorkSpace* workSpace, const DataManager* m);
    void undo() override;
    void redo() override;

private:
    std::shared_ptr<DataManager> manager;
};

class EnableManagerCmd : public UndoCmd
{
public:
    EnableManagerCmd(WorkSpace* workSpace, const QString& managerName, bool enabled);
    void undo() override;
    void redo() override;

private:
    QString managerName;
    bool enabled;
};

class RotateManagerCmd : public UndoCmd
{
public:
    RotateManagerCmd(WorkSpace* workSpace, const QString& managerName, bool rotated);
    void undo() override;
    void redo() override;

private:
    QString managerName;
    bool rotated;
};

class MoveManagerCmd : public UndoCmd
{
public:
    MoveManagerCmd(WorkSpace* workSpace, const QString& managerName, double oldPosition,
                   double newPosition);
    void undo() override;
    void redo() override;

private:
    QString managerName;
    double oldPosition;
    double newPosition;
};

class EnableSamplesCmd : public UndoCmd
{
public:
    EnableSamplesCmd(WorkSpace* workSpace, const ManagersAndSamples& managerNamesAndSamples,
                     bool enabled);
    void undo() override;
    void redo() override;

private:
    bool enabled;
    ManagersAndSamples managerNamesAndSamples;
};
