// Editing the whole real-shaped die (bench/support/RealDie.h) of 5,000,
// 50,000 and 500,000 elements, each against its floor measured in the same run.
//
//   LayerWalk:        the floor of the move and its undo: every element of the
//                     layer read with the positions of all its nodes (summed).
//   MoveAll:          Edit > Select All, then Modify > Move by (1, 0) mm as the
//                     command applies it (modifyapply::Apply, detached as a
//                     new document has it): the step opened, the elements
//                     kept for undo, moved, bridges refreshed, the step
//                     committed. Select All and taking the step back off
//                     the stacks happen outside the timing.
//   UndoMoveAll:      Edit > Undo of that move (UndoOneStep, with the
//                     re-validation and bridges Edit > Undo does).
//   MoveAllFirst, UndoMoveAllFirst: the same as the first action after File >
//                     Open: each iteration the die opened from its file bytes
//                     and its first view painted (bench/support/FirstView.h),
//                     everything selected, then the move once (and, for the
//                     undo, the move and then its undo once), nothing else
//                     made before it.
//   MoveAllFresh:     the first move as a user meets it, in a process of its
//                     own (bench/support/FreshProcess.h): the die's file
//                     opened through File > Open's own path
//                     (CMorvekDoc::OnOpenDocument), the first view painted,
//                     everything selected, the move once. Its floor is the
//                     walk over the layer in that process after the move.
//                     The rows above find the memory and the kept rooms of
//                     the rows and iterations before them; this one does not.
//   The walk, the move and its undo run on both layouts: t = 0 the copies
//   stand 13 mm apart, t = 1 they touch (see ClearCommonLines).
//   SortSweep/n/t:    the floor of Clear Common Lines: every line and arc read
//                     from its nodes, sorted by a key of its track (a line's
//                     direction and offset, an arc's circle) and its start
//                     along it, and swept for neighbours on one track that
//                     overlap (counted), all in plain code here.
//   ClearCommonLines/n/t: Manipulation > Clear Common Lines (block) over the
//                     drawing (ClearCommonLines, its undo step included) on a
//                     fresh copy of the die each iteration, built outside the
//                     timing. t = 0: the copies stand 13 mm apart (nothing to
//                     unite); t = 1: the copies touch (pitch = the carton's
//                     size), so that neighbours' border rules run over each
//                     other and are united.
//   ...Cold:          the same with the processor's caches emptied
//                     (bench::FlushCaches) just before the timed step, as a
//                     user's first action on a drawing opened a while ago.
//
// Each row times every iteration itself (wall clock) and keeps the best.
// Counters: "best_ms" the row's best time; "ratio" the action's best over
// its floor's best (the floor of the same temperature and die, measured
// earlier in this run);
// "per_tenfold" the best at n over the best at n/10 of the same row in this
// run (linear 10, n log n about 12.5); "cold_over_warm" (cold rows) the
// cold best over the warm best of the same action; "first_over_repeated"
// (first rows) the first best over the repeated best of the same action;
// "faults" (move and undo rows) the fewest page faults the step took
// (bench::PageFaults).
#include <benchmark/benchmark.h>

#include "command/ModifyApply.h"
#include "document/MorvekDoc.h"
#include "edit/CommonLineCleaning.h"
#include "element/Element.h"
#include "element/ElementTypes.h"
#include "section/Section.h"
#include "section/UndoManager.h"
#include "support/FirstView.h"
#include "support/FloorRows.h"
#include "support/FreshProcess.h"
#include "support/RealDie.h"
#include "support/RunRows.h"
#include "view/EditCommands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The die of each size and layout, built once and shared by the move rows
// (each iteration leaves it as it found it).
bench::RealDie& Die(const benchmark::State& state)
{
    static std::map<std::pair<long, long>, bench::RealDie> dies;
    const std::pair<long, long> key{state.range(0), state.range(1)};
    auto it = dies.find(key);
    if (it == dies.end())
        it = dies.emplace(key, bench::MakeRealDie(static_cast<int>(key.first), key.second != 0)).first;
    return it->second;
}

Section& Layer(bench::RealDie& die)
{
    return *die.doc->GetDrawing().GetSection(0);
}

// Best times (s) by row name and size.
std::map<std::pair<std::string, long>, double>& Best()
{
    static std::map<std::pair<std::string, long>, double> best;
    return best;
}

// Records the row's best and sets its counters against the floor and
// against the warm row.
void Report(benchmark::State& state, const std::string& row, double best, const std::string& floor,
            const std::string& warm = {}, const std::string& repeated = {})
{
    const long n = static_cast<long>(state.range(0));
    const long key = state.range(1) * 10'000'000L + n; // the variant apart
    Best()[{row, key}] = best;
    const auto find = [](const std::string& name, long k) {
        const auto it = Best().find({name, k});
        return it == Best().end() ? 0.0 : it->second;
    };
    if (const double f = floor.empty() ? 0.0 : find(floor, key); f > 0.0)
        state.counters["ratio"] = best / f;
    if (const double smaller = find(row, key - n + n / 10); smaller > 0.0)
        state.counters["per_tenfold"] = best / smaller;
    if (const double w = warm.empty() ? 0.0 : find(warm, key); w > 0.0)
        state.counters["cold_over_warm"] = best / w;
    if (const double r = repeated.empty() ? 0.0 : find(repeated, key); r > 0.0)
        state.counters["first_over_repeated"] = best / r;
    state.counters["elements"] = static_cast<double>(n);
    state.counters["best_ms"] = best * 1e3;
}

std::string Suffix(bool cold)
{
    return cold ? "Cold" : "";
}

// --- the floor of the move: every element's nodes read ---------------------

double WalkLayer(const Section& layer)
{
    double sum = 0.0;
    for (const CElement* e : layer) {
        for (int node : e->Nodes()) {
            const die::coord p = e->GetNodePoint(node);
            sum += p.x + p.y;
        }
    }
    return sum;
}

void LayerWalk(benchmark::State& state, bool cold)
{
    Section& layer = Layer(Die(state));
    double best = 1e300;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            bench::FlushCaches();
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        benchmark::DoNotOptimize(WalkLayer(layer));
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    Report(state, "LayerWalk" + Suffix(cold), best, {});
}

// --- the move and its undo -----------------------------------------------------

modifyapply::ModifyPlan MoveBy(double dx, double dy)
{
    modifyapply::ModifyPlan plan;
    plan.move = true;
    plan.dx = dx;
    plan.dy = dy;
    return plan;
}

void MoveAll(benchmark::State& state, bool cold)
{
    CMorvekDoc& doc = *Die(state).doc;
    double best = 1e300;
    long faults = -1;
    for (auto _ : state) {
        state.PauseTiming();
        SelectAllElements(doc);
        if (cold)
            bench::FlushCaches();
        state.ResumeTiming();
        const long faultsBefore = bench::PageFaults();
        const auto start = Clock::now();
        if (!modifyapply::Apply(doc, MoveBy(1.0, 0.0), false))
            state.SkipWithError("the move was refused");
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        const long taken = bench::PageFaults() - faultsBefore;
        faults = faults < 0 ? taken : std::min(faults, taken);
        state.PauseTiming();
        UndoOneStep(doc);
        doc.GetDrawing().Undo().Reset();
        state.ResumeTiming();
    }
    state.counters["faults"] = static_cast<double>(faults);
    Report(state, "MoveAll" + Suffix(cold), best, "LayerWalk" + Suffix(cold), cold ? "MoveAll" : "");
}

void UndoMoveAll(benchmark::State& state, bool cold)
{
    CMorvekDoc& doc = *Die(state).doc;
    double best = 1e300;
    long faults = -1;
    for (auto _ : state) {
        state.PauseTiming();
        SelectAllElements(doc);
        if (!modifyapply::Apply(doc, MoveBy(1.0, 0.0), false))
            state.SkipWithError("the move was refused");
        if (cold)
            bench::FlushCaches();
        state.ResumeTiming();
        const long faultsBefore = bench::PageFaults();
        const auto start = Clock::now();
        UndoOneStep(doc);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        const long taken = bench::PageFaults() - faultsBefore;
        faults = faults < 0 ? taken : std::min(faults, taken);
        state.PauseTiming();
        doc.GetDrawing().Undo().Reset();
        state.ResumeTiming();
    }
    state.counters["faults"] = static_cast<double>(faults);
    Report(state, "UndoMoveAll" + Suffix(cold), best, "LayerWalk" + Suffix(cold), cold ? "UndoMoveAll" : "");
}

// The first move of everything selected after the open, or its first undo.
void FirstMove(benchmark::State& state, bool undo)
{
    const int n = static_cast<int>(state.range(0));
    const bool touching = state.range(1) != 0;
    (void)bench::KeptRealDieFile(n, touching);
    double best = 1e300;
    long faults = -1;
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::unique_ptr<CMorvekDoc> doc = bench::OpenRealDie(n, touching);
            const bench::FirstView view(*doc);
            SelectAllElements(*doc);
            if (undo && !modifyapply::Apply(*doc, MoveBy(1.0, 0.0), false))
                state.SkipWithError("the move was refused");
            state.ResumeTiming();
            const long faultsBefore = bench::PageFaults();
            const auto start = Clock::now();
            if (undo)
                UndoOneStep(*doc);
            else if (!modifyapply::Apply(*doc, MoveBy(1.0, 0.0), false))
                state.SkipWithError("the move was refused");
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
            const long taken = bench::PageFaults() - faultsBefore;
            faults = faults < 0 ? taken : std::min(faults, taken);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    const std::string row = undo ? "UndoMoveAll" : "MoveAll";
    state.counters["faults"] = static_cast<double>(faults);
    Report(state, row + "First", best, "LayerWalk", {}, row);
}

void MoveAllFirst(benchmark::State& state, bool)
{
    FirstMove(state, false);
}

void UndoMoveAllFirst(benchmark::State& state, bool)
{
    FirstMove(state, true);
}

// --fresh-move: the file opened, its first view painted, everything
// selected and moved once; the move's time, the best walk over the layer
// after it and the move's page faults printed.
int FreshMoveChild(const char* path)
{
    auto doc = std::make_unique<CMorvekDoc>();
    if (!doc->OnOpenDocument(QString::fromLocal8Bit(path)))
        return 1;
    const bench::FirstView view(*doc);
    SelectAllElements(*doc);
    const long faultsBefore = bench::PageFaults();
    const bench::WallTimer move;
    if (!modifyapply::Apply(*doc, MoveBy(1.0, 0.0), false))
        return 1;
    const double moved = move.Seconds();
    const long faults = bench::PageFaults() - faultsBefore;
    double walk = 1e300;
    for (int i = 0; i < 3; ++i) {
        const bench::WallTimer t;
        benchmark::DoNotOptimize(WalkLayer(*doc->GetDrawing().GetSection(0)));
        walk = std::min(walk, t.Seconds());
    }
    bench::PrintFigures({moved, walk, static_cast<double>(faults)});
    return 0;
}

void MoveAllFresh(benchmark::State& state, bool)
{
    const int n = static_cast<int>(state.range(0));
    const QString& path = bench::RealDiePath(n, state.range(1) != 0);
    double best = 1e300;
    double walk = 1e300;
    double faults = -1;
    for (auto _ : state) {
        const std::vector<double> figures = bench::RunFresh({QStringLiteral("--fresh-move"), path}, 3);
        best = std::min(best, figures[0]);
        walk = std::min(walk, figures[1]);
        faults = faults < 0 ? figures[2] : std::min(faults, figures[2]);
    }
    const long key = state.range(1) * 10'000'000L + n;
    Best()[{"MoveAllFresh", key}] = best;
    state.counters["best_ms"] = best * 1e3;
    state.counters["walk_ms"] = walk * 1e3;
    state.counters["ratio"] = best / walk;
    state.counters["faults"] = faults;
    state.counters["elements"] = static_cast<double>(n);
    if (const auto it = Best().find({"MoveAll", key}); it != Best().end())
        state.counters["first_over_repeated"] = best / it->second;
    if (const auto it = Best().find({"MoveAllFresh", key - n + n / 10}); it != Best().end())
        state.counters["per_tenfold"] = best / it->second;
}

// --- the floor of Clear Common Lines: a plain sort and sweep ----------------------

// One rule on its track: lines by direction (in [0, π)) and signed offset
// from the origin, arcs by their circle; `from`..`to` its stretch along
// the track (a line's positions along its direction, an arc's angles).
struct Rule {
    int kind; // 0 line, 1 arc
    std::int64_t a, b, c; // the track, rounded
    double from, to;
};

double Angle(die::coord from, die::coord to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

std::vector<Rule> ReadRules(const Section& layer)
{
    std::vector<Rule> rules;
    rules.reserve(static_cast<std::size_t>(layer.GetSlotsInUse()));
    for (const CElement* e : layer) {
        const auto nodes = e->Nodes();
        if (e->GetTypeId() == ElementTypeId::Line && nodes.size() >= 2) {
            const die::coord s = e->GetNodePoint(nodes[0]);
            const die::coord t = e->GetNodePoint(nodes[1]);
            double angle = Angle(s, t);
            if (angle < 0)
                angle += std::numbers::pi;
            if (angle >= std::numbers::pi)
                angle -= std::numbers::pi;
            const double ux = std::cos(angle);
            const double uy = std::sin(angle);
            const double offset = s.x * uy - s.y * ux;
            const double u0 = s.x * ux + s.y * uy;
            const double u1 = t.x * ux + t.y * uy;
            rules.push_back({0, std::llround(angle * 1e4), std::llround(offset * 100), 0, std::min(u0, u1),
                             std::max(u0, u1)});
        } else if (e->GetTypeId() == ElementTypeId::Arc && nodes.size() >= 3) {
            const die::coord c = e->GetNodePoint(nodes[0]);
            const die::coord s = e->GetNodePoint(nodes[1]);
            const die::coord t = e->GetNodePoint(nodes[2]);
            const double r = std::hypot(s.x - c.x, s.y - c.y);
            rules.push_back({1, std::llround(c.x * 100), std::llround(c.y * 100), std::llround(r * 100),
                             Angle(c, t), Angle(c, s)});
        }
    }
    return rules;
}

long SortAndSweep(const Section& layer)
{
    std::vector<Rule> rules = ReadRules(layer);
    std::sort(rules.begin(), rules.end(), [](const Rule& x, const Rule& y) {
        return std::tie(x.kind, x.a, x.b, x.c, x.from) < std::tie(y.kind, y.a, y.b, y.c, y.from);
    });
    long overlaps = 0;
    double reach = 0.0; // the farthest stretch on the track so far
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Rule& q = rules[i];
        const bool sameTrack =
            i > 0 && std::tie(rules[i - 1].kind, rules[i - 1].a, rules[i - 1].b, rules[i - 1].c)
                         == std::tie(q.kind, q.a, q.b, q.c);
        if (sameTrack && q.from < reach)
            ++overlaps;
        reach = sameTrack ? std::max(reach, q.to) : q.to;
    }
    return overlaps;
}

// A die of the size and variant, fresh for one cleaning.
bench::RealDie FreshDie(const benchmark::State& state)
{
    return bench::MakeRealDie(static_cast<int>(state.range(0)), state.range(1) != 0);
}

// The sort and sweep reads but does not change the die: one per variant.
bench::RealDie& SweepDie(const benchmark::State& state)
{
    static std::map<std::pair<long, long>, bench::RealDie> dies;
    const std::pair<long, long> key{state.range(0), state.range(1)};
    auto it = dies.find(key);
    if (it == dies.end())
        it = dies.emplace(key, FreshDie(state)).first;
    return it->second;
}

void SortSweep(benchmark::State& state, bool cold)
{
    const Section& layer = Layer(SweepDie(state));
    double best = 1e300;
    long overlaps = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            bench::FlushCaches();
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        overlaps = SortAndSweep(layer);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["overlaps"] = static_cast<double>(overlaps);
    Report(state, "SortSweep" + Suffix(cold), best, {});
}

void ClearCommon(benchmark::State& state, bool cold)
{
    double best = 1e300;
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            bench::RealDie die = FreshDie(state);
            if (cold)
                bench::FlushCaches();
            state.ResumeTiming();
            const auto start = Clock::now();
            ClearCommonLines(die.doc->GetDrawing(), CommonLines::Block);
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
            state.PauseTiming();
            left = 0;
            for (const CElement* e : Layer(die))
                left += e != nullptr;
        }
        state.ResumeTiming();
    }
    state.counters["elements_after"] = left;
    Report(state, "ClearCommonLines" + Suffix(cold), best, "SortSweep" + Suffix(cold),
           cold ? "ClearCommonLines" : "");
}

// Iterations by size: the 500k rows few, so the program runs in minutes.
template <class Row>
void Sizes(const char* name, Row row, bool withVariants, bool slow = false, bool withCold = true)
{
    for (const bool cold : withCold ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
        const std::string full = std::string(name) + Suffix(cold);
        for (const long touching : withVariants ? std::vector<long>{0, 1} : std::vector<long>{0}) {
            for (const long n : {5000L, 50000L, 500000L}) {
                const int iterations = n >= 500000 ? 3 : n >= 50000 ? (slow ? 5 : 10) : (slow ? 10 : 30);
                benchmark::RegisterBenchmark(full.c_str(), [row, cold](benchmark::State& s) { row(s, cold); })
                    ->Args({n, touching})
                    ->Iterations(iterations)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The first view draws with the program's line types.
    const bench::FactoryLinetypes linetypes;
    if (argc == 3 && std::strcmp(argv[1], "--fresh-move") == 0)
        return FreshMoveChild(argv[2]);
    Sizes("LayerWalk", LayerWalk, true);
    Sizes("MoveAll", MoveAll, true);
    Sizes("UndoMoveAll", UndoMoveAll, true);
    Sizes("MoveAllFirst", MoveAllFirst, true, true, false);
    Sizes("UndoMoveAllFirst", UndoMoveAllFirst, true, true, false);
    Sizes("MoveAllFresh", MoveAllFresh, true, true, false);
    Sizes("SortSweep", SortSweep, true);
    Sizes("ClearCommonLines", ClearCommon, true, true);
    return bench::RunRows(argc, argv);
}
