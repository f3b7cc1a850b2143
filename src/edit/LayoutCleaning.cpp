// Layout cleaning: where a line of one instance runs over a line of another
// instance (or an arc over an arc, as nested pieces share a curved edge),
// the repeated design would cut that track twice. The element is taken out
// of the design and drawn as fixed (not repeated) elements, one per
// instance, which block cleaning can then unite.
#include "edit/CommonLines.h"

#include "section/Section.h"

#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "element/Line.h"
#include "geometry/GeomOverlap.h"
#include "edit/CleaningShapes.h"
#include "edit/CommonElementIndex.h"
#include "support/Log.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <functional>
#include <vector>

namespace {
// Squared lengths and offsets (mm²) below which lines do not count.
constexpr double kLayoutSquared = 0.001;
} // namespace

namespace edit {

namespace {

// A line, or an arc, placed by an instance: its ends (and the arc's centre
// and circle).
struct Placed {
    bool arc = false;
    cleaning::LineShape line; // the ends, for an arc too
    cleaning::ArcShape circle;
};

bool ReadPlaced(Section& section, CElement& element, const CInstance& placement, Placed& out)
{
    if (auto* line = dynamic_cast<CLine*>(&element)) {
        out.arc = false;
        return cleaning::ReadLine(section.GetNodeTable(), *line, &placement, out.line);
    }
    if (auto* arc = dynamic_cast<CArc*>(&element)) {
        out.arc = true;
        return cleaning::ReadPlacedArc(section.GetNodeTable(), *arc, placement, out.circle, out.line.s, out.line.e);
    }
    return false;
}

// The two placed elements run over each other for a stretch: lines along
// one line, arcs along one circle.
bool RunOver(const Placed& a, const Placed& b)
{
    if (a.arc != b.arc)
        return false;
    if (a.arc)
        return cleaning::ShareArcTrack(a.circle, b.circle, std::sqrt(kLayoutSquared));
    if (a.line.SquaredLength() < kLayoutSquared || b.line.SquaredLength() < kLayoutSquared)
        return false;
    return Geom::RunsAlong(Geom::FeetOnLine(a.line.s, a.line.e, b.line.s, b.line.e), kLayoutSquared);
}

// One layout-cleaning step by slot (two lines, or two arcs); the slots of
// the fixed elements made go to `madeSlots` when given.
bool CleanElementSlots(Section& section, const CInstance& first, const CInstance& second, int slotA, int slotB,
                       std::vector<int>* madeSlots)
{
    CElement* a = section.GetElement(slotA);
    CElement* b = section.GetElement(slotB);
    if (!a || !b)
        return false;
    Placed placedA;
    Placed placedB;
    if (!ReadPlaced(section, *a, first, placedA) || !ReadPlaced(section, *b, second, placedB)
        || !RunOver(placedA, placedB))
        return false;

    // The elements leaving the design: the repeated one of the pair, or
    // both (once when an element runs over itself under two instances).
    std::vector<std::pair<int, CElement*>> leaving;
    if (a->GetNotInstanced())
        leaving.push_back({slotB, b});
    else if (b->GetNotInstanced() || slotA == slotB)
        leaving.push_back({slotA, a});
    else
        leaving = {{slotA, a}, {slotB, b}};

    // Each becomes one fixed element under every instance; all of them are
    // placed before anything changes, so one that cannot be placed leaves
    // the drawing as it was.
    std::vector<std::pair<Placed, CElement*>> fixed;
    for (const auto& [slot, element] : leaving) {
        for (int i = 0; i < section.GetInstanceCount(); ++i) {
            Placed f;
            if (!ReadPlaced(section, *element, section.GetInstance(i), f)
                || !section.CanBeNodes({f.line.s, f.line.e, f.arc ? f.circle.centre : f.line.s}))
                return false;
            fixed.emplace_back(f, element);
        }
    }
    // All of them take one rule (a's line type, b's ptg), so that block
    // cleaning can unite the copies of a and b where they run over each
    // other: two rules of one track left apart would cut it twice.
    const int lineType = a->GetLineType();
    const double ptg = b->GetPtg();
    for (const auto& [f, element] : fixed) {
        const die::coord& s = f.line.s;
        const die::coord& e = f.line.e;
        const ElementIterator made =
            f.arc ? section.AddArc3(f.circle.centre.x, f.circle.centre.y, s.x, s.y, e.x, e.y, true, lineType)
                  : section.AddLine3(s.x, s.y, e.x, e.y, true, lineType);
        if (made.AtEnd())
            continue; // nothing left to cut
        // The placed copy of its element, which it runs along from its start.
        cleaning::TakeBridges(*made.Get(), *element, 0.0, false);
        made.Get()->SetPtg(ptg);
        made.Get()->SetNotInstanced(1);
        if (madeSlots)
            madeSlots->push_back(made.GetIndex());
    }
    for (const auto& [slot, element] : leaving)
        section.DeleteElement(slot);
    return true;
}

} // namespace

bool clean_elements(Section& section, CInstance* first, CInstance* second, ElementIterator a, ElementIterator b,
                    UndoTransaction& /*tx*/)
{
    Log::TheLog().Write("Section::clean_elements( CInstance* ... )", Log::Section);
    if (!first || !second)
        return false;
    return CleanElementSlots(section, *first, *second, a.GetIndex(), b.GetIndex(), nullptr);
}

namespace {

// How far (mm) beyond its placed box a line may run along another: the
// offset tolerance (√0.001) with room to spare.
constexpr double kLayoutReach = 0.05;

// The placed boxes of one instance by slot, as its index reads them.
struct PlacedBoxes {
    const std::vector<BoundingBox>* boxes;
    const BoundingBox& operator()(int slot) const { return (*boxes)[static_cast<std::size_t>(slot)]; }
};

// A position in the order the cleaning takes pairs: instance of the first
// line, its slot, instance of the second line, its slot.
struct Position {
    int i = 0;
    int a = 0;
    int k = 0;
    int b = 0;
    auto operator<=>(const Position&) const = default;
};

// The search of layout cleaning. The cleaning cleans the first pair in the
// order above, then searches again from the start, until none is left. All
// pairs before the one just cleaned were found apart and stay so, unless
// one of their lines is new: so the search goes on from there, after first
// taking the pairs of the new (fixed) lines that come before it. One grid
// per instance holds the placed boxes of the lines that take part under it,
// so each line is compared only with those near it.
class LayoutScan {
public:
    using Clean = std::function<bool(const Position&, std::vector<int>& made)>;

    LayoutScan(Section& section, NodeTable* nodes, Clean clean)
        : section_(section), nodes_(nodes), clean_(std::move(clean)),
          placed_(static_cast<std::size_t>(std::max(section_.GetInstanceCount(), 0)))
    {
        const int slotCount = std::max(section_.GetSlotsInUse(), 0);
        double sum = 0.0;
        int count = 0;
        for (std::size_t k = 0; k < placed_.size(); ++k) {
            placed_[k].resize(static_cast<std::size_t>(slotCount));
            for (int slot = 0; slot < slotCount; ++slot)
                Place(slot, k);
        }
        if (!placed_.empty()) {
            for (const BoundingBox& box : placed_[0]) {
                if (!box.IsEmpty()) {
                    sum += std::max(box.maxX - box.minX, box.maxY - box.minY);
                    ++count;
                }
            }
        }
        for (const std::vector<BoundingBox>& boxes : placed_) {
            grids_.emplace_back(count ? sum / count : 1.0, PlacedBoxes{&boxes});
            grids_.back().Fill(slotCount);
        }
    }

    void Run()
    {
        const int instances = section_.GetInstanceCount();
        std::vector<int> partners;
        for (int i = 0; i < instances; ++i) {
            for (int a = 0; a < section_.GetSlotsInUse(); ++a) {
                for (int k = 0; k < instances && Holds(i, a); ++k) {
                    if (k == i)
                        continue;
                    Near(a, i, k, partners);
                    for (int n = 0; n < static_cast<int>(partners.size()) && Holds(i, a); ++n) {
                        const int b = partners[static_cast<std::size_t>(n)];
                        if (!Try({i, a, k, b}))
                            continue;
                        // The pairs of the new lines that come before the
                        // next position first. The list stays good: when a
                        // stays, it is fixed (i is 0), so k is not 0 and no
                        // new line takes part under k.
                        while (TakeFirstNewBefore({i, a, k, b + 1})) {
                        }
                        pending_.clear();
                    }
                }
            }
        }
    }

private:
    bool Holds(int k, int slot) const { return grids_[static_cast<std::size_t>(k)].Contains(slot); }

    // The line's box placed by instance k, widened, kept by slot; empty
    // when it takes no part under k.
    void Place(int slot, std::size_t k)
    {
        std::vector<BoundingBox>& boxes = placed_[k];
        if (static_cast<std::size_t>(slot) >= boxes.size())
            boxes.resize(static_cast<std::size_t>(slot) + 1);
        BoundingBox& box = boxes[static_cast<std::size_t>(slot)];
        box = BoundingBox();
        CElement* element = section_.GetElement(slot);
        if (!element || (element->GetNotInstanced() && k != 0))
            return;
        Placed placed;
        if (ReadPlaced(section_, *element, section_.GetInstance(static_cast<int>(k)), placed))
            box = placed.arc ? cleaning::ReachOf(placed.circle, kLayoutReach)
                             : cleaning::ReachOf(placed.line, kLayoutReach);
    }

    // A line cleaning made.
    void Add(int slot)
    {
        for (std::size_t k = 0; k < grids_.size(); ++k) {
            Place(slot, k);
            grids_[k].Insert(slot);
        }
    }

    // The lines taking part under instance k whose placed boxes meet the
    // box of line a placed by instance i, ascending.
    void Near(int a, int i, int k, std::vector<int>& out) const
    {
        out.clear();
        if (Holds(i, a)) {
            const BoundingBox& box = placed_[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)];
            grids_[static_cast<std::size_t>(k)].Overlapping(box, out);
        }
    }

    // Cleans the pair when both lines still take part and have one line
    // type; the grids follow the change and the new lines become pending.
    bool Try(const Position& at)
    {
        if (!Holds(at.i, at.a) || !Holds(at.k, at.b))
            return false;
        if (section_.GetElement(at.a)->GetLineType() != section_.GetElement(at.b)->GetLineType())
            return false;
        made_.clear();
        if (!clean_(at, made_))
            return false;
        for (int slot : {at.a, at.b}) {
            if (!section_.GetElement(slot)) {
                for (auto& grid : grids_)
                    grid.Remove(slot);
            }
        }
        for (int slot : made_) {
            Add(slot);
            pending_.push_back(slot);
        }
        return true;
    }

    // Cleans the first pair with a pending line that comes before the
    // position; false when there is none. A fixed line takes part as the
    // first line under instance 0, or as the second line under instance 0.
    bool TakeFirstNewBefore(const Position& resume)
    {
        std::vector<Position> pairs;
        std::vector<int> near;
        const int instances = section_.GetInstanceCount();
        for (int line : pending_) {
            if (!Holds(0, line))
                continue;
            for (int other = 1; other < instances; ++other) {
                Near(line, 0, other, near);
                for (int b : near)
                    pairs.push_back({0, line, other, b});
                for (int a : near) {
                    // The lines near it under `other` are near it the other way round too.
                    pairs.push_back({other, a, 0, line});
                }
            }
        }
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        for (const Position& at : pairs) {
            if (!(at < resume))
                break;
            if (Try(at))
                return true;
        }
        return false;
    }

    Section& section_;
    NodeTable* nodes_;
    Clean clean_;
    std::vector<std::vector<BoundingBox>> placed_;   // by instance, by slot
    std::vector<CommonElementIndex<PlacedBoxes>> grids_; // by instance, over placed_
    std::vector<int> pending_;
    std::vector<int> made_;
};

} // namespace

void clean_instances(Section& section, UndoTransaction& /*tx*/)
{
    Log::TheLog().Write("Section::clean_instances( )", Log::Section);
    LayoutScan scan(section, section.GetNodeTable(), [&section](const Position& at, std::vector<int>& made) {
        return CleanElementSlots(section, section.GetInstance(at.i), section.GetInstance(at.k), at.a, at.b, &made);
    });
    scan.Run();
}

} // namespace edit
