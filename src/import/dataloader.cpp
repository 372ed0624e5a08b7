/*
 * Builds and runs the import dialog: the constructor reads every chosen file into data sets,
 * either resistivity and IP or topography by kind, letting the user abandon the import at the
 * first problem, then lays out one grid row per data set. The row list, the info lists and the
 * manager lists are kept in step, so row i stands for manager i. On accept, each ticked row's
 * position and rotation are applied, and the caller then reads or takes the ticked managers. A
 * session file whose electrodes are not on a straight line adds no row but may be exported
 * straight to ERTLab or CSV.
 */
#include "dataloader.h"

#include "csvwriter.h"
#include "erthelperdialog.h"
#include "ertlabwriter.h"
#include "exportfile.h"
#include "filedialogs.h"
#include "filereaders.h"
#include "sessionimport.h"
#include "topmanager.h"
#include "warningbox.h"
#include "zanmanager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTextStream>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

QLabel* centredLabel(const QString& text)
{
    auto label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Box for a horizontal shift in metres, within plus or minus 1e6 with one decimal, starting at 0
// so that an untouched row moves nothing, as accept skips a zero value.
QDoubleSpinBox* positionBox()
{
    auto box = new QDoubleSpinBox;
    box->setRange(-1000000.0, 1000000.0);
    box->setDecimals(1);
    box->setAccelerated(true);
    box->setValue(0.0);
    return box;
}

QCheckBox* checkBox(bool checked)
{
    auto box = new QCheckBox;
    box->setChecked(checked);
    return box;
}

} // namespace

void addSeparatorLine(QGridLayout* grid)
{
    auto line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Spans every column the grid has so far, so once the header row exists the line covers its
    // full width.
    grid->addWidget(line, grid->rowCount(), 0, 1, grid->columnCount());
}

void DataLoaderRow::setupZanRow(const ZanFileInfo& info, QGridLayout* grid)
{
    // Electrode count and spacing are this kind's own columns, placed between the name and the
    // sample count; a spacing of 2.5 shows as "2.50".
    electrodes = centredLabel(QStringLiteral("%1").arg(info.electrodes));
    spacing = centredLabel(QStringLiteral("%1").arg(info.spacing, 0, 'f', 2));
    addToGrid(grid, info.fileName + QStringLiteral(" (") + info.arrayName + QStringLiteral(")"),
              {electrodes, spacing}, info.samples);
}

void DataLoaderRow::setupTopRow(const TopFileInfo& info, QGridLayout* grid)
{
    addToGrid(grid, info.fileName, {}, info.samples);
}

void DataLoaderRow::addToGrid(QGridLayout* grid, const QString& nameText,
                              const QList<QWidget*>& infoLabels, int sampleCount)
{
    load = checkBox(true);
    name = new QLabel(nameText);
    samples = centredLabel(QStringLiteral("%1").arg(sampleCount));
    position = positionBox();
    rotate = checkBox(false);
    QList<QWidget*> columns{load, name};
    columns << infoLabels << samples << position << rotate;
    // rowCount is the next free row, as the header and the first separator already take rows 0 and
    // 1.
    const int row = grid->rowCount();
    for (int column = 0; column < columns.size(); ++column)
        grid->addWidget(columns.at(column), row, column);
}

DataLoader::DataLoader(const QStringList& files, int kind, const QStringList& loadedNames,
                       const IpWindow& ipWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      kind(kind), ipWindow(ipWindow)
{
    // On abandon the dialog keeps no rows and gets no layout; isEmpty then tells the caller so.
    if (!readFiles(files, loadedNames))
        return;

    auto grid = new QGridLayout;
    addGridRows(grid);

    // Every new widget posts a polish request. Delivered here in one pass,
    // they no longer wait in the event queue, which the destructor of every
    // widget searches: a dialog of many rows that is never shown would take
    // time quadratic in its rows to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);

    layOutGrid(grid);
    setWindowTitle(kind == DataManager::ZanType ? tr("Load resistivity & ip data files")
                                                : tr("Load topography data files"));
}

bool DataLoader::readFiles(const QStringList& files, const QStringList& loadedNames)
{
    for (const QString& path : files) {
        const QString problem = readFile(path, loadedNames);
        if (problem.isEmpty())
            continue;
        // Abort is the default button; any answer other than Ignore abandons the whole import,
        // while Ignore skips just this file.
        const auto answer = QMessageBox::warning(nullptr, tr("Warning!"), problem,
                                                 QMessageBox::Ignore | QMessageBox::Abort,
                                                 QMessageBox::Abort);
        if (answer != QMessageBox::Ignore) {
            // Abandon the whole import: nothing read so far is offered.
            qDeleteAll(zanManagers);
            qDeleteAll(topManagers);
            zanManagers.clear();
            zanFileInfos.clear();
            topManagers.clear();
            topFileInfos.clear();
            return false;
        }
    }
    return true;
}

QString DataLoader::readFile(const QString& path, const QStringList& loadedNames)
{
    const QString fileName = QFileInfo(path).fileName();
    QString problem;
    // Names are compared without their folders, so a same-named file from another folder is
    // refused as well.
    if (loadedNames.contains(fileName)) {
        problem = tr("File with name %1 is already loaded.").arg(fileName);
    } else if (kind == DataManager::ZanType) {
        bool loaded = false;
        // Content decides the reader; an unknown type sets its own problem, so the corrupted-file
        // text below only follows a known type that failed to load.
        switch (detectFileType(path)) {
        case D2dFileType:
            loaded = loadD2dFile(path);
            break;
        case AbmnuiFileType:
            loaded = loadAbmnuiFile(path);
            break;
        case SessionFileType:
            loaded = loadSessionFile(path);
            break;
        default:
            problem = tr("File %1 has unknown type or corrupted.").arg(fileName);
            break;
        }
        if (problem.isEmpty() && !loaded)
            problem = tr("File %1 appears to corrupted.").arg(fileName);
    } else if (!loadTopFile(path)) {
        problem = tr("File %1 appears to corrupted.").arg(fileName);
    }
    return problem;
}

void DataLoader::addGridRows(QGridLayout* grid)
{
    // Headers must follow addToGrid's column order; resistivity rows carry two extra columns,
    // electrodes and spacing.
    const QStringList headers = kind == DataManager::ZanType
        ? QStringList{tr("Load"), tr("File name"), tr("Electrodes"), tr("Spacing [m]"),
                      tr("Samples"), tr("Horizontal position [m]"), tr("Rotate")}
        : QStringList{tr("Load"), tr("File name"), tr("Samples"),
                      tr("Horizontal position [m]"), tr("Rotate")};
    for (int column = 0; column < headers.size(); ++column)
        grid->addWidget(new QLabel(QStringLiteral("<b>") + headers.at(column) + QStringLiteral("</b>")),
                        0, column);
    addSeparatorLine(grid);

    if (kind == DataManager::ZanType) {
        // Rows are appended in the same order as the managers, so index i in rows matches index i
        // in the manager list.
        for (const ZanFileInfo& info : qAsConst(zanFileInfos)) {
            auto row = new DataLoaderRow;
            row->setupZanRow(info, grid);
            rows.append(row);
        }
    } else {
        for (const TopFileInfo& info : qAsConst(topFileInfos)) {
            auto row = new DataLoaderRow;
            row->setupTopRow(info, grid);
            rows.append(row);
        }
    }
}

void DataLoader::layOutGrid(QGridLayout* grid)
{
    auto gridWidget = new QWidget;
    gridWidget->setLayout(grid);
    auto layout = new QVBoxLayout(this);
    // The size hint is taken before the closing separator is added or the grid is put into the
    // dialog.
    const QSize hint = gridWidget->sizeHint();
    const int w = hint.width();
    int h = hint.height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the grid's own height is the limit, so the grid is shown without
    // scrolling.
    const int desktopHeight = screen ? screen->virtualSize().height() : h;
    if (h <= desktopHeight) {
        addSeparatorLine(grid);
        layout->addWidget(gridWidget);
    } else {
        // A grid taller than the screen gets 80% of the screen height, e.g. 864 px on a 1080 px
        // screen, and scrolls only vertically.
        h = int(std::floor(0.8 * desktopHeight));
        auto scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::StyledPanel);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(gridWidget);
        scroll->resize(w, h);
        layout->addWidget(scroll);
    }

    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The dialog is fixed at the grid width and the chosen height plus 50 px each way, so the user
    // cannot resize it.
    setFixedSize(w + 50, h + 50);
}

DataLoader::~DataLoader()
{
    // The row records only point at widgets of the dialog. The data sets not
    // taken over by the caller go with the dialog.
    qDeleteAll(rows);
    // Entries taken by takeCheckedManagers are null, and deleting null does nothing, so no data
    // set is freed twice.
    qDeleteAll(zanManagers);
    qDeleteAll(topManagers);
}

bool DataLoader::isEmpty() const
{
    // Counts data sets read, not rows ticked.
    return zanManagers.isEmpty() && topManagers.isEmpty();
}

void DataLoader::accept()
{
    for (int i = 0; i < rows.size(); ++i) {
        const DataLoaderRow* row = rows.at(i);
        if (!row->load->isChecked())
            continue;
        // Must run before takeCheckedManagers, which leaves the ticked entries null.
        DataManager* manager = kind == DataManager::ZanType
            ? static_cast<DataManager*>(zanManagers.at(i))
            : static_cast<DataManager*>(topManagers.at(i));
        // Position first: the rotation mirrors about the new position.
        const double value = row->position->value();
        // A zero value is skipped, so setPosition is called only for a row that was actually
        // moved.
        if (value != 0.0) {
            double delta = 0.0;
            manager->setPosition(value, &delta);
        }
        // Rotation is only ever switched on here; an unticked box leaves the data set's rotation
        // as it was.
        if (row->rotate->isChecked())
            manager->setRotated(true);
    }
    QDialog::accept();
}

QList<ZanManager*> DataLoader::checkedZanManagers() const
{
    QList<ZanManager*> checked;
    // A topography dialog returns an empty list, since its zanManagers list is empty and does not
    // match the rows.
    if (kind != DataManager::ZanType)
        return checked;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i)->load->isChecked())
            checked.append(zanManagers.at(i));
    return checked;
}

std::vector<std::unique_ptr<DataManager>> DataLoader::takeCheckedManagers()
{
    // Each taken data set is owned by its unique_ptr from here on; the destructor deletes only the
    // entries still left in the lists.
    std::vector<std::unique_ptr<DataManager>> taken;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows.at(i)->load->isChecked())
            continue;
        // The entry stays, emptied, so that row i still belongs to entry i.
        if (kind == DataManager::ZanType)
            taken.emplace_back(std::exchange(zanManagers[i], nullptr));
        else
            taken.emplace_back(std::exchange(topManagers[i], nullptr));
    }
    return taken;
}

QList<TopManager*> DataLoader::checkedTopManagers() const
{
    QList<TopManager*> checked;
    // Empty for a resistivity dialog, whose topManagers list does not match the rows.
    if (kind != DataManager::TopType)
        return checked;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i)->load->isChecked())
            checked.append(topManagers.at(i));
    return checked;
}

int DataLoader::detectFileType(const QString& path)
{
    return detectFileTypeOf(path);
}

bool DataLoader::loadD2dFile(const QString& path)
{
    return takeZanDataSet(readD2dFile(path, ipWindow));
}

bool DataLoader::loadAbmnuiFile(const QString& path)
{
    ZanReadResult read = readAbmnuiFile(path);
    // The reader's message is shown even when the read then fails, after which readFile adds its
    // own corrupted-file warning.
    if (!read.message.isEmpty())
        showWarning(nullptr, tr("Warning!"), read.message);
    return takeZanDataSet(std::move(read));
}

bool DataLoader::takeZanDataSet(ZanReadResult read)
{
    if (!read.ok())
        return false;
    // release hands the data set to the raw list, which the destructor frees; its info is appended
    // at the same index so that the row built from it matches.
    zanManagers.append(read.manager.release());
    zanFileInfos.append(read.info);
    return true;
}

bool DataLoader::loadTopFile(const QString& path)
{
    TopReadResult read = readTopFile(path);
    if (!read.ok())
        return false;
    // As with resistivity files: the data set and its info are kept at matching indices.
    topManagers.append(read.manager.release());
    topFileInfos.append(read.info);
    return true;
}

bool DataLoader::loadSessionFile(const QString& path)
{
    const SessionReadResult read = readSessionFile(path);
    if (!read.ok())
        return false;
    const QString fileName = QFileInfo(path).fileName();
    // One session may yield several data sets, each appended together with its info.
    SessionDataSets built = sessionDataSets(read.session, fileName, ipWindow);
    if (built.ok()) {
        for (std::unique_ptr<ZanManager>& manager : built.managers)
            zanManagers.append(manager.release());
        zanFileInfos.append(built.infos);
        return true;
    }
    // Any refusal other than a non-straight line counts as a failed read.
    if (built.refusal != ReadRefusal::NotStraightLine)
        return false;
    // Asked during construction, before the dialog itself is shown.
    const auto answer = QMessageBox::question(
        this, tr("Warning!"),
        tr("File %1 can only be exported to ERTLab *.data or Excel *.csv formats. Export?")
            .arg(fileName),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        exportSession(read.session, fileName);
    // True even when the user declines, so readFile reports no problem and the file simply adds no
    // row.
    return true;
}

void DataLoader::exportSession(const SessionFile& session, const QString& fileName)
{
    const QStringList filters = {tr("ERTLab data files") + QStringLiteral(" (*.data)"),
                                 tr("Excel data files") + QStringLiteral(" (*.csv)")};
    FileDialogSetup setup;
    setup.title = tr("Export file");
    setup.nameFilters = filters;
    setup.proposedFile = fileName;
    const FileDialogChoice choice = execFileDialog(this, setup);
    if (choice.isEmpty())
        return;
    const QString target = choice.first();

    // The selected filter decides the format; the typed extension does not.
    const QString filter = choice.nameFilter;
    const bool ertLab = filter == filters.at(0);
    // A filter matching neither entry ends the export without any message.
    if (!ertLab && filter != filters.at(1))
        return;
    // A target that cannot be written is told before any question.
    if (!ExportFile::canWrite(target)) {
        showWarning(this, tr("Warning!"), tr("Failed to export file."));
        return;
    }
    ErtLabWriter::Scan scan;
    ErtRemoteLocation tx;
    ErtRemoteLocation rx;
    int firstIp = 0;
    int lastIp = 0;
    // Only ERTLab needs the scan and the remote locations; for CSV they stay at their defaults.
    if (ertLab) {
        scan = ErtLabWriter::scanSession(session);
        ErtHelperDialog helper(scan.remoteTx, scan.remoteRx, scan.ipSamples, nullptr);
        // Answered before the target is opened, so nothing is written or
        // emptied while it waits. Its one button is OK: however it is closed,
        // the export goes on with the values it shows.
        if (scan.remoteTx || scan.remoteRx || scan.ipSamples != 0)
            helper.exec();
        // Read even when the helper was not shown, so the export then gets the helper's starting
        // values.
        helper.txLocation(tx.x, tx.y, tx.z, tx.elevation);
        helper.rxLocation(rx.x, rx.y, rx.z, rx.elevation);
        firstIp = helper.firstIpSample();
        lastIp = helper.lastIpSample();
    }
    // writeText runs the lambda on the target's stream; a false result ends in the same warning as
    // a target that cannot be written.
    const bool written = ExportFile::writeText(target, [&](QTextStream& out) {
        if (ertLab)
            ErtLabWriter::writeSession(out, session, scan, tx, rx, firstIp, lastIp);
        else
            CsvWriter::writeSession(out, session);
    });
    if (!written)
        showWarning(this, tr("Warning!"), tr("Failed to export file."));
}
