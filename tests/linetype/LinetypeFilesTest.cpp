/*
 * Tests how LinetypeTable builds its records from a factory profile and a user profile inside a
 * temporary environment, and how it writes them back. Load reads the factory sections first and
 * then lets each user section override only the keys it names. Save writes only what differs from
 * the factory, in sections with indented keys, and leaves an unchanged user file untouched. The
 * cases cover named special sections, deleted line types, decimal precision, encodings, quoting,
 * broken input drawn through DisplayList, and checks on the shipped factory file. Every test loads
 * through the fixture's table, whose special names are registered before any Load.
 */
#include "display/DisplayList.h"
#include "linetype/LinetypeTable.h"
#include "platform/Prompt.h"

#include "common/TempDir.h"
#include "common/DisplayTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::rgb;

class LinetypeFilesTest : public testing::Test {
protected:
    LinetypeFilesTest()
    {
        // Registers the special names so that named sections such as [Highlight] resolve to
        // special line type numbers when Load reads them.
        displaytest::RegisterSpecialNames(table);
    }

    // Both profiles live under the environment's directory, the factory one as .ini and the user
    // one as .cfg. UserPath gives the full path for file-system checks; UserFile gives the raw
    // bytes for exact comparison.
    void WriteDefaults(const QByteArray& text) { env.dir().write(QStringLiteral("app/Defaults/linetypes.ini"), text); }
    void WriteUser(const QByteArray& text) { env.dir().write(QStringLiteral("app/Config/linetypes.cfg"), text); }
    QString UserPath() const { return env.dir().file(QStringLiteral("app/Config/linetypes.cfg")); }
    QByteArray UserFile() const { return env.dir().read(QStringLiteral("app/Config/linetypes.cfg")); }

    // env is declared before table, so the environment is built before the table and outlives it.
    test::ScopedTestEnvironment env;
    LinetypeTable table;
};

// Four numbered rule sections and two named display sections. The hex colours are in both upper
// and lower case, and a blank line separates only the first section, so both layouts must load.
const QByteArray kFactory = "[1]\n"
                            "name=Cut\n"
                            "color=#FF0000\n"
                            "\n"
                            "[3]\n"
                            "name=Crease\n"
                            "width=2\n"
                            "color=#00ff00\n"
                            "[5]\n"
                            "name=Perforation\n"
                            "style=dash\n"
                            "[8]\n"
                            "name=Wave\n"
                            "type=wave\n"
                            "subtype_1=1\n"
                            "data_1=4\n"
                            "data_2=1.125\n"
                            "[Highlight]\n"
                            "color=#FFFF00\n"
                            "[selected]\n"
                            "color=#FF0000\n";

TEST_F(LinetypeFilesTest, FactorySectionsFillInTheDefaults)
{
    // Section [1] gives only a colour, so every other field takes its default. In [7] the type and
    // style are spelled in mixed case ("Tear", "DashDot").
    WriteDefaults("[1]\ncolor=#FF0000\n[7]\ntype=Tear\nstyle=DashDot\ndata_1=5\ndata_2=2\ndata_3=45\nsubtype_1=1\n");
    table.Load();
    const Linetype* cut = table.Find(1);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->kind, LinetypeKind::Standard);
    EXPECT_EQ(cut->style, LinetypeStyle::Solid);
    EXPECT_EQ(cut->width, 1);
    EXPECT_EQ(cut->colour, rgb(255, 0, 0));
    // With no name key, the name is the section number as text.
    EXPECT_EQ(cut->name, QStringLiteral("1"));
    EXPECT_EQ(cut->subtype1, -1);
    const Linetype* tear = table.Find(7);
    ASSERT_NE(tear, nullptr);
    EXPECT_EQ(tear->kind, LinetypeKind::Tear);
    EXPECT_EQ(tear->style, LinetypeStyle::DashDot);
    EXPECT_EQ(tear->data3, 45.0);
    EXPECT_EQ(tear->subtype1, 1);
    // Load makes pens for the live records, but the factory copy returned by FindDefault has none.
    EXPECT_TRUE(tear->selectedPen.has_value());
    ASSERT_NE(table.FindDefault(7), nullptr);
    EXPECT_FALSE(table.FindDefault(7)->normalPen.has_value());
}

TEST_F(LinetypeFilesTest, SpecialLineTypesAreReadOnlyUnderTheirNames)
{
    // [HighLight] is matched whatever its case, and its name key does not change its symbolic
    // name. [1000], [-4] and the unknown [nosuchname] are dropped, while [0] is a valid number.
    WriteDefaults("[HighLight]\ncolor=#FFFF00\nname=Hi\n[1000]\ncolor=#0000FF\n[-4]\nname=x\n[nosuchname]\nname=y\n[0]\nname=zero\n");
    table.Load();
    const Linetype* highlight = table.Find(SpecialLinetype::Highlight);
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->colour, rgb(255, 255, 0));
    EXPECT_EQ(highlight->kind, LinetypeKind::Display);
    ASSERT_NE(highlight->symbolic, nullptr);
    EXPECT_EQ(highlight->symbolic->name, QStringLiteral("highlight"));
    ASSERT_NE(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(0)->name, QStringLiteral("zero"));
    // Two records remain in the range: the highlight and line type 0.
    EXPECT_EQ(std::distance(table.LinetypesBegin(), table.LinetypesEnd()), 2);
}

TEST_F(LinetypeFilesTest, UserSectionChangesOnlyWhatItNamesAndIsSavedAsThatDifference)
{
    WriteDefaults(kFactory);
    // The user file changes only the width of 1 and data_2 of 8; every other value of those line
    // types comes from the factory.
    WriteUser("[1]\nwidth=3\n[8]\ndata_2=2.5\n");
    table.Load();
    const Linetype* cut = table.Find(1);
    EXPECT_EQ(cut->width, 3);
    EXPECT_EQ(cut->colour, rgb(255, 0, 0));
    EXPECT_EQ(cut->name, QStringLiteral("Cut"));
    const Linetype* wave = table.Find(8);
    EXPECT_EQ(wave->kind, LinetypeKind::Wave);
    EXPECT_EQ(wave->subtype1, 1);
    EXPECT_EQ(wave->data1, 4.0);
    EXPECT_EQ(wave->data2, 2.5);

    table.SetCurrent(1);
    // Setting the factory name again leaves no difference for 1.
    table.SetCurrentName(QStringLiteral("Cut")); // unchanged: still the same difference
    // With the user file removed, the expected output shows that Save rebuilds the file from the
    // table's differences rather than editing the old file.
    QFile::remove(UserPath());
    table.SetCurrent(3);
    table.SetCurrentName(QStringLiteral("Crease rule"));
    ASSERT_TRUE(table.Save());
    // Sections come in number order, keys are indented by one space, and each section ends with a
    // blank line. Data that matches a short decimal is printed with two places (2.5 becomes 2.50).
    EXPECT_EQ(UserFile(), QByteArray("[1]\n width=3\n\n"
                                     "[3]\n name=Crease rule\n\n"
                                     "[8]\n data_2=2.50\n\n"));
}

TEST_F(LinetypeFilesTest, DeletedFactoryLineTypesStayDeleted)
{
    WriteDefaults(kFactory);
    // A deleted=1 section hides factory line type 5 from Find.
    WriteUser("[5]\ndeleted=1\n");
    table.Load();
    EXPECT_EQ(table.Find(5), nullptr);
    table.SetCurrent(1);
    table.SetCurrentName(QStringLiteral("Knife"));
    ASSERT_TRUE(table.Save());
    // Save writes the deletion marker again, so 5 stays hidden after the reload below.
    EXPECT_EQ(UserFile(), QByteArray("[1]\n name=Knife\n\n[5]\n deleted=1\n\n"));
    table.Load();
    EXPECT_EQ(table.Find(5), nullptr);
    EXPECT_EQ(table.Find(1)->name, QStringLiteral("Knife"));
}

TEST_F(LinetypeFilesTest, NewAndRetypedLineTypesAreWrittenWhole)
{
    WriteDefaults(kFactory);
    table.Load();
    // Line type 20 has no factory section, so its section below carries every field. AddLinetype
    // makes it current, which is why the Set calls that follow apply to it.
    table.AddLinetype(20, LinetypeStyle::Dot, 2, rgb(1, 2, 3));
    table.SetCurrentTypeAndSubtypes(LinetypeKind::Mixed, 1, 3);
    table.SetCurrentData(2, 1, 0);
    table.SetCurrentName(QStringLiteral("Mixed"));
    // Retyping factory line type 5 writes its type, subtype and data, but not its unchanged name
    // or style.
    table.SetCurrent(5);
    table.SetCurrentTypeAndSubtypes(LinetypeKind::Tear, 1, -1);
    table.SetCurrentData(5, 2, 30);
    table.SetCurrent(SpecialLinetype::Highlight);
    table.SetCurrentName(QStringLiteral("Hover"));
    ASSERT_TRUE(table.Save());
    // Zero data and a subtype of -1 are left out: 20 has no data_3, and 5 has no subtype_2. The
    // named special section comes after the numbered ones.
    EXPECT_EQ(UserFile(), QByteArray("[5]\n type=tear\n subtype_1=1\n data_1=5.00\n data_2=2.00\n data_3=30.00\n\n"
                                     "[20]\n name=Mixed\n style=dot\n width=2\n color=#010203\n type=mixed\n"
                                     " subtype_1=1\n subtype_2=3\n data_1=2.00\n data_2=1.00\n\n"
                                     "[highlight]\n name=Hover\n\n"));
    // A second table, prepared as the fixture prepares its own, reads the saved file back;
    // SameValues must hold for each changed line type.
    LinetypeTable again;
    displaytest::RegisterSpecialNames(again);
    again.Load();
    for (int number : {5, 20, SpecialLinetype::Highlight})
        EXPECT_TRUE(again.Find(number)->SameValues(*table.Find(number))) << number;
}

// Data values keep every decimal they were read or set with.
TEST_F(LinetypeFilesTest, DataValuesKeepTheirPrecision)
{
    // The factory data_1 carries nine decimals, and the user file changes only the width.
    WriteDefaults("[8]\ntype=wave\nsubtype_1=1\ndata_1=4.123456789\ndata_2=1.125\n");
    WriteUser("[8]\nwidth=2\n");
    table.Load();
    EXPECT_EQ(table.Find(8)->data1, 4.123456789);
    EXPECT_EQ(table.Find(8)->data2, 1.125);
    table.SetCurrent(8);
    // 0.1 + 0.2 is not exactly 0.3 as a double. Its shortest round-trip text, 0.30000000000000004,
    // is what gets written, while data_2 still equals the factory value and is left out.
    table.SetCurrentData(0.1 + 0.2, 1.125, 0);
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(UserFile(), QByteArray("[8]\n width=2\n data_1=0.30000000000000004\n\n"));
    table.Load();
    EXPECT_EQ(table.Find(8)->data1, 0.1 + 0.2);
    EXPECT_EQ(table.Find(8)->data2, 1.125);
}

TEST_F(LinetypeFilesTest, StartUpDoesNotRewriteTheUserFile)
{
    WriteDefaults(kFactory);
    // Redundant and ignored entries the program would not write itself.
    const QByteArray user = "; kept as it is\n[1]\nwidth=3\ncolor=#FF0000\n[-2]\nname=ignored\n";
    WriteUser(user);
    // The timestamp is taken before Load, so an unchanged time shows that the file was not
    // rewritten.
    const QDateTime written = QFileInfo(UserPath()).lastModified();
    table.Load();
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(UserFile(), user);
    EXPECT_EQ(QFileInfo(UserPath()).lastModified(), written);

    // Without a user file and without differences none is made.
    QFile::remove(UserPath());
    // With no user file and no differences, Save succeeds without creating one.
    table.Load();
    ASSERT_TRUE(table.Save());
    EXPECT_FALSE(QFileInfo::exists(UserPath()));
}

TEST_F(LinetypeFilesTest, UnwritableUserFileIsReported)
{
    WriteDefaults(kFactory);
    table.Load();
    table.SetCurrent(1);
    table.SetCurrentName(QStringLiteral("Knife"));
    // Creating linetypes.cfg/blocked makes linetypes.cfg a directory, so the user file cannot be
    // opened for writing.
    QDir().mkpath(env.dir().file(QStringLiteral("app/Config/linetypes.cfg/blocked")));
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    // The prompt stays installed while scoped lives, so Save's message lands in the scripted
    // prompt, which answers Ok.
    auto scoped = platform::installPrompt(prompt);
    EXPECT_FALSE(table.Save());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("Cannot create file: \n")));
    // Exactly one message is shown, naming the file it could not create; the name change stays in
    // memory although the save failed.
    EXPECT_TRUE(prompt.texts()[0].endsWith(QStringLiteral("linetypes.cfg")));
    EXPECT_EQ(table.Find(1)->name, QStringLiteral("Knife"));
}

TEST_F(LinetypeFilesTest, NamesOutsideTheCodePageSurviveASave)
{
    WriteDefaults(kFactory);
    table.Load();
    table.SetCurrent(3);
    // The name holds characters outside the code page and a newline.
    const QString name = QStringLiteral("Rill \u0141\u00f3d\u017a \u6298\u308a\nzwei");
    table.SetCurrentName(name);
    ASSERT_TRUE(table.Save());
    // The saved file begins with the UTF-8 byte order mark EF BB BF.
    EXPECT_TRUE(UserFile().startsWith("\xEF\xBB\xBF"));
    table.Load();
    // The newline comes back as a space.
    EXPECT_EQ(table.Find(3)->name, QStringLiteral("Rill \u0141\u00f3d\u017a \u6298\u308a zwei"));
}

// A user file in the code page (the lone 0xE9 is not UTF-8) names line type
// 3 "\u00ca\u2030", whose bytes CA 89 alone are the UTF-8 of another letter.
// Once line type 5 is named as the factory names it again, the name of 3 is
// all the file holds beyond ASCII: it is written as UTF-8 and reads back.
TEST_F(LinetypeFilesTest, ACodePageNameThatLooksLikeUtf8SurvivesASave)
{
    WriteDefaults(kFactory);
    // The user file also renames 5, so the file contains more than the one non-ASCII name.
    WriteUser("[3]\nname=\xCA\x89\n[5]\nname=Perfor\xE9\n");
    table.Load();
    EXPECT_EQ(table.Find(3)->name, QStringLiteral("\u00ca\u2030"));
    EXPECT_EQ(table.Find(5)->name, QStringLiteral("Perfor\u00e9"));
    table.SetCurrent(5);
    table.SetCurrentName(QStringLiteral("Perforation"));
    // Once 5 matches the factory again, its section disappears. The name of 3 is written with the
    // byte order mark as C3 8A and E2 80 B0, so the reload reads it as UTF-8.
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(UserFile(), QByteArray("\xEF\xBB\xBF[3]\n name=\xC3\x8A\xE2\x80\xB0\n\n"));
    table.Load();
    EXPECT_EQ(table.Find(3)->name, QStringLiteral("\u00ca\u2030"));
}

// The profile reader trims values and drops a pair of quotes around them.
TEST_F(LinetypeFilesTest, NamesInQuotesOrWithOuterSpacesSurviveASave)
{
    WriteDefaults(kFactory);
    // The reader drops the outer pair of quotes, so ""Crease"" loads as "Crease" with one pair of
    // quotes.
    WriteUser("[3]\nname=\"\"Crease\"\"\n");
    table.Load();
    EXPECT_EQ(table.Find(3)->name, QStringLiteral("\"Crease\""));
    table.SetCurrent(1);
    table.SetCurrentName(QStringLiteral("Knife")); // the file is written again
    ASSERT_TRUE(table.Save());
    table.Load();
    EXPECT_EQ(table.Find(3)->name, QStringLiteral("\"Crease\""));

    // Outer quotes of either kind, outer spaces, an unbalanced quote, and an empty quoted pair
    // must each read back unchanged, even though the reader trims and unquotes values.
    const QString names[] = {QStringLiteral("\"Crease\""), QStringLiteral("'Cut'"), QStringLiteral(" padded "),
                             QStringLiteral("\"half"), QStringLiteral("'mixed\""), QStringLiteral("\"\"")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        table.SetCurrent(3);
        table.SetCurrentName(name);
        ASSERT_TRUE(table.Save());
        table.Load();
        EXPECT_EQ(table.Find(3)->name, name);
    }
}

// A broken file still loads: bad values fall back to the defaults, and every
// line type draws in mode 2 without looping.
TEST_F(LinetypeFilesTest, PathologicalFileLoadsWithDefaultsAndDraws)
{
    // The factory file has text before any section, bad widths and colours, an unknown style, an
    // empty type, zero and extreme data, nan, subtypes that name missing line types, an unclosed
    // header, an empty header, and a width beyond int range.
    WriteDefaults("garbage before any section\n"
                  "[1]\nwidth=-7\ncolor=red\nstyle=zigzag\ntype=\n"
                  "[2]\ntype=wave\ndata_1=0\ndata_2=0\nsubtype_1=99\n"
                  "[3]\ntype=tear\ndata_1=-5\ndata_2=0\ndata_3=nan\nsubtype_1=1\n"
                  "[4]\ntype=mixed\ndata_1=1e-300\ndata_2=1e-300\nsubtype_1=1\nsubtype_2=77\n"
                  "[5]\ntype=wave\ndata_1=1e308\ndata_2=1e-308\nsubtype_1=1\n"
                  "[6]\ntype=tear\ndata_1=2\ndata_2=1\ndata_3=1e300\nsubtype_1=-1\n"
                  "[7\nname=unclosed\n"
                  "[]\nwidth=4\n"
                  "[8]\nwidth=99999999999\n");
    // In the user file, negative widths must not replace the factory width, and line type 9 is
    // marked deleted although the factory file has no such section.
    WriteUser("[1]\nwidth=-3\n[9]\ndeleted=1\n[highlight]\nwidth=-1\n");
    table.Load();
    // The bad widths (-7 in the factory, -3 from the user) end as 1. The colour "red" is not hex,
    // so it gives 0, and the empty type gives kind 0.
    EXPECT_EQ(table.Find(1)->width, 1);
    EXPECT_EQ(table.Find(1)->colour, 0u);
    EXPECT_EQ(table.Find(1)->kind, 0);
    // data_3=nan loads as 0.
    EXPECT_EQ(table.Find(3)->data3, 0.0);
    EXPECT_EQ(table.Find(SpecialLinetype::Highlight)->width, 1);

    // The returned object is held in linked while the lists below draw with this table.
    auto linked = DisplayList::InstallLinetypeTable(table);
    for (auto it = table.LinetypesBegin(); it != table.LinetypesEnd(); ++it) {
        DisplayList list;
        // Each line type draws a long line and an arc in the special line type mode. The checks
        // stop a bad pattern from producing no output, running away in node count, or yielding
        // non-finite coordinates.
        list.Begin(it->first, 0, 10, 2.0);
        list.AddLine({0, 0}, {1000, 0});
        list.AddArc({0, 0}, {50, 0}, {50, 0});
        list.End();
        list.Regenerate(DisplayMode::SpecialLineTypes);
        for (const DisplayFigure& f : list.Figures()) {
            EXPECT_FALSE(f.output.empty()) << it->first;
            EXPECT_LT(f.output.size(), 1000000u) << it->first;
            for (const OutputNode& n : f.output)
                ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y)) << it->first;
        }
    }
}

// A colour in the user's file that is none read as black: the cut rules
// vanished on the black screen. The factory colour stays instead.
TEST_F(LinetypeFilesTest, AUserColourThatIsNoneKeepsTheFactoryColour)
{
    WriteDefaults("[1]\ncolor=#FFFFFF\n[3]\ncolor=#FF0000\n[5]\ncolor=#FFFF00\n[7]\ncolor=#0000FF\n");
    // #ZZ, an empty value and "yellow" are not colours, so the factory colour stays. #00ff40 is a
    // valid colour in lower case.
    WriteUser("[1]\ncolor=#ZZ\n[3]\ncolor=\n[5]\ncolor=yellow\n[7]\ncolor=#00ff40\n");
    table.Load();
    // Colours as Windows keeps them: red + 256 green + 65536 blue.
    EXPECT_EQ(table.Find(1)->colour, 0xFFFFFFu);
    // Factory #FF0000 is red 255, green 0, blue 0, which gives 0x0000FF.
    EXPECT_EQ(table.Find(3)->colour, 0x0000FFu);
    // Factory #FFFF00 gives 255 + 256 × 255 = 0x00FFFF.
    EXPECT_EQ(table.Find(5)->colour, 0x00FFFFu);
    // #00ff40 has red 0, green 0xFF and blue 0x40, so the stored value is 0x40FF00.
    EXPECT_EQ(table.Find(7)->colour, 0x40FF00u); // a true colour, in small letters, is taken
}

// The shipped factory file: every special line type has its section, and
// every pattern refers to line types that exist.
TEST_F(LinetypeFilesTest, ShippedFactoryFileIsComplete)
{
    // Reads the factory profile from the source tree, not from a test string.
    QFile shipped(QStringLiteral(MORVEK_SOURCE_DIR "/Defaults/linetypes.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    WriteDefaults(shipped.readAll());
    table.Load();
    // Each registered special line type must be present, with its registered kind and a name that
    // is not empty.
    for (const SpecialLinetype::Registration& r : SpecialLinetype::Registrations()) {
        const Linetype* t = table.Find(r.number);
        ASSERT_NE(t, nullptr) << r.name;
        EXPECT_EQ(t->kind, r.kind) << r.name;
        EXPECT_FALSE(t->name.isEmpty()) << r.name;
    }
    for (int rule : {1, 3, 5})
        EXPECT_EQ(table.Find(rule)->kind, LinetypeKind::Standard) << rule;
    int patterns = 0;
    for (auto it = table.LinetypesBegin(); it != table.LinetypesEnd(); ++it) {
        const Linetype& t = it->second;
        // kind is a set of bits, and only the pattern kinds are checked here.
        if (!(t.kind & (LinetypeKind::Wave | LinetypeKind::Tear | LinetypeKind::Mixed)))
            continue;
        ++patterns;
        // A pattern's subtypes must name line types that exist, and its first two data values must
        // be positive; the shipped file must contain at least three such patterns.
        EXPECT_NE(table.Find(t.subtype1), nullptr) << it->first;
        if (t.kind == LinetypeKind::Mixed) {
            EXPECT_NE(table.Find(t.subtype2), nullptr) << it->first;
        }
        EXPECT_GT(t.data1, 0.0) << it->first;
        EXPECT_GT(t.data2, 0.0) << it->first;
    }
    EXPECT_GE(patterns, 3);
    // Loading and saving it unchanged writes nothing.
    ASSERT_TRUE(table.Save());
    EXPECT_FALSE(QFileInfo::exists(UserPath()));
}

// The selection colours must stand out on every rule they can be drawn over:
// a selected crease or partial cut has to look different from one that is not.
TEST_F(LinetypeFilesTest, ShippedSelectionColoursDifferFromEveryRuleColour)
{
    QFile shipped(QStringLiteral(MORVEK_SOURCE_DIR "/Defaults/linetypes.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    WriteDefaults(shipped.readAll());
    table.Load();
    // Euclidean distance in RGB; 100 is about two fifths of one channel's
    // full range, far more than red against light red (#FF0000, #FF4040: 90).
    const auto distance = [](platform::ColorRef a, platform::ColorRef b) {
        double sum = 0;
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            sum += d * d;
        }
        return std::sqrt(sum);
    };
    constexpr double kClearly = 100.0;
    const Linetype* selected = table.Find(SpecialLinetype::Selected);
    const Linetype* highSelect = table.Find(SpecialLinetype::HighSelect);
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(highSelect, nullptr);
    EXPECT_GE(distance(selected->colour, highSelect->colour), kClearly);
    int rules = 0;
    for (auto it = table.LinetypesBegin(); it != table.LinetypesEnd(); ++it) {
        const Linetype& t = it->second;
        // Display kinds are not rules, so the selection colours need not differ from them.
        if (t.kind == LinetypeKind::Display)
            continue;
        ++rules;
        EXPECT_GE(distance(selected->colour, t.colour), kClearly) << "selected over " << it->first;
        EXPECT_GE(distance(highSelect->colour, t.colour), kClearly) << "high_select over " << it->first;
    }
    // Guards against the loop passing because there was nothing to compare.
    EXPECT_GT(rules, 0);
}

} // namespace
