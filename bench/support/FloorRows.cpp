/*
 * Times rows with a steady clock, counts page faults with getrusage, and keeps each row's best
 * action time in one process-wide map keyed by row name and size. SetFloorCounters writes into
 * that map before looking up the n / 10 and warm entries, so rows run earlier serve as references
 * for later ones.
 */
#include "support/FloorRows.h"

#include <sys/resource.h>

#include <chrono>
#include <map>
#include <utility>

namespace bench {
namespace {

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::map<std::pair<std::string, int>, double>& Actions()
{
    // A function-local static, built on first use and shared by every row of the process.
    static std::map<std::pair<std::string, int>, double> times;
    return times;
}

} // namespace

long PageFaults()
{
    rusage usage{};
    (void)getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

WallTimer::WallTimer() : start_(NowNs()) {}

double WallTimer::Seconds() const
{
    return static_cast<double>(NowNs() - start_) * 1e-9;
}

void BestTimes::Add(double actionSeconds, double floorSeconds)
{
    // Zero means no time yet, so the first call takes both values and later calls keep the
    // smaller.
    if (action == 0.0 || actionSeconds < action)
        action = actionSeconds;
    if (floor == 0.0 || floorSeconds < floor)
        floor = floorSeconds;
}

void SetFloorCounters(benchmark::State& state, const std::string& row, int n, const BestTimes& best,
                      const std::string& warmRow)
{
    Actions()[{row, n}] = best.action;
    state.counters["action_ms"] = best.action * 1e3;
    state.counters["floor_ms"] = best.floor * 1e3;
    if (best.floor > 0.0)
        state.counters["ratio"] = best.action / best.floor;
    // Integer division: n = 1000 looks up (row, 100), and n = 5 looks up (row, 0).
    if (auto tenth = Actions().find({row, n / 10}); tenth != Actions().end() && tenth->second > 0.0)
        state.counters["per_tenfold"] = best.action / tenth->second;
    if (!warmRow.empty())
        if (auto warm = Actions().find({warmRow, n}); warm != Actions().end() && warm->second > 0.0)
            state.counters["cold_over_warm"] = best.action / warm->second;
}

double BestAction(const std::string& row, int n)
{
    const auto it = Actions().find({row, n});
    return it == Actions().end() ? 0.0 : it->second;
}

} // namespace bench
