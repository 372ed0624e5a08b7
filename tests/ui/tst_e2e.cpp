// The whole program as a user drives it, under an X server: instrument files
// to exported inversion files without leaving the window. Runs in the locale
// of the environment (LANG), so every text is looked up through the catalogue.
#include "asectioncw.h"
#include "canvasevents.h"
#include "connectwarnings.h"
#include "constants.h"
#include "fixturewriter.h"
#include "mainwindow.h"
#include "managermenu.h"
#include "modalanswerer.h"
#include "pdiagramscw.h"
#include "qtvariantproperty.h"
#include "scurvescw.h"
#include "topmanagersettings.h"
#include "sectionimagethread.h"
#include "startup.h"
#include "tablecw.h"
#include "testfiles.h"
#include "update.h"
#include "windowwatchdog.h"
#include "workspace.h"
#include "zanmanager.h"
#include "zanmanagersettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUndoView>
#include <QXmlStreamReader>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <memory>

namespace {

QString T(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// A Wenner line of 48 electrodes, 2 m apart, eight levels, with a resistive
// body under the middle of the line.
QByteArray wennerLine()
{
    D2dHeader header;
    header.arrayCode = 0;
    header.spacingMm = 2000;
    QVector<D2dRecord> records;
    for (quint32 n = 1; n <= 8; ++n) {
        for (quint32 a = 1; a + 3 * n <= 48; ++a) {
            D2dRecord r;
            r.a = a;
            r.m = a + n;
            r.n = a + 2 * n;
            r.b = a + 3 * n;
            const double middle = std::abs(double(a) + 1.5 * n - 24.0) + std::abs(n - 4.0);
            r.rxVoltage = quint32(1000.0 * (40.0 + 400.0 / (1.0 + middle)) / n);
            r.txCurrent = 100000;
            r.ipIntegral = 1000 * (5 + a % 7);
            r.quality = 500;
            records << r;
        }
    }
    return d2dBytes(header, records);
}

// A dipole-dipole line in metres further along the profile.
QByteArray dipoleLine()
{
    QVector<AbmnuiLine> lines;
    for (int n = 1; n <= 3; ++n)
        for (int i = 0; i + n + 2 <= 12; ++i)
            lines << abmnuiLine(i, i + 1, i + n + 1, i + n + 2, 20.0 + 3.0 * ((i + n) % 4) / n, 50.0);
    return abmnuiBytes(lines);
}

QByteArray ground()
{
    QVector<QPair<double, double>> points;
    for (int i = 0; i <= 50; ++i)
        points << qMakePair(2.0 * i, 100.0 + 4.0 * std::sin(i / 8.0));
    return topBytes(points);
}

int enabledSamples(WorkSpace* ws)
{
    int n = 0;
    for (const char* name : {"line.d2d", "dd.abmnui"})
        if (auto* m = dynamic_cast<const ZanManager*>(ws->manager(name)))
            for (const ZanUnit& u : m->units())
                n += u.enabled ? 1 : 0;
    return n;
}

QStringList listNames(ManagerMenu* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// The lasso as a rectangle around the left part of a plot's drawn points.
QVector<QPointF> leftPart(const QRectF& drawn, bool logY)
{
    const double x0 = drawn.left() - 0.1 * drawn.width() - 0.01;
    const double x1 = drawn.left() + 0.4 * drawn.width();
    const double y0 = logY ? drawn.top() / 2 : drawn.top() - 0.1 * drawn.height() - 0.01;
    const double y1 = logY ? drawn.bottom() * 2 : drawn.bottom() + 0.1 * drawn.height() + 0.01;
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadInstrumentFiles();
    void loadTopography();
    void dockWidthsAtStartUp();
    void pictureOfLoadedSurvey();
    void editSheet();
    void undoAndRedo();
    void ipWindowAndShownData();
    void disableFromTableMenu();
    void lassoOnEachPlot();
    void saveSamplesFromSection();
    void filters();
    void exports();
    void projectRoundTrip();
    void screenshots();
    void about();
    void checkForUpdates();
    void closeWithCancel();

private:
    void expectFileDialog(const QString& path, const QString& nameFilter = QString());
    QTabWidget* tabs() const { return window->centralWidget()->findChild<QTabWidget*>(); }
    void trigger(const char* text) const;
    void showTab(int index);
    void waitForSection();
    // One picture per tab under the build tree, for review.
    void saveTabPictures(const QString& stage);

    ConnectWarningGuard connectGuard;
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    WorkSpace* ws = nullptr;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<UnexpectedModals> unexpected;
    QString shots;
};

void TestEndToEnd::trigger(const char* text) const
{
    QAction* action = windowAction(window.get(), T("MainWindow", text));
    QVERIFY2(action, text);
    action->trigger();
}

void TestEndToEnd::expectFileDialog(const QString& path, const QString& nameFilter)
{
    answerer->handle([path, nameFilter](QWidget* modal) {
        auto* fd = qobject_cast<QFileDialog*>(modal);
        if (!fd) {
            modal->close();
            return;
        }
        if (!nameFilter.isEmpty())
            fd->selectNameFilter(nameFilter);
        fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(fd)->accept();
    });
}

void TestEndToEnd::showTab(int index)
{
    // A bare X server has no window manager to give the window the keyboard
    // focus. Without it, a closed popup or dialog leaves the focus on the root
    // window, and the toolkit deactivates the application a moment later,
    // closing whatever popup (a lasso's menu) is open by then. With the window
    // focused, the focus comes back to it instead.
    window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    tabs()->setCurrentIndex(index);
    QWidget* view = tabs()->widget(index);
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), 5000);
    QCoreApplication::processEvents();
}

void TestEndToEnd::waitForSection()
{
    auto* section = window->findChild<ASectionCW*>();
    QTRY_VERIFY_WITH_TIMEOUT(!section->worker()->isRunning(), 20000);
    // The finished image is taken over from a queued signal; the colour bar's
    // new width then asks for a layout, which must settle before pixels of
    // the canvas are worked out.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

void TestEndToEnd::initTestCase()
{
    QVERIFY(dir.isValid());
    shots = qEnvironmentVariable("TEREV_SCREENSHOTS", dir.path());
    QDir().mkpath(shots);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    QElapsedTimer started;
    started.start();
    startTerev(*qApp, QLocale::system().name());
    window.reset(new MainWindow);
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    qInfo("window shown %lld ms after start-up began", started.elapsed());
    if (window->width() < 1200)
        window->resize(1400, 900); // a bare X server has no window manager to maximise
    ws = window->projectWorkSpace();

    if (QLocale::system().name().startsWith(QLatin1String("ru")))
        QCOMPARE(window->menuBar()->actions().first()->text(), QString::fromUtf8("Проект"));
    else
        QCOMPARE(window->menuBar()->actions().first()->text(), QStringLiteral("Project"));

    QVERIFY(writeFixture(dir.filePath("line.d2d"), wennerLine()));
    QVERIFY(writeFixture(dir.filePath("dd.abmnui"), dipoleLine()));
    QVERIFY(writeFixture(dir.filePath("ground.top"), ground()));
    setFileDialogDir(dir.path());
    answerer.reset(new ModalAnswerer);
    unexpected.reset(new UnexpectedModals(*answerer));
}

void TestEndToEnd::cleanupTestCase()
{
    if (unexpected)
        QCOMPARE(unexpected->seen(), QStringList());
    window.reset();
}

// Both instrument files through the file and import dialogs: both ticked,
// the sounding file mirrored and placed at 94 m (so that it covers 0 to 94 m
// again), the text file placed at 30 m.
void TestEndToEnd::loadInstrumentFiles()
{
    answerer->chooseFiles({dir.filePath("line.d2d"), dir.filePath("dd.abmnui")});
    answerer->handle([](QWidget* loader) {
        const auto positions = loader->findChildren<QDoubleSpinBox*>();
        const auto boxes = loader->findChildren<QCheckBox*>(); // load, rotate per row
        if (positions.size() != 2 || boxes.size() != 4) {
            static_cast<QDialog*>(loader)->reject();
            return;
        }
        boxes[0]->setChecked(true);
        boxes[1]->setChecked(true);
        boxes[2]->setChecked(true);
        positions[0]->setValue(94.0);
        positions[1]->setValue(30.0);
        static_cast<QDialog*>(loader)->accept();
    });
    trigger("Load resistivity && ip data files");
    QVERIFY(answerer->allAnswered());

    auto* list = window->findChild<ManagerMenu*>("zanManagerMenu");
    QCOMPARE(listNames(list), QStringList() << "dd.abmnui" << "line.d2d");
    QVERIFY(ws->manager("line.d2d")->isRotated());
    QCOMPARE(ws->manager("line.d2d")->position(), 94.0);
    QCOMPARE(ws->manager("dd.abmnui")->position(), 30.0);
    const int all = enabledSamples(ws);
    QVERIFY(all > 60);
    QCOMPARE(window->findChild<TableCW*>()->sampleModel()->rowCount(), all);
    QCOMPARE(ws->undoStack()->count(), 2);
}

void TestEndToEnd::loadTopography()
{
    answerer->chooseFiles({dir.filePath("ground.top")});
    answerer->accept();
    trigger("Load topography data files");
    QVERIFY(answerer->allAnswered());
    QCOMPARE(listNames(window->findChild<ManagerMenu*>("topManagerMenu")), QStringList() << "ground.top");
    QCOMPARE(window->findChild<TableCW*>()->pointModel()->rowCount(), 51);
}

namespace {

// The text of the cell, or of its spin box, when the view cuts it: the cell
// is narrower than the text with its margins or reaches out of the viewport.
QStringList cutCells(const QAbstractItemView* view, const QModelIndex& index, int column)
{
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    QStringList cut;
    const QModelIndex cell = index.sibling(index.row(), column);
    const QString text = cell.data().toString();
    const QRect rect = view->visualRect(cell);
    if (view->fontMetrics().horizontalAdvance(text) + margins > rect.width()
        || rect.right() > view->viewport()->rect().right())
        cut << text;
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(view->indexWidget(cell))) {
        const QLineEdit* edit = spin->findChild<QLineEdit*>();
        if (edit->fontMetrics().horizontalAdvance(spin->text()) + 4 > edit->width()
            || spin->geometry().right() > view->viewport()->rect().right())
            cut << spin->text(); // 4: the line edit's own text margins
    }
    return cut;
}

// Every cell under parent, child rows included.
QStringList cutCells(const QAbstractItemView* view, const QModelIndex& parent = QModelIndex())
{
    QStringList cut;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        for (int c = 0; c < model->columnCount(parent); ++c)
            cut << cutCells(view, index, c);
        cut << cutCells(view, index);
    }
    return cut;
}

} // namespace

// As the window comes up, the Data dock shows both tab labels and the sheets of
// the survey whole, the History dock a typical command, and the views keep
// most of the width.
void TestEndToEnd::dockWidthsAtStartUp()
{
    auto* dataTabs = window->findChild<QDockWidget*>("dataDock")->findChild<QTabWidget*>();
    QTabBar* bar = dataTabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        QVERIFY2(bar->rect().contains(tab)
                     && tab.width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i))
                                           + bar->iconSize().width(),
                 qPrintable(bar->tabText(i)));
    }
    for (const QToolButton* scroll : bar->findChildren<QToolButton*>())
        QVERIFY(!scroll->isVisible());

    auto* list = window->findChild<ManagerMenu*>("zanManagerMenu");
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        QCoreApplication::processEvents();
        const auto* sheet = window->findChild<ZanManagerSettings*>()->findChild<QTreeWidget*>();
        const QStringList cut = cutCells(sheet);
        QVERIFY2(cut.isEmpty(), qPrintable(list->item(row)->text() + ": " + cut.join(" | ")));
    }
    dataTabs->setCurrentIndex(1);
    window->findChild<ManagerMenu*>("topManagerMenu")->setCurrentRow(0);
    QCoreApplication::processEvents();
    const QStringList cut = cutCells(window->findChild<TopManagerSettings*>()->findChild<QTreeWidget*>());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
    dataTabs->setCurrentIndex(0);

    auto* history = window->findChild<QUndoView*>();
    const QString typical = QObject::tr("Move %1 from %2 to %3").arg("abm_remote.abmnui", "0.00", "-7.25");
    const int margins =
        2 * (history->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, history) + 1);
    QVERIFY2(history->fontMetrics().horizontalAdvance(typical) + margins
                 <= history->viewport()->width() - history->verticalScrollBar()->sizeHint().width(),
             qPrintable(typical));
    QVERIFY(cutCells(history).isEmpty());

    QVERIFY2(tabs()->width() > window->width() / 2, qPrintable(QString::number(tabs()->width())));
}

// Pictures of every tab with the survey as loaded; the section, fitted, is
// the picture of the README.
void TestEndToEnd::pictureOfLoadedSurvey()
{
    window->findChild<ManagerMenu*>("zanManagerMenu")->setCurrentRow(1);
    saveTabPictures(QStringLiteral("loaded"));
    for (QPushButton* b : tabs()->widget(3)->findChildren<QPushButton*>())
        if (b->text() == T("ASectionCW", "Fit"))
            b->click();
    waitForSection();
    const QString file = QStringLiteral("%1/mainwindow-%2.png").arg(shots, QLocale::system().name());
    QVERIFY(window->grab().save(file));

    // The rest of the run in the window size it was written for: on the bare
    // X server a lasso menu of a window covering the whole screen is now and
    // then closed before it is answered.
    window->resize(1400, 900);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(1400, 900), 5000);
}

// Select a data set and move it through its sheet, as the position editor does.
void TestEndToEnd::editSheet()
{
    auto* list = window->findChild<ManagerMenu*>("zanManagerMenu");
    list->setCurrentRow(1); // line.d2d
    auto* sheet = window->findChild<ZanManagerSettings*>();
    QtProperty* position = nullptr;
    QtVariantPropertyManager* options = nullptr;
    for (auto* manager : sheet->findChildren<QtVariantPropertyManager*>())
        for (QtProperty* p : manager->properties())
            if (p->propertyName() == QObject::tr("Position, m")) {
                position = p;
                options = manager;
            }
    QVERIFY(position);
    options->setValue(position, 96.0);
    QCOMPARE(ws->manager("line.d2d")->position(), 96.0);
    QCOMPARE(ws->undoStack()->count(), 4);
    // The list selected the row again and the sheet shows the new value.
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(options->value(position).toDouble(), 96.0);
}

void TestEndToEnd::undoAndRedo()
{
    trigger("Undo");
    QCOMPARE(ws->manager("line.d2d")->position(), 94.0);
    trigger("Redo");
    QCOMPARE(ws->manager("line.d2d")->position(), 96.0);

    // A click in the history goes back to the state after the first load.
    auto* history = window->findChild<QUndoView*>();
    QVERIFY(history);
    const QModelIndex first = history->model()->index(1, 0);
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(first).center());
    QCOMPARE(ws->undoStack()->index(), 1);
    QVERIFY(!ws->manager("dd.abmnui"));
    const QModelIndex last = history->model()->index(ws->undoStack()->count(), 0);
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(last).center());
    QCOMPARE(ws->undoStack()->index(), ws->undoStack()->count());
    QCOMPARE(ws->manager("line.d2d")->position(), 96.0);
}

void TestEndToEnd::ipWindowAndShownData()
{
    auto* delay = window->findChild<QSpinBox*>("ipDelayBox");
    delay->setFocus();
    delay->selectAll();
    QTest::keyClicks(delay, "40");
    QTest::keyClick(delay, Qt::Key_Enter);
    QCOMPARE(ws->currentIpWindow().start, 40.0);
    QCOMPARE(ws->currentIpWindow().end, 100.0);
    auto* line = dynamic_cast<const ZanManager*>(ws->manager("line.d2d"));
    QCOMPARE(line->units().first().ipData.window.start, 40.0);

    auto* box = window->findChild<QComboBox*>("zanDataTypeBox");
    box->setCurrentIndex(1);
    QCOMPARE(window->findChild<SCurvesCW*>()->shownZanDataType(), 1);
    QCOMPARE(window->findChild<ASectionCW*>()->shownZanDataType(), 1);
    box->setCurrentIndex(0);
    QCOMPARE(window->findChild<PDiagramsCW*>()->shownZanDataType(), 0);
}

void TestEndToEnd::disableFromTableMenu()
{
    showTab(0);
    auto* table = window->findChild<TableCW*>();
    QTableView* view = table->sampleView();
    view->selectRow(0);
    view->selectionModel()->select(view->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const int before = enabledSamples(ws);
    answerer->triggerMenuAction(T("TableCW", "Disable"));
    const QPoint at = view->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, view->viewport()->mapTo(table, at),
                            view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table, &event);
    QVERIFY(answerer->allAnswered());
    QCOMPARE(enabledSamples(ws), before - 2);
}

// A lasso around the left part of the drawn points on every plot view.
void TestEndToEnd::lassoOnEachPlot()
{
    auto* curves = window->findChild<SCurvesCW*>();
    showTab(1);
    int before = enabledSamples(ws);
    drawLasso(curves->plotWidget(), leftPart(curves->dotsCurve()->boundingRect(), true));
    QVERIFY(enabledSamples(ws) < before);
    QVERIFY(enabledSamples(ws) > 0);

    auto* diagrams = window->findChild<PDiagramsCW*>();
    showTab(2);
    QRectF drawn;
    for (QwtPlotCurve* c : diagrams->levelCurves())
        if (c->dataSize() > 0)
            drawn = drawn.isNull() ? c->boundingRect() : drawn.united(c->boundingRect());
    before = enabledSamples(ws);
    drawLasso(diagrams->plotWidget(), leftPart(drawn, false));
    QVERIFY(enabledSamples(ws) < before);

    auto* section = window->findChild<ASectionCW*>();
    showTab(3);
    waitForSection();
    before = enabledSamples(ws);
    answerer->triggerMenuAction(T("ASectionCW", "Remove resistivity && ip samples"));
    drawLasso(section->plotWidget(), leftPart(section->sectionPointsCurve()->boundingRect(), false));
    QVERIFY(answerer->allAnswered());
    QVERIFY(enabledSamples(ws) < before);
}

// The section's lasso menu shows the samples as a depth curve and saves them.
void TestEndToEnd::saveSamplesFromSection()
{
    auto* section = window->findChild<ASectionCW*>();
    showTab(3);
    waitForSection();
    const QString picked = dir.filePath("picked.csv");
    QRectF drawn = section->sectionPointsCurve()->boundingRect();
    drawn.setLeft(drawn.center().x());
    answerer->triggerMenuAction(T("ASectionCW", "Save resistivity && ip samples"));
    // The quick curve dialog, pictured for review, then its "Save".
    answerer->handle([this](QWidget* w) {
        const QString file =
            QStringLiteral("%1/quickcurve-%2.png").arg(shots, QLocale::system().name());
        QCoreApplication::processEvents(); // the plot's first replot, as shown
        const bool saved = w->grab().save(file);
        static_cast<QDialog*>(w)->accept();
        QVERIFY(saved);
    });
    expectFileDialog(picked);
    drawLasso(section->plotWidget(), leftPart(drawn, false));
    QVERIFY(answerer->allAnswered());
    const QList<QByteArray> lines = readFile(picked).split('\n');
    QVERIFY(lines.size() > 2);
    QVERIFY(lines.at(1).contains(','));
}

void TestEndToEnd::filters()
{
    answerer->accept();
    trigger("Range");
    QVERIFY(answerer->allAnswered());
    trigger("IP curve");
    QCOMPARE(unexpected->seen(), QStringList());
}

// Res2DInv, ERTLab and CSV through "Export project", then KML.
void TestEndToEnd::exports()
{
    struct Export
    {
        const char* filter;
        const char* file;
    };
    for (const Export& e : {Export{"Res2DInv data files", "survey.dat"},
                            Export{"ERTLab data files", "survey.data"},
                            Export{"Excel data files", "survey.csv"}}) {
        const QString suffix = QString(e.file).section('.', 1);
        expectFileDialog(dir.filePath(e.file), T("WorkSpace", e.filter) + " (*." + suffix + ")");
        trigger("Export project");
        QVERIFY(answerer->allAnswered());
    }
    expectFileDialog(dir.filePath("survey.kml"));
    trigger("Create KML file");
    QVERIFY(answerer->allAnswered());
    QCOMPARE(unexpected->seen(), QStringList());

    // Res2DInv: a title line, then numbers.
    const QList<QByteArray> dat = readFile(dir.filePath("survey.dat")).split('\n');
    QVERIFY(dat.size() > 20);
    bool number = false;
    dat.at(1).trimmed().toDouble(&number);
    QVERIFY(number);
    // ERTLab: CR LF lines with numeric fields.
    const QByteArray data = readFile(dir.filePath("survey.data"));
    QVERIFY(data.contains("\r\n"));
    QVERIFY(data.split('\n').size() > 20);
    // CSV: a header and one line per enabled sample at least.
    const QList<QByteArray> csv = readFile(dir.filePath("survey.csv")).split('\n');
    QVERIFY(csv.size() > enabledSamples(ws));
    QVERIFY(csv.first().contains(';'));
    // KML: well-formed XML.
    QXmlStreamReader kml(readFile(dir.filePath("survey.kml")));
    while (!kml.atEnd())
        kml.readNext();
    QVERIFY2(!kml.hasError(), qPrintable(kml.errorString()));
}

// Save, new, load: the same data sets, samples and IP window come back.
void TestEndToEnd::projectRoundTrip()
{
    const QString path = dir.filePath("survey.tvx");
    const int enabled = enabledSamples(ws);
    const double position = ws->manager("line.d2d")->position();
    expectFileDialog(path);
    trigger("Save project as...");
    QVERIFY(answerer->allAnswered());
    QVERIFY(!ws->isModified());
    QVERIFY(window->windowTitle().endsWith(" - survey"));

    trigger("New project");
    QCOMPARE(window->findChild<ManagerMenu*>("zanManagerMenu")->count(), 0);
    QCOMPARE(window->findChild<TableCW*>()->sampleModel()->rowCount(), 0);
    QVERIFY(window->windowTitle().endsWith(T("WorkSpace", "New project")));

    expectFileDialog(path);
    trigger("Load project");
    QVERIFY(answerer->allAnswered());
    QCOMPARE(listNames(window->findChild<ManagerMenu*>("zanManagerMenu")),
             QStringList() << "dd.abmnui" << "line.d2d");
    QCOMPARE(listNames(window->findChild<ManagerMenu*>("topManagerMenu")), QStringList() << "ground.top");
    QCOMPARE(enabledSamples(ws), enabled);
    QCOMPARE(ws->manager("line.d2d")->position(), position);
    QCOMPARE(window->findChild<QSpinBox*>("ipDelayBox")->value(), 40);
    QCOMPARE(window->findChild<QSpinBox*>("ipDurationBox")->value(), 60);
    QCOMPARE(ws->currentIpWindow().start, 40.0);
    QVERIFY(window->windowTitle().endsWith(" - survey"));
}

void TestEndToEnd::saveTabPictures(const QString& stage)
{
    const QString locale = QLocale::system().name();
    for (int i = 0; i < tabs()->count(); ++i) {
        showTab(i);
        if (i == 3)
            waitForSection();
        const QString file =
            QStringLiteral("%1/e2e-%2-%3-tab%4.png").arg(shots, locale, stage).arg(i);
        QVERIFY(window->grab().save(file));
    }
}

// The edited survey after its way through the project file, for review.
void TestEndToEnd::screenshots()
{
    saveTabPictures(QStringLiteral("edited"));
}

void TestEndToEnd::about()
{
    QString caption;
    answerer->handle([&caption](QWidget* dialog) {
        caption = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->accept();
    });
    trigger("About Terev");
    QVERIFY(answerer->allAnswered());
    QCOMPARE(caption, T("AboutTerev", "About Terev"));
}

// Against a loopback FTP server: a newer release is offered, downloaded and
// saved with its exact bytes.
void TestEndToEnd::checkForUpdates()
{
    QTemporaryDir folder;
    const int newer = releaseNumber + 1;
    QByteArray archive("PK\x03\x04", 4);
    for (int i = 0; i < 5000; ++i)
        archive.append(char(i * 31));
    QVERIFY(writeFile(folder.filePath("info.txt"), QByteArray::number(newer) + "\n"));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Terev_1.%1.ZIP").arg(newer)), archive));

    QProcess server;
    server.start(QStringLiteral(TEREV_PYTHON3), {QStringLiteral(TEREV_FTP_SERVER), folder.path()});
    QVERIFY(server.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() != QProcess::Running, 10000);
    const int port = server.readLine().trimmed().toInt();
    QVERIFY2(port > 0, server.readAllStandardError().constData());
    setUpdateBaseUrl(QStringLiteral("ftp://127.0.0.1:%1/").arg(port));

    const QString saved = dir.filePath("update.zip");
    answerer->pressButton(QMessageBox::Yes);
    expectFileDialog(saved);
    trigger("Check for updates");
    QTRY_VERIFY_WITH_TIMEOUT(answerer->allAnswered() && QFile::exists(saved), 20000);
    QCOMPARE(readFile(saved), archive);
    QCOMPARE(answerer->messages().last(), T("MainWindow", "Update is available. Download?"));
    server.kill();
    server.waitForFinished(5000);
}

// Close with a modified project: Cancel keeps the window, No closes it.
void TestEndToEnd::closeWithCancel()
{
    window->findChild<ManagerMenu*>("topManagerMenu")->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(ws->isModified());
    answerer->pressButton(QMessageBox::Cancel);
    QVERIFY(!window->close());
    QVERIFY(answerer->allAnswered());
    QVERIFY(window->isVisible());
    QCOMPARE(answerer->messages().last(), T("MainWindow", "Project was modified. Save?"));

    answerer->pressButton(QMessageBox::No);
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
