#include "connectwarnings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QTest>
#include <QThread>

namespace {
QMutex guardMutex;
ConnectWarningGuard* activeGuard = nullptr;
QtMessageHandler previousHandler = nullptr;
int warningCount = 0;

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
    QtMessageHandler previous;
    {
        QMutexLocker lock(&guardMutex);
        previous = previousHandler;
    }
    if (previous)
        previous(type, context, message);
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
    m_outer = activeGuard;
    activeGuard = this;
    m_previous = qInstallMessageHandler(guardHandler);
    if (m_previous != guardHandler)
        previousHandler = m_previous;
    if (!m_outer)
        warningCount = 0;
}

ConnectWarningGuard::~ConnectWarningGuard()
{
    QMutexLocker lock(&guardMutex);
    activeGuard = m_outer;
    if (m_outer)
        return; // the outer guard keeps the handler
    // Only put the previous handler back while ours is still installed: the
    // test framework removes its own handler when the run ends, before a
    // guard held by the test object is destroyed.
    const QtMessageHandler current = qInstallMessageHandler(m_previous);
    if (current != guardHandler)
        qInstallMessageHandler(current);
    previousHandler = nullptr;
}

int ConnectWarningGuard::count() const
{
    QMutexLocker lock(&guardMutex);
    return warningCount;
}
