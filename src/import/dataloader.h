#pragma once

#include "readresult.h"
#include "ipdata.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
struct SessionFile;

// Widgets of one row of the import grid.
struct DataLoaderRow
{
    QCheckBox* load = nullptr;
    QLabel* name = nullptr;
    QLabel* electrodes = nullptr; // resistivity rows only
    QLabel* spacing = nullptr;    // resistivity rows only
    QLabel* samples = nullptr;
    QDoubleSpinBox* position = nullptr;
    QCheckBox* rotate = nullptr;

    // Create the row's widgets in the next grid row.
    void setupZanRow(const ZanFileInfo& info, QGridLayout* grid);
    void setupTopRow(const TopFileInfo& info, QGridLayout* grid);

private:
    // Creates the widgets every row has and adds them with the kind's own
    // labels (between the name and the sample count) in a new grid row.
    void addToGrid(QGridLayout* grid, const QString& nameText,
                   const QList<QWidget*>& infoLabels, int sampleCount);
};

// Adds a horizontal line across the grid in a new row.
void addSeparatorLine(QGridLayout* grid);

// Import dialog: reads every chosen file in the constructor, then offers one
// row per data set built, where the user ticks the data sets to load and sets
// their position and rotation. The dialog owns the data sets it built and
// frees them when destroyed, except those that the caller took over.
class DataLoader : public QDialog
{
    Q_OBJECT
public:
    DataLoader(const QStringList& files, int kind, const QStringList& loadedNames,
               const IpWindow& ipWindow, QWidget* parent = nullptr);
    ~DataLoader() override;

    // True when no data set was built (or the import was abandoned).
    bool isEmpty() const;
    void accept() override;

    // The data sets of the ticked rows, in row order.
    QList<ZanManager*> checkedZanManagers() const;
    QList<TopManager*> checkedTopManagers() const;
    // Hands the data sets of the ticked rows over to the caller, in row order;
    // the checked lists above hold null for them afterwards.
    std::vector<std::unique_ptr<DataManager>> takeCheckedManagers();

    // The file's type by content (one of the FileType values).
    int detectFileType(const QString& path);

private:
    // Reads every file, asking what to do about each one that gives no data
    // set; false when the user abandons the import (nothing is kept).
    bool readFiles(const QStringList& files, const QStringList& loadedNames);
    // Reads one file; the problem to show the user, or empty.
    QString readFile(const QString& path, const QStringList& loadedNames);
    // The header row and one row per data set read.
    void addGridRows(QGridLayout* grid);
    // The grid, in a scroll area when taller than the screen, and the buttons.
    void layOutGrid(QGridLayout* grid);
    bool loadD2dFile(const QString& path);
    bool loadAbmnuiFile(const QString& path);
    bool loadTopFile(const QString& path);
    // Keeps the data set and its row entry when the file was read.
    bool takeZanDataSet(ZanReadResult read);
    bool loadSessionFile(const QString& path);
    // Export road of a session whose electrodes are not on a straight line.
    void exportSession(const SessionFile& session, const QString& fileName);

    QList<ZanFileInfo> zanFileInfos;
    QList<ZanManager*> zanManagers;
    QList<TopFileInfo> topFileInfos;
    QList<TopManager*> topManagers;
    QList<DataLoaderRow*> rows;
    int kind;
    IpWindow ipWindow;
};
