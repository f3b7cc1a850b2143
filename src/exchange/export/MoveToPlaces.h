#pragma once
// Reorders a large array in place: every item goes to the place given for
// it. Gathering into a new array would read the items at random and fill
// fresh memory; in place, the items are first dealt out to runs of places
// small enough to stay in the processor's cache, each run filled from its
// front like a stream, and then set in their places within each run.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace Export {

namespace placing {

// A run of this many places is set in its places directly.
inline constexpr std::size_t kNear = 4096;
// Items are dealt to at most this many runs at a time.
inline constexpr int kRunBits = 8;

// Every item in [begin, end) has its place in [begin, end).
template <class T, class Settle>
void Place(T* items, int* places, std::size_t begin, std::size_t end, Settle& settle)
{
    const std::size_t size = end - begin;
    if (size <= kNear) {
        // The run is read in at once, its lines in order, so that following
        // the cycles below, which jump about the run, finds them in cache.
        const char* const first = reinterpret_cast<const char*>(items + begin);
        const char* const last = reinterpret_cast<const char*>(items + end);
        for (const char* line = first; line < last; line += 64)
            __builtin_prefetch(line);
        // Each item is carried along its cycle of places until the cycle closes.
        for (std::size_t i = begin; i < end; ++i) {
            if (static_cast<std::size_t>(places[i]) == i)
                continue;
            T carried = std::move(items[i]);
            auto place = static_cast<std::size_t>(places[i]);
            do {
                std::swap(carried, items[place]);
                const auto next = static_cast<std::size_t>(places[place]);
                places[place] = static_cast<int>(place);
                place = next;
            } while (place != i);
            items[i] = std::move(carried);
            places[i] = static_cast<int>(i);
        }
        for (std::size_t i = begin; i < end; ++i)
            settle(items[i], i);
        return;
    }
    // Runs of 2^shift places, as long as kNear or longer so that there are
    // at most 2^kRunBits of them. Each run is read from its front: an item
    // that belongs elsewhere is carried to the front of its run, and the item
    // there carried on, until one for this run turns up. Every step puts one
    // item in its run.
    static_assert(std::has_single_bit(kNear));
    const int shift = std::max(static_cast<int>(std::bit_width((size - 1) >> kRunBits)), static_cast<int>(std::countr_zero(kNear)));
    const std::size_t runs = ((size - 1) >> shift) + 1;
    std::vector<std::size_t> front(runs);
    for (std::size_t r = 0; r < runs; ++r)
        front[r] = begin + (r << shift);
    const auto runOf = [&](int place) { return (static_cast<std::size_t>(place) - begin) >> shift; };
    for (std::size_t r = 0; r < runs; ++r) {
        const std::size_t last = std::min(end, begin + ((r + 1) << shift));
        while (front[r] < last) {
            const std::size_t i = front[r];
            std::size_t to = runOf(places[i]);
            if (to != r) {
                T carried = std::move(items[i]);
                int place = places[i];
                do {
                    const std::size_t at = front[to]++;
                    // The next item of that run, read when the run comes up again.
                    if (at + 1 < end) {
                        __builtin_prefetch(&items[at + 1]);
                        __builtin_prefetch(reinterpret_cast<const char*>(&items[at + 1]) + sizeof(T) - 1);
                    }
                    std::swap(carried, items[at]);
                    std::swap(place, places[at]);
                    to = runOf(place);
                } while (to != r);
                items[i] = std::move(carried);
                places[i] = place;
            }
            ++front[r];
        }
    }
    for (std::size_t r = 0; r < runs; ++r)
        Place(items, places, begin + (r << shift), std::min(end, begin + ((r + 1) << shift)), settle);
}

} // namespace placing

// Moves items[i] to places[i] for every i (places holds every number from 0
// to the count once), then calls settle(item, place) once for every item in
// its place, in the order of the places. places is used up.
template <class T, class Settle>
void MoveToPlaces(std::vector<T>& items, int* places, Settle settle)
{
    placing::Place(items.data(), places, 0, items.size(), settle);
}

} // namespace Export
