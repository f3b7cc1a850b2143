/*
 * Loads and saves one output target's settings in its configuration section, builds a target from
 * such a section, and passes the settings dialog to an installed configurator. CreateFromSection
 * picks the type from "lib", then sets the name and the enabled flag and calls LoadSettings.
 * SaveToConfig writes back into the section named after the exporter. LoadSettings keeps the
 * constructor's values wherever a key is absent or out of range. SaveSettings leaves out offsets
 * unless use_offset is set, the remap keys and serial when they are -1, an empty order and a false
 * vcut.
 */
#include "exchange/export/Exporter.h"

#include "platform/CFormat.h"
#include "platform/Registry.h"
#include "settings/SectionDocument.h"
#include "settings/SectionMap.h"
#include "support/TextTrim.h"

#include <QStringList>

#include <cmath>

namespace Export {

// useOffset decides whether SaveSettings writes the offsets at all, and instance is the value kept
// until a section supplies a valid one; optimize starts at 2, the highest choice LoadSettings
// accepts.
exporter::exporter(bool useOffset, int instance)
{
    settings_.use_offset = useOffset;
    settings_.instance = instance;
    settings_.optimize = 2;
}

void exporter::LoadSettings(SectionMap& section)
{
    ExportSettings& s = settings_;
    // A choice that no setting has, or an offset beyond any sheet, comes
    // from a damaged or hand-edited file: the exporter's own value stays.
    const auto choice = [&section](const char* key, int& field, int last, int unoffered = -1) {
        // The field changes only when the key is read and lies in 0..last without being the
        // unoffered value: for a plotter, "export=1" is refused and "export=2" is taken.
        int value = field;
        if (section.GetInt(QLatin1String(key), value) && value >= 0 && value <= last && value != unoffered)
            field = value;
    };
    const auto offset = [&section](const char* key, double& field) {
        double value = field;
        // A NaN fails the comparison, so it is refused like an out-of-range offset.
        if (section.GetDouble(QLatin1String(key), value) && std::abs(value) <= kLargestOffset)
            field = value;
    };
    // A plotter's file has no placed copies and no bridge counts, and its
    // options offer neither: the copies as placements would leave all but
    // the first copy out of the plot, the compatibility mode every bridge.
    const bool plotter = !PlacesCopies();
    choice("export", s.mode, 3, plotter ? 1 : -1);
    choice("layer", s.layer, 2);
    choice("instance", s.instance, 2, plotter ? 0 : -1);
    choice("optimize", s.optimize, 2);
    choice("mirror", s.mirror, 2);
    choice("arc", s.arc, 1);
    choice("text", s.text, 1);
    offset("offset_x", s.offset_x);
    offset("offset_y", s.offset_y);
    // These integers and strings are taken as read, with no range check.
    section.GetInt(QStringLiteral("remap_linetypes"), s.remap_linetypes);
    section.GetString(QStringLiteral("remap_filename"), s.remap_filename);
    choice("dir_policy", s.dir_policy, 3);
    section.GetString(QStringLiteral("dir"), s.dir);
    section.GetInt(QStringLiteral("serial"), s.serial);
    section.GetString(QStringLiteral("send_to"), s.send_to);

    // Older configurations named the hand-over program only by this flag.
    int sendToRavad = 0;
    section.GetInt(QStringLiteral("sendto_ravad"), sendToRavad);
    // The registry is asked only when "send_to", read above, left the path empty, so an explicit
    // path wins over the old flag.
    if (sendToRavad != 0 && s.send_to.isEmpty())
        s.send_to = platform::Registry::getString(QStringLiteral("Paths"), QStringLiteral("RAvadPath"));

    QString order;
    section.GetString(QStringLiteral("order"), order);
    // For example, "3, 5,,7" adds 3, 5 and 7 in that order, because empty pieces are skipped and
    // each piece is trimmed before conversion.
    for (const QString& piece : order.split(QLatin1Char(','), Qt::SkipEmptyParts))
        s.AddToOrder(platform::wtoi(support::Trim(piece)));

    int vcut = 0;
    section.GetInt(QStringLiteral("vcut"), vcut);
    // Only exactly 1 turns vcut on, and an absent key turns it off even if it was on before.
    s.vcut = vcut == 1;
}

void exporter::SaveSettings(SectionMap& section) const
{
    const ExportSettings& s = settings_;
    // CreateFromSection needs "lib" to choose the type when the section is read back.
    section.SetString(QStringLiteral("lib"), TypeName());
    section.SetInt(QStringLiteral("enabled"), enabled_);
    section.SetInt(QStringLiteral("export"), s.mode);
    section.SetInt(QStringLiteral("layer"), s.layer);
    section.SetInt(QStringLiteral("instance"), s.instance);
    section.SetInt(QStringLiteral("optimize"), s.optimize);
    section.SetInt(QStringLiteral("mirror"), s.mirror);
    section.SetInt(QStringLiteral("arc"), s.arc);
    section.SetInt(QStringLiteral("text"), s.text);
    section.SetInt(QStringLiteral("dir_policy"), s.dir_policy);
    section.SetString(QStringLiteral("dir"), s.dir);
    section.SetString(QStringLiteral("send_to"), s.send_to);
    if (s.use_offset) {
        section.SetDouble(QStringLiteral("offset_x"), s.offset_x);
        section.SetDouble(QStringLiteral("offset_y"), s.offset_y);
    }
    if (s.remap_linetypes != -1) {
        section.SetInt(QStringLiteral("remap_linetypes"), s.remap_linetypes);
        section.SetString(QStringLiteral("remap_filename"), s.remap_filename);
    }
    if (s.serial != -1)
        section.SetInt(QStringLiteral("serial"), s.serial);
    if (!s.order.empty()) {
        QStringList lineTypes;
        // The line types are written by ascending position and joined with ", ", which
        // LoadSettings reads back by splitting on commas and trimming.
        for (const auto& [position, lineType] : s.LineTypesByPosition())
            lineTypes.append(QString::number(lineType));
        section.SetString(QStringLiteral("order"), lineTypes.join(QStringLiteral(", ")));
    }
    if (s.vcut)
        section.SetInt(QStringLiteral("vcut"), 1);
}

void exporter::SaveToConfig(SectionDocument& config) const
{
    SaveSettings(config.GetSection(name_));
}

std::unique_ptr<exporter> CreateFromSection(const QString& name, SectionMap& section)
{
    QString typeWord;
    if (!section.GetString(QStringLiteral("lib"), typeWord))
        return nullptr;
    // The word is lowercased here while CreateExporter compares exactly, so "HPGL" in a file still
    // yields an HP-GL exporter.
    auto created = CreateExporter(typeWord.toLower());
    if (!created)
        return nullptr;
    created->name_ = name;
    section.GetInt(QStringLiteral("enabled"), created->enabled_);
    // LoadSettings runs on the finished object, so its PlacesCopies call reaches the type's
    // override.
    created->LoadSettings(section);
    return created;
}

} // namespace Export

namespace Export {

namespace {
// Shared by all exporters and null until a configurator is installed.
constinit platform::Current<ExporterConfigurator*> g_configurator{nullptr};
}

platform::ScopedOverride<ExporterConfigurator*> installExporterConfigurator(ExporterConfigurator& configurator)
{
    // Only a pointer is kept, so the configurator must stay alive while installed.
    return g_configurator.Override(&configurator);
}

bool exporter::Configure()
{
    ExporterConfigurator* configurator = g_configurator.Get();
    // Without an installed configurator this is false and the settings stay as they are.
    return configurator && configurator->Configure(*this);
}

} // namespace Export
