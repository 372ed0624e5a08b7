#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Paths that name no regular file, which every reader must refuse at once: a
// FIFO without a writer (opening it for reading blocks), a character device
// that never ends, one that is always empty, and a directory.
struct HostilePaths
{
    explicit HostilePaths(const QString& folder)
        : fifo(QDir(folder).filePath(QStringLiteral("fifo.dat"))),
          directory(QDir(folder).filePath(QStringLiteral("folder.dat")))
    {
        made = ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0
               && QDir(folder).mkpath(QStringLiteral("folder.dat"));
    }

    QString fifo;
    QString directory;
    QString zero = QStringLiteral("/dev/zero");
    QString null = QStringLiteral("/dev/null");
    bool made = false;
};

// Releases a reader that blocks on opening a FIFO: when the guard is still
// alive after the given time, it opens the FIFO for writing, so that the
// blocked open returns and the test ends with a failure instead of hanging.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString& fifo, int seconds = 10)
        : path(QFile::encodeName(fifo)),
          watcher([this, seconds] {
              std::unique_lock<std::mutex> lock(mutex);
              if (done.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished; }))
                  return;
              fired = true;
              // The writer end opens only while a reader waits; retry until
              // the blocked reader is released or the guard ends.
              while (!finished && writer < 0) {
                  writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                  done.wait_for(lock, std::chrono::milliseconds(10), [this] { return finished; });
              }
          })
    {
    }

    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_all();
        watcher.join();
        if (writer >= 0)
            ::close(writer);
    }

    // True when a reader blocked and had to be released.
    bool blocked()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return fired;
    }

private:
    QByteArray path;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool fired = false;
    int writer = -1;
    std::thread watcher;
};
