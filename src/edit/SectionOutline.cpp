/*
 * Feeds a section's elements to an OutlineBuilder, either all of them in table order or only those
 * whose index boxes meet a box. Every segment an element adds is tagged with its slot, and
 * ElementFed follows each element. The near path relies on the section's OutlineIndex: StartNear
 * begins a pass and reports the reach, then each FeedNear queries a box and feeds only the slots
 * TakeOnce accepts.
 */
#include "edit/Outline.h"

#include "element/Element.h"
#include "section/OutlineIndex.h"
#include "section/Section.h"

void SectionOutline::FeedElement(OutlineBuilder& builder, int slot, int lineTypeFilter)
{
    CElement* e = section_.GetElement(slot);
    const int first = builder.Count();
    // An element not instanced is drawn once, where it lies: no placement
    // repeats it.
    if (builder.UsesPlacements() && !e->GetNotInstanced()) {
        for (int i = 0; i < section_.GetInstanceCount(); ++i)
            e->AddToOutline(&builder, 0, kChordsPerTurn, lineTypeFilter, &section_.GetInstance(i));
    } else {
        e->AddToOutline(&builder, 0, kChordsPerTurn, lineTypeFilter, nullptr);
    }
    // Only the segments added by this element, from first on, get its slot.
    for (int s = first; s < builder.Count(); ++s)
        builder.GetSegment(s).sourceSlot = slot;
    builder.ElementFed();
}

void SectionOutline::FeedOutline(OutlineBuilder& builder, int lineTypeFilter)
{
    // Most elements give one segment: room for one each saves growing
    // the table again and again.
    if (!builder.UsesPlacements())
        builder.Reserve(builder.Count() + section_.GetSlotsInUse());
    for (auto it = section_.begin(); it.NotEqual(section_.end()); it.Next())
        FeedElement(builder, it.GetIndex(), lineTypeFilter);
}

bool SectionOutline::NearIsReady() const
{
    return section_.GetOutlineIndex().IsMade();
}

void SectionOutline::StartNear(BoundingBox& reach, bool& allFinite)
{
    OutlineIndex& index = section_.GetOutlineIndex();
    index.BeginPass(section_);
    reach = index.Reach();
    allFinite = index.AllFinite();
}

void SectionOutline::FeedNear(OutlineBuilder& builder, int lineTypeFilter, const BoundingBox& box)
{
    OutlineIndex& index = section_.GetOutlineIndex();
    // near_ is a reused buffer that the query refills on each call.
    index.Query(section_, box, near_);
    for (const int slot : near_) {
        if (index.TakeOnce(slot))
            FeedElement(builder, slot, lineTypeFilter);
    }
}

void SectionOutline::ForEachNearBox(const std::function<void(const BoundingBox&)>& each)
{
    OutlineIndex& index = section_.GetOutlineIndex();
    // The index is made whole before its boxes are walked.
    index.MakeWhole(section_);
    index.ForEachBox(each);
}
