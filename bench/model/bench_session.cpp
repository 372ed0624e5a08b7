// Writing and reading a large instrument session file, and reading one
// whose measurement count is damaged.
#include "benchutil.h"
#include "sessionfile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Builds a session of the given size in memory: one protocol step, 64 grounded electrodes placed 2
// m apart along x (keys 1 to 64), and the requested number of measurements, each with its own IP
// sample list.
SessionFile bigSession(int measurements, int ipValues)
{
    SessionFile f;
    f.header.cableSpacing = 2.0f;
    f.header.cables = 2;
    f.protocol = {ProtocolStep{4, quint16(measurements)}};
    for (int i = 0; i < 64; ++i) {
        f.cableInfo.electrodes.append(ElectrodeGrounding{1.0f, true});
        f.electrodePoints.insert(quint16(i + 1), ElectrodePoint(2.0f * float(i), 0.0f, 0.0f));
    }
    for (int j = 0; j < measurements; ++j) {
        q7vSessionDataUnit u;
        u.stepMask = 1;
        // The first electrode cycles through 0 to 59, so the four stay within 0 to 62; for
        // example, j = 125 gives electrodes 5, 6, 7 and 8.
        const quint16 a = quint16(j % 60);
        u.electrodes = SessionElectrodes{a, quint16(a + 1), quint16(a + 2), quint16(a + 3), 0};
        u.result.txCurrent = 100.0f;
        // The voltages repeat every 97 measurements, from 0.5 to 96.5; for example, j = 100 gives
        // 3.5.
        u.result.rxVoltage = float(j % 97) + 0.5f;
        u.result.valid = true;
        u.result.settings.ip = true;
        u.result.settings.ipWindows = qint16(ipValues);
        // The IP samples count down, so with 20 windows they run 20, 19, …, 1.
        for (int k = 0; k < ipValues; ++k)
            u.result.ipSamples.append(float(ipValues - k));
        f.measurements.append(u);
    }
    return f;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    const int count = 200000;
    const SessionFile f = bigSession(count, 20);

    QElapsedTimer t;
    t.start();
    // Only serialisation into memory is timed, and the size is printed in whole MiB because the
    // division is an integer one.
    const QByteArray bytes = sessionFileBytes(f);
    out << "write " << count << " measurements (" << bytes.size() / (1024 * 1024) << " MiB): "
        << t.elapsed() << " ms\n";

    t.restart();
    SessionFile back;
    {
        QDataStream s(bytes);
        // The reader must use the same stream version as the writer, or it would decode the bytes
        // differently.
        s.setVersion(sessionStreamVersion);
        s >> back;
    }
    out << "read: " << t.elapsed() << " ms, " << back.measurements.size() << " measurements\n";
    // VmHWM is the process high-water mark, so it covers the built session, its bytes and the read
    // copy together.
    out << "peak RSS after reading: " << Bench::statusBytes("VmHWM") / (1024 * 1024) << " MiB\n";

    // Damaged measurement count: must neither reserve four billion entries
    // nor read past the data.
    QByteArray damaged = bytes.left(4096);
    // Reads the leading fields in the order the full reader reads them, so the stream position
    // afterwards is the offset of the measurement count; this needs those fields to fit in the
    // first 4096 bytes.
    QDataStream probe(damaged);
    probe.setVersion(sessionStreamVersion);
    SessionFile head;
    probe >> head.magic >> head.header >> head.protocol >> head.cableInfo >> head.electrodePoints;
    const int at = int(probe.device()->pos());
    // Four 0xFF bytes make the 32-bit count 0xFFFFFFFF.
    for (int i = 0; i < 4; ++i)
        damaged[at + i] = char(0xFF);
    t.restart();
    SessionFile broken;
    QDataStream s(damaged);
    s.setVersion(sessionStreamVersion);
    s >> broken;
    // The stream status shows whether the reader flagged the damaged count or the short data.
    out << "damaged count: " << t.elapsed() << " ms, status " << int(s.status()) << ", "
        << broken.measurements.size() << " measurements\n";
    out << "peak RSS at end: " << Bench::statusBytes("VmHWM") / (1024 * 1024) << " MiB\n";
    return 0;
}
