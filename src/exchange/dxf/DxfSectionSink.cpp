#include "exchange/dxf/DxfSectionSink.h"

#include "element/Element.h"
#include "element/Line.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "element/Text.h"
#include "exchange/GeneralLoader.h"
#include "exchange/dxf/DxfReader.h"
#include "geometry/GeomConstants.h"
#include "platform/BlockPoolAhead.h"
#include "section/Section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

DxfSectionSink::DxfSectionSink(Section& section, const DxfReader& reader, bool bulk)
    : section_(section), reader_(reader), bulk_(bulk), settled_(bulk && !section.begin().NotEqual(section.end()))
{
    font_.height = 12;
    font_.setFace(QStringLiteral("Arial"));
}

void DxfSectionSink::AddLine(const die::coord& from, const die::coord& to, int lineType)
{
    if (!Accept({from, to}))
        return;
    Queue({false, lineType, Snap(from), Snap(to), {}});
}

void DxfSectionSink::AddArc(const die::coord& centre, const die::coord& start, const die::coord& end, int lineType)
{
    if (!Accept({centre, start, end}))
        return;
    const die::coord s = Snap(start);
    const die::coord e = start == end ? s : Snap(end);
    const die::coord c = Snap(centre);
    // Too small for the nodes to hold: left out, as a line that short is.
    if (NodeTable::ArcCollapses(c, s, e))
        return;
    Queue({true, lineType, s, e, c});
}

void DxfSectionSink::Queue(const Waiting& figure)
{
    if (!bulk_) {
        Make(figure);
        return;
    }
    if (count_ == kAhead)
        MakeOldest();
    // An end the figure shares with the one before it (a polyline's vertex,
    // a corner of lines drawn one after the other) was fetched with that one.
    const Waiting* before = count_ > 0 ? &waiting_[(first_ + count_ - 1) % kAhead] : nullptr;
    waiting_[(first_ + count_) % kAhead] = figure;
    ++count_;
    const auto fresh = [before](const die::coord& p) {
        return before == nullptr || !(p == before->a || p == before->b || (before->arc && p == before->c));
    };
    std::array<die::coord, 3> fetch;
    std::size_t n = 0;
    if (figure.arc && fresh(figure.c))
        fetch[n++] = figure.c;
    if (fresh(figure.a))
        fetch[n++] = figure.a;
    if (fresh(figure.b))
        fetch[n++] = figure.b;
    Prefetch(std::span<const die::coord>(fetch.data(), n));
}

void DxfSectionSink::Flush()
{
    while (count_ > 0)
        MakeOldest();
}

void DxfSectionSink::MakeOldest()
{
    const Waiting due = waiting_[first_];
    first_ = (first_ + 1) % kAhead;
    --count_;
    Make(due);
}

void DxfSectionSink::Make(const Waiting& f)
{
    if (!bulk_) {
        Made(f.arc ? section_.AddArc3(f.c.x, f.c.y, f.a.x, f.a.y, f.b.x, f.b.y, true, f.lineType)
                   : section_.AddLine3(f.a.x, f.a.y, f.b.x, f.b.y, true, f.lineType));
        return;
    }
    const int slot = f.arc ? section_.AddPlainArc(f.c.x, f.c.y, f.a.x, f.a.y, f.b.x, f.b.y, f.lineType)
                           : section_.AddPlainLine(f.a.x, f.a.y, f.b.x, f.b.y, f.lineType);
    if (slot >= 0)
        section_.GetElement(slot)->MarkGeometryChanged(); // what the closing passes would do to it: made, it shows dirty
}

void DxfSectionSink::AddEllipse(const die::coord& centre, const die::coord& majorEnd, const die::coord& minorEnd,
                                const die::coord& start, const die::coord& end, int lineType)
{
    settled_ = false;
    if (!Accept({centre, majorEnd, minorEnd, start, end}))
        return;
    const die::coord c = Snap(centre), major = Snap(majorEnd), minor = Snap(minorEnd), s = Snap(start),
                     e = start == end ? s : Snap(end);
    Flush();
    const Section::WithoutBridges guard(section_, bulk_);
    Made(section_.AddEllipse4(c.x, c.y, s.x, s.y, e.x, e.y, major.x, major.y, minor.x, minor.y, true, lineType));
}

void DxfSectionSink::AddText(const die::coord& at, double height, double angle, double advance, const QString& text,
                             int lineType)
{
    settled_ = false;
    if (!Accept({at, die::coord(height, advance)}))
        return;
    if (lineType == kCurrentLineType)
        lineType = reader_.LastLineType() != kCurrentLineType ? reader_.LastLineType() : section_.CurrentLineType();
    Flush();
    const general_loader::TextStand stand =
        general_loader::StandOf(at, Geom::DegToRad(angle), advance, text.size(), 0);
    (void)section_.AddText2(stand.base.x, stand.base.y, height, angle, stand.advance, text, font_, stand.mirrored,
                            TextFontKind::StrokeFont, lineType);
}

void DxfSectionSink::AddSpline(const std::vector<die::coord>& points, int lineType)
{
    settled_ = false;
    for (const die::coord& p : points) {
        if (!Accept({p}))
            return;
    }
    std::vector<die::coord> snapped;
    snapped.reserve(points.size());
    for (const die::coord& p : points)
        snapped.push_back(Snap(p));
    Flush();
    const Section::WithoutBridges guard(section_, bulk_);
    Made(section_.AddSplineThrough(snapped, true, lineType));
}

void DxfSectionSink::Reserve()
{
    reserved_ = true;
    if (!bulk_)
        return;
    // A slot per element; a node slot per figure end before ends are shared
    // (an arc's centre too), so that the node slots never outgrow what they
    // took even where few ends meet, and grid cells for about one and a half
    // nodes per element, as many as a die whose ends meet has (its arcs and
    // holes bring centres of their own), so that the grid is not rebuilt
    // part-way through the import. The counts are what the expansion may
    // make, not a promise (a small file can count millions of lines of no
    // length), so no more than about what a DXF of 60 MB holds is taken
    // ahead: beyond, the tables grow as they fill.
    constexpr qint64 kMostReserved = 1 << 20;
    const int count = static_cast<int>(std::clamp<qint64>(reader_.CountedElements(), 0, kMostReserved));
    const int ends = static_cast<int>(std::clamp<qint64>(reader_.CountedEnds(), 0, 2 * kMostReserved));
    const int places = static_cast<int>(std::min<qint64>(ends, count + count / 2));
    section_.ReserveSlots(count);
    if (NodeTable* nodes = section_.GetNodeTable()) {
        nodes->ReserveNodes(ends, places);
        nodeRun_.emplace(*nodes);
    }
    // The elements and their nodes come from the block pool: about a line
    // per element and a node per place, told once the tables above are set
    // up, so that the pages the pool maps ahead are not waited for there.
    platform::blockpool::Expect(static_cast<std::size_t>(count) * sizeof(CLine)
                                + static_cast<std::size_t>(places) * sizeof(CNodePoint));
}

void DxfSectionSink::Prefetch(std::span<const die::coord> points) const
{
    if (NodeTable* nodes = section_.GetNodeTable(); nodes && bulk_) {
        for (const die::coord& p : points)
            nodes->PrefetchPoint(p.x, p.y);
    }
}

bool DxfSectionSink::Accept(std::initializer_list<die::coord> points)
{
    if (!reserved_)
        Reserve();
    for (const die::coord& p : points) {
        if (!(std::fabs(p.x) <= general_loader::kMaxMagnitude && std::fabs(p.y) <= general_loader::kMaxMagnitude)) {
            ++refused;
            return false;
        }
    }
    return true;
}

void DxfSectionSink::Made(const ElementIterator& made)
{
    if (!bulk_ && made.NotEqual(section_.end()))
        made.Get()->SetAutoBridges(0, 0.0);
}
