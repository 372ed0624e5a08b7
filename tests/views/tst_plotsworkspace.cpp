// The sounding-curve and profile-diagram views on a real workspace, wired
// by signature as the main window wires them: data sets arrive, lassos drawn
// on each view become undoable commands, and undo brings the samples back.

#include "canvasevents.h"
#include "connectwarnings.h"
#include "pdiagramscw.h"
#include "plotfixtures.h"
#include "scurvescw.h"
#include "workspace.h"

#include <QComboBox>
#include <QUndoStack>
#include <QtTest>
#include <algorithm>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

// Holds one test slot; the guard's count must still be zero at the end of lassoUndoRoad.
class TestPlotsWorkSpace : public QObject
{
    Q_OBJECT
private slots:
    void lassoUndoRoad();

private:
    ConnectWarningGuard connectWarnings;
};

namespace {
// Uses string-based SIGNAL/SLOT connections with the exact parameter types, so a signature
// mismatch shows up as a failed QVERIFY. A failure only returns from this helper, so the test then
// goes on with the failure recorded.
void connectView(WorkSpace* ws, PlotCentralWidget* view, QComboBox* showData)
{
    QVERIFY(QObject::connect(ws, SIGNAL(sendZanData(QList<const ZanUnit*>)), view,
                             SLOT(onZanData(QList<const ZanUnit*>))));
    QVERIFY(QObject::connect(ws, SIGNAL(sendTopData(QList<const TopUnit*>)), view,
                             SLOT(onTopData(QList<const TopUnit*>))));
    QVERIFY(QObject::connect(ws, SIGNAL(sendCompleted()), view, SLOT(acceptData())));
    QVERIFY(QObject::connect(view, SIGNAL(sendEnableSamples(ManagersAndSamples, bool)), ws,
                             SLOT(cmdEnableSamples(ManagersAndSamples, bool))));
    QVERIFY(QObject::connect(view, SIGNAL(sendSaveSamples(ManagersAndSamples)), ws,
                             SLOT(saveSamples(ManagersAndSamples))));
    // The same combo box drives both views, so one index change switches the shown value in each.
    QVERIFY(QObject::connect(showData, SIGNAL(currentIndexChanged(int)), view,
                             SLOT(switchZanDataType(int))));
}

// Shows the view with both axes fixed a little beyond the drawn points, so
// that every lasso vertex lies on the canvas.
void showAround(PlotCentralWidget* view, const QVector<QPointF>& points, bool logarithmicY)
{
    view->resize(900, 700);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The first point replaces these bounds. With no points they stay at ±1e300.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const QPointF& p : points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    QwtPlot* plot = view->plotWidget();
    plot->setAxisScale(QwtPlot::xBottom, x0 - 1, x1 + 1);
    // On the logarithmic axis the margin is a decade on each side, so y from 5 to 200 becomes 0.5
    // to 2000.
    if (logarithmicY)
        plot->setAxisScale(QwtPlot::yLeft, y0 / 10, y1 * 10);
    else
        plot->setAxisScale(QwtPlot::yLeft, y1 + 1, y0 - 1); // depth grows downwards
    // Replots so the canvas maps use the new scales before drawLasso turns plot coordinates into
    // pixels.
    plot->replot();
}

QVector<QPointF> allPoints(QwtPlot* plot)
{
    QVector<QPointF> pts;
    // Takes the points of every curve item, whether sounding dots or profile level curves.
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const auto* curve = static_cast<QwtPlotCurve*>(item);
        for (size_t i = 0; i < curve->dataSize(); ++i)
            pts << curve->sample(int(i));
    }
    return pts;
}

// Returns the indexes in the manager's unit order, so the results can be compared with range()
// directly.
QList<quint32> disabledIndexes(const ZanManager* m)
{
    QList<quint32> out;
    for (const ZanUnit& u : m->units())
        if (!u.enabled)
            out << u.index;
    return out;
}

// The range is half-open: range(0, 10) gives 0 to 9.
QList<quint32> range(quint32 from, quint32 to)
{
    QList<quint32> out;
    for (quint32 i = from; i < to; ++i)
        out << i;
    return out;
}
} // namespace

void TestPlotsWorkSpace::lassoUndoRoad()
{
    WorkSpace ws;
    SCurvesCW curves;
    PDiagramsCW diagrams;
    QComboBox showData;
    showData.addItems({QStringLiteral("Resistivity"), QStringLiteral("Chargeability")});
    connectView(&ws, &curves, &showData);
    connectView(&ws, &diagrams, &showData);

    // Two Wenner lines of 4 spacings (levels) x 10 samples, spacing-major.
    ZanManager* a = wennerLine(QStringLiteral("a"), 4, 10);
    ZanManager* b = wennerLine(QStringLiteral("b"), 4, 10);
    const double depth1 = a->units().at(0).depth;
    const double depth3 = a->units().at(20).depth;
    const double depth4 = a->units().at(30).depth;
    ws.addManager(a);
    ws.addManager(b);
    // 2 lines × 4 spacings × 10 samples = 80.
    QCOMPARE(curves.keptSamples().size(), 80);
    QCOMPARE(diagrams.keptSamples().size(), 80);
    QCOMPARE(diagrams.profileLevels().levels().size(), 4);

    // Sounding curves: a lasso around the dots of the first spacing.
    showAround(&curves, allPoints(curves.plotWidget()), true);
    // Half the step between the first and second spacing depths, so the lasso's x range holds only
    // first-spacing dots.
    const double half = (a->units().at(10).depth - depth1) / 2;
    drawLasso(curves.plotWidget(), {{depth1 - half, 0.01}, {depth1 + half, 0.01},
                                    {depth1 + half, 1000}, {depth1 - half, 1000}});
    // A single lasso pushes one command, even though it disables samples in both managers.
    QCOMPARE(ws.undoStack()->count(), 1);
    QCOMPARE(disabledIndexes(a), range(0, 10));
    QCOMPARE(disabledIndexes(b), range(0, 10));
    // 80 − 2 × 10 = 60. The profile view also loses that spacing's level, going from 4 to 3.
    QCOMPARE(curves.keptSamples().size(), 60);
    QCOMPARE(curves.dotsCurve()->dataSize(), size_t(60));
    QCOMPARE(diagrams.profileLevels().levels().size(), 3);

    // Profile diagrams: a lasso around the deepest level.
    showAround(&diagrams, allPoints(diagrams.plotWidget()), false);
    // Half the distance between levels 3 and 4, so the band holds only the deepest level. The x
    // range −10 to 40 is meant to cross the whole line.
    const double gap = (depth4 - depth3) / 2;
    drawLasso(diagrams.plotWidget(), {{-10, depth4 - gap}, {40, depth4 - gap},
                                      {40, depth4 + gap}, {-10, depth4 + gap}});
    QCOMPARE(ws.undoStack()->count(), 2);
    QCOMPARE(disabledIndexes(a), range(0, 10) + range(30, 40));
    // The deepest level of both lines goes: 60 − 20 = 40.
    QCOMPARE(curves.keptSamples().size(), 40);
    QCOMPARE(diagrams.keptSamples().size(), 40);

    // Undo brings the samples back into both views.
    ws.undoStack()->undo();
    QCOMPARE(disabledIndexes(a), range(0, 10));
    QCOMPARE(curves.dotsCurve()->dataSize(), size_t(60));
    QCOMPARE(diagrams.profileLevels().levels().size(), 3);
    ws.undoStack()->undo();
    QVERIFY(disabledIndexes(a).isEmpty());
    QVERIFY(disabledIndexes(b).isEmpty());
    QCOMPARE(curves.dotsCurve()->dataSize(), size_t(80));
    QCOMPARE(diagrams.keptSamples().size(), 80);
    QCOMPARE(diagrams.profileLevels().levels().size(), 4);

    // "Show data:" switches both views to chargeability: |2 mV| * 1000 / rx.
    showData.setCurrentIndex(1);
    QCOMPARE(curves.shownZanDataType(), 1);
    QCOMPARE(diagrams.shownZanDataType(), 1);
    const ZanUnit& first = a->units().at(0);
    QCOMPARE(curves.dotsCurve()->sample(0), QPointF(first.depth, 2000.0 / first.rxVoltage));
    // No connection warnings were reported during the whole run.
    QCOMPARE(connectWarnings.count(), 0);
}

QTEST_MAIN(TestPlotsWorkSpace)
#include "tst_plotsworkspace.moc"
