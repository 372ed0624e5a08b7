#pragma once

#include <QString>

// The instrument's own vocabulary: names of its array, device and status
// codes, and small utilities over the constants of its control software.
// All texts are translated in the context QObject.

// Option lists of the instrument software (comma-separated).
extern const char ipWindowList80[];
extern const char ipWindowList20[];
extern const char ipTimeList[];
// System folder of the instrument software, under the working directory.
extern const char systemDir[];
extern const char corePortDefault[];
extern const char gpsPortDefault[];

// Status of an instrument operation.
struct InstrumentStatus
{
    quint8 code = 0;
    quint8 parameter = 0; // detail whose meaning depends on the code

    QString statusText() const;
};

// Name of an electrode-array code of the instrument (0 to 21).
QString instrumentArrayName(quint8 code);
// Name of a device code of the instrument (0 to 42).
QString deviceName(quint8 code);

// Ascending order of doubles; false whenever either value is NaN.
bool lessThanDouble(double a, double b);

// Parses the IP window and IP time lists; the results are not kept.
void parseIpLists();

// Serial ports of the instrument core and of the GPS receiver: the first
// line of systemDir + "core.txt" / "gps.txt" without blanks, or the default
// port when the file is missing or that line is empty.
QString corePortName();
QString gpsPortName();

// Flushes the operating system's file buffers by running /bin/sync
// (waits at most 30 s; the outcome is not checked).
void syncFileSystem();
