// Session reading and import: what the reader accepts has at most the
// allowed number of steps and no more measurements than the bytes hold; the
// import appends a data set and a row together, one per step without
// coordinates or one for a straight line, and nothing otherwise.

#include "fuzzinput.h"
#include "ipdata.h"
#include "sessionimport.h"
#include "zanmanager.h"

#include <QFileInfo>

#include <new>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("session");
    const QString& path = input.write(data, size);
    const qint64 heapBefore = Fuzz::heapBytes();
    SessionFile session;
    if (!readSessionFile(path, session))
        return 0;
    FUZZ_CHECK(size > 0);
    FUZZ_CHECK(session.protocol.size() <= maxSessionSteps);
    // 113 bytes is the smallest measurement record.
    FUZZ_CHECK(qint64(session.measurements.size()) <= qint64(size) / 113);

    QList<ZanManager*> managers;
    QList<ZanFileInfo> infos;
    bool straight = false;
    try {
        straight = sessionDataSets(session, QFileInfo(path).fileName(), IpWindow(20, 80),
                                   managers, infos);
    } catch (const std::bad_alloc&) {
        FUZZ_CHECK(managers.isEmpty() && infos.isEmpty());
        return 0;
    }
    FUZZ_CHECK(managers.size() == infos.size());
    if (!straight) {
        FUZZ_CHECK(!session.electrodePoints.isEmpty() && managers.isEmpty());
        FUZZ_CHECK(!isStraightLine(session.electrodePoints));
    } else if (session.electrodePoints.isEmpty()) {
        FUZZ_CHECK(managers.size() == session.protocol.size());
    } else {
        FUZZ_CHECK(managers.size() == 1);
    }
    for (const ZanManager* m : qAsConst(managers))
        FUZZ_CHECK(m->units().size() <= session.measurements.size());
    FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    qDeleteAll(managers);
    return 0;
}
