// A data set read from a stream, as a project file holds it: the first byte
// chooses the type, the rest is the record. No more samples than the bytes
// could hold, and nothing kept beyond them.

#include "fuzzinput.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QBuffer>
#include <QDataStream>

#include <memory>

namespace {

// Smallest records on disk: a resistivity sample and a topography point.
const qint64 minZanSampleBytes = 130;
const qint64 minTopPointBytes = 25;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data + 1), int(size - 1));
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    s.setVersion(QDataStream::Qt_5_1);
    const qint64 heapBefore = Fuzz::heapBytes();
    if (data[0] & 1) {
        TopManager manager(s);
        FUZZ_CHECK(manager.units().size() <= qint64(size) / minTopPointBytes);
        FUZZ_CHECK(manager.sampleCount() == manager.units().size());
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    } else {
        ZanManager manager(s);
        FUZZ_CHECK(manager.units().size() <= qint64(size) / minZanSampleBytes);
        FUZZ_CHECK(manager.sampleCount() == manager.units().size());
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    return 0;
}
