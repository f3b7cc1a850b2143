// The view of a large die: what a repaint costs after the user changed
// nothing, after Select All, and the first view after File > Open. The die is
// the real-shaped one of bench/support/RealDie.h (the carton of box_die.n in
// a step-and-repeat, every copy explicit rules) at 5,000, 50,000 and 500,000
// elements, with its copies apart (t = 0) or touching so that neighbours
// share their border rules (t = 1), opened from its file bytes as the
// document opens a file, with the factory line types of
// Defaults/linetypes.ini, in the view's default display mode (special line
// types), fitted into a window of 1600 × 1000.
//
// The second argument picks the device: 1 paints into an image through
// QPainter as the program's window does (gui::QtDevice), 0 into a device
// that draws nothing, so that the row is the model side alone (the figures
// brought up to date, culled and converted to device calls).
//
// Rows:
//   SteadyRepaint: ViewCore::Paint with nothing changed since the last one.
//     This is the floor of the other rows.
//   RepaintAfterSelectAll: Select All as the command runs it
//     (SelectAllElements), then one Paint; the selection is taken back and
//     painted outside the timing. Cold: the processor caches flushed before
//     the Select All. First: each iteration a die freshly opened from its
//     bytes and its first view painted, then Select All and the repaint
//     once, nothing else made before (the user's first action after the
//     open); its floor a steady repaint of that die afterwards.
//   FirstView: the die opened from its bytes (CMorvekDoc::LoadFile), the
//     view set up (OnInitialUpdate), then its first Paint. Warm: the previous
//     document's memory is still held by the allocator and reused (the heap
//     is never trimmed by itself in this program; blocks the allocator maps
//     on their own are fresh all the same), and so is the room of the
//     figures the previous view kept on the thread (view/SectionFigures.h);
//     cold: the allocator gave its free memory back to the system
//     (malloc_trim), the view's kept room was freed and the caches were
//     flushed before the open, so that the open and the first paint write
//     to fresh pages as after starting the program.
//
// Counters (each time measured in this run, means over the iterations):
//   ms            the action (RepaintAfterSelectAll: Select All + repaint;
//                 FirstView: the view set up and its first repaint, what
//                 the user waits for after the file is read)
//   floor_ms      a steady repaint of the same die and view
//   ratio         ms / floor_ms (mean against mean)
//   per_tenfold   ms at n over ms at n/10 (n log n is about 12.5); the row at
//                 the smallest size has none
//   open_ms, open_view_ms  (FirstView) the open alone, the open and the
//                 first view together
//   faults        (FirstView) the fewest page faults the first view took
//                 (bench::PageFaults)
//   select_ms     (RepaintAfterSelectAll) the Select All alone
//   selected_floor_ms, selected_ratio  (RepaintAfterSelectAll) a steady
//                 repaint of the die all selected, and ms over it: what the
//                 selection pen itself costs, apart from the first repaint
//                 after the change
#include "display/DisplayList.h"
#include "document/MorvekDoc.h"
#include "gui/QtDevice.h"
#include "linetype/LinetypeTable.h"
#include "section/Section.h"
#include "view/EditCommands.h"
#include "view/SectionFigures.h"
#include "view/ViewCore.h"

#include "support/FirstView.h"
#include "support/FloorRows.h"
#include "support/RealDie.h"
#include "support/RunRows.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kWidth = bench::kViewWidth;
constexpr int kHeight = bench::kViewHeight;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::unique_ptr<platform::Device> MakeDevice(bool qt)
{
    if (qt)
        return std::make_unique<gui::QtDevice>(kWidth, kHeight);
    return std::make_unique<bench::NullDevice>();
}

// An opened die in a view, painted once.
struct Window {
    Window(int n, bool qt, bool touching)
        : doc(bench::OpenRealDie(n, touching)), drawing(MakeDevice(qt)), overlay(MakeDevice(qt))
    {
        view.OnInitialUpdate(doc.get(), kWidth, kHeight);
        Paint();
    }
    void Paint()
    {
        view.Paint(*drawing, *overlay, kWidth, kHeight);
        if (auto* qt = dynamic_cast<gui::QtDevice*>(overlay.get()))
            benchmark::DoNotOptimize(qt->image()->constBits());
    }
    double TimedPaint()
    {
        const auto start = Clock::now();
        Paint();
        return Since(start);
    }

    std::unique_ptr<CMorvekDoc> doc;
    ViewCore view{nullptr};
    std::unique_ptr<platform::Device> drawing;
    std::unique_ptr<platform::Device> overlay;
};

// Mean action times by row name and size, for per_tenfold.
std::map<std::pair<std::string, int>, double>& Means()
{
    static std::map<std::pair<std::string, int>, double> means;
    return means;
}

void Report(benchmark::State& state, const std::string& row, double actionMs, double floorMs)
{
    const double n = static_cast<double>(state.iterations());
    const int size = static_cast<int>(state.range(0));
    const std::string key = row + "/" + std::to_string(state.range(1)) + "/" + std::to_string(state.range(2));
    const double ms = actionMs / n;
    state.counters["ms"] = ms;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = actionMs / floorMs;
    Means()[{key, size}] = ms;
    const auto smaller = Means().find({key, size / 10});
    if (smaller != Means().end())
        state.counters["per_tenfold"] = ms / smaller->second;
}

bool Touching(const benchmark::State& state)
{
    return state.range(2) != 0;
}

void BM_SteadyRepaint(benchmark::State& state)
{
    Window w(static_cast<int>(state.range(0)), state.range(1) != 0, Touching(state));
    double total = 0.0;
    for (auto _ : state)
        total += w.TimedPaint();
    Report(state, "steady", total, total);
}

void SelectAll(benchmark::State& state, bool cold)
{
    Window w(static_cast<int>(state.range(0)), state.range(1) != 0, Touching(state));
    Section& section = *w.doc->GetDrawing().GetCurrentSection();
    double action = 0.0, select = 0.0, floor = 0.0, selectedFloor = 0.0;
    for (auto _ : state) {
        floor += w.TimedPaint();
        if (cold)
            bench::FlushCaches();
        const auto start = Clock::now();
        SelectAllElements(*w.doc);
        select += Since(start);
        w.Paint();
        action += Since(start);
        state.PauseTiming();
        selectedFloor += w.TimedPaint();
        section.Deselect();
        w.Paint();
        state.ResumeTiming();
    }
    Report(state, cold ? "selectall_cold" : "selectall", action, floor);
    state.counters["select_ms"] = select / static_cast<double>(state.iterations());
    state.counters["selected_floor_ms"] = selectedFloor / static_cast<double>(state.iterations());
    state.counters["selected_ratio"] = action / selectedFloor;
}

void BM_RepaintAfterSelectAll(benchmark::State& state)
{
    SelectAll(state, false);
}

void BM_RepaintAfterSelectAllCold(benchmark::State& state)
{
    SelectAll(state, true);
}

void BM_RepaintAfterSelectAllFirst(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    (void)bench::KeptRealDieFile(size, Touching(state));
    double action = 0.0, select = 0.0, floor = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>(size, state.range(1) != 0, Touching(state));
        state.ResumeTiming();
        const auto start = Clock::now();
        SelectAllElements(*w->doc);
        select += Since(start);
        w->Paint();
        action += Since(start);
        state.PauseTiming();
        w->doc->GetDrawing().GetCurrentSection()->Deselect();
        w->Paint();
        floor += w->TimedPaint();
        w.reset();
        state.ResumeTiming();
    }
    Report(state, "selectall_first", action, floor);
    state.counters["select_ms"] = select / static_cast<double>(state.iterations());
}

void FirstView(benchmark::State& state, bool cold)
{
    const int size = static_cast<int>(state.range(0));
    const bool qt = state.range(1) != 0;
    (void)bench::KeptRealDieFile(size, Touching(state));
    double first = 0.0, open = 0.0, floor = 0.0;
    long faults = -1;
    for (auto _ : state) {
        if (cold) {
            SectionFigures::GiveBackKeptRoom();
            malloc_trim(0);
            bench::FlushCaches();
        }
        auto start = Clock::now();
        auto doc = bench::OpenRealDie(size, Touching(state));
        open += Since(start);
        auto drawing = MakeDevice(qt);
        auto overlay = MakeDevice(qt);
        ViewCore view(nullptr);
        const long faultsBefore = bench::PageFaults();
        start = Clock::now();
        view.OnInitialUpdate(doc.get(), kWidth, kHeight);
        view.Paint(*drawing, *overlay, kWidth, kHeight);
        first += Since(start);
        const long taken = bench::PageFaults() - faultsBefore;
        faults = faults < 0 ? taken : std::min(faults, taken);
        start = Clock::now();
        view.Paint(*drawing, *overlay, kWidth, kHeight);
        floor += Since(start);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    Report(state, cold ? "first_cold" : "first", first, floor);
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / n;
    state.counters["open_view_ms"] = (open + first) / n;
    state.counters["faults"] = static_cast<double>(faults);
}

void BM_FirstView(benchmark::State& state)
{
    FirstView(state, false);
}

void BM_FirstViewCold(benchmark::State& state)
{
    FirstView(state, true);
}

// Each layout, each size on the image device, then on the null device; the
// 500k rows a few iterations.
void Sizes(benchmark::internal::Benchmark* b)
{
    for (int touching : {0, 1})
        for (int qt : {1, 0})
            for (int n : {5000, 50000, 500000})
                b->Args({n, qt, touching});
    b->ArgNames({"n", "qt", "t"});
    b->Unit(benchmark::kMillisecond);
    b->UseRealTime();
}

void ManySizes(benchmark::internal::Benchmark* b)
{
    Sizes(b);
    b->MinTime(0.5);
}

void FewSizes(benchmark::internal::Benchmark* b)
{
    Sizes(b);
    b->Iterations(3);
}

BENCHMARK(BM_SteadyRepaint)->Apply(ManySizes);
BENCHMARK(BM_RepaintAfterSelectAll)->Apply(ManySizes);
BENCHMARK(BM_RepaintAfterSelectAllCold)->Apply(ManySizes);
BENCHMARK(BM_RepaintAfterSelectAllFirst)->Apply(FewSizes);
BENCHMARK(BM_FirstView)->Apply(FewSizes);
BENCHMARK(BM_FirstViewCold)->Apply(FewSizes);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    const bench::FactoryLinetypes linetypes;
    return bench::RunRows(argc, argv);
}
