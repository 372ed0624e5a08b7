#pragma once

#include <QDataStream>
#include <QFile>
#include <QString>

// Reading containers from files that may be damaged: a stored count is
// accepted only when the bytes left in the stream could hold that many
// elements of at least minElementBytes each. Qt's own container operators
// reserve room for the stored count first, which aborts the program on a
// damaged count of four billion.

// Opens the file at path with the given mode (a read mode) only when it is a
// regular file. A FIFO without a writer would block the open for ever, and a
// device or a directory would be read up to Qt's 2 GB limit; they are refused
// at once, like a file that cannot be opened.
bool openRegularFile(QFile& file, const QString& path,
                     QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Reads all that is left of an open file into *bytes. False, with *bytes
// empty, when the file reports an error, when fewer bytes arrive than the
// file holds, or when the rest does not fit into a QByteArray or into memory
// (QFile::readAll returns nothing for a file beyond 2 GB, without an error).
bool readRest(QFile& file, QByteArray* bytes);

// Whether the stream's device can tell its size (it has one and it is not
// sequential). Cheap: it asks the device nothing else.
bool sizeKnown(const QDataStream& s);

// Bytes left in the stream's device, or -1 when the device cannot tell. It
// asks the device for its size each time: a file is best read through a
// SizedFileReader.
qint64 bytesLeft(const QDataStream& s);

// Read-only view of a file open for reading that asks its size once. A QFile
// asks the system for its size at every call, which would dominate the
// reading of large files since the readers below ask before every count and
// string. Opened on construction; it buffers, so the file itself can be
// opened Unbuffered.
class SizedFileReader : public QIODevice
{
public:
    explicit SizedFileReader(QFile* file);

    bool isSequential() const override { return false; }
    qint64 size() const override { return fileSize; }
    // readCount moves to the end after a damaged count.
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile* file;
    qint64 fileSize;
};

// Reads an int32 count. Returns false for a negative count or one that cannot
// fit; the stream is then marked ReadCorruptData and moved to its end, so the
// values after it read as zero.
bool readCount(QDataStream& s, qint64 minElementBytes, qint32& count);

// Reads a QString as QDataStream writes it (a byte length, then UTF-16 code
// units). A length that the bytes left cannot hold marks the stream
// ReadCorruptData before anything is reserved; Qt's own reader would set aside
// up to 2 MB first. A null string stays null and an empty one empty.
void readString(QDataStream& s, QString& out);
