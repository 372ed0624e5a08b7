#include "streamutil.h"

#include <QIODevice>
#include <QtEndian>

#include <QFileInfo>

#include <limits>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
#ifdef Q_OS_UNIX
    // Opened without blocking and tested on the open descriptor, so that the
    // type cannot change between the test and the reading.
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(mode);
#endif
}

bool readRest(QFile& file, QByteArray* bytes)
{
    // The largest QByteArray Qt 5 can hold, less its header.
    const qint64 maxBytes = std::numeric_limits<int>::max() - 64;
    bytes->clear();
    const qint64 left = file.size() - file.pos();
    if (left < 0 || left > maxBytes)
        return false;
    try {
        bytes->resize(int(left));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const qint64 got = left > 0 ? file.read(bytes->data(), left) : 0;
    if (got != left || file.error() != QFileDevice::NoError) {
        *bytes = QByteArray();
        return false;
    }
    return true;
}

bool sizeKnown(const QDataStream& s)
{
    return s.device() && !s.device()->isSequential();
}

SizedFileReader::SizedFileReader(QFile* file) : file(file), fileSize(file->size())
{
    open(QIODevice::ReadOnly);
}

bool SizedFileReader::seek(qint64 pos)
{
    return file->seek(pos) && QIODevice::seek(pos);
}

qint64 SizedFileReader::readData(char* data, qint64 maxSize)
{
    return file->read(data, maxSize);
}

qint64 bytesLeft(const QDataStream& s)
{
    if (!sizeKnown(s))
        return -1;
    return s.device()->size() - s.device()->pos();
}

bool readCount(QDataStream& s, qint64 minElementBytes, qint32& count)
{
    count = 0;
    qint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok)
        return false;
    const qint64 left = bytesLeft(s);
    // On a device that cannot tell its size the elements are read one by one
    // without reserving, so a damaged count only costs the bytes that exist.
    if (n < 0 || (left >= 0 && qint64(n) > left / qMax<qint64>(1, minElementBytes))) {
        // Read on as a file that ends here: whatever follows reads as zero
        // instead of coming from the wrong bytes.
        s.setStatus(QDataStream::ReadCorruptData);
        if (left >= 0)
            s.device()->seek(s.device()->size());
        return false;
    }
    count = n;
    return true;
}

void readString(QDataStream& s, QString& out)
{
    if (!sizeKnown(s)) {
        // Qt's reader takes a device of unknown size in bounded steps.
        s >> out;
        return;
    }
    out = QString();
    quint32 bytes = 0;
    s >> bytes;
    if (s.status() != QDataStream::Ok || bytes == 0xFFFFFFFFu)
        return;
    const qint64 left = bytesLeft(s);
    if ((bytes & 1u) || bytes > quint32(std::numeric_limits<int>::max()) || qint64(bytes) > left) {
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    out = QString(QLatin1String("")); // empty, not null, as written
    if (bytes == 0)
        return;
    out.resize(int(bytes / 2));
    if (s.readRawData(reinterpret_cast<char*>(out.data()), int(bytes)) != int(bytes)) {
        out = QString();
        s.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    if (s.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<quint16>(out.data(), out.size(), out.data());
    else
        qFromLittleEndian<quint16>(out.data(), out.size(), out.data());
}
