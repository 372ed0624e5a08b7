#pragma once

#include "datamanager.h"

#include <QString>
#include <QUndoCommand>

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

// Loading and removing keep a copy of the data set of their own. The copies
// are never deleted: the views may still hold pointers into a copy that a
// discarded command put into the map.
class LoadManagerCmd : public UndoCmd
{
public:
    LoadManagerCmd(WorkSpace* workSpace, const DataManager* m);
    void undo() override;
    void redo() override;

private:
    DataManager* manager;
};

class RemoveManagerCmd : public UndoCmd
{
public:
    RemoveManagerCmd(WorkSpace* workSpace, const DataManager* m);
    void undo() override;
    void redo() override;

private:
    DataManager* manager;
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
