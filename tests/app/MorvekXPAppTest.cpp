// Start-up builds the tables the drawing code relies on, in order, and leaves
// the user's files alone when nothing changed.
#include "app/MorvekXPApp.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "element/Measure.h"
#include "element/MeasureFormat.h"
#include "element/NodeTable.h"
#include "options/LanguageTable.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "shell/ToolbarButtons.h"

#include "common/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

TEST(MorvekXPApp, StartsWithTheFactoryFilesAndWritesNothingUnchanged)
{
    test::ScopedTestEnvironment env;
    env.CopyFactoryDefaults();

    {
        CMorvekXPApp app;
        // Construction alone, before InitInstance, makes this app the current one and hands its
        // line-type and glyph tables to DisplayList.
        EXPECT_EQ(CMorvekXPApp::Current(), &app);
        EXPECT_EQ(DisplayList::GetLinetypeTable(), &app.GetLinetypeTable());
        EXPECT_EQ(DisplayList::GetGlyphPathTable(), &app.GetGlyphPathTable());

        // An empty optional means start-up went through; a value means it stopped.
        ASSERT_FALSE(app.InitInstance().has_value());
        ASSERT_NE(app.GetOptions(), nullptr);
        EXPECT_EQ(COptions::Current(), app.GetOptions());
        EXPECT_EQ(DrawContext::GetMirrorFlags(), DrawContext::MirrorY);
        EXPECT_NE(app.GetLinetypeTable().Find(1), nullptr) << "the factory cut rule";
        EXPECT_NE(app.GetLinetypeTable().Find(1006), nullptr) << "the moving-node display type";
        // Loading the factory line types must not copy them into the user's Config folder.
        EXPECT_FALSE(QFileInfo::exists(env.appFolder() + QStringLiteral("/Config/linetypes.cfg")));
        // A text missing from the language table reads as its number in angle brackets, as in
        // "<877>", so a leading '<' would mean the language file was not read.
        EXPECT_EQ(app.GetOptions()->GetLanguageTable()->Translate(1000).startsWith(QLatin1Char('<')), false);
        app.ExitInstance();
    }
    // Checked after the destructor as well, so nothing written during teardown slips past:
    // unchanged settings produce no settings.cfg.
    EXPECT_FALSE(QFileInfo::exists(env.appFolder() + QStringLiteral("/Config/settings.cfg")));
    // Destruction clears every global the constructor and InitInstance set, and the mirror flags
    // go back to 0.
    EXPECT_EQ(CMorvekXPApp::Current(), nullptr);
    EXPECT_EQ(COptions::Current(), nullptr);
    EXPECT_EQ(DisplayList::GetLinetypeTable(), nullptr);
    EXPECT_EQ(DisplayList::GetGlyphPathTable(), nullptr);
    EXPECT_EQ(DrawContext::GetMirrorFlags(), 0);
}

// The value formats of the settings' section "measure" reach every dimension
// made while the program runs.
TEST(MorvekXPApp, DimensionsShowValuesInTheFormatsOfTheSettings)
{
    test::ScopedTestEnvironment env;
    env.CopyFactoryDefaults();
    // The user's settings.cfg is in place before start-up, so its measure section overrides the
    // factory value for the distance format only.
    env.dir().write(QStringLiteral("app/Config/settings.cfg"), "[measure]\ntextformatdistance=%.2f cm\n");

    {
        CMorvekXPApp app;
        ASSERT_FALSE(app.InitInstance().has_value());
        NodeTable nodes;
        // A dimension takes its formats from the app's options: the distance from the file, and
        // the angle, which the file leaves out, from the default.
        const CMeasure dimension(&nodes, app.GetOptions(), 0);
        EXPECT_EQ(dimension.GetDistanceFormat(), QStringLiteral("%.2f cm"));
        EXPECT_EQ(dimension.GetAngleFormat(), MeasureFormat::DefaultAngle());
        app.ExitInstance();
    }
    // Once the app is gone the global formats fall back to the defaults, so this test's "%.2f cm"
    // does not reach other tests.
    EXPECT_EQ(MeasureFormats::Current().distance, MeasureFormat::DefaultDistance());
}

// Settings that cannot be saved on exit are not lost without a word.
TEST(MorvekXPApp, ExitTellsWhenTheSettingsCannotBeSaved)
{
    test::ScopedTestEnvironment env;
    ASSERT_TRUE(env.CopyFactoryDefaults());
    // A factory units value gives SetString something to change, so the exit has unsaved settings
    // to write.
    env.dir().write(QStringLiteral("app/Defaults/settings.ini"), "[general]\nunits=mm\n");
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto usePrompt = platform::installPrompt(prompt);

    CMorvekXPApp app;
    ASSERT_FALSE(app.InitInstance().has_value());
    ProfileStore& settings = app.GetOptions()->GetSettings();
    settings.SelectSection(QStringLiteral("general"));
    settings.SetString(QStringLiteral("units"), QStringLiteral("inch"));
    // The configuration folder becomes a file: nothing can be written below it.
    ASSERT_TRUE(QDir(env.appFolder() + QStringLiteral("/Config")).removeRecursively());
    // A plain file named Config makes every write below Config/ fail at exit.
    env.dir().write(QStringLiteral("app/Config"), "not a folder");

    app.ExitInstance();
    // Exactly one message is shown, and it names the file that could not be written.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("settings.cfg")));
}

// A program folder without its factory files started with menus reading
// "<877>", no line type and no exporter, and not a word of why.
TEST(MorvekXPApp, StartUpTellsWhenTheFactoryFolderIsMissing)
{
    test::ScopedTestEnvironment env;
    ASSERT_TRUE(QDir(env.appFolder() + QStringLiteral("/Defaults")).removeRecursively());
    platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
    const auto usePrompt = platform::installPrompt(prompt);
    {
        CMorvekXPApp app;
        ASSERT_FALSE(app.InitInstance().has_value()) << "the program still starts";
        // The missing folder is reported once during InitInstance, and the message names the
        // folder.
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("Defaults")));
        app.ExitInstance();
    }
    // The same prompt records both starts, so a count still at 1 after the second start shows that
    // a complete Defaults folder reports nothing.
    ASSERT_TRUE(QDir().mkpath(env.appFolder() + QStringLiteral("/Defaults")));
    ASSERT_TRUE(env.CopyFactoryDefaults());
    CMorvekXPApp app;
    ASSERT_FALSE(app.InitInstance().has_value());
    EXPECT_EQ(prompt.texts().size(), 1) << "nothing more to tell";
    app.ExitInstance();
}

// One factory file missing: without the language file (or the settings that
// name it) the menus read "<877>" and the like, without the line types the
// line-type box was empty, without the bridge rules, the toolbar layout or
// the output configuration no bridge, toolbar button or exporter was there;
// nothing said which file was gone.
TEST(MorvekXPApp, StartUpTellsWhenAFactoryFileIsMissing)
{
    // Each file is removed in a fresh environment, so exactly one factory file is missing per
    // round; SCOPED_TRACE names it on failure.
    for (const char* name :
         {"english.lng", "settings.ini", "linetypes.ini", "bridges.ini", "toolbar.ini", "output.ini"}) {
        SCOPED_TRACE(name);
        test::ScopedTestEnvironment env;
        ASSERT_TRUE(env.CopyFactoryDefaults());
        const QString gone = env.appFolder() + QStringLiteral("/Defaults/") + QLatin1String(name);
        ASSERT_TRUE(QFile::remove(gone));
        platform::ScriptedPrompt prompt{platform::PromptResult::Ok};
        const auto usePrompt = platform::installPrompt(prompt);
        CMorvekXPApp app;
        ASSERT_FALSE(app.InitInstance().has_value()) << "the program still starts";
        ASSERT_EQ(prompt.texts().size(), 1);
        // The message carries the full path of the removed file, not just its name.
        EXPECT_TRUE(prompt.texts().front().contains(gone)) << prompt.texts().front().toStdString();
        app.ExitInstance();
    }
}

TEST(MorvekXPApp, KeepsTheProgramFolderUnlessTheProfileNamesAnExistingOne)
{
    test::ScopedTestEnvironment env;
    const QString programFolder = platform::appFolder();
    const QString other = env.dir().path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(other));
    // Only a value naming a folder that exists replaces the program folder, and then with a
    // trailing slash; an empty value, an absent drive path and a missing subfolder all keep the
    // program folder.
    const struct {
        QString value;
        QString folder;
    } cases[] = {
        {QString(), programFolder},                             // missing: never the root
        {QStringLiteral("C:\\Morvek\\"), programFolder},
        {env.dir().path() + QStringLiteral("/missing"), programFolder},
        {other, other + QLatin1Char('/')},
    };
    const QString current = QDir::currentPath();
    for (const auto& c : cases) {
        // Reset before each case, so a case that switches the folder cannot decide the next one.
        platform::setAppFolder(programFolder);
        CMorvekXPApp::UseApplicationFolder(c.value);
        EXPECT_EQ(platform::appFolder(), c.folder) << c.value.toStdString();
    }
    platform::setAppFolder(programFolder);
    // Switching the folder must not change the process's current directory.
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(CMorvekXPApp::GetTempFolder(), env.dir().path() + QStringLiteral("/Temp/"));
}

TEST(MorvekXPApp, HoldsTheCatalogueThePaperSizesAndTheExporters)
{
    test::ScopedTestEnvironment env;
    // Three exporters replace the factory list: b and A are enabled, and off is disabled by
    // enabled=0.
    env.dir().write(QStringLiteral("app/Defaults/output.ini"),
                    "[b]\nlib=cf2\n[A]\nlib=hpgl\n[off]\nlib=wild\nenabled=0\n");
    CMorvekXPApp app;
    ASSERT_FALSE(app.InitInstance().has_value());

    shell::ToolbarButtons all;
    app.AddCommandButtons(&all);
    // A null target is accepted and adds nothing; the count and the sorted order are checked after
    // both calls.
    app.AddCommandButtons(nullptr);
    ASSERT_EQ(all.Count(), 119);
    EXPECT_TRUE(std::is_sorted(all.Ids().begin(), all.Ids().end()));
    EXPECT_EQ(app.GetPaperSizes().Sizes().size(), 10u);

    const struct {
        int command;
        const char* name; // null: none
    } cases[] = {{10300, nullptr}, {10301, "A"}, {10302, "b"}, {10303, nullptr}, {10401, nullptr}};
    for (const auto& c : cases) {
        const auto* chosen = app.ExporterForCommand(c.command);
        ASSERT_EQ(chosen != nullptr, c.name != nullptr) << c.command;
        if (chosen) {
            EXPECT_EQ(chosen->GetName(), QString::fromLatin1(c.name));
        }
    }
    // With a writable configuration, ExitInstance reports success.
    EXPECT_TRUE(app.ExitInstance());
}
