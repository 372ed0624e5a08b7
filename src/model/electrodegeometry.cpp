/*
 * Defines the four-term reciprocal distance sum of an electrode quadruple.
 */
#include "electrodegeometry.h"

double geometricSum(double a, double b, double m, double n)
{
    return 1.0 / std::fabs(a - m) - 1.0 / std::fabs(b - m) - 1.0 / std::fabs(a - n)
        + 1.0 / std::fabs(b - n);
}
