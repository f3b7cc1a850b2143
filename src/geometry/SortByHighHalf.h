#pragma once
// Sorts words by their high half, keeping the order of equal halves: keys
// above the numbers of the things sorted (the point grid's cells, the
// export chainer's chain ends). A few words
// that fit in cache are sorted in four radix passes of 8 bits. More are dealt
// by the half's top 8 bits into runs in one pass over memory; a run (for
// spread keys small enough to stay in cache) is then sorted by the other 24
// bits in three passes, or by insertion when it is short.
#include <cstdint>
#include <span>

namespace spatial {

void SortByHighHalf(std::span<std::uint64_t> words);
// The same with the caller's room for the sort's copy of the words (at least
// as many), so that sorting again and again fills no fresh memory.
void SortByHighHalf(std::span<std::uint64_t> words, std::span<std::uint64_t> scratch);

} // namespace spatial
