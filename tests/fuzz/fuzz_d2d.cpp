// Binary sounding decoder: a data set exactly when it is not refused, never
// more samples than the bytes hold records, and no more memory kept than the
// bytes could fill; the file road, which reads only the announced records,
// agrees with the bytes.

#include "filereaders.h"
#include "fuzzinput.h"
#include "ipdata.h"
#include "zanmanager.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("d2d");
    const QByteArray bytes = Fuzz::bytes(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    ZanReadResult read = decodeD2d(bytes, QStringLiteral("input.d2d"), IpWindow(40, 200));
    FUZZ_CHECK(read.ok() == (read.refusal == ReadRefusal::None));
    const ReadRefusal refusal = read.refusal;
    const int samples = read.ok() ? read.manager->units().size() : -1;
    if (read.ok()) {
        const int recordBytes = data[0] == 0x7A ? 37 : 25;
        const qint64 records = (qint64(size) - 335 + recordBytes - 1) / recordBytes;
        FUZZ_CHECK(read.manager->units().size() <= std::max<qint64>(0, records));
        FUZZ_CHECK(read.manager->units().size() <= read.info.samples);
        FUZZ_CHECK(read.manager->name() == read.info.fileName);
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    read = readD2dFile(input.write(data, size), IpWindow(40, 200));
    FUZZ_CHECK(read.refusal == refusal);
    FUZZ_CHECK((read.ok() ? read.manager->units().size() : -1) == samples);
    return 0;
}
