/*
 * Tests that exporters are built from a section of key=value lines, chosen by the word under
 * "lib", and that each one reads its keys, rejects values outside their ranges and saves back only
 * the keys its type uses. FromSection fills a SectionMap and passes it to CreateFromSection. Saved
 * goes the other way, through SaveSettings. The ExportManager tests write a defaults file and a
 * user file into a scoped environment's app folder, then call Load with both paths, inspect the
 * exporters, Save, and often load again to check what was written.
 */
#include "exchange/export/ExportManager.h"

#include "common/TempDir.h"
#include "platform/Registry.h"
#include "settings/SectionMap.h"

#include <QFile>

#include <map>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using Export::ExportManager;

// One exporter read from a section of key=value lines.
std::unique_ptr<Export::exporter> FromSection(std::initializer_list<std::pair<const char*, const char*>> keys)
{
    // Every exporter made here is named "Out"; Latin-1 conversion is enough for the ASCII keys the
    // tests use.
    SectionMap section;
    for (const auto& [key, value] : keys)
        section.SetText(QString::fromLatin1(key), QString::fromLatin1(value));
    return Export::CreateFromSection(QStringLiteral("Out"), section);
}

// Writes an exporter's settings into an empty section, so a test can see exactly which keys it
// writes.
SectionMap Saved(const Export::exporter& configured)
{
    SectionMap section;
    configured.SaveSettings(section);
    return section;
}

// The lib word is matched regardless of case ("CF2", "HpGl"), while TypeName is always lowercase;
// "plot" and the empty word make no exporter. hpgl and wild start with use_offset and instance 1,
// cf2 and oldn with neither; all start enabled, optimize 2, serial and remap_linetypes -1.
TEST(Exporter, TypeWordsAndDefaults)
{
    const struct {
        const char* lib;
        const char* type; // null: no exporter
        bool useOffset;
        int instance;
    } cases[] = {
        {"cf2", "cf2", false, 0}, {"CF2", "cf2", false, 0}, {"HpGl", "hpgl", true, 1},
        {"oldn", "oldn", false, 0}, {"wild", "wild", true, 1}, {"plot", nullptr, false, 0},
        {"", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        const auto created = FromSection({{"lib", c.lib}});
        // An ASSERT here, so a null exporter is never dereferenced below.
        ASSERT_EQ(created != nullptr, c.type != nullptr) << c.lib;
        if (!created)
            continue;
        EXPECT_EQ(created->TypeName(), QString::fromLatin1(c.type));
        EXPECT_EQ(created->GetName(), QStringLiteral("Out"));
        EXPECT_TRUE(created->IsEnabled());
        const auto& s = created->GetSettings();
        EXPECT_EQ(s.use_offset, c.useOffset) << c.lib;
        EXPECT_EQ(s.instance, c.instance) << c.lib;
        EXPECT_EQ(s.optimize, 2);
        EXPECT_EQ(s.serial, -1);
        EXPECT_EQ(s.remap_linetypes, -1);
    }
    // Other keys without "lib" still make no exporter.
    EXPECT_EQ(FromSection({{"enabled", "1"}}), nullptr) << "no lib key";
    // Unlike CreateFromSection, CreateExporter takes only the lowercase type word.
    EXPECT_EQ(Export::CreateExporter(QStringLiteral("CF2")), nullptr) << "the factory compares exactly";
}

TEST(Exporter, ReadsItsKeys)
{
    // The order list ",3, 1,,3,7, x ," maps each entry to its position: empty entries are skipped
    // and spaces trimmed, so 3→0, 1→1, the second 3 is ignored, 7→2, and "x" reads as 0 and takes
    // position 3.
    const auto read = FromSection({{"lib", "hpgl"}, {"enabled", "0"}, {"export", "2"}, {"layer", "1"},
                                   {"instance", "2"}, {"optimize", "x"}, {"mirror", "2"}, {"arc", "1"},
                                   {"text", "1"}, {"offset_x", "12.5"}, {"offset_y", "-3"},
                                   {"remap_linetypes", "1"}, {"remap_filename", "map.txt"}, {"dir_policy", "3"},
                                   {"dir", "out"}, {"serial", "1"}, {"send_to", "prog"},
                                   {"order", ",3, 1,,3,7, x ,"}, {"vcut", "1"}});
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsEnabled());
    const auto& s = read->GetSettings();
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.layer, 1);
    EXPECT_EQ(s.instance, 2);
    // A value that is no number reads as 0, which lies within optimize's range and so is kept.
    EXPECT_EQ(s.optimize, 0) << "not a number reads 0";
    EXPECT_EQ(s.mirror, 2);
    EXPECT_EQ(s.arc, 1);
    EXPECT_EQ(s.text, 1);
    EXPECT_DOUBLE_EQ(s.offset_x, 12.5);
    EXPECT_DOUBLE_EQ(s.offset_y, -3.0);
    EXPECT_EQ(s.remap_linetypes, 1);
    EXPECT_EQ(s.remap_filename, QStringLiteral("map.txt"));
    EXPECT_EQ(s.dir_policy, 3);
    EXPECT_EQ(s.dir, QStringLiteral("out"));
    EXPECT_EQ(s.serial, 1);
    EXPECT_EQ(s.send_to, QStringLiteral("prog"));
    EXPECT_EQ(s.order, (std::map<int, int>{{3, 0}, {1, 1}, {7, 2}, {0, 3}}));
    EXPECT_TRUE(s.vcut);

    // Only "1" turns vcut on; any other value such as "2" leaves it off.
    EXPECT_FALSE(FromSection({{"lib", "hpgl"}, {"vcut", "2"}})->GetSettings().vcut);
}

// A hand-edited or damaged file: a choice no setting has, or an offset no
// sheet has, leaves the exporter's own value (a layer choice of 5 exported
// no layer at all, an empty file without a word).
TEST(Exporter, ValuesOutOfRangeKeepTheDefaults)
{
    // Each value lies just outside its range or beyond a 32-bit integer (1e400, -3e9), and every
    // one leaves hpgl's default.
    const auto read = FromSection({{"lib", "hpgl"}, {"export", "42"}, {"layer", "5"}, {"instance", "-1"},
                                   {"optimize", "99"}, {"mirror", "3"}, {"arc", "2"}, {"text", "-7"},
                                   {"offset_x", "1e400"}, {"offset_y", "-3e9"}, {"dir_policy", "4"}});
    ASSERT_NE(read, nullptr);
    const auto& s = read->GetSettings();
    EXPECT_EQ(s.mode, 0);
    EXPECT_EQ(s.layer, 0);
    EXPECT_EQ(s.instance, 1);
    EXPECT_EQ(s.optimize, 2);
    EXPECT_EQ(s.mirror, 0);
    EXPECT_EQ(s.arc, 0);
    EXPECT_EQ(s.text, 0);
    EXPECT_DOUBLE_EQ(s.offset_x, 0.0);
    EXPECT_DOUBLE_EQ(s.offset_y, 0.0);
    EXPECT_EQ(s.dir_policy, 0);

    // The largest accepted values (export 3, layer 2, mirror 2, dir_policy 3) and offsets at the
    // 32-bit integer limits are all taken, which bounds the ranges the first case rejects.
    const auto edges = FromSection({{"lib", "cf2"}, {"export", "3"}, {"layer", "2"}, {"instance", "0"},
                                    {"optimize", "0"}, {"mirror", "2"}, {"dir_policy", "3"},
                                    {"offset_x", "-2147483648"}, {"offset_y", "2147483647"}});
    const auto& e = edges->GetSettings();
    EXPECT_EQ(std::tuple(e.mode, e.layer, e.instance, e.optimize, e.mirror, e.dir_policy),
              std::tuple(3, 2, 0, 0, 2, 3));
    EXPECT_DOUBLE_EQ(e.offset_x, -2147483648.0);
    EXPECT_DOUBLE_EQ(e.offset_y, 2147483647.0);
}

// A plotter's file holds neither placed copies nor bridge counts, and its
// options offer neither: an "instance" of 0 (the copies as placements) in a
// hand-edited file plotted the layout's first copy alone, an "export" of 1
// (bridges as counts) its rules without a bridge, without a word and with
// the row blank in Output > Options. A plotter keeps its own value there;
// CF2 and the older layout take both.
TEST(Exporter, PlottersKeepTheirOwnValueForChoicesTheirFilesCannotHold)
{
    // Export 1 and instance 0 are refused by the plotter types hpgl and wild, which keep 0 and 1,
    // and taken by cf2 and oldn.
    const struct {
        const char* lib;
        int mode;
        int instance;
    } cases[] = {{"hpgl", 0, 1}, {"wild", 0, 1}, {"cf2", 1, 0}, {"oldn", 1, 0}};
    for (const auto& c : cases) {
        const auto read = FromSection({{"lib", c.lib}, {"export", "1"}, {"instance", "0"}});
        ASSERT_NE(read, nullptr) << c.lib;
        EXPECT_EQ(read->GetSettings().mode, c.mode) << c.lib;
        EXPECT_EQ(read->GetSettings().instance, c.instance) << c.lib;
    }
    // A plotter still takes the values its files can hold, here 2 for both.
    const auto others = FromSection({{"lib", "wild"}, {"export", "2"}, {"instance", "2"}});
    EXPECT_EQ(std::tuple(others->GetSettings().mode, others->GetSettings().instance), std::tuple(2, 2));
}

TEST(Exporter, TakesTheHandOverProgramFromTheProfileWhenFlagged)
{
    // The environment gives the registry write below a scope of its own, so the profile path does
    // not outlive this test.
    test::ScopedTestEnvironment env;
    ASSERT_TRUE(platform::Registry::writeString(QStringLiteral("Paths"), QStringLiteral("RAvadPath"),
                                                QStringLiteral("/opt/ravad")));
    // With the flag on and no send_to, the profile's path is used; an explicit send_to wins; with
    // the flag off send_to stays empty.
    EXPECT_EQ(FromSection({{"lib", "cf2"}, {"sendto_ravad", "1"}})->GetSettings().send_to, QStringLiteral("/opt/ravad"));
    EXPECT_EQ(FromSection({{"lib", "cf2"}, {"sendto_ravad", "1"}, {"send_to", "mine"}})->GetSettings().send_to,
              QStringLiteral("mine"));
    EXPECT_EQ(FromSection({{"lib", "cf2"}, {"sendto_ravad", "0"}})->GetSettings().send_to, QString());
}

TEST(Exporter, WritesOnlyTheKeysItUses)
{
    // Each case lists keys the saved section must hold and keys it must not. cf2 writes no
    // offsets, remapping, serial, order or vcut. hpgl does not write serial -1, an empty order or
    // vcut 0. wild writes those once they are set. No type writes sendto_ravad, which only steers
    // reading send_to.
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> keys;
        std::vector<const char*> present, absent;
    } cases[] = {
        {{{"lib", "cf2"}}, {"lib", "enabled", "export", "dir_policy", "dir", "send_to"},
         {"offset_x", "offset_y", "remap_linetypes", "remap_filename", "serial", "order", "vcut", "sendto_ravad"}},
        {{{"lib", "hpgl"}, {"serial", "-1"}, {"order", ""}, {"vcut", "0"}}, {"offset_x", "offset_y"},
         {"serial", "order", "vcut"}},
        {{{"lib", "wild"}, {"serial", "0"}, {"remap_linetypes", "0"}, {"vcut", "1"}, {"sendto_ravad", "1"}},
         {"serial", "remap_linetypes", "remap_filename", "vcut"}, {"sendto_ravad"}},
    };
    for (const auto& c : cases) {
        // Each lib here is valid, so the dereference is sound.
        auto section = Saved(*FromSection(c.keys));
        for (const char* key : c.present)
            EXPECT_TRUE(section.Contains(QString::fromLatin1(key))) << key;
        for (const char* key : c.absent)
            EXPECT_FALSE(section.Contains(QString::fromLatin1(key))) << key;
    }
    // The order is written back in its parsed order, joined by ", ", without the repeated 3. An
    // offset is written without trailing zeros (2.50 as 2.5).
    auto ordered = Saved(*FromSection({{"lib", "cf2"}, {"order", "3, 1,3,7"}}));
    EXPECT_EQ(ordered.GetText(QStringLiteral("order")), QStringLiteral("3, 1, 7"));
    auto hpgl = Saved(*FromSection({{"lib", "hpgl"}, {"offset_x", "2.50"}}));
    EXPECT_EQ(hpgl.GetText(QStringLiteral("offset_x")), QStringLiteral("2.5"));
}

// A fresh environment per test keeps each test's files apart; both paths sit under its app folder.
class ExportManagerTest : public ::testing::Test {
protected:
    QString Defaults() const { return env.appFolder() + QStringLiteral("/Defaults/output.ini"); }
    QString User() const { return env.appFolder() + QStringLiteral("/Config/output.cfg"); }
    test::ScopedTestEnvironment env;
};

TEST_F(ExportManagerTest, LoadsTheDefaultsUnderTheUsersChanges)
{
    // The defaults hold a "CF2" that is still accepted and an unknown "plot" type. The user file
    // changes Plotter's layer and adds a disabled exporter of its own.
    env.dir().write(QStringLiteral("app/Defaults/output.ini"),
                    "[Cutter]\nlib=CF2\n[Plotter]\nlib=hpgl\nlayer=1\n[Odd]\nlib=plot\n");
    env.dir().write(QStringLiteral("app/Config/output.cfg"), "[Plotter]\nlayer=2\n[Mine]\nlib=wild\nenabled=0\n");
    ExportManager manager;
    manager.Load(Defaults(), User());
    std::map<QString, QString> types;
    // Odd makes no exporter, so three names remain.
    for (const auto& configured : manager.Exporters())
        types[configured->GetName()] = configured->TypeName();
    EXPECT_EQ(types, (std::map<QString, QString>{{QStringLiteral("Cutter"), QStringLiteral("cf2")},
                                                 {QStringLiteral("Mine"), QStringLiteral("wild")},
                                                 {QStringLiteral("Plotter"), QStringLiteral("hpgl")}}));
    // Looking up "plotter" finds "Plotter", so the name map ignores case; layer 2 shows the user
    // file applied over the defaults.
    EXPECT_EQ(manager.GetNameMap().at(QStringLiteral("plotter"))->GetSettings().layer, 2);
    // Mine is disabled and left out; the rest come in the order Cutter, Plotter.
    const auto enabled = manager.GetEnabledExporters();
    ASSERT_EQ(enabled.size(), 2u);
    EXPECT_EQ(enabled[0]->GetName(), QStringLiteral("Cutter"));
    EXPECT_EQ(enabled[1]->GetName(), QStringLiteral("Plotter"));
}

TEST_F(ExportManagerTest, SavesOnlyDifferencesAndDropsUnknownSections)
{
    // Cutter's listed values equal cf2's defaults, so saving has no difference to write for it.
    env.dir().write(QStringLiteral("app/Defaults/output.ini"),
                    "[Cutter]\nlib=cf2\nenabled=1\nexport=0\nlayer=0\ninstance=0\noptimize=2\nmirror=0\narc=0\n"
                    "text=0\ndir_policy=0\ndir=\nsend_to=\n[Odd]\nlib=plot\n");
    {
        ExportManager manager;
        manager.Load(Defaults(), User());
        ASSERT_TRUE(manager.Save());
    }
    // The only line written is "-[Odd]", for the defaults section that made no exporter.
    EXPECT_EQ(env.dir().read(QStringLiteral("app/Config/output.cfg")).trimmed(), QByteArray("-[Odd]"));
    {
        ExportManager manager;
        manager.Load(Defaults(), User());
        ASSERT_EQ(manager.Exporters().size(), 1u);
        // GetSettings is copied, changed and set back; the next Save writes the layer as a
        // difference.
        auto settings = manager.Exporters().front()->GetSettings();
        settings.layer = 2;
        manager.Exporters().front()->SetSettings(settings);
        ASSERT_TRUE(manager.Save());
    }
    // Reloading applies the saved layer over the defaults.
    ExportManager reloaded;
    reloaded.Load(Defaults(), User());
    ASSERT_EQ(reloaded.Exporters().size(), 1u);
    EXPECT_EQ(reloaded.Exporters().front()->GetSettings().layer, 2);

    ExportManager unsaved;
    // A manager that was never loaded has no user path, and Save returns true without writing.
    EXPECT_TRUE(unsaved.Save()) << "no user path: nothing to write";
}

// The program folder's output.ini missing for one run (a broken update, a
// copy without it) wiped the user's changes to the factory exporters, and an
// exporter of a type this program does not know, from output.cfg at exit.
TEST_F(ExportManagerTest, TheUsersSectionsThatMadeNoExporterAreKept)
{
    // HP-GL has no lib and no defaults section to complete it, Knife names an unknown type, and
    // only Mine makes an exporter.
    const QByteArray user = "[HP-GL]\n  offset_x=12.5\n\n[Knife]\n  lib=laser\n  power=80\n\n";
    env.dir().write(QStringLiteral("app/Config/output.cfg"), user + "[Mine]\n  lib=wild\n");
    {
        ExportManager manager; // no factory file
        manager.Load(Defaults(), User());
        ASSERT_EQ(manager.Exporters().size(), 1u);
        ASSERT_TRUE(manager.Save());
    }
    // The sections that made no exporter are written back byte for byte, indentation included, at
    // the start of the file.
    EXPECT_TRUE(env.dir().read(QStringLiteral("app/Config/output.cfg")).startsWith(user));

    // Once the defaults supply HP-GL, the offset kept in the user file applies to it again.
    env.dir().write(QStringLiteral("app/Defaults/output.ini"), "[HP-GL]\nlib=hpgl\n");
    ExportManager restored;
    restored.Load(Defaults(), User());
    EXPECT_DOUBLE_EQ(restored.GetNameMap().at(QStringLiteral("HP-GL"))->GetSettings().offset_x, 12.5);
}

TEST_F(ExportManagerTest, NamesDifferingInCaseListTheLaterExporter)
{
    ExportManager manager;
    manager.Add(Export::CreateExporter(QStringLiteral("cf2")));
    manager.Add(Export::CreateExporter(QStringLiteral("hpgl")));
    manager.Exporters()[0]->SetName(QStringLiteral("Die"));
    manager.Exporters()[1]->SetName(QStringLiteral("die"));
    // Two names equal but for case collapse to one entry, keyed by the later name and pointing at
    // the later exporter.
    const auto names = manager.GetNameMap();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.begin()->first, QStringLiteral("die"));
    EXPECT_EQ(names.begin()->second->TypeName(), QStringLiteral("hpgl"));

    // Delete takes an exporter by pointer; a null pointer removes nothing.
    manager.Delete(manager.Exporters()[1].get());
    manager.Delete(nullptr);
    ASSERT_EQ(manager.Exporters().size(), 1u);
    EXPECT_EQ(manager.GetEnabledExporters().front()->GetName(), QStringLiteral("Die"));
}

} // namespace

// A fresh configuration: the shipped output.ini lists one exporter of each
// type, enabled, with its type's defaults, and saving it unchanged writes
// no difference.
TEST_F(ExportManagerTest, TheFactoryFileListsOneExporterPerType)
{
    // MORVEK_SOURCE_DIR points at the source tree, so the shipped file itself is tested; the test
    // fails if it cannot be copied.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVEK_SOURCE_DIR "/Defaults/output.ini"), Defaults()));
    {
        ExportManager manager;
        manager.Load(Defaults(), User());
        std::map<QString, const Export::exporter*> byType;
        for (const auto& configured : manager.Exporters())
            byType[configured->TypeName()] = configured.get();
        // A map by type name counts distinct types: exactly four, and all four enabled.
        ASSERT_EQ(byType.size(), 4u);
        ASSERT_EQ(manager.GetEnabledExporters().size(), 4u);
        for (const auto& [type, configured] : byType) {
            SCOPED_TRACE(type.toStdString());
            // A newly created exporter of the same type supplies the defaults; std::tie compares
            // the listed fields together, and the trace names the failing type.
            const auto fresh = Export::CreateExporter(type);
            const Export::ExportSettings& s = configured->GetSettings();
            const Export::ExportSettings& d = fresh->GetSettings();
            EXPECT_EQ(std::tie(s.use_offset, s.remap_linetypes, s.layer, s.mode, s.mirror, s.optimize, s.instance,
                               s.text, s.arc, s.serial, s.dir_policy, s.offset_x, s.offset_y, s.vcut),
                      std::tie(d.use_offset, d.remap_linetypes, d.layer, d.mode, d.mirror, d.optimize, d.instance,
                               d.text, d.arc, d.serial, d.dir_policy, d.offset_x, d.offset_y, d.vcut));
        }
        ASSERT_TRUE(manager.Save());
    }
    // Saving an untouched configuration leaves the user file empty apart from whitespace.
    EXPECT_TRUE(env.dir().read(QStringLiteral("app/Config/output.cfg")).trimmed().isEmpty());
}
