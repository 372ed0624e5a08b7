// The workspace's exports: file dialogs, files and messages around the
// writers of the export library.
#include "workspace.h"

#include "csvwriter.h"
#include "erthelperdialog.h"
#include "ertlabwriter.h"
#include "exportfile.h"
#include "filedialogs.h"
#include "kmlwriter.h"
#include "res2dinvwriter.h"
#include "warningbox.h"
#include "zanmanager.h"

#include <QFileInfo>
#include <QTextStream>

#include <functional>

namespace {

// Writes the export file; one that cannot be opened or written is reported
// with the export's own message.
void writeTextFile(QWidget* parent, const QString& path, const QString& failure,
                   const std::function<void(QTextStream&)>& write)
{
    // writeText reports success as a bool; on false the caller's own message is shown, so each
    // format keeps its own text while sharing the open-and-write path.
    if (!ExportFile::writeText(path, write))
        showWarning(parent, WorkSpace::tr("Warning!"), failure);
}

} // namespace

// The writer is picked by the name filter the user selected, not by the suffix of the chosen path:
// naming the file run.dat while the CSV filter is selected still writes CSV. The comparison is on
// the whole translated filter text, so each filter string here must match the one put into
// nameFilters exactly.
void WorkSpace::exportProject()
{
    const QString res2DInvFilter = tr("Res2DInv data files") + QStringLiteral(" (*.dat)");
    const QString ertLabFilter = tr("ERTLab data files") + QStringLiteral(" (*.data)");
    const QString csvFilter = tr("Excel data files") + QStringLiteral(" (*.csv)");

    FileDialogSetup setup;
    setup.title = tr("Export project");
    setup.nameFilters = QStringList() << res2DInvFilter << ertLabFilter << csvFilter;
    setup.proposedFile = m_projectName;
    const FileDialogChoice choice = execFileDialog(parentWidget(), setup);
    // A cancelled dialog yields an empty choice, and nothing is exported.
    if (choice.isEmpty())
        return;

    const QString path = choice.first();
    const QString filter = choice.nameFilter;
    if (filter == res2DInvFilter)
        exportRes2DInv(path);
    else if (filter == ertLabFilter)
        exportErtLab(path);
    else if (filter == csvFilter)
        exportCsv(path);
}

void WorkSpace::exportCsv(const QString& path)
{
    // An empty path ends the export silently, without a warning.
    if (path.isEmpty())
        return;
    writeTextFile(parentWidget(), path, tr("Failed to write CSV file."),
                  [this](QTextStream& out) { CsvWriter::writeProject(out, managers); });
}

void WorkSpace::exportErtLab(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString failure = tr("Failed to write DATA file.");
    // A target that cannot be written is told before the question.
    if (!ExportFile::canWrite(path)) {
        showWarning(parentWidget(), tr("Warning!"), failure);
        return;
    }
    // The data sets are scanned once. The same scan decides whether the location dialog is shown
    // and is handed to the writer, so both see the same remote flags.
    const ErtLabWriter::Scan scan = ErtLabWriter::scan(managers);
    ErtRemoteLocation tx;
    ErtRemoteLocation rx;
    // Without a remote transmitter or receiver the dialog is skipped, and the writer gets
    // default-constructed locations for both.
    if (scan.remoteTx || scan.remoteRx) {
        // Answered before the target is opened, so nothing is written or
        // emptied while it waits. Its one button is OK: however it is closed,
        // the export goes on with the values it shows.
        ErtHelperDialog dialog(scan.remoteTx, scan.remoteRx, 0, parentWidget());
        dialog.exec();
        dialog.txLocation(tx.x, tx.y, tx.z, tx.elevation);
        dialog.rxLocation(rx.x, rx.y, rx.z, rx.elevation);
    }
    writeTextFile(parentWidget(), path, failure, [&](QTextStream& out) {
        ErtLabWriter::write(out, managers, scan, tx, rx);
    });
}

void WorkSpace::exportRes2DInv(const QString& path)
{
    if (path.isEmpty())
        return;
    // The writer gets only the file's name without its directory, so /data/line1.dat gives
    // line1.dat. Its callback shows one warning per call, naming the repeated position key in
    // metres; how often it is called is up to the writer.
    writeTextFile(parentWidget(), path, tr("Failed to write DAT file."), [this, &path](QTextStream& out) {
        Res2DInvWriter::write(out, QFileInfo(path).fileName(), managers, ipWindow, [this](const QString& key) {
            showWarning(parentWidget(), tr("Warning!"),
                        tr("Topography data contains samples with equal positions") + QStringLiteral(" (")
                            + key + QStringLiteral(" ") + tr("m") + QStringLiteral(").\n")
                            + tr("This is not supported by Res2DInv."));
        });
    });
}

void WorkSpace::createKMLFile()
{
    FileDialogSetup setup;
    setup.title = tr("Create KML file");
    setup.nameFilters = QStringList(tr("KML files") + QStringLiteral(" (*.kml)"));
    setup.proposedFile = m_projectName;
    const FileDialogChoice choice = execFileDialog(parentWidget(), setup);
    if (choice.isEmpty())
        return;

    // Unlike saveSamples, no .kml suffix is added here; the path is written as the dialog returned
    // it.
    writeTextFile(parentWidget(), choice.first(), tr("Failed to create KML file."),
                  [this](QTextStream& out) { KmlWriter::write(out, managers); });
}

void WorkSpace::saveSamples(ManagersAndSamples managerNamesAndSamples)
{
    QList<ZanUnit> samples;
    // Each entry names a data set and the samples to take from it. Names no longer present, and
    // data sets that are not resistivity-and-IP ones, add nothing.
    for (auto it = managerNamesAndSamples.cbegin(); it != managerNamesAndSamples.cend(); ++it) {
        const DataManager* m = managers.value(it.key(), nullptr);
        if (const ZanManager* zan = m ? m->asZanManager() : nullptr)
            zan->collectSamples(it.value(), samples);
    }

    // Neither a parent nor the directory memory: this dialog keeps none.
    FileDialogSetup setup;
    setup.nameFilters = QStringList(QStringLiteral("*") + QStringLiteral(".csv"));
    setup.remembersDir = false;
    const FileDialogChoice choice = execFileDialog(nullptr, setup);
    if (choice.isEmpty())
        return;
    QString path = choice.first();
    // The suffix is added only when .csv appears nowhere in the path, so run1 becomes run1.csv.
    if (!path.contains(QLatin1String(".csv")))
        path += QLatin1String(".csv");

    // The failure warning is parented to the workspace's widget, although the file dialog had
    // none.
    writeTextFile(parentWidget(), path, tr("Failed to write CSV file."),
                  [&samples](QTextStream& out) { CsvWriter::writeSamples(out, samples); });
}
