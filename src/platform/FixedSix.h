#pragma once
// A number with six decimals, exactly as std::to_chars(first, last, v,
// std::chars_format::fixed, 6) writes it (the exact binary value rounded
// half to even at the sixth decimal). Node names are written this way, one
// per node made: the common magnitudes take a short path in integers, the
// rest the library's conversion.
#include <charconv>

namespace platform {

// Writes v into [first, last) and returns the end of what was written (the
// result's ptr); the range holds the longest result when it has 330 chars.
[[nodiscard]] std::to_chars_result toCharsFixedSix(char* first, char* last, double v);

} // namespace platform
