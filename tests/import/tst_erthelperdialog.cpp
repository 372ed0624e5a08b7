/*
 * Drives the ERT helper dialog through its own widgets, as a user would, and then checks its
 * getters and its OK handling. The helpers below find a group box by its title and the widget
 * beside a row label in that group's grid. The constructor's three arguments choose which of the
 * Tx, Rx and IP groups are shown. The tests cover which groups are visible, the fixed size, the
 * start values, the ordering of the IP sample pair and its window label, and the elevation check.
 * When a warning box pops up, ModalAnswerer answers it.
 */
#include "erthelperdialog.h"
#include "modalanswerer.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Suffix of the Tx and Rx group titles; the tests build each title as "Tx" or "Rx" followed by
// this character.
const QString infinity = QString(QChar(0x221E));

// Returns the first group box whose title matches exactly, or nullptr if none does. Hidden groups
// are found too, which startValues and elevationCheck rely on.
QGroupBox* group(const QDialog& dialog, const QString& title)
{
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        if (g->title() == title)
            return g;
    return nullptr;
}

// The widget beside the row label `label` in the group `title`.
template <typename T>
T* field(const QDialog& dialog, const QString& title, const QString& label)
{
    QGroupBox* g = group(dialog, title);
    if (!g)
        return nullptr;
    // Column 0 of each grid row holds the label and column 1 holds the field. If the layout is not
    // a grid, the loop never runs and nullptr comes back. A wrong T also gives nullptr, through
    // qobject_cast.
    auto grid = qobject_cast<QGridLayout*>(g->layout());
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        auto l = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        if (l && l->text() == label)
            return qobject_cast<T*>(grid->itemAtPosition(row, 1)->widget());
    }
    return nullptr;
}

QLabel* ipLabel(const QDialog& d)
{
    // The label beside this row shows the IP window in milliseconds for the chosen first and last
    // samples.
    return field<QLabel>(d, "IP", "IP window [ms]:");
}

} // namespace

class TestErtHelperDialog : public QObject
{
    Q_OBJECT
private slots:
    void groupsShown_data();
    void groupsShown();
    void startValues();
    void ipRange_data();
    void ipRange();
    void elevationCheck_data();
    void elevationCheck();
};

void TestErtHelperDialog::groupsShown_data()
{
    QTest::addColumn<bool>("tx");
    QTest::addColumn<bool>("rx");
    QTest::addColumn<int>("ip");
    // ip is the sample count: 0 hides the IP group and any other value shows it.
    QTest::newRow("rx only") << false << true << 0;
    QTest::newRow("tx only") << true << false << 0;
    QTest::newRow("ip only") << false << false << 8;
    QTest::newRow("all") << true << true << 3;
}

void TestErtHelperDialog::groupsShown()
{
    QFETCH(bool, tx);
    QFETCH(bool, rx);
    QFETCH(int, ip);
    ErtHelperDialog dialog(tx, rx, ip);
    // Reference dialog with every group shown, used only for the width comparison below.
    ErtHelperDialog all(true, true, 3);
    QCOMPARE(group(dialog, "Tx" + infinity)->isVisibleTo(&dialog), tx);
    QCOMPARE(group(dialog, "Rx" + infinity)->isVisibleTo(&dialog), rx);
    QCOMPARE(group(dialog, "IP")->isVisibleTo(&dialog), ip != 0);
    QVERIFY(dialog.windowTitle().isEmpty());
    // The window flags must not carry the close button hint.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    // Fixed to the size of what is shown.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // When any group is hidden, the fixed width must be smaller than that of the full dialog. In
    // the "all" row both dialogs are built the same way, so the check is skipped.
    if (!(tx && rx && ip))
        QVERIFY(dialog.minimumWidth() < all.minimumWidth());
}

void TestErtHelperDialog::startValues()
{
    ErtHelperDialog dialog(true, true, 5);
    double x, y, z, e;
    dialog.txLocation(x, y, z, e);
    // Tx starts at Y = 2000 and Rx at Y = -2000, with every other coordinate zero.
    QCOMPARE(QVector<double>({x, y, z, e}), QVector<double>({0, 2000, 0, 0}));
    dialog.rxLocation(x, y, z, e);
    QCOMPARE(QVector<double>({x, y, z, e}), QVector<double>({0, -2000, 0, 0}));
    // With 5 samples, the range starts covering all of them, 1 to 5, and the label reads 20 ...
    // 120.
    QCOMPARE(dialog.firstIpSample(), 1);
    QCOMPARE(dialog.lastIpSample(), 5);
    QCOMPARE(ipLabel(dialog)->text(), QString("20 ... 120"));

    auto box = field<QDoubleSpinBox>(dialog, "Tx" + infinity, "Y location [m]:");
    QVERIFY(box);
    QCOMPARE(box->decimals(), 2);
    QCOMPARE(box->minimum(), -1000000.0);
    QCOMPARE(box->maximum(), 1000000.0);
    // The last-sample spin box is capped at the sample count passed to the constructor.
    QCOMPARE(field<QSpinBox>(dialog, "IP", "Last IP sample:")->maximum(), 5);

    // Hidden groups still report their start values.
    ErtHelperDialog none(false, false, 0);
    none.rxLocation(x, y, z, e);
    QCOMPARE(y, -2000.0);
}

void TestErtHelperDialog::ipRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("wantFirst");
    QTest::addColumn<int>("wantLast");
    QTest::addColumn<QString>("label");
    // A reversed pair comes back in order. The labels follow start = 20 × first and end = 20 ×
    // (last + 1): samples 2 to 5 give 40 ... 120, and the single sample 4 gives 80 ... 100.
    QTest::newRow("reversed") << 5 << 2 << 2 << 5 << "40 ... 120";
    QTest::newRow("same sample") << 4 << 4 << 4 << 4 << "80 ... 100";
    QTest::newRow("in order") << 1 << 3 << 1 << 3 << "20 ... 80";
}

void TestErtHelperDialog::ipRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    // Eight samples, so every value in the rows fits within the spin boxes' range.
    ErtHelperDialog dialog(false, false, 8);
    field<QSpinBox>(dialog, "IP", "First IP sample:")->setValue(first);
    field<QSpinBox>(dialog, "IP", "Last IP sample:")->setValue(last);
    QTEST(dialog.firstIpSample(), "wantFirst");
    QTEST(dialog.lastIpSample(), "wantLast");
    QTEST(ipLabel(dialog)->text(), "label");
}

void TestErtHelperDialog::elevationCheck_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<bool>("accepted");
    // Acceptance needs elevation >= z: an equal value passes, while 9.99 under 10 fails.
    QTest::newRow("tx below") << "Tx" << 10.0 << 9.99 << false;
    QTest::newRow("tx equal") << "Tx" << 10.0 << 10.0 << true;
    QTest::newRow("rx below") << "Rx" << 0.01 << 0.0 << false;
    QTest::newRow("rx above") << "Rx" << -5.0 << 0.0 << true;
}

void TestErtHelperDialog::elevationCheck()
{
    QFETCH(QString, group);
    QFETCH(double, z);
    QFETCH(double, elevation);
    QFETCH(bool, accepted);
    // The check covers both pairs whichever group is shown.
    ErtHelperDialog dialog(false, false, 0);
    const QString title = group + infinity;
    field<QDoubleSpinBox>(dialog, title, "Z location [m]:")->setValue(z);
    field<QDoubleSpinBox>(dialog, title, "Terrain elevation [m]:")->setValue(elevation);

    ModalAnswerer answerer;
    QSignalSpy acceptedSpy(&dialog, &QDialog::accepted);
    // A refusal shows a warning. Its OK answer is queued before the click so that the modal box is
    // answered.
    if (!accepted)
        answerer.pressButton(QMessageBox::Ok);
    // The first push button found is taken to be OK; the next line checks that assumption.
    auto ok = dialog.findChild<QPushButton*>();
    QCOMPARE(ok->text(), QString("OK"));
    ok->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(acceptedSpy.count(), accepted ? 1 : 0);
    // result() must agree with the accepted signal, so a refusal leaves the dialog unaccepted.
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    if (!accepted) {
        QCOMPARE(answerer.titles(), QStringList("Warning!"));
        QCOMPARE(answerer.messages(), QStringList("Terrain elevation must be greater than Z location."));
    }
}

QTEST_MAIN(TestErtHelperDialog)
#include "tst_erthelperdialog.moc"
