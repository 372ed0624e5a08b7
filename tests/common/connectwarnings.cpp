#include "connectwarnings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QThread>

namespace {
QMutex guardMutex;
int guards = 0;
int warningCount = 0;
// Where messages go on to inside a test function (the framework's handler
// once it is under ours) and outside one (the handler found by the first
// guard; the framework's handler must not be called after the run ends).
QtMessageHandler testHandler = nullptr;
QtMessageHandler outsideHandler = nullptr;

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Puts the guard's handler back on top of the framework's at the first event
// of the test run, for a guard made before the run started.
class RunWatcher : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (QTest::currentTestFunction()) {
            QMutexLocker lock(&guardMutex);
            const QtMessageHandler current = qInstallMessageHandler(guardHandler);
            if (current != guardHandler)
                testHandler = current;
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};
QPointer<RunWatcher> watcher;

void failTest(const QString& message)
{
    const QByteArray text = "Connection failed: " + message.toLocal8Bit();
    if (QTest::currentTestFunction())
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    else
        qCritical("%s (outside a test function)", text.constData());
}

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler next;
    {
        QMutexLocker lock(&guardMutex);
        next = QTest::currentTestFunction() ? testHandler : outsideHandler;
    }
    if (next)
        next(type, context, message);
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("QObject::connect")))
        return;
    {
        QMutexLocker lock(&guardMutex);
        ++warningCount;
    }
    // The test framework is driven from the GUI thread only.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, [message] { failTest(message); }, Qt::QueuedConnection);
    else
        failTest(message);
}
} // namespace

ConnectWarningGuard::ConnectWarningGuard()
{
    QMutexLocker lock(&guardMutex);
    if (guards++ == 0) {
        testHandler = outsideHandler = qInstallMessageHandler(guardHandler);
        warningCount = 0;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!QTest::currentTestFunction() && app && !watcher) {
        watcher = new RunWatcher;
        app->installEventFilter(watcher);
    }
}

ConnectWarningGuard::~ConnectWarningGuard()
{
    QMutexLocker lock(&guardMutex);
    if (--guards > 0)
        return; // another guard keeps watching
    delete watcher;
    // Only put the handler found first back while ours is still installed:
    // the test framework takes its own handler out when the run ends, before
    // a guard held by the test object is destroyed.
    const QtMessageHandler current = qInstallMessageHandler(outsideHandler);
    if (current != guardHandler)
        qInstallMessageHandler(current);
    testHandler = outsideHandler = nullptr;
}

int ConnectWarningGuard::count() const
{
    QMutexLocker lock(&guardMutex);
    return warningCount;
}
