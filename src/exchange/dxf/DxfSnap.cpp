#include "exchange/dxf/DxfSnap.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace dxfsnap {

namespace {

// std::trunc, by a conversion where it is exact (the sign of a zero aside,
// which no comparison sees).
double Truncated(double d)
{
    return std::fabs(d) < 1e15 ? static_cast<double>(static_cast<int64_t>(d)) : std::trunc(d);
}

// The next double away from zero after a finite one that is not zero: its
// bits, read as an integer, count up with its magnitude. The step a point
// may need, as std::nextafter towards the far side takes it, without the
// library call.
double AwayFromZero(double d)
{
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(d) + 1);
}

} // namespace

double Snap(double v)
{
    const double scaled = v * 1000.0;
    double micrometres = 0.0;
    if (std::fabs(scaled) < 1e15) {
        // Rounding half away from zero by hand (no library call): the part
        // beyond the truncated whole is exact at this size.
        auto whole = static_cast<int64_t>(scaled);
        const double rest = scaled - static_cast<double>(whole);
        if (rest >= 0.5)
            ++whole;
        else if (rest <= -0.5)
            --whole;
        micrometres = std::copysign(static_cast<double>(whole), scaled);
    } else {
        micrometres = std::round(scaled);
    }
    double snapped = micrometres / 1000.0;
    // A step goes away from zero (snapped has the sign of micrometres, and
    // is not zero when they differ) up to 1e300, and towards it beyond.
    for (int i = 0; i < 4 && Truncated(snapped * 1000.0) != micrometres; ++i)
        snapped = std::fabs(snapped) < 1e300 ? AwayFromZero(snapped)
                                             : std::nextafter(snapped, micrometres > 0.0 ? 1e300 : -1e300);
    return snapped;
}

} // namespace dxfsnap
