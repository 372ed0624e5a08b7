#pragma once

#include <QMainWindow>

class ASectionCW;
class CentralWidget;
class ManagerMenu;
class PDiagramsCW;
class QCloseEvent;
class SCurvesCW;
class TableCW;
class TopManagerSettings;
class Update;
class WorkSpace;
class ZanManagerSettings;

// The program's only window. It owns the project document, the data-set lists
// and sheets, the four views and the update checker, wires them together and
// carries the project commands. It holds no project data of its own.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // For the tests and the benchmarks.
    WorkSpace* projectWorkSpace() const { return workSpace; }
    Update* updateChecker() const { return update; }

private slots:
    void onZanManagerSelected(QString managerName);
    void onTopManagerSelected(QString managerName);
    void onNewProject();
    bool onSaveProject(bool as = false);
    bool onSaveProjectAs();
    void onLoadProject();
    void aboutTerev();
    void closeEvent(QCloseEvent* event) override;
    void onInfoAvailable();
    void onDownloadAvailable();
    void onNoUpdate();
    void onUpdateFailed();

private:
    void createMenus();
    void createDockWidgets();
    void createCentralWidget();
    void connectCentralWidget(CentralWidget* view);
    // Asks whether to save a modified project; true when the command may go on.
    bool askToSaveChanges();
    void setProjectTitle();

    WorkSpace* workSpace;
    ManagerMenu* zanManagerMenu;
    ManagerMenu* topManagerMenu;
    ZanManagerSettings* zanManagerSettings;
    TopManagerSettings* topManagerSettings;
    TableCW* tableCW;
    SCurvesCW* sCurvesCW;
    PDiagramsCW* pDiagramsCW;
    ASectionCW* aSectionCW;
    QWidget* bottomBar = nullptr;
    Update* update;
};
