#include "app/MorvekXPApp.h"

#include "display/DisplayList.h"
#include "display/DrawContext.h"
#include "options/LanguageTable.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "shell/MenuTree.h"
#include "shell/ToolbarButtons.h"
#include "support/ResolvePath.h"

#include <QDir>
#include <QFileInfo>

namespace {
constinit platform::Current<CMorvekXPApp*> g_app{nullptr};
}

CMorvekXPApp::CMorvekXPApp()
    : linetypes_(std::make_unique<LinetypeTable>()), glyphPaths_(std::make_unique<GlyphPathTable>()),
      linetypePens_(*linetypes_), linetypesInstalled_(DisplayList::InstallLinetypeTable(*linetypes_)),
      glyphPathsInstalled_(DisplayList::InstallGlyphPathTable(*glyphPaths_)), appInstalled_(g_app.Override(this))
{
    catalogue_.Build();
    RegisterSpecialLineTypes();
    BuildGlyphPaths();
    paperSizes_.InitPaperSizes();
}

CMorvekXPApp* CMorvekXPApp::Current()
{
    return g_app.Get();
}

std::optional<StartupStep> CMorvekXPApp::InitInstance(StartupServices* window)
{
    window_ = window;
    const auto failed = RunStartup(*this);
    window_ = nullptr;
    return failed;
}

bool CMorvekXPApp::Perform(StartupStep step)
{
    switch (step) {
    case StartupStep::CreateOptions:
        optionsInstalled_.reset();
        options_ = std::make_unique<COptions>();
        optionsInstalled_.emplace(COptions::Install(*options_));
        options_->SetLineTypePens(&linetypePens_);
        return true;
    case StartupStep::ReadApplicationFolder:
        UseApplicationFolder(platform::Registry::getString(QStringLiteral("Paths"), QStringLiteral("Application")));
        TellMissingFactoryFolder();
        return true;
    case StartupStep::LoadExporters:
        exporters_.Load(ResolvePath(QStringLiteral("Defaults\\output.ini")), ResolvePath(QStringLiteral("Config\\output.cfg")));
        return true;
    case StartupStep::LoadOptions:
        options_->Load();
        TellMissingFactoryFiles(options_->GetLanguageTable());
        measureFormatsInstalled_.reset();
        measureFormats_ = MeasureFormats::Read(options_.get());
        measureFormatsInstalled_.emplace(MeasureFormats::Install(measureFormats_));
        return true;
    case StartupStep::LoadLineTypes:
        linetypes_->Load();
        return true;
    case StartupStep::SaveLineTypes:
        // A failed write has told the user; the program runs on with the
        // table it loaded.
        return linetypes_->Save();
    case StartupStep::CreateContrastLineType: {
        // The node markers stand out on any background: each colour byte inverted.
        const auto background = static_cast<platform::ColorRef>(options_->GetBackgroundColour());
        linetypes_->CreateContrastLinetype(~background & 0x00FFFFFFu);
        return true;
    }
    case StartupStep::MirrorYAxis:
        mirrorInstalled_.reset();
        mirrorInstalled_.emplace(DrawContext::OverrideMirrorFlags(DrawContext::MirrorY));
        return true;
    case StartupStep::CreateMainWindow:
    case StartupStep::ProcessCommandLine:
    case StartupStep::ShowMainWindow:
        return !window_ || window_->Perform(step);
    }
    return false;
}

void CMorvekXPApp::UseApplicationFolder(const QString& profileValue)
{
    // A Windows drive path copied from another installation means nothing here.
    if (!profileValue.isEmpty() && !platform::isDrivePath(profileValue) && QDir(profileValue).exists())
        platform::setAppFolder(profileValue);
}

void CMorvekXPApp::TellMissingFactoryFolder()
{
    // Each factory file alone may be missing; without the whole folder the
    // menus read "<877>", no line type is listed and no exporter offered,
    // and the user is to know why.
    const QString folder = platform::localPath(QStringLiteral("\\Defaults"));
    if (QFileInfo(folder).isDir())
        return;
    platform::warn(QStringLiteral("The folder of the program's factory settings\n%1\nis missing: texts, line types and "
                                  "exporters are not available. Restore the folder or install the program again.")
                       .arg(folder));
}

void CMorvekXPApp::TellMissingFactoryFiles(const LanguageTable* texts)
{
    // Without the settings file no language file is named, and without its
    // language file every menu and message reads "<877>" and the like;
    // without the line types the line-type box is empty and a rule drawn has
    // no colour; without the bridge rules no bridge is set automatically,
    // without the toolbar layout a first start shows empty toolbars, and
    // without the output configuration no exporter is offered. The user is to
    // know which files to restore. (The factory shapes file is empty and
    // nothing reads its values: its loss costs nothing.)
    if (!QFileInfo(platform::localPath(QStringLiteral("\\Defaults"))).isDir())
        return;
    QStringList files{QStringLiteral("\\Defaults\\settings.ini"), QStringLiteral("\\Defaults\\linetypes.ini"),
                      QStringLiteral("\\Defaults\\bridges.ini"), QStringLiteral("\\Defaults\\toolbar.ini"),
                      QStringLiteral("\\Defaults\\output.ini")};
    if (texts)
        files += texts->Files();
    QStringList missing;
    for (const QString& file : files) {
        const QString path = platform::localPath(file);
        if (!QFileInfo(path).isFile())
            missing.append(path);
    }
    if (missing.isEmpty())
        return;
    platform::warn(QStringLiteral("The program's factory files\n%1\nare missing: menus and messages may show numbers "
                                  "in place of their texts, and line types, bridge rules, toolbar buttons or "
                                  "exporters may be missing. Restore the files or install the program again.")
                       .arg(missing.join(QLatin1Char('\n'))));
}

QString CMorvekXPApp::GetTempFolder()
{
    return QDir::cleanPath(platform::appFolder() + QStringLiteral("../Temp")) + QLatin1Char('/');
}

void CMorvekXPApp::AddCommandButtons(shell::ToolbarButtons* toolbar) const
{
    if (!toolbar)
        return;
    for (const auto& [id, entry] : catalogue_.GetCommands())
        toolbar->AddButton(id);
}

Export::exporter* CMorvekXPApp::ExporterForCommand(int commandId) const
{
    if (commandId < shell::kFirstExporterCommand || commandId > shell::kLastExporterCommand)
        return nullptr;
    const auto enabled = GetEnabledExporters();
    const auto index = static_cast<std::size_t>(commandId - shell::kFirstExporterCommand);
    return index < enabled.size() ? enabled[index] : nullptr;
}

bool CMorvekXPApp::ExitInstance()
{
    bool saved = true;
    QString error;
    if (options_ && !options_->GetSettings().Save(&error)) {
        platform::warn(QStringLiteral("The settings could not be saved:\n") + error);
        saved = false;
    }
    if (error.clear(); !exporters_.Save(&error)) {
        platform::warn(QStringLiteral("The output configuration could not be saved:\n") + error);
        saved = false;
    }
    return saved;
}

QString CMorvekXPApp::ResolvePath(const QString& name)
{
    return ::ResolvePath(name);
}

void CMorvekXPApp::RegisterSpecialLineTypes()
{
    for (const auto& special : SpecialLinetype::Registrations())
        linetypes_->RegisterSymbolicName(special.name, special.number, special.kind);
}

void CMorvekXPApp::BuildGlyphPaths()
{
    ::BuildGlyphPaths(*glyphPaths_);
}
