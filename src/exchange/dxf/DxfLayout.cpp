// The import's row layout: the chosen blocks side by side from (0, 0), a
// new row above the tallest block of the last one whenever the next block
// would pass the page width.
#include "exchange/dxf/DxfReader.h"

#include "geometry/ArcExtremes.h"
#include "geometry/GeomBasics.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes in the box every figure would make, and makes none.
class BoxSink : public DxfSink {
public:
    void AddLine(const die::coord& a, const die::coord& b, int) override
    {
        box.Extend(a);
        box.Extend(b);
    }
    // Widens the box by the arc's extremes as ArcExtremes folds them from its start, end and
    // centre, not just by its two ends.
    void AddArc(const die::coord& c, const die::coord& s, const die::coord& e, int) override
    {
        Geom::ArcExtremes arc;
        arc.Fold(s, e, c, true);
        box.Extend(arc.minX, arc.minY);
        box.Extend(arc.maxX, arc.maxY);
    }
    // The ends, and where the curve c + A·cos t + B·sin t turns along x or
    // y, when the sweep reaches it (the direction from the centre runs on
    // with t, as on a circle).
    void AddEllipse(const die::coord& c, const die::coord& major, const die::coord& minor, const die::coord& s,
                    const die::coord& e, int) override
    {
        box.Extend(s);
        box.Extend(e);
        const die::coord a = major - c;
        const die::coord b = minor - c;
        // x(t) = c.x + a.x cos t + b.x sin t turns where -a.x sin t + b.x cos t is zero, at t =
        // atan2(b.x, a.x) and half a turn on, and likewise for y. With a = (2, 0) and b = (0, 1),
        // x turns at 0 and π, giving c ± (2, 0), and y turns at π/2 and 3π/2, giving c ± (0, 1).
        for (const double t : {std::atan2(b.x, a.x), std::atan2(b.y, a.y)}) {
            for (const double turn : {t, t + Geom::kPi}) {
                const die::coord p = c + a * std::cos(turn) + b * std::sin(turn);
                // A turning point outside the sweep is left out, since the ends are already in the
                // box.
                if (Geom::IsOnArcSweepStrict(c.x, c.y, s.x, s.y, e.x, e.y, p.x, p.y, 0.0))
                    box.Extend(p);
            }
        }
    }
    void AddText(const die::coord& at, double height, double angle, double advance, const QString& text,
                 int) override
    {
        const double r = Geom::DegToRad(angle);
        // The text's box runs advance per character along its angle and its height across it. At
        // angle 0 with advance 6.4, three characters reach 19.2 along x.
        const die::coord along = die::coord(std::cos(r), std::sin(r)) * (advance * static_cast<double>(text.size()));
        const die::coord up = die::coord(-std::sin(r), std::cos(r)) * height;
        for (const die::coord& p : {at, at + along, at + up, at + along + up})
            box.Extend(p);
    }
    void AddSpline(const std::vector<die::coord>& points, int) override
    {
        for (const die::coord& p : points)
            box.Extend(p);
    }
    BoundingBox box;
};

} // namespace

bool DxfReader::DrawnBox(const DxfBlock& block, BoundingBox& box)
{
    BoxSink measure;
    // Restored after measuring, so that the line type left behind is the real insertion's and not
    // the measuring pass's.
    const int lineType = lastLineType_; // measuring inserts nothing
    // The block is measured at the origin and unrotated, into the measuring sink; a false here
    // fails the whole layout.
    const bool drawn = InsertBlock(block, {}, 0.0, measure);
    lastLineType_ = lineType;
    box = measure.box;
    return drawn;
}

// Indices outside blocks_ are dropped, and the rest come in ascending order, as the set holds
// them.
std::vector<const DxfBlock*> DxfReader::ChosenBlocks(const std::set<int>& chosen) const
{
    std::vector<const DxfBlock*> roots;
    for (int i : chosen) {
        if (i >= 0 && i < static_cast<int>(blocks_.size()))
            roots.push_back(&blocks_[static_cast<size_t>(i)]);
    }
    return roots;
}

bool DxfReader::ImportBlocks(const std::set<int>& chosen, bool label, DxfSink& sink, double bottom)
{
    // Counting first means that a refused expansion inserts nothing into the sink.
    if (!CountExpansion(ChosenBlocks(chosen)))
        return false;
    return LayOutBlocks(chosen, label, sink, bottom);
}

bool DxfReader::LayOutBlocks(const std::set<int>& chosen, bool label, DxfSink& sink, double bottom)
{
    constexpr double kLabelHeight = 8.0;
    constexpr double kLabelAdvance = 6.4;
    // x runs along the current row, y is the row's bottom and rowHeight is its tallest block so
    // far, which is how far the next row is raised.
    double x = 0.0, y = bottom, rowHeight = 0.0;
    for (int i = 0; i < static_cast<int>(blocks_.size()); ++i) {
        if (!chosen.contains(i))
            continue;
        const DxfBlock& block = blocks_[static_cast<size_t>(i)];
        BoundingBox box;
        if (!DrawnBox(block, box))
            return false;
        const die::coord low = box.GetMin();
        const die::coord high = box.GetMax();
        const double w = high.x - low.x;
        const double h = high.y - low.y;
        // Wraps when the block would pass pageWidth_: widths 60 then 50 on a page of 100 put the
        // second at x = 0, one row height up. A block wider than the page that starts a row still
        // wraps, but rowHeight is 0 then, so it stays on that row's bottom.
        if (x + w > pageWidth_) {
            x = 0.0;
            y += rowHeight;
            rowHeight = 0.0;
        }
        if (h > rowHeight)
            rowHeight = h;
        // The offset moves the block's lower-left corner to (x, y).
        if (!InsertBlock(block, die::coord(x - low.x, y - low.y), 0.0, sink))
            return false;
        if (label) {
            const double n = static_cast<double>(block.name.size());
            // The label's left end is moved back from the block's middle by half the name's length
            // times kLabelHeight, at half the block's height. A five-character name on a block 100
            // wide starts 30 from x.
            sink.AddText(die::coord(x + w * 0.5 - n * kLabelHeight * 0.5, y + h * 0.5), kLabelHeight, 0.0,
                         kLabelAdvance, block.name, DxfSink::kCurrentLineType);
        }
        // Blocks touch: the next one starts where this one's box ends.
        x += w;
    }
    return true;
}

namespace {

// Passes every figure on and keeps the highest y it reaches (a bound for
// arcs and ellipses: their centre and radius).
class TopSink : public DxfSink {
public:
    explicit TopSink(DxfSink& inner) : inner_(inner) {}
    void AddLine(const die::coord& a, const die::coord& b, int lineType) override
    {
        Reach(std::max(a.y, b.y));
        inner_.AddLine(a, b, lineType);
    }
    void AddArc(const die::coord& c, const die::coord& s, const die::coord& e, int lineType) override
    {
        // Centre plus radius bounds the whole circle, so the bound holds whatever the arc's sweep.
        Reach(c.y + die::distance(c, s));
        inner_.AddArc(c, s, e, lineType);
    }
    void AddEllipse(const die::coord& c, const die::coord& major, const die::coord& minor, const die::coord& s,
                    const die::coord& e, int lineType) override
    {
        Reach(c.y + die::distance(c, major));
        inner_.AddEllipse(c, major, minor, s, e, lineType);
    }
    void AddText(const die::coord& at, double height, double angle, double advance, const QString& text,
                 int lineType) override
    {
        Reach(at.y + height);
        inner_.AddText(at, height, angle, advance, text, lineType);
    }
    void AddSpline(const std::vector<die::coord>& points, int lineType) override
    {
        for (const die::coord& p : points)
            Reach(p.y);
        inner_.AddSpline(points, lineType);
    }
    bool any = false;
    double top = 0.0;

private:
    void Reach(double y)
    {
        // The first figure sets top even when it is negative; later figures only raise it.
        top = any ? std::max(top, y) : y;
        any = true;
    }
    DxfSink& inner_;
};

} // namespace

bool DxfReader::ImportDrawing(bool modelSpace, const std::set<int>& chosen, bool label, DxfSink& sink)
{
    // Everything the import would make is counted before anything is made.
    std::vector<const DxfBlock*> roots = ChosenBlocks(chosen);
    if (modelSpace)
        roots.push_back(&modelSpace_);
    if (!CountExpansion(roots))
        return false;
    double bottom = 0.0;
    if (modelSpace) {
        // The forwarding sink draws model space at its own coordinates while it measures model
        // space's top.
        TopSink top(sink);
        if (!InsertBlock(modelSpace_, {}, 0.0, top))
            return false;
        // Rows start on model space's top when that lies above 0, so a top of 120 puts the first
        // row's bottom at 120. Model space lying wholly below 0 leaves the rows starting at 0.
        if (top.any && top.top > 0.0)
            bottom = top.top;
    }
    return LayOutBlocks(chosen, label, sink, bottom);
}
