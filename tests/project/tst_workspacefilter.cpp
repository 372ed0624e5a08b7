/*
 * Tests the two sample filters run by WorkSpace: the range filter, which asks a
 * ZanRangeFilterDialog for bounds, and the curve filter, which asks nothing. Samples are built
 * with given voltages and decays, ModalAnswerer answers each dialog as it opens, and the results
 * are read back from each unit's filterFlag. The tests check which samples get marked, how
 * disabled samples and managers keep or lose marks, which signals are sent, that the dialog
 * remembers accepted ranges but not cancelled ones, and that filtering neither marks the project
 * modified nor adds to the undo history.
 */
#include "modalanswerer.h"
#include "topmanager.h"
#include "workspace.h"
#include "zanmanager.h"
#include "zanrangefilterdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

namespace {

// Samples with the received voltages given; decays of 20 ms windows from
// 20 ms, applied to the window 20..80 ms.
QList<ZanUnit> samples(const QList<double>& voltages, const QList<QVector<double>>& decays = {})
{
    QList<ZanUnit> units;
    for (int i = 0; i < voltages.size(); ++i) {
        ZanUnit u;
        u.ax = i;
        u.bx = i + 3;
        u.mx = i + 1;
        u.nx = i + 2;
        u.txCurrent = 100;
        u.rxVoltage = voltages[i];
        QVector<QPointF> windows;
        // A sample without a decay of its own gets 3, 2, 1, a falling one.
        for (double v : decays.value(i, {3, 2, 1}))
            windows << QPointF(20, v);
        u.ipData = IpData(20, windows);
        u.ipData.applyWindow(IpWindow(20, 80));
        units << u;
    }
    return units;
}

// Filter marks of one manager's units, in unit order.
QList<int> marks(const WorkSpace& ws, const QString& name)
{
    QList<int> r;
    for (const ZanUnit& u : ws.manager(name)->asZanManager()->units())
        r << u.filterFlag;
    return r;
}

// Answers the next range dialog: checks Rx.U with the two texts, records
// what the dialog showed on opening, presses OK.
void answerRxRange(ModalAnswerer& a, const QString& min, const QString& max, QStringList* shown = nullptr)
{
    a.handle([=](QWidget* w) {
        auto d = qobject_cast<ZanRangeFilterDialog*>(w);
        // This handler presses nothing in any other widget.
        if (!d)
            return;
        auto check = d->findChild<QCheckBox*>("rxVoltageCheckBox");
        auto minEdit = d->findChild<QLineEdit*>("rxVoltageMinLineEdit");
        auto maxEdit = d->findChild<QLineEdit*>("rxVoltageMaxLineEdit");
        // Recorded before any change, so it shows what the dialog kept from the last accepted run.
        if (shown)
            *shown << (check->isChecked() ? "checked" : "unchecked") << minEdit->text() << maxEdit->text();
        // click toggles, so it is pressed only on an unchecked row.
        if (!check->isChecked())
            check->click();
        minEdit->setText(min);
        maxEdit->setText(max);
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

} // namespace

class TestWorkSpaceFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rangeFilter();
    void rangeFilterCancelledOrNumberRefused();
    void curveFilter();
    void emptyProject();
};

void TestWorkSpaceFilter::initTestCase()
{
    // QSignalSpy records only arguments of registered types; these are the list types carried by
    // the workspace's data signals.
    qRegisterMetaType<QList<const ZanUnit*>>("QList<const ZanUnit*>");
    qRegisterMetaType<QList<const TopUnit*>>("QList<const TopUnit*>");
}

void TestWorkSpaceFilter::rangeFilter()
{
    WorkSpace ws;
    ws.addManager(new ZanManager(samples({5, 10, 50, 100, 150, 60}), MeasurementInfo(), "a"));
    ws.addManager(new ZanManager(samples({50}), MeasurementInfo(), "off"));
    ws.addManager(new TopManager({TopUnit(0, 1)}, "t"));
    // A disabled manager: its sample stays unmarked by every filter.
    ws.setManagerEnabled("off", false);

    // With nothing checked every enabled sample lies inside.
    ModalAnswerer answerer;
    // Presses OK with no row checked.
    answerer.handle([](QWidget* w) {
        if (auto d = qobject_cast<QDialog*>(w))
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ws.onZanRangeFilter();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(marks(ws, "a"), (QList<int>{1, 1, 1, 1, 1, 1}));
    QCOMPARE(marks(ws, "off"), QList<int>{0});

    // A disabled sample keeps its mark.
    ws.enableSamples({{"a", {5}}}, false);
    QSignalSpy data(&ws, &WorkSpace::sendZanData);
    QSignalSpy completed(&ws, &WorkSpace::sendCompleted);
    QSignalSpy top(&ws, &WorkSpace::sendTopData);
    answerRxRange(answerer, "10", "100");
    ws.onZanRangeFilter();
    QVERIFY(answerer.allAnswered());
    // Range 10..100 with both ends inside: 5 and 150 fall out, 10, 50 and 100 stay in, and the
    // disabled 60 keeps the 1 from the first run.
    QCOMPARE(marks(ws, "a"), (QList<int>{0, 1, 1, 1, 0, 1}));
    // One data and one completed emission, nothing for the top manager.
    QCOMPARE(data.size(), 1);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(top.size(), 0);

    // The dialog opens with the last ranges; min above max marks nothing.
    QStringList shown;
    answerRxRange(answerer, "100", "10", &shown);
    ws.onZanRangeFilter();
    QCOMPARE(shown, (QStringList{"checked", "10", "100"}));
    // No enabled sample can satisfy 100 <= U <= 10; only the disabled sample's old mark remains.
    QCOMPARE(marks(ws, "a"), (QList<int>{0, 0, 0, 0, 0, 1}));

    // Filtering is not an edit: no modified mark and no undo command.
    QVERIFY(!ws.isModified());
    QCOMPARE(ws.undoStack()->count(), 0);
}

void TestWorkSpaceFilter::rangeFilterCancelledOrNumberRefused()
{
    WorkSpace ws;
    ws.addManager(new ZanManager(samples({5, 50}), MeasurementInfo(), "a"));
    QSignalSpy data(&ws, &WorkSpace::sendZanData);

    // A decimal comma keeps the dialog open; Cancel then leaves all as it was.
    ModalAnswerer answerer;
    bool stillOpen = false;
    // Two handlers in turn: the first types a comma and presses OK, the second finds the range
    // dialog still open and rejects it.
    answerRxRange(answerer, "1,5", "100");
    answerer.handle([&stillOpen](QWidget* w) {
        stillOpen = qobject_cast<ZanRangeFilterDialog*>(w) != nullptr;
        if (auto d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    ws.onZanRangeFilter();
    QVERIFY(answerer.allAnswered());
    QVERIFY(stillOpen);
    QCOMPARE(data.size(), 0);
    // Nothing marked and nothing sent.
    QCOMPARE(marks(ws, "a"), (QList<int>{0, 0}));

    // Nothing was stored: the next dialog opens with Rx.U unchecked.
    QStringList shown;
    answerRxRange(answerer, "10", "100", &shown);
    ws.onZanRangeFilter();
    QCOMPARE(shown, (QStringList{"unchecked", "", ""}));
    // Of 5 and 50, only 50 lies in 10..100.
    QCOMPARE(marks(ws, "a"), (QList<int>{0, 1}));
}

void TestWorkSpaceFilter::curveFilter()
{
    WorkSpace ws;
    // Decays: falling, rising, flat, rising but disabled.
    ws.addManager(new ZanManager(samples({50, 50, 50, 50}, {{3, 2, 1}, {5, 6, 3}, {4, 4, 4}, {1, 2, 3}}),
                                 MeasurementInfo(), "a"));
    ws.addManager(new ZanManager(samples({50}, {{1, 2, 3}}), MeasurementInfo(), "off"));
    ws.setManagerEnabled("off", false);

    // Marked by the range filter first: the curve filter clears the disabled one.
    ModalAnswerer answerer;
    // All four samples, at 50, lie in 0..100 and get marked; sample 3 is disabled only afterwards.
    answerRxRange(answerer, "0", "100");
    ws.onZanRangeFilter();
    ws.enableSamples({{"a", {3}}}, false);

    QSignalSpy data(&ws, &WorkSpace::sendZanData);
    QSignalSpy completed(&ws, &WorkSpace::sendCompleted);
    ws.onZanCurveFilter();
    // Only the rising decay stays marked, and the disabled sample loses the mark the range filter
    // gave it, whereas the range filter keeps a disabled sample's mark.
    QCOMPARE(marks(ws, "a"), (QList<int>{0, 1, 0, 0}));
    QCOMPARE(marks(ws, "off"), QList<int>{0});
    QCOMPARE(data.size(), 1);
    QCOMPARE(completed.size(), 1);
    QVERIFY(!ws.isModified());
    QCOMPARE(ws.undoStack()->count(), 0);
}

void TestWorkSpaceFilter::emptyProject()
{
    WorkSpace ws;
    ws.addManager(new TopManager({TopUnit(0, 1)}, "t"));
    QList<int> sizes;
    // Records the size of each sample list sent.
    connect(&ws, &WorkSpace::sendZanData, this, [&sizes](QList<const ZanUnit*> d) { sizes << d.size(); });
    QSignalSpy top(&ws, &WorkSpace::sendTopData);
    QSignalSpy completed(&ws, &WorkSpace::sendCompleted);
    ws.onZanCurveFilter();
    ModalAnswerer answerer;
    answerer.accept();
    ws.onZanRangeFilter();
    QVERIFY(answerer.allAnswered());
    // With no ZanManager each filter still sends an empty sample list and a completed signal, and
    // nothing for the top manager.
    QCOMPARE(sizes, (QList<int>{0, 0}));
    QCOMPARE(completed.size(), 2);
    QCOMPARE(top.size(), 0);
}

QTEST_MAIN(TestWorkSpaceFilter)
#include "tst_workspacefilter.moc"
