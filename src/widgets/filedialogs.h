#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// What a file dialog asks: the caller's own title and filters (translated in
// its own context) and whether the dialog takes part in the memory of the last
// directory and the last name filter. No default suffix is ever set: the name
// is used as the user typed it.
struct FileDialogSetup
{
    QString title;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
    QStringList nameFilters;
    // Proposed file name; none when empty.
    QString proposedFile;
    // Opens in fileDialogDir() and stores the chosen file's directory there.
    bool remembersDir = true;
    // Preselects fileDialogFilter() and stores the chosen filter there, even
    // when no file was chosen.
    bool remembersFilter = false;
};

struct FileDialogChoice
{
    // The selected files; empty when the dialog was cancelled.
    QStringList files;
    QString nameFilter;

    bool isEmpty() const { return files.isEmpty(); }
    QString first() const { return files.value(0); }
};

// Runs the dialog modally.
FileDialogChoice execFileDialog(QWidget* parent, const FileDialogSetup& setup);
