// Open, save, close and autosave of a document: the recovery of an autosave
// copy, the rules on extensions, and the copy beside the file that autosave
// writes and closing removes. Questions go through platform::prompt().
#include "document/MorvekDoc.h"

#include "document/DocumentPaths.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "formula/FormulaError.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "platform/FileStart.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <new>

namespace {

// A language text with one path or title put into it.
QString TextWith(int id, const QString& value)
{
    return platform::cformat(Translate(id).toUtf8().constData(), value);
}

void ShowError(const QString& text)
{
    (void)platform::ask(text, QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error); // Ok only
}

bool IsExtendedStandardPath(const QString& path)
{
    return docpath::Extension(docpath::MakePretty(path)).compare(QLatin1String(".nst"), Qt::CaseInsensitive) == 0;
}

// Whether a drawing may be written under the name; tells why not. A drawing
// is never written as an extended standard, nor under the name of another
// program's format, which would open again through that program's reader
// and fail (and would replace such a file with one no other program reads).
bool MayBeSavedAs(const QString& path, bool tell)
{
    if (IsExtendedStandardPath(path)) {
        if (tell)
            ShowError(Translate(CMorvekDoc::kTextNoExtendedStandard));
        return false;
    }
    if (docpath::IsForeignDrawing(path)) {
        if (tell)
            ShowError(QStringLiteral("%1 is not saved: a drawing is saved as a .n file; a file of another "
                                     "program's format would not open as this drawing again.")
                          .arg(path));
        return false;
    }
    return true;
}

} // namespace

bool CMorvekDoc::ReadWhole(const QString& path, QByteArray& bytes, QString& error)
{
    return platform::readWholeFile(path, kMaxFileBytes, u"drawing", bytes, error);
}

QString CMorvekDoc::GetTitle() const
{
    if (pathName_.isEmpty())
        return untitledTitle_.isEmpty() ? QStringLiteral("Untitled") : untitledTitle_;
    return QFileInfo(pathName_).fileName();
}

bool CMorvekDoc::SetTempFileName(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (!tempFileName_.isEmpty())
        (void)QFile::remove(tempFileName_); // a copy that is not there is fine
    tempFileName_ = docpath::AutosaveName(path);
    return true;
}

bool CMorvekDoc::OnOpenDocument(const QString& path)
{
    // Another program's file (DXF, CF2, DD3, plot) opens as a new drawing:
    // it never takes the file's name, so neither a save nor an autosave copy
    // can replace it.
    if (!docpath::IsForeignDrawing(path))
        (void)SetTempFileName(path); // false only for an empty path, which opens nothing
    loadRefused_ = false;
    QByteArray bytes;
    bool fromCopy = false;
    bool loaded = false;
    if (!tempFileName_.isEmpty() && QFile::exists(tempFileName_)) {
        const auto answer = platform::ask(TextWith(kTextRecoverAutosave, tempFileName_), QString(),
                                          platform::PromptButtons::YesNo, platform::PromptIcon::Question);
        if (answer == platform::PromptResult::Yes) {
            // The copy replaces the file only once it reads as a drawing and
            // is written whole; then the copy goes.
            QByteArray copy;
            QString error;
            if (!ReadWhole(tempFileName_, copy, error)) {
                ShowError(QStringLiteral("The autosave copy %1 could not replace %2: %3\nThe file is opened as it was.")
                              .arg(tempFileName_, path, error));
            } else if (!LoadFile(path, copy, &error)) {
                ShowError(QStringLiteral("The autosave copy %1 cannot be read: %2\nThe file %3 is opened as it was "
                                         "and stays unchanged.")
                              .arg(tempFileName_, error, path));
            } else {
                loaded = true;
                if (platform::writeFileAtomically(path, copy, &error)) {
                    (void)QFile::remove(tempFileName_); // the file holds it now
                } else {
                    // A file that cannot be replaced (read-only, a full disk):
                    // the copy's work is opened all the same, as a change not
                    // yet saved, so that closing asks and the copy is not lost.
                    ShowError(QStringLiteral("The autosave copy %1 could not replace %2: %3\nThe copy is opened; "
                                             "save it (under another name if need be) to keep it.")
                                  .arg(tempFileName_, path, error));
                    fromCopy = true;
                }
            }
        }
    }

    QString error;
    if (!loaded && !ReadWhole(path, bytes, error)) {
        ShowError(QStringLiteral("%1 cannot be opened: %2").arg(path, error));
        return false;
    }
    if (!loaded && !LoadFileTaking(path, std::move(bytes), &error)) {
        ShowError(QStringLiteral("%1 cannot be opened: %2").arg(path, error));
        return false;
    }
    if (imported_) {
        untitledTitle_ = QFileInfo(path).fileName();
        importedFrom_ = path;
        tempFileName_.clear();
    } else {
        pathName_ = path;
    }
    modified_ = fromCopy;
    if (const QString loop = ReferenceLoopText(); !loop.isEmpty())
        platform::warn(loop);
    return true;
}

QString CMorvekDoc::ReferenceLoopText()
{
    // Every variable and every node in use is worked out once: a loop shows
    // where it closes, and is named by the first one of it met.
    QStringList found;
    for (int n = 0; n < drawing_.Variables().GetCount(); ++n) {
        (void)drawing_.Variables().GetValue(n);
        const FormulaVariable* v = drawing_.Variables().VariableAt(n);
        if (v && v->error == FormulaError::Circular) {
            found << QStringLiteral("The variables refer to one another in a loop, from \"%1\": they count as 0.")
                         .arg(v->GetName());
            break;
        }
    }
    // A node whose position is held already (every node stored without
    // formulas, as it is read) is not worked out again: the inline read of
    // the held position, not a call for each node of a large drawing.
    const NodeTable& nodes = drawing_.Nodes();
    for (int i = 0; i < nodes.GetCount(); ++i) {
        if (CNodePoint* node = nodes.NodeInUse(i))
            (void)NodeTable::PositionOf(*node);
    }
    if (const int node = drawing_.Nodes().ReferenceLoopNode(); node >= 0) {
        found << QStringLiteral("The nodes refer to one another in a loop, from node %1: the nodes of the loop stay "
                                "where the file put them.")
                     .arg(node);
    }
    return found.join(u'\n');
}

bool CMorvekDoc::OnSaveDocument(const QString& path)
{
    EndModifyState();
    if (!MayBeSavedAs(path, !autosaving_))
        return false;
    const QString target = docpath::SavePath(path);
    if (!WriteTo(target, [this] { return WriteFile(); }))
        return false; // the autosave copy stays: it may be all there is
    if (!autosaving_) {
        (void)SetTempFileName(target); // never empty here
        autosaved_ = false;
    }
    modified_ = false;
    return true;
}

bool CMorvekDoc::SaveCopyAs(const QString& path)
{
    if (!MayBeSavedAs(path, true))
        return false;
    return WriteTo(docpath::SavePath(path), [this] { return WriteFile(); });
}

bool CMorvekDoc::WriteTo(const QString& path, const std::function<QByteArray()>& file)
{
    QString error;
    bool written = false;
    // A drawing whose file does not fit in the memory left is not saved,
    // and says so: the program and the drawing go on as they were.
    try {
        written = platform::writeFileAtomically(path, file(), &error);
    } catch (const std::bad_alloc&) {
        error = platform::saveFailureReason(ENOMEM);
    }
    if (!written) {
        ShowError(QStringLiteral("%1 could not be saved: %2\nThe file on disk is unchanged.").arg(path, error));
        return false;
    }
    return true;
}

bool CMorvekDoc::DoSave(const QString& path, bool replace)
{
    if (path.isEmpty()) {
        // Choosing a path is the shell's file dialog; the model has none.
        ShowError(QStringLiteral("The drawing has no file name yet: use Save As."));
        return false;
    }
    if (!OnSaveDocument(path))
        return false;
    if (replace)
        pathName_ = docpath::SavePath(path);
    return true;
}

void CMorvekDoc::AutoSave()
{
    // The copy holds what a save would write; the modified flag stays, since
    // clearing it would hide the unsaved changes.
    if (tempFileName_.isEmpty() || IsExtendedStandardPath(tempFileName_))
        return;
    autosaving_ = true;
    const bool written = WriteTo(tempFileName_, [this] { return WriteFile(); });
    autosaving_ = false;
    autosaved_ = autosaved_ || written;
}

bool CMorvekDoc::OnCloseDocument()
{
    if (tempFileName_.isEmpty())
        return true;
    if (autosaved_) {
        // The copy goes only once the drawing is saved or given up: a
        // failed save or Cancel keeps the document open with its copy.
        modified_ = true;
        const auto answer = platform::ask(TextWith(kTextSaveAfterAutosave, GetTitle()), QString(),
                                          platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question);
        if (answer == platform::PromptResult::Cancel)
            return false;
        if (answer == platform::PromptResult::Yes && !DoSave(pathName_, true))
            return false; // the failure has been shown
    }
    // A successful save named a fresh copy that was never written.
    (void)QFile::remove(tempFileName_); // a missing copy is not worth a word
    tempFileName_.clear();
    return true;
}
