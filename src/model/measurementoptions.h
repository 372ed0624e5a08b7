#pragma once

#include <QtGlobal>

// Acquisition options of one resistivity-and-IP sample. Not stored in projects.
struct MeasurementOptions
{
    quint16 pulse = 0;       // ms
    quint16 pause = 0;       // ms
    bool ip = false;
    quint8 minStacking = 0;
    quint8 maxStacking = 0;
    double deviation = 0.0;  // %
    quint8 outputLevel = 0;  // %
};
