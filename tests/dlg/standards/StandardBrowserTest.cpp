// The standards browser: reading a standard's dimensions, the remembered
// values, what can be chosen with and without a drawing, the catalogue's
// editing, and its window's clicks.
#include "dlg/standards/StandardBrowser.h"
#include "dlg/standards/StandardBrowserDlg.h"
#include "dlg/standards/StandardEntryDlg.h"

#include "StandardEditingFixture.h"
#include "dlg/common/OneValue.h"
#include "common/LanguageTestSupport.h"
#include "common/TempDir.h"
#include "document/MorvekDoc.h"
#include "exchange/native/StandardDimensions.h"
#include "exchange/native/StandardTable.h"
#include "options/Options.h"
#include "platform/ProfileFile.h"
#include "platform/Prompt.h"
#include "standards/CatalogueSource.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace dlg {
namespace {

using platform::PromptResult;
using standards::BoxDimensions;
using standards::StandardChoice;

// Positions in the fixture catalogue.
constexpr int kBoxes = 0;  // a folder
// Each index must equal what AddEntry returns in the fixture's constructor, which checks it there;
// Tray and Lid both name kBoxes as parent, so they sit inside the folder.
constexpr int kBroken = 1; // a standard whose file is missing
constexpr int kTray = 2;   // boxes\tray.n: A 100, B 50, H 30, MatThick 0.4
constexpr int kLid = 3;    // lid.nst: 10, 20, 30, 1

// Every test starts from a temporary catalogue at cat/std.sif with four entries, a drawing at
// cat/boxes/tray.n and a table at cat/lid.nst; the browser is opened over that file only when a
// test calls Open.
class StandardBrowserTest : public testing::Test {
protected:
    // The constructor body runs after all members are built, so dir() already names the
    // environment's temporary folder.
    StandardBrowserTest()
    {
        CMorvekDoc tray;
        // The dimensions are stored as variable formulas in the drawing; reading the standard must
        // turn them back into the numbers 100, 50, 30 and 0.4.
        const std::pair<const char*, const char*> values[] = {{"A", "100"}, {"B", "50"}, {"H", "30"}, {"MatThick", "0.4"}};
        for (const auto& [name, formula] : values)
            EXPECT_TRUE(tray.GetDrawing().Variables().SetFormula(QString::fromLatin1(name), QString::fromLatin1(formula), QString()));
        // The catalogue records this file as "boxes\\tray.n", with a backslash and relative to
        // cat/, so the browser must resolve stored paths against the catalogue's folder.
        dir().write(QStringLiteral("cat/boxes/tray.n"), tray.WriteFile());
        SpecStandardTable lid;
        lid.A = 10;
        lid.B = 20;
        lid.H = 30;
        lid.MatThick = 1;
        dir().write(QStringLiteral("cat/lid.nst"), lid.Write());

        StandardCatalogue catalogue;
        EXPECT_EQ(catalogue.AddEntry(QStringLiteral("Boxes"), {}, {}, -1, CatalogueEntry::Folder), kBoxes);
        // missing.n is never written, so selecting this entry gives a file that cannot be read.
        EXPECT_EQ(catalogue.AddEntry(QStringLiteral("Broken"), QStringLiteral("missing.n"), {}, -1, 0), kBroken);
        EXPECT_EQ(catalogue.AddEntry(QStringLiteral("Tray"), QStringLiteral("boxes\\tray.n"), {}, kBoxes, 0), kTray);
        EXPECT_EQ(catalogue.AddEntry(QStringLiteral("Lid"), QStringLiteral("lid.nst"), {}, kBoxes, 2), kLid);
        QString error;
        // Streaming the error text into the expectation shows why a save failed in the test
        // output.
        EXPECT_TRUE(catalogue.SaveSif(Catalogue(), &error)) << error.toStdString();
    }
    const test::TempDir& dir() const { return env_.dir(); }
    QString Catalogue() const { return dir().file(QStringLiteral("cat/std.sif")); }
    // emplace destroys any earlier browser, so a test can reopen several times; each browser gets
    // &options_ and memory_, so remembered values and picked origins outlive it between openings
    // within one test.
    StandardBrowser& Open(bool withDocument, bool useSecondary = true)
    {
        browser_.emplace(&options_, memory_, useSecondary);
        browser_->Open({Catalogue(), {}}, withDocument);
        return *browser_;
    }
    // Tests read the file back instead of asking the browser, so they check what was actually
    // written.
    StandardCatalogue OnDisk() const { return OnDiskAt(Catalogue()); }
    static StandardCatalogue OnDiskAt(const QString& path)
    {
        StandardCatalogue catalogue;
        QString error;
        // A load failure only marks the test failed; the possibly empty catalogue is still
        // returned.
        EXPECT_TRUE(catalogue.LoadSif(path, &error));
        return catalogue;
    }

    // Member order matters: language_ is built from env_, and browser_ is declared after options_
    // and memory_, so it is destroyed before the objects it was given.
    test::ScopedTestEnvironment env_;
    test::ScopedLanguage language_{env_, test::EnglishTexts()};
    COptions options_;
    BrowserMemory memory_;
    std::optional<StandardBrowser> browser_;
    // The scripted prompt records every message text shown and answers from values queued with
    // push.
    platform::ScriptedPrompt prompt_;
    // The guard keeps the scripted prompt installed for the fixture's whole life and restores the
    // previous one when the fixture is destroyed.
    platform::ScopedOverride<platform::Prompt*> promptGuard_ = platform::installPrompt(prompt_);
};

// Selecting an entry fills browser.dimensions; Merge and the secondary box are offered for a plain
// drawing but not for Lid.
TEST_F(StandardBrowserTest, ReadsTheDimensionsOfADrawingAndOfAnExtendedStandard)
{
    StandardBrowser& browser = Open(true);
    browser.Select(kTray);
    EXPECT_EQ(browser.dimensions, (BoxDimensions{100, 50, 30, 0.4}));
    EXPECT_TRUE(browser.MergeEnabled());
    EXPECT_TRUE(browser.SecondaryBoxEnabled());
    // An extended standard can only be loaded.
    browser.Select(kLid);
    EXPECT_EQ(browser.dimensions, (BoxDimensions{10, 20, 30, 1}));
    EXPECT_FALSE(browser.MergeEnabled());
    EXPECT_FALSE(browser.SecondaryBoxEnabled());
    EXPECT_FALSE(browser.Merge());
    // Exactly one message is expected, so selecting Lid and checking the enabled states showed
    // nothing to the user.
    EXPECT_EQ(prompt_.texts(), QStringList{Translate(StandardBrowser::kTextNoStandardChosen)});
    // A file that cannot be read keeps what was shown; a folder too.
    browser.Select(kBroken);
    // The missing file and the folder leave Lid's {10, 20, 30, 1} in place rather than zeroing
    // them.
    EXPECT_EQ(browser.dimensions, (BoxDimensions{10, 20, 30, 1}));
    browser.Select(kBoxes);
    EXPECT_FALSE(browser.MergeEnabled());
}

// The reader is given raw bytes: plain text, and the first third of a real drawing, are both
// refused.
TEST_F(StandardBrowserTest, TheDimensionReaderRefusesWhatIsNoStandard)
{
    const QByteArray drawing = dir().read(QStringLiteral("cat/boxes/tray.n"));
    EXPECT_FALSE(native::ReadStandardDimensions(QByteArray("just text")));
    EXPECT_FALSE(native::ReadStandardDimensions(drawing.left(drawing.size() / 3)));
    // extended starts true so the assertion proves the reader actually wrote false for a plain
    // drawing.
    bool extended = true;
    ASSERT_TRUE(native::ReadStandardDimensions(drawing, &extended));
    EXPECT_FALSE(extended);
}

// A value remembered in the options replaces the file's value when the standard is selected; Load
// then stores the shown values, edits included, under the same stored path.
TEST_F(StandardBrowserTest, RememberedValuesReplaceTheFilesAndLoadWritesTheShownOnes)
{
    ASSERT_TRUE(options_.WriteStandardBox(QStringLiteral("boxes\\tray.n"), 300, 200, 100, 0.5));
    StandardBrowser& browser = Open(true);
    browser.Select(kTray);
    EXPECT_EQ(browser.dimensions, (BoxDimensions{300, 200, 100, 0.5}));
    browser.dimensions.a = 310;
    const std::optional<StandardChoice> choice = browser.Load();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->action, StandardChoice::Action::Load);
    // The choice carries the absolute path: the stored "boxes\\tray.n" resolved against the
    // catalogue's folder.
    EXPECT_EQ(choice->file, dir().file(QStringLiteral("cat/boxes/tray.n")));
    EXPECT_EQ(choice->dimensions, (BoxDimensions{310, 200, 100, 0.5}));
    BoxDimensions stored;
    ASSERT_TRUE(options_.ReadStandardBox(QStringLiteral("boxes\\tray.n"), stored.a, stored.b, stored.h, stored.matThick));
    EXPECT_EQ(stored, choice->dimensions);
    // Merge remembers nothing.
    browser.dimensions.a = 999;
    ASSERT_TRUE(browser.Merge());
    ASSERT_TRUE(options_.ReadStandardBox(QStringLiteral("boxes\\tray.n"), stored.a, stored.b, stored.h, stored.matThick));
    // Merge ran with a = 999, yet the stored a is still the 310 that Load wrote.
    EXPECT_EQ(stored.a, 310);
}

// A remembered line that holds fewer than four values (written by hand or
// cut short) replaces only the values it holds; the others stay the file's.
TEST_F(StandardBrowserTest, AShortRememberedLineKeepsTheFilesOtherValues)
{
    // The profile line is written directly with only A and B, so the expected result is {300, 200,
    // 30, 0.4}: the first two values come from the line and H and MatThick from tray.n.
    ASSERT_TRUE(platform::writePrivateProfileString(QStringLiteral("STANDARD"), QStringLiteral("boxes\\tray.n"),
                                                    QStringLiteral("(300.000000),(200.000000)"),
                                                    QStringLiteral("C:\\Standards.ini")));
    StandardBrowser& browser = Open(true);
    browser.Select(kTray);
    EXPECT_EQ(browser.dimensions, (BoxDimensions{300, 200, 30, 0.4}));
}

// Both nothing selected (-1) and a folder count as no standard chosen.
TEST_F(StandardBrowserTest, LoadWithoutAStandardSays433UnlessDoubleClicked)
{
    for (const int selected : {-1, kBoxes}) {
        StandardBrowser& browser = Open(true);
        browser.Select(selected);
        // The counts are taken per pass, so each pass checks only its own messages.
        const qsizetype told = prompt_.texts().size();
        // Load(true), the double-click form, refuses without a message; plain Load adds exactly
        // one.
        EXPECT_FALSE(browser.Load(true));
        EXPECT_EQ(prompt_.texts().size(), told);
        EXPECT_FALSE(browser.Load());
        EXPECT_EQ(prompt_.texts().size(), told + 1);
    }
    EXPECT_EQ(prompt_.texts().back(), Translate(StandardBrowser::kTextNoStandardChosen));
}

// Without a drawing, Merge, the secondary origin and picking an origin are all refused without any
// message, while Load still gives a choice.
TEST_F(StandardBrowserTest, WithoutADrawingOnlyLoadWorks)
{
    StandardBrowser& browser = Open(false);
    browser.Select(kTray);
    EXPECT_FALSE(browser.MergeEnabled());
    EXPECT_FALSE(browser.SecondaryBoxEnabled());
    browser.SetSecondary(true);
    // SetSecondary(true) is ignored, so the flag never turns on while there is no drawing.
    EXPECT_FALSE(browser.secondary);
    EXPECT_FALSE(browser.Merge());
    EXPECT_FALSE(browser.PickOrigin());
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_TRUE(browser.Load());
}

// The third constructor argument decides whether the secondary origin can be used at all; when it
// is false, neither the flag nor the typed origin reaches the choice.
TEST_F(StandardBrowserTest, TheSecondaryOriginFollowsUseSecondaryRelativity)
{
    for (const bool use : {true, false}) {
        SCOPED_TRACE(use);
        StandardBrowser& browser = Open(true, use);
        browser.Select(kTray);
        browser.OriginX() = QStringLiteral("10.000000");
        browser.SetSecondary(true);
        EXPECT_EQ(browser.secondary, use);
        EXPECT_EQ(browser.OriginFieldsEnabled(), use);
        const std::optional<StandardChoice> choice = browser.Merge();
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->secondary, use);
        // With use false the choice's originX is empty even though the field holds "10.000000".
        EXPECT_EQ(choice->originX, use ? QStringLiteral("10.000000") : QString());
    }
    // The pick remembers the catalogue; the point picked comes back as the
    // origin of the next opening.
    StandardBrowser& browser = Open(true);
    // PickOrigin ends the browser with a pick request and stores the catalogue source in
    // memory_.pickCatalogue, so the next opening can return to it.
    const std::optional<StandardChoice> pick = browser.PickOrigin();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->action, StandardChoice::Action::PickOrigin);
    EXPECT_EQ(memory_.pickCatalogue.path, Catalogue());
    // The picked point goes into memory_; the dialog built on the next opening shows it with six
    // decimals in fields 4 and 5 (origin X and Y).
    TakePickedOrigin(memory_, 10, 20);
    StandardBrowser& again = Open(true);
    CStandardDlg dialog(again);
    EXPECT_EQ(dialog.Field(4)->text(), QStringLiteral("10.000000"));
    EXPECT_EQ(dialog.Field(5)->text(), QStringLiteral("20.000000"));
}

// An origin or rotation text that does not parse would put the standard's
// nodes where 0 puts them: Load and Merge name it and give no choice.
TEST_F(StandardBrowserTest, LoadAndMergeRefuseAnOriginThatDoesNotParse)
{
    // Each pass runs the same refusals through either Merge or Load on a fresh browser.
    for (const bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        StandardBrowser& browser = Open(true);
        browser.Select(kTray);
        browser.SetSecondary(true);
        for (QString* text : {&browser.OriginX(), &browser.OriginY(), &browser.Rotation()}) {
            for (const char* broken : {"50+", "(10", "10)"}) {
                SCOPED_TRACE(broken);
                // Each broken text is restored before the next one, so only one of the three
                // fields is ever wrong at a time.
                const QString kept = *text;
                *text = QString::fromLatin1(broken);
                // Each refusal must add one message that quotes the offending text and must return
                // no choice.
                const qsizetype asked = prompt_.texts().size();
                EXPECT_FALSE(merge ? browser.Merge() : browser.Load());
                ASSERT_EQ(prompt_.texts().size(), asked + 1);
                EXPECT_TRUE(prompt_.texts().back().contains(*text));
                *text = kept;
            }
        }
        BoxDimensions remembered;
        // Nothing was remembered, so no refused Load stored values before giving up.
        EXPECT_FALSE(options_.ReadStandardBox(QStringLiteral("boxes\\tray.n"), remembered.a, remembered.b, remembered.h,
                                              remembered.matThick));
        // A formula over the drawing's variables is taken as it is.
        browser.OriginX() = QStringLiteral("A/2+Flap");
        // A negative number and a rotation of only a space are accepted without any message as
        // well.
        browser.OriginY() = QStringLiteral("-10");
        browser.Rotation() = QStringLiteral(" ");
        const qsizetype asked = prompt_.texts().size();
        const std::optional<StandardChoice> choice = merge ? browser.Merge() : browser.Load();
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->originX, QStringLiteral("A/2+Flap"));
        EXPECT_EQ(prompt_.texts().size(), asked);
    }
}

// Each pass opens a new browser on the file the previous pass wrote, so "New" entries pile up; the
// index returned is checked against the file on disk.
TEST_F(StandardBrowserTest, AddPutsTheEntryBesideOrIntoTheSelectionAndWritesAtOnce)
{
    const struct {
        int selected;
        int parent;
    } cases[] = {{-1, -1}, {kBoxes, kBoxes}, {kTray, kBoxes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        StandardBrowser& browser = Open(true);
        browser.Select(c.selected);
        const int n = browser.Add({CatalogueEntry::Standard, QStringLiteral("New"), QStringLiteral("new.n"), {}, {}});
        ASSERT_GE(n, 0);
        EXPECT_EQ(OnDisk().Entry(n).parent, c.parent);
        EXPECT_EQ(OnDisk().Entry(n).name, QStringLiteral("New"));
    }
}

// A catalogue as full as it can be: Add and Special say so and name the entry
// that is not added, instead of closing their dialog on nothing.
TEST_F(StandardBrowserTest, AFullCatalogueSaysThatTheEntryIsNotAdded)
{
    // The catalogue is filled on disk up to kMaxEntries before the browser opens it, so the
    // browser starts out already full.
    StandardCatalogue full = OnDisk();
    while (full.GetCount() < StandardCatalogue::kMaxEntries)
        ASSERT_GE(full.AddEntry(QStringLiteral("Code"), QStringLiteral("code.n"), {}, -1, 0), 0);
    QString error;
    ASSERT_TRUE(full.SaveSif(Catalogue(), &error));
    StandardBrowser& browser = Open(true);
    // Both adds return -1, and each shows one message naming the entry it refused.
    EXPECT_EQ(browser.Add({CatalogueEntry::Standard, QStringLiteral("0201"), QStringLiteral("0201.n"), {}, {}}), -1);
    EXPECT_EQ(browser.AddExtended(QStringLiteral("Tray and lid"), QStringLiteral("tl.nst"), {}), -1);
    ASSERT_EQ(prompt_.texts().size(), 2);
    EXPECT_TRUE(prompt_.texts()[0].contains(QStringLiteral("1000"))) << prompt_.texts()[0].toStdString();
    EXPECT_TRUE(prompt_.texts()[0].contains(QStringLiteral("0201")));
    EXPECT_TRUE(prompt_.texts()[1].contains(QStringLiteral("Tray and lid")));
    // The count on disk is unchanged, so a refused add writes nothing.
    EXPECT_EQ(OnDisk().GetCount(), StandardCatalogue::kMaxEntries);
}

// A catalogue file that does not exist opens as an empty tree with no message and is not created
// until the first Add.
TEST_F(StandardBrowserTest, AnUnreadableCatalogueGivesAnEmptyTreeAndTheFirstAddCreatesIt)
{
    const QString path = dir().file(QStringLiteral("cat/none.sif"));
    StandardBrowser browser(&options_, memory_, true);
    browser.Open({path, {}}, true);
    EXPECT_EQ(browser.Catalogue().GetCount(), 0);
    EXPECT_TRUE(prompt_.texts().isEmpty()); // a new catalogue, nothing to tell
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(browser.Add({CatalogueEntry::Folder, QStringLiteral("F"), QStringLiteral("ignored.n"), {}, {}}), 0);
    StandardCatalogue written;
    QString error;
    ASSERT_TRUE(written.LoadSif(path, &error));
    // The file typed for a folder is dropped: the written entry has an empty file.
    EXPECT_EQ(written.Entry(0), (CatalogueEntry{-1, QStringLiteral("F"), {}, {}, CatalogueEntry::Folder}));
}

// The last three bytes are cut off, so the file exists but cannot be loaded; the browser must say
// so and keep a copy before writing over it.
TEST_F(StandardBrowserTest, ADamagedCatalogueIsKeptBesideTheNewOne)
{
    const QByteArray damaged = dir().read(QStringLiteral("cat/std.sif")).chopped(3);
    const QString path = dir().write(QStringLiteral("cat/old.sif"), damaged);
    StandardBrowser browser(&options_, memory_, true);
    browser.Open({path, {}}, true);
    EXPECT_EQ(browser.Catalogue().GetCount(), 0);
    // The user is told why the tree is empty, and where the old file goes.
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts().front().contains(path));
    EXPECT_TRUE(prompt_.texts().front().contains(path + QStringLiteral(".damaged")));
    EXPECT_EQ(browser.Add({CatalogueEntry::Folder, QStringLiteral("F"), {}, {}, {}}), 0);
    // The first successful Add copies the damaged bytes to old.sif.damaged and writes a fresh
    // catalogue at the old path.
    EXPECT_EQ(dir().read(QStringLiteral("cat/old.sif.damaged")), damaged);
    EXPECT_EQ(browser.Add({CatalogueEntry::Folder, QStringLiteral("G"), {}, {}, {}}), 1);
    // The second Add leaves the copy as it was, so the damaged file is not overwritten with the
    // new catalogue.
    EXPECT_EQ(dir().read(QStringLiteral("cat/old.sif.damaged")), damaged); // kept once, not replaced
    EXPECT_EQ(OnDiskAt(path).GetCount(), 2);
}

// A catalogue file that cannot be written is told, then saved where the
// user says (asked again while that fails too), its paths following it.
TEST_F(StandardBrowserTest, ACatalogueThatCannotBeWrittenIsSavedWhereTheUserSays)
{
    // The folder of this path is std.sif, which is a file, so writing there must fail.
    const QString blocked = dir().file(QStringLiteral("cat/std.sif/in-a-file.sif")); // its folder is a file
    const QString chosen = dir().file(QStringLiteral("cat/moved.sif"));
    test::ScriptedFileAsker files;
    // The first answer fails the same way because lid.nst is a file; only the second answer can be
    // written.
    files.answers = {dir().file(QStringLiteral("cat/lid.nst/x.sif")), chosen};
    StandardBrowser& browser = Open(true);
    browser.SetFileAsker(&files);
    browser.Open({blocked, {}}, true);
    const QString tray = dir().file(QStringLiteral("cat/boxes/tray.n"));
    // StoredPath turns the absolute path into the form the catalogue keeps.
    ASSERT_GE(browser.Add({CatalogueEntry::Standard, QStringLiteral("Tray"), browser.StoredPath(tray), {}, {}}), 0);
    // Two messages: one for the blocked path and one for the first answer that also failed.
    EXPECT_EQ(prompt_.texts().size(), 2U); // the blocked file and the first answer
    EXPECT_EQ(files.calls.size(), 2U);
    EXPECT_EQ(browser.CataloguePath(), chosen);
    const CatalogueEntry written = OnDiskAt(chosen).Entry(0);
    // The stored path is written relative to the chosen file's folder, cat/, and AbsolutePath maps
    // it back to the real file.
    EXPECT_EQ(written.file, QStringLiteral(".\\boxes\\tray.n"));
    EXPECT_EQ(browser.AbsolutePath(written.file), tray);
}

// A collection whose folder is gone: the first Add cannot be written, and the
// catalogue picked where it now lies keeps its entries, the new one after them.
TEST_F(StandardBrowserTest, AMovedCataloguePickedOnSavingIsTakenWithItsEntries)
{
    // The entries as they are on disk are kept so the test can check they survive unchanged.
    const StandardCatalogue before = OnDisk();
    test::ScriptedFileAsker files;
    files.answers = {Catalogue()};
    StandardBrowser browser(&options_, memory_, true);
    browser.SetFileAsker(&files);
    // The collection's folder is gone and cannot be made again: a file
    // stands where a drive that is no longer there would be.
    const QString gone = dir().write(QStringLiteral("gone"), "") + QStringLiteral("/fefco");
    browser.Open({gone + QStringLiteral("/std.sif"), gone}, true);
    ASSERT_EQ(browser.Catalogue().GetCount(), 0);
    const QString tray = dir().file(QStringLiteral("cat/boxes/tray.n"));
    // Writing fails, the asker returns the existing std.sif, and the browser takes its four
    // entries, so "New" lands at index 4.
    EXPECT_EQ(browser.Add({CatalogueEntry::Standard, QStringLiteral("New"), browser.StoredPath(tray), {}, {}}), 4);
    EXPECT_EQ(files.calls.size(), 1U);
    EXPECT_EQ(browser.CataloguePath(), Catalogue());
    const StandardCatalogue written = OnDisk();
    ASSERT_EQ(written.GetCount(), 5);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(written.Entry(n), before.Entry(n)) << n;
    EXPECT_EQ(written.Entry(4), (CatalogueEntry{-1, QStringLiteral("New"), QStringLiteral(".\\boxes\\tray.n"), {}, 0}));
    // The browser's tree now matches the file, so later indices such as kBoxes refer to the taken
    // catalogue.
    EXPECT_EQ(browser.Catalogue().Entries(), written.Entries());
    // Further edits go to it straight away, into its folders too.
    browser.Select(kBoxes);
    // The catalogue's path is already known, so this add is written at once without asking again,
    // into the selected folder.
    EXPECT_EQ(browser.AddExtended(QStringLiteral("Lid 2"), QStringLiteral("lid.nst"), {}), 5);
    EXPECT_EQ(files.calls.size(), 1U);
    EXPECT_EQ(OnDisk().Entry(5).parent, kBoxes);
}

// A source that names a folder but no existing .sif gives one entry per standard file found there;
// the .sif is written only when an edit actually changes something.
TEST_F(StandardBrowserTest, TheTopTreeIsWrittenIntoItsFolderAtTheFirstEdit)
{
    dir().write(QStringLiteral("standards/TOP/T-01.n"), dir().read(QStringLiteral("cat/boxes/tray.n")));
    const QString folder = dir().file(QStringLiteral("standards/TOP/"));
    StandardBrowser browser(&options_, memory_, true);
    browser.Open({folder + QStringLiteral("TOP.sif"), folder}, true);
    ASSERT_EQ(browser.Catalogue().GetCount(), 1);
    browser.Select(0);
    EXPECT_EQ(browser.dimensions, (BoxDimensions{100, 50, 30, 0.4}));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("TOP.sif")));
    // Moving the only entry changes nothing, so it returns false and no file appears.
    EXPECT_FALSE(browser.MoveSelected(StandardCatalogue::Direction::Up)); // nothing moved, nothing written
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("TOP.sif")));
    EXPECT_GE(browser.Add({CatalogueEntry::Folder, QStringLiteral("Lids"), {}, {}, {}}), 0);
    StandardCatalogue written;
    QString error;
    ASSERT_TRUE(written.LoadSif(folder + QStringLiteral("TOP.sif"), &error));
    EXPECT_EQ(written.GetCount(), 2);
}

// The kind is taken from the first field and the picked extension: "NST" in any case gives an
// extended standard, an empty extension a plain one, and a first field of 1 a folder whatever its
// extension.
TEST_F(StandardBrowserTest, TheEntryKindComesFromThePickedFile)
{
    const struct {
        EntryFields fields;
        int type;
    } cases[] = {
        {{0, QStringLiteral("x"), QStringLiteral("a.NST"), {}, QStringLiteral("NST")}, CatalogueEntry::ExtendedStandard},
        {{0, QStringLiteral("x"), QStringLiteral("a.NST"), {}, {}}, CatalogueEntry::Standard}, // typed by hand
        {{0, QStringLiteral("x"), QStringLiteral("a.n"), {}, QStringLiteral("n")}, CatalogueEntry::Standard},
        {{1, QStringLiteral("x"), {}, {}, QStringLiteral("nst")}, CatalogueEntry::Folder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewEntryType(c.fields), c.type);
    // A non-folder is refused with 422 when its name or its file is empty; a folder without a file
    // is accepted.
    EXPECT_EQ(RefuseEntry({0, QString(), QStringLiteral("a.n"), {}, {}}), 422);
    EXPECT_EQ(RefuseEntry({0, QStringLiteral("x"), QString(), {}, {}}), 422);
    EXPECT_FALSE(RefuseEntry({1, QStringLiteral("x"), QString(), {}, {}}));

    // Through the dialog: the file button's pick is stored relative to the catalogue.
    StandardBrowser& browser = Open(true);
    // The entry dialog's file pick is given directly, without opening a file window.
    CStdPropDlg dialog(browser, {}, true);
    dialog.TakePickedFile(dir().file(QStringLiteral("cat/lid.NST")));
    const EntryFields picked = dialog.Fields();
    EXPECT_EQ(NewEntryType(picked), CatalogueEntry::ExtendedStandard);
    // The pick is stored relative to the catalogue's folder, cat/, keeping the file name's case.
    EXPECT_EQ(picked.file, QStringLiteral(".\\lid.NST"));
}

// Moving Tray down swaps it with Lid, and the selection follows it to its new index; every move
// and delete rewrites the file.
TEST_F(StandardBrowserTest, DeleteAsksAndMovesRewriteTheCatalogue)
{
    StandardBrowser& browser = Open(true);
    browser.Select(kTray);
    EXPECT_TRUE(browser.MoveSelected(StandardCatalogue::Direction::Down));
    EXPECT_EQ(OnDisk().Entry(browser.Selected()).name, QStringLiteral("Tray"));
    EXPECT_EQ(OnDisk().Entry(kTray).name, QStringLiteral("Lid"));
    EXPECT_FALSE(browser.MoveSelected(StandardCatalogue::Direction::Down)); // the last stays

    browser.Select(kBoxes);
    // A queued No makes Delete do nothing; a queued Yes removes the folder and its two children,
    // leaving only Broken.
    prompt_.push(PromptResult::No);
    EXPECT_FALSE(browser.DeleteSelected());
    EXPECT_EQ(OnDisk().GetCount(), 4);
    prompt_.push(PromptResult::Yes);
    EXPECT_TRUE(browser.DeleteSelected());
    EXPECT_EQ(OnDisk().GetCount(), 1); // the folder with everything in it
    EXPECT_EQ(browser.Selected(), -1);
    // The question names the folder in double quotes.
    EXPECT_TRUE(prompt_.texts().front().contains(QStringLiteral("\"Boxes\"")));
}

// The window.
class StandardBrowserWindowTest : public StandardBrowserTest {
protected:
    // Returns the centre of entry n's row in viewport coordinates, where the tests send their
    // clicks.
    QPoint Centre(CStandardDlg& dialog, int n)
    {
        return dialog.Tree()->visualItemRect(dialog.ItemOf(n)).center();
    }
    // As a mouse gives it: press and release, then the double click and release.
    static void DoubleClick(QWidget* viewport, QPoint at)
    {
        // The first click already changes the selection (selecting, or deselecting an item that
        // was selected), so the double click lands after that change, as it would with a real
        // mouse.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
};

// A second click on the selected item clears the selection, so Add would then put new entries at
// the top level.
TEST_F(StandardBrowserWindowTest, ClickingTheSelectedItemAgainDeselectsIt)
{
    StandardBrowser& browser = Open(true);
    CStandardDlg dialog(browser);
    dialog.show();
    QWidget* viewport = dialog.Tree()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, Centre(dialog, kBroken));
    EXPECT_EQ(browser.Selected(), kBroken);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, Centre(dialog, kBroken));
    EXPECT_EQ(browser.Selected(), -1);
    EXPECT_EQ(browser.ParentForAdd(), -1);

    // The selected folder's arrow deselects it too, and still opens it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, Centre(dialog, kBoxes));
    ASSERT_EQ(browser.Selected(), kBoxes);
    ASSERT_FALSE(dialog.ItemOf(kBoxes)->isExpanded());
    const QRect row = dialog.Tree()->visualItemRect(dialog.ItemOf(kBoxes));
    // The point is half an indentation left of the row's text area, on the expand arrow; with an
    // indentation of 20 and a row starting at x = 40, it is x = 30.
    const QPoint arrow(row.left() - dialog.Tree()->indentation() / 2, row.center().y());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, arrow);
    EXPECT_TRUE(dialog.ItemOf(kBoxes)->isExpanded());
    EXPECT_EQ(browser.Selected(), -1);
}

// A double click opens a folder and leaves the window open; on a standard it closes the window
// with a Load choice.
TEST_F(StandardBrowserWindowTest, DoubleClickOpensAFolderAndLoadsAStandard)
{
    StandardBrowser& browser = Open(true);
    CStandardDlg dialog(browser);
    dialog.show();
    QWidget* viewport = dialog.Tree()->viewport();
    ASSERT_FALSE(dialog.ItemOf(kBoxes)->isExpanded());
    DoubleClick(viewport, Centre(dialog, kBoxes));
    EXPECT_TRUE(dialog.ItemOf(kBoxes)->isExpanded());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompt_.texts().isEmpty());
    // A standard selected already: the first press deselects it, the double
    // click still loads it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, Centre(dialog, kTray));
    // Tray is selected already, so the DoubleClick's first click deselects it, and the double
    // click must still load it.
    ASSERT_EQ(browser.Selected(), kTray);
    DoubleClick(viewport, Centre(dialog, kTray));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Choice().action, StandardChoice::Action::Load);
    EXPECT_EQ(dialog.Choice().dimensions, (BoxDimensions{100, 50, 30, 0.4}));
}

// Values typed for the selected standard, then a double click on it to load
// it: the standard loads with what was typed and ticked, not its file's.
TEST_F(StandardBrowserWindowTest, ADoubleClickOnTheSelectedStandardLoadsTheValuesTyped)
{
    // Values typed after selecting, then a double click on the same standard, must reach the
    // choice unchanged.
    StandardBrowser& browser = Open(true);
    CStandardDlg dialog(browser);
    dialog.show();
    QWidget* viewport = dialog.Tree()->viewport();
    dialog.ItemOf(kBoxes)->setExpanded(true);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, Centre(dialog, kTray));
    ASSERT_EQ(browser.Selected(), kTray);
    dialog.Field(0)->setText(QStringLiteral("300"));
    // setText alone does not emit editingFinished; emitting it hands the typed value to the
    // browser as leaving the field would.
    emit dialog.Field(0)->editingFinished();
    dialog.SecondaryBox()->setChecked(true);
    dialog.Field(4)->setText(QStringLiteral("40"));
    emit dialog.Field(4)->editingFinished();
    DoubleClick(viewport, Centre(dialog, kTray));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Choice().action, StandardChoice::Action::Load);
    EXPECT_EQ(dialog.Choice().dimensions, (BoxDimensions{300, 50, 30, 0.4}));
    EXPECT_TRUE(dialog.Choice().secondary);
    EXPECT_EQ(dialog.Choice().originX, QStringLiteral("40"));
}

// Selecting through the tree fills field 0 with 100 in both cases; only the enabled states depend
// on the drawing.
TEST_F(StandardBrowserWindowTest, WithoutADrawingMergeAndTheOriginAreDisabled)
{
    for (const bool withDocument : {false, true}) {
        SCOPED_TRACE(withDocument);
        StandardBrowser& browser = Open(withDocument);
        CStandardDlg dialog(browser);
        dialog.Tree()->setCurrentItem(dialog.ItemOf(kTray));
        EXPECT_EQ(dialog.Field(0)->text(), QStringLiteral("100"));
        EXPECT_EQ(dialog.MergeButton()->isEnabled(), withDocument);
        EXPECT_EQ(dialog.SecondaryBox()->isEnabled(), withDocument);
        dialog.SecondaryBox()->setChecked(true);
        // The pick button is checked after the secondary box is ticked, so only the missing
        // drawing keeps it disabled.
        EXPECT_EQ(dialog.PickButton()->isEnabled(), withDocument);
    }
}

// A picked origin ("210.000000") is longer than its field: the field shows
// it from its first digit, not "10.000000" from its end.
TEST_F(StandardBrowserWindowTest, APickedOriginShowsFromItsStart)
{
    // A point is given as picked before opening, and it must come back as "-1234.500000" and
    // "210.000000".
    TakePickedOrigin(memory_, -1234.5, 210);
    StandardBrowser& browser = Open(true);
    CStandardDlg dialog(browser);
    dialog.show();
    dialog.Tree()->setCurrentItem(dialog.ItemOf(kTray));
    dialog.SecondaryBox()->setChecked(true);
    for (int i : {4, 5}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.Field(i)->text(), i == 4 ? QStringLiteral("-1234.500000") : QStringLiteral("210.000000"));
        // Cursor position 0 keeps each field scrolled to the start of its text.
        EXPECT_EQ(dialog.Field(i)->cursorPosition(), 0);
    }
}

// A dimension cleared or left half typed is no number: Load and Merge say
// so and stay, instead of giving the standard (and its remembered values) 0.
TEST_F(StandardBrowserWindowTest, LoadAndMergeRefuseADimensionThatIsNoNumber)
{
    // Each pass opens a new browser; asked is taken before that, so the pass counts only its own
    // messages.
    for (const bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        const qsizetype asked = prompt_.texts().size();
        StandardBrowser& browser = Open(true);
        CStandardDlg dialog(browser);
        dialog.show();
        dialog.Tree()->setCurrentItem(dialog.ItemOf(kTray));
        // An empty text, a lone minus and a lone dot are each refused: one kTextNotANumber message
        // per try, the window stays open, and the choice stays Cancel.
        for (const char* text : {"", "-", "."}) {
            dialog.Field(1)->setText(QString::fromLatin1(text));
            merge ? dialog.OnMerge() : dialog.OnLoad();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.Choice().action, StandardChoice::Action::Cancel);
        }
        EXPECT_EQ(prompt_.texts().mid(asked), QStringList(3, Translate(kTextNotANumber)));
        // No refused try stored remembered values.
        BoxDimensions remembered;
        EXPECT_FALSE(options_.ReadStandardBox(QStringLiteral("boxes\\tray.n"), remembered.a, remembered.b, remembered.h,
                                              remembered.matThick));
        dialog.Field(1)->setText(QStringLiteral("75"));
        merge ? dialog.OnMerge() : dialog.OnLoad();
        EXPECT_FALSE(dialog.isVisible());
        // Once field 1 holds 75 the same call closes the window, and the choice keeps the file's
        // other three values.
        EXPECT_EQ(dialog.Choice().dimensions, (BoxDimensions{100, 75, 30, 0.4}));
    }
}

// Ticking the secondary check while a dimension is cleared shows the value
// it had again, not 0 (which Load would then take).
TEST_F(StandardBrowserWindowTest, AClearedDimensionIsNotTurnedIntoZero)
{
    // Ticking the secondary box refreshes the fields from browser.dimensions, which still hold 100
    // because the clearing never reached them.
    StandardBrowser& browser = Open(true);
    CStandardDlg dialog(browser);
    dialog.Tree()->setCurrentItem(dialog.ItemOf(kTray));
    dialog.Field(0)->clear();
    dialog.SecondaryBox()->setChecked(true);
    EXPECT_EQ(dialog.Field(0)->text(), QStringLiteral("100"));
    EXPECT_EQ(browser.dimensions, (BoxDimensions{100, 50, 30, 0.4}));
}

// What Qt says on its own (such as a folder made from an empty name).
QStringList g_qtMessages;
// Collects every Qt message text while it is installed as the handler; the test installs it and
// later restores the previous handler.
void KeepQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_qtMessages.append(text);
}

// Finds the first child button of the given type whose text is the translated textId, or returns
// nullptr when none matches.
template <class Button>
Button* ButtonOf(QWidget& window, int textId)
{
    for (Button* b : window.findChildren<Button*>()) {
        if (b->text() == Translate(textId))
            return b;
    }
    return nullptr;
}

// A first run has no Euro-hole catalogue set: the first folder added asks
// where the catalogue goes, proposing "untitled.sif", and writes it there;
// cancelling keeps the folder in the tree and tells nothing.
TEST_F(StandardBrowserWindowTest, ACatalogueWithoutAFileAsksWhereToWriteIt)
{
    // The first pass answers the save window with an empty path, which stands for cancelling; the
    // second answers with euro.sif.
    const QString chosen = dir().file(QStringLiteral("cat/euro.sif"));
    g_qtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&KeepQtMessage);
    for (const QString& answer : {QString(), chosen}) {
        SCOPED_TRACE(answer.toStdString());
        test::ScriptedFileAsker files;
        files.answers.push_back(answer);
        StandardBrowser browser(&options_, memory_, true);
        // The Euro-hole source with an empty path gives a catalogue with no file yet.
        browser.Open(standards::SourceFor(standards::Family::EuroHole, QString()), true);
        CStandardDlg dialog(browser, nullptr, &files);
        dialog.show();
        // Add opens the entry dialog modally, and this call runs once that dialog's event loop is
        // going; an ASSERT in the lambda leaves only the lambda.
        QTimer::singleShot(0, [] {
            auto* entry = qobject_cast<CStdPropDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            ButtonOf<QRadioButton>(*entry, CStdPropDlg::kTextFolder)->click();
            QTest::keyClicks(entry->findChildren<QLineEdit*>().front(), QStringLiteral("Holes"));
            entry->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        // The click returns only after the entry dialog has closed and the save question was
        // answered.
        ButtonOf<QPushButton>(dialog, CStandardDlg::kTextAdd)->click();

        ASSERT_EQ(files.calls.size(), 1U);
        EXPECT_TRUE(files.calls[0].save);
        // One save question per pass, proposing "untitled.sif"; cancelling keeps "Holes" in the
        // tree and shows no message.
        EXPECT_EQ(files.calls[0].fileName, QStringLiteral("untitled.sif"));
        EXPECT_TRUE(prompt_.texts().isEmpty());
        ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.Tree()->topLevelItem(0)->text(0), QStringLiteral("Holes"));
        EXPECT_EQ(browser.CataloguePath(), answer);
        // The file exists only after the second answer, because the first pass wrote nothing.
        EXPECT_EQ(QFile::exists(chosen), !answer.isEmpty());
    }
    qInstallMessageHandler(previous);
    // The handler is restored first; no collected message may mention mkpath, so no folder
    // creation from an empty name was attempted.
    EXPECT_TRUE(g_qtMessages.filter(QStringLiteral("mkpath")).isEmpty()) << g_qtMessages.join(u'\n').toStdString();
    EXPECT_EQ(OnDiskAt(chosen).Entries(),
              (std::vector<CatalogueEntry>{{-1, QStringLiteral("Holes"), {}, {}, CatalogueEntry::Folder}}));
}

// Pictures of the browser and the entry dialog, taken only when
// MORVEK_SCREENSHOT_DIR names a folder (run under Xvfb with the xcb platform).
TEST_F(StandardBrowserWindowTest, Screenshots)
{
    // The test is skipped unless MORVEK_SCREENSHOT_DIR is set, so ordinary runs never write
    // pictures.
    const QString folder = qEnvironmentVariable("MORVEK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no MORVEK_SCREENSHOT_DIR";
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The painter lives in an inner scope so it has finished drawing before the image is
        // saved.
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::darkRed, 3));
        painter.drawRect(20, 20, 90, 60);
        painter.drawRect(110, 20, 180, 60);
        painter.drawRect(290, 20, 90, 60);
    }
    ASSERT_TRUE(picture.save(dir().file(QStringLiteral("cat/boxes/tray.png"))));
    {
        // The catalogue is edited and saved before the browser opens, so the browser reads the new
        // name and picture for Tray.
        StandardCatalogue catalogue;
        QString error;
        ASSERT_TRUE(catalogue.LoadSif(Catalogue(), &error));
        ASSERT_TRUE(catalogue.ModifyEntry(kTray, QStringLiteral("Tray 0201"), QStringLiteral("boxes\\tray.n"),
                                          QStringLiteral("boxes\\tray.png")));
        ASSERT_TRUE(catalogue.SaveSif(Catalogue(), &error));
    }
    StandardBrowser& browser = Open(true);
    CStandardDlg dialog(browser);
    dialog.show();
    dialog.ItemOf(kBoxes)->setExpanded(true);
    dialog.Tree()->setCurrentItem(dialog.ItemOf(kTray));
    dialog.SecondaryBox()->setChecked(true);
    // Waiting lets queued events run, so the window is drawn before grab takes it.
    QTest::qWait(200);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/standards-browser.png")));

    // The entry dialog is filled with Tray's values so its picture shows a real entry.
    CStdPropDlg entry(browser, {0, QStringLiteral("Tray 0201"), QStringLiteral("boxes\\tray.n"),
                                QStringLiteral("boxes\\tray.png"), {}}, false);
    entry.show();
    QTest::qWait(200);
    EXPECT_TRUE(entry.grab().save(folder + QStringLiteral("/standards-entry.png")));
}

} // namespace
} // namespace dlg
