// Opening a drawing in the older text layout against opening the same
// drawing as a drawing file (.n), per element made. The older text is a
// step-and-repeat: a block of one box (four cut lines sharing their
// corners, a crease arc inside) placed in rows inside a block placed in
// columns, a few kilobytes that make tens or hundreds of thousands of
// elements. The .n is what the opened older text saves to, so both opens
// make the same elements on the same nodes.
//
// Counters: "ns_per_element" the processor time of one open over the
// elements it made, "native_ns_per_element" the same for the .n opened in
// the same run, "ratio" the first over the second, "elements" made,
// "file_KB" the older text's size.
#include "document/MorvekDoc.h"
#include "section/Section.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

namespace {

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The older text of a columns x rows grid of boxes, 10 mm apart in x and
// 8 mm in y. Numbers are written as the layout's own writer writes them.
QByteArray OldLayoutText(int columns, int rows)
{
    QByteArray text = "D]41111]grid.n]\nU]M]\n";
    char record[160];
    text += "S]1]]columns]2]1]0]0]0]0]\nI]1]]]]1]1]\n";
    for (int c = 1; c < columns; ++c) {
        std::snprintf(record, sizeof record, "I]%d]%d.000000]0.000000]0.000000]1]1]\n", c + 1, c * 10);
        text += record;
    }
    text += "S]1]]rows]2]1]0]0]0]0]\nI]1]]]]1]1]\n";
    for (int r = 1; r < rows; ++r) {
        std::snprintf(record, sizeof record, "I]%d]0.000000]%d.000000]0.000000]1]1]\n", r + 1, r * 8);
        text += record;
    }
    text += "L]1]0.000000]0.000000]8.000000]0.000000]1]2]0]0.000000]\n"
            "L]2]8.000000]0.000000]8.000000]6.000000]1]2]0]0.000000]\n"
            "L]3]8.000000]6.000000]0.000000]6.000000]1]2]0]0.000000]\n"
            "L]4]0.000000]6.000000]0.000000]0.000000]1]2]0]0.000000]\n"
            "A]5]5.000000]3.000000]3.000000]3.000000]2]2]0]0.000000]]]4.000000]3.000000]1.000000]\n"
            "*]\n*]\n*]\n";
    return text;
}

struct Drawing {
    QByteArray oldLayout;
    QByteArray native;
    qint64 elements = 0;
};

qint64 ElementCount(CMorvekDoc& doc)
{
    qint64 n = 0;
    for (int s = 0; s < doc.GetDrawing().GetSectionCount(); ++s)
        n += doc.GetDrawing().GetSection(s)->GetSlotsInUse();
    return n;
}

// The drawing of that many columns and rows in both layouts, made once.
const Drawing& DrawingOf(int columns, int rows)
{
    static std::map<std::pair<int, int>, Drawing> made;
    const auto key = std::make_pair(columns, rows);
    if (auto it = made.find(key); it != made.end())
        return it->second;
    Drawing d;
    d.oldLayout = OldLayoutText(columns, rows);
    CMorvekDoc doc;
    QString error;
    if (!doc.LoadFile(QStringLiteral("grid.n"), d.oldLayout, &error)) {
        std::fprintf(stderr, "the older text does not open: %s\n", qPrintable(error));
        std::abort();
    }
    d.elements = ElementCount(doc);
    d.native = doc.WriteFile();
    return made.emplace(key, std::move(d)).first->second;
}

// The processor time of opening the bytes, the document closed outside it.
double OpenSeconds(const QByteArray& bytes, qint64 expected)
{
    auto doc = std::make_unique<CMorvekDoc>();
    QString error;
    const double start = CpuNow();
    const bool opened = doc->LoadFile(QStringLiteral("grid.n"), bytes, &error);
    const double seconds = CpuNow() - start;
    if (!opened || ElementCount(*doc) != expected) {
        std::fprintf(stderr, "the drawing does not open whole: %s\n", qPrintable(error));
        std::abort();
    }
    return seconds;
}

void BM_OpenOldLayout(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const Drawing& d = DrawingOf(side, side);
    double oldSeconds = 0.0, nativeSeconds = 0.0;
    for (auto _ : state) {
        oldSeconds += OpenSeconds(d.oldLayout, d.elements);
        nativeSeconds += OpenSeconds(d.native, d.elements);
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(d.elements);
    state.counters["elements"] = static_cast<double>(d.elements);
    state.counters["file_KB"] = static_cast<double>(d.oldLayout.size()) / 1e3;
    state.counters["ns_per_element"] = oldSeconds * 1e9 / n;
    state.counters["native_ns_per_element"] = nativeSeconds * 1e9 / n;
    state.counters["ratio"] = oldSeconds / nativeSeconds;
}

// 2,000, 50,000 and 167,445 elements (the last from a 15 KB text).
BENCHMARK(BM_OpenOldLayout)->Arg(20)->Arg(100)->Arg(183)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

BENCHMARK_MAIN();
