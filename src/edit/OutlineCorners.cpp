// The corners of an offset outline: trimmed to their meeting points,
// neighbours along one track united, self-crossings cut, corners rounded.
#include "edit/OutlineOffset.h"

#include "element/Arc.h"
#include "element/ElementTypes.h"
#include "edit/CommonLines.h"
#include "edit/Extend.h"
#include "edit/Fillets.h"
#include "element/Line.h"
#include "geometry/BoxGrid.h"
#include "section/Section.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Fillet picks lie this share of a side's length from the corner.
constexpr double kFilletPickShare = 0.2;

// The start and end nodes of a line or an arc; false for other kinds.
bool EndNodes(const CElement* e, int& start, int& end)
{
    if (const auto* line = dynamic_cast<const CLine*>(e)) {
        start = line->GetStartNode();
        end = line->GetEndNode();
        return true;
    }
    if (const auto* arc = dynamic_cast<const CArc*>(e)) {
        start = arc->GetStartNode();
        end = arc->GetEndNode();
        return true;
    }
    return false;
}

void SetEndNode(CElement& e, bool start, int node)
{
    if (auto* line = dynamic_cast<CLine*>(&e))
        start ? line->SetNode(0, node) : line->SetNode(1, node);
    else if (auto* arc = dynamic_cast<CArc*>(&e))
        start ? arc->SetNode(0, node) : arc->SetNode(1, node);
}

bool IsArc(const CElement* e)
{
    return e && e->GetTypeId() == ElementTypeId::Arc;
}

// The slot the next element added to the section goes into.
int NextFreeSlot(const Section& section)
{
    for (int slot = 0; slot < section.GetSlotsInUse(); ++slot) {
        if (section.GetElement(slot) == nullptr)
            return slot;
    }
    return section.GetSlotsInUse();
}

} // namespace

// A refresh of an element's bridges computes them when they are new and
// otherwise only marks the element changed; so, after the first refresh of
// the rule's elements, the next one changes only the elements added or
// copied since and those it computed the time before. A corner is trimmed
// to a node of its own (or one already there): no node moves, so no
// element outside the rule changes its shape, and its bridges stay as they
// are; the rule's elements are all it refreshes.
class OutlineOffset::BridgeRefresh {
public:
    // The rule's elements are those the segments made.
    BridgeRefresh(Section& section, const OutlineBuilder& builder) : section_(section), room_(TheRoom())
    {
        room_.rule.clear();
        for (const Segment& s : builder.Segments())
            room_.rule.push_back(s.newElement);
        room_.added.clear();
        room_.computed.clear();
    }
    // An element was added to the slot since the last refresh.
    void Added(int slot) { room_.added.push_back(slot); }
    // A refresh of the rule's bridges, after the corner of these two slots.
    void After(int slotA, int slotB)
    {
        std::vector<std::pair<int, CElement*>>& computed = room_.computing;
        computed.clear();
        const auto refresh = [&](int slot) {
            CElement* e = section_.GetElement(slot);
            if (!e)
                return;
            const bool fresh = e->AreBridgesStale();
            Refresh(*e);
            if (fresh)
                computed.emplace_back(slot, e);
        };
        std::vector<int>& rule = room_.rule;
        if (first_) {
            first_ = false;
            // Each once, as the pass over every slot took them. The slots
            // the rule was made into mostly come in order already.
            rule.insert(rule.end(), room_.added.begin(), room_.added.end());
            if (!std::is_sorted(rule.begin(), rule.end()))
                std::sort(rule.begin(), rule.end());
            rule.erase(std::unique(rule.begin(), rule.end()), rule.end());
            for (int slot : rule) {
                if (slot >= 0)
                    refresh(slot);
            }
        } else {
            for (const auto& [slot, e] : room_.computed) {
                if (section_.GetElement(slot) == e)
                    Refresh(*e);
            }
            for (int slot : room_.added)
                refresh(slot);
            refresh(slotA);
            refresh(slotB);
        }
        room_.added.clear();
        room_.computed.swap(computed);
    }

private:
    // The refresh's working room, kept on the thread from one outline to
    // the next (as the crossing search keeps its own): a corner's refresh,
    // thousands of them in a large outline, then allocates nothing.
    struct Room {
        std::vector<int> rule;
        std::vector<int> added;
        // Those refreshed while new at the corner before, and at this one.
        std::vector<std::pair<int, CElement*>> computed;
        std::vector<std::pair<int, CElement*>> computing;
    };
    static Room& TheRoom()
    {
        thread_local Room room;
        return room;
    }

    // A refresh of bridges that are up to date only marks the element
    // changed for its display: one already marked is left as it is.
    static void Refresh(CElement& e)
    {
        if (e.AreBridgesStale() || !e.IsGeometryChanged() || !e.IsDisplayDirty())
            e.RefreshBridges();
    }

    Section& section_;
    Room& room_;
    bool first_ = true;
};

void OutlineOffset::TrimCorners()
{
    const int count = builder_.Count();
    if (count < 2)
        return;
    BridgeRefresh bridges(section_, builder_);
    for (int e = 0; e < count; ++e) {
        const int w = (e + 1) % count;
        Segment& first = Seg(e);
        Segment& second = Seg(w);
        // Each pick chooses the end that moves: the two ends at the corner,
        // or, between two arcs, the two nearest each other.
        std::pair<die::coord*, die::coord*> picks{&first.to, &second.from};
        if (IsArcSegment(e) && IsArcSegment(w)) {
            const std::array<std::pair<die::coord*, die::coord*>, 4> pairs{
                {{&first.from, &second.from}, {&first.from, &second.to}, {&first.to, &second.from},
                 {&first.to, &second.to}}};
            picks = pairs[0];
            for (const auto& pair : pairs) {
                if (die::distance(*pair.first, *pair.second) < die::distance(*picks.first, *picks.second))
                    picks = pair;
            }
        }
        double x = 0.0;
        double y = 0.0;
        // Both were made in this step (offset or united here): they are
        // trimmed in place.
        if (edit::InterSectSlots(section_, first.newElement, second.newElement, picks.first->x, picks.first->y,
                                    picks.second->x, picks.second->y, &x, &y, tx_, true)) {
            bridges.After(first.newElement, second.newElement);
            *picks.first = {x, y};
            *picks.second = {x, y};
        } else if (IsArc(Made(e)) || IsArc(Made(w))) {
            const ElementIterator join =
                section_.AddLine3(first.to.x, first.to.y, second.from.x, second.from.y, true, lineType_);
            Adopt(join.AtEnd() ? nullptr : join.Get());
            if (!join.AtEnd())
                bridges.Added(join.GetIndex());
        }
    }
}

void OutlineOffset::UniteNeighbours()
{
    // The segments form a ring in table order; a union takes the second of
    // two neighbours out of the ring, and the table drops all of them at
    // the end. After a union only the pairs from the one before it on can
    // have changed: the earlier ones were not common and still are not, so
    // the next pass starts there instead of at the first segment.
    const int total = builder_.Count();
    if (total < 2)
        return;
    std::vector<int> next(static_cast<std::size_t>(total));
    std::vector<int> prev(static_cast<std::size_t>(total));
    for (int s = 0; s < total; ++s) {
        next[static_cast<std::size_t>(s)] = (s + 1) % total;
        prev[static_cast<std::size_t>(s)] = (s + total - 1) % total;
    }
    std::vector<char> gone(static_cast<std::size_t>(total), 0);
    int head = 0;
    int count = total;
    for (int from = head; from >= 0 && count > 1;) {
        const int begin = from;
        from = -1;
        const int last = prev[static_cast<std::size_t>(head)];
        for (int i = begin;; i = next[static_cast<std::size_t>(i)]) {
            const int n = next[static_cast<std::size_t>(i)];
            const int p = prev[static_cast<std::size_t>(i)];
            if (edit::AreCommonSlots(section_, Seg(i).newElement, Seg(n).newElement)) {
                const ElementIterator united =
                    edit::UniteCommonSlots(section_, Seg(i).newElement, Seg(n).newElement, tx_);
                int start = -1;
                int end = -1;
                if (!united.AtEnd() && EndNodes(united.Get(), start, end)) {
                    Adopt(united.Get());
                    Segment& s = Seg(i);
                    s.newElement = united.GetIndex();
                    s.from = section_.Point(start);
                    s.to = section_.Point(end);
                    if (die::farther(s.from, s.to, Seg(p).to))
                        std::swap(s.from, s.to);
                    // n leaves the ring; when it was the first, the one after it is.
                    gone[static_cast<std::size_t>(n)] = 1;
                    const int after = next[static_cast<std::size_t>(n)];
                    next[static_cast<std::size_t>(i)] = after;
                    prev[static_cast<std::size_t>(after)] = i;
                    if (n == head)
                        head = after;
                    --count;
                    from = i == head ? i : prev[static_cast<std::size_t>(i)];
                    break;
                }
            }
            if (i == last)
                break;
        }
    }
    builder_.RemoveSegments(gone);
}

void OutlineOffset::ResolveCrossings()
{
    // Each segment is tested against the ones from two after it to the last
    // (the first not against the last), from the last down, and cut where
    // they cross. Only those whose crossing reach meets its own can cross,
    // so the grid of the reaches gives the same pairs in the same order; a
    // cut element takes its new reach at once.
    const int count = builder_.Count();
    if (count < 3)
        return;
    spatial::BoxGrid<int> grid;
    std::vector<BoundingBox> reach(static_cast<std::size_t>(count));
    grid.Reserve(reach.size());
    for (int s = 0; s < count; ++s) {
        reach[static_cast<std::size_t>(s)] = section_.CrossingReach(Seg(s).newElement);
        grid.Insert(s, reach[static_cast<std::size_t>(s)]);
    }
    grid.Build();
    const auto reachAgain = [&](int s) {
        BoundingBox& box = reach[static_cast<std::size_t>(s)];
        grid.Remove(s, box);
        box = section_.CrossingReach(Seg(s).newElement);
        grid.Insert(s, box);
    };
    std::vector<int> near;
    for (int a = 0; a < count; ++a) {
        grid.Query(reach[static_cast<std::size_t>(a)], near);
        // The next one to test is the greatest of the near ones below i.
        for (int i = count;;) {
            const auto below = std::lower_bound(near.begin(), near.end(), i);
            if (below == near.begin())
                break;
            i = *std::prev(below);
            if (i < a + 2)
                break;
            if ((a == 0 && i == count - 1) || Made(a) == nullptr || Made(i) == nullptr
                || !section_.AreElementsCrossing(Seg(a).newElement, Seg(i).newElement))
                continue;
            // Both are cut at the crossing: the parts beyond it stay as
            // elements of their own, so nothing of the rule is lost.
            std::unique_ptr<CElement> restA = Section::CreateElement(*Made(a));
            std::unique_ptr<CElement> restI = Section::CreateElement(*Made(i));
            double x = 0.0;
            double y = 0.0;
            if (!restA || !restI
                || !edit::InterSectSlots(section_, Seg(a).newElement, Seg(i).newElement, Seg(a).to.x, Seg(a).to.y,
                                         Seg(i).from.x, Seg(i).from.y, &x, &y, tx_))
                continue;
            for (auto [rest, s] : {std::pair(&restA, a), std::pair(&restI, i)}) {
                int oldStart = -1;
                int oldEnd = -1;
                int start = -1;
                int end = -1;
                if (!EndNodes(rest->get(), oldStart, oldEnd) || !EndNodes(Made(s), start, end))
                    continue;
                // The rest is the part the trim cut off: from the old start
                // to the crossing when the start moved, else from the
                // crossing to the old end.
                if (start != oldStart)
                    SetEndNode(**rest, false, start);
                else
                    SetEndNode(**rest, true, end);
                const int slot = section_.AddBuilt(std::move(*rest));
                Adopt(section_.GetElement(slot));
            }
            Seg(a).to = {x, y};
            Seg(i).from = {x, y};
            reachAgain(a);
            reachAgain(i);
            grid.Query(reach[static_cast<std::size_t>(a)], near);
        }
    }
}

void OutlineOffset::FilletCorners(double radius)
{
    const int count = builder_.Count();
    if (count < 2)
        return;
    for (int i = 0; i < count; ++i) {
        const int n = (i + 1) % count;
        const Segment& first = Seg(i);
        const Segment& second = Seg(n);
        if (die::distance(first.from, first.to) < 2 * radius || die::distance(second.from, second.to) < 2 * radius)
            continue;
        const die::coord pick1 = first.to + (first.from - first.to) * kFilletPickShare;
        const die::coord pick2 = second.from + (second.to - second.from) * kFilletPickShare;
        const int arcSlot = NextFreeSlot(section_);
        if (!edit::DoFilletAt(section_, first.newElement, second.newElement, pick1.x, pick1.y, pick2.x, pick2.y, radius,
                                 fixed_, tx_))
            continue;
        // The fillet arc comes in the arcs' line type; the rule has one.
        CElement* arc = section_.GetElement(arcSlot);
        if (IsArc(arc) && arc->GetLineType() != lineType_) {
            std::unique_ptr<CElement> copy = Section::CreateElement(*arc);
            copy->SetLineType(lineType_);
            (void)section_.ReplaceElement(arcSlot, std::move(copy)); // the slot holds the arc
        }
    }
}
