#include "exchange/export/wild/WildWriter.h"

#include "exchange/export/ExportPreparer.h"
#include "exchange/export/FigureConversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Export {
namespace {

long long Units(double mm)
{
    const double v = std::floor(mm * 50.0 + 0.5);
    return std::isfinite(v) ? static_cast<long long>(std::clamp(v, -9.0e18, 9.0e18)) : 0;
}

// Every line type but 2 is reached with the tool offset (4, -94) mm.
bool WithToolOffset(int lineType)
{
    return lineType != 2;
}

// The command letter and the point as the tool of the line type reaches it.
void Point(ExportStream& out, char command, const die::coord& p, int lineType)
{
    const die::coord tool = WithToolOffset(lineType) ? die::coord(4.0, -94.0) : die::coord(0.0, 0.0);
    out.Put(command).Fields(',', Units(p.x - tool.x), Units(p.y - tool.y)).Put('\n');
}

// How much shorter than an arc its chords may be; the rest of the 1/50 mm
// the format resolves is left to the rounding of their ends.
constexpr double kChordShortfall = 0.005;

} // namespace

void WriteWild(ExportText& out, const ExportPreparer& job)
{
    ExportStream& text = out.stream;
    text.Put(":83\nA0,0\n");
    std::optional<int> tool;
    std::optional<die::coord> current;
    // Whether the head reached the current point with the tool offset: a
    // point of a line type with the other offset lies elsewhere for the
    // head, which then has to move there before it draws.
    bool currentWithOffset = false;
    std::vector<ExportPrimitive> chords;
    bool arcsAsChords = false;
    bool textsLeftOut = false;
    for (const ExportBlock& block : job.Blocks()) {
        for (const ExportPrimitive& p : block.primitives) {
            if (!tool || *tool != p.line_type) {
                text.Put(p.line_type == 3 ? "P3\n:21\n:550,50\n:747,47\n:E-100\n"
                                          : "P4\n:21\n:5200,200\n:747,47\n:E4500\n");
                tool = p.line_type;
            }
            const auto line = [&](const die::coord& s, const die::coord& e) {
                const bool withOffset = WithToolOffset(p.line_type);
                if (!current || withOffset != currentWithOffset || (*current - s).Length() > 0.01)
                    Point(text, 'U', s, p.line_type);
                Point(text, 'D', e, p.line_type);
                current = e;
                currentWithOffset = withOffset;
            };
            if (p.kind == ExportPrimitive::Line) {
                line(p.Start(), p.End());
            } else if (p.kind == ExportPrimitive::Arc) {
                // The format has no arcs: chords, in the arc's own direction.
                chords.clear();
                AppendChords(p, chords, kChordShortfall);
                if (p.reverse) {
                    for (auto c = chords.rbegin(); c != chords.rend(); ++c)
                        line(c->C, c->B);
                } else {
                    for (const ExportPrimitive& c : chords)
                        line(c.B, c.C);
                }
                arcsAsChords = arcsAsChords || !chords.empty();
            } else if (p.kind == ExportPrimitive::Text) {
                textsLeftOut = true; // the format cannot draw it
            }
        }
    }
    if (arcsAsChords)
        out.notes.push_back(QStringLiteral("Arcs were written as chords: the Wild plotter format has no arcs."));
    if (textsLeftOut)
        out.notes.push_back(QStringLiteral("Texts were left out: the Wild plotter format has no texts. Set \"Text to "
                                           "lines\" to \"split\" in the exporter's options to plot them."));
}

} // namespace Export
