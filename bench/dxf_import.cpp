// Importing a DXF drawing into a layer (reading it and inserting its model
// space: node merging, elements made, undo recorded) at 1, 10 and 50 MB
// against reading the file's bytes, measured in the same run. The drawing is
// a grid of boxes as a die has them: four lines sharing their corners, a
// closed lightweight polyline with a bulge and an arc, written once into a
// temporary folder.
//
// The floor is reading the file's bytes as the other file benchmarks read
// them (bench/native_file, bench/dxf_reader): the whole file read once per
// run into a new buffer (from the page cache, into fresh memory), averaged
// over the runs, not the fastest of repeated reads into reused memory. The
// C allocator's threshold for mapping large blocks is held at its default,
// so that every run's buffer is fresh memory whatever the previous run freed
// (left to itself glibc raises the threshold after a large free, and the
// floor would then depend on what the code measured left behind).
//
// Counters: "ratio" the import's wall time over the read's, "cpu_ratio" the
// same in the thread's processor time (steadier on a busy machine),
// "import_ms" and "read_ms" the mean of the runs, "elements" made,
// "MB_per_MB" the heap the imported drawing holds over the file's size (the
// C heap and the large pages mapped on their own: the block pool's chunks
// and the large tables), "rss_MB_per_MB" the growth of the process's
// resident memory over the import, over the file's size.
#include "document/MorvekDoc.h"
#include "exchange/dxf/DxfImportChooser.h"
#include "platform/LargePages.h"
#include "section/Section.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The wall and processor time of the steps measured so far.
struct Span {
    double wall = 0.0;
    double cpu = 0.0;
};

struct Mark {
    Clock::time_point wall = Clock::now();
    double cpu = CpuNow();
};

void AddSince(Span& span, const Mark& since)
{
    span.cpu += CpuNow() - since.cpu;
    span.wall += std::chrono::duration<double>(Clock::now() - since.wall).count();
}

std::size_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + platform::largePagesMapped(); // mapped blocks too
}

// The process's resident bytes (the second field of /proc/self/statm, in pages).
std::size_t Resident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    bool ok = false;
    const qulonglong pages = fields.size() > 1 ? fields[1].toULongLong(&ok) : 0;
    return ok ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

class ModelSpaceChooser : public DxfImportChooser {
public:
    DxfImportChoice Choose(const DxfBlock*, const std::vector<DxfBlock>&) override
    {
        DxfImportChoice c;
        c.modelSpace = true;
        return c;
    }
};

// Millimetres as "%d.%03d" from integer micrometres: the locale stays out.
void Pair(QByteArray& bytes, const char* code, long micrometres)
{
    char number[40];
    const long a = std::labs(micrometres);
    std::snprintf(number, sizeof number, "%s\r\n%s%ld.%03ld\r\n", code, micrometres < 0 ? "-" : "", a / 1000, a % 1000);
    bytes += number;
}

void Pair(QByteArray& bytes, const char* code, const char* value)
{
    bytes += code;
    bytes += "\r\n";
    bytes += value;
    bytes += "\r\n";
}

void Box(QByteArray& bytes, long x, long y)
{
    const long w = 8000, h = 6000;
    const long corners[5][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    for (int i = 0; i < 4; ++i) {
        Pair(bytes, "  0", "LINE");
        Pair(bytes, "  8", "CUT");
        Pair(bytes, " 10", corners[i][0]);
        Pair(bytes, " 20", corners[i][1]);
        Pair(bytes, " 11", corners[i + 1][0]);
        Pair(bytes, " 21", corners[i + 1][1]);
    }
    // A slot inside the box: a closed polyline with a rounded end.
    Pair(bytes, "  0", "LWPOLYLINE");
    Pair(bytes, "  8", "CUT");
    Pair(bytes, " 90", "4");
    Pair(bytes, " 70", "1");
    const long slot[4][2] = {{x + 1000, y + 1000}, {x + 3000, y + 1000}, {x + 3000, y + 2000}, {x + 1000, y + 2000}};
    for (int i = 0; i < 4; ++i) {
        Pair(bytes, " 10", slot[i][0]);
        Pair(bytes, " 20", slot[i][1]);
        if (i == 1)
            Pair(bytes, " 42", "1.0");
    }
    Pair(bytes, "  0", "ARC");
    Pair(bytes, "  8", "INK");
    Pair(bytes, " 10", x + 5500);
    Pair(bytes, " 20", y + 3000);
    Pair(bytes, " 40", "1.5");
    Pair(bytes, " 50", "30.0");
    Pair(bytes, " 51", "300.0");
}

// The file of about that many megabytes, made once per size.
const QString& DxfFile(int megabytes)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto it = files.find(megabytes);
    if (it != files.end())
        return it->second;
    const qsizetype target = static_cast<qsizetype>(megabytes) * 1'000'000;
    QByteArray bytes;
    bytes.reserve(target + 4096);
    bytes += "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$INSUNITS\r\n 70\r\n4\r\n  0\r\nENDSEC\r\n"
             "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    const long columns = 1000;
    for (long b = 0; bytes.size() < target; ++b)
        Box(bytes, (b % columns) * 10000, (b / columns) * 8000);
    bytes += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    const QString path = dir.filePath(QStringLiteral("model%1.dxf").arg(megabytes));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        std::abort();
    return files.emplace(megabytes, path).first->second;
}

QByteArray ReadBytes(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        std::abort();
    return in.readAll();
}

void BM_DxfImport(benchmark::State& state)
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const QString& path = DxfFile(static_cast<int>(state.range(0)));
    ModelSpaceChooser chooser;
    const auto guard = installDxfImportChooser(chooser);
    Span import, read;
    double perMb = 0.0;
    double rssPerMb = 0.0;
    qsizetype size = 0;
    int elements = 0;
    for (auto _ : state) {
        Mark t;
        const QByteArray floor = ReadBytes(path);
        AddSince(read, t);
        size = floor.size();
        benchmark::DoNotOptimize(floor.constData());

        auto doc = std::make_unique<CMorvekDoc>();
        const std::size_t before = HeapInUse();
        const std::size_t residentBefore = Resident();
        t = Mark();
        const QByteArray bytes = ReadBytes(path);
        QString error;
        if (!doc->LoadFile(QStringLiteral("model.dxf"), bytes, &error))
            std::abort();
        AddSince(import, t);
        perMb = static_cast<double>(HeapInUse() - before) / static_cast<double>(size);
        rssPerMb = (static_cast<double>(Resident()) - static_cast<double>(residentBefore)) / static_cast<double>(size);
        elements = doc->GetDrawing().GetCurrentSection()->GetSlotsInUse();
        doc.reset();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
    state.counters["import_ms"] = import.wall * 1e3 / n;
    state.counters["read_ms"] = read.wall * 1e3 / n;
    state.counters["ratio"] = import.wall / read.wall;
    state.counters["cpu_ratio"] = import.cpu / read.cpu;
    state.counters["elements"] = elements;
    state.counters["MB_per_MB"] = perMb;
    state.counters["rss_MB_per_MB"] = rssPerMb;
}

BENCHMARK(BM_DxfImport)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
