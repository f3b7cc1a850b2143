/*
 * Carries out a standard choice of loading or merging a standard drawing. CarryOut keeps the
 * choice in pending_ only for the length of the call, and Place and Apply read it from there, so
 * they work only inside that call. Load opens the file through the caller's opener and applies the
 * standard's dimensions to the opened document. Merge merges the file into the held document,
 * handing Apply to the merge as its callback. In both cases the file goes at the choice's origin
 * and rotation when the choice is secondary.
 */
#include "view/StandardInsertion.h"

#include "document/MorvekDoc.h"
#include "formula/SpecStandardComponent.h"
#include "view/EditCommands.h"

namespace view {

using standards::StandardChoice;

StandardInsertion::~StandardInsertion()
{
    // The choice is dropped before the held document is brought up to date, so nothing left
    // pending is read past this point.
    pending_.reset();
    if (doc_ != nullptr)
        BringUpToDate(*doc_);
}

CMorvekDoc* StandardInsertion::CarryOut(const StandardChoice& choice, const Opener& open)
{
    // Any other action returns null at once and leaves pending_ as it was.
    if (choice.action != StandardChoice::Action::Load && choice.action != StandardChoice::Action::Merge)
        return nullptr;
    pending_ = choice;
    // The guard resets pending_ on every way out of this call, a thrown exception included, so a
    // choice never outlives the load or merge it was set for.
    struct Clear {
        std::optional<StandardChoice>& pending;
        ~Clear() { pending.reset(); }
    } clear{pending_};
    return choice.action == StandardChoice::Action::Load ? Load(open) : Merge();
}

std::optional<SpecStandardComponent> StandardInsertion::Place() const
{
    // This dereferences pending_, so it holds only while CarryOut keeps a choice; a choice that is
    // not secondary gives no place.
    if (!pending_->secondary)
        return std::nullopt;
    SpecStandardComponent place;
    place.x = pending_->originX;
    place.y = pending_->originY;
    place.rotation = pending_->rotation;
    return place;
}

CMorvekDoc* StandardInsertion::Load(const Opener& open)
{
    const std::optional<SpecStandardComponent> place = Place();
    CMorvekDoc* opened = open ? open(pending_->file, place ? &*place : nullptr) : nullptr;
    // Having no opener and an opener that fails both end here, with no dimensions applied.
    if (opened == nullptr)
        return nullptr;
    Apply(*opened);
    BringUpToDate(*opened);
    return opened;
}

CMorvekDoc* StandardInsertion::Merge()
{
    if (doc_ == nullptr)
        return nullptr;
    const std::optional<SpecStandardComponent> place = Place();
    // The dimensions are taken back with the merge.
    if (!MergeDrawingAt(*doc_, pending_->file, place ? &*place : nullptr, [this](CMorvekDoc& doc) { Apply(doc); }))
        return nullptr;
    return doc_;
}

void StandardInsertion::Apply(CMorvekDoc& doc) const
{
    const standards::BoxDimensions& d = pending_->dimensions;
    doc.SetStandardDimensions(d.a, d.b, d.h, d.matThick);
}

} // namespace view
