#include "sessionfile.h"

#include <QBuffer>
#include <QFile>

QDataStream& operator<<(QDataStream& s, const SessionFile& f)
{
    return s << f.magic << f.header << f.protocol << f.cableInfo << f.electrodePoints
             << f.measurements << f.gps;
}

QDataStream& operator>>(QDataStream& s, SessionFile& f)
{
    s >> f.magic >> f.header >> f.protocol;
    const QDataStream::Status before = s.status();
    s >> f.cableInfo;
    if (before == QDataStream::Ok && s.status() == QDataStream::ReadCorruptData) {
        // The grounding count did not fit into the file: read the rest like
        // a file that ends inside the grounding list, so that nothing after
        // it is taken from the wrong bytes.
        f.cableInfo = CableInfo();
        QIODevice* dev = s.device();
        if (dev && !dev->isSequential())
            dev->seek(dev->size());
        else if (dev)
            dev->readAll();
        s.resetStatus();
        s.setStatus(QDataStream::ReadPastEnd);
    }
    return s >> f.electrodePoints >> f.measurements >> f.gps;
}

QByteArray sessionFileBytes(const SessionFile& f)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(sessionStreamVersion);
    s << f;
    return bytes;
}

bool writeSessionFile(const QString& path, const SessionFile& f)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    s.setVersion(sessionStreamVersion);
    s << f;
    file.close();
    return s.status() == QDataStream::Ok && file.error() == QFileDevice::NoError;
}
