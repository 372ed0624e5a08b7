#pragma once

#include <csignal>

#include <sys/resource.h>

// A full disk for the files this process writes while the guard lives: the
// system refuses every byte beyond the limit (write fails with EFBIG instead
// of raising SIGXFSZ). Needs no privileges: only the soft limit is lowered
// and restored.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        m_set = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        struct rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return m_set; }

private:
    struct rlimit m_saved = {};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};
