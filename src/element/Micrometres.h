#pragma once
// Node positions are stored as whole micrometres in int32: millimetres times
// 1000, rounded to the nearest micrometre (half away from zero), so that a
// position computed a hair off a whole micrometre (309.99999999999994 for
// 310) is stored as that micrometre, and a stored position read back in
// millimetres (1.001) and stored again stays where it was. A value that is
// not finite, or whose micrometres do not fit an int32, has no stored form:
// the conversions that store return nothing for it and the caller refuses
// the change. A drawing file's node records hold micrometres already and
// are read truncated, as the file format has them.
#include <cmath>
#include <cstdint>
#include <optional>

namespace nodeunits {

// Micrometres (already scaled) truncated towards zero, when they fit an int32:
// every value strictly between −2³¹ − 1 and 2³¹ truncates into the range
// (not a number fails both tests). Inline: every point made goes through it.
inline std::optional<int32_t> TruncateMicrometres(double micrometres)
{
    if (!(micrometres > -2147483649.0 && micrometres < 2147483648.0))
        return std::nullopt;
    return static_cast<int32_t>(micrometres);
}

// Millimetres to stored micrometres, rounded to the nearest, when they fit:
// every value strictly between −2³¹ − ½ and 2³¹ − ½ rounds into the range.
inline std::optional<int32_t> ToMicrometres(double millimetres)
{
    const double micrometres = millimetres * 1000.0;
    if (!(micrometres > -2147483648.5 && micrometres < 2147483647.5))
        return std::nullopt;
    // std::lround without its library call: the whole part and the fraction
    // left are both exact for a value in range, and a fraction of a half or
    // more rounds away from zero.
    const auto whole = static_cast<int64_t>(micrometres);
    const double rest = micrometres - static_cast<double>(whole);
    return static_cast<int32_t>(whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0));
}

// The sum of a stored coordinate and a change, when it fits.
std::optional<int32_t> AddMicrometres(int32_t stored, int64_t change);

// For queries that must answer with a number: millimetres times 1000
// rounded, held at the int32 limits; not a number gives 0.
int32_t SaturatedMicrometres(double millimetres);

} // namespace nodeunits
