/*
 * Loads the print set-up values from the options, works out which controls the chosen mode
 * enables, and writes the values back on OK. Read must come first, so that storedMode and the
 * enable flags start from the options.
 */
#include "forms/output/PrintSetupFields.h"

#include "options/Options.h"

#include <algorithm>

namespace dlg {

PrintSetupFields PrintSetupFields::Read(const COptions& options)
{
    PrintSetupFields fields;
    fields.overlap = std::clamp(options.GetPrintOverlap(), 0, kMaxOverlap);
    fields.storedMode = options.GetPrintMode();
    fields.selectedMode = fields.storedMode >= 1 && fields.storedMode <= 3 ? fields.storedMode : 0;
    // A stored mode outside 1..3 leaves selectedMode at 0, and this call returns at once, so the
    // enable flags keep their defaults: overlap off, centre boxes on.
    fields.ChooseMode(fields.selectedMode);
    fields.centerX = options.GetNamedInt("print_center_x", 0) != 0;
    fields.centerY = options.GetNamedInt("print_center_y", 0) != 0;
    return fields;
}

void PrintSetupFields::ChooseMode(int mode)
{
    if (mode < 1 || mode > 3)
        return;
    selectedMode = mode;
    overlapEnabled = mode == 1;
    centerEnabled = mode != 1;
}

void PrintSetupFields::Store(COptions& options) const
{
    options.SetPrintOverlap(std::clamp(overlap, 0, kMaxOverlap));
    options.SetPrintMode(selectedMode != 0 ? selectedMode : storedMode);
    options.SetNamedInt("print_center_x", centerX ? 1 : 0);
    options.SetNamedInt("print_center_y", centerY ? 1 : 0);
}

} // namespace dlg
