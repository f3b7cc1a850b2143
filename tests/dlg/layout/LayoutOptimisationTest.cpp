// The layout optimisation: paper sizes added and deleted in the shared
// table, ">>" and "All >>" storing both orientations, the result list's
// texts and cached fits, deletions and Load; and the dialog offscreen
// (Load without a row asks and stays open, a layout in use is refused).
#include "dlg/layout/CalcLayoutDlg.h"
#include "forms/layout/LayoutOptimisation.h"

#include "common/LanguageTestSupport.h"
#include "document/MorvekDoc.h"
#include "platform/Prompt.h"
#include "section/LayoutStore.h"
#include "section/Section.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace dlg;

// The fixture has a 100 × 50 line, a saved layout " Layout1" with default records, two paper
// sizes, and a LayoutOptimisation over the store, the section and those papers.
class Optimisation : public testing::Test {
protected:
    Optimisation()
    {
        (void)doc_.GetDrawing().GetCurrentSection()->AddLine3(0, 0, 100, 50, true, 1);
        // first_ is kept for the calls to Optimise and DeleteLayout.
        first_ = store().AddLayout({}, {}, QStringLiteral(" Layout1"));
    }
    LayoutStore& store() { return *doc_.GetLayoutStore(); }
    // The naming function answers "A4" only for exactly (297, 210) and nothing for any other size.
    PaperSizes Papers()
    {
        return {sizes_, [](const std::pair<double, double>& size) -> std::optional<QString> {
                    if (size == std::pair<double, double>{297, 210})
                        return QStringLiteral("A4");
                    return std::nullopt;
                }};
    }
    // Results reads the store anew on each call, so indexes follow the latest optimisation or
    // deletion.
    std::vector<const LayoutResult*> Results()
    {
        std::vector<const LayoutResult*> results;
        store().GetResults(results);
        return results;
    }

    CMorvekDoc doc_;
    // sizes_ starts as 297 × 210, named A4, and 600 × 600. logic_ edits this deque itself, as the
    // checks on sizes_ show.
    std::deque<std::pair<double, double>> sizes_{{297, 210}, {600, 600}};
    const SavedLayout* first_ = nullptr;
    // logic_ is declared after doc_ and sizes_ because its initializer calls store() and Papers().
    LayoutOptimisation logic_{store(), *doc_.GetDrawing().GetCurrentSection(), Papers()};
};

// AddPaper returns the index of the entry with the typed sides, whether new or already held, or
// nothing when refused. A size is added only once, in either side order. Each side must be a
// number above 0 and at most 10000, so 10001, 0, -5 and "abc" are refused.
TEST_F(Optimisation, PaperSizesAreAddedOnceWithinTheLimits)
{
    struct Case {
        const char* a;
        const char* b;
        bool added;
        int index; // of the entry with those sides, -1 for none
    };
    const Case cases[] = {
        {"297", "210", false, 0}, // A4 already
        {"210", "297", false, 0}, // either order
        {"500", "700", true, 2},
        {"700", "500", false, 2},
        {"10001", "500", false, -1},
        {"0", "500", false, -1},
        {"-5", "500", false, -1},
        {"abc", "500", false, -1},
        {"10000", "1", true, 3},
    };
    // A case adds exactly one entry when the size is new and none otherwise.
    for (const Case& c : cases) {
        const std::size_t before = sizes_.size();
        const std::optional<int> index = logic_.AddPaper(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ(index.value_or(-1), c.index) << c.a << " x " << c.b;
        EXPECT_EQ(sizes_.size(), before + (c.added ? 1 : 0));
    }
    // Entries hold the longer side first, so 500 × 700 shows as "700 x 500". A named size gets two
    // spaces and its name in parentheses.
    const std::vector<QString> entries = logic_.PaperEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], QStringLiteral("297 x 210  (A4)"));
    EXPECT_EQ(entries[2], QStringLiteral("700 x 500"));
    // DeletePaper removes even a named size. With three entries left, index 3 is refused, and 600
    // × 600 moves to the front.
    EXPECT_TRUE(logic_.DeletePaper(0)); // a named size too
    EXPECT_FALSE(logic_.DeletePaper(3));
    EXPECT_EQ(sizes_.front(), (std::pair<double, double>{600, 600}));
}

// Optimise refuses a null layout, no paper index, or an index past the table's end. An oblong
// paper stores two results, the held orientation first; the square 600 × 600 stores one.
// OptimiseAll(0) adds 2 layouts × 2 orientations of 297 × 210 = 4, giving 3 + 4 = 7.
TEST_F(Optimisation, OptimiseStoresBothOrientationsOfAnOblongPaper)
{
    EXPECT_FALSE(logic_.Optimise(nullptr, 0));
    EXPECT_FALSE(logic_.Optimise(first_, std::nullopt));
    EXPECT_FALSE(logic_.Optimise(first_, 7));
    EXPECT_TRUE(Results().empty());

    ASSERT_TRUE(logic_.AddPaper(QStringLiteral("700"), QStringLiteral("500")));
    ASSERT_TRUE(logic_.Optimise(first_, 2));
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[0]->width, 700);
    EXPECT_EQ(Results()[0]->height, 500);
    EXPECT_EQ(Results()[1]->width, 500);
    EXPECT_EQ(Results()[1]->height, 700);
    ASSERT_TRUE(logic_.Optimise(first_, 1)); // 600 x 600
    EXPECT_EQ(Results().size(), 3u);

    (void)store().AddLayout({}, {}, QStringLiteral(" Layout2"));
    ASSERT_TRUE(logic_.OptimiseAll(0));
    EXPECT_EQ(Results().size(), 7u);
    EXPECT_FALSE(logic_.OptimiseAll(std::nullopt));
}

// BestFitText shows the copy count and its grid from the last indexes. {3, 2} gives 12 (4 x 3),
// and {0, 0} gives 1 (1 x 1).
TEST_F(Optimisation, ColumnTexts)
{
    EXPECT_EQ(LayoutOptimisation::BestFitText({3, 2, 0}), QStringLiteral("12 (4 x 3)"));
    EXPECT_EQ(LayoutOptimisation::BestFitText({0, 0, 0}), QStringLiteral("1 (1 x 1)"));
    // SpareText reads 100% at or just below 1. Above 0 it shows ">N%", and at 0 or below it shows
    // "-".
    const std::pair<double, const char*> spare[] = {
        {0.9995, "100%"}, {1.0, "100%"}, {0.85, ">85%"}, {0.004, ">0%"}, {0.0, "-"}, {-0.1, "-"},
        // 43.5% spare is more than 43%, not more than 44%; 29% stays 29.
        {0.435, ">43%"}, {0.29, ">29%"}};
    for (const auto& [fraction, text] : spare)
        EXPECT_EQ(LayoutOptimisation::SpareText(fraction), QString::fromLatin1(text)) << fraction;
    // PaperColumnText keeps the given side order. It names a known size with one space and
    // parentheses and ends an unnamed size with " mm". 210 × 297 is still named A4 here, though
    // the namer above matches only (297, 210).
    EXPECT_EQ(logic_.PaperColumnText(210, 297), QStringLiteral("210 x 297 (A4)"));
    EXPECT_EQ(logic_.PaperColumnText(700, 500), QStringLiteral("700 x 500 mm"));
}

// Load takes only a result already listed by Rows(), so Rows() must come between Optimise and
// Load. It then returns that result with its cached fit, lastX 3 and lastY 2 for 410 × 160.
TEST_F(Optimisation, RowsShowEachResultsBestFitAndLoadChoosesOne)
{
    ASSERT_TRUE(logic_.AddPaper(QStringLiteral("410"), QStringLiteral("160")));
    EXPECT_FALSE(logic_.Load(nullptr));
    ASSERT_TRUE(logic_.Optimise(first_, 2));
    EXPECT_FALSE(logic_.Load(Results()[0])) << "not listed yet";
    // There is one row per stored result, each showing the layout name, the paper text and the
    // best fit.
    const std::vector<LayoutResultRow> rows = logic_.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].layout, QStringLiteral(" Layout1"));
    EXPECT_EQ(rows[0].paper, QStringLiteral("410 x 160 mm"));
    EXPECT_EQ(rows[0].bestFit, QStringLiteral("12 (4 x 3)"));
    EXPECT_EQ(rows[1].paper, QStringLiteral("160 x 410 mm"));
    const std::optional<ChosenLayoutResult> chosen = logic_.Load(rows[0].result);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->result, Results()[0]);
    EXPECT_EQ(chosen->fit.lastX, 3);
    EXPECT_EQ(chosen->fit.lastY, 2);
}

// 80 × 200 typed is held as 200 × 80, so that orientation comes first. On 80 × 200 the 100-wide
// design does not fit across, so its row shows "0 (0 x 0)" and "-" as spare. That keeps it apart
// from a one-copy fit, which reads 1 (1 x 1).
TEST_F(Optimisation, ASheetNarrowerThanTheDesignHoldsNoCopy)
{
    // The layer is 100 × 50: two copies fill 200 × 80 across, none lies on 80 × 200.
    ASSERT_TRUE(logic_.AddPaper(QStringLiteral("80"), QStringLiteral("200")));
    ASSERT_TRUE(logic_.Optimise(first_, 2));
    const std::vector<LayoutResultRow> rows = logic_.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].paper, QStringLiteral("200 x 80 mm"));
    EXPECT_EQ(rows[0].bestFit, QStringLiteral("2 (2 x 1)"));
    EXPECT_EQ(rows[0].spare, QStringLiteral(">37%")) << "1 - 2 × 5000 / 16000 is 37.5% spare";
    EXPECT_EQ(rows[1].paper, QStringLiteral("80 x 200 mm"));
    EXPECT_EQ(rows[1].bestFit, QStringLiteral("0 (0 x 0)"));
    EXPECT_EQ(rows[1].spare, QStringLiteral("-"));
}

// Once its result is listed, the layout is in use and DeleteLayout refuses it. After every result
// is deleted, the ternary passes null to FitOf and gets nothing back, and the layout can then be
// deleted.
TEST_F(Optimisation, ALayoutInUseIsKeptUntilItsResultsGo)
{
    ASSERT_TRUE(logic_.Optimise(first_, 0));
    (void)logic_.Rows();
    EXPECT_FALSE(logic_.DeleteLayout(first_));
    for (const LayoutResult* result : Results())
        EXPECT_TRUE(logic_.DeleteResult(result));
    EXPECT_FALSE(logic_.FitOf(Results().empty() ? nullptr : Results()[0]));
    EXPECT_TRUE(logic_.DeleteLayout(first_));
}

// This fixture adds the English texts and the scripted prompt on top of Optimisation. These
// members are built after the base's, so the document and logic exist first.
class OptimisationDialog : public Optimisation {
protected:
    test::ScopedTestEnvironment env_;
    test::ScopedLanguage english_{env_, test::EnglishTexts()};
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
};

// A paper side is the field's leading whole number: a group separator, as
// in 1.000 written the German way, would make it 1, so none is typed.
TEST_F(OptimisationDialog, APaperSideIsTakenAsItsFieldShowsIt)
{
    CalcLayout dialog(nullptr, store(), *doc_.GetDrawing().GetCurrentSection(), Papers());
    dialog.show();
    // Both "1.000" and "1,000" are typed and both show "1000", so the field keeps only digits.
    for (const char* typed : {"1.000", "1,000"}) {
        dialog.PaperEdit(0)->clear();
        QTest::keyClicks(dialog.PaperEdit(0), QString::fromLatin1(typed));
        EXPECT_EQ(dialog.PaperEdit(0)->text(), QStringLiteral("1000")) << typed;
    }
    dialog.PaperEdit(1)->setText(QStringLiteral("700"));
    dialog.OnAddPaper();
    // The added paper becomes the current entry, shown longer side first.
    EXPECT_EQ(dialog.Papers()->currentText(), QStringLiteral("1000 x 700"));
}

// A size typed that the list holds already is chosen, so that ">>" that
// follows optimises the paper typed and not the one shown before.
TEST_F(OptimisationDialog, AddingAKnownPaperChoosesIt)
{
    CalcLayout dialog(nullptr, store(), *doc_.GetDrawing().GetCurrentSection(), Papers());
    dialog.show();
    // Of the fixture's two papers, 600 × 600 is the one shown first here.
    EXPECT_EQ(dialog.Papers()->currentText(), QStringLiteral("600 x 600"));
    QTest::keyClicks(dialog.PaperEdit(0), QStringLiteral("210"));
    QTest::keyClicks(dialog.PaperEdit(1), QStringLiteral("297"));
    // 210 by 297 matches the held A4, so nothing is added and the count stays 2, but A4 becomes
    // current. OnOptimise then stores its two orientations, 297 wide first.
    dialog.findChild<QPushButton*>(QStringLiteral("AddPaper"))->click();
    EXPECT_EQ(dialog.Papers()->count(), 2);
    EXPECT_EQ(dialog.Papers()->currentText(), QStringLiteral("297 x 210  (A4)"));
    dialog.OnOptimise();
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[0]->width, 297);
    EXPECT_EQ(Results()[0]->height, 210);
}

// A result listed as 0 (0 x 0) holds no layout: loading it would give the
// automatic layout one copy on a paper the design does not fit.
TEST_F(OptimisationDialog, AResultWithNoCopyIsNotLoaded)
{
    // The layer is 100 × 50: none lies on 80 × 200, two on 200 × 80.
    ASSERT_TRUE(logic_.AddPaper(QStringLiteral("80"), QStringLiteral("200")));
    CalcLayout dialog(nullptr, store(), *doc_.GetDrawing().GetCurrentSection(), Papers());
    dialog.show();
    dialog.OnOptimise();
    ASSERT_EQ(dialog.Results()->topLevelItemCount(), 2);
    QTreeWidgetItem* none = dialog.Results()->topLevelItem(1);
    ASSERT_EQ(none->text(2), QStringLiteral("0 (0 x 0)"));
    none->setSelected(true);
    // One Ok is scripted for the message that refuses the empty row.
    prompt_.push(platform::PromptResult::Ok);
    dialog.findChild<QPushButton*>(QStringLiteral("Load"))->click();
    EXPECT_TRUE(dialog.isVisible());
    // After the refusal the dialog is still open and has chosen no result.
    EXPECT_FALSE(dialog.GetChosenResult());
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], TranslateKey(QStringLiteral("no copy fits")));

    none->setSelected(false);
    // The 200 × 80 row has two copies across, so lastX is 1. Loading it accepts the dialog.
    dialog.Results()->topLevelItem(0)->setSelected(true);
    dialog.findChild<QPushButton*>(QStringLiteral("Load"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.GetChosenResult());
    EXPECT_EQ(dialog.GetChosenResult()->fit.lastX, 1);
    // The scripted prompt records nothing unexpected in the whole test.
    EXPECT_EQ(prompt_.unexpected(), 0);
}

TEST_F(OptimisationDialog, LoadWithoutARowAsksAndStaysOpen)
{
    CalcLayout dialog(nullptr, store(), *doc_.GetDrawing().GetCurrentSection(), Papers());
    dialog.show();
    // The dialog opens on 600 × 600 and " Layout1". One optimisation gives one row for the square
    // paper.
    EXPECT_EQ(dialog.Papers()->currentText(), QStringLiteral("600 x 600"));
    EXPECT_EQ(dialog.Layouts()->currentText(), QStringLiteral(" Layout1"));
    dialog.OnOptimise();
    EXPECT_EQ(dialog.Results()->topLevelItemCount(), 1);
    prompt_.push(platform::PromptResult::Ok);
    // With no row selected, OnLoad only shows "select to load". The result keeps its default,
    // Rejected.
    dialog.OnLoad();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], TranslateKey(QStringLiteral("select to load")));

    // Yes and Ok are scripted for the two prompts of the delete. The last text recorded is "layout
    // in use", and the list keeps its one layout because the listed result still uses it.
    prompt_.push(platform::PromptResult::Yes);
    prompt_.push(platform::PromptResult::Ok);
    dialog.OnDeleteLayout();
    EXPECT_EQ(prompt_.texts().last(), TranslateKey(QStringLiteral("layout in use")));
    EXPECT_EQ(dialog.Layouts()->count(), 1);
    EXPECT_EQ(prompt_.unexpected(), 0);
}

} // namespace
