#pragma once

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>

// Ids of this process's threads as the kernel lists them; empty where there is
// no /proc. A thread that a QThread::wait() or a pool's end has just seen
// finish may still be listed for a moment while it exits, so a test compares
// the threads it started with those of a list taken before, not two counts.
inline QSet<QString> processThreadIds()
{
    const QStringList ids =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

// The threads listed now that were not among before.
inline QStringList threadsSince(const QSet<QString>& before)
{
    QStringList started = (processThreadIds() - before).values();
    started.sort();
    return started;
}
