// Text measurement decoder: a data set exactly when it is not refused, a
// message only with a refusal for an invalid line, one sample per data line
// at most; the file road agrees with the bytes.

#include "filereaders.h"
#include "fuzzinput.h"
#include "zanmanager.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("abmnui");
    const QByteArray bytes = Fuzz::bytes(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    ZanReadResult read = decodeAbmnui(bytes, QStringLiteral("input.abmnui"));
    FUZZ_CHECK(read.ok() == (read.refusal == ReadRefusal::None));
    FUZZ_CHECK(read.message.isEmpty() || read.refusal == ReadRefusal::Invalid);
    const ReadRefusal refusal = read.refusal;
    if (read.ok()) {
        const auto lines = std::count(data, data + size, uint8_t('\n'));
        FUZZ_CHECK(read.manager->units().size() <= lines);
        FUZZ_CHECK(read.info.samples == read.manager->units().size());
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    read = ZanReadResult();
    FUZZ_CHECK(readAbmnuiFile(input.write(data, size)).refusal == refusal);
    return 0;
}
