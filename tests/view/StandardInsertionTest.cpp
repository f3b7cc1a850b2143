// Inserting a standard: the browser's choice carried out on the drawings,
// with the chosen dimensions and the secondary origin, nothing left
// pending afterwards.
#include "view/StandardInsertion.h"

#include "common/TempDir.h"
#include "document/MorvekDoc.h"
#include "element/NodePoint.h"
#include "formula/SpecStandardComponent.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "view/EditCommands.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::PromptResult;
using standards::StandardChoice;
using Action = StandardChoice::Action;

class StandardInsertionTest : public testing::Test {
protected:
    // A standard: A = 100, the variable Flap = A/4 and a line from
    // (300, 40) to (350, 90).
    QString WriteStandard(const QString& name)
    {
        CMorvekDoc file;
        EXPECT_TRUE(file.GetDrawing().Variables().SetFormula(QStringLiteral("A"), QStringLiteral("100"), QString()));
        EXPECT_TRUE(file.GetDrawing().Variables().AddVariable(QStringLiteral("Flap"), QStringLiteral("A/4"), QString(), 2, true));
        (void)file.GetDrawing().GetSection(0)->AddLine3(300, 40, 350, 90, true, 1);
        return dir_.write(name, file.WriteFile());
    }
    // A standard whose nodes stand on its variables: Flap = A/4 and
    // Glue = Flap/2; a corner at (Flap, Glue) from the origin and a tip at
    // (Glue, Flap+A/10) from the corner, joined by a line.
    QString WriteParametricStandard(const QString& name)
    {
        CMorvekDoc file;
        EXPECT_TRUE(file.GetDrawing().Variables().AddVariable(QStringLiteral("Flap"), QStringLiteral("A/4"), QString(), 2, true));
        EXPECT_TRUE(file.GetDrawing().Variables().AddVariable(QStringLiteral("Glue"), QStringLiteral("Flap/2"), QString(), 2, true));
        NodeTable& nodes = file.GetDrawing().Nodes();
        CNodePoint corner(&file.GetDrawing().Variables(), &nodes);
        corner.MakeOffset(nodes.GetNode(file.GetDrawing().GetOriginNode()), QStringLiteral("Flap"), QStringLiteral("Glue"));
        const int c = nodes.AddNode(corner, false);
        CNodePoint tip(&file.GetDrawing().Variables(), &nodes);
        tip.MakeOffset(nodes.GetNode(c), QStringLiteral("Glue"), QStringLiteral("Flap+A/10"));
        const int t = nodes.AddNode(tip, false);
        EXPECT_GE(file.GetDrawing().GetSection(0)->AddLine0(c, t), 0);
        return dir_.write(name, file.WriteFile());
    }
    static StandardChoice Choice(Action action, const QString& file)
    {
        StandardChoice choice;
        choice.action = action;
        choice.file = file;
        choice.dimensions = {300.0, 200.0, 150.0, 0.5};
        return choice;
    }
    // Merges the standard, at the secondary origin (10, 20) when asked,
    // answering the variable question.
    void MergeInto(CMorvekDoc& doc, const QString& path, bool secondary, PromptResult answer)
    {
        StandardChoice choice = Choice(Action::Merge, path);
        choice.secondary = secondary;
        choice.originX = QStringLiteral("10.000000");
        choice.originY = QStringLiteral("20.000000");
        choice.rotation = QStringLiteral("0");
        prompt_.push(answer);
        view::StandardInsertion insertion(&doc);
        ASSERT_EQ(insertion.CarryOut(choice, Opener()), &doc);
    }
    view::StandardInsertion::Opener Opener()
    {
        return [this](const QString& path, const SpecStandardComponent* place) -> CMorvekDoc* {
            places_.push_back(place ? place->x + u',' + place->y : QString());
            auto doc = std::make_unique<CMorvekDoc>();
            QString error;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || !doc->LoadFile(path, file.readAll(), &error))
                return nullptr;
            opened_.push_back(std::move(doc));
            return opened_.back().get();
        };
    }
    // What a merge changes, line by line: the variables in their order, the
    // node slots and every element on its nodes (an empty layer adds none).
    static QStringList Contents(CMorvekDoc& doc)
    {
        QStringList lines;
        const FormulaTable& v = doc.GetDrawing().Variables();
        for (int i = 0; i < v.GetCount(); ++i)
            lines << QStringLiteral("variable %1 = %2 [%3] %4 %5")
                         .arg(v.GetName(i), v.GetFormula(i), v.GetDescription(i))
                         .arg(v.GetCategory(i))
                         .arg(v.IsDeletable(i));
        NodeTable& nodes = doc.GetDrawing().Nodes();
        lines << QStringLiteral("%1 node slots").arg(nodes.GetCount());
        for (int i = 0; i < nodes.GetCount(); ++i) {
            CNodePoint* node = nodes.GetNode(i);
            if (node == nullptr || !node->IsInUse())
                continue;
            const die::coord at = NodeTable::PositionOf(*node);
            lines << QStringLiteral("node %1 at %2, %3 (%4; %5)")
                         .arg(i)
                         .arg(at.x)
                         .arg(at.y)
                         .arg(node->GetDxFormula(), node->GetDyFormula());
        }
        for (const auto& section : doc.GetDrawing().Sections()) {
            for (int slot = 0; slot < section->GetSlotsInUse(); ++slot) {
                const CElement* e = section->GetElement(slot);
                if (e == nullptr)
                    continue;
                QString line = QStringLiteral("%1 slot %2: type %3 on")
                                   .arg(section->getName())
                                   .arg(slot)
                                   .arg(int(e->GetTypeId()));
                for (const int n : e->Nodes())
                    line += QStringLiteral(" %1").arg(n);
                lines << line;
            }
        }
        return lines;
    }
    static QString Formula(CMorvekDoc& doc, const char* name)
    {
        return doc.GetDrawing().Variables().GetFormula(doc.GetDrawing().Variables().FindIndex(QString::fromLatin1(name)));
    }

    test::TempDir dir_;
    std::vector<std::unique_ptr<CMorvekDoc>> opened_;
    QStringList places_; // the secondary origin handed to each opening
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> promptGuard_ = platform::installPrompt(prompt_);
};

TEST_F(StandardInsertionTest, LoadOpensTheStandardWithTheChosenDimensions)
{
    const QString path = WriteStandard(QStringLiteral("box.n"));
    view::StandardInsertion insertion(nullptr);
    CMorvekDoc* doc = insertion.CarryOut(Choice(Action::Load, path), Opener());
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(insertion.Pending());
    EXPECT_EQ(Formula(*doc, "A"), QStringLiteral("300.000000"));
    EXPECT_EQ(Formula(*doc, "B"), QStringLiteral("200.000000"));
    EXPECT_EQ(Formula(*doc, "H"), QStringLiteral("150.000000"));
    EXPECT_EQ(Formula(*doc, "MatThick"), QStringLiteral("0.500000"));
    // The standard's own formulas follow.
    EXPECT_DOUBLE_EQ(doc->GetDrawing().Variables().Evaluate(QStringLiteral("Flap")), 75.0);
    // A secondary origin goes to the opening.
    StandardChoice placed = Choice(Action::Load, path);
    placed.secondary = true;
    placed.originX = QStringLiteral("10.000000");
    placed.originY = QStringLiteral("20.000000");
    view::StandardInsertion second(nullptr);
    ASSERT_NE(second.CarryOut(placed, Opener()), nullptr);
    EXPECT_EQ(places_, (QStringList{QString(), QStringLiteral("10.000000,20.000000")}));
}

TEST_F(StandardInsertionTest, NothingIsLeftPendingOnAnyWayOut)
{
    const QString path = WriteStandard(QStringLiteral("box.n"));
    CMorvekDoc doc;
    const QString ownA = Formula(doc, "A");
    const struct {
        Action action;
        QString file;
        bool withDocument;
    } cases[] = {
        {Action::Cancel, QString(), true},
        {Action::PickOrigin, QString(), true},
        {Action::Load, dir_.file(QStringLiteral("missing.n")), false},
        {Action::Merge, path, false}, // no drawing to merge into
        {Action::Load, path, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.action));
        view::StandardInsertion insertion(c.withDocument ? &doc : nullptr);
        CMorvekDoc* changed = insertion.CarryOut(Choice(c.action, c.file), Opener());
        EXPECT_FALSE(insertion.Pending());
        EXPECT_EQ(changed != nullptr, &c == &cases[std::size(cases) - 1]);
    }
    EXPECT_EQ(doc.GetDrawing().GetSectionCount(), 1);
    EXPECT_EQ(Formula(doc, "A"), ownA);
}

TEST_F(StandardInsertionTest, MergingTwiceAndAnsweringNoRenamesTheClashingVariables)
{
    const QString path = WriteStandard(QStringLiteral("box.n"));
    CMorvekDoc doc;
    for (int i = 0; i < 2; ++i) {
        prompt_.push(PromptResult::No);
        view::StandardInsertion insertion(&doc);
        ASSERT_EQ(insertion.CarryOut(Choice(Action::Merge, path), Opener()), &doc);
        EXPECT_FALSE(insertion.Pending());
    }
    EXPECT_EQ(prompt_.unexpected(), 0);
    EXPECT_EQ(doc.GetDrawing().GetSectionCount(), 3);
    EXPECT_EQ(Formula(doc, "Flap"), QStringLiteral("A/4"));
    EXPECT_EQ(Formula(doc, "box_Flap"), QStringLiteral("A/4")); // the second copy's, renamed
    EXPECT_EQ(Formula(doc, "A"), QStringLiteral("300.000000"));
    EXPECT_TRUE(doc.IsModified());
}

// The title of a numbered standard ("0201") begins with a digit: the names
// made from it still read as names, so the second copy keeps its figures.
TEST_F(StandardInsertionTest, ASecondCopyOfANumberedStandardKeepsItsFigures)
{
    const QString path = WriteParametricStandard(QStringLiteral("0201.n"));
    CMorvekDoc doc;
    NodeTable& nodes = doc.GetDrawing().Nodes();
    std::vector<int> starts;
    for (bool secondary : {false, true}) {
        starts.push_back(nodes.GetCount());
        ASSERT_NO_FATAL_FAILURE(MergeInto(doc, path, secondary, PromptResult::No));
    }
    EXPECT_EQ(prompt_.unexpected(), 0);
    starts.push_back(nodes.GetCount());
    std::vector<std::vector<CNodePoint*>> copies(2);
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = starts[copy]; i < starts[copy + 1]; ++i) {
            if (CNodePoint* node = nodes.GetNode(i))
                copies[copy].push_back(node);
        }
    }
    ASSERT_EQ(copies[0].size(), 3U); // the file's origin, the corner and the tip
    ASSERT_EQ(copies[1].size(), 3U);
    // The first copy where the file has it (A = 300: corner (75, 37.5),
    // tip (112.5, 142.5)); the second the same, moved to (10, 20).
    const die::coord corner = NodeTable::PositionOf(*copies[0][1]);
    EXPECT_DOUBLE_EQ(corner.x, 75.0);
    EXPECT_DOUBLE_EQ(corner.y, 37.5);
    const die::coord tip = NodeTable::PositionOf(*copies[0][2]);
    EXPECT_DOUBLE_EQ(tip.x, 112.5);
    EXPECT_DOUBLE_EQ(tip.y, 142.5);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const die::coord first = NodeTable::PositionOf(*copies[0][i]);
        const die::coord second = NodeTable::PositionOf(*copies[1][i]);
        EXPECT_NEAR(second.x, first.x + 10.0, 1e-9);
        EXPECT_NEAR(second.y, first.y + 20.0, 1e-9);
    }
    // Every formula of the second copy names the renamed variables.
    EXPECT_EQ(Formula(doc, "_0201_Glue"), QStringLiteral("_0201_Flap/2"));
    EXPECT_EQ(copies[1][1]->GetDxFormula(), QStringLiteral("_0201_Flap"));
    EXPECT_EQ(copies[1][1]->GetDyFormula(), QStringLiteral("_0201_Glue"));
    EXPECT_EQ(copies[1][2]->GetDxFormula(), QStringLiteral("_0201_Glue"));
    EXPECT_EQ(copies[1][2]->GetDyFormula(), QStringLiteral("_0201_Flap+A/10"));
    EXPECT_EQ(Formula(doc, "Glue"), QStringLiteral("Flap/2")); // the first copy's, as they were
}

TEST_F(StandardInsertionTest, ASecondaryOriginPlacesTheStandardThere)
{
    const QString path = WriteStandard(QStringLiteral("box.n"));
    const struct {
        bool secondary;
        double left;
        double bottom;
    } cases[] = {{false, 300.0, 40.0}, {true, 310.0, 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondary);
        CMorvekDoc doc;
        ASSERT_NO_FATAL_FAILURE(MergeInto(doc, path, c.secondary, PromptResult::Yes));
        ASSERT_EQ(doc.GetDrawing().GetSectionCount(), 2);
        const SectionBorders b = doc.GetDrawing().GetSection(1)->GetBorders(false, false, false);
        EXPECT_DOUBLE_EQ(b.left, c.left);
        EXPECT_DOUBLE_EQ(b.bottom, c.bottom);
    }
}

// Edit > Undo takes a merge back whole, the standard's dimensions with it,
// and Edit > Redo brings it back; the step before it stays its own.
TEST_F(StandardInsertionTest, UndoTakesBackAMergeAndRedoBringsItBack)
{
    const QString path = WriteParametricStandard(QStringLiteral("box.n"));
    // A drawing in the older text layout: a line from (0, 0) to (40, 0),
    // its new node in a free slot among the drawing's own.
    const QString old = dir_.write(QStringLiteral("old.n"), "D]41111]old.n]\r\nU]M]\r\nS]1]]b]2]1]0]0]0]0]\r\n"
                                                         "I]1]]]]1]1]\r\nL]1]0]0]40]0]8]2.5]3]4]\r\n*]\r\n");
    enum class How { FileMerge, Standard, OlderLayout };
    const struct {
        How how;
        PromptResult answer; // to the question about the variables
    } cases[] = {{How::FileMerge, PromptResult::Yes}, {How::FileMerge, PromptResult::No},
                 {How::Standard, PromptResult::Yes}, {How::Standard, PromptResult::No},
                 {How::OlderLayout, PromptResult::No}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.how) << " " << int(c.answer));
        CMorvekDoc doc;
        CUndoManager& undo = doc.GetDrawing().Undo();
        FormulaTable& variables = doc.GetDrawing().Variables();
        ASSERT_TRUE(variables.AddVariable(QStringLiteral("Flap"), QStringLiteral("9"), QString(), 2, true));
        {
            UndoTransaction line(undo, 77, doc.GetDrawing().GetSection(0));
            (void)doc.GetDrawing().GetSection(0)->AddLine3(0, 0, 10, 10, true, 1);
            ASSERT_TRUE(line.commit());
        }
        const QStringList before = Contents(doc);
        if (c.how == How::Standard) {
            ASSERT_NO_FATAL_FAILURE(MergeInto(doc, path, false, c.answer));
            EXPECT_EQ(Formula(doc, "A"), QStringLiteral("300.000000"));
        } else if (c.how == How::FileMerge) {
            prompt_.push(c.answer);
            ASSERT_TRUE(MergeDrawing(doc, path));
        } else {
            ASSERT_TRUE(MergeDrawing(doc, old));
        }
        const QStringList merged = Contents(doc);
        ASSERT_NE(merged, before);
        EXPECT_EQ(undo.GetUndoCount(), 2);
        EXPECT_EQ(undo.NextUndo()->title, kTextMergeStep);

        UndoOneStep(doc);
        EXPECT_EQ(Contents(doc), before);
        // The merged layer stays, empty: layers are not undone.
        EXPECT_EQ(doc.GetDrawing().GetSectionCount(), 2);
        RedoOneStep(doc);
        EXPECT_EQ(Contents(doc), merged);
        UndoOneStep(doc);
        EXPECT_EQ(Contents(doc), before);
        UndoOneStep(doc); // the line's own step
        EXPECT_EQ(doc.GetDrawing().GetSection(0)->GetElement(0), nullptr);
    }
    EXPECT_EQ(prompt_.unexpected(), 0);
}

} // namespace
