// Writes the generated seeds of the fuzz corpora: small files of every kind
// the readers and the project loader meet, laid out by our own generators.
//
// Usage: fuzz_seeds <corpus folder>   (tests/fuzz/corpus)

#include "filereaders.h"
#include "fixturewriter.h"
#include "ipdata.h"
#include "sessionfile.h"
#include "sessionimport.h"
#include "topmanager.h"
#include "workspace.h"
#include "zanmanager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// The corpus folder named on the command line. main sets it before the first seed is written, and
// seed and projectBytes both build their paths from it.
QString corpus;

// Writes bytes to corpus/target/seed-name, creating the target's folder first. A failed write is
// only reported on stderr and the run goes on, so one unwritable seed does not cost the others.
void seed(const char* target, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(corpus + QLatin1Char('/') + QLatin1String(target));
    const QString path =
        corpus + QLatin1Char('/') + QLatin1String(target) + QStringLiteral("/seed-") + QLatin1String(name);
    if (!writeFixture(path, bytes))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The fields vary with the record index k, so each record differs from its neighbours.
QByteArray d2dFile(quint8 marker, quint8 pulseCode, int records)
{
    D2dHeader header;
    header.marker = marker;
    header.pulseCode = pulseCode;
    header.outputLevel = 5;
    header.arrayCode = 2;
    header.spacingMm = 2500;
    QVector<D2dRecord> list;
    for (int k = 0; k < records; ++k) {
        D2dRecord r;
        // Every fifth record is disabled (k = 4, 9, ...), and every third has n set to 0 (k = 2,
        // 5, ...), so a file of six records has one of each.
        r.enabled = k % 5 != 4;
        r.a = quint32(1 + k);
        r.m = quint32(2 + k);
        r.n = k % 3 == 2 ? 0 : quint32(3 + k);
        r.b = quint32(4 + k);
        r.ipIntegral = quint32(1500 * k);
        r.rxVoltage = quint32(50000 + 10 * k);
        r.txCurrent = 100000;
        r.quality = 500;
        list.append(r);
    }
    return d2dBytes(header, list);
}

// Three protocol steps and five measurements. With coordinates, electrodes 1 to 8 lie 2 apart
// along x, at y = 0 when straight and at y = i otherwise. The remote transmit electrode sits at x
// = -500. Without coordinates, fuzz_session expects one data set per protocol step.
SessionFile sessionFile(bool coordinates, bool straight)
{
    SessionFile f;
    f.header.cableSpacing = 2.5f;
    f.header.cables = 1;
    f.protocol = {ProtocolStep{4, 3}, ProtocolStep{0, 2}, ProtocolStep{23, 0}};
    if (coordinates) {
        for (int i = 0; i < 8; ++i)
            f.electrodePoints.insert(quint16(i + 1),
                                     ElectrodePoint(i * 2.0f, straight ? 0.0f : float(i), 0.0f));
        f.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(-500.0f, 0.0f, 0.0f));
    }
    for (int j = 0; j < 5; ++j) {
        q7vSessionDataUnit u;
        // Odd measurements (j = 1, 3) get step mask 0x03 and three ip samples, even ones 0x01.
        // Measurement 3 is marked invalid, and measurement 4 takes the remote transmit electrode
        // as a.
        u.stepMask = quint8(j % 2 ? 0x03 : 0x01);
        u.electrodes = SessionElectrodes{quint16(j), quint16(j + 1), quint16(j + 2), quint16(j + 3), 0};
        if (j == 4)
            u.electrodes.a = remoteTxElectrode;
        u.result.txCurrent = 100.0f;
        u.result.rxVoltage = 50.0f + j;
        u.result.valid = j != 3;
        if (j % 2) {
            u.result.settings.ip = true;
            u.result.settings.ipWindows = 3;
            u.result.ipSamples = {3.0f, 2.0f, 1.0f};
        }
        f.measurements.append(u);
    }
    f.gps.latitude = 55.75f;
    f.gps.longitude = 37.62f;
    return f;
}

// Three units that differ only in their second argument (3, 4, 5) and their seventh (20, 21, 22).
// Each has the same three-point ip curve and the 20–80 window.
QList<ZanUnit> zanUnits()
{
    QList<ZanUnit> units;
    for (int k = 0; k < 3; ++k)
        units.append(ZanUnit(0, 3 + k, 1, 2, 100, 0, 20 + k, 0, 0.5,
                             IpData(20, QVector<QPointF>(3, QPointF(20, 1.5))), IpWindow(20, 80),
                             MeasurementOptions()));
    return units;
}

// The datastream target's input layout. One type byte comes first: 0 for a resistivity set, 1 for
// topography, since that target tests the low bit. The set's own record follows, written at the
// Qt_5_1 version the target reads with. Append mode keeps the type byte at the front.
QByteArray recordBytes(char type, const DataManager& manager)
{
    QByteArray bytes(1, type);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream s(&buffer);
    s.setVersion(QDataStream::Qt_5_1);
    manager.write(s);
    return bytes;
}

// A text measurement file with one line of each electrode layout the samples
// tell apart, a reversed pair and one layout that none matches.
QByteArray everyLayout()
{
    // Coordinates far beyond the other electrodes, used for b and n in the pole layouts below.
    const double remoteB = 1e15;
    const double remoteN = 1e20;
    return abmnuiBytes({abmnuiLine(0, 4, 2, 6, 10, 100),         // Wenner gamma
                        abmnuiLine(2, 6, 0, 4, 10, 100),         // reciprocal Wenner gamma
                        abmnuiLine(0, 10, 4, 6, 10, 100),        // Schlumberger
                        abmnuiLine(0, 6, 2, 4, 10, 100),         // Wenner alpha
                        abmnuiLine(10, 0, 6, 4, 10, 100),        // Schlumberger, pairs reversed
                        abmnuiLine(4, 6, 0, 10, 10, 100),        // reciprocal Schlumberger
                        abmnuiLine(0, 2, 6, 8, 10, 100),         // dipole-dipole forward
                        abmnuiLine(6, 8, 0, 2, 10, 100),         // dipole-dipole reverse
                        abmnuiLine(0, remoteB, 2, 4, 10, 100),   // pole-dipole forward
                        abmnuiLine(6, remoteB, 0, 2, 10, 100),   // pole-dipole backward
                        abmnuiLine(0, remoteB, 4, remoteN, 10, 100), // pole-pole
                        abmnuiLine(0, 10, 3, 4, 10, 100),        // gradient
                        abmnuiLine(0, 2, 5, 5.5, 10, 100)});     // none
}

// Hands the data sets a reader built to the workspace.
void addSessionSteps(WorkSpace& workspace, const SessionFile& session, const QString& fileName)
{
    // sessionDataSets returns owning pointers. release hands each one to the workspace, so the
    // sets are not freed when sets goes out of scope.
    SessionDataSets sets = sessionDataSets(session, fileName, IpWindow(20, 80));
    for (std::unique_ptr<ZanManager>& m : sets.managers)
        workspace.addManager(m.release());
}

void addRelief(WorkSpace& workspace, const QString& fileName)
{
    // Four topography points, decoded as a reader would build them, then handed to the workspace.
    TopReadResult top = decodeTop(topBytes({{0, 100}, {5, 101.5}, {2.5, 99.75}, {10, 103}}),
                                  fileName);
    workspace.addManager(top.manager.release());
}

// The project file the workspace saves.
QByteArray projectBytes(WorkSpace& workspace)
{
    // The workspace is saved to a scratch file in the corpus folder, read back and removed, so
    // only the returned bytes remain.
    const QString path = QDir(corpus).filePath(QStringLiteral("project.tvx"));
    workspace.saveProject(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without a corpus folder, nothing is written and the exit code is 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    corpus = QString::fromLocal8Bit(argv[1]);

    // Both markers are first bytes that fuzz_detect requires to be taken for d2d. The wide file
    // has six records and pulse code 7; the narrow file has four records and pulse code 0.
    const QByteArray wide = d2dFile(0x7A, 7, 6);
    const QByteArray narrow = d2dFile(0xDD, 0, 4);
    const QByteArray abmnui = abmnuiBytes({abmnuiLine(0, 30, 10, 20, 12.5, 100),
                                           abmnuiLine(1e15, 10, 20, 30, 3.25e-1, 50),
                                           abmnuiLine(-5, 5, 0, 2.5, 1, 1e-6)});
    // A single line under the "ABMNUI" header, seeded as a file the reader refuses.
    const QByteArray refusedAbmnui = abmnuiBytes({abmnuiLine(0, 0.01, 1, 2, 1, 1)}, "ABMNUI");
    const QByteArray top = topBytes({{0, 100}, {5, 101.5}, {2.5, 99.75}, {10, 1e3}});
    const QByteArray plain = sessionFileBytes(sessionFile(false, false));
    const QByteArray straight = sessionFileBytes(sessionFile(true, true));
    const QByteArray bent = sessionFileBytes(sessionFile(true, false));

    // The detect seeds for d2d and session are only heads of files (400 and 64 bytes), since
    // detection looks at first bytes.
    seed("detect", "d2d", wide.left(400));
    seed("detect", "abmnui", abmnui);
    seed("detect", "session", plain.left(64));
    seed("detect", "top", top);
    seed("d2d", "wide", wide);
    seed("d2d", "narrow", narrow);
    // A d2d file cut at 350 bytes, shorter than its detection head, gives the reader a truncated
    // record list.
    seed("d2d", "short", wide.left(350));
    seed("abmnui", "file", abmnui);
    seed("abmnui", "refused", refusedAbmnui);
    seed("top", "file", top);
    // CRLF line ends, signed numbers, an exponent and an empty line, in one small topography file.
    seed("top", "crlf", "1.5 2\r\n-3e2 +4\r\n\r\n7 8\r\n");
    seed("session", "steps", plain);
    seed("session", "straight", straight);
    seed("session", "bent", bent);
    // The plain session cut in half.
    seed("session", "short", plain.left(plain.size() / 2));
    {
        // Refused: more protocol steps than a session may declare.
        SessionFile steps;
        // fuzz_session checks that an accepted session has at most maxSessionSteps steps, so this
        // seed sits just past a bound of 1024.
        steps.protocol.fill(ProtocolStep{4, 1}, 1025);
        seed("session", "1025-steps", sessionFileBytes(steps));
    }
    // Refused: a first line longer than any header, an empty session.
    seed("abmnui", "long-first-line", "abmnui" + QByteArray(200, ' ') + "\n0 30 10 20 5 10\n");
    seed("session", "empty", QByteArray());

    {
        WorkSpace workspace;
        // An empty workspace's project file. The negative-count seed replaces its first four
        // bytes, which the comment below calls the data-set count, with ffffffff, that is -1 as a
        // signed big-endian 32-bit value.
        const QByteArray empty = projectBytes(workspace);
        seed("project", "empty", empty);
        // Refused: a negative data-set count.
        seed("project", "negative-count", QByteArray::fromHex("ffffffff") + empty.mid(4));
        // Two data sets built by hand, one of each kind.
        workspace.addManager(new ZanManager(zanUnits(), MeasurementInfo(), QStringLiteral("line.d2d")));
        workspace.addManager(new TopManager(QList<TopUnit>{TopUnit(0, 10), TopUnit(5, 12)},
                                            QStringLiteral("relief.top")));
        seed("project", "two-sets", projectBytes(workspace));
    }
    {
        // Data sets as the readers build them: the steps of a session file
        // (names with " : N") beside a topography.
        WorkSpace workspace;
        addSessionSteps(workspace, sessionFile(false, false), QStringLiteral("line.q7vSession"));
        addRelief(workspace, QStringLiteral("relief.top"));
        seed("project", "session-steps", projectBytes(workspace));
    }
    {
        // Every electrode layout, a sounding file, a straight-line session
        // and a topography.
        WorkSpace workspace;
        // The reader results give up their managers to the workspace, so this project holds data
        // sets exactly as decodeAbmnui and decodeD2d build them.
        workspace.addManager(decodeAbmnui(everyLayout(), QStringLiteral("layouts.txt")).manager.release());
        workspace.addManager(decodeD2d(wide, QStringLiteral("wide.d2d"), IpWindow(20, 80)).manager.release());
        addSessionSteps(workspace, sessionFile(true, true), QStringLiteral("straight.q7vSession"));
        addRelief(workspace, QStringLiteral("relief.top"));
        seed("project", "every-layout", projectBytes(workspace));
    }
    {
        // These stay on the stack. recordBytes only streams them out and does not take them.
        const ZanManager zan(zanUnits(), MeasurementInfo(), QStringLiteral("line.d2d"));
        const TopManager relief(QList<TopUnit>{TopUnit(0, 10), TopUnit(5, 12), TopUnit(2, 11)},
                                QStringLiteral("relief.top"));
        seed("datastream", "zan", recordBytes(0, zan));
        seed("datastream", "top", recordBytes(1, relief));
    }
    return 0;
}
