/*
 * Builds a QFileDialog from a FileDialogSetup, runs it modally, and returns the chosen files and
 * name filter. It updates the remembered directory and filter when the setup asks for it.
 */
#include "filedialogs.h"

#include "constants.h"

#include <QFileInfo>

FileDialogChoice execFileDialog(QWidget* parent, const FileDialogSetup& setup)
{
    QFileDialog dialog(parent);
    if (!setup.title.isEmpty())
        dialog.setWindowTitle(setup.title);
    dialog.setFileMode(setup.fileMode);
    dialog.setAcceptMode(setup.acceptMode);
    if (!setup.nameFilters.isEmpty())
        dialog.setNameFilters(setup.nameFilters);
    if (setup.remembersFilter)
        dialog.selectNameFilter(fileDialogFilter());
    if (setup.remembersDir)
        dialog.setDirectory(fileDialogDir());
    if (!setup.proposedFile.isEmpty())
        dialog.selectFile(setup.proposedFile);

    FileDialogChoice choice;
    // A cancelled dialog returns an empty choice and stores neither a filter nor a directory.
    if (dialog.exec() != QDialog::Accepted)
        return choice;
    choice.nameFilter = dialog.selectedNameFilter();
    if (setup.remembersFilter)
        setFileDialogFilter(choice.nameFilter);
    choice.files = dialog.selectedFiles();
    // The remembered directory is the absolute path of the first selected file's folder.
    if (setup.remembersDir && !choice.files.isEmpty())
        setFileDialogDir(QFileInfo(choice.files.first()).absolutePath());
    return choice;
}
