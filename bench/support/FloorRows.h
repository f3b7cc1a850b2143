#pragma once
// The counters of a row measured against its floor in the same run: the
// rows keep their best times by name and size, so that a later row can be
// set against an earlier one (a size against a tenth of it, a cold row
// against its warm one).
#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// The page faults of this process so far (minor and major, all threads):
// what a step took of them shows how much fresh memory it wrote, a figure
// the machine's load does not blur as it does the times.
long PageFaults();

// The wall time since construction, in seconds.
class WallTimer {
public:
    WallTimer();
    double Seconds() const;

private:
    long long start_;
};

// One row's best action and floor times over its iterations.
struct BestTimes {
    double action = 0.0;
    double floor = 0.0;
    void Add(double actionSeconds, double floorSeconds);
};

// Records the row's best times under (row, n) and sets its counters:
// "action_ms" and "floor_ms" the best times, "ratio" best action over best
// floor, "per_tenfold" the best action at n over the same row's at n / 10
// (when that was measured earlier in this run), and, when warmRow is given,
// "cold_over_warm" the best action over that row's best at the same n.
void SetFloorCounters(benchmark::State& state, const std::string& row, int n, const BestTimes& best,
                      const std::string& warmRow = {});
// The best action SetFloorCounters recorded under (row, n) in this run, or
// 0 when none was.
double BestAction(const std::string& row, int n);

} // namespace bench
