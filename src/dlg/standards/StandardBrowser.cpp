/*
 * Implements the standards browser's logic apart from any widgets. Open loads the catalogue file,
 * or falls back to the catalogue built from the source's folder, and records whether the file was
 * damaged or missing. Select reads the chosen standard's dimensions and lets values remembered in
 * the options override them. Load, Merge and PickOrigin turn the selection and the origin texts
 * kept in BrowserMemory into a StandardChoice. Each edit that changes the catalogue goes through
 * Save, which copies a damaged file aside, writes in place, and on failure falls back to
 * SaveElsewhere, which asks a StandardFileAsker for a new path and rebases the stored relative
 * paths onto it.
 */
#include "dlg/standards/StandardBrowser.h"

#include "dlg/standards/StandardFileAsker.h"

#include "exchange/native/StandardDimensions.h"
#include "forms/variables/FormulaTokens.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "support/StoredPath.h"

#include <QFile>
#include <QFileInfo>

namespace dlg {

using standards::StandardChoice;

// With printf-style "%f", a pick at x = 12.5 is stored as the text "12.500000". The rotation text
// is left as it was.
void TakePickedOrigin(BrowserMemory& memory, double x, double y)
{
    memory.originX = platform::cformat("%f", x);
    memory.originY = platform::cformat("%f", y);
}

// Whitespace counts as empty, so a name of "  " is refused. Only the Standard type needs a file; a
// folder is accepted with none.
std::optional<int> RefuseEntry(const EntryFields& fields)
{
    constexpr int kTextEntryIncomplete = 422;
    if (fields.name.trimmed().isEmpty())
        return kTextEntryIncomplete;
    if (fields.type == CatalogueEntry::Standard && fields.file.trimmed().isEmpty())
        return kTextEntryIncomplete;
    return std::nullopt;
}

// Any type but Folder is decided by the picked extension, not by fields.type. "NST" or "nst" gives
// ExtendedStandard. An empty extension, as left by a typed name, or any other extension gives
// Standard.
int NewEntryType(const EntryFields& fields)
{
    if (fields.type == CatalogueEntry::Folder)
        return CatalogueEntry::Folder;
    return fields.pickedExtension.compare(u"nst", Qt::CaseInsensitive) == 0 ? CatalogueEntry::ExtendedStandard
                                                                            : CatalogueEntry::Standard;
}

StandardBrowser::StandardBrowser(COptions* options, BrowserMemory& memory, bool useSecondaryRelativity)
    : options_(options), memory_(memory), useSecondary_(useSecondaryRelativity)
{
}

// The catalogue is reset before loading, so a failed LoadSif keeps no entries from the previous
// source.
void StandardBrowser::Open(const standards::CatalogueSource& source, bool withDocument)
{
    source_ = source;
    withDocument_ = withDocument;
    catalogue_ = StandardCatalogue();
    QString error;
    damaged_ = false;
    missing_ = false;
    // After a failed load the two flags split the cases. A file that exists but did not load is
    // damaged. A non-empty path with no file is missing. An empty path sets neither.
    if (source.path.isEmpty() || !catalogue_.LoadSif(source.path, &error)) {
        damaged_ = !source.path.isEmpty() && QFileInfo::exists(source.path);
        missing_ = !source.path.isEmpty() && !damaged_;
        catalogue_ = standards::CatalogueOfFolder(source.folder);
    }
    if (damaged_) {
        // Without a word the user would take the empty tree for a catalogue
        // that holds nothing.
        platform::warn(platform::cformat(Translate(kTextCannotRead).toUtf8().constData(), source.path, error,
                                         source.path + QStringLiteral(".damaged")));
    }
    // The origin texts in memory_ are not reset here; they carry over from the previous opening.
    selected_ = -1;
    readable_ = false;
    dimensions = {};
    secondary = false;
    preview = true;
}

// With a catalogue file this is the file's folder; with an empty path it is the source's folder.
QString StandardBrowser::StartFolder() const
{
    if (!source_.path.isEmpty())
        return QFileInfo(source_.path).absolutePath();
    return source_.folder;
}

// An empty stored path stays empty rather than being resolved. PreviewFile relies on this to give
// no picture for an entry without a bitmap.
QString StandardBrowser::AbsolutePath(const QString& stored) const
{
    return stored.isEmpty() ? QString() : support::MakeAbsolutePath(stored, source_.path);
}

// Stored paths are relative to the catalogue file in source_.path. SaveElsewhere rebases them with
// the same helper against a new path.
QString StandardBrowser::StoredPath(const QString& absolute) const
{
    return support::MakeRelativePath(absolute, source_.path);
}

// Any index out of range, including -1, gives null, so callers need check only the pointer.
const CatalogueEntry* StandardBrowser::SelectedEntry() const
{
    return selected_ >= 0 && selected_ < catalogue_.GetCount() ? &catalogue_.Entry(selected_) : nullptr;
}

bool StandardBrowser::StandardSelected() const
{
    const CatalogueEntry* entry = SelectedEntry();
    return entry && entry->type != CatalogueEntry::Folder;
}

QString StandardBrowser::PreviewFile() const
{
    const CatalogueEntry* entry = SelectedEntry();
    return entry && entry->type != CatalogueEntry::Folder ? AbsolutePath(entry->bitmap) : QString();
}

// An out-of-range n becomes -1. The secondary check and readable_ are cleared on every call, even
// for the same entry. This is why the dialog restores them after reselecting a pressed item.
void StandardBrowser::Select(int n)
{
    selected_ = n >= 0 && n < catalogue_.GetCount() ? n : -1;
    secondary = false;
    readable_ = false;
    const CatalogueEntry* entry = SelectedEntry();
    if (!entry || entry->type == CatalogueEntry::Folder)
        return;
    // The entry's file goes through AbsolutePath, so a relative entry is read from beside the
    // catalogue.
    const std::optional<native::MainDimensions> read = native::ReadStandardDimensionsFile(AbsolutePath(entry->file));
    if (!read)
        return; // the values shown stay; nothing remembered is read
    readable_ = true;
    dimensions = {read->a, read->b, read->h, read->matThick};
    // A remembered line that holds fewer than four values replaces only
    // those it holds.
    standards::BoxDimensions remembered = dimensions;
    // ReadStandardBox is given a copy, so a failed read leaves the file's values untouched. The
    // key is the stored file text, the same key Load writes under.
    if (options_ && options_->ReadStandardBox(entry->file, remembered.a, remembered.b, remembered.h, remembered.matThick))
        dimensions = remembered;
}

// "on" is honoured only when Use Secondary Relativity is on and a plain Standard is selected with
// a drawing open; otherwise secondary becomes false.
void StandardBrowser::SetSecondary(bool on)
{
    secondary = on && useSecondary_ && SecondaryBoxEnabled();
}

// The secondary origin is offered in exactly the cases where Merge is.
bool StandardBrowser::SecondaryBoxEnabled() const
{
    return MergeEnabled();
}

bool StandardBrowser::MergeEnabled() const
{
    const CatalogueEntry* entry = SelectedEntry();
    return withDocument_ && entry && entry->type == CatalogueEntry::Standard;
}

// A double click on a folder returns silently, since the tree opens the folder itself. The origin
// texts are checked before the box is written, so a refused origin leaves the options unchanged.
std::optional<StandardChoice> StandardBrowser::Load(bool doubleClick)
{
    const CatalogueEntry* entry = SelectedEntry();
    if (!StandardSelected()) {
        if (!doubleClick)
            platform::warn(Translate(kTextNoStandardChosen));
        return std::nullopt;
    }
    if (!OriginReadsOrSay())
        return std::nullopt;
    // The write's result is ignored: failing to remember the dimensions does not stop the load.
    if (options_)
        (void)options_->WriteStandardBox(entry->file, dimensions.a, dimensions.b, dimensions.h, dimensions.matThick);
    StandardChoice choice;
    choice.action = StandardChoice::Action::Load;
    choice.file = AbsolutePath(entry->file);
    // key keeps the catalogue's stored text, while file is absolute.
    choice.key = entry->file;
    choice.extended = entry->type == CatalogueEntry::ExtendedStandard;
    choice.dimensions = dimensions;
    TakeOrigin(choice);
    return choice;
}

// Origin and rotation are copied only with the secondary origin on; otherwise the choice keeps
// StandardChoice's own values for them.
void StandardBrowser::TakeOrigin(StandardChoice& choice) const
{
    choice.secondary = secondary && useSecondary_;
    if (choice.secondary) {
        choice.originX = memory_.originX;
        choice.originY = memory_.originY;
        choice.rotation = memory_.rotation;
    }
}

bool StandardBrowser::OriginReadsOrSay() const
{
    // The drawing's variables are not known here: only the form is checked.
    using formulatokens::FormOrSay;
    // Evaluation short-circuits. With the secondary origin off, nothing is checked. With it on,
    // the first text that fails stops the chain, so only that text is reported.
    return !secondary || !useSecondary_
        || (FormOrSay(memory_.originX) && FormOrSay(memory_.originY) && FormOrSay(memory_.rotation));
}

// The drawing check comes first and is silent. MergeEnabled then refuses a folder or an extended
// standard with message 433. Unlike Load, nothing is written to the options.
std::optional<StandardChoice> StandardBrowser::Merge()
{
    if (!withDocument_)
        return std::nullopt;
    const CatalogueEntry* entry = SelectedEntry();
    if (!MergeEnabled()) {
        platform::warn(Translate(kTextNoStandardChosen));
        return std::nullopt;
    }
    if (!OriginReadsOrSay())
        return std::nullopt;
    StandardChoice choice;
    choice.action = StandardChoice::Action::Merge;
    choice.file = AbsolutePath(entry->file);
    choice.key = entry->file;
    choice.dimensions = dimensions;
    TakeOrigin(choice);
    return choice;
}

std::optional<StandardChoice> StandardBrowser::PickOrigin()
{
    if (!withDocument_)
        return std::nullopt;
    // The current source is kept in memory_ along with the origin texts across the pick. The
    // choice carries nothing else.
    memory_.pickCatalogue = source_;
    StandardChoice choice;
    choice.action = StandardChoice::Action::PickOrigin;
    return choice;
}

// With folder 2 selected, a new entry goes under 2. With a standard whose parent is 2 selected, it
// also goes under 2. With nothing selected, -1 gives the top level.
int StandardBrowser::ParentForAdd() const
{
    const CatalogueEntry* entry = SelectedEntry();
    if (!entry)
        return -1;
    return entry->type == CatalogueEntry::Folder ? selected_ : entry->parent;
}

bool StandardBrowser::Save()
{
    // A catalogue that has no file yet is asked for one at once.
    if (source_.path.isEmpty() && files_ != nullptr)
        return SaveElsewhere();
    if (damaged_) {
        // Whatever the unreadable file held is not lost with the first edit.
        const QString kept = source_.path + QStringLiteral(".damaged");
        // The older copy is removed first because QFile::copy does not overwrite an existing file.
        // If the copy still fails, damaged_ stays true and nothing is written, so the next edit
        // tries again.
        QFile::remove(kept);
        damaged_ = !QFile::copy(source_.path, kept);
        if (damaged_) {
            TellCannotWrite(kept, QString());
            return false;
        }
    }
    QString error;
    if (catalogue_.SaveSif(source_.path, &error))
        return true;
    // A failed write in place is told, and then the save dialog is offered.
    TellCannotWrite(source_.path, error);
    return SaveElsewhere();
}

bool StandardBrowser::SaveElsewhere()
{
    if (files_ == nullptr)
        return false;
    // The dialog is asked again after each failed write, until a write succeeds, the dialog is
    // cancelled, or the catalogue fills.
    for (;;) {
        const QString path = files_->Save(StartFolder(), QStringLiteral("untitled.sif"),
                                          FileFilter(kTextCatalogueFilter, QStringLiteral("*.sif")), QStringLiteral("sif"));
        if (path.isEmpty())
            return false; // the entries stay in memory
        // A missing catalogue picked where it now lies is that catalogue:
        // its entries are taken and the ones made here added after them.
        StandardCatalogue moved;
        // Only a missing catalogue adopts an existing file's entries. In any other case, or when
        // that file does not load, the new file starts empty and replaces whatever was at the
        // path.
        if (!missing_ || !QFileInfo::exists(path) || !moved.LoadSif(path, nullptr))
            moved = StandardCatalogue();
        // Example: the picked file holds 5 entries. An entry here with parent 2 becomes parent 7,
        // and a selection of 3 becomes 8.
        const int offset = moved.GetCount();
        // The stored paths follow the catalogue to its new place.
        for (const CatalogueEntry& e : catalogue_.Entries()) {
            // AbsolutePath still uses the old source_.path, so each path is resolved from the old
            // place before being made relative to the new one. source_.path changes only after the
            // write succeeds.
            if (moved.AddEntry(e.name, support::MakeRelativePath(AbsolutePath(e.file), path),
                               support::MakeRelativePath(AbsolutePath(e.bitmap), path),
                               e.parent < 0 ? -1 : e.parent + offset, e.type)
                < 0) {
                // SayFull rather than TellFull, because it is moved that is full, not catalogue_,
                // whose count may still be below the limit.
                SayFull(e.name);
                return false; // the entries stay in memory
            }
        }
        QString error;
        // Only a successful write replaces catalogue_ and clears the flags. On failure, moved is
        // dropped and the next turn of the loop rebuilds it.
        if (moved.SaveSif(path, &error)) {
            catalogue_ = std::move(moved);
            source_.path = path;
            damaged_ = false;
            missing_ = false;
            if (selected_ >= 0)
                selected_ += offset;
            return true;
        }
        TellCannotWrite(path, error);
    }
}

// An error prompt with only OK, whose answer is ignored. reason may be empty, as for a failed
// ".damaged" copy.
void StandardBrowser::TellCannotWrite(const QString& path, const QString& reason) const
{
    (void)platform::ask(platform::cformat(Translate(kTextCannotWrite).toUtf8().constData(), path, reason), QString(),
                        platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

void StandardBrowser::TellFull(const QString& name) const
{
    // A failed AddEntry is told only once the count has reached kMaxEntries; a failure below it
    // says nothing.
    if (catalogue_.GetCount() < StandardCatalogue::kMaxEntries)
        return;
    SayFull(name);
}

void StandardBrowser::SayFull(const QString& name) const
{
    platform::warn(platform::cformat(Translate(kTextFull).toUtf8().constData(), StandardCatalogue::kMaxEntries, name));
}

int StandardBrowser::Add(const EntryFields& fields)
{
    // A folder gets an empty file and bitmap, whatever the entry dialog held.
    const int type = NewEntryType(fields);
    const bool folder = type == CatalogueEntry::Folder;
    const int n = catalogue_.AddEntry(fields.name, folder ? QString() : fields.file, folder ? QString() : fields.bitmap,
                                      ParentForAdd(), type);
    if (n < 0) {
        TellFull(fields.name);
        return -1;
    }
    (void)Save();
    // The entry is the last one, also in a moved catalogue taken on saving.
    return catalogue_.GetCount() - 1;
}

int StandardBrowser::AddExtended(const QString& name, const QString& file, const QString& bitmap)
{
    // This works like Add, but the type is always ExtendedStandard and the three texts are stored
    // as given.
    const int n = catalogue_.AddEntry(name, file, bitmap, ParentForAdd(), CatalogueEntry::ExtendedStandard);
    if (n < 0) {
        TellFull(name);
        return -1;
    }
    (void)Save();
    // The entry is the last one, also in a moved catalogue taken on saving.
    return catalogue_.GetCount() - 1;
}

bool StandardBrowser::ModifySelected(const QString& name, const QString& file, const QString& bitmap)
{
    // ModifyEntry's answer decides. After saving, Select re-reads the dimensions, which may have
    // changed with the file, and clears the secondary check.
    if (!catalogue_.ModifyEntry(selected_, name, file, bitmap))
        return false;
    (void)Save();
    Select(selected_);
    return true;
}

bool StandardBrowser::DeleteSelected()
{
    const CatalogueEntry* entry = SelectedEntry();
    if (!entry)
        return false;
    // The confirmation comes before any change, and any answer but Yes leaves the catalogue
    // untouched. Select(-1) follows the removal because selected_ no longer names a valid entry.
    const QString question = platform::cformat(Translate(kTextConfirmDelete).toUtf8().constData(), entry->name);
    if (platform::ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Question)
        != platform::PromptResult::Yes)
        return false;
    catalogue_.RemoveEntry(selected_);
    (void)Save();
    Select(-1);
    return true;
}

bool StandardBrowser::MoveSelected(StandardCatalogue::Direction direction)
{
    if (!SelectedEntry())
        return false;
    // MoveEntry gives the entry's new index. The same index means nothing moved, and then nothing
    // is saved.
    const int moved = catalogue_.MoveEntry(selected_, direction);
    if (moved == selected_)
        return false;
    (void)Save();
    selected_ = moved;
    return true;
}

} // namespace dlg
