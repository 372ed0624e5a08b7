// Session decoding and import: what the decoder accepts has at most the
// allowed number of steps and no more measurements than the bytes hold, and
// the file road agrees with the bytes; the import builds a data set and a row
// together, one per step without coordinates or one for a straight line, and
// nothing otherwise.

#include "fuzzinput.h"
#include "ipdata.h"
#include "sessionimport.h"
#include "zanmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::InputFile input("session");
    const qint64 heapBefore = Fuzz::heapBytes();
    const SessionReadResult read = decodeSession(Fuzz::bytes(data, size));
    FUZZ_CHECK(readSessionFile(input.write(data, size)).refusal == read.refusal);
    if (!read.ok())
        return 0;
    const SessionFile& session = read.session;
    FUZZ_CHECK(size > 0);
    FUZZ_CHECK(session.protocol.size() <= maxSessionSteps);
    // 113 bytes is the smallest measurement record.
    FUZZ_CHECK(qint64(session.measurements.size()) <= qint64(size) / 113);

    const SessionDataSets built =
        sessionDataSets(session, QStringLiteral("input.q7vSession"), IpWindow(20, 80));
    const int managers = int(built.managers.size());
    FUZZ_CHECK(managers == built.infos.size());
    if (built.refusal == ReadRefusal::OutOfMemory) {
        FUZZ_CHECK(managers == 0);
        return 0;
    }
    if (!built.ok()) {
        FUZZ_CHECK(built.refusal == ReadRefusal::NotStraightLine);
        FUZZ_CHECK(!session.electrodePoints.isEmpty() && managers == 0);
        FUZZ_CHECK(!isStraightLine(session.electrodePoints));
    } else if (session.electrodePoints.isEmpty()) {
        FUZZ_CHECK(managers == session.protocol.size());
    } else {
        FUZZ_CHECK(managers == 1);
    }
    for (const auto& m : built.managers)
        FUZZ_CHECK(m->units().size() <= session.measurements.size());
    FUZZ_CHECK(Fuzz::heapBytes() - heapBefore <= Fuzz::heapAllowance(size));
    return 0;
}
