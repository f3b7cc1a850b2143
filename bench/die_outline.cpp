// The outline actions on a real-shaped die (bench::MakeRealDie) of 5,000,
// 50,000 and 500,000 elements, with its copies apart (13 mm between them)
// or touching (each copy's border rules over its neighbours'), each against
// its floor measured in the same run. Every made outline is rolled back
// outside the timed part.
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
//                       each side, running past the die by 20 mm; with the
//                       copies touching, along their shared borders); the
//                       click lies on the vertical rule beside the middle
//                       carton, level with the body panel, and the edge
//                       starts at the rightmost rule. Floors as above.
//   First<row>/n:       the row's action as the first one after File > Open:
//                       the die opened from its file bytes
//                       (CMorvekDoc::LoadFile), its first view painted
//                       (bench::FirstView), every element selected for the
//                       edges, then the action once; nothing else is made
//                       before the timer starts. Floors as the row's.
//                       The other rows time the repeated action: the clicks
//                       click once before their timed runs.
//   ClickFloor, EdgeFloor: the floors alone.
//
// Arguments: n, cold (1: the processor caches are flushed,
// bench::FlushCaches(), before every timed run, the floor's included) and
// touching (1: the copies touch). Times are taken by hand around the action
// alone.
//
// The repeated click rows and the click's floor take their best of 20 runs,
// the others of 3.
//
// Counters: "best_ms" the action's best time, "ratio" the best time of the
// action over the best time of its floor (best against best, both measured
// in the row), "per_tenfold" the
// row's best time at n over its best time at n / 10 in this run (n log n
// gives about 12.5, linear 10), "result" the action's return value (0 made,
// -1 no outline).
#include "support/FirstView.h"
#include "support/RealDie.h"
#include "support/RunRows.h"

#include "document/MorvekDoc.h"
#include "edit/Outline.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace {

constexpr double kDistance = 5.0;
constexpr int kRuleType = 2;
constexpr int kClickRuns = 20;

struct Case {
    bench::RealDie die;
    die::coord click;
    int size = 0;
    bool grid = false;
    bool touching = false;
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

// The die of the row, with the grid rules when asked, and the click point.
Case MakeCase(int size, bool grid, bool touching)
{
    Case c;
    c.size = size;
    c.grid = grid;
    c.touching = touching;
    c.die = bench::MakeRealDie(size, touching);
    c.click = c.die.InsideOf(c.die.columns / 2, c.die.rows / 2);
    if (grid)
        AddGridRules(c.die, c.click);
    return c;
}

// One die at a time: the 500k one is large.
Case& TheCase(int size, bool grid, bool touching)
{
    static std::unique_ptr<Case> cached;
    if (!cached || cached->size != size || cached->grid != grid || cached->touching != touching) {
        cached.reset();
        cached = std::make_unique<Case>(MakeCase(size, grid, touching));
        cached->die.doc->GetDrawing().GetSection(0)->SelectElements(1);
    }
    return *cached;
}

// The file bytes of a row's die and its click point, kept for the first
// rows' opens (the grid die's bytes are those of the die with its rules).
struct DieFile {
    QByteArray bytes;
    die::coord click;
};

const DieFile& KeptDieFile(int size, bool grid, bool touching)
{
    static std::map<std::tuple<int, bool, bool>, DieFile> files;
    const auto key = std::make_tuple(size, grid, touching);
    auto it = files.find(key);
    if (it == files.end()) {
        DieFile file;
        if (grid) {
            const Case c = MakeCase(size, grid, touching);
            file.bytes = c.die.doc->WriteFile();
            file.click = c.click;
        } else {
            const bench::RealDie die = bench::MakeRealDie(size, touching);
            file.bytes = bench::KeptRealDieFile(size, touching);
            file.click = die.InsideOf(die.columns / 2, die.rows / 2);
        }
        it = files.emplace(key, std::move(file)).first;
    }
    return it->second;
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

// One timed run of the action on the document's first layer, rolled back
// afterwards; its seconds.
double Run(CMorvekDoc& doc, Action action, const die::coord& click, bool cold, double& result)
{
    Section& layer = *doc.GetDrawing().GetSection(0);
    if (cold)
        bench::FlushCaches();
    UndoTransaction step(doc.GetDrawing().Undo(), edit::kTextOutline, &layer);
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

double Run(bench::RealDie& die, Action action, const die::coord& click, bool cold, double& result)
{
    return Run(*die.doc, action, click, cold, result);
}

// The action as the first one after opening the die's file and painting
// its first view (every element selected for an edge, and painted so).
double RunFirst(const DieFile& file, Action action, bool cold, double& result, int& elements)
{
    CMorvekDoc doc;
    QString error;
    if (!doc.LoadFile(QStringLiteral("die.n"), file.bytes, &error))
        throw std::runtime_error(error.toStdString());
    bench::FirstView first(doc);
    elements = doc.GetDrawing().GetSection(0)->GetSlotsInUse();
    if (action == Action::Edge) {
        doc.GetDrawing().GetSection(0)->SelectElements(1);
        first.view.Paint(first.drawing, first.overlay, bench::kViewWidth, bench::kViewHeight);
    }
    return Run(doc, action, file.click, cold, result);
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

void Measure(benchmark::State& state, const std::string& name, Action action, bool grid, bool first = false)
{
    const int size = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    const bool touching = state.range(2) != 0;
    const double floor = FloorBest(action, cold);
    double best = std::numeric_limits<double>::infinity();
    double result = 0.0;
    int elements = 0;
    if (first) {
        const DieFile& file = KeptDieFile(size, grid, touching);
        for (auto _ : state) {
            const double seconds = RunFirst(file, action, cold, result, elements);
            state.SetIterationTime(seconds);
            best = std::min(best, seconds);
        }
    } else {
        Case& c = TheCase(size, grid, touching);
        // A repeated click finds what the one before made.
        if (action == Action::Click)
            (void)Run(c.die, action, c.click, false, result);
        for (auto _ : state) {
            const double seconds = Run(c.die, action, c.click, cold, result);
            state.SetIterationTime(seconds);
            best = std::min(best, seconds);
        }
        elements = c.die.elements;
    }
    const std::string key = name + (touching ? "/touching" : "/apart") + (cold ? "/cold" : "/warm");
    Bests()[key][size] = best;
    state.counters["ratio"] = best / floor;
    state.counters["best_ms"] = best * 1e3;
    state.counters["result"] = result;
    state.counters["elements"] = elements;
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

void FirstEdgeSelectAll(benchmark::State& state)
{
    Measure(state, "FirstEdgeSelectAll", Action::Edge, false, true);
}

void GridClick(benchmark::State& state)
{
    Measure(state, "GridClick", Action::Click, true);
}

void FirstGridClick(benchmark::State& state)
{
    Measure(state, "FirstGridClick", Action::Click, true, true);
}

void GridEdge(benchmark::State& state)
{
    Measure(state, "GridEdge", Action::Edge, true);
}

void FirstGridEdge(benchmark::State& state)
{
    Measure(state, "FirstGridEdge", Action::Edge, true, true);
}

void SizesWith(benchmark::internal::Benchmark* b, int iterations)
{
    b->ArgNames({"n", "cold", "touching"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    for (int touching : {0, 1})
        for (int n : {5000, 50000, 500000})
            for (int cold : {0, 1})
                b->Args({n, cold, touching});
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
BENCHMARK(FirstEdgeSelectAll)->Apply(Sizes);
BENCHMARK(GridClick)->Apply(ClickSizes);
BENCHMARK(FirstGridClick)->Apply(Sizes);
BENCHMARK(GridEdge)->Apply(Sizes);
BENCHMARK(FirstGridEdge)->Apply(Sizes);

} // namespace

// The line types installed as the program installs them, for the first
// views.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bench::FactoryLinetypes linetypes;
    return bench::RunRows(argc, argv);
}
