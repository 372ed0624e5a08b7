#pragma once

#include <QString>

// Row entry of the import grid for one resistivity-and-IP data set.
struct ZanFileInfo
{
    QString fileName;   // file name without directory (or the data set's name)
    QString arrayName;  // translated array-type name
    int electrodes = 0; // number of line electrodes
    double spacing = 0; // electrode spacing, m
    int samples = 0;    // sample count shown in the grid
};

// Row entry of the import grid for one topography data set.
struct TopFileInfo
{
    QString fileName;  // file name without directory
    int samples = 0;   // number of points read
};
