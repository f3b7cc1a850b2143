// Reading a 50 MB DXF file's blocks (lines, polyline vertices and arcs with
// their layers), and ones of 5, 20 and 50 MB whose geometry is in model
// space (lines, lightweight polylines with bulges, arcs, circles), each generated once
// into a temporary folder, against reading its bytes alone and against
// reading, decoding and walking its lines (the reader's former way). The
// model-space run reports the process's peak resident size, which the
// reader's records make up beside the file's bytes, and the ratio of its
// time to that of reading the bytes alone, taken in the same iterations.
// Large blocks are mapped afresh at every allocation (a fixed mapping
// threshold, as in a process that has not read such a file before), so that
// the raw read's buffer and the reader's records both come in fresh memory.
#include "exchange/dxf/DxfReader.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

namespace {

constexpr qint64 kFileBytes = 50'000'000;

// Blocks of 128 kB and more are mapped afresh at each allocation, before
// any benchmark runs.
[[maybe_unused]] const int kFreshMemory = mallopt(M_MMAP_THRESHOLD, 128 * 1024);

// A coordinate with three decimals from integer arithmetic: the process
// locale stays out of the data.
int Coordinate(char* out, unsigned& seed)
{
    seed = seed * 1103515245u + 12345u;
    const int v = static_cast<int>(seed % 2000000) - 1000000;
    return std::snprintf(out, 32, "%s%d.%03d", v < 0 ? "-" : "", std::abs(v) / 1000, std::abs(v) % 1000);
}

// Group code and value pairs appended to the bytes, coordinates from the
// seeded sequence.
struct PairWriter {
    QByteArray& bytes;
    unsigned seed = 4711;
    char number[32] = {};

    void pair(const char* code, const char* value)
    {
        bytes += code;
        bytes += "\r\n";
        bytes += value;
        bytes += "\r\n";
    }
    void coordinate(const char* code)
    {
        Coordinate(number, seed);
        pair(code, number);
    }
    // A LINE on "INK" or "CUT" between two random points.
    void line(int i)
    {
        pair("  0", "LINE");
        pair("  8", i % 3 == 0 ? "INK" : "CUT");
        coordinate(" 10");
        coordinate(" 20");
        coordinate(" 11");
        coordinate(" 21");
    }
};

const QString& dxfFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/blocks.dxf");
        QByteArray bytes;
        bytes.reserve(kFileBytes + 4096);
        bytes += "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  0\r\nENDSEC\r\n"
                 "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n";
        PairWriter w{bytes};
        auto pair = [&](const char* code, const char* value) { w.pair(code, value); };
        auto coordinate = [&](const char* code) { w.coordinate(code); };
        int block = 0;
        while (bytes.size() < kFileBytes) {
            const QByteArray name = "BOX" + QByteArray::number(block++);
            pair("  0", "BLOCK");
            pair("  8", "0");
            pair("  2", name.constData());
            pair(" 10", "0.0");
            pair(" 20", "0.0");
            for (int i = 0; i < 2000; ++i)
                w.line(i);
            pair("  0", "POLYLINE");
            pair("  8", "CUT");
            pair(" 66", "1");
            pair(" 70", "1");
            for (int i = 0; i < 1000; ++i) {
                pair("  0", "VERTEX");
                pair("  8", "CUT");
                coordinate(" 10");
                coordinate(" 20");
            }
            pair("  0", "SEQEND");
            for (int i = 0; i < 500; ++i) {
                pair("  0", "ARC");
                pair("  8", "CUT");
                coordinate(" 10");
                coordinate(" 20");
                pair(" 40", "12.5");
                pair(" 50", "15.0");
                pair(" 51", "275.5");
            }
            pair("  0", "ENDBLK");
        }
        bytes += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return file;
    }();
    return path;
}

// A drawing of about `megabytes` MB in model space, as CAD programs write it.
QString makeModelSpaceFile(const QString& folder, qint64 megabytes)
{
    const qint64 fileBytes = megabytes * 1'000'000;
    const QString file = folder + QStringLiteral("/model%1.dxf").arg(megabytes);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return file;
    QByteArray bytes;
    bytes.reserve(1 << 20);
    qint64 written = 0;
    auto flush = [&] {
        written += bytes.size();
        out.write(bytes);
        bytes.clear();
    };
    bytes += "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$INSUNITS\r\n 70\r\n4\r\n  0\r\nENDSEC\r\n"
             "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    PairWriter w{bytes};
    auto pair = [&](const char* code, const char* value) { w.pair(code, value); };
    auto coordinate = [&](const char* code) { w.coordinate(code); };
    while (written + bytes.size() < fileBytes) {
        for (int i = 0; i < 200; ++i)
            w.line(i);
        pair("  0", "LWPOLYLINE");
        pair("  8", "CUT");
        pair(" 90", "100");
        pair(" 70", "1");
        for (int i = 0; i < 100; ++i) {
            coordinate(" 10");
            coordinate(" 20");
            if (i % 4 == 0)
                pair(" 42", "0.414213562");
        }
        for (int i = 0; i < 50; ++i) {
            pair("  0", i % 2 ? "ARC" : "CIRCLE");
            pair("  8", "CUT");
            coordinate(" 10");
            coordinate(" 20");
            pair(" 40", "12.5");
            if (i % 2) {
                pair(" 50", "15.0");
                pair(" 51", "275.5");
            }
        }
        if (bytes.size() > (1 << 20))
            flush();
    }
    bytes += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    flush();
    return file;
}

// The model-space drawings of 5, 20 and 50 MB, each made once.
const QString& modelSpaceFile(qint64 megabytes)
{
    static QTemporaryDir dir;
    static std::map<qint64, QString> made;
    auto it = made.find(megabytes);
    if (it == made.end())
        it = made.emplace(megabytes, makeModelSpaceFile(dir.path(), megabytes)).first;
    return it->second;
}

qint64 FileBytes()
{
    return QFile(dxfFile()).size();
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The file's bytes alone, read whole into fresh memory.
bool ReadRaw(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    benchmark::DoNotOptimize(bytes.constData());
    return true;
}

void ReadBytesRaw(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        if (!ReadRaw(path))
            state.SkipWithError("no file");
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// Wall and processor seconds since a mark, summed over steps.
struct Span {
    using Clock = std::chrono::steady_clock;
    static double Cpu()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double wall = 0.0;
    double cpu = 0.0;
    Clock::time_point wallMark;
    double cpuMark = 0.0;
    void Start()
    {
        wallMark = Clock::now();
        cpuMark = Cpu();
    }
    void Stop()
    {
        cpu += Cpu() - cpuMark;
        wall += std::chrono::duration<double>(Clock::now() - wallMark).count();
    }
};

void BM_ReadBytesRaw(benchmark::State& state)
{
    ReadBytesRaw(state, dxfFile());
}

void BM_ReadModelSpaceBytesRaw(benchmark::State& state)
{
    ReadBytesRaw(state, modelSpaceFile(state.range(0)));
}

// The floor of any reader over decoded lines: the file read, decoded and
// walked line by line, nothing parsed.
void BM_DecodeAndWalkLines(benchmark::State& state)
{
    const QString& path = dxfFile();
    for (auto _ : state) {
        platform::TextLines text;
        if (!text.read(path))
            state.SkipWithError("no file");
        qsizetype lines = 0;
        for (QStringView line : text)
            lines += line.size() > 0;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

// Reads the file with a reader of its own each time; counts what it kept.
template <class Count>
size_t ReadDxf(benchmark::State& state, const QString& path, Count count)
{
    size_t kept = 0;
    for (auto _ : state) {
        DxfReader reader;
        if (!reader.ReadFile(path))
            state.SkipWithError("not read");
        kept = count(reader);
        benchmark::DoNotOptimize(reader.Blocks().data());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    return kept;
}

void BM_DxfReadFile(benchmark::State& state)
{
    const size_t blocks = ReadDxf(state, dxfFile(), [](const DxfReader& r) { return r.Blocks().size(); });
    state.counters["blocks"] = static_cast<double>(blocks);
}

// The reader alone over model space: nothing is inserted into a layer. Each
// iteration also reads the bytes alone, untimed, for the ratio; the peak
// resident size is taken before the first such read, so it is the reader's.
void BM_DxfReadModelSpace(benchmark::State& state)
{
    const QString& path = modelSpaceFile(state.range(0));
    size_t entities = 0;
    double peak = 0.0;
    Span reading, raw;
    for (auto _ : state) {
        reading.Start();
        {
            DxfReader reader;
            if (!reader.ReadFile(path))
                state.SkipWithError("not read");
            const DxfBlock& m = reader.ModelSpace();
            entities = m.lines.size() + m.polylines.size() + m.arcs.size() + m.circles.size();
            benchmark::DoNotOptimize(m.lines.data());
        }
        reading.Stop();
        state.PauseTiming();
        if (peak == 0.0)
            peak = PeakResidentMegabytes();
        raw.Start();
        if (!ReadRaw(path))
            state.SkipWithError("no file");
        raw.Stop();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peak;
    state.counters["raw_ms"] = raw.wall * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = reading.wall / raw.wall;
    state.counters["cpu_ratio"] = reading.cpu / raw.cpu;
}

} // namespace

// The reader and the raw read side by side at each size (the reader's run
// also gives the ratio of the two taken in the same iterations); the reader
// first, so that the peak resident size it reports is its own, not that of
// the raw read's buffer.
BENCHMARK(BM_DxfReadModelSpace)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModelSpaceBytesRaw)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadModelSpace)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModelSpaceBytesRaw)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadModelSpace)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModelSpaceBytesRaw)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndWalkLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
