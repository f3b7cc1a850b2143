#pragma once
// A few long-lived worker threads that run the independent jobs of one
// call side by side: "run these n jobs and wait". The workers are started
// on first use and kept for the program's life, so a call costs no fresh
// thread or stack; the caller runs jobs too while it waits.
//
// Jobs are taken in index order, one at a time, by whichever thread is
// free: a caller that numbers its largest jobs first keeps them from
// finishing last. A job must touch nothing another job of the call writes;
// whatever the jobs wrote is visible to the caller once RunAll returns. A
// job that counts, sums or bounds its items keeps the result in a local of
// its own and stores it once: the results of a call's jobs lie side by side,
// and one written for every item passes its cache line from thread to
// thread, which can cost a call all that running side by side saves.
//
// One call at a time has the workers. A call made while they are busy
// (from another thread, or from within a job) runs its jobs on the caller
// alone, in index order, as it does where no thread can be started or once
// the program has begun to exit.
#include <cstddef>
#include <functional>

namespace platform::workers {

// Runs job(0) .. job(count - 1) and returns once every one has finished.
// When jobs throw, the others still run, and the first exception caught is
// thrown again here.
void RunAll(std::size_t count, const std::function<void(std::size_t)>& job);

// How many threads besides the caller may run the jobs of one call.
unsigned Helpers();

// How many ranges to cut `count` items into for one call: two for each
// thread that may run them, so that one that finishes early takes another,
// each of at least `least` items (fewer are done faster on one thread than
// handed out); 1 when there are too few to share.
std::size_t RangesFor(std::size_t count, std::size_t least);

// Where range `range` of `ranges` equal ranges over `count` items begins;
// it ends where the next one begins.
constexpr std::size_t RangeStart(std::size_t count, std::size_t ranges, std::size_t range)
{
    return count * range / ranges;
}
// Runs fn(range, begin, end) for each of `ranges` equal ranges over `count`
// items, as RunAll runs its jobs (one range runs here, on the caller).
template <class Fn>
void RunRanges(std::size_t count, std::size_t ranges, Fn&& fn)
{
    RunAll(ranges, [&](std::size_t range) {
        fn(range, RangeStart(count, ranges, range), RangeStart(count, ranges, range + 1));
    });
}

} // namespace platform::workers
