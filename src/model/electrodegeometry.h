#pragma once

#include <cmath>

// Electrode positions along the line, in m.

// A position beyond this bound in absolute value stands for a remote
// electrode, one placed at infinity.
constexpr double remoteBound = 1e9;

// The position range of a data set, and the Res2DInv export, leave out
// electrodes beyond this wider bound.
constexpr double rangeBound = 1e10;

// Where the instrument readers place the remote transmitter (current) and
// the remote receiver (potential) electrode.
constexpr double remoteTxPosition = 1e15;
constexpr double remoteRxPosition = 1e20;

inline bool isRemote(double x)
{
    return std::fabs(x) > remoteBound;
}

// 1/|a-m| - 1/|b-m| - 1/|a-n| + 1/|b-n| of the electrode positions A, B, M
// and N: the geometric factor is 2 pi divided by it. The two terms of a
// remote electrode are negligible, which gives the pole-dipole and pole-pole
// factors without special cases.
double geometricSum(double a, double b, double m, double n);
