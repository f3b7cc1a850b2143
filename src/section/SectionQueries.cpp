// What the view, printing, the layout engine and the duplication ask of a
// section: borders, boxes, extents, the centre and rule lengths. Each
// element answers for itself; placed answers come from the node table's
// current placement.
#include "section/Section.h"

#include "section/OutlineBlocks.h"
#include "section/OutlineIndex.h"

#include "element/Element.h"
#include "element/ElementTypes.h"
#include "element/NodeTable.h"
#include "element/Wood.h"
#include "geometry/ArcExtremes.h"
#include "section/ElementNodeFields.h"
#include "support/Log.h"

#include <algorithm>

namespace {

// Extends the borders by the element's extremes; with init they become them.
void Extend(SectionBorders& b, CElement& e, bool init)
{
    ElementExtremes x{b.left, b.bottom, b.right, b.top};
    e.FoldExtents(x, init);
    b = {x.minX, x.maxY, x.maxX, x.minY};
}

// The element's own extremes.
SectionBorders OwnBorders(CElement& e)
{
    SectionBorders own;
    Extend(own, e, true);
    return own;
}

// Widens the borders by others; with init they become them.
void Unite(SectionBorders& b, const SectionBorders& other, bool init)
{
    if (init) {
        b = other;
        return;
    }
    b.left = std::min(b.left, other.left);
    b.top = std::max(b.top, other.top);
    b.right = std::max(b.right, other.right);
    b.bottom = std::min(b.bottom, other.bottom);
}

// The die board's margins (left, top, right, bottom), by which the borders
// widen.
SectionBorders BoardMargins(const CElement& board)
{
    const auto* wood = dynamic_cast<const CWood*>(&board);
    if (!wood)
        return {};
    const WoodValues& v = wood->Values();
    return {v.leftMargin, v.topMargin, v.rightMargin, v.bottomMargin};
}

// The middle of the range of one coordinate over the elements' defining
// nodes; the origin always counts.
double Middle(const Section& section, double die::coord::*axis)
{
    double low = 0.0;
    double high = 0.0;
    for (CElement* e : section) {
        for (int node : ElementNodeFields::CentreNodes(*e)) {
            const double v = section.Point(node).*axis;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    return (low + high) * 0.5;
}

} // namespace

SectionBorders Section::GetSelectedBorders() const
{
    Log::TheLog().Trace(Log::Section);
    SectionBorders b;
    bool first = true;
    for (CElement* e : *this) {
        if (!e->IsSelected() || e->IsDieBoard())
            continue;
        Extend(b, *e, first);
        first = false;
    }
    return b;
}

void Section::GatherOwnBorders(SectionBorders& b, bool& first, CElement& e)
{
    if (e.IsDieBoard() || e.GetNotInstanced())
        return;
    Unite(b, OwnBorders(e), first);
    first = false;
}

SectionBorders Section::GetBorders(bool allInstances, bool addBoardMargins, bool skipNotInstanced) const
{
    Log::TheLog().Trace(Log::Section);
    BordersFold fold(*this, skipNotInstanced);
    for (CElement* e : *this)
        fold.Add(*e);
    return fold.Borders(allInstances, addBoardMargins);
}

Section::BordersFold::BordersFold(const Section& section, bool skipNotInstanced, std::span<const int> leftOut)
    : section_(section), skipNotInstanced_(skipNotInstanced), leftOut_(leftOut),
      unplaced_(section.nodes_->GetCurrentPlacement() == nullptr)
{
}

void Section::BordersFold::StartSlots()
{
    if (unplaced_)
        blocks_ = section_.GetOutlineIndex().StartBlocks(section_);
}

void Section::BordersFold::EndSlots()
{
    if (blocks_)
        section_.GetOutlineIndex().EndBlocks();
    blocks_ = nullptr;
}

void Section::BordersFold::FoldOutline(const CElement& e, const SingleFigure* plain)
{
    if (!blocks_)
        return;
    // A preview's figure is read from nodes of its own.
    SingleFigure read;
    if (!plain && !e.IsPreview() && e.ReadKeptPlainFigure(read) == CElement::KeptFigure::Read)
        plain = &read;
    if (plain && !e.IsPreview())
        blocks_->AddPlain(slot_, *plain);
    else
        blocks_->AddUnknown(slot_);
}

void Section::BordersFold::Add(CElement& e)
{
    FoldOutline(e, nullptr);
    if (e.IsDieBoard()) {
        board_ = &e;
        return;
    }
    if (skipNotInstanced_ && e.GetNotInstanced())
        return;
    AddOwn(e, OwnBorders(e));
}

void Section::BordersFold::Add(CElement& e, const SingleFigure& plain)
{
    // A preview's figure is read from nodes of its own, an instanced
    // element's extremes under a placement from its placed nodes: those are
    // asked. A plain figure is never a die board's.
    if (e.IsPreview() || !(unplaced_ || e.GetNotInstanced())) {
        Add(e);
        return;
    }
    FoldOutline(e, &plain);
    if (skipNotInstanced_ && e.GetNotInstanced())
        return;
    if (plain.arc) {
        // As CArc::FoldExtents takes them from the same three positions.
        Geom::ArcExtremes own;
        own.Fold(plain.points[1], plain.points[2], plain.points[0], true);
        AddOwn(e, {own.minX, own.maxY, own.maxX, own.minY});
        return;
    }
    // As CLine::FoldExtents takes them from the same two positions.
    const die::coord& start = plain.points[0];
    const die::coord& end = plain.points[1];
    AddOwn(e, {std::min(start.x, end.x), std::max(start.y, end.y), std::max(start.x, end.x), std::min(start.y, end.y)});
}

void Section::BordersFold::AddOwn(const CElement& e, const SectionBorders& own)
{
    if (unplaced_ && !e.GetNotInstanced()) {
        instanced_.Extend(own.left, own.bottom);
        instanced_.Extend(own.right, own.top);
    }
    Unite(borders_, own, first_);
    first_ = false;
}

SectionBorders Section::BordersFold::Borders(bool allInstances, bool addBoardMargins) const
{
    SectionBorders b = borders_;
    // The elements counted: all but the die boards, those of the slots left
    // out and, when skipped, those not instanced.
    const auto counts = [&](const CElement& e) {
        return !e.IsDieBoard() && !(skipNotInstanced_ && e.GetNotInstanced());
    };
    if (allInstances && !first_) {
        BoundingBox instanced = instanced_;
        if (!unplaced_) {
            BoundingBox all;
            section_.DesignBoxes(false, all, instanced, leftOut_);
        }
        // An element not instanced has its own extremes under every
        // instance: those are in already. Under an instance that keeps the
        // axes the instanced elements' extremes are their box placed; under
        // any other the elements are asked one by one.
        section_.ForEachInstance([&](int i) {
            const CInstance& instance = section_.GetInstance(i);
            if (!instance.KeepsAxes()) {
                section_.ForEachBut(leftOut_, [&](CElement& e) {
                    if (counts(e))
                        Extend(b, e, false);
                });
                return;
            }
            const BoundingBox placed = instance.PlaceBox(instanced);
            if (!placed.IsEmpty())
                Unite(b, {placed.minX, placed.maxY, placed.maxX, placed.minY}, false);
        });
    }
    if (addBoardMargins && board_) {
        const SectionBorders margins = BoardMargins(*board_);
        b.left -= margins.left;
        b.top += margins.top;
        b.right += margins.right;
        b.bottom -= margins.bottom;
    }
    b.noElement = first_ && !(addBoardMargins && board_);
    return b;
}

void Section::DesignBoxes(bool includeBoard, BoundingBox& all, BoundingBox& instanced,
                          std::span<const int> leftOut) const
{
    UnderPlacement(nullptr, [&] {
        ForEachBut(leftOut, [&](CElement& e) {
            if (e.IsDieBoard() && !includeBoard)
                return;
            const BoundingBox box = e.GetBoundingBox();
            all.Unite(box);
            if (!e.GetNotInstanced())
                instanced.Unite(box);
        });
    });
}

void Section::GetBoundingBox(die::coord& min, die::coord& max, bool withInstances, bool includeBoard) const
{
    Log::TheLog().Trace(Log::Section);
    BoundingBox all;
    BoundingBox instanced;
    DesignBoxes(includeBoard, all, instanced);
    if (withInstances && !instanced.IsEmpty()) {
        // Offsets only: the instances' turns are not applied here.
        for (int i = 1; i < GetInstanceCount(); ++i) {
            const CInstance& instance = GetInstance(i);
            all.Extend(instanced.minX + instance.dx, instanced.minY + instance.dy);
            all.Extend(instanced.maxX + instance.dx, instanced.maxY + instance.dy);
        }
    }
    min = all.GetMin();
    max = all.GetMax();
}

BoundingBox Section::GetExtents(const CInstance* instance, bool repeatedOnly) const
{
    Log::TheLog().Trace(Log::Section);
    BoundingBox box;
    UnderPlacement(instance, [&] {
        for (CElement* e : *this) {
            if (!e->IsDieBoard() && !(repeatedOnly && e->GetNotInstanced()))
                box.Unite(e->GetBoundingBox());
        }
    });
    return box;
}

double Section::GetCenterX() const
{
    Log::TheLog().Trace(Log::Section);
    return Middle(*this, &die::coord::x);
}

double Section::GetCenterY() const
{
    Log::TheLog().Trace(Log::Section);
    return Middle(*this, &die::coord::y);
}

double Section::GetLineLength(int lineType, int ptg) const
{
    Log::TheLog().Trace(Log::Section);
    return GetRuleLength(lineType, ptg == 0 ? std::nullopt : std::optional<int>(ptg));
}

double Section::GetRuleLength(int lineType, std::optional<double> ptg) const
{
    double total = 0.0;
    for (CElement* e : *this) {
        if (ptg && e->GetPtg() != *ptg)
            continue;
        // The board is no rule, but its knife lines and equalizing rules
        // are, each on a line type of its own; the board is not instanced.
        if (auto* board = dynamic_cast<CWood*>(e)) {
            total += board->GetRuleLength(lineType);
            continue;
        }
        if (lineType != -1 && e->GetLineType() != lineType)
            continue;
        const double length = e->GetFullLength();
        total += e->GetNotInstanced() ? length : length * GetInstanceCount();
    }
    return total;
}
