// The outline actions on a real-shaped die (bench::MakeRealDie) of 5,000,
// 50,000 and 500,000 elements, each against its floor measured in the same
// run. Every made outline is rolled back outside the timed part.
//
//   OutlineByClick/n:   Die > Stripper > Outline by Click (distance 5 mm)
//                       inside the body panel of the carton in the middle of
//                       the die. Floor: the same click on the carton alone
//                       (bench::Carton()).
//   EdgeSelectAll/n:    Construct > Edge (distance 5 mm) with every element
//                       selected. Floor: the edge of one closed polygon of
//                       20,000 lines (a 2 m circle drawn as a polygon), all
//                       selected.
//   GridClick/n, GridEdge/n: the same die with long rules of a grid across
//                       the sheet between the cartons (one per gap and on
//                       each side, running past the die by 20 mm); the click
//                       lies on the vertical rule beside the middle carton,
//                       level with the body panel, and the edge starts at the
//                       rightmost rule. Floors as above.
//   FirstClick/n:       OutlineByClick as the first click after opening the
//                       die: the layer's outline index is made in the timed
//                       run (OutlineIndex::Invalidate before it). Floor as
//                       OutlineByClick. The other click rows click once
//                       before their timed runs, so that they time the
//                       repeated click on the index made.
//   ClickFloor, EdgeFloor: the floors alone.
//
// The second argument is 1 for the cold variant: the processor caches are
// flushed (bench::FlushCaches()) before every timed run, the floor's
// included. Times are taken by hand around the action alone.
//
// The click rows and the click's floor take their best of 20 runs, the
// others of 3.
//
// Counters: "best_ms" the action's best time, "ratio" the best time of the
// action over the best time of its floor (best against best, both measured
// in the row), "per_tenfold" the
// row's best time at n over its best time at n / 10 in this run (n log n
// gives about 12.5, linear 10), "result" the action's return value (0 made,
// -1 no outline).
#include "support/RealDie.h"

#include "document/MorvekDoc.h"
#include "edit/Outline.h"
#include "section/OutlineIndex.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr double kDistance = 5.0;
constexpr int kRuleType = 2;
constexpr int kClickRuns = 20;

struct Case {
    bench::RealDie die;
    die::coord click;
    int size = 0;
    bool grid = false;
};

// The long rules between the cartons: one in every gap and one on each side.
void AddGridRules(bench::RealDie& die, die::coord& click)
{
    Section& layer = *die.doc->GetDrawing().GetSection(0);
    const die::coord gap{die.pitch.x - (die.cartonMax.x - die.cartonMin.x),
                         die.pitch.y - (die.cartonMax.y - die.cartonMin.y)};
    const double left = die.cartonMin.x - gap.x / 2;
    const double bottom = die.cartonMin.y - gap.y / 2;
    const double right = left + die.columns * die.pitch.x;
    const double top = bottom + die.rows * die.pitch.y;
    constexpr double kPast = 20.0;
    for (int c = 0; c <= die.columns; ++c)
        (void)layer.AddLine3(left + c * die.pitch.x, bottom - kPast, left + c * die.pitch.x, top + kPast, false, 1);
    for (int r = 0; r <= die.rows; ++r)
        (void)layer.AddLine3(left - kPast, bottom + r * die.pitch.y, right + kPast, bottom + r * die.pitch.y, false, 1);
    // On the rule left of the middle carton, level with its body panel.
    click = {left + (die.columns / 2) * die.pitch.x, die.InsideOf(die.columns / 2, die.rows / 2).y};
}

// One die at a time: the 500k one is large.
Case& TheCase(int size, bool grid)
{
    static std::unique_ptr<Case> cached;
    if (!cached || cached->size != size || cached->grid != grid) {
        cached.reset();
        auto c = std::make_unique<Case>();
        c->size = size;
        c->grid = grid;
        c->die = bench::MakeRealDie(size);
        c->click = c->die.InsideOf(c->die.columns / 2, c->die.rows / 2);
        if (grid)
            AddGridRules(c->die, c->click);
        c->die.doc->GetDrawing().GetSection(0)->SelectElements(1);
        cached = std::move(c);
    }
    return *cached;
}

// A closed polygon of 20,000 lines, selected.
bench::RealDie& Polygon()
{
    static bench::RealDie polygon = [] {
        bench::RealDie p = bench::Carton();
        Section& layer = *p.doc->GetDrawing().GetSection(0);
        for (int slot = layer.GetSlotsInUse() - 1; slot >= 0; --slot)
            layer.DeleteElement(slot);
        constexpr int kSides = 20000;
        constexpr double kRadius = 1000.0;
        const auto corner = [](int k) {
            const double a = 2 * std::numbers::pi * k / kSides;
            return die::coord{kRadius * std::cos(a), kRadius * std::sin(a)};
        };
        for (int k = 0; k < kSides; ++k) {
            const die::coord a = corner(k);
            const die::coord b = corner((k + 1) % kSides);
            (void)layer.AddLine3(a.x, a.y, b.x, b.y, true, 1);
        }
        layer.SelectElements(1);
        return p;
    }();
    return polygon;
}

enum class Action { Click, Edge };

// One timed run of the action, rolled back afterwards; its seconds. With
// fresh, the layer's outline index is made again in the timed run.
double Run(bench::RealDie& die, Action action, const die::coord& click, bool cold, double& result, bool fresh = false)
{
    Section& layer = *die.doc->GetDrawing().GetSection(0);
    if (fresh)
        layer.GetOutlineIndex().Invalidate();
    if (cold)
        bench::FlushCaches();
    UndoTransaction step(die.doc->GetDrawing().Undo(), edit::kTextOutline, &layer);
    const auto start = std::chrono::steady_clock::now();
    if (action == Action::Click)
        result = edit::DoOutlineByPoint(layer, kDistance, -1, kRuleType, 0.0, true, true, false, click.x, click.y,
                                        step);
    else
        result = edit::DoOutline(layer, kDistance, -1, kRuleType, 0.0, true, true, false, OutlineClipWindow{}, step);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    step.rollback();
    return seconds;
}

double FloorBest(Action action, bool cold)
{
    double best = std::numeric_limits<double>::infinity();
    double result = 0.0;
    // A click costs a fraction of a millisecond: its best is taken of more
    // runs, as is the best of the click rows (kClickRuns iterations).
    for (int k = 0; k < (action == Action::Click ? kClickRuns : 3); ++k) {
        if (action == Action::Click) {
            static bench::RealDie carton = bench::Carton();
            best = std::min(best, Run(carton, action, carton.inside, cold, result));
        } else {
            best = std::min(best, Run(Polygon(), action, {}, cold, result));
        }
    }
    return best;
}

// Best times per row name and size, for per_tenfold.
std::map<std::string, std::map<int, double>>& Bests()
{
    static std::map<std::string, std::map<int, double>> bests;
    return bests;
}

void Measure(benchmark::State& state, const std::string& name, Action action, bool grid, bool fresh = false)
{
    const int size = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    const double floor = FloorBest(action, cold);
    Case& c = TheCase(size, grid);
    double best = std::numeric_limits<double>::infinity();
    double result = 0.0;
    // A repeated click finds the layer's outline index made (FirstClick
    // times the click that makes it).
    if (action == Action::Click && !fresh)
        (void)Run(c.die, action, c.click, false, result);
    for (auto _ : state) {
        const double seconds = Run(c.die, action, c.click, cold, result, fresh);
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    const std::string key = name + (cold ? "/cold" : "/warm");
    Bests()[key][size] = best;
    state.counters["ratio"] = best / floor;
    state.counters["best_ms"] = best * 1e3;
    state.counters["result"] = result;
    state.counters["elements"] = c.die.elements;
    if (const auto it = Bests()[key].find(size / 10); it != Bests()[key].end())
        state.counters["per_tenfold"] = best / it->second;
}

void ClickFloor(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    for (auto _ : state)
        state.SetIterationTime(FloorBest(Action::Click, cold));
}

void EdgeFloor(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    for (auto _ : state)
        state.SetIterationTime(FloorBest(Action::Edge, cold));
}

void OutlineByClick(benchmark::State& state)
{
    Measure(state, "OutlineByClick", Action::Click, false);
}

void FirstClick(benchmark::State& state)
{
    Measure(state, "FirstClick", Action::Click, false, true);
}

void EdgeSelectAll(benchmark::State& state)
{
    Measure(state, "EdgeSelectAll", Action::Edge, false);
}

void GridClick(benchmark::State& state)
{
    Measure(state, "GridClick", Action::Click, true);
}

void GridEdge(benchmark::State& state)
{
    Measure(state, "GridEdge", Action::Edge, true);
}

void SizesWith(benchmark::internal::Benchmark* b, int iterations)
{
    b->ArgNames({"n", "cold"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    for (int n : {5000, 50000, 500000})
        for (int cold : {0, 1})
            b->Args({n, cold});
}

void Sizes(benchmark::internal::Benchmark* b)
{
    SizesWith(b, 3);
}

void ClickSizes(benchmark::internal::Benchmark* b)
{
    SizesWith(b, kClickRuns);
}

BENCHMARK(ClickFloor)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EdgeFloor)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OutlineByClick)->Apply(ClickSizes);
BENCHMARK(FirstClick)->Apply(Sizes);
BENCHMARK(EdgeSelectAll)->Apply(Sizes);
BENCHMARK(GridClick)->Apply(ClickSizes);
BENCHMARK(GridEdge)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
