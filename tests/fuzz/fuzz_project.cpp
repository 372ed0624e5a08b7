// Project loader: a refused file leaves the workspace as it was (here a new
// one); a loaded one lists every data set under a name that finds it, and has
// no more data sets than its bytes could hold.

#include "datamanager.h"
#include "fuzzinput.h"
#include "workspace.h"

#include <QList>
#include <QStringList>

namespace {

// The data sets a workspace lists, as the lists learn them: by the names
// emitted, which are the data sets' own names (a session step's with its
// " : N" suffix).
class ListedSets
{
public:
    explicit ListedSets(WorkSpace& workspace)
    {
        QObject::connect(&workspace, &WorkSpace::sendZanManagerNames, &context,
                         [this](QStringList names, QList<bool>) { zanNames = names; });
        QObject::connect(&workspace, &WorkSpace::sendTopManagerNames, &context,
                         [this](QStringList names, QList<bool>) { topNames = names; });
    }

    QStringList names() const { return zanNames + topNames; }

private:
    QObject context; // ends the connections with this object
    QStringList zanNames;
    QStringList topNames;
};

// Every listed name finds its data set (the workspace owns and frees them).
void checkListedSets(const WorkSpace& workspace, const QStringList& names)
{
    for (const QString& name : names)
        FUZZ_CHECK(workspace.manager(name) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("project");
    const QString& path = input.write(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    {
        WorkSpace workspace;
        ListedSets listed(workspace);
        const bool ok = workspace.loadProject(path);
        const int count = workspace.managerNames().size();
        if (!ok) {
            FUZZ_CHECK(count == 0);
            FUZZ_CHECK(workspace.projectPath().isEmpty());
        } else {
            // An entry takes at least its name, tag and the data set's own part.
            FUZZ_CHECK(count <= qint64(size) / 66);
            FUZZ_CHECK(listed.names().size() == count);
            FUZZ_CHECK(workspace.projectPath() == path);
            FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
        }
        checkListedSets(workspace, listed.names());
    }
    return 0;
}
