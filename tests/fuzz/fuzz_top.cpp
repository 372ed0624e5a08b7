// Topography decoder: a data set exactly when it is not refused, with at
// least one point and no more points than lines; the file road agrees with
// the bytes.

#include "filereaders.h"
#include "fuzzinput.h"
#include "topmanager.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("top");
    const QByteArray bytes = Fuzz::bytes(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    TopReadResult read = decodeTop(bytes, QStringLiteral("input.top"));
    FUZZ_CHECK(read.ok() == (read.refusal == ReadRefusal::None));
    const ReadRefusal refusal = read.refusal;
    if (read.ok()) {
        const auto lines = std::count(data, data + size, uint8_t('\n')) + 1;
        FUZZ_CHECK(read.manager->units().size() >= 1);
        FUZZ_CHECK(read.manager->units().size() <= lines);
        FUZZ_CHECK(read.info.samples == read.manager->units().size());
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    read = TopReadResult();
    FUZZ_CHECK(readTopFile(input.write(data, size)).refusal == refusal);
    return 0;
}
