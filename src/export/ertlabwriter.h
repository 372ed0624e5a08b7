#pragma once

#include "erttopopoint.h"
#include "exportdata.h"

#include <QList>

class QTextStream;
struct SessionFile;

// Where the user places a remote electrode, m.
struct ErtRemoteLocation
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double elevation = 0.0; // terrain elevation above the electrode
};

// ERTLab data files (*.data): of a project's enabled data sets, and of an
// instrument session whose electrodes do not lie on a straight line. Line
// electrodes go on cable 3; the remote electrodes are placed where the user
// says (ErtHelperDialog).
namespace ErtLabWriter {

// What the writers need to ask the user before writing.
struct Scan
{
    bool remoteTx = false;
    bool remoteRx = false;
    bool ip = false; // the data lines carry a chargeability column
    // Sessions: the IP window count of the first valid measurement with IP,
    // from which the user picks the windows to average; 0 without IP.
    int ipSamples = 0;
};

// The enabled samples of the enabled resistivity-and-IP data sets: a
// remote transmitter (a or b) or receiver (m or n), and IP when some
// chargeability is not at most 0.01 mV/V.
Scan scan(const ExportData::Managers& managers);

// The valid measurements of a session: a remote transmitter when some a is
// remoteTxElectrode, a remote receiver when some m is remoteRxElectrode (b
// and n are not looked at), and the IP window count of the first one with IP.
Scan scanSession(const SessionFile& session);

// The profile's topography: the enabled points of the enabled
// topography data sets, sorted, with a point at key 0 made sure of and
// the distances along the ground surface filled in. *origin receives the
// list position of the first point with key 0.
QList<ErtTopoPoint> topography(const ExportData::Managers& managers, int* origin);

// The project's file. Line electrodes are numbered in position order and
// placed on the ground surface along the project's topography; here a
// position beyond remoteBound (1e9 m) is remote. tx and rx are used only
// when the scan found the remote electrode.
void write(QTextStream& out, const ExportData::Managers& managers, const Scan& scan,
           const ErtRemoteLocation& tx, const ErtRemoteLocation& rx);

// The session's file: its electrodes under their own numbers and
// coordinates, its valid measurements in list order. With IP, the
// chargeability column is the mean of the IP values firstIp..lastIp
// (counted from 1) over the received voltage, mV/V.
void writeSession(QTextStream& out, const SessionFile& session, const Scan& scan,
                  const ErtRemoteLocation& tx, const ErtRemoteLocation& rx, int firstIp,
                  int lastIp);

bool isRemote(double x);

} // namespace ErtLabWriter
