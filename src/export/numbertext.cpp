#include "numbertext.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

int copy(char* text, const char* literal)
{
    const int n = int(std::strlen(literal));
    std::memcpy(text, literal, size_t(n));
    return n;
}

// Whether a (positive, finite) lies exactly halfway between two texts of six
// significant digits, i.e. is a decimal of seven significant digits ending in
// 5. Such a decimal of exponent q is a double only as an integer (q >= 0) or,
// for q < 0, as D7 / 10^p with 5^p dividing D7 < 10^7, so p <= 10 and a * 2^10
// is an integer.
bool isSignificantTie(double a)
{
    const double scaled = a * 1024.0; // exact
    if (scaled != std::floor(scaled))
        return false;
    if (a == std::floor(a)) {
        // An integer: its digits without the trailing zeros. Beyond 1e30 no
        // double is a decimal of seven digits (q would pass 22).
        if (a < 1000005.0 || a >= 1e30)
            return false;
        unsigned __int128 digits = static_cast<unsigned __int128>(a);
        while (digits % 10 == 0)
            digits /= 10;
        return digits >= 1000000 && digits < 10000000 && digits % 10 == 5;
    }
    // a = s / 2^k with s odd and 1 <= k <= 10: its decimal digits are
    // s * 5^k, which end in 5.
    unsigned long long s = static_cast<unsigned long long>(scaled);
    int k = 10;
    while ((s & 1) == 0) {
        s >>= 1;
        --k;
    }
    if (s >= 10000000)
        return false;
    unsigned long long digits = s;
    for (int i = 0; i < k; ++i)
        digits *= 5;
    return digits >= 1000000 && digits < 10000000;
}

// A (positive, finite) that lies exactly halfway between two texts with the
// given decimals (a * 2 * 10^decimals an odd integer, which for a double means
// that a * 2^(decimals + 1) is one), rounded away from zero, in units of
// 10^-decimals; 0 for any other value.
unsigned __int128 fixedTieRoundedUp(double a, int decimals)
{
    static const double powersOfTwo[] = {2, 4, 8, 16, 32, 64, 128};
    const double scaled = a * powersOfTwo[decimals]; // exact
    if (scaled >= 9007199254740992.0 || scaled != std::floor(scaled)
        || (static_cast<unsigned long long>(scaled) & 1) == 0)
        return 0;
    // a * 10^d = scaled * 5^d / 2, an odd number of halves.
    unsigned __int128 halves = static_cast<unsigned long long>(scaled);
    for (int i = 0; i < decimals; ++i)
        halves *= 5;
    return (halves + 1) / 2;
}

// units * 10^-decimals with all its decimals.
int writeUnits(char* text, unsigned __int128 units, int decimals)
{
    char digits[64];
    int n = 0;
    do {
        digits[n++] = char('0' + int(units % 10));
        units /= 10;
    } while (units != 0 || n <= decimals);
    int length = 0;
    for (int i = n - 1; i >= 0; --i) {
        text[length++] = digits[i];
        if (i == decimals && decimals > 0)
            text[length++] = '.';
    }
    return length;
}

// A significant-digit tie moved up to the next double: correctly rounded, it
// then rounds away from zero, as the toolkit rounds the tie itself. One step
// of the double is far below the tie's seventh digit, so no other digit moves.
double awayFromZero(double a)
{
    return std::nextafter(a, std::numeric_limits<double>::infinity());
}

} // namespace

int NumberText::writeNumber(char* text, double value)
{
    if (std::isnan(value))
        return copy(text, "nan");
    if (std::isinf(value))
        return copy(text, value < 0 ? "-inf" : "inf");
    if (value == 0.0)
        return copy(text, "0"); // also -0
    double a = std::fabs(value);
    int n = 0;
    if (value < 0)
        text[n++] = '-';
    if (isSignificantTie(a))
        a = awayFromZero(a);
    const auto r = std::to_chars(text + n, text + maxLength, a, std::chars_format::general, 6);
    return int(r.ptr - text);
}

int NumberText::writeFixed(char* text, double value, int decimals)
{
    if (std::isnan(value))
        return copy(text, "nan");
    if (std::isinf(value))
        return copy(text, value < 0 ? "-inf" : "inf");
    const double a = std::fabs(value);
    int n = 0;
    if (value < 0)
        text[n++] = '-'; // kept for a value that rounds to zero, as the toolkit does
    if (const unsigned __int128 tie = fixedTieRoundedUp(a, decimals))
        return n + writeUnits(text + n, tie, decimals);
    const auto r = std::to_chars(text + n, text + maxLength, a, std::chars_format::fixed, decimals);
    return int(r.ptr - text);
}
