// Creation: every element comes into a section through one of these. The
// coordinate-based forms share one sequence: refuse what makes no element,
// find or add the nodes, build the element, then Place (bridges, the line
// type the caller gives, ptg, the section, the undo item); the plain forms
// of an import (AddPlainLine, AddPlainArc) are those of AddLine3 and
// AddArc3 without bridges, giving the slot. The node-index forms build the
// element on the given nodes and hand it to AddBuilt.
//
// Ellipses and splines (SectionCreateCurves.cpp), texts and dimensions
// (SectionCreateAnnotations.cpp) follow the same pattern (CanBeNodes,
// nodes_->AddPoint for each point, the class's setters, Place with
// NewBridges::None for texts and dimensions); a new element class adds its
// forms likewise, its node-index form through AddBuilt.
#include "section/Section.h"

#include "element/Arc.h"
#include "element/Element.h"
#include "element/Line.h"
#include "element/Micrometres.h"
#include "element/NodeTable.h"
#include "geometry/GeomBasics.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "section/UndoManager.h"
#include "support/Log.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace {
// The ptg of every new element when no options are given.
constexpr double kDefaultPtg = 2.0;
// The message for an element that cannot be copied into a section.
constexpr int kTextCannotCopy = 199;

// A point of a new element with the micrometres its node stores.
struct StoredPoint {
    double x;
    double y;
    int32_t ux;
    int32_t uy;
};

// The point as a node stores it; nothing when it cannot be a node
// (CanBeNodes), so that a maker checks every point before it adds any and
// converts each once. Inline: an import makes every point through it.
[[gnu::always_inline]] inline std::optional<StoredPoint> Stored(double x, double y)
{
    const auto ux = nodeunits::ToMicrometres(x);
    const auto uy = nodeunits::ToMicrometres(y);
    if (!ux || !uy)
        return std::nullopt;
    return StoredPoint{x, y, *ux, *uy};
}

int AddStored(NodeTable& nodes, const StoredPoint& p, bool merge)
{
    return nodes.AddPointAt(p.ux, p.uy, p.x, p.y, merge);
}

} // namespace

ElementIterator Section::SlotIterator(int slot)
{
    return slot < 0 ? end() : ElementIterator(this, slot);
}

int Section::CurrentLineType() const
{
    return options_ ? options_->GetLineType() : 1;
}

int Section::CurrentArcLineType() const
{
    return options_ ? options_->GetTextLineType() : 1;
}

bool Section::CanBeNodes(std::initializer_list<die::coord> points)
{
    for (const die::coord& p : points) {
        if (!nodeunits::ToMicrometres(p.x) || !nodeunits::ToMicrometres(p.y))
            return false;
    }
    return true;
}

ElementIterator Section::Place(std::unique_ptr<CElement> element, int lineType, NewBridges bridges)
{
    return ElementIterator(this, PlaceInSlot(std::move(element), lineType, bridges));
}

int Section::PlaceInSlot(std::unique_ptr<CElement> element, int lineType, NewBridges bridges)
{
    Dress(*element, lineType, createWithoutBridges_ ? NewBridges::None : bridges);
    element->SetNotInstanced(avoidLayout_ && *avoidLayout_);
    return AddBuilt(std::move(element));
}

void Section::Dress(CElement& element, int lineType, NewBridges bridges) const
{
    if (bridges == NewBridges::ByRule) {
        element.SetBridgeMode(BridgeMode::ByRule);
        element.RefreshBridges();
    } else {
        element.SetAutoBridges(0, 0.0);
    }
    element.SetLineType(lineType);
    element.SetPtg(options_ ? options_->GetDefaultPtg() : kDefaultPtg);
}

int Section::AddBuilt(std::unique_ptr<CElement> element)
{
    return Insert(std::move(element), false);
}

ElementIterator Section::AddLine3(double x1, double y1, double x2, double y2, bool merge, int lineType)
{
    Log::TheLog().Write("Section::AddLine3( double ..)", Log::Section);
    return SlotIterator(MakeLine(x1, y1, x2, y2, merge, lineType, NewBridges::ByRule));
}

int Section::AddPlainLine(double x1, double y1, double x2, double y2, int lineType)
{
    return MakeLine(x1, y1, x2, y2, true, lineType, NewBridges::None);
}

int Section::MakeLine(double x1, double y1, double x2, double y2, bool merge, int lineType, NewBridges bridges)
{
    if (x1 == x2 && y1 == y2)
        return -1;
    const std::optional<StoredPoint> from = Stored(x1, y1), to = Stored(x2, y2);
    if (!from || !to)
        return -1;
    const int start = AddStored(*nodes_, *from, merge);
    const int finish = AddStored(*nodes_, *to, merge);
    if (start < 0 || finish < 0 || start == finish)
        return -1;
    auto line = std::make_unique<CLine>(nodes_, options_, context_);
    line->SetNodes(start, finish);
    return PlaceInSlot(std::move(line), lineType, bridges);
}

ElementIterator Section::AddArc3(double cx, double cy, double sx, double sy, double ex, double ey, bool merge,
                                 int lineType)
{
    Log::TheLog().Trace(Log::Section);
    return SlotIterator(MakeArc(cx, cy, sx, sy, ex, ey, merge, lineType, NewBridges::ByRule));
}

int Section::AddPlainArc(double cx, double cy, double sx, double sy, double ex, double ey, int lineType)
{
    return MakeArc(cx, cy, sx, sy, ex, ey, true, lineType, NewBridges::None);
}

int Section::MakeArc(double cx, double cy, double sx, double sy, double ex, double ey, bool merge, int lineType,
                     NewBridges bridges)
{
    die::coord end(sx, sy);
    const bool closed = ex == sx && ey == sy;
    const die::coord toEnd(ex - cx, ey - cy);
    double direction = 0.0;
    if (!closed) {
        // The end goes onto the circle through the start, in its own
        // direction from the centre.
        const double r = std::hypot(sx - cx, sy - cy);
        direction = Geom::VectorAngle(toEnd.y, toEnd.x);
        end = {cx + r * std::cos(direction), cy + r * std::sin(direction)};
    }
    const std::optional<StoredPoint> c = Stored(cx, cy), s = Stored(sx, sy), e = Stored(end.x, end.y);
    if (!c || !s || !e)
        return -1;
    const int centre = AddStored(*nodes_, *c, merge);
    const int start = AddStored(*nodes_, *s, merge);
    const int finish = closed ? start : AddStored(*nodes_, *e, merge);
    if (centre < 0 || start < 0 || finish < 0)
        return -1;
    auto arc = std::make_unique<CArc>(nodes_, options_, context_);
    arc->SetNodes(start, finish, centre);
    if (closed)
        arc->Recalculate();
    else
        arc->RecalculateKnowing(toEnd, direction);
    return PlaceInSlot(std::move(arc), lineType, bridges);
}

int Section::AddLine0(int startNode, int endNode)
{
    Log::TheLog().Trace(Log::Section);
    auto line = std::make_unique<CLine>(nodes_, options_, context_);
    line->SetNode(0, startNode);
    line->SetNode(1, endNode);
    return AddBuilt(std::move(line));
}

int Section::AddArc0(int startNode, int endNode, int centreNode)
{
    Log::TheLog().Write("Section::AddArc0( long ..)", Log::Section);
    auto arc = std::make_unique<CArc>(nodes_, options_, context_);
    arc->SetNode(0, startNode);
    arc->SetNode(1, endNode);
    arc->SetNode(2, centreNode);
    return AddBuilt(std::move(arc));
}

int Section::CopyElement(const CElement& source)
{
    Log::TheLog().Trace(Log::Section);
    std::unique_ptr<CElement> copy = CreateElement(source);
    if (!copy) {
        platform::warn(Translate(kTextCannotCopy)); // only Ok to press
        return -1;
    }
    return Insert(std::move(copy), true);
}
