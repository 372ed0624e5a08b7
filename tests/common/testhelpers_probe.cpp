// A test program that the helper tests run to see the helpers fail a test.
// PROBE_GUARD chooses where the connect-warning guard is made: "member" (with
// the test object, before the run), "init" (in initTestCase) or "clean" (in
// initTestCase, and no faulty connection is made). PROBE_MENU set asks a menu
// for an action it does not hold.
#include "connectwarnings.h"
#include "modalanswerer.h"

#include <QMenu>
#include <QScopedPointer>
#include <QTest>
#include <QWidget>

class Probe : public QObject
{
    Q_OBJECT
public:
    Probe()
    {
        if (mode == "member")
            guard.reset(new ConnectWarningGuard);
    }
    // A message after the run must still reach a handler that works.
    ~Probe() override { qWarning("probe ends"); }

private slots:
    void initTestCase()
    {
        if (mode != "member")
            guard.reset(new ConnectWarningGuard);
    }
    void faultyConnection()
    {
        QWidget widget;
        if (mode != "clean")
            QObject::connect(&widget, SIGNAL(noSuchSignal()), &widget, SLOT(close()));
        QVERIFY(true);
    }
    void missingMenuAction()
    {
        if (qEnvironmentVariableIsEmpty("PROBE_MENU"))
            return;
        QMenu menu;
        menu.addAction(QStringLiteral("Enable"));
        ModalAnswerer answerer;
        answerer.triggerMenuAction(QStringLiteral("Disable"));
        // The failed answer closes the menu, so exec returns.
        QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
    }
    void laterFunction() { qWarning("plain warning"); }

private:
    const QByteArray mode = qgetenv("PROBE_GUARD");
    QScopedPointer<ConnectWarningGuard> guard;
};

QTEST_MAIN(Probe)
#include "testhelpers_probe.moc"
