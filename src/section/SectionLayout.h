#pragma once
// A section's step and repeat as a whole: its placements, the two
// automatic-layout records and the design a layout cleaning left them
// laid out over, kept aside so that it can be given back (the
// undo of a layout, the end of a layout shown for a preview).
#include "geometry/AutoInstance.h"
#include "geometry/Instance.h"
#include "section/Section.h"

#include <vector>

struct SectionLayout {
    Section* section = nullptr;
    std::vector<CInstance> placements;
    AutoInstance rows;
    AutoInstance columns;
    SectionBorders cleanedDesign;
};

// The section's layout as it is now.
SectionLayout KeepLayout(Section& section);
// Whether the section's placements, records and cleaned design are those kept.
bool IsLayoutOf(const Section& section, const SectionLayout& kept);
// Puts the kept layout back into its section and keeps the one it
// replaces instead: done twice, both are as they were.
void ExchangeLayout(SectionLayout& kept);
