#pragma once

#include "measurementinfo.h"
#include "sessionrecords.h"

#include <QByteArray>
#include <QString>

// A whole instrument session file (*.q7vSession) in file order.
//
// Files are QDataStreams of version sessionStreamVersion (big-endian, floats
// stored as doubles); operator<< expects the caller's stream to be set to it,
// and sessionFileBytes / writeSessionFile set it themselves.
//
// decodeSessionFile is the reader of whole files; `stream >> SessionFile`
// hands it the bytes left on the stream's device. Read a file through them
// rather than record by record: they also treat a grounding count that
// cannot fit into the file like the end of the file, so that nothing after
// it is read from the wrong bytes.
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

// Reads a whole session from the file's bytes, with the rules of a
// QDataStream reading them record by record: a file that ends early is used
// as far as it goes, every value after its end reads as 0 and a container
// being read there is emptied; a stored count that the bytes left cannot
// hold reads like such an end. Returns false in those cases (a stream would
// be in ReadPastEnd state). *used receives the number of bytes taken; bytes
// after the last record are ignored.
bool decodeSessionFile(const QByteArray& bytes, SessionFile& f, qint64* used = nullptr);

QDataStream& operator<<(QDataStream& s, const SessionFile& f);
// Reads the bytes left on the stream's device and decodes them with
// decodeSessionFile; a short or damaged file sets the stream to ReadPastEnd.
// On a random-access device the bytes after the session stay unread; a
// sequential device is read to its end. The stream's version, byte order and
// float precision are not consulted: the file's encoding is fixed.
QDataStream& operator>>(QDataStream& s, SessionFile& f);

// The file's bytes.
QByteArray sessionFileBytes(const SessionFile& f);
// Writes the file; false when it cannot be created or written.
bool writeSessionFile(const QString& path, const SessionFile& f);
