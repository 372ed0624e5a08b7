#include "projectcodec.h"

#include "streamutil.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>

#include <new>

namespace {

// Stream format of project files (the toolkit's format of Qt 5.1).
constexpr int projectStreamVersion = QDataStream::Qt_5_1;

// Smallest possible project entry: name length, type tag and the common
// data-set part (two intervals, length, two flags, position, name length,
// sample count).
constexpr qint64 minEntryBytes = 4 + 4 + (16 + 16 + 8 + 1 + 1 + 8 + 4 + 4);

// The data set of an entry with that type tag, read from the stream (with
// its samples only when kept); null for a tag the program never writes.
std::unique_ptr<DataManager> readManager(QDataStream& s, qint32 tag, bool keep)
{
    if (tag == DataManager::ZanType)
        return std::unique_ptr<DataManager>(new ZanManager(s, keep));
    if (tag == DataManager::TopType)
        return std::unique_ptr<DataManager>(new TopManager(s, keep));
    return nullptr;
}

// Reads every entry; keeps the data sets and their samples only when asked,
// so that a file can be checked holding one sample at a time.
bool readEntries(QDataStream& s, ProjectContent& content, bool keep)
{
    QSet<QString> names;
    qint32 count = 0;
    s >> count;
    const qint64 left = bytesLeft(s);
    if (s.status() != QDataStream::Ok || count < 0 || (left >= 0 && count > left / minEntryBytes))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        QString entryName;
        qint32 tag = -1;
        readString(s, entryName);
        s >> tag;
        if (s.status() != QDataStream::Ok)
            return false;
        std::unique_ptr<DataManager> m = readManager(s, tag, keep);
        if (!m || s.status() != QDataStream::Ok)
            return false;
        // The key is the data set's own name, and the workspace's map holds
        // each name once: a file that disagrees has been damaged, and taking
        // it would lose a data set or list one that no edit can reach.
        if (m->name() != entryName || names.contains(entryName))
            return false;
        names.insert(entryName);
        if (keep)
            content.managers[entryName] = std::move(m);
    }
    return true;
}

// Files the program writes end right after the IP window. Asks the device
// for its size rather than reading on: damage may append gigabytes.
bool endsHere(QDataStream& s)
{
    if (sizeKnown(s))
        return bytesLeft(s) == 0;
    char next = 0;
    return s.device()->peek(&next, 1) <= 0;
}

} // namespace

bool writeProject(QIODevice* device, const QMap<QString, DataManager*>& managers,
                  const QString& name, const IpWindow& ipWindow)
{
    QDataStream s(device);
    s.setVersion(projectStreamVersion);
    s << qint32(managers.size());
    for (auto it = managers.cbegin(); it != managers.cend(); ++it) {
        s << it.key() << qint32(it.value()->type());
        it.value()->write(s);
    }
    s << name << ipWindow.start << ipWindow.end;
    return s.status() == QDataStream::Ok;
}

namespace {

std::unique_ptr<ProjectContent> readContent(QIODevice* device, bool keep)
{
    QDataStream s(device);
    s.setVersion(projectStreamVersion);
    std::unique_ptr<ProjectContent> content(new ProjectContent);
    // A file whose data sets do not fit into memory is refused like a
    // damaged one.
    try {
        if (!readEntries(s, *content, keep))
            return nullptr;
        readString(s, content->name);
        s >> content->ipWindow.start >> content->ipWindow.end;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (s.status() != QDataStream::Ok || !endsHere(s))
        return nullptr;
    return content;
}

} // namespace

std::unique_ptr<ProjectContent> readProject(QIODevice* device)
{
    return readContent(device, true);
}

bool checkProject(QIODevice* device)
{
    return readContent(device, false) != nullptr;
}
