#pragma once

#include "erttopopoint.h"
#include "exportdata.h"

#include <QList>

class QTextStream;

// Where the user places a remote electrode, m.
struct ErtRemoteLocation
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double elevation = 0.0; // terrain elevation above the electrode
};

// ERTLab data file (*.data) of a project's enabled data sets. Line
// electrodes are numbered on cable 3 and placed on the ground surface along
// the project's topography; the remote electrodes are placed where the user
// says. Here a position beyond 1e9 m is remote.
class ErtLabWriter
{
public:
    // What the enabled samples of the enabled resistivity-and-IP data sets hold.
    struct Scan
    {
        bool remoteTx = false;
        bool remoteRx = false;
        bool ip = false; // some chargeability not at most 0.01 mV/V
    };

    static Scan scan(const ExportData::Managers& managers);

    // The profile's topography: the enabled points of the enabled
    // topography data sets, sorted, with a point at key 0 made sure of and
    // the distances along the ground surface filled in. *origin receives the
    // list position of the first point with key 0.
    static QList<ErtTopoPoint> topography(const ExportData::Managers& managers, int* origin);

    // The whole file. tx and rx are used only when the scan found the
    // remote electrode.
    static void write(QTextStream& out, const ExportData::Managers& managers, const Scan& scan,
                      const ErtRemoteLocation& tx, const ErtRemoteLocation& rx);

    static bool isRemote(double x);
};
