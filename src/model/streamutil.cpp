#include "streamutil.h"

#include <QIODevice>

qint64 bytesLeft(const QDataStream& s)
{
    QIODevice* dev = s.device();
    if (!dev)
        return -1;
    if (dev->isSequential())
        return -1;
    return dev->size() - dev->pos();
}

bool readCount(QDataStream& s, qint64 minElementBytes, qint32& count)
{
    count = 0;
    qint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok)
        return false;
    if (n < 0) {
        s.setStatus(QDataStream::ReadCorruptData);
        if (s.device() && !s.device()->isSequential())
            s.device()->seek(s.device()->size());
        return false;
    }
    const qint64 left = bytesLeft(s);
    const qint64 per = qMax<qint64>(1, minElementBytes);
    // On a device that cannot tell its size the elements are read one by one
    // without reserving, so a damaged count only costs the bytes that exist.
    if (left >= 0 && qint64(n) > left / per) {
        // Read on as a file that ends here: whatever follows reads as zero
        // instead of coming from the wrong bytes.
        s.setStatus(QDataStream::ReadCorruptData);
        s.device()->seek(s.device()->size());
        return false;
    }
    count = n;
    return true;
}
