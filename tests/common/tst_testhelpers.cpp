/*
 * Checks the shared test helpers. The modal answerer answers popup menus and message boxes from
 * one queue, in the order the answers were queued. The connect-warning guard fails the running
 * test when a connection fails. Tests that need a test to fail run a separate probe program and
 * read its output and exit code, so this run itself keeps passing. The last two tests check how
 * the guard treats other messages and the handler that was installed before it.
 */
#include "connectwarnings.h"
#include "modalanswerer.h"

#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The shared answers to popup menus, in order with the modal answers, and
// the connect-warning guard's hand-over of other messages.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void menuExecReturnsTriggeredAction_data();
    void menuExecReturnsTriggeredAction();
    void dismissedMenuReturnsNothing();
    void popupMenuAnswered();
    void menuAndModalAnswersKeepOrder();
    void guardFailsTheTest_data();
    void guardFailsTheTest();
    void missingMenuActionFailsTheTest();
    void guardPassesOtherMessagesOn();
    void guardRestoresPreviousHandler();
};

// The asked text matches an action's text with or without its mnemonic ampersand, so "Save points"
// and "Save &points" both pick the third action.
void TestHelpers::menuExecReturnsTriggeredAction_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("index");
    QTest::newRow("plain text") << QStringLiteral("Disable") << 1;
    QTest::newRow("text without mnemonic") << QStringLiteral("Save points") << 2;
    QTest::newRow("text with mnemonic") << QStringLiteral("Save &points") << 2;
}

void TestHelpers::menuExecReturnsTriggeredAction()
{
    QFETCH(QString, asked);
    QFETCH(int, index);
    QMenu menu;
    QList<QAction*> actions{menu.addAction(QStringLiteral("Enable")),
                            menu.addAction(QStringLiteral("Disable")),
                            menu.addAction(QStringLiteral("Save &points"))};
    // The answerer's record of this menu lists the three action texts only, so the separator is
    // left out of it.
    menu.insertSeparator(actions.at(1));
    QSignalSpy triggered(actions.at(index), &QAction::triggered);

    ModalAnswerer answerer;
    // The answer is queued before exec, which blocks in its own event loop until the answerer acts
    // on the open menu.
    answerer.triggerMenuAction(asked);
    QAction* chosen = menu.exec(QPoint(10, 10));

    QCOMPARE(chosen, actions.at(index));
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!menu.isVisible());
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.menus().size(), 1);
    QCOMPARE(answerer.menus().first(),
             QStringList({"Enable", "Disable", "Save &points"}));
}

void TestHelpers::dismissedMenuReturnsNothing()
{
    QMenu menu;
    QAction* action = menu.addAction(QStringLiteral("Enable"));
    QSignalSpy triggered(action, &QAction::triggered);
    ModalAnswerer answerer;
    answerer.dismissMenu();
    QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
    QCOMPARE(triggered.count(), 0);
    QVERIFY(answerer.allAnswered());
}

void TestHelpers::popupMenuAnswered()
{
    QMenu menu;
    QAction* action = menu.addAction(QStringLiteral("Enable"));
    QSignalSpy triggered(action, &QAction::triggered);
    ModalAnswerer answerer;
    answerer.triggerMenuAction(QStringLiteral("Enable"));
    // popup returns at once, so the answer comes only when the event loop runs; the QTRY macros
    // spin the loop for up to five seconds.
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(answerer.allAnswered(), 5000);
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!menu.isVisible(), 5000);
}

void TestHelpers::menuAndModalAnswersKeepOrder()
{
    QMenu menu;
    QAction* save = menu.addAction(QStringLiteral("Save"));
    bool asked = false;
    // The message box opens inside the menu action's handler, so it takes the second queued answer
    // only after the menu answer has been used.
    connect(save, &QAction::triggered, this, [&] {
        asked = QMessageBox::question(nullptr, QStringLiteral("Save"), QStringLiteral("Really?"))
            == QMessageBox::Yes;
    });
    ModalAnswerer answerer;
    answerer.triggerMenuAction(QStringLiteral("Save"));
    answerer.pressButton(QMessageBox::Yes);
    QCOMPARE(menu.exec(QPoint(10, 10)), save);
    QVERIFY(asked);
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages(), QStringList({"Really?"}));
}

namespace {
// Runs the probe test program with these settings; its output and exit code.
QPair<int, QString> runProbe(const QString& guard, bool menu)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each guard setting matches a row of guardFailsTheTest_data. PROBE_MENU makes the probe also
    // ask for a menu action that is not there.
    env.insert(QStringLiteral("PROBE_GUARD"), guard);
    if (menu)
        env.insert(QStringLiteral("PROBE_MENU"), QStringLiteral("1"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(HELPERS_PROBE), QStringList());
    // A timeout after 60 s or a crash yields -1, which no caller expects, so the comparison fails
    // while the output is still returned.
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit)
        return {-1, QString::fromLocal8Bit(probe.readAll())};
    return {probe.exitCode(), QString::fromLocal8Bit(probe.readAll())};
}
} // namespace

void TestHelpers::guardFailsTheTest_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("fails");
    QTest::newRow("member of the test object") << "member" << true;
    QTest::newRow("made in initTestCase") << "init" << true;
    QTest::newRow("no faulty connection") << "clean" << false;
}

void TestHelpers::guardFailsTheTest()
{
    QFETCH(QString, where);
    QFETCH(bool, fails);
    const auto [code, out] = runProbe(where, false);
    // A failing connection makes the probe exit with 1 and log a failure that names the connect
    // warning. In every row the later function still passes, the plain warning still reaches the
    // output and the probe runs to its end.
    QCOMPARE(code, fails ? 1 : 0);
    QCOMPARE(out.contains(QLatin1String("FAIL!  : Probe::faultyConnection() Connection failed: "
                                        "QObject::connect: No such signal")),
             fails);
    QVERIFY2(out.contains(QLatin1String("PASS   : Probe::laterFunction()")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("plain warning")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("probe ends")), qPrintable(out));
}

void TestHelpers::missingMenuActionFailsTheTest()
{
    const auto [code, out] = runProbe(QStringLiteral("clean"), true);
    // The missing "Disable" fails only its own function, and the message lists what the menu
    // actually holds.
    QCOMPARE(code, 1);
    QVERIFY2(out.contains(QLatin1String("FAIL!  : Probe::missingMenuAction() Menu action \"Disable\" "
                                        "is not there; the menu holds: Enable")),
             qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("PASS   : Probe::laterFunction()")), qPrintable(out));
}

void TestHelpers::guardPassesOtherMessagesOn()
{
    ConnectWarningGuard guard;
    // Reaches the test framework's handler, which would fail an unexpected
    // message only through this ignore list.
    QTest::ignoreMessage(QtWarningMsg, "Not a connection warning");
    qWarning("Not a connection warning");
    QTest::ignoreMessage(QtDebugMsg, "QObject::connect in a debug line");
    qDebug("QObject::connect in a debug line");
    // The guard counts neither the plain warning nor the debug line that mentions
    // QObject::connect.
    QCOMPARE(guard.count(), 0);
}

namespace {
QStringList seen;
void recordingHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    seen << message;
}
} // namespace

void TestHelpers::guardRestoresPreviousHandler()
{
    const QtMessageHandler framework = qInstallMessageHandler(recordingHandler);
    {
        ConnectWarningGuard guard;
        qWarning("inside");
    }
    qWarning("after");
    // While the guard lived, "inside" had to be passed on to recordingHandler. Once it is gone,
    // "after" reaches recordingHandler directly, and reinstalling the framework handler returns
    // it.
    QVERIFY(qInstallMessageHandler(framework) == recordingHandler);
    QCOMPARE(seen, QStringList({"inside", "after"}));
}

QTEST_MAIN(TestHelpers)
#include "tst_testhelpers.moc"
