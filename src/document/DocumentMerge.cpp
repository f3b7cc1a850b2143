// File > Merge: a drawing file's variables, nodes and sections added to the
// document. The file is read and checked whole first; the variables and
// nodes are merged, then the sections appended with their node indices
// moved past the document's own nodes. When a layer cannot be read, the
// variables, nodes and layers are put back as they were.
#include "document/MorvekDoc.h"

#include "exchange/FormatTable.h"
#include "exchange/native/NativeDrawing.h"
#include "formula/SpecStandardComponent.h"
#include "formula/VariableList.h"
#include "options/LanguageTable.h"
#include "platform/BinaryStream.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <QFileInfo>

#include <new>
#include <utility>

namespace {

void Tell(const QString& text)
{
    (void)platform::ask(text, QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error); // Ok only
}

QString PathText(int id, const QString& path)
{
    return platform::cformat(Translate(id).toUtf8().constData(), path);
}

} // namespace

bool CMorvekDoc::MergeFile(const QString& path, int mergeMode, QString prefix)
{
    return MergeDrawing(path, mergeMode, std::move(prefix), nullptr);
}

bool CMorvekDoc::MergeFileAt(const QString& path, int mergeMode, QString prefix, const SpecStandardComponent* place)
{
    if (place == nullptr)
        return MergeFile(path, mergeMode, std::move(prefix));
    // Only the placement: no variable of the file is overridden.
    SpecStandardComponent origin;
    origin.x = place->x;
    origin.y = place->y;
    origin.rotation = place->rotation;
    return MergeDrawing(path, mergeMode, std::move(prefix), &origin);
}

bool CMorvekDoc::MergeDrawing(const QString& path, int mergeMode, QString prefix,
                              const SpecStandardComponent* component)
{
    QByteArray bytes;
    QString error;
    if (!ReadWhole(path, bytes, error)) {
        Tell(PathText(kTextCannotOpen, path) + QStringLiteral("\n") + error);
        return false;
    }
    if (prefix.isEmpty())
        prefix = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    prefix += QLatin1Char('_');

    if (native::ReadTag(bytes) != native::kDrawingTag) {
        // A drawing in the older text layout goes into a layer of its own.
        if (bytes.startsWith("D]") && exchange::FormatOf(path, bytes).id == exchange::FormatId::OldText)
            return LoadFileByName(path);
        Tell(PathText(kTextNotADrawing, path));
        return false;
    }
    native::Drawing drawing;
    bool read = false;
    try {
        read = native::ReadDrawing(bytes, drawing, &error);
    } catch (const std::bad_alloc&) {
        drawing = native::Drawing();
        error = TooLargeText(QStringLiteral("merge"), 0, bytes.size());
    }
    if (!read) {
        Tell(QStringLiteral("%1 cannot be merged: %2").arg(path, error));
        return false;
    }
    const int before = drawing_.GetSectionCount();
    if (before + static_cast<int>(drawing.sections.size()) > Drawing::kMaxSections) {
        Tell(QStringLiteral("%1 cannot be merged: the drawing would have more than %2 layers").arg(path).arg(Drawing::kMaxSections));
        return false;
    }

    if (mergeMode == FormulaTable::MergeNothing) {
        const auto answer = platform::ask(Translate(kTextMergeVariables), QString(), platform::PromptButtons::YesNo,
                                          platform::PromptIcon::Question);
        mergeMode = answer == platform::PromptResult::Yes ? FormulaTable::MergeOverwrite : FormulaTable::MergeRename;
    }
    // The variables as they are, to put back when the merge fails after
    // they were merged: a failed merge changes nothing.
    platform::BinaryWriter ownVariables;
    (void)drawing_.Variables().Save(ownVariables); // the whole table always saves
    const int ownNodes = drawing_.Nodes().GetCount();
    Section* const current = drawing_.GetCurrentSection();
    const auto undo = [&](const QString& why) {
        // The layers first: their elements stand on the merged nodes.
        while (drawing_.GetSectionCount() > before)
            drawing_.DeleteSection(drawing_.GetSectionCount() - 1);
        drawing_.SetCurrent(current);
        drawing_.Nodes().DropAppended(ownNodes);
        drawing_.Variables().Clear();
        platform::BinaryReader saved(ownVariables.data());
        (void)drawing_.Variables().Load(saved); // written just now: it reads back
        (void)drawing_.Nodes().SetCacheValid(false);
        Tell(QStringLiteral("%1 cannot be merged: %2").arg(path, why));
        return false;
    };

    const auto merge = [&] {
        VariableList renames;
        platform::BinaryReader variables(drawing.variableBlock);
        platform::BinaryReader nodes(drawing.nodeBlock);
        if (!drawing_.Variables().Import(variables, prefix, mergeMode, renames, component))
            return undo(variables.error());
        int nodeBase = -1;
        if (component != nullptr) {
            // The component's nodes turn about its place in the standard.
            QString centerX, centerY, angle;
            drawing_.Nodes().OriginRotation(centerX, centerY, angle);
            const bool applying = drawing_.Nodes().IsApplyingOriginRotation();
            drawing_.Nodes().SetOriginRotation(component->x, component->y, component->rotation);
            drawing_.Nodes().SetApplyOriginRotation(true);
            nodeBase = drawing_.Nodes().Append(nodes, mergeMode, renames);
            drawing_.Nodes().SetOriginRotation(centerX, centerY, angle);
            drawing_.Nodes().SetApplyOriginRotation(applying);
        } else {
            nodeBase = drawing_.Nodes().Append(nodes, mergeMode, renames);
        }
        if (nodeBase < 0)
            return undo(QStringLiteral("its nodes do not fit into this drawing"));
        if (!ReadSections(drawing, prefix, nodeBase, &error))
            return undo(error);
        for (int n = before; n < drawing_.GetSectionCount(); ++n)
            (void)drawing_.GetSection(n)->SetCenterOfInstances(); // always true
        return true;
    };
    // A drawing too large for the memory there is stops the merge, not the
    // program: what was merged goes again.
    try {
        return merge();
    } catch (const std::bad_alloc&) {
        qint64 elements = 0;
        for (const native::SectionRecord& section : drawing.sections)
            elements += static_cast<qint64>(section.elements.size());
        return undo(TooLargeText(QStringLiteral("merge"), elements, bytes.size()));
    }
}
