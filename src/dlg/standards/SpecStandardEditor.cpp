#include "dlg/standards/SpecStandardEditor.h"

#include "dlg/standards/StandardBrowser.h"
#include "dlg/standards/StandardFileAsker.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "support/StoredPath.h"

#include <QFileInfo>

namespace dlg {

namespace {

const QString kStandardPattern = QStringLiteral("*.nst");
const QString kStandardSuffix = QStringLiteral("nst");

QString Formatted(int textId, const QString& argument)
{
    return platform::cformat(Translate(textId).toUtf8().constData(), argument);
}

void ShowError(const QString& text)
{
    (void)platform::ask(text, QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

} // namespace

SpecStandardEditor::SpecStandardEditor(const ExtendedEntryEdit& entry, bool isNew, const QString& startFolder,
                                       StandardFileAsker& files, ComponentEditing& components)
    : entry_(entry), isNew_(isNew), startFolder_(startFolder), files_(files), components_(components)
{
}

QString SpecStandardEditor::StandardPath() const
{
    return support::MakeAbsolutePath(entry_.file, entry_.catalogueFile);
}

QString SpecStandardEditor::Relative(const QString& path) const
{
    return support::MakeRelativePath(path, entry_.catalogueFile);
}

bool SpecStandardEditor::Open()
{
    bool missing = false;
    if (!isNew_) {
        QString reason;
        if (entry_.file.isEmpty() || !table_.Load(StandardPath(), &reason)) {
            // A file that is there but does not read is told before a new
            // standard is asked for, which may be saved over it.
            missing = !entry_.file.isEmpty() && !QFileInfo::exists(StandardPath());
            if (!entry_.file.isEmpty() && !missing)
                ShowError(Formatted(kTextCannotRead, StandardPath()) + u'\n' + reason);
            isNew_ = true;
            table_ = SpecStandardTable();
        }
    }
    if (!isNew_) {
        selected_ = table_.GetCount() > 0 ? 0 : -1;
        return true;
    }
    const QString path = AskSavePath();
    if (path.isEmpty())
        return false;
    // A missing file picked where it was moved to is that standard: it is
    // taken, not overwritten by an empty one.
    if (!missing || !QFileInfo::exists(path) || !table_.Load(path, nullptr)) {
        if (!SaveTo(path))
            return false;
    }
    selected_ = table_.GetCount() > 0 ? 0 : -1;
    entry_.file = Relative(path);
    return true;
}

QString SpecStandardEditor::AskSavePath()
{
    // A standard whose file went missing is offered under its own name.
    QString name = QFileInfo(StandardPath()).fileName();
    if (entry_.file.isEmpty() || name.isEmpty())
        name = QStringLiteral("untitled.nst");
    return files_.Save(startFolder_, name, FileFilter(kTextFilterStandard, kStandardPattern), kStandardSuffix);
}

bool SpecStandardEditor::SaveTo(const QString& path)
{
    return SaveTo(table_, path);
}

bool SpecStandardEditor::SaveTo(const SpecStandardTable& table, const QString& path)
{
    QString reason;
    if (table.Save(path, &reason))
        return true;
    ShowError(Formatted(kTextCannotWrite, path) + u'\n' + reason);
    return false;
}

void SpecStandardEditor::SetDimensions(double a, double b, double h, double matThick)
{
    table_.A = a;
    table_.B = b;
    table_.H = h;
    table_.MatThick = matThick;
}

void SpecStandardEditor::Select(int row)
{
    if (row >= -1 && row < table_.GetCount())
        selected_ = row;
}

bool SpecStandardEditor::Add()
{
    if (!CanAdd()) {
        ShowError(platform::cformat(Translate(kTextFullTable).toUtf8().constData(),
                                    SpecStandardTable::kMaxComponents));
        return false;
    }
    SpecStandardComponent c;
    c.name = platform::cformat(Translate(kTextNewComponent).toUtf8().constData(), table_.GetCount());
    if (!components_.Edit(c, StandardPath()) || c.file.isEmpty())
        return false;
    const int n = table_.AddComponent(c.name, c.file, c.x, c.y, c.rotation);
    if (n < 0)
        return false;
    table_.Component(n) = c;
    selected_ = n;
    return true;
}

bool SpecStandardEditor::Modify()
{
    if (selected_ < 0 || selected_ >= table_.GetCount())
        return false;
    SpecStandardComponent c = table_.Component(selected_);
    if (!components_.Edit(c, StandardPath()))
        return false;
    table_.Component(selected_) = c;
    return true;
}

bool SpecStandardEditor::Delete()
{
    if (selected_ < 0 || selected_ >= table_.GetCount())
        return false;
    if (platform::ask(Formatted(kTextDeleteComponent, table_.Component(selected_).name), QString(),
                      platform::PromptButtons::YesNo, platform::PromptIcon::Question) != platform::PromptResult::Yes)
        return false;
    table_.RemoveAt(selected_);
    // The row below moves up into the selection; after the last row the
    // new last one is selected.
    if (selected_ >= table_.GetCount())
        selected_ = table_.GetCount() - 1;
    return true;
}

bool SpecStandardEditor::Move(int step)
{
    if (selected_ < 0)
        return false;
    const int moved = table_.SwapComponents(selected_, selected_ + step);
    selected_ += moved;
    return moved != 0;
}

bool SpecStandardEditor::Save()
{
    // Without a name the entry would be a blank line in the tree.
    if (const std::optional<int> refused =
            RefuseEntry({CatalogueEntry::ExtendedStandard, entry_.name, entry_.file, entry_.bitmap, {}})) {
        platform::warn(Translate(*refused));
        return false;
    }
    if (table_.A == 0.0 || table_.B == 0.0 || table_.H == 0.0) {
        ShowError(Translate(kTextZeroDimension));
        return false;
    }
    return SaveTo(StandardPath());
}

bool SpecStandardEditor::SaveAs()
{
    const QString path = AskSavePath();
    if (path.isEmpty())
        return false;
    // The components' files are relative to the standard's file: they
    // follow it to its new place (an absolute one names the same drawing
    // from there already).
    SpecStandardTable moved = table_;
    for (int n = 0; n < moved.GetCount(); ++n) {
        SpecStandardComponent& c = moved.Component(n);
        const QString drawing = table_.ComponentPath(n, StandardPath());
        if (!c.file.isEmpty() && support::MakeAbsolutePath(c.file, path) != drawing)
            c.file = support::MakeRelativePath(drawing, path);
    }
    if (!SaveTo(moved, path))
        return false;
    table_ = std::move(moved);
    entry_.file = Relative(path);
    return true;
}

bool SpecStandardEditor::Load()
{
    const QString path = files_.Open(startFolder_, FileFilter(kTextFilterStandard, kStandardPattern), kStandardSuffix);
    if (path.isEmpty())
        return false;
    if (platform::ask(Translate(kTextLoadOther), QString(), platform::PromptButtons::YesNo,
                      platform::PromptIcon::Question) != platform::PromptResult::Yes)
        return false;
    QString reason;
    if (!table_.Load(path, &reason)) {
        ShowError(Formatted(kTextCannotRead, path) + u'\n' + reason);
        return false;
    }
    entry_.file = Relative(path);
    selected_ = table_.GetCount() > 0 ? 0 : -1;
    return true;
}

bool SpecStandardEditor::BrowseBitmap()
{
    const QString path = files_.Open(startFolder_, FileFilter(kTextFilterBitmap, QStringLiteral("*.bmp")),
                                     QStringLiteral("bmp"));
    if (path.isEmpty())
        return false;
    entry_.bitmap = Relative(path);
    return true;
}

} // namespace dlg
