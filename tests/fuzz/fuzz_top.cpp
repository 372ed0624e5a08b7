// Topography reader: a data set exactly when it says yes, with at least one
// point and no more points than lines.

#include "filereaders.h"
#include "fuzzinput.h"
#include "topmanager.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("top");
    const QString& path = input.write(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    TopManager* raw = reinterpret_cast<TopManager*>(1);
    TopFileInfo info;
    const bool ok = readTopFile(path, &raw, &info);
    std::unique_ptr<TopManager> manager(raw);
    FUZZ_CHECK(ok == (manager != nullptr));
    if (ok) {
        const auto lines = std::count(data, data + size, uint8_t('\n')) + 1;
        FUZZ_CHECK(manager->units().size() >= 1);
        FUZZ_CHECK(manager->units().size() <= lines);
        FUZZ_CHECK(info.samples == manager->units().size());
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    return 0;
}
