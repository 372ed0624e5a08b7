// Records read from damaged files: truncated, with impossible counts, or with
// random bytes. Reading must never crash nor reserve room for more elements
// than the bytes left could hold.

#include "measurementinfo.h"
#include "streambytes.h"
#include "streamutil.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QBuffer>
#include <QDataStream>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// The largest single heap request made while tracking is on. The C library's
// own entry points do the work; only glibc builds without address sanitizer
// can replace them this way.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define TRACK_ALLOCATIONS 1
namespace {
// Set only during the life of an AllocationWatch, so allocations made by the test framework
// outside a watched read are not counted.
std::atomic<bool> g_tracking{false};
std::atomic<size_t> g_largest{0};
// Raises g_largest to n when n is larger. compare_exchange_weak reloads seen after each failure,
// and the loop ends once n is stored or a value at least as large is already there.
inline void note(size_t n)
{
    if (g_tracking.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
        }
    }
}
} // namespace
extern "C" {
// glibc exports its internal allocators under these names. The replacements below record the size
// and forward the call, so allocation itself behaves as before.
void* __libc_malloc(size_t);
void* __libc_realloc(void*, size_t);
void* __libc_calloc(size_t, size_t);
void* malloc(size_t n)
{
    note(n);
    return __libc_malloc(n);
}
void* realloc(void* p, size_t n)
{
    note(n);
    return __libc_realloc(p, n);
}
void* calloc(size_t count, size_t size)
{
    // The noted size is the product of the arguments; for example, 4 elements of 16 bytes note 64.
    note(count * size);
    return __libc_calloc(count, size);
}
}
#else
// Without tracking, AllocationWatch::largest returns 0 and every allocation limit passes
// trivially; randomDamage reports this with a skip.
#define TRACK_ALLOCATIONS 0
#endif

namespace {

// A string of damaged length is read by the toolkit in steps of 1M characters,
// each step growing the string to a 4 MB block; every other request must
// stay below that.
const size_t allocationLimit = 6u << 20;

// Construction resets the shared maximum and starts tracking. largest stops tracking before it
// reads the maximum, so the value covers exactly the watched span. All watches share g_largest, so
// a nested watch would reset the outer one's maximum.
class AllocationWatch
{
public:
    AllocationWatch()
    {
#if TRACK_ALLOCATIONS
        g_largest = 0;
        g_tracking = true;
#endif
    }
    ~AllocationWatch() { stop(); }
    size_t largest()
    {
        stop();
#if TRACK_ALLOCATIONS
        return g_largest;
#else
        return 0;
#endif
    }

private:
    void stop()
    {
#if TRACK_ALLOCATIONS
        g_tracking = false;
#endif
    }
};

// Keeps the refusal lines of damaged ranges out of the test log.
class QuietStderr
{
public:
    QuietStderr()
    {
        // Flushing first sends text that is already buffered to the real stderr before fd 2 is
        // swapped for /dev/null.
        std::fflush(stderr);
        // dup keeps a copy of the original stderr descriptor so the destructor can put it back.
        m_saved = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    ~QuietStderr()
    {
        // Refusal lines still buffered are flushed into /dev/null before fd 2 is pointed back at
        // the saved descriptor.
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
    }

private:
    int m_saved;
};

enum Kind { IpDataKind, ZanUnitKind, ZanManagerKind, TopManagerKind, InfoKind, CableKind };

// A field stays -1 when the kind read has no such list. This lets the tests tell a list that was
// never read apart from one emptied to 0.
struct Outcome
{
    QDataStream::Status status = QDataStream::Ok;
    int windows = -1;    // decay windows of the (first) sample
    int samples = -1;    // samples or points of a data set
    int aux = -1;        // auxiliary values
    int electrodes = -1; // line electrodes of the grounding record

    // The count named windows, samples, aux or electrodes.
    int count(const QString& name) const
    {
        // Any name other than the first three yields electrodes.
        return name == "windows" ? windows : name == "samples" ? samples : name == "aux" ? aux : electrodes;
    }
};

IpData decay()
{
    // Three decay windows; an intact read must give 3 back.
    return IpData(20, {QPointF(20, 6), QPointF(20, 4), QPointF(20, 2)});
}

MeasurementInfo info()
{
    MeasurementInfo m;
    m.instrumentType = 1;
    // Two aux values and two electrodes. Every count the tests patch is 2 or 3, which
    // impossibleCount checks before patching.
    m.auxValues = {qMakePair(true, 1.0), qMakePair(false, 2.0)};
    m.cableInfo.electrodes = {ElectrodeGrounding{1.5f, true}, ElectrodeGrounding{2.5f, true}};
    return m;
}

ZanManager zanSet()
{
    return ZanManager({ZanUnit(0, 3, 1, 2, 1, 1, 1, 0, 0, decay(), IpWindow(20, 80)),
                       ZanUnit(0, 6, 2, 4, 1, 1, 1, 0, 0, decay(), IpWindow(20, 80))},
                      info(), "Z");
}

// Serialises an intact record of the given kind. impossibleCount_data derives byte offsets from
// these exact records, so changing a fixture moves those offsets.
QByteArray fixture(Kind kind)
{
    switch (kind) {
    case IpDataKind:
        return written(decay());
    case ZanUnitKind: {
        ZanUnit u(0, 3, 1, 2, 1, 1, 1, 0, 0, decay(), IpWindow(20, 80));
        // The two-letter name takes 4 + 4 bytes in the stream, where the one-letter set name takes
        // 4 + 2. The sample decay offset allows for this.
        u.setManagerName("ab");
        return written(u);
    }
    case ZanManagerKind:
        return writtenSet(zanSet());
    case TopManagerKind:
        return writtenSet(TopManager({TopUnit(1, 2), TopUnit(4, 6)}, "T"));
    case InfoKind:
        return written(info());
    case CableKind:
        return written(info().cableInfo);
    }
    return QByteArray();
}

// A device that cannot tell how many bytes are left, like a pipe.
class PipeDevice : public QIODevice
{
public:
    explicit PipeDevice(const QByteArray& data) : m_data(data) {}
    bool isSequential() const override { return true; }
    // Reports the unread bytes of m_data plus any bytes QIODevice has already buffered.
    qint64 bytesAvailable() const override { return m_data.size() - m_offset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, m_data.size() - m_offset);
        // Returning -1 once the data is used up ends reading, and the stream's status then leaves
        // Ok.
        if (n <= 0)
            return -1;
        std::memcpy(data, m_data.constData() + m_offset, size_t(n));
        m_offset += int(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    int m_offset = 0;
};

Outcome readRecord(Kind kind, const QByteArray& bytes, bool sequential = false)
{
    // The copy is needed because QBuffer wants a non-const array; the caller's bytes stay
    // unchanged. Both devices are built, but only the chosen one is opened.
    QByteArray data = bytes;
    PipeDevice pipe(data);
    QBuffer plainBuffer(&data);
    QIODevice& buffer = sequential ? static_cast<QIODevice&>(pipe) : plainBuffer;
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    // Pinning the version makes the read use the same Qt_5_1 format as the hand-written streams in
    // these tests.
    s.setVersion(QDataStream::Qt_5_1);
    Outcome out;
    switch (kind) {
    case IpDataKind: {
        // Starting from an intact three-window decay means that a count of 0 after the read shows
        // the reader cleared the list, rather than leaving it untouched.
        IpData d = decay();
        s >> d;
        out.windows = d.windows.size();
        break;
    }
    case ZanUnitKind: {
        ZanUnit u;
        s >> u;
        out.windows = u.ipData.windows.size();
        break;
    }
    case ZanManagerKind: {
        const ZanManager m(s);
        // -2 marks a sample count that disagrees with the list.
        out.samples = m.sampleCount() == m.units().size() ? m.units().size() : -2;
        // A failed read may leave no samples, so the first sample is examined only when one
        // exists.
        if (!m.units().isEmpty())
            out.windows = m.units().first().ipData.windows.size();
        out.aux = m.measurementInfo().auxValues.size();
        out.electrodes = m.measurementInfo().cableInfo.electrodes.size();
        break;
    }
    case TopManagerKind: {
        const TopManager m(s);
        out.samples = m.sampleCount() == m.units().size() ? m.units().size() : -2;
        break;
    }
    case InfoKind: {
        // Starts from the intact two aux values and two electrodes, so 0 afterwards means the
        // reader emptied them.
        MeasurementInfo m = info();
        s >> m;
        out.aux = m.auxValues.size();
        out.electrodes = m.cableInfo.electrodes.size();
        break;
    }
    case CableKind: {
        CableInfo c = info().cableInfo;
        s >> c;
        out.electrodes = c.electrodes.size();
        break;
    }
    }
    // The status is taken after the whole record has been read, so it covers every field.
    out.status = s.status();
    return out;
}

void patchCount(QByteArray& bytes, int offset, quint32 count)
{
    // Writes count big-endian, most significant byte first; for example, 0x00400000 becomes the
    // bytes 00 40 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((count >> (24 - 8 * i)) & 0xff);
}

// Reads a damaged record quietly; largest is the biggest single allocation
// made while reading.
Outcome watchedRead(Kind kind, const QByteArray& bytes, bool sequential, size_t* largest)
{
    QuietStderr quiet;
    AllocationWatch watch;
    const Outcome out = readRecord(kind, bytes, sequential);
    *largest = watch.largest();
    return out;
}

} // namespace

// Lets Kind serve as a column type in the data-driven tests.
Q_DECLARE_METATYPE(Kind)

class TestDamagedStreams : public QObject
{
    Q_OBJECT

private slots:
    void readCount_data();
    void readCount();
    void intactRecords();
    void impossibleCount_data();
    void impossibleCount();
    void sequentialDevice_data();
    void sequentialDevice();
    void truncated_data();
    void truncated();
    void randomDamage_data();
    void randomDamage();
};

void TestDamagedStreams::readCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("elementBytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("status");

    // The ten trailing bytes show that a huge count is refused even when some data does follow.
    const QByteArray ten(10, '\0');
    // A count of 2 with 8-byte elements needs 16 bytes after the count. Here 16 fit, while the
    // next row's 15 are refused as corrupt and leave the count at 0.
    QTest::newRow("fits") << QByteArray::fromHex("00000002") + QByteArray(16, 'x') << 8 << true << 2
                          << int(QDataStream::Ok);
    QTest::newRow("one byte short") << QByteArray::fromHex("00000002") + QByteArray(15, 'x') << 8 << false << 0
                                    << int(QDataStream::ReadCorruptData);
    QTest::newRow("zero") << QByteArray::fromHex("00000000") << 8 << true << 0 << int(QDataStream::Ok);
    QTest::newRow("largest count") << QByteArray::fromHex("7fffffff") + ten << 1 << false << 0
                                   << int(QDataStream::ReadCorruptData);
    QTest::newRow("all bits set") << QByteArray::fromHex("ffffffff") + ten << 1 << false << 0
                                  << int(QDataStream::ReadCorruptData);
    QTest::newRow("most negative") << QByteArray::fromHex("80000000") + ten << 1 << false << 0
                                   << int(QDataStream::ReadCorruptData);
    // With only three bytes, the count itself cannot be read, so the status is ReadPastEnd rather
    // than ReadCorruptData.
    QTest::newRow("count cut short") << QByteArray::fromHex("000000") << 1 << false << 0
                                     << int(QDataStream::ReadPastEnd);
}

void TestDamagedStreams::readCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, elementBytes);
    QFETCH(bool, accepted);
    QFETCH(int, count);
    QFETCH(int, status);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    // On a fresh buffer bytesLeft is the whole array; after an accepted count it drops by the 4
    // count bytes.
    QCOMPARE(bytesLeft(s), qint64(bytes.size()));
    // Starting at -7 shows readCount overwrites n even when it refuses.
    qint32 n = -7;
    QCOMPARE(::readCount(s, elementBytes, n), accepted);
    QCOMPARE(n, count);
    QCOMPARE(int(s.status()), status);
    if (accepted)
        QCOMPARE(bytesLeft(s), qint64(bytes.size() - 4));

    // A stream with no device has no known remainder and reports -1.
    QDataStream detached;
    QCOMPARE(bytesLeft(detached), qint64(-1));
}

void TestDamagedStreams::intactRecords()
{
#if TRACK_ALLOCATIONS
    {
        // Reserving 1 << 20 QPointF of 16 bytes each must register at least 16 MiB. This proves
        // the replaced malloc sees Qt's allocations before the limits below are relied on.
        AllocationWatch watch;
        QVector<QPointF> big;
        big.reserve(1 << 20);
        QVERIFY(watch.largest() >= 16u << 20);
    }
#endif
    for (Kind kind : {IpDataKind, ZanUnitKind, ZanManagerKind, TopManagerKind, InfoKind, CableKind}) {
        // Every intact fixture must read back with status Ok and full counts; the damaged cases
        // only mean something against this baseline.
        const Outcome out = readRecord(kind, fixture(kind));
        QCOMPARE(out.status, QDataStream::Ok);
        if (kind == IpDataKind || kind == ZanUnitKind || kind == ZanManagerKind)
            QCOMPARE(out.windows, 3);
        if (kind == ZanManagerKind || kind == TopManagerKind)
            QCOMPARE(out.samples, 2);
        if (kind == ZanManagerKind || kind == InfoKind)
            QCOMPARE(out.aux, 2);
        if (kind == ZanManagerKind || kind == InfoKind || kind == CableKind)
            QCOMPARE(out.electrodes, 2);
    }
}

void TestDamagedStreams::impossibleCount_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QString>("emptied");

    // The name "Z" takes a 4-byte length plus one 2-byte UTF-16 unit. The set's 4-byte sample
    // count follows this header.
    const int setHead = 32 + 8 + 1 + 1 + 8 + 4 + 2; // ranges, length, flags, position, name "Z"
    // A sample is laid out like the units in topManagerLayout: one byte, the name, a 4-byte index.
    // Eleven doubles and one more 8-byte field follow before the decay count.
    const int sampleHead = 1 + 4 + 2 + 4 + 11 * 8 + 8; // up to the decay count, name "Z"
    // MeasurementInfo is the last part of a set, so its offset is the set's size minus the info's
    // size. cableInInfo applies the same rule inside the info.
    const int infoInSet = fixture(ZanManagerKind).size() - fixture(InfoKind).size();
    // Instrument, date, time, gps, spacing and array, as laid out in emptyZanManagerLayout, add up
    // to 4 + 8 + 4 + 16 + 8 + 4 = 44 bytes before the aux count.
    const int auxInInfo = 4 + 8 + 4 + 16 + 8 + 4;
    const int cableInInfo = fixture(InfoKind).size() - fixture(CableKind).size();

    struct Place
    {
        const char* name;
        Kind kind;
        int offset;
        const char* emptied;
    };
    // The sample decay offset equals sampleHead except for the name "ab", which takes 4 + 4 bytes
    // instead of 4 + 2.
    const Place places[] = {
        {"decay", IpDataKind, 8, "windows"},
        {"sample decay", ZanUnitKind, 1 + 4 + 4 + 4 + 11 * 8 + 8, "windows"},
        {"set samples", ZanManagerKind, setHead, "samples"},
        {"set sample decay", ZanManagerKind, setHead + 4 + sampleHead, "samples"},
        {"set aux values", ZanManagerKind, infoInSet + auxInInfo, "aux"},
        {"set electrodes", ZanManagerKind, infoInSet + cableInInfo, "electrodes"},
        {"topography points", TopManagerKind, 32 + 8 + 1 + 1 + 8 + 4 + 2, "samples"},
        {"info aux values", InfoKind, auxInInfo, "aux"},
        {"info electrodes", InfoKind, cableInInfo, "electrodes"},
        {"electrodes", CableKind, 0, "electrodes"},
    };
    // As qint32 these are the largest positive count, -1 and the most negative count. 0x00400000
    // is 4,194,304: positive, yet far more elements than any fixture's bytes could hold.
    const quint32 counts[] = {0x7fffffffu, 0xffffffffu, 0x80000000u, 0x00400000u};
    for (const Place& p : places)
        for (quint32 c : counts)
            QTest::addRow("%s %08x", p.name, c) << p.kind << p.offset << c << QString::fromLatin1(p.emptied);
}

void TestDamagedStreams::impossibleCount()
{
    QFETCH(Kind, kind);
    QFETCH(int, offset);
    QFETCH(quint32, count);
    QFETCH(QString, emptied);

    QByteArray bytes = fixture(kind);
    // The place must hold the intact count first.
    const quint32 intact = (quint8(bytes[offset]) << 24) | (quint8(bytes[offset + 1]) << 16)
                           | (quint8(bytes[offset + 2]) << 8) | quint8(bytes[offset + 3]);
    // This guards the offsets. An intact 2 or 3 shows the place really holds a count, so a shifted
    // layout fails here instead of patching some other field.
    QVERIFY2(intact == 2 || intact == 3, qPrintable(QString::number(intact)));
    patchCount(bytes, offset, count);

    size_t largest = 0;
    const Outcome out = watchedRead(kind, bytes, false, &largest);
    QCOMPARE(out.status, QDataStream::ReadCorruptData);
    // allocationLimit is 6u << 20 = 6,291,456 bytes. That is above the 4 MB string step and well
    // below the 16 MB reservation that intactRecords uses to prove tracking works.
    QVERIFY2(largest < allocationLimit, qPrintable(QStringLiteral("allocated %1 bytes at once").arg(largest)));
    // The list the damaged count belongs to must come back empty, never partly filled.
    QCOMPARE(out.count(emptied), 0);
}

void TestDamagedStreams::sequentialDevice_data()
{
    impossibleCount_data();
}

void TestDamagedStreams::sequentialDevice()
{
    QFETCH(Kind, kind);
    QFETCH(int, offset);
    QFETCH(quint32, count);
    QFETCH(QString, emptied);

    QByteArray bytes = fixture(kind);
    // The intact record must read through the pipe as well, so the later failure can only come
    // from the patched count.
    const Outcome intact = readRecord(kind, bytes, true);
    QCOMPARE(intact.status, QDataStream::Ok);
    QVERIFY(intact.windows == -1 || intact.windows == 3);
    QVERIFY(intact.samples == -1 || intact.samples == 2);

    // Nothing tells the reader how much is left, so it reads element by
    // element and stops at the end of the data.
    patchCount(bytes, offset, count);
    size_t largest = 0;
    const Outcome out = watchedRead(kind, bytes, true, &largest);
    // No exact status is required here: without a known remainder, the reader may run out of data
    // or may detect corruption.
    QVERIFY(out.status != QDataStream::Ok);
    QVERIFY2(largest < allocationLimit, qPrintable(QStringLiteral("allocated %1 bytes at once").arg(largest)));
    QCOMPARE(out.count(emptied), 0);
}

void TestDamagedStreams::truncated_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("decay") << IpDataKind;
    QTest::newRow("sample") << ZanUnitKind;
    QTest::newRow("resistivity set") << ZanManagerKind;
    QTest::newRow("topography set") << TopManagerKind;
    QTest::newRow("measurement info") << InfoKind;
    QTest::newRow("grounding") << CableKind;
}

void TestDamagedStreams::truncated()
{
    QFETCH(Kind, kind);
    const QByteArray whole = fixture(kind);
    size_t largest = 0;
    // One redirection covers the whole loop.
    QuietStderr quiet;
    // Every prefix, from empty up to one byte short of the whole record, must be refused.
    for (int length = 0; length < whole.size(); ++length) {
        Outcome out;
        {
            AllocationWatch watch;
            out = readRecord(kind, whole.left(length));
            // Each read gets its own watch, and the largest value is kept across all lengths.
            largest = qMax(largest, watch.largest());
        }
        QVERIFY2(out.status != QDataStream::Ok, qPrintable(QStringLiteral("cut at %1").arg(length)));
        // A list cut short is never handed on half read.
        QVERIFY(out.samples == -1 || out.samples == 0 || out.samples == 2);
        QVERIFY(out.aux <= 0 || out.aux == 2);
        QVERIFY(out.windows <= 0 || out.windows == 3);
    }
    QVERIFY2(largest < allocationLimit, qPrintable(QStringLiteral("allocated %1 bytes at once").arg(largest)));
}

void TestDamagedStreams::randomDamage_data()
{
    truncated_data();
}

void TestDamagedStreams::randomDamage()
{
    QFETCH(Kind, kind);
    const QByteArray whole = fixture(kind);
    // A fixed seed per kind makes any failing round reproducible.
    QRandomGenerator random(20240611u + uint(kind));
    size_t largest = 0;
    QuietStderr quiet;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = whole;
        // bounded(4) gives 0..3, so each round changes 1 to 4 bytes, possibly to the value already
        // there.
        const int changes = 1 + random.bounded(4);
        for (int c = 0; c < changes; ++c)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        // Every third round also cuts the damaged record to a length from 0 up to its full size.
        if (round % 3 == 0)
            bytes.truncate(random.bounded(bytes.size() + 1));
        AllocationWatch watch;
        // Only crashes and allocation sizes are checked, since random damage may still leave a
        // readable record.
        readRecord(kind, bytes);
        largest = qMax(largest, watch.largest());
    }
    QVERIFY2(largest < allocationLimit, qPrintable(QStringLiteral("allocated %1 bytes at once").arg(largest)));
#if !TRACK_ALLOCATIONS
    // The skip comes after the loop, so the reads still run and can crash. It only marks that the
    // size check could not bite.
    QSKIP("allocation sizes are not tracked in this build");
#endif
}

QTEST_GUILESS_MAIN(TestDamagedStreams)
#include "tst_damagedstreams.moc"
