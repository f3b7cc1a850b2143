// File > Open of the real-shaped die (bench/support/RealDie.h) at 5,000,
// 50,000 and 500,000 elements: its native file written once into a
// temporary folder, then opened through the document's open by path, as the
// user's open does (the file read, the drawing built, the references
// checked).
//
//   Open/n:      the open of a die opened before in this run (warm: the
//                memory the last drawing freed is there to be used again).
//   OpenCold/n:  the open as the first action: the freed memory handed back
//                to the system and the processor caches emptied before.
//
// The floor of every row, measured in the same iteration: reading the same
// bytes from the file into memory, a buffer read into before in the warm row,
// fresh memory after emptying the caches in the cold row.
//
//   Construct/n: the floor of the drawing's representation, one object per
//                element and per node: as many empty lines as the die has
//                elements and as many plain nodes as it has nodes in use,
//                made from the block pool into arrays sized once, in memory
//                a drawing freed before (as the warm open). Its "ratio" is
//                set against the same read as the open's.
//
//   OpenPeak/n/t: the memory of the open: a process of its own (this program
//                started again with --open-peak and the file) opens the
//                file as File > Open does and tells its peak resident
//                memory before and after. Counters: "peak_MB" the peak,
//                "start_MB" the process before the open, "per_file_MB" the
//                peak per megabyte of the file, "growth_per_file_MB" the
//                peak less the start per megabyte of the file; t = 1
//                the die with its copies touching.
//
// Counters (times are the best over the iterations, the machine being
// shared): "action_ms" the open, "floor_ms" its floor, "ratio" the best open
// over the best floor, "per_tenfold" the best open at n over the same row's
// at n / 10, "cold_over_warm" the cold row's best over the warm row's at the
// same n, "MB" the size of the file.
#include "document/MorvekDoc.h"
#include "drawing/Drawing.h"
#include "element/Line.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "section/Section.h"
#include "support/FloorRows.h"
#include "support/RealDie.h"
#include "support/RunRows.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The file of the die of n elements, written once per size and layout.
const QString& DieFile(int n, bool touching = false)
{
    static QTemporaryDir dir;
    static std::map<std::pair<int, bool>, QString> files;
    auto it = files.find({n, touching});
    if (it != files.end())
        return it->second;
    const QString path = dir.filePath(QStringLiteral("die%1%2.n").arg(n).arg(touching ? "t" : ""));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bench::RealDieFile(n, touching)) < 0)
        std::abort();
    return files.emplace(std::make_pair(n, touching), path).first->second;
}

// The file's bytes read into `bytes`: into the buffer it holds already when
// that is large enough (warm), else into fresh memory.
double ReadFloor(const QString& path, QByteArray& bytes)
{
    const bench::WallTimer t;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        std::abort();
    bytes.resize(in.size());
    if (in.read(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
    const double seconds = t.Seconds();
    benchmark::DoNotOptimize(bytes.constData());
    return seconds;
}

void OpenRow(benchmark::State& state, const char* row, bool cold)
{
    const int n = static_cast<int>(state.range(0));
    const QString& path = DieFile(n);
    auto doc = std::make_unique<CMorvekDoc>();
    if (!cold && !doc->OnOpenDocument(path)) // the memory of one drawing used once
        std::abort();
    bench::BestTimes best;
    QByteArray bytes;
    if (!cold)
        (void)ReadFloor(path, bytes);
    for (auto _ : state) {
        doc.reset();
        if (cold) {
            bytes = QByteArray();
            malloc_trim(0);
            bench::FlushCaches();
        }
        const double floor = ReadFloor(path, bytes);
        if (cold) {
            malloc_trim(0);
            bench::FlushCaches();
        }
        const bench::WallTimer t;
        doc = std::make_unique<CMorvekDoc>();
        if (!doc->OnOpenDocument(path))
            std::abort();
        const double action = t.Seconds();
        state.SetIterationTime(action);
        best.Add(action, floor);
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    bench::SetFloorCounters(state, row, n, best, cold ? "Open" : "");
}

void Open(benchmark::State& state)
{
    OpenRow(state, "Open", false);
}
void OpenCold(benchmark::State& state)
{
    OpenRow(state, "OpenCold", true);
}

// n empty lines and `nodes` plain nodes made on the document's tables.
double ConstructFloor(CMorvekDoc& doc, int n, int nodes)
{
    NodeTable* table = &doc.GetDrawing().Nodes();
    const bench::WallTimer t;
    std::vector<std::unique_ptr<CElement>> elements;
    std::vector<std::unique_ptr<CNodePoint>> points;
    elements.reserve(static_cast<std::size_t>(n));
    points.reserve(static_cast<std::size_t>(nodes));
    for (int i = 0; i < nodes; ++i)
        points.push_back(std::make_unique<CNodePoint>());
    for (int i = 0; i < n; ++i)
        elements.push_back(std::make_unique<CLine>(table, nullptr, 0));
    const double seconds = t.Seconds();
    benchmark::DoNotOptimize(elements.data());
    benchmark::DoNotOptimize(points.data());
    return seconds;
}

void Construct(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString& path = DieFile(n);
    auto doc = std::make_unique<CMorvekDoc>();
    if (!doc->OnOpenDocument(path))
        std::abort();
    int elements = 0;
    for (const auto& section : doc->GetDrawing().Sections())
        elements += section->GetSlotsInUse();
    int nodes = 0;
    for (int i = 0; i < doc->GetDrawing().Nodes().GetCount(); ++i)
        nodes += doc->GetDrawing().Nodes().GetNode(i) != nullptr ? 1 : 0;
    doc = std::make_unique<CMorvekDoc>(); // its memory freed, as before a warm open
    QByteArray bytes;
    (void)ReadFloor(path, bytes);
    bench::BestTimes best;
    for (auto _ : state) {
        const double floor = ReadFloor(path, bytes);
        const double action = ConstructFloor(*doc, elements, nodes);
        state.SetIterationTime(action);
        best.Add(action, floor);
    }
    state.counters["nodes"] = nodes;
    bench::SetFloorCounters(state, "Construct", n, best);
}

// The peak resident memory of this process so far, in megabytes.
double PeakMB()
{
    rusage usage{};
    (void)getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// --open-peak: the file opened, then the peak before and after printed.
int OpenPeakChild(const char* path)
{
    auto doc = std::make_unique<CMorvekDoc>();
    const double start = PeakMB();
    if (!doc->OnOpenDocument(QString::fromLocal8Bit(path)))
        return 1;
    std::printf("%f %f\n", start, PeakMB());
    return 0;
}

void OpenPeak(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString& path = DieFile(n, state.range(1) != 0);
    const double fileMB = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
    const QByteArray self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toLocal8Bit();
    const QByteArray command = "'" + self + "' --open-peak '" + path.toLocal8Bit() + "'";
    double start = 0.0, peak = 0.0;
    for (auto _ : state) {
        FILE* child = popen(command.constData(), "r");
        if (child == nullptr || std::fscanf(child, "%lf %lf", &start, &peak) != 2 || pclose(child) != 0)
            std::abort();
    }
    state.counters["file_MB"] = fileMB;
    state.counters["start_MB"] = start;
    state.counters["peak_MB"] = peak;
    state.counters["per_file_MB"] = peak / fileMB;
    state.counters["growth_per_file_MB"] = (peak - start) / fileMB;
}

void Sizes(benchmark::internal::Benchmark* b, int n, int iterations)
{
    b->Arg(n)->Iterations(iterations)->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(Open)->Apply([](auto* b) { Sizes(b, 5000, 10); });
BENCHMARK(Open)->Apply([](auto* b) { Sizes(b, 50000, 5); });
BENCHMARK(Open)->Apply([](auto* b) { Sizes(b, 500000, 3); });
BENCHMARK(OpenCold)->Apply([](auto* b) { Sizes(b, 5000, 10); });
BENCHMARK(OpenCold)->Apply([](auto* b) { Sizes(b, 50000, 5); });
BENCHMARK(OpenCold)->Apply([](auto* b) { Sizes(b, 500000, 3); });
BENCHMARK(Construct)->Apply([](auto* b) { Sizes(b, 5000, 10); });
BENCHMARK(Construct)->Apply([](auto* b) { Sizes(b, 50000, 5); });
BENCHMARK(Construct)->Apply([](auto* b) { Sizes(b, 500000, 3); });
BENCHMARK(OpenPeak)->ArgsProduct({{5000, 50000, 500000}, {0, 1}})->ArgNames({"n", "t"})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--open-peak") == 0)
        return OpenPeakChild(argv[2]);
    return bench::RunRows(argc, argv);
}
