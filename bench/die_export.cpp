// CF2 and HP-GL export of the real-shaped die (bench/support/RealDie.h) at
// 5,000, 50,000 and 500,000 elements, with its copies apart (t = 0) or
// touching so that neighbours share their border rules (t = 1), as File >
// Export runs it with the factory settings of Defaults/output.ini: the
// export's display pass, the geometry prepared and chained, the text written
// to a file in a temporary folder through the export's save file.
//
//   Cf2/n/t, Hpgl/n/t:           the export of a die exported before in this
//                                run (repeated: its memory and the writer's
//                                have been used already).
//   Cf2First/n/t, HpglFirst/n/t: the export as the first action after File >
//                                Open: each iteration the die opened from its
//                                file bytes and its first view painted
//                                (bench/support/FirstView.h), then the export
//                                once, nothing else made before it.
//   Cf2Cold/n/t, HpglCold/n/t:   the same first export with the freed memory
//                                handed back to the system and the processor
//                                caches emptied after the first view.
//   Cf2Fresh/n/t, HpglFresh/n/t: the first export as a user meets it, in a
//                                process of its own
//                                (bench/support/FreshProcess.h): the die's
//                                file opened through File > Open's own path
//                                (CMorvekDoc::OnOpenDocument), its first view
//                                painted, the export once. The rows above
//                                find the memory and the kept working rooms
//                                of the rows and iterations before them;
//                                this one does not.
//
// The floor of every row, measured in the same iteration: writing the bytes
// that export wrote to the same path through a QSaveFile and committing it
// (after emptying the caches in the cold rows).
//
// Counters (times are the best over the iterations, the machine being
// shared): "action_ms" the export, "floor_ms" its floor, "ratio" the best
// export over the best floor, "per_tenfold" the best export at n over the
// same row's at n / 10, "first_over_repeated" a first row's best over its
// repeated row's at the same n, "cold_over_warm" a cold row's best over its
// first row's at the same n, "MB" the size of the output, "faults" the
// fewest page faults an export took (bench::PageFaults).
#include "app/ExportCommand.h"
#include "document/MorvekDoc.h"
#include "drawing/Drawing.h"
#include "exchange/export/ExportManager.h"
#include "support/FirstView.h"
#include "support/FloorRows.h"
#include "support/FreshProcess.h"
#include "support/RealDie.h"
#include "support/RunRows.h"
#include "view/SectionFigures.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// How an iteration finds its die: exported before, or freshly opened and
// viewed (first), with its memory handed back and the caches emptied after
// the view (cold).
enum class Way { Repeated, First, Cold };

void Export(benchmark::State& state, const QString& exporterName, const std::string& name, Way way)
{
    const int n = static_cast<int>(state.range(0));
    const bool touching = state.range(1) != 0;
    Export::exporter& type = Exporter(exporterName);
    const QString path = Folder().filePath(QStringLiteral("die%1.%2").arg(n).arg(type.DefaultExtension()));
    FixedTarget ui(path);
    (void)bench::KeptRealDieFile(n, touching);
    std::unique_ptr<CMorvekDoc> doc;
    std::unique_ptr<bench::FirstView> view;
    if (way == Way::Repeated) {
        doc = bench::OpenRealDie(n, touching);
        view = std::make_unique<bench::FirstView>(*doc);
        if (!Export::RunExport(type, app::ExportJobFor(*doc), ui)) // the die and the writer used once
            std::abort();
    }
    bench::BestTimes best;
    qsizetype size = 0;
    long faults = -1;
    for (auto _ : state) {
        if (way != Way::Repeated) {
            view.reset();
            doc.reset();
            doc = bench::OpenRealDie(n, touching);
            view = std::make_unique<bench::FirstView>(*doc);
            if (way == Way::Cold) {
                SectionFigures::GiveBackKeptRoom();
                malloc_trim(0);
                bench::FlushCaches();
            }
        }
        const long faultsBefore = bench::PageFaults();
        const bench::WallTimer t;
        if (!Export::RunExport(type, app::ExportJobFor(*doc), ui))
            std::abort();
        const double action = t.Seconds();
        const long taken = bench::PageFaults() - faultsBefore;
        faults = faults < 0 ? taken : std::min(faults, taken);
        state.SetIterationTime(action);
        const QByteArray bytes = ReadBytes(path);
        size = bytes.size();
        if (way == Way::Cold)
            bench::FlushCaches();
        best.Add(action, WriteFloor(path, bytes));
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
    state.counters["faults"] = static_cast<double>(faults);
    const std::string layout = touching ? "/touching" : "/apart";
    const std::string repeated = name + layout;
    const std::string first = name + "First" + layout;
    switch (way) {
    case Way::Repeated:
        bench::SetFloorCounters(state, repeated, n, best);
        break;
    case Way::First:
        bench::SetFloorCounters(state, first, n, best);
        if (const double r = bench::BestAction(repeated, n); r > 0.0)
            state.counters["first_over_repeated"] = best.action / r;
        break;
    case Way::Cold:
        bench::SetFloorCounters(state, name + "Cold" + layout, n, best, first);
        break;
    }
}

void Cf2(benchmark::State& state)
{
    Export(state, QStringLiteral("CF2"), "Cf2", Way::Repeated);
}
void Hpgl(benchmark::State& state)
{
    Export(state, QStringLiteral("HP-GL"), "Hpgl", Way::Repeated);
}
void Cf2First(benchmark::State& state)
{
    Export(state, QStringLiteral("CF2"), "Cf2", Way::First);
}
void HpglFirst(benchmark::State& state)
{
    Export(state, QStringLiteral("HP-GL"), "Hpgl", Way::First);
}
void Cf2Cold(benchmark::State& state)
{
    Export(state, QStringLiteral("CF2"), "Cf2", Way::Cold);
}
void HpglCold(benchmark::State& state)
{
    Export(state, QStringLiteral("HP-GL"), "Hpgl", Way::Cold);
}

// --fresh-export: the die's file opened, its first view painted, the
// export once into the path; the export's time, its floor's and its page
// faults printed.
int FreshExportChild(const char* exporterName, const char* diePath, const char* outPath)
{
    Export::exporter& type = Exporter(QString::fromUtf8(exporterName));
    const QString path = QString::fromLocal8Bit(outPath);
    FixedTarget ui(path);
    auto doc = std::make_unique<CMorvekDoc>();
    if (!doc->OnOpenDocument(QString::fromLocal8Bit(diePath)))
        return 1;
    const bench::FirstView view(*doc);
    const long faultsBefore = bench::PageFaults();
    const bench::WallTimer t;
    if (!Export::RunExport(type, app::ExportJobFor(*doc), ui))
        return 1;
    const double action = t.Seconds();
    const long faults = bench::PageFaults() - faultsBefore;
    const double floor = WriteFloor(path, ReadBytes(path));
    bench::PrintFigures({action, floor, static_cast<double>(faults)});
    return 0;
}

void Fresh(benchmark::State& state, const QString& exporterName, const std::string& name)
{
    const int n = static_cast<int>(state.range(0));
    const bool touching = state.range(1) != 0;
    const QString extension = Exporter(exporterName).DefaultExtension();
    const QString path = Folder().filePath(QStringLiteral("fresh%1.%2").arg(n).arg(extension));
    const QStringList arguments{QStringLiteral("--fresh-export"), exporterName, bench::RealDiePath(n, touching), path};
    bench::BestTimes best;
    double faults = -1;
    for (auto _ : state) {
        const std::vector<double> figures = bench::RunFresh(arguments, 3);
        state.SetIterationTime(figures[0]);
        best.Add(figures[0], figures[1]);
        faults = faults < 0 ? figures[2] : std::min(faults, figures[2]);
    }
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
    state.counters["faults"] = faults;
    const std::string layout = touching ? "/touching" : "/apart";
    bench::SetFloorCounters(state, name + "Fresh" + layout, n, best);
    if (const double r = bench::BestAction(name + layout, n); r > 0.0)
        state.counters["first_over_repeated"] = best.action / r;
}
void Cf2Fresh(benchmark::State& state)
{
    Fresh(state, QStringLiteral("CF2"), "Cf2");
}
void HpglFresh(benchmark::State& state)
{
    Fresh(state, QStringLiteral("HP-GL"), "Hpgl");
}

// Few iterations at the larger sizes: a first or cold iteration opens its
// die anew.
void Sizes(benchmark::internal::Benchmark* b, int n, int iterations)
{
    for (int touching : {0, 1})
        b->Args({n, touching});
    b->ArgNames({"n", "t"})->Iterations(iterations)->Unit(benchmark::kMillisecond)->UseManualTime();
}

#define DIE_ROW(row)                                                       \
    BENCHMARK(row)->Apply([](auto* b) { Sizes(b, 5000, 10); });            \
    BENCHMARK(row)->Apply([](auto* b) { Sizes(b, 50000, 5); });            \
    BENCHMARK(row)->Apply([](auto* b) { Sizes(b, 500000, 3); })

DIE_ROW(Cf2);
DIE_ROW(Hpgl);
DIE_ROW(Cf2First);
DIE_ROW(HpglFirst);
DIE_ROW(Cf2Cold);
DIE_ROW(HpglCold);
DIE_ROW(Cf2Fresh);
DIE_ROW(HpglFresh);

} // namespace

int main(int argc, char** argv)
{
    // The first view draws with the program's line types.
    const bench::FactoryLinetypes linetypes;
    if (argc == 5 && std::strcmp(argv[1], "--fresh-export") == 0)
        return FreshExportChild(argv[2], argv[3], argv[4]);
    return bench::RunRows(argc, argv);
}
