/*
 * Tests the plot view's building blocks without the main window. The lasso state machine is fed
 * synthetic events, the magnifier's rescale and wheel zoom are measured, the view's switch slots
 * are called through the meta-object, the rubber band pen must follow the machine's close signal,
 * and the string signatures the main window connects by must match. RecordingView puts the base
 * view's plot in a layout with fixed scales and records what reaches its overridden slots;
 * FakeWorkSpace mirrors the workspace's signatures. A warning guard made once in initTestCase
 * covers every test, and one test draws whole lassos on a shown window through the canvas event
 * helpers.
 */
#include "canvasevents.h"
#include "connectwarnings.h"
#include "constants.h"
#include "datamanager.h"
#include "plotcentralwidget.h"
#include "xplotpicker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <qwt_event_pattern.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>

// Forward declarations suffice: the units appear only as pointers in signal and slot signatures.
class TopUnit;
class ZanUnit;

namespace {
// A plot view that records what reaches its slots. The plot has fixed
// scales, 0..100 across and -50..50 up.
class RecordingView : public PlotCentralWidget
{
    Q_OBJECT
public:
    RecordingView()
    {
        // The base class provides plot; putting it in a layout gives it the widget's size once
        // shown. Both axes span 100 units, which keeps pixel-to-value conversions predictable.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(plot);
        plot->setAxisScale(QwtPlot::xBottom, 0.0, 100.0);
        plot->setAxisScale(QwtPlot::yLeft, -50.0, 50.0);
    }

    // Every polygon the picker delivers, in scale values, in arrival order.
    QList<QVector<QPointF>> selections;
    // One entry per data slot call: "zan N" or "top N" with the list's length, and "accept" for
    // the completion call.
    QStringList calls;

    // Emits the base view's edit signal with false, so a connected receiver sees its flag change
    // from the default true.
    void sendEdit(const ManagersAndSamples& m) { emit sendEnableSamples(m, false); }

protected:
    void onPickerSelected(const QVector<QPointF>& points) override { selections << points; }
    void onZanData(const QList<const ZanUnit*>& d) override { calls << QStringLiteral("zan %1").arg(d.size()); }
    void onTopData(const QList<const TopUnit*>& d) override { calls << QStringLiteral("top %1").arg(d.size()); }
    void acceptData() override { calls << QStringLiteral("accept"); }
};

// Stands in for the workspace's side of the wiring, spelled as it spells it.
class FakeWorkSpace : public QObject
{
    Q_OBJECT
public:
    ManagersAndSamples edited;
    // Starts true so that receiving false is visible.
    bool enabled = true;

signals:
    void sendZanData(QList<const ZanUnit*>);
    void sendTopData(QList<const TopUnit*>);
    void sendCompleted();

private slots:
    // Private, yet still reachable through a string-based connection.
    void cmdEnableSamples(ManagersAndSamples m, bool e)
    {
        edited = m;
        enabled = e;
    }
};

// The magnifier's rescale as the gestures call it.
class OpenMagnifier : public XPlotMagnifier
{
public:
    using XPlotMagnifier::XPlotMagnifier;
    using XPlotMagnifier::rescale;
};

double axisWidth(const QwtPlot& plot, int axis)
{
    // The current scale division's span: 100 for the 0..100 scale.
    return plot.axisScaleDiv(axis).range();
}

// "P x y" left press, "R" right press, "C" middle press, "U" left release,
// "D" left double click, "M" move, "K" a key press.
QEvent* makeEvent(const QString& step)
{
    // The first letter picks the kind; a key press carries no coordinates, so it returns before
    // parts 1 and 2 are read.
    const QStringList parts = step.split(QLatin1Char(' '));
    const QChar kind = parts.at(0).at(0);
    if (kind == QLatin1Char('K'))
        return new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    const QPointF pos(parts.at(1).toDouble(), parts.at(2).toDouble());
    QEvent::Type type = QEvent::MouseButtonPress;
    Qt::MouseButton button = Qt::LeftButton;
    switch (kind.toLatin1()) {
    case 'R': button = Qt::RightButton; break;
    case 'C': button = Qt::MiddleButton; break;
    case 'U': type = QEvent::MouseButtonRelease; break;
    case 'D': type = QEvent::MouseButtonDblClick; break;
    case 'M': type = QEvent::MouseMove; button = Qt::NoButton; break;
    default: break;
    }
    // Only a press reports its button as held; releases, double clicks and moves report no held
    // buttons.
    return new QMouseEvent(type, pos, pos, button, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                           Qt::NoModifier);
}

QString commandLetters(const QList<QwtPickerMachine::Command>& commands)
{
    QString s;
    for (QwtPickerMachine::Command c : commands)
        s += QStringLiteral("BAMRE").at(int(c));
    return s;
}

// The coordinate the machine keeps in both its first and last point while no lasso is drawn.
const QPoint idle(XPlotPickerMachine::idleCoordinate, XPlotPickerMachine::idleCoordinate);
} // namespace

class TestViewBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void lassoMachine_data();
    void lassoMachine();

    void magnifierRescale_data();
    void magnifierRescale();
    void wheelForwardZoomsIn();

    void switchesReportChange_data();
    void switchesReportChange();
    void closePenFollowsSoClose();
    void wiringBySignature();

    void lassoOnShownPlot();
    void iconsLoad();

private:
    // Created in initTestCase and kept until the test object is destroyed, so every test runs
    // under it.
    QScopedPointer<ConnectWarningGuard> guard;
};

void TestViewBase::initTestCase()
{
    guard.reset(new ConnectWarningGuard);
}

void TestViewBase::lassoMachine_data()
{
    QTest::addColumn<QStringList>("steps");
    // Commands of each step: B Begin, A Append, M Move, E End.
    QTest::addColumn<QStringList>("commands");
    // Every sendSoClose value in order: t true, f false.
    QTest::addColumn<QString>("soClose");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("last");

    // A first left press begins and appends twice: the vertex and a rubber vertex that follows the
    // pointer. State 1 means drawing.
    QTest::newRow("first press starts with a rubber vertex")
        << QStringList{"P 10 10"} << QStringList{"BAA"} << "" << 1 << QPoint(10, 10) << QPoint(10, 10);
    QTest::newRow("positions round to the nearest pixel")
        << QStringList{"P 10.6 9.4"} << QStringList{"BAA"} << "" << 1 << QPoint(11, 9) << QPoint(11, 9);
    // A press on the last vertex's pixel is dropped before any closing check, so it neither adds
    // nor closes.
    QTest::newRow("click on the first pixel again adds nothing")
        << QStringList{"P 10 10", "P 10 10"} << QStringList{"BAA", ""} << "" << 1 << QPoint(10, 10)
        << QPoint(10, 10);
    QTest::newRow("click on the last vertex adds nothing")
        << QStringList{"P 10 10", "P 50 50", "P 50 50"} << QStringList{"BAA", "A", ""} << "" << 1
        << QPoint(10, 10) << QPoint(50, 50);
    // The closing square reaches 4 px each way from the first point: a press there appends and
    // ends, and the machine returns to state 0 with both points idle. At 5 px right or below it
    // only appends.
    QTest::newRow("4 px right and below closes (square)")
        << QStringList{"P 10 10", "P 50 10", "P 14 14"} << QStringList{"BAA", "A", "AE"} << "" << 0
        << idle << idle;
    QTest::newRow("4 px left and above closes")
        << QStringList{"P 10 10", "P 50 10", "P 6 6"} << QStringList{"BAA", "A", "AE"} << "" << 0 << idle
        << idle;
    QTest::newRow("5 px right does not close")
        << QStringList{"P 10 10", "P 50 10", "P 15 10"} << QStringList{"BAA", "A", "A"} << "" << 1
        << QPoint(10, 10) << QPoint(15, 10);
    QTest::newRow("5 px below does not close")
        << QStringList{"P 10 10", "P 50 10", "P 10 15"} << QStringList{"BAA", "A", "A"} << "" << 1
        << QPoint(10, 10) << QPoint(10, 15);
    // The square closes even when only the first vertex exists.
    QTest::newRow("immediate second click in the square closes")
        << QStringList{"P 10 10", "P 12 11"} << QStringList{"BAA", "AE"} << "" << 0 << idle << idle;
    QTest::newRow("a closed lasso lets a new one start")
        << QStringList{"P 10 10", "P 12 11", "P 30 30"} << QStringList{"BAA", "AE", "BAA"} << "" << 1
        << QPoint(30, 30) << QPoint(30, 30);
    QTest::newRow("moves while idle send nothing")
        << QStringList{"M 5 5", "M 10 10"} << QStringList{"", ""} << "" << 0 << idle << idle;
    // While drawing, each move sends Move and reports whether the pointer is in the square:
    // (12,12) yes, (30,30) no, (13,6) at 3 and 4 px yes, (10,15) at 5 px no, giving "tftf".
    QTest::newRow("moves while drawing report the square")
        << QStringList{"P 10 10", "M 12 12", "M 30 30", "M 13 6", "M 10 15"}
        << QStringList{"BAA", "M", "M", "M", "M"} << "tftf" << 1 << QPoint(10, 10) << QPoint(10, 10);
    // Moves leave the last vertex alone; only the press at (40,40) changes it, and both moves lie
    // outside the square.
    QTest::newRow("moves keep the last vertex")
        << QStringList{"P 10 10", "M 40 40", "P 40 40", "M 60 60"} << QStringList{"BAA", "M", "A", "M"}
        << "ff" << 1 << QPoint(10, 10) << QPoint(40, 40);
    QTest::newRow("other buttons start nothing")
        << QStringList{"R 10 10", "C 20 20"} << QStringList{"", ""} << "" << 0 << idle << idle;
    QTest::newRow("other buttons add nothing while drawing")
        << QStringList{"P 10 10", "R 50 50", "C 12 12"} << QStringList{"BAA", "", ""} << "" << 1
        << QPoint(10, 10) << QPoint(10, 10);
    // Only left presses act: releases, double clicks and key presses send nothing, idle or
    // drawing.
    QTest::newRow("releases, double clicks and keys do nothing")
        << QStringList{"U 10 10", "P 10 10", "U 10 10", "D 40 40", "U 40 40", "K"}
        << QStringList{"", "BAA", "", "", "", ""} << "" << 1 << QPoint(10, 10) << QPoint(10, 10);
}

void TestViewBase::lassoMachine()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, commands);
    QFETCH(QString, soClose);
    QFETCH(int, state);
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);

    // A fresh machine starts idle with the idle first point.
    XPlotPickerMachine machine;
    QCOMPARE(machine.state(), 0);
    QCOMPARE(machine.firstPoint, idle);
    // Collects every sendSoClose in order, so repeated values show as repeated letters.
    QString closeSeen;
    connect(&machine, &XPlotPickerMachine::sendSoClose, this,
            [&](bool c) { closeSeen += QLatin1Char(c ? 't' : 'f'); });
    const QwtEventPattern pattern;
    for (int i = 0; i < steps.size(); ++i) {
        QScopedPointer<QEvent> event(makeEvent(steps.at(i)));
        // The commands of each event must match that step's letters exactly; an empty string means
        // no commands.
        QCOMPARE(commandLetters(machine.transition(pattern, event.data())), commands.at(i));
    }
    QCOMPARE(closeSeen, soClose);
    QCOMPARE(machine.state(), state);
    QCOMPARE(machine.firstPoint, first);
    QCOMPARE(machine.lastPoint, last);
}

void TestViewBase::magnifierRescale_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("damped");
    QTest::addColumn<double>("width");

    QTest::newRow("factor above 1 zooms in") << 2.0 << false << 50.0;
    QTest::newRow("factor below 1 zooms out") << 0.5 << false << 200.0;
    // Damping moves the factor a hundredth of the way from 1: 1 + (2 - 1) / 100 = 1.01, so the
    // width becomes 100 / 1.01; for 0.5 it is 1 - 0.005 = 0.995.
    QTest::newRow("damped moves a hundredth of the step") << 2.0 << true << 100.0 / 1.01;
    QTest::newRow("damped zoom out") << 0.5 << true << 100.0 / 0.995;
    // A factor of 0 or below leaves the scales unchanged, damped or not.
    QTest::newRow("factor 0 ignored") << 0.0 << false << 100.0;
    QTest::newRow("negative factor ignored") << -2.0 << false << 100.0;
    QTest::newRow("negative factor ignored when damped") << -2.0 << true << 100.0;
}

void TestViewBase::magnifierRescale()
{
    QFETCH(double, factor);
    QFETCH(bool, damped);
    QFETCH(double, width);

    QwtPlot plot;
    plot.setAxisScale(QwtPlot::xBottom, 0.0, 100.0);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 100.0);
    plot.replot();
    // The magnifier works on the plot's canvas and starts undamped.
    OpenMagnifier magnifier(plot.canvas());
    QVERIFY(!magnifier.isDamped());
    magnifier.setDamped(damped);
    QCOMPARE(magnifier.isDamped(), damped);

    magnifier.rescale(factor);

    // Both axes scale by the same factor.
    QVERIFY(qAbs(axisWidth(plot, QwtPlot::xBottom) - width) < 1e-9);
    QVERIFY(qAbs(axisWidth(plot, QwtPlot::yLeft) - width) < 1e-9);
    // Zoom keeps the centre.
    const QwtScaleDiv& x = plot.axisScaleDiv(QwtPlot::xBottom);
    QVERIFY(qAbs((x.lowerBound() + x.upperBound()) / 2 - 50.0) < 1e-9);
}

void TestViewBase::wheelForwardZoomsIn()
{
    RecordingView view;
    view.plotWidget()->replot();
    QWidget* canvas = view.plotWidget()->canvas();
    const QPointF at(10, 10);
    auto wheel = [&](int delta) {
        // A vertical angle delta of 120 is one wheel notch, positive forward.
        QWheelEvent event(at, QPointF(canvas->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
    };
    wheel(120);
    const double zoomedIn = axisWidth(*view.plotWidget(), QwtPlot::xBottom);
    QVERIFY2(zoomedIn < 100.0, qPrintable(QString::number(zoomedIn)));
    // A backward notch undoes the forward one, bringing the width back to 100.
    wheel(-120);
    QVERIFY(qAbs(axisWidth(*view.plotWidget(), QwtPlot::xBottom) - 100.0) < 1e-6);
}

void TestViewBase::switchesReportChange_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::newRow("shown value") << QByteArray("switchZanDataType");
    QTest::newRow("lasso target") << QByteArray("switchSelectionType");
}

void TestViewBase::switchesReportChange()
{
    QFETCH(QByteArray, slot);
    RecordingView view;
    auto stored = [&] {
        return slot == "switchZanDataType" ? view.shownZanDataType() : view.currentSelectionType();
    };
    QCOMPARE(stored(), 0);
    // Each pair is the value to set and whether the slot should report a change; setting the
    // current value again reports false.
    const QList<QPair<int, bool>> steps{{0, false}, {1, true}, {1, false}, {0, true}, {2, true}};
    for (const auto& step : steps) {
        // Starts opposite to the expected result, so a slot that leaves the return value unwritten
        // fails.
        bool changed = !step.second;
        // Called through the meta-object, as the main window's connection does.
        QVERIFY(QMetaObject::invokeMethod(&view, slot.constData(), Q_RETURN_ARG(bool, changed),
                                          Q_ARG(int, step.first)));
        QCOMPARE(changed, step.second);
        QCOMPARE(stored(), step.first);
    }
}

void TestViewBase::closePenFollowsSoClose()
{
    RecordingView view;
    XPlotPicker* picker = view.lassoPicker();
    // The picker starts with the normal pen, and the view starts not close.
    QCOMPARE(picker->rubberBandPen(), rubberBandPen);
    QVERIFY(!view.isSoClose());
    QVERIFY(picker->stateMachine() == view.lassoMachine());

    // The pen switches on each change of the value; a repeated true keeps the close pen.
    const QList<QPair<bool, QPen>> steps{{false, rubberBandPen},
                                         {true, rubberBandClosePen},
                                         {true, rubberBandClosePen},
                                         {false, rubberBandPen}};
    for (const auto& step : steps) {
        emit view.lassoMachine()->sendSoClose(step.first);
        QCOMPARE(view.isSoClose(), step.first);
        QCOMPARE(picker->rubberBandPen(), step.second);
    }
    // An unchanged value leaves a pen set from elsewhere alone.
    picker->setRubberBandPen(QPen(Qt::green));
    emit view.lassoMachine()->sendSoClose(false);
    QCOMPARE(picker->rubberBandPen(), QPen(Qt::green));
}

void TestViewBase::wiringBySignature()
{
    // The main window connects by signature; the guard fails the test on a
    // spelling that does not match.
    RecordingView view;
    FakeWorkSpace workSpace;
    QVERIFY(connect(&workSpace, SIGNAL(sendZanData(QList<const ZanUnit*>)), &view,
                    SLOT(onZanData(QList<const ZanUnit*>))));
    QVERIFY(connect(&workSpace, SIGNAL(sendTopData(QList<const TopUnit*>)), &view,
                    SLOT(onTopData(QList<const TopUnit*>))));
    QVERIFY(connect(&workSpace, SIGNAL(sendCompleted()), &view, SLOT(acceptData())));
    QVERIFY(connect(&view, SIGNAL(sendEnableSamples(ManagersAndSamples, bool)), &workSpace,
                    SLOT(cmdEnableSamples(ManagersAndSamples, bool))));
    // The view's fit slot and save signal must exist under these exact signatures.
    QVERIFY(view.metaObject()->indexOfSlot("fit()") >= 0);
    QVERIFY(view.metaObject()->indexOfSignal("sendSaveSamples(ManagersAndSamples)") >= 0);

    // The slot records only the list's length, so null entries are enough.
    emit workSpace.sendZanData({nullptr, nullptr});
    emit workSpace.sendTopData({});
    emit workSpace.sendCompleted();
    QCOMPARE(view.calls, QStringList({"zan 2", "top 0", "accept"}));

    // A map from data-set name to sample indexes must reach the workspace unchanged, with the flag
    // false.
    const ManagersAndSamples edit{{QStringLiteral("line 1"), {3u, 5u}}};
    view.sendEdit(edit);
    QCOMPARE(workSpace.edited, edit);
    QVERIFY(!workSpace.enabled);
}

void TestViewBase::lassoOnShownPlot()
{
    RecordingView view;
    // A shown, exposed window gives the canvas real geometry, which the canvas helpers' pixel
    // conversions need.
    view.resize(640, 480);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QwtPlot* plot = view.plotWidget();
    plot->replot();
    XPlotPicker* picker = view.lassoPicker();
    // activated carries true when a lasso begins and false when it ends.
    QSignalSpy activated(picker, &QwtPicker::activated);

    // A move before any press changes nothing.
    canvasMove(plot, {50, 0});
    QVERIFY(activated.isEmpty());
    QCOMPARE(picker->rubberBandPen(), rubberBandPen);

    const QVector<QPointF> vertices{{10, -40}, {90, -30}, {50, 40}};
    canvasPress(plot, vertices.at(0));
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toBool(), true);
    // The machine's first point is the first vertex's canvas pixel.
    QCOMPARE(view.lassoMachine()->firstPoint, canvasPixel(plot, vertices.at(0)));
    // The pointer starts inside the closing square, then leaves it.
    canvasMovePixel(plot, canvasPixel(plot, vertices.at(0)) + QPoint(2, -3));
    QCOMPARE(picker->rubberBandPen(), rubberBandClosePen);
    for (int i = 1; i < vertices.size(); ++i) {
        canvasMove(plot, vertices.at(i));
        QCOMPARE(picker->rubberBandPen(), rubberBandPen);
        if (i == 1) {
            // A right click (the magnifier's drag button) adds no vertex.
            const QPoint pixel = canvasPixel(plot, vertices.at(i));
            // A right press and release while drawing.
            canvasPressPixel(plot, pixel, Qt::RightButton);
            canvasMouseEvent(plot, QEvent::MouseButtonRelease, pixel, Qt::RightButton);
        }
        canvasPress(plot, vertices.at(i));
        // Each vertex is a left press; the release after it changes nothing.
        canvasMouseEvent(plot, QEvent::MouseButtonRelease, canvasPixel(plot, vertices.at(i)));
    }
    // No selection is sent until the lasso closes.
    QVERIFY(view.selections.isEmpty());
    // Back at the first vertex the pointer is in the square, so the next press closes and ends the
    // lasso.
    canvasMove(plot, vertices.at(0));
    QVERIFY(view.isSoClose());
    canvasPress(plot, vertices.at(0));

    QCOMPARE(view.selections.size(), 1);
    QCOMPARE(activated.size(), 2);
    QCOMPARE(activated.last().first().toBool(), false);
    // After closing, the machine is idle again.
    QCOMPARE(view.lassoMachine()->state(), 0);

    // The polygon in scale values; the rubber vertex may repeat a vertex.
    const QRect canvasRect = plot->canvas()->contentsRect();
    // One pixel in scale units: both axes span 100 units across the canvas width and height.
    const double dx = 100.0 / canvasRect.width();
    const double dy = 100.0 / canvasRect.height();
    QVector<QPointF> corners;
    for (const QPointF& p : view.selections.first()) {
        // Consecutive points within a pixel of each other merge, so a repeated rubber vertex
        // counts once.
        if (corners.isEmpty() || qAbs(corners.last().x() - p.x()) > dx || qAbs(corners.last().y() - p.y()) > dy)
            corners << p;
    }
    // The closed polygon: the three vertices and the first one again, four corners.
    const QVector<QPointF> expected = vertices + QVector<QPointF>{vertices.first()};
    QCOMPARE(corners.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(qAbs(corners.at(i).x() - expected.at(i).x()) <= dx
                     && qAbs(corners.at(i).y() - expected.at(i).y()) <= dy,
                 qPrintable(QStringLiteral("corner %1: %2, %3").arg(i).arg(corners.at(i).x()).arg(corners.at(i).y())));
    }

    // The next lasso, drawn by the shared helper, gives its own polygon.
    drawLasso(plot, {{20, 20}, {80, 20}, {80, 45}});
    QCOMPARE(view.selections.size(), 2);
    QVERIFY(qAbs(view.selections.last().first().x() - 20.0) <= dx);
}

void TestViewBase::iconsLoad()
{
    const QStringList names{"cubes", "zan", "top", "new", "save", "load", "export", "kml", "undo", "redo",
                            "qt", "table", "curves", "profiles", "section", "minus", "fullscreen", "ok",
                            "clear", "plus"};
    for (const QString& name : names) {
        // Each icon loads from the resources under :/png/ and must be square, 16 or 48 px wide.
        const QPixmap icon(QStringLiteral(":/png/%1.png").arg(name));
        QVERIFY2(!icon.isNull(), qPrintable(name));
        QVERIFY2(icon.width() == icon.height() && (icon.width() == 16 || icon.width() == 48), qPrintable(name));
    }
}

// QTEST_MAIN creates the full application that the widgets here need.
QTEST_MAIN(TestViewBase)
#include "tst_viewbase.moc"
