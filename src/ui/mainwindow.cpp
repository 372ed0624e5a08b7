/*
 * Builds the main window and connects, by signature, the project workspace to the data-set lists
 * and property sheets in a left "Data" dock, the undo history in a right dock, four views in
 * central tabs and an update checker. The workspace is the hub: it sends data-set names, enabled
 * options and data to the lists and views, and takes back setting changes, removals and sample
 * commands. Project commands first ask whether to save a modified project, then use file dialogs
 * and report failures in warning boxes. The starting dock widths are measured from typical
 * contents in the current style and font.
 */
#include "mainwindow.h"

#include "aboutterev.h"
#include "asectioncw.h"
#include "constants.h"
#include "filedialogs.h"
#include "interval.h"
#include "managermenu.h"
#include "pdiagramscw.h"
#include "qttreepropertybrowser.h"
#include "scurvescw.h"
#include "tablecw.h"
#include "topmanager.h"
#include "topmanagersettings.h"
#include "update.h"
#include "warningbox.h"
#include "wholefile.h"
#include "workspace.h"
#include "zanmanager.h"
#include "zanmanagersettings.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The title shared by the window and the project title; release number 12, for example, gives
// "Terev 1.12".
QString programTitle()
{
    return QStringLiteral("Terev 1.%1").arg(releaseNumber);
}

// Adds an action with an icon to the menu, which owns it, and connects its triggered() to the slot
// named by member. An empty shortcut leaves the action without one; any other is parsed in the
// platform's native text form, such as "Ctrl+N".
QAction* addMenuAction(QMenu* menu, const QString& icon, const QString& text,
                       const QObject* receiver, const char* member,
                       const QString& shortcut = QString())
{
    QAction* action = menu->addAction(QIcon(icon), text);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    // By signature, as all of the window's connections are made.
    QObject::connect(action, SIGNAL(triggered()), receiver, member);
    return action;
}

// A column of the "Data" dock: a data-set list above its property sheet.
QSplitter* dataColumn(QWidget* list, QWidget* sheet)
{
    auto* splitter = new QSplitter(Qt::Vertical);
    // These side margins (3 + 3) are also added into the width hint of the Data dock.
    splitter->setContentsMargins(3, 3, 3, 4);
    splitter->addWidget(list);
    splitter->addWidget(sheet);
    return splitter;
}

// Docks can be moved and floated but have no close button, and only the left and right edges
// accept them.
QDockWidget* addDock(QMainWindow* window, const QString& title, const QString& objectName,
                     QWidget* content, Qt::DockWidgetArea area)
{
    auto* dock = new QDockWidget(title, window);
    dock->setObjectName(objectName);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setWidget(content);
    window->addDockWidget(area, dock);
    return dock;
}

// A widget whose width hint is at least hintWidth: a dock starts as wide as
// its typical contents.
template<class Base>
class WidthHinted : public Base
{
public:
    using Base::Base;
    // With zero the base hint stands. The width only ever grows, and the height is always the
    // base's.
    int hintWidth = 0;

    QSize sizeHint() const override
    {
        QSize hint = Base::sizeHint();
        hint.setWidth(std::max(hint.width(), hintWidth));
        return hint;
    }
};

// Values of a typical sheet: the instrument and array names, a position
// range of a line a kilometre or two long, the GPS date, time and coordinates.
QStringList typicalSheetValues()
{
    QStringList values{instrumentTypeName(1), instrumentTypeName(2),
                       Interval(-500.0, 1500.0).toString(true), QStringLiteral("2000-01-01"),
                       QStringLiteral("00:00:00.000"), QStringLiteral("-123.456789")};
    // All sixteen array type ids, 1 to 16, so that the widest array name is measured.
    for (int type = 1; type <= 16; ++type)
        values << arrayTypeName(type);
    return values;
}

// The width an item view needs to show text unclipped: the text advance, the focus-frame margin
// plus one pixel on each side, the frame on both sides and a vertical scroll bar. For example, a
// 300 px text with focus margin 1, frame 1 and a 16 px scroll bar needs 300 + 4 + 2 + 16 = 322.
int itemViewTextWidth(const QAbstractScrollArea* view, const QString& text)
{
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return view->fontMetrics().horizontalAdvance(text) + margins + 2 * view->frameWidth()
           + scrollBar;
}

// Succeeds only when the callback wrote every byte of data and writeWholeFile reports Written. A
// short write makes the callback fail, and with it the save.
bool saveUpdateArchive(const QString& path, const QByteArray& data)
{
    return writeWholeFile(path, [&data](QFileDevice& file) { return file.write(data) == data.size(); })
           == WholeFileResult::Written;
}

} // namespace

// Every member is created in the initialiser list before any create step runs, so the menus, docks
// and tabs can connect them. The widgets created here without a parent are reparented when the
// docks and tabs take them in.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      workSpace(new WorkSpace(this)),
      zanManagerMenu(new ManagerMenu(0, nullptr)),
      topManagerMenu(new ManagerMenu(2, nullptr)),
      zanManagerSettings(new ZanManagerSettings(nullptr)),
      topManagerSettings(new TopManagerSettings(nullptr)),
      tableCW(new TableCW(nullptr)),
      sCurvesCW(new SCurvesCW(nullptr)),
      pDiagramsCW(new PDiagramsCW(nullptr)),
      aSectionCW(new ASectionCW(nullptr)),
      update(new Update(nullptr))
{
    zanManagerMenu->setObjectName(QStringLiteral("zanManagerMenu"));
    topManagerMenu->setObjectName(QStringLiteral("topManagerMenu"));

    // createDockWidgets reads the sheets' property browsers and the workspace's undo stack.
    // createCentralWidget hands the bottom-bar boxes to the workspace.
    createMenus();
    createDockWidgets();
    createCentralWidget();

    // By signature, as all of the window's connections are made.
    connect(update, SIGNAL(sendInfoAvailable()), this, SLOT(onInfoAvailable()));
    connect(update, SIGNAL(sendDownloadAvailable()), this, SLOT(onDownloadAvailable()));
    connect(update, SIGNAL(sendNoUpdate()), this, SLOT(onNoUpdate()));
    connect(update, SIGNAL(sendFailed()), this, SLOT(onUpdateFailed()));

    // The window title is the program's name and release, not translated.
    setWindowTitle(programTitle());

    // The first layout gives the docks the widths of their contents only
    // where the window has room for them, so it starts as large as the screen
    // allows, whether or not a window manager maximises it afterwards.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
}

// Only the update checker is deleted here, because it never gets a parent. The workspace is a
// child of the window, and the other members end up inside its docks or central widget, which Qt
// deletes with the window.
MainWindow::~MainWindow()
{
    delete update;
}

void MainWindow::createMenus()
{
    // The data-file commands go straight to the workspace. The project commands go through the
    // window, so it can ask about saving first and then set the title.
    QMenu* project = menuBar()->addMenu(tr("Project"));
    addMenuAction(project, QStringLiteral(":/png/zan.png"), tr("Load resistivity && ip data files"),
                  workSpace, SLOT(cmdLoadZanManagers()));
    addMenuAction(project, QStringLiteral(":/png/top.png"), tr("Load topography data files"),
                  workSpace, SLOT(cmdLoadTopManagers()));
    project->addSeparator();
    addMenuAction(project, QStringLiteral(":/png/new.png"), tr("New project"), this,
                  SLOT(onNewProject()), QStringLiteral("Ctrl+N"));
    addMenuAction(project, QStringLiteral(":/png/save.png"), tr("Save project"), this,
                  SLOT(onSaveProject()), QStringLiteral("Ctrl+S"));
    addMenuAction(project, QStringLiteral(":/png/save.png"), tr("Save project as..."), this,
                  SLOT(onSaveProjectAs()));
    addMenuAction(project, QStringLiteral(":/png/load.png"), tr("Load project"), this,
                  SLOT(onLoadProject()), QStringLiteral("Ctrl+L"));
    project->addSeparator();
    addMenuAction(project, QStringLiteral(":/png/export.png"), tr("Export project"), workSpace,
                  SLOT(exportProject()));
    addMenuAction(project, QStringLiteral(":/png/kml.png"), tr("Create KML file"), workSpace,
                  SLOT(createKMLFile()));

    // Undo and redo stay enabled; the workspace ignores them when there is
    // nothing to undo or redo.
    QMenu* edit = menuBar()->addMenu(tr("Edit"));
    addMenuAction(edit, QStringLiteral(":/png/undo.png"), tr("Undo"), workSpace, SLOT(undo()),
                  QStringLiteral("Ctrl+Z"));
    addMenuAction(edit, QStringLiteral(":/png/redo.png"), tr("Redo"), workSpace, SLOT(redo()),
                  QStringLiteral("Ctrl+Shift+Z"));

    QMenu* filter = menuBar()->addMenu(tr("Filter"));
    addMenuAction(filter, QStringLiteral(":/png/ok.png"), tr("Range"), workSpace,
                  SLOT(onZanRangeFilter()));
    addMenuAction(filter, QStringLiteral(":/png/ok.png"), tr("IP curve"), workSpace,
                  SLOT(onZanCurveFilter()));

    QMenu* help = menuBar()->addMenu(tr("Help"));
    // The checker answers through the four signals connected in the constructor.
    addMenuAction(help, QStringLiteral(":/png/cubes.png"), tr("Check for updates"), update,
                  SLOT(startInfo()));
    addMenuAction(help, QStringLiteral(":/png/qt.png"), tr("About Qt"), qApp, SLOT(aboutQt()));
    addMenuAction(help, QStringLiteral(":/png/cubes.png"), tr("About Terev"), this,
                  SLOT(aboutTerev()));
}

void MainWindow::createDockWidgets()
{
    // Both columns repeat the same wiring. Only the resistivity list's sendManagerToAux is
    // connected, to onZanManagerCableConfig, and each data type's setting changes go to its own
    // workspace slot.
    QSplitter* zanColumn = dataColumn(zanManagerMenu, zanManagerSettings);
    // By signature, as all of the window's connections are made.
    connect(workSpace, SIGNAL(sendZanManagerNames(QStringList, QList<bool>)), zanManagerMenu,
            SLOT(onManagerNames(QStringList, QList<bool>)));
    connect(workSpace, SIGNAL(sendZanManagerEnabledOptions(QList<bool>)), zanManagerMenu,
            SLOT(onManagerEnabledOptions(QList<bool>)));
    connect(zanManagerMenu, SIGNAL(sendManagerToSelect(QString)), this,
            SLOT(onZanManagerSelected(QString)));
    connect(zanManagerMenu, SIGNAL(sendManagerToRemove(QString)), workSpace,
            SLOT(cmdRemoveManager(QString)));
    connect(zanManagerMenu, SIGNAL(sendManagerToAux(QString)), workSpace,
            SLOT(onZanManagerCableConfig(QString)));
    // A check-state change in the list and an edit in the sheet reach the same workspace slot. The
    // settings-accepted signal makes the list run its selection handling again.
    connect(zanManagerMenu, SIGNAL(sendItemCheckStateChanged(QString, QString, QVariant)),
            workSpace, SLOT(onZanSettingsChanged(QString, QString, QVariant)));
    connect(workSpace, SIGNAL(sendZanManagerSettingsAccepted()), zanManagerMenu,
            SLOT(onItemSelectionChanged()));
    connect(zanManagerSettings, SIGNAL(sendSettingsChanged(QString, QString, QVariant)),
            workSpace, SLOT(onZanSettingsChanged(QString, QString, QVariant)));

    QSplitter* topColumn = dataColumn(topManagerMenu, topManagerSettings);
    connect(workSpace, SIGNAL(sendTopManagerNames(QStringList, QList<bool>)), topManagerMenu,
            SLOT(onManagerNames(QStringList, QList<bool>)));
    connect(workSpace, SIGNAL(sendTopManagerEnabledOptions(QList<bool>)), topManagerMenu,
            SLOT(onManagerEnabledOptions(QList<bool>)));
    connect(topManagerMenu, SIGNAL(sendManagerToSelect(QString)), this,
            SLOT(onTopManagerSelected(QString)));
    connect(topManagerMenu, SIGNAL(sendManagerToRemove(QString)), workSpace,
            SLOT(cmdRemoveManager(QString)));
    connect(topManagerMenu, SIGNAL(sendItemCheckStateChanged(QString, QString, QVariant)),
            workSpace, SLOT(onTopSettingsChanged(QString, QString, QVariant)));
    connect(workSpace, SIGNAL(sendTopManagerSettingsAccepted()), topManagerMenu,
            SLOT(onItemSelectionChanged()));
    connect(topManagerSettings, SIGNAL(sendSettingsChanged(QString, QString, QVariant)),
            workSpace, SLOT(onTopSettingsChanged(QString, QString, QVariant)));

    auto* dataTabs = new WidthHinted<QTabWidget>;
    dataTabs->addTab(zanColumn, QIcon(QStringLiteral(":/png/zan.png")), tr("Resistivity && IP"));
    dataTabs->addTab(topColumn, QIcon(QStringLiteral(":/png/top.png")), tr("Topoghraphy"));
    // Both tab labels and a typical sheet, names and values, readable at
    // start-up in the program's language.
    const QStringList values = typicalSheetValues();
    int sheet = 0;
    // The wider of the two sheets counts; each one's property browser measures the same values.
    for (const QWidget* s : QList<const QWidget*>{zanManagerSettings, topManagerSettings})
        sheet = std::max(sheet, s->findChild<QtTreePropertyBrowser*>()->widthFor(values));
    const QMargins margins = zanColumn->contentsMargins();
    const int frame = 2 * dataTabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, dataTabs);
    // The hint is the wider of two widths, the sheet plus the splitter's side margins or the tab
    // bar, plus the tab frame on both sides. For example, a 380 px sheet gives 386; against a 250
    // px tab bar and a 1 px frame the hint is 386 + 2 = 388.
    dataTabs->hintWidth = std::max(sheet + margins.left() + margins.right(),
                                   dataTabs->tabBar()->sizeHint().width())
                          + frame;
    addDock(this, tr("Data"), QStringLiteral("dataDock"), dataTabs, Qt::LeftDockWidgetArea);

    // The history lists the workspace's undo stack, and ". . ." labels its first row, the state
    // before any command.
    auto* history = new WidthHinted<QUndoView>(workSpace->undoStack());
    history->setEmptyLabel(QStringLiteral(". . ."));
    // A typical command text whole.
    history->hintWidth = itemViewTextWidth(
        history, QObject::tr("Move %1 from %2 to %3")
                     .arg(QStringLiteral("abm_remote.abmnui"), QStringLiteral("0.00"),
                          QStringLiteral("-7.25")));
    addDock(this, tr("History"), QStringLiteral("historyDock"), history, Qt::RightDockWidgetArea);
}

void MainWindow::createCentralWidget()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    // With no margins or spacing, the tabs and the bottom bar fill the central area edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tabs = new QTabWidget;
    tabs->setIconSize(QSize(32, 32));

    // Tab order is also the order in which the data reach the views.
    connectCentralWidget(tableCW);
    tabs->addTab(tableCW, QIcon(QStringLiteral(":/png/table.png")), tr("Tables"));
    connectCentralWidget(sCurvesCW);
    tabs->addTab(sCurvesCW, QIcon(QStringLiteral(":/png/curves.png")), tr("Sounding curves"));
    connectCentralWidget(pDiagramsCW);
    tabs->addTab(pDiagramsCW, QIcon(QStringLiteral(":/png/profiles.png")), tr("Profile diagrams"));
    connectCentralWidget(aSectionCW);
    tabs->addTab(aSectionCW, QIcon(QStringLiteral(":/png/section.png")), tr("Section"));

    // The bottom bar holds the IP window boxes and the data-type switch. Only the two boxes are
    // given to the workspace.
    bottomBar = new QWidget;
    auto* bar = new QHBoxLayout(bottomBar);
    auto* delayBox = new QSpinBox;
    delayBox->setObjectName(QStringLiteral("ipDelayBox"));
    auto* durationBox = new QSpinBox;
    durationBox->setObjectName(QStringLiteral("ipDurationBox"));
    auto* dataTypeBox = new QComboBox;
    dataTypeBox->setObjectName(QStringLiteral("zanDataTypeBox"));
    // Item 0 is resistivity and item 1 chargeability; switchZanDataType receives that index.
    dataTypeBox->addItem(tr("Resistivity"));
    dataTypeBox->addItem(tr("Chargeability"));
    bar->addWidget(new QLabel(tr("IP window delay [ms]:")));
    bar->addWidget(delayBox);
    bar->addWidget(new QLabel(tr("IP window duration [ms]:")));
    bar->addWidget(durationBox);
    bar->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Preferred));
    bar->addWidget(new QLabel(tr("Show data:")));
    bar->addWidget(dataTypeBox);

    // The tables show both quantities and do not follow the box. By
    // signature, as all of the window's connections are made.
    connect(dataTypeBox, SIGNAL(currentIndexChanged(int)), sCurvesCW, SLOT(switchZanDataType(int)));
    connect(dataTypeBox, SIGNAL(currentIndexChanged(int)), pDiagramsCW,
            SLOT(switchZanDataType(int)));
    connect(dataTypeBox, SIGNAL(currentIndexChanged(int)), aSectionCW,
            SLOT(switchZanDataType(int)));
    // The spin boxes get no range or value here; they are handed to the workspace as created.
    workSpace->setIpDelayBox(delayBox);
    workSpace->setIpDurationBox(durationBox);

    layout->addWidget(tabs);
    layout->addWidget(bottomBar);
    setCentralWidget(central);
}

// Each view receives both kinds of data, then sendCompleted so that it takes them in, and sends
// sample enabling and saving back to the workspace.
void MainWindow::connectCentralWidget(CentralWidget* view)
{
    // By signature, as all of the window's connections are made.
    connect(workSpace, SIGNAL(sendZanData(QList<const ZanUnit*>)), view,
            SLOT(onZanData(QList<const ZanUnit*>)));
    connect(workSpace, SIGNAL(sendTopData(QList<const TopUnit*>)), view,
            SLOT(onTopData(QList<const TopUnit*>)));
    connect(workSpace, SIGNAL(sendCompleted()), view, SLOT(acceptData()));
    connect(view, SIGNAL(sendEnableSamples(ManagersAndSamples, bool)), workSpace,
            SLOT(cmdEnableSamples(ManagersAndSamples, bool)));
    connect(view, SIGNAL(sendSaveSamples(ManagersAndSamples)), workSpace,
            SLOT(saveSamples(ManagersAndSamples)));
}

// The lists report names; a removal can race a selection, so a name that is
// gone (or of the other type) reaches the sheet as null, which shows the
// placeholder.
void MainWindow::onZanManagerSelected(QString managerName)
{
    // The lookup runs even for an empty name, whose result is then not used.
    const DataManager* m = workSpace->manager(managerName);
    if (managerName.isEmpty())
        zanManagerSettings->onNoManager();
    else
        zanManagerSettings->onZanManager(m ? m->asZanManager() : nullptr);
}

void MainWindow::onTopManagerSelected(QString managerName)
{
    const DataManager* m = workSpace->manager(managerName);
    if (managerName.isEmpty())
        topManagerSettings->onNoManager();
    else
        topManagerSettings->onTopManager(m ? m->asTopManager() : nullptr);
}

// Yes returns the outcome of the save, so a failed or cancelled save also stops the command.
// Closing the box, like Cancel, falls to the default branch.
bool MainWindow::askToSaveChanges()
{
    if (!workSpace->isModified())
        return true;
    switch (QMessageBox::question(this, QString(), tr("Project was modified. Save?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return onSaveProject(false);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::setProjectTitle()
{
    // Sets the title to "Terev 1.N - name" with the name the workspace reports now.
    setWindowTitle(programTitle() + QStringLiteral(" - ") + workSpace->projectName());
}

void MainWindow::onNewProject()
{
    if (!askToSaveChanges())
        return;
    // Reached only when the project was unmodified or the user chose to save it or to discard it.
    workSpace->clear();
    setProjectTitle();
}

bool MainWindow::onSaveProject(bool as)
{
    // Save as, or a project never saved, asks for a path and proposes the project name. A
    // cancelled dialog returns false, which askToSaveChanges treats as a stop.
    QString path = as ? QString() : workSpace->projectPath();
    if (path.isEmpty()) {
        FileDialogSetup setup;
        setup.title = tr("Save project");
        setup.nameFilters = QStringList(tr("Terev projects") + QStringLiteral(" (*") +
                                        projectExtension + QStringLiteral(")"));
        setup.proposedFile = workSpace->projectName();
        path = execFileDialog(this, setup).first();
        if (path.isEmpty())
            return false;
    }
    // On failure the stored path stays as it was, and the function returns false.
    if (!workSpace->saveProject(path)) {
        showWarning(this, tr("Warning!"), tr("Failed to save project."));
        return false;
    }
    setProjectTitle();
    workSpace->setProjectPath(path);
    return true;
}

bool MainWindow::onSaveProjectAs()
{
    return onSaveProject(true);
}

void MainWindow::onLoadProject()
{
    if (!askToSaveChanges())
        return;
    FileDialogSetup setup;
    setup.title = tr("Load project");
    setup.fileMode = QFileDialog::ExistingFile;
    setup.acceptMode = QFileDialog::AcceptOpen;
    setup.nameFilters = QStringList(tr("Terev projects") + QStringLiteral(" (*") +
                                    projectExtension + QStringLiteral(")"));
    const QString path = execFileDialog(this, setup).first();
    if (path.isEmpty())
        return;
    // The title is set even when loading fails, to the name the workspace then reports.
    if (!workSpace->loadProject(path))
        showWarning(this, tr("Warning!"), tr("Failed to load project."));
    setProjectTitle();
}

void MainWindow::aboutTerev()
{
    // A modal dialog without a parent, run and destroyed within this call.
    AboutTerev dialog(nullptr);
    dialog.exec();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The event is ignored first, so the window stays open when the user cancels. Otherwise the
    // base handler accepts it.
    event->ignore();
    if (!askToSaveChanges())
        return;
    QMainWindow::closeEvent(event);
}

void MainWindow::onInfoAvailable()
{
    // Yes starts the download; any other answer resets the checker.
    if (QMessageBox::question(this, QString(), tr("Update is available. Download?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        update->startDownload();
    else
        update->reset();
}

void MainWindow::onDownloadAvailable()
{
    FileDialogSetup setup;
    setup.title = tr("Save update");
    // The proposed name comes from the checker's version: version 13, for example, gives
    // "Terev_1.13.ZIP". Cancelling writes nothing and shows no warning.
    setup.proposedFile = QStringLiteral("Terev_1.%1.ZIP").arg(update->version);
    const QString path = execFileDialog(this, setup).first();
    if (path.isEmpty())
        return;
    if (!saveUpdateArchive(path, update->data))
        showWarning(this, tr("Warning!"), tr("Failed to save update."));
}

void MainWindow::onNoUpdate()
{
    // Shown on sendNoUpdate with only an OK button.
    QMessageBox::information(this, QString(), tr("No updates available."), QMessageBox::Ok);
}

void MainWindow::onUpdateFailed()
{
    showWarning(this, tr("Warning!"), tr("Failed to check for updates."));
}
