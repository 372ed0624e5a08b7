// A test program that the helper tests run to see the connect-warning guard
// fail a test. PROBE_GUARD chooses where the guard is made: "member" (with
// the test object, before the run), "init" (in initTestCase) or "clean" (in
// initTestCase, and no faulty connection is made).
#include "connectwarnings.h"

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
    void laterFunction() { qWarning("plain warning"); }

private:
    const QByteArray mode = qgetenv("PROBE_GUARD");
    QScopedPointer<ConnectWarningGuard> guard;
};

QTEST_MAIN(Probe)
#include "connectwarnings_probe.moc"
