#pragma once

// Memory and time measurements shared by the benchmark programs (Linux).

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Bench {

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes; -1 if unreadable.
inline qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Resets the peak resident set (VmHWM) to the current one.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Bytes of heap in use.
inline qint64 heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// Peak resident-set growth of the work, run once in a forked child so that
// every measurement starts from the same heap; -1 on failure. *held, when
// given, receives the growth still resident when the work has returned (what
// it keeps, such as a data set it leaks on purpose).
inline qint64 peakGrowthOf(const std::function<void()>& work, qint64* held = nullptr)
{
    malloc_trim(0); // hand freed memory back, so that the child's peak counts it again
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        resetPeak();
        const qint64 start = statusBytes("VmRSS");
        work();
        const qint64 growth[2] = {statusBytes("VmHWM") - start, statusBytes("VmRSS") - start};
        if (write(fds[1], growth, sizeof growth) != sizeof growth)
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    qint64 growth[2] = {-1, -1};
    if (read(fds[0], growth, sizeof growth) != sizeof growth)
        growth[0] = growth[1] = -1;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    if (held)
        *held = growth[1];
    return growth[0];
}

// Seconds of one run of the work.
inline double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The best time of rounds runs of the work.
inline double bestSeconds(int rounds, const std::function<void()>& work)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r)
        best = std::min(best, secondsOf(work));
    return best;
}

} // namespace Bench
