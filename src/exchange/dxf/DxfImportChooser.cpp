/*
 * Hands the DXF import its chooser: the one installDxfImportChooser last put in g_current while
 * its guard lives, or else a static one whose every choice comes back cancelled.
 */
#include "exchange/dxf/DxfImportChooser.h"

namespace {

class CancellingChooser : public DxfImportChooser {
public:
    DxfImportChoice Choose(const DxfBlock*, const std::vector<DxfBlock>&) override
    {
        DxfImportChoice none;
        // Cancelled with nothing chosen, so no block is inserted.
        none.cancelled = true;
        return none;
    }
};

CancellingChooser g_default;
constinit platform::Current<DxfImportChooser*> g_current{nullptr};

} // namespace

DxfImportChooser& dxfImportChooser()
{
    DxfImportChooser* current = g_current.Get();
    return current ? *current : g_default;
}

platform::ScopedOverride<DxfImportChooser*> installDxfImportChooser(DxfImportChooser& chooser)
{
    return g_current.Override(&chooser);
}
