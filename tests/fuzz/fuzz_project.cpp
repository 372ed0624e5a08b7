// Project loader: a refused file leaves the cleared new project; a loaded
// one has no more data sets than its bytes could hold.

#include "datamanager.h"
#include "fuzzinput.h"
#include "workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("project");
    const QString& path = input.write(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    WorkSpace workspace;
    const bool ok = workspace.loadProject(path);
    const int sets = workspace.managerNames().size();
    if (!ok) {
        FUZZ_CHECK(sets == 0);
    } else {
        // An entry takes at least its name, tag and the data set's own part.
        FUZZ_CHECK(sets <= qint64(size) / 66);
        FUZZ_CHECK(workspace.projectPath() == path);
        FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    }
    return 0;
}
