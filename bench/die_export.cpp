// CF2 and HP-GL export of the real-shaped die (bench/support/RealDie.h) at
// 5,000, 50,000 and 500,000 elements, as File > Export runs it with the
// factory settings of Defaults/output.ini: the display lists rebuilt in the
// export's display mode, the geometry prepared and chained, the text written
// to a file in a temporary folder through the export's save file.
//
//   Cf2/n, Hpgl/n:          the export of a die exported before in this run
//                           (warm: its memory and the writer's have been
//                           used already).
//   Cf2Cold/n, HpglCold/n:  the export as the first action after opening:
//                           the die read from its file just before and its
//                           figures built as the first view builds them,
//                           the freed memory handed back to the system and
//                           the processor caches emptied.
//
// The floor of every row, measured in the same iteration: writing the bytes
// that export wrote to the same path through a QSaveFile and committing it
// (after emptying the caches in the cold rows).
//
// Counters (times are the best over the iterations, the machine being
// shared): "action_ms" the export, "floor_ms" its floor, "ratio" the best
// export over the best floor, "per_tenfold" the best export at n over the
// same row's at n / 10, "cold_over_warm" a cold row's best over its warm
// row's at the same n, "MB" the size of the output.
#include "app/ExportCommand.h"
#include "document/MorvekDoc.h"
#include "drawing/Drawing.h"
#include "exchange/export/ExportManager.h"
#include "support/FloorRows.h"
#include "support/RealDie.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The save dialog answered with one path; a warning ends the benchmark.
class FixedTarget : public Export::ExportRunUi {
public:
    explicit FixedTarget(QString path) : path_(std::move(path)) {}
    QString ChooseFile(const QString&, const QString&, const QString&) override { return path_; }
    void Warn(const QString&) override { std::abort(); }

private:
    QString path_;
};

const QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

Export::exporter& Exporter(const QString& name)
{
    static Export::ExportManager manager = [] {
        Export::ExportManager loaded;
        loaded.Load(QStringLiteral(MORVEK_SOURCE_DIR "/Defaults/output.ini"), QString());
        return loaded;
    }();
    const auto names = manager.GetNameMap();
    const auto it = names.find(name);
    if (it == names.end())
        std::abort();
    return *it->second;
}

QByteArray ReadBytes(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        std::abort();
    return in.readAll();
}

double WriteFloor(const QString& path, const QByteArray& bytes)
{
    const bench::WallTimer t;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        std::abort();
    return t.Seconds();
}

void Export(benchmark::State& state, const QString& exporterName, const char* row, bool cold)
{
    const int n = static_cast<int>(state.range(0));
    Export::exporter& type = Exporter(exporterName);
    const QString path = Folder().filePath(QStringLiteral("die%1.%2").arg(n).arg(type.DefaultExtension()));
    FixedTarget ui(path);
    std::unique_ptr<CMorvekDoc> doc = cold ? nullptr : bench::OpenRealDie(n);
    if (!cold && !Export::RunExport(type, app::ExportJobFor(*doc), ui)) // the die and the writer used once
        std::abort();
    bench::BestTimes best;
    qsizetype size = 0;
    for (auto _ : state) {
        if (cold) {
            doc.reset();
            doc = bench::OpenRealDie(n);
            // The figures the first view builds (view/ViewCore.cpp).
            doc->GetDrawing().RebuildAllDisplayLists();
            doc->GetDrawing().SetDisplayMode(0);
            malloc_trim(0);
            bench::FlushCaches();
        }
        const bench::WallTimer t;
        if (!Export::RunExport(type, app::ExportJobFor(*doc), ui))
            std::abort();
        const double action = t.Seconds();
        state.SetIterationTime(action);
        const QByteArray bytes = ReadBytes(path);
        size = bytes.size();
        if (cold)
            bench::FlushCaches();
        best.Add(action, WriteFloor(path, bytes));
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
    bench::SetFloorCounters(state, row, n, best, cold ? std::string(row).substr(0, std::string(row).size() - 4) : "");
}

void Cf2(benchmark::State& state)
{
    Export(state, QStringLiteral("CF2"), "Cf2", false);
}
void Hpgl(benchmark::State& state)
{
    Export(state, QStringLiteral("HP-GL"), "Hpgl", false);
}
void Cf2Cold(benchmark::State& state)
{
    Export(state, QStringLiteral("CF2"), "Cf2Cold", true);
}
void HpglCold(benchmark::State& state)
{
    Export(state, QStringLiteral("HP-GL"), "HpglCold", true);
}

// Few iterations at the larger sizes: a cold iteration reads its die anew.
void Sizes(benchmark::internal::Benchmark* b, int n, int iterations)
{
    b->Arg(n)->Iterations(iterations)->Unit(benchmark::kMillisecond)->UseManualTime();
}

#define DIE_ROW(row)                                                       \
    BENCHMARK(row)->Apply([](auto* b) { Sizes(b, 5000, 10); });            \
    BENCHMARK(row)->Apply([](auto* b) { Sizes(b, 50000, 5); });            \
    BENCHMARK(row)->Apply([](auto* b) { Sizes(b, 500000, 3); })

DIE_ROW(Cf2);
DIE_ROW(Hpgl);
DIE_ROW(Cf2Cold);
DIE_ROW(HpglCold);

} // namespace

BENCHMARK_MAIN();
