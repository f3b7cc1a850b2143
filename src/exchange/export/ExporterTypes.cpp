// The four exporter types.
#include "exchange/export/Exporter.h"

#include "exchange/export/ExportPreparer.h"
#include "exchange/export/cf2/Cf2Writer.h"
#include "exchange/export/hpgl/HpglWriter.h"
#include "exchange/export/oldn/OldnWriter.h"
#include "exchange/export/wild/WildWriter.h"

namespace Export {
namespace {

// CF2 neither saves offsets nor overrides PlacesCopies, so every export choice and instance 0 stay
// open to it.
class cf2_exporter final : public exporter {
public:
    cf2_exporter() : exporter(false, 0) {}
    QString TypeName() const override { return QStringLiteral("cf2"); }
    QString DefaultExtension() const override { return QStringLiteral("cf2"); }
    QString FileDialogFilter() const override { return QStringLiteral("CF2 files (*.cf2)|*.cf2|All Files (*.*)|*.*||"); }
    void Write(ExportText& out, const ExportPreparer& job) const override { WriteCf2(out, job); }
};

class hpgl_exporter final : public exporter {
public:
    // Offsets are saved, and instance starts at 1 because LoadSettings refuses 0 for a type that
    // does not place copies.
    hpgl_exporter() : exporter(true, 1) {}
    QString TypeName() const override { return QStringLiteral("hpgl"); }
    QString DefaultExtension() const override { return QStringLiteral("plt"); }
    QString FileDialogFilter() const override { return QStringLiteral("HPGL files (*.plt)|*.plt|All Files (*.*)|*.*||"); }
    // HP-GL is the only type whose writer is handed the vcut flag.
    void Write(ExportText& out, const ExportPreparer& job) const override { WriteHpgl(out, job, job.GetSettings().vcut); }
    // False makes LoadSettings refuse export choice 1 and instance 0.
    bool PlacesCopies() const override { return false; }
};

class oldn_exporter final : public exporter {
public:
    oldn_exporter() : exporter(false, 0) {}
    QString TypeName() const override { return QStringLiteral("oldn"); }
    QString DefaultExtension() const override { return QStringLiteral("n"); }
    QString FileDialogFilter() const override { return QStringLiteral("Morvek NT files (*.n)|*.n|All Files (*.*)|*.*||"); }
    void Write(ExportText& out, const ExportPreparer& job) const override { WriteOldn(out, job); }
};

class wild_exporter final : public exporter {
public:
    // Same offset and instance defaults as HP-GL, for the same reason.
    wild_exporter() : exporter(true, 1) {}
    QString TypeName() const override { return QStringLiteral("wild"); }
    // Wild shares the "plt" extension with HP-GL, so only the type word tells the two apart.
    QString DefaultExtension() const override { return QStringLiteral("plt"); }
    QString FileDialogFilter() const override
    {
        return QStringLiteral("Wild-plotter files (*.plt)|*.plt|All Files (*.*)|*.*||");
    }
    void Write(ExportText& out, const ExportPreparer& job) const override { WriteWild(out, job); }
    bool PlacesCopies() const override { return false; }
};

} // namespace

std::unique_ptr<exporter> CreateExporter(const QString& typeWord)
{
    // Unknown words give null, which CreateFromSection returns unchanged.
    if (typeWord == QLatin1String("hpgl"))
        return std::make_unique<hpgl_exporter>();
    if (typeWord == QLatin1String("oldn"))
        return std::make_unique<oldn_exporter>();
    if (typeWord == QLatin1String("wild"))
        return std::make_unique<wild_exporter>();
    if (typeWord == QLatin1String("cf2"))
        return std::make_unique<cf2_exporter>();
    return nullptr;
}

} // namespace Export
