#pragma once

#include <atomic>

// The stop request of the GUI thread as the long steps of the section image
// (hull, tree) read it: every few thousand points a step asks raised() and
// returns at once when it is true. One AbortCheck per thread.
class AbortCheck
{
public:
    AbortCheck() = default; // never raised
    explicit AbortCheck(const std::atomic<bool>& flag) : m_flag(&flag) {}

    bool raised()
    {
        ++m_reads;
        if (m_raiseAt > 0 && m_reads >= m_raiseAt)
            return true;
        return m_flag && m_flag->load(std::memory_order_relaxed);
    }

    // For tests: the stop comes at the given read (1 for the first), so that a
    // test can stop a step in its middle without a second thread.
    void raiseAtRead(int read) { m_raiseAt = read; }
    int reads() const { return m_reads; }

private:
    const std::atomic<bool>* m_flag = nullptr;
    int m_reads = 0;
    int m_raiseAt = 0;
};

// Points handled between two reads of the stop request by a step that walks
// through the points: a few microseconds of work.
constexpr int abortCheckInterval = 4096;
