// The Die menu's one-click parts through the engine: each click places one
// part of its type in an undo step of its own, until cancelled.
#include "command/DieCommands.h"

#include "command/CommandTestSupport.h"
#include "element/ElementTypes.h"
#include "element/HolePattern.h"
#include "options/LanguageTable.h"
#include "section/UndoManager.h"

namespace {

using namespace commandtest;
namespace dc = diecommands;

// SetUp binds the free-point key and shows the view before each test, so FreePoint can give points
// to the running command.
class DieCommandTest : public CommandTest {
protected:
    void SetUp() override
    {
        BindFreePointKey();
        Show();
    }
    // Copies the layer's elements into a vector, so the count can be read again after each undo.
    std::vector<CElement*> Elements()
    {
        std::vector<CElement*> found;
        for (CElement* e : Layer())
            found.push_back(e);
        return found;
    }
};

TEST_F(DieCommandTest, EachClickPlacesOnePartInAStepOfItsOwnUntilCancelled)
{
    const struct {
        const char* name;
        dc::DiePart part;
        ElementTypeId type;
        // These counts are only compared for elements that cast to HolePattern.
        int across, along; // a hole pattern's counts
    } cases[] = {
        {"EasySet SP", dc::DiePart::EasySetSP, ElementTypeId::BobstSP, 2, 4},
        {"EasySet SPO", dc::DiePart::EasySetSPO, ElementTypeId::Bobst, 2, 4},
        {"PosiLock", dc::DiePart::PosiLock, ElementTypeId::Martin, 6, 4},
        {"Separating rule", dc::DiePart::SeparatingRule, ElementTypeId::SeparationRule, 0, 0},
        {"Stripper wood", dc::DiePart::StripperWood, ElementTypeId::StripperWood, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The step count is taken per case, so each case's two steps are checked relative to what
        // came before.
        const int stepsBefore = doc_.GetDrawing().Undo().GetUndoCount();
        dc::StartDiePart(input_, c.part);
        EXPECT_TRUE(ui_.status.startsWith(Translate(dc::kTextPlacePrompt)));
        FreePoint(40, 30);
        FreePoint(140, 30);
        // Two clicks have placed two parts, and the command still waits for a third until
        // CancelCommand.
        EXPECT_TRUE(Request().IsRunning()) << "a further click places another part";
        input_.CancelCommand();
        EXPECT_FALSE(Request().IsRunning());

        const std::vector<CElement*> parts = Elements();
        ASSERT_EQ(parts.size(), 2u);
        for (CElement* e : parts) {
            EXPECT_EQ(e->GetTypeId(), c.type);
            if (const auto* pattern = dynamic_cast<const HolePattern*>(e)) {
                EXPECT_EQ(pattern->GetHorizontalCount(), c.across);
                EXPECT_EQ(pattern->GetVerticalCount(), c.along);
            }
        }
        // Two parts make exactly two steps, so neither the cancel nor the restart after a part
        // leaves an empty step.
        ASSERT_EQ(doc_.GetDrawing().Undo().GetUndoCount(), stepsBefore + 2) << "one step per part";
        EXPECT_EQ(doc_.GetDrawing().Undo().NextUndo()->title, dc::TitleOf(c.part));
        doc_.GetDrawing().Undo().Undo();
        EXPECT_EQ(Elements().size(), 1u);
        // The second undo empties the layer, which the next case needs for its check of exactly
        // two parts.
        doc_.GetDrawing().Undo().Undo();
        EXPECT_TRUE(Elements().empty());
    }
}

} // namespace
