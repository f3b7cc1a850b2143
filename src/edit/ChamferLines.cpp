/*
 * Carries out the chamfer command on the drawing's current section, handing the remembered values
 * to edit::ChamferByValues and telling the user only when no combination of values worked.
 */
#include "edit/ChamferLines.h"

#include "drawing/Drawing.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "edit/Chamfer.h"
#include "edit/ChamferDistances.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"

namespace {
constexpr int kTextNoChamfer = 250;
} // namespace

bool ChamferLines(Drawing& drawing, CElement* first, CElement* second, double x1, double y1, double x2, double y2,
                  const double (&chamfer)[5], UndoTransaction& tx)
{
    Section* section = drawing.GetCurrentSection();
    // Without a current section nothing is tried or recorded.
    if (section == nullptr)
        return false;
    const double* v = chamfer;
    // The array order is distance 1, distance 2, chamfer length, angle 1, angle 2.
    const ChamferValues values{v[0], v[1], v[2], v[3], v[4]};
    const edit::ChamferOutcome outcome = edit::ChamferByValues(*section, first, second, x1, y1, x2, y2, values, tx);
    // An Ignored outcome stays silent.
    if (outcome == edit::ChamferOutcome::NoCombination)
        (void)platform::ask(Translate(kTextNoChamfer), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Error); // only Ok to press
    return outcome == edit::ChamferOutcome::Made;
}
