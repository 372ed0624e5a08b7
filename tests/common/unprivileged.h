#pragma once

#include "testfiles.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// File permissions as an ordinary user meets them, in tests that may run as
// root, who ignores them.
namespace Unprivileged {

// Results of a child that did not run the function through.
constexpr int privilegesKept = 125; // root's privileges could not be dropped
constexpr int checkFailed = 124;    // a Qt Test check failed in the child
constexpr int noChild = -1;         // no child, or it ended by a signal

// Runs `function` in a child process, which under root first drops to the
// user and group 65534, and returns the function's result (below 124; 0 for
// success). Prepare files in the parent: the child's changes to memory are
// lost, and it reaches only what others may reach (a QTemporaryDir is its
// owner's alone until opened with chmod).
inline int run(const std::function<int()>& function)
{
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = fork();
    if (child < 0)
        return noChild;
    if (child == 0) {
        int result = privilegesKept;
        if (geteuid() != 0
            || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0
                && geteuid() != 0))
            result = function();
        if (result == 0 && QTest::currentTestFailed())
            result = checkFailed;
        std::fflush(nullptr);
        _exit(result);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return noChild;
    return WIFEXITED(status) ? WEXITSTATUS(status) : noChild;
}

// A target in a folder where no new file may be made.
enum class Target { WritableFile, ReadOnlyFile, MissingFile };

struct Case
{
    const char* name;
    Target target;
    bool written; // whether a writer must write the target
};

inline QVector<Case> lockedFolderCases()
{
    return {{"writable file in read-only folder", Target::WritableFile, true},
            {"read-only file in read-only folder", Target::ReadOnlyFile, false},
            {"missing file in read-only folder", Target::MissingFile, false}};
}

// The columns "target" and "written" with a row for each case.
inline void addLockedFolderRows()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("written");
    for (const Case& c : lockedFolderCases())
        QTest::newRow(c.name) << c.target << c.written;
}

// A folder that the child may enter but not change, holding the target: a
// file with the older bytes (writable by the child or not), or nothing. It is
// opened again when the fixture ends, so that it can be removed.
class LockedFolder
{
public:
    LockedFolder(Target target, const QString& fileName, const QByteArray& older)
        : m_fileName(fileName), m_older(older), m_exists(target != Target::MissingFile)
    {
        m_valid = m_dir.isValid()
                  && (!m_exists
                      || (writeFile(path(), older)
                          && ::chmod(QFile::encodeName(path()).constData(),
                                     target == Target::WritableFile ? 0666 : 0444)
                                 == 0))
                  && ::chmod(QFile::encodeName(m_dir.path()).constData(), 0555) == 0;
    }
    ~LockedFolder() { ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700); }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.filePath(m_fileName); }
    // The folder holds the target alone, with these bytes.
    bool holdsOnly(const QByteArray& bytes) const
    {
        return entries() == QStringList(m_fileName) && readFile(path()) == bytes;
    }
    // The folder is as it was made.
    bool untouched() const { return m_exists ? holdsOnly(m_older) : entries().isEmpty(); }

private:
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
    QString m_fileName;
    QByteArray m_older;
    bool m_exists;
    bool m_valid = false;
};

} // namespace Unprivileged

Q_DECLARE_METATYPE(Unprivileged::Target)
