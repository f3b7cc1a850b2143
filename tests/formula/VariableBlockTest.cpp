// The variable block of the drawing file: bytes written, loading, merging,
// and damaged blocks.
#include <gtest/gtest.h>

#include "formula/FormulaError.h"
#include "formula/FormulaTable.h"
#include "formula/SpecStandardComponent.h"
#include "formula/VariableList.h"
#include "platform/BinaryStream.h"

namespace {

// Save with the default n of -1 writes the whole block, a count followed by every record; a
// non-negative n writes just that one record with no count, as the test of index 3 shows.
QByteArray SaveBlock(const FormulaTable& table, int n = -1)
{
    platform::BinaryWriter out;
    EXPECT_TRUE(table.Save(out, n));
    return out.take();
}

struct Record {
    const char* name;
    const char* formula;
    int category;
    const char* description = "";
    bool deletable = true;
};

// Builds a block by hand in the layout Save writes. The layout is an int32 count, then per record
// the name, formula and description as wide strings, then the category and the deletable flag as
// int32. Each wide string is an int32 byte length followed by UTF-16LE code units, so "A" takes
// 4+2 bytes.
QByteArray Block(std::initializer_list<Record> records)
{
    platform::BinaryWriter out;
    out.writeInt32(static_cast<int32_t>(records.size()));
    for (const Record& r : records) {
        out.writeWString(QString::fromUtf8(r.name));
        out.writeWString(QString::fromUtf8(r.formula));
        out.writeWString(QString::fromUtf8(r.description));
        out.writeInt32(r.category);
        out.writeInt32(r.deletable ? 1 : 0);
    }
    return out.take();
}

// Names, formulas, descriptions, categories and deletable flags in order.
QStringList Contents(const FormulaTable& table)
{
    // One row per variable, in table order, so comparing two lists also checks order and the
    // fields Load and Import may touch.
    QStringList rows;
    for (int i = 0; i < table.GetCount(); ++i)
        rows << QString("%1=%2 [%3] %4 %5")
                    .arg(table.GetName(i), table.GetFormula(i), table.GetDescription(i))
                    .arg(table.GetCategory(i))
                    .arg(table.IsDeletable(i));
    return rows;
}

bool Load(FormulaTable& table, const QByteArray& bytes)
{
    platform::BinaryReader in(bytes);
    return table.Load(in);
}

// The prefix defaults to "S1_", which the rename tests expect in the new names, and no component
// is given unless a test passes one.
bool Import(FormulaTable& table, const QByteArray& bytes, int mode, VariableList& renames,
            const QString& prefix = "S1_", const SpecStandardComponent* component = nullptr)
{
    platform::BinaryReader in(bytes);
    return table.Import(in, prefix, mode, renames, component);
}

class VariableBlockTest : public ::testing::Test {
protected:
    // Every test starts from the six default variables, so indices 0 to 5 are PI, E, A, B, H and
    // MatThick.
    void SetUp() override { ASSERT_TRUE(table.AddDefaultVariables()); }
    FormulaTable table;
};

TEST_F(VariableBlockTest, DefaultTableWritesItsBytes)
{
    const QByteArray block = SaveBlock(table);
    // The total is 4 for the count, 90 for PI, 30 for E, 28 each for A, B and H (three-digit
    // formulas), and 38 for MatThick (a 20-byte name, a 6-byte formula and 12 more bytes).
    ASSERT_EQ(block.size(), 246);
    const QByteArray recordA = QByteArray::fromHex(
        "02000000" "4100" "06000000" "320030003000" "00000000" "00000000" "00000000");
    // The count, PI's record (90 bytes) and E's (30) come first.
    EXPECT_EQ(block.left(4), QByteArray::fromHex("06000000"));
    // A's record is 28 bytes: name 4+2, formula "200" 4+6, an empty description 4, category 4 and
    // flag 4, found after 4+90+30 = 124 bytes.
    EXPECT_EQ(block.mid(124, 28), recordA);
    EXPECT_EQ(SaveBlock(table, 3), QByteArray::fromHex(
        "02000000" "4200" "06000000" "310032003000" "00000000" "00000000" "00000000"));
    platform::BinaryWriter out;
    // Index 6 is one past the last variable, so Save refuses it.
    EXPECT_FALSE(table.Save(out, 6));
}

TEST(VariableBlockEmpty, EmptyTableWritesACountOfZero)
{
    FormulaTable table;
    // An empty table is just a zero count, and loading that count alone succeeds and adds nothing.
    EXPECT_EQ(SaveBlock(table), QByteArray(4, '\0'));
    EXPECT_TRUE(Load(table, QByteArray(4, '\0')));
    EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(VariableBlockTest, SaveClearLoadGivesTheSameTable)
{
    ASSERT_TRUE(table.AddVariable("Flap", "A/2+MatThick // glue", "flap width", 1000, true));
    ASSERT_TRUE(table.AddVariable("Odd", "(", "", 1000, false));
    ASSERT_TRUE(table.AddVariable("Breite", "Flap*2", "Umlaut \u00e4\u00f6", 7, true));
    const QStringList before = Contents(table);
    const QByteArray block = SaveBlock(table);
    table.Clear();
    ASSERT_TRUE(Load(table, block));
    EXPECT_EQ(Contents(table), before);
    // Writing the loaded table again gives the same bytes, so Load keeps every field, including
    // the umlauts and the comment in Flap.
    EXPECT_EQ(SaveBlock(table), block);
    EXPECT_FALSE(table.IsValid(table.FindIndex("Odd")));
    // Breite = Flap*2 = (200/2+3)*2 = 206, with the comment after "//" ignored.
    EXPECT_EQ(table.Evaluate("Breite"), 206.0);
}

TEST_F(VariableBlockTest, LoadKeepsPresentNamesAndAddsNewOnes)
{
    const QByteArray block = Block({{"A", "999", 0}, {"New", "A+1", 1000}, {"New", "5", 1000},
                                    {"Shift", "2", 1000}});
    // A already exists, so its formula "200" stays; the first New is added and the second New
    // skipped; Shift is added although a typed name like it is refused. The result is 6+2 = 8
    // variables.
    ASSERT_TRUE(Load(table, block));
    ASSERT_EQ(table.GetCount(), 8);
    EXPECT_EQ(table.GetFormula(2), "200");
    EXPECT_EQ(table.GetFormula(6), "A+1");
    EXPECT_EQ(table.Evaluate("New"), 201.0);
    EXPECT_EQ(table.GetName(7), "Shift"); // a stored name is kept as it is
}

TEST_F(VariableBlockTest, ImportOverwrites)
{
    ASSERT_TRUE(table.AddVariable("W", "5", "", 1000, false));
    VariableList renames;
    // Overwrite replaces the user's W but leaves the defaults A and PI with their own formulas, so
    // W = A*2 = 400, the count grows only by W, and no renames are listed.
    ASSERT_TRUE(Import(table, Block({{"W", "A*2", 1000}, {"A", "1", 0}, {"PI", "3", 1}}),
                       FormulaTable::MergeOverwrite, renames));
    EXPECT_EQ(table.GetFormula(table.FindIndex("W")), "A*2");
    EXPECT_EQ(table.Evaluate("W"), 400.0);
    EXPECT_EQ(table.GetFormula(table.FindIndex("A")), "200");
    EXPECT_EQ(table.GetCount(), 7);
    EXPECT_EQ(renames.Count(), 0);
}

// Each record replaces the first variable of its name and is appended: a
// name given twice in the block ends as its last record, and the variables
// that use a replaced one see the new formula.
TEST_F(VariableBlockTest, ImportOverwritesInRecordOrder)
{
    ASSERT_TRUE(table.AddVariable("W", "5", "", 1000, false));
    ASSERT_TRUE(table.AddVariable("U", "W+1", "", 1000, true));
    EXPECT_EQ(table.Evaluate("U"), 6.0);
    VariableList renames;
    // Both W records replace the current W and move it to the end, after U and X, so the 8
    // variables before the import end as 9 in the order U, X, W, and U = 2+1 = 3.
    ASSERT_TRUE(Import(table, Block({{"W", "1", 1000}, {"X", "3", 1000}, {"W", "2", 1000}}),
                       FormulaTable::MergeOverwrite, renames));
    ASSERT_EQ(table.GetCount(), 9);
    EXPECT_EQ(table.GetName(6), "U");
    EXPECT_EQ(table.GetName(7), "X");
    EXPECT_EQ(table.GetName(8), "W");
    EXPECT_EQ(table.GetFormula(8), "2");
    EXPECT_EQ(table.Evaluate("U"), 3.0);
}

TEST_F(VariableBlockTest, ImportRenamesAndFormulasFollow)
{
    ASSERT_TRUE(table.AddVariable("V", "1", "", 1000, true));
    VariableList renames;
    // V clashes and becomes S1_V, while W keeps its name but its formula is rewritten to the new
    // name: W = 3+1 = 4. The rename list holds every incoming name, even an unchanged one, in
    // record order.
    ASSERT_TRUE(Import(table, Block({{"W", "V+1", 1000}, {"V", "3", 1000}}),
                       FormulaTable::MergeRename, renames));
    EXPECT_EQ(table.GetFormula(table.FindIndex("W")), "S1_V+1");
    EXPECT_EQ(table.GetFormula(table.FindIndex("S1_V")), "3");
    EXPECT_EQ(table.Evaluate("W"), 4.0);
    ASSERT_EQ(renames.Count(), 2);
    EXPECT_EQ(renames.Name(0), "W");
    EXPECT_EQ(renames.Value(0), "W");
    EXPECT_EQ(renames.Name(1), "V");
    EXPECT_EQ(renames.Value(1), "S1_V");
}

TEST_F(VariableBlockTest, ImportRenameTriesNumberedNames)
{
    ASSERT_TRUE(table.AddVariable("W", "1", "", 1000, true));
    ASSERT_TRUE(table.AddVariable("S1_W", "2", "", 1000, true));
    VariableList renames;
    // W and S1_W are both taken, so the first record becomes S1_W_1; for the second, S1_W_1 is
    // taken too, giving S1_W_2, whose W is read through the first pair.
    ASSERT_TRUE(Import(table, Block({{"W", "10", 1000}, {"W", "W+1", 1000}}),
                       FormulaTable::MergeRename, renames));
    EXPECT_EQ(table.GetFormula(table.FindIndex("S1_W_1")), "10");
    // The second incoming W follows the first rename: pairs are used first to last.
    EXPECT_EQ(table.GetFormula(table.FindIndex("S1_W_2")), "S1_W_1+1");
}

// The prefix comes from a file's title or a component's name; the names
// made with it must read back as one name in a formula.
TEST_F(VariableBlockTest, ImportRenamesIntoNamesThatFormulasRead)
{
    const struct {
        const char* prefix;
        const char* flap;
        const char* glue;
    } cases[] = {
        {"0201_", "_0201_Flap", "_0201_Glue"},              // a leading digit
        {"Component 1_", "Component_1_Flap", "Component_1_Glue"}, // a blank
        {"a-b(c).d_", "a_b_c__d_Flap", "a_b_c__d_Glue"},     // operators and other characters
        {"Lift_", "Li_ft_Flap", "Li_ft_Glue"},               // a keyword inside
        {"S1_", "S1_Flap", "S1_Glue"},
    };
    // A fresh table per case keeps the names from one prefix out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        FormulaTable t;
        ASSERT_TRUE(t.AddDefaultVariables());
        ASSERT_TRUE(t.AddVariable("Flap", "1", "", 1000, true));
        ASSERT_TRUE(t.AddVariable("Glue", "1", "", 1000, true));
        VariableList renames;
        ASSERT_TRUE(Import(t, Block({{"Flap", "A/4", 1000}, {"Glue", "Flap*2", 1000}}), FormulaTable::MergeRename,
                           renames, c.prefix));
        EXPECT_EQ(t.GetFormula(t.FindIndex(c.glue)), QString::fromLatin1(c.flap) + "*2");
        // Glue = Flap*2 with Flap = A/4 = 50, so 100; Flap+1 = 51.
        EXPECT_DOUBLE_EQ(t.Evaluate(c.glue), 100.0); // A = 200
        EXPECT_DOUBLE_EQ(t.Evaluate(QString::fromLatin1(c.flap) + "+1"), 51.0);
    }
}

TEST_F(VariableBlockTest, ImportTakesTheComponentsOverrides)
{
    SpecStandardComponent component;
    // Only the first pairCount pairs count, so Y keeps its block formula and W takes B/2 = 60.
    component.pairCount = 2;
    component.pairs[0] = {"X", "7"};
    component.pairs[1] = {"W", "B/2"};
    component.pairs[2] = {"Y", "9"}; // not in use
    VariableList renames;
    ASSERT_TRUE(Import(table, Block({{"W", "1", 1000}, {"Y", "1", 1000}}),
                       FormulaTable::MergeRename, renames, "C_", &component));
    EXPECT_EQ(table.GetFormula(table.FindIndex("W")), "B/2");
    EXPECT_EQ(table.GetFormula(table.FindIndex("Y")), "1");
    EXPECT_EQ(table.Evaluate("W"), 60.0);
}

TEST_F(VariableBlockTest, ImportInAnyOtherModeAddsNothing)
{
    VariableList renames;
    // MergeNothing still reads the block successfully but adds no variable and lists no rename.
    ASSERT_TRUE(Import(table, Block({{"W", "1", 1000}}), FormulaTable::MergeNothing, renames));
    EXPECT_EQ(table.GetCount(), 6);
    EXPECT_EQ(renames.Count(), 0);
}

// Every cut of a valid block, and blocks whose counts or lengths are out of
// bounds, fail cleanly and change nothing.
TEST_F(VariableBlockTest, DamagedBlocksAreRefused)
{
    const QByteArray good = Block({{"Flap", "A/2", 1000, "d"}, {"W", "Flap+1", 1000}});
    const QStringList before = Contents(table);
    // Every strict prefix of the block, from zero bytes up, must fail both in Load and in Import
    // and leave the reader in a failed state.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        const QByteArray part = good.left(cut);
        platform::BinaryReader in(part);
        EXPECT_FALSE(table.Load(in)) << cut;
        EXPECT_FALSE(in.ok());
        VariableList renames;
        platform::BinaryReader again(part);
        EXPECT_FALSE(table.Import(again, "S_", FormulaTable::MergeRename, renames, nullptr));
        EXPECT_EQ(renames.Count(), 0);
    }
    // Overwrites four bytes at the given offset with the value in little-endian order, as the
    // writer stores int32s.
    auto withInt = [&](qsizetype at, int32_t value) {
        QByteArray bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
        return bytes;
    };
    // Offset 4 is Flap's name length, and offset 16 (4 count, 4 length, 8 bytes of "Flap") is the
    // formula length.
    const QByteArray damaged[] = {
        withInt(0, -1),          // negative count
        withInt(0, 0x7fffffff),  // count beyond the bytes left
        withInt(0, 3),           // one record more than there is
        withInt(4, -2),          // negative name length
        withInt(4, 7),           // odd name length
        withInt(4, 1000000),     // name beyond the bytes left
        withInt(16, 0x40000000), // formula beyond the bytes left (after "Flap")
    };
    for (const QByteArray& bytes : damaged) {
        EXPECT_FALSE(Load(table, bytes)) << bytes.toHex().toStdString();
    }
    // 70000 records of five zero int32s need exactly these 20 bytes each, so the bytes cover the
    // count, yet Load is expected to fail.
    platform::BinaryWriter huge;
    huge.writeInt32(70000);
    huge.writeBytes(QByteArray(70000 * 20, '\0'));
    EXPECT_FALSE(Load(table, huge.data()));
    // After all the failed loads and imports, the table must match what it was before them.
    EXPECT_EQ(Contents(table), before);
}

} // namespace
