#pragma once
// Where a DXF coordinate goes before it becomes a node: the millimetre value
// of the micrometre nearest to it (half away from zero; 29.9999999999
// becomes 30, not 29.999), nudged so that its micrometres come out the same
// truncated towards zero as rounded (the node table rounds): the import's
// geometry and its nodes agree to the micrometre. A zero keeps its sign, as
// rounding gives it.
#include <array>
#include <bit>
#include <cstdint>

namespace dxfsnap {

double Snap(double v);

// Snap over an import's coordinates, which repeat: the lines meeting at a
// corner give it once each, and a die's rows and columns share their y and
// x. What the last few values gave is kept by the value's bits (Snap depends
// on nothing else), a direct-mapped table of a kilobyte, so that a value met
// again is a look-up instead of Snap's rounding and check.
class Memo {
public:
    double operator()(double v)
    {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        Entry& e = entries_[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kBits)];
        if (e.bits != bits)
            e = {bits, Snap(v)};
        return e.snapped;
    }

private:
    static constexpr int kBits = 6;
    // Each starts as +0, which snaps to itself: a true entry, no mark needed.
    struct Entry {
        std::uint64_t bits = 0;
        double snapped = 0.0;
    };
    std::array<Entry, std::size_t{1} << kBits> entries_{};
};

} // namespace dxfsnap
