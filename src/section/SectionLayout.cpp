/*
 * Copies a section's placements, both automatic-layout records and its cleaned design into a
 * SectionLayout, compares a section with such a copy, and swaps a copy with the section's current
 * state.
 */
#include "section/SectionLayout.h"

#include "section/Section.h"

namespace {

// Compares every field except the records' other members, which are not read here.
bool SameRecord(const AutoInstance& a, const AutoInstance& b)
{
    return a.rotateAlternate == b.rotateAlternate && a.angle == b.angle && a.gap1 == b.gap1 && a.gap2 == b.gap2 &&
           a.shift1 == b.shift1 && a.shift2 == b.shift2 && a.count == b.count;
}

} // namespace

SectionLayout KeepLayout(Section& section)
{
    SectionLayout kept{&section, {}, section.GetRows(), section.GetColumns(), section.CleanedDesign()};
    kept.placements.reserve(static_cast<std::size_t>(section.GetInstanceCount()));
    for (int i = 0; i < section.GetInstanceCount(); ++i)
        kept.placements.push_back(section.GetInstance(i));
    return kept;
}

bool IsLayoutOf(const Section& section, const SectionLayout& kept)
{
    if (section.GetInstanceCount() != static_cast<int>(kept.placements.size()) ||
        !SameRecord(section.GetRows(), kept.rows) || !SameRecord(section.GetColumns(), kept.columns) ||
        section.CleanedDesign() != kept.cleanedDesign)
        return false;
    for (int i = 0; i < section.GetInstanceCount(); ++i) {
        if (section.GetInstance(i) != kept.placements[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

void ExchangeLayout(SectionLayout& kept)
{
    Section& section = *kept.section;
    // Taken before the section is cleared, so the layout being replaced is not lost.
    SectionLayout now = KeepLayout(section);
    section.ClearInstances();
    for (const CInstance& placement : kept.placements) {
        section.NewInstance(placement.dx, placement.dy, placement.angle);
        // NewInstance sets only the offset and angle, so the whole kept instance is copied over
        // the new one.
        section.GetInstance(section.GetInstanceCount() - 1) = placement; // its centre and flag too
    }
    section.GetRows() = kept.rows;
    section.GetColumns() = kept.columns;
    section.CleanedDesign() = kept.cleanedDesign;
    section.MarkDieBoardsDirty();
    // The copy now holds the replaced layout, so a second call restores it.
    kept = std::move(now);
}
