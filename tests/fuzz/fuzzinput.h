#pragma once

// Shared pieces of the fuzz targets. Each target defines
// LLVMFuzzerTestOneInput; with clang and libFuzzer it becomes a fuzzer, with
// any compiler replay.cpp feeds it the committed corpus as a test.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
#define TEREV_FUZZ_HEAP 1
#endif

// A broken promise of a reader: reported and fatal, so that the fuzzer keeps
// the input and the replay test fails.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: promise broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

namespace Fuzz {

// The input as the decoders take it, without a copy: valid while data is.
inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
}

// The readers' file road takes paths: every input is written to one file of
// the process, removed when the process ends.
class InputFile
{
public:
    explicit InputFile(const char* target)
        : path(QDir::temp().filePath(QStringLiteral("terev-fuzz-%1-%2")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(QLatin1String(target))))
    {
    }
    ~InputFile() { QFile::remove(path); }

    // Replaces the file's content; aborts when the file cannot be written,
    // since the run would then test nothing.
    const QString& write(const uint8_t* data, size_t size)
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
        file.close();
        return path;
    }

    const QString path;
};

// Bytes of heap in use, or 0 where the C library cannot tell (and under the
// sanitizers, whose allocator answers 0).
inline qint64 heapBytes()
{
#ifdef TEREV_FUZZ_HEAP
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
#else
    return 0;
#endif
}

// What a reader may keep for an input of the given size: its data sets are
// many times larger than the bytes they come from, but a count is never
// trusted beyond what the bytes could hold. A reservation for a damaged count
// of millions lies far above this.
inline qint64 heapAllowance(size_t inputBytes)
{
    return (qint64(1) << 20) + 1024 * qint64(inputBytes);
}

} // namespace Fuzz
