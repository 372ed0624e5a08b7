#pragma once

#include "measurementinfo.h"
#include "sessionrecords.h"

#include <QByteArray>
#include <QString>

// A whole instrument session file (*.q7vSession) in file order.
//
// Files are QDataStreams of version sessionStreamVersion; operator<< and
// operator>> below expect the caller's stream to be set to it, and
// sessionFileBytes / writeSessionFile set it themselves.
//
// Read a file with `stream >> SessionFile` rather than record by record: it
// also treats a grounding count that cannot fit into the file like the end
// of the file, so that nothing after it is read from the wrong bytes.
//
// A minimal session with N electrodes on a straight line along x (spacing
// 2 m) and M valid measurements of one Dipole-Dipole step:
//
//     SessionFile f;
//     f.header.cableSpacing = 2.0f;
//     f.header.cables = 1;                          // 32 electrodes
//     f.protocol = {ProtocolStep{4, quint16(M)}};   // array code 4, M measurements
//     for (int i = 0; i < N; ++i)                   // map keys count from 1
//         f.electrodePoints.insert(quint16(i + 1), ElectrodePoint(i * 2.0f, 0.0f, 0.0f));
//     for (int j = 0; j < M; ++j) {
//         q7vSessionDataUnit u;
//         u.stepMask = 0x01;                        // belongs to step 1
//         u.electrodes = SessionElectrodes{0, 1, 2, 3};  // a, b, m, n, indexes from 0
//         u.result.txCurrent = 100.0f;              // mA
//         u.result.rxVoltage = 50.0f;               // mV
//         u.result.valid = true;
//         f.measurements.append(u);
//     }
//     writeSessionFile(path, f);
//
// Leave electrodePoints empty for a session without coordinates (electrode
// positions then follow from the index and header.cableSpacing); use the
// keys remoteRxElectrode and remoteTxElectrode for remote electrodes'
// coordinates. For IP, set result.settings.ip, result.settings.ipWindows and
// fill result.ipSamples.

constexpr quint32 sessionMagic = 0x33114422;
constexpr int sessionStreamVersion = QDataStream::Qt_4_6; // 12

struct SessionFile
{
    quint32 magic = sessionMagic; // read back as stored, not checked
    SessionHeader header;
    QVector<ProtocolStep> protocol;
    CableInfo cableInfo;
    QMap<quint16, ElectrodePoint> electrodePoints; // empty: no coordinates
    QList<q7vSessionDataUnit> measurements;
    SessionGps gps;
};

QDataStream& operator<<(QDataStream& s, const SessionFile& f);
QDataStream& operator>>(QDataStream& s, SessionFile& f);

// The file's bytes.
QByteArray sessionFileBytes(const SessionFile& f);
// Writes the file; false when it cannot be created or written.
bool writeSessionFile(const QString& path, const SessionFile& f);
