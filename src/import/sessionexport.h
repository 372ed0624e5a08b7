#pragma once

#include "sessionfile.h"

class QTextStream;

// Writers of a session whose electrodes do not lie on a straight line:
// an ERTLab data file or a semicolon-separated table for Excel. Only valid
// measurements are written, in list order.

// What the ERTLab writer needs to ask before writing: whether a remote
// transmitter (some a is remote) or a remote receiver (some m is remote) is
// used, and the IP window count of the first valid measurement with IP.
struct SessionErtNeeds
{
    bool remoteTx = false;
    bool remoteRx = false;
    int ipSamples = 0;
};

SessionErtNeeds sessionErtNeeds(const SessionFile& session);

// The user's answers: the remote electrodes' locations and the IP samples
// (counted from 1) whose mean becomes the chargeability column. The defaults
// are those the helper dialog starts with.
struct SessionErtPlacement
{
    double txX = 0.0, txY = 2000.0, txZ = 0.0, txElevation = 0.0;
    double rxX = 0.0, rxY = -2000.0, rxZ = 0.0, rxElevation = 0.0;
    int firstIp = 1;
    int lastIp = 1;
};

// Writes the whole ERTLab file (lines end in CR LF).
void writeSessionErtLab(QTextStream& out, const SessionFile& session, const SessionErtNeeds& needs,
                        const SessionErtPlacement& placement);

// Writes the whole CSV table (lines end in LF). Electrodes missing from the
// coordinate map are written at (0, 0, 0) and listed in the electrode table.
void writeSessionCsv(QTextStream& out, const SessionFile& session);
