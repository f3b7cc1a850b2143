// The bridge rule table dialog's logic: new ids, the checks a rule passes,
// the list, and OK against Cancel with the options' rules saved and read
// back.
#include "forms/linetypes/BridgeRuleEditor.h"
#include "options/Options.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using dlg::BridgeRuleEditor;

// The parameters take min and max before count and length, but the aggregate is filled as id,
// kind, count, length, min, max, so Rule(1, 3, 10, 250.5, 4, 2.25) gets count 4, bridge length
// 2.25 and the range 10 to 250.5.
BridgeRule Rule(int id, int kind, double min, double max, int count = 1, double length = 3.0)
{
    return {id, kind, count, length, min, max};
}

std::vector<int> Ids(const BridgeRuleEditor& editor)
{
    std::vector<int> ids;
    for (const auto& [id, rule] : editor.Rules())
        ids.push_back(id);
    return ids;
}

// Leaves out the id, so rules can be compared after a save and reload that need not give back the
// same ids.
auto Values(const BridgeRule& r)
{
    return std::make_tuple(r.kind, r.count, r.bridgeLength, r.minLength, r.maxLength);
}

TEST(BridgeRuleEditor, NewRuleTakesTheLowestFreePositiveId)
{
    // The new rule gets the smallest positive id not in the table, e.g. taken {1, 2, 4} gives 3,
    // and {-3, 2} gives 1.
    struct Case {
        std::vector<int> ids;
        int expected;
    } cases[] = {
        {{1, 2, 4}, 3},
        {{1, 2, 3}, 4},
        {{-1, -2}, 1}, // negative ids do not count
        {{-3, 2}, 1},
        {{}, 1},
    };
    for (const Case& c : cases) {
        BridgeRuleSet rules;
        for (int id : c.ids)
            rules.insert(Rule(id, 1, 10.0 * id, 10.0 * id + 5));
        BridgeRuleEditor editor;
        editor.SetRuleTable(&rules);
        ASSERT_TRUE(editor.Add({500, 600, 2, 4, 0}));
        std::vector<int> expected = c.ids;
        expected.push_back(c.expected);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Ids(editor), expected); // ascending, negative ids first
        EXPECT_EQ(editor.Rules().at(c.expected).count, 2);
    }
}

TEST(BridgeRuleEditor, RulesAreChecked)
{
    struct Case {
        // A rule with count 0 is accepted but stores bridge length 0; a count above 0 needs a
        // length above 0, and the maximum must be above the minimum.
        BridgeRuleEditor::Fields fields;
        bool accepted;
        double storedLength;
    } cases[] = {
        {{100, 100, 2, 5, 1}, false, 0},   // maximum not above minimum
        {{100, 50, 2, 5, 1}, false, 0},
        {{0, 100, 0, 5, 1}, true, 0},      // no bridges: no length
        {{0, 100, 2, 0, 1}, false, 0},     // bridges without a length
        {{0, 100, -1, 5, 1}, false, 0},
        {{0, 100, 2, 5, 3}, true, 5},
    };
    for (const Case& c : cases) {
        BridgeRuleEditor editor;
        EXPECT_EQ(editor.Add(c.fields), c.accepted) << c.fields.minLength << " " << c.fields.count;
        // A refused rule adds nothing to the table.
        ASSERT_EQ(editor.Rules().size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(editor.Rules().begin()->second.bridgeLength, c.storedLength);
        }
    }
}

TEST(BridgeRuleEditor, ListCells)
{
    const BridgeRule rule = Rule(1, 3, 10, 250.5, 4, 2.25);
    // Columns are kind, minimum and maximum with two decimals, count, and length with two
    // decimals; kind 3 shows as "Ellipse".
    const char* expected[] = {"Ellipse", "10.00", "250.50", "4", "2.25"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(BridgeRuleEditor::Cell(rule, c), expected[c]);
}

TEST(BridgeRuleEditor, DefaultsBelowZeroAreZero)
{
    EXPECT_EQ(BridgeRuleEditor::DefaultValue(-3), 0.0);
    EXPECT_EQ(BridgeRuleEditor::DefaultValue(2.5), 2.5);
}

class BridgeRuleDialogTest : public ::testing::Test {
protected:
    BridgeRuleDialogTest()
    {
        env.dir().write(QStringLiteral("app/Defaults/bridges.ini"),
                        "[1]\ntype=line\nmin_len=0\nmax_len=100\nbridge_num=1\nbridge_len=3\n"
                        "[d1]\ntype=all\nmin_len=0\nmax_len=1000\nbridge_num=2\nbridge_len=4\n"
                        "[defaults]\nper_len=200\nlen=3\n");
        options.LoadBridges();
        options.GetBridgeSettings(rules, perLength, length);
    }
    test::ScopedTestEnvironment env;
    COptions options;
    BridgeRuleSet* rules = nullptr;
    double* perLength = nullptr;
    double* length = nullptr;
};

TEST_F(BridgeRuleDialogTest, OkSavesWhatTheNextStartReads)
{
    BridgeRuleEditor editor;
    editor.SetRuleTable(rules);
    editor.SetDefaultValues(perLength, length);
    EXPECT_EQ(Ids(editor), (std::vector<int>{-1, 1}));
    // Ids -1 and 1 are taken, so this rule gets 2 and the next gets 3.
    ASSERT_TRUE(editor.Add({100, 500, 3, 6, 2}));  // id 2
    ASSERT_TRUE(editor.Add({0, 100, 4, 2.5, 1})); // corrected copy of rule 1 (id 3)
    // Rule 1 must go, because the corrected copy has the same kind and range and Apply refuses two
    // such rules.
    editor.Delete(1);
    editor.perLength = 150;
    editor.length = 2;
    // Apply writes into the options' storage, SaveBridges writes the file, and a fresh COptions
    // reads that file back.
    ASSERT_TRUE(editor.Apply());
    ASSERT_TRUE(options.SaveBridges());

    COptions reread;
    reread.LoadBridges();
    BridgeRuleSet* readRules = nullptr;
    double* readPer = nullptr;
    double* readLength = nullptr;
    reread.GetBridgeSettings(readRules, readPer, readLength);
    std::vector<decltype(Values(BridgeRule{}))> expected, read;
    for (const auto& [id, rule] : editor.Rules())
        expected.push_back(Values(rule));
    for (const BridgeRule& rule : *readRules)
        read.push_back(Values(rule));
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
    EXPECT_EQ(*readPer, 150.0);
    EXPECT_EQ(*readLength, 2.0);
    // A 50 mm line falls in 0 to 100, where the corrected rule (count 4) now stands in place of
    // rule 1 (count 1).
    EXPECT_EQ(reread.GetAutoLengthNumBridges(50, 2).count, 4); // a line of 50 mm: the corrected rule
}

TEST_F(BridgeRuleDialogTest, WithoutOkTheOptionsStayAsTheyWere)
{
    // A copy of the rules as loaded, to compare against after the editor is gone.
    const BridgeRuleSet before = *rules;
    {
        BridgeRuleEditor editor;
        editor.SetRuleTable(rules);
        editor.SetDefaultValues(perLength, length);
        ASSERT_TRUE(editor.Add({100, 500, 3, 6, 2}));
        editor.Delete(-1);
        editor.perLength = 7;
    }
    ASSERT_EQ(rules->size(), before.size());
    for (auto a = rules->begin(), b = before.begin(); a != rules->end(); ++a, ++b)
        EXPECT_EQ(Values(*a), Values(*b));
    EXPECT_EQ(*perLength, 200.0);
}

TEST_F(BridgeRuleDialogTest, TwoRulesOfOneKindAndRangeAreRefusedOnOk)
{
    // The options hold one rule per kind and range: a corrected copy added
    // while the old rule is still listed would drop one of them unseen.
    BridgeRuleEditor editor;
    editor.SetRuleTable(rules);
    editor.SetDefaultValues(perLength, length);
    ASSERT_TRUE(editor.Add({0, 100, 4, 2.5, 1}));
    // The refusal leaves both loaded rules in place, and the first one is still rule 1 with count
    // 1.
    EXPECT_FALSE(editor.Apply());
    EXPECT_EQ(rules->size(), 2u); // untouched
    EXPECT_EQ(rules->begin()->count, 1);
    editor.Delete(1);
    EXPECT_TRUE(editor.Apply());
    // After rule 1 is deleted, Apply succeeds and the corrected rule with count 4 takes its place.
    EXPECT_EQ(rules->begin()->count, 4);
}

} // namespace
