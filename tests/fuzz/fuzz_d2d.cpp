// Binary sounding reader: a data set exactly when it says yes, never more
// samples than the file holds records, and no more memory kept than the
// bytes could fill.

#include "filereaders.h"
#include "fuzzinput.h"
#include "ipdata.h"
#include "zanmanager.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("d2d");
    const QString& path = input.write(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    ZanManager* raw = reinterpret_cast<ZanManager*>(1);
    ZanFileInfo info;
    const bool ok = readD2dFile(path, IpWindow(40, 200), &raw, &info);
    std::unique_ptr<ZanManager> manager(raw);
    FUZZ_CHECK(ok == (manager != nullptr));
    if (ok) {
        const int recordBytes = data[0] == 0x7A ? 37 : 25;
        const qint64 records = (qint64(size) - 335 + recordBytes - 1) / recordBytes;
        FUZZ_CHECK(manager->units().size() <= std::max<qint64>(0, records));
        FUZZ_CHECK(manager->units().size() <= info.samples);
        FUZZ_CHECK(manager->name() == info.fileName);
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    return 0;
}
