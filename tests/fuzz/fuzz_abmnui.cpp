// Text measurement reader: a data set exactly when it says yes, a warning
// only with a refusal, one sample per data line at most.

#include "filereaders.h"
#include "fuzzinput.h"
#include "zanmanager.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("abmnui");
    const QString& path = input.write(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    ZanManager* raw = reinterpret_cast<ZanManager*>(1);
    ZanFileInfo info;
    QString warning = QStringLiteral("stale");
    const bool ok = readAbmnuiFile(path, &raw, &info, &warning);
    std::unique_ptr<ZanManager> manager(raw);
    FUZZ_CHECK(ok == (manager != nullptr));
    FUZZ_CHECK(!ok || warning.isEmpty());
    if (ok) {
        const auto lines = std::count(data, data + size, uint8_t('\n'));
        FUZZ_CHECK(manager->units().size() <= lines);
        FUZZ_CHECK(info.samples == manager->units().size());
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    return 0;
}
