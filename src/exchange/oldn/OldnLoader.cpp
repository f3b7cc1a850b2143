#include "exchange/oldn/OldnLoader.h"

#include "drawing/Drawing.h"
#include "element/Element.h"
#include "element/NodeTable.h"
#include "element/Text.h"
#include "exchange/GeneralLoader.h"
#include "exchange/oldn/OldnReader.h"
#include "platform/DrawingObjects.h"
#include "section/Section.h"

#include <QFileInfo>

#include <new>
#include <numbers>
#include <optional>

namespace oldn {

namespace {

// Each placed figure an element of the section, made as the reader places
// it. Lines and arcs are made without bridges by rule: they take their
// bridges by count at once. A figure with a value no drawing can hold (not
// finite, or beyond what the importers take) is left out and counted, as the
// other importers leave them out.
class SectionFigures final : public FigureSink {
public:
    explicit SectionFigures(Section& section) : section_(section) {}

    // Room for the figures: an element slot each, a node slot per line end
    // and merge grid cells for about one and a half nodes per element, as a
    // die whose ends meet has, so that neither table grows step by step
    // while a step-and-repeat makes its copies (the reader bounds the count).
    void Expect(std::int64_t figures) override
    {
        const auto count = static_cast<int>(figures);
        section_.ReserveSlots(count);
        if (NodeTable* nodes = section_.GetNodeTable())
            nodes->ReserveNodes(2 * count, count + count / 2);
    }

    void Place(const Figure& f) override
    {
        const bool inRange = f.kind == FigureKind::Text
                                 ? general_loader::InRange({f.start.x, f.start.y, f.height, f.advance})
                                 : general_loader::InRange({f.start.x, f.start.y, f.end.x, f.end.y, f.centre.x,
                                                            f.centre.y});
        if (!inRange) {
            ++refused_;
            return;
        }
        ElementIterator made = section_.end();
        switch (f.kind) {
        case FigureKind::Line: {
            const Section::WithoutBridges guard(section_);
            made = section_.AddLine3(f.start.x, f.start.y, f.end.x, f.end.y, true, f.lineType);
            break;
        }
        case FigureKind::Arc: {
            // Too small for the nodes to hold: left out, as a line that
            // short is.
            if (NodeTable::ArcCollapses(f.centre, f.start, f.end))
                break;
            const Section::WithoutBridges guard(section_);
            made = section_.AddArc3(f.centre.x, f.centre.y, f.start.x, f.start.y, f.end.x, f.end.y, true,
                                    f.lineType);
            break;
        }
        case FigureKind::Text: {
            // A negative advance (a mirrored text, as the export writes it)
            // or a mirroring placement: mirror-written.
            const general_loader::TextStand stand = general_loader::StandOf(
                f.start, f.angle * std::numbers::pi / 180.0, f.advance, f.text.size(), f.reflected ? 1 : 0);
            made = section_.AddText2(stand.base.x, stand.base.y, f.height, stand.radians * 180.0 / std::numbers::pi,
                                     stand.advance, f.text, platform::LogFont{}, stand.mirrored,
                                     TextFontKind::StrokeFont, f.lineType);
            break;
        }
        }
        if (!made.NotEqual(section_.end()))
            return; // the figure makes no element (a line of no length)
        CElement* element = made.Get();
        element->SetLineType(f.lineType);
        element->SetPtg(f.ptg);
        if (f.kind != FigureKind::Text)
            element->SetAutoBridges(f.bridgeCount, f.bridgeWidth); // bridges by count, none for 0
    }

    int Refused() const { return refused_; }

private:
    Section& section_;
    int refused_ = 0;
};

bool Open(exchange::LoadJob& job, QString* error)
{
    // The section is named once the file has been checked whole, before the
    // reader places its first figure.
    struct Named final : FigureSink {
        SectionFigures figures;
        Section& section;
        QString name;
        qint64& expected;
        Named(Section& s, QString n, qint64& e) : figures(s), section(s), name(std::move(n)), expected(e) {}
        void Expect(std::int64_t count) override
        {
            expected = count;
            section.setName(name);
            figures.Expect(count);
        }
        void Place(const Figure& f) override { figures.Place(f); }
    } named(*job.drawing.GetCurrentSection(), exchange::FileTitle(job.fileName), job.expectedElements);
    if (!OldnReader::Read(job.bytes, named, error))
        return false;
    exchange::NoteRefused(job.notes, named.figures.Refused());
    return true;
}

bool Merge(exchange::LoadJob& job, QString* message)
{
    const QString& path = job.fileName;
    ::Drawing& drawing = job.drawing;
    // The layer is made once the file has been checked whole, before the
    // reader places its first figure.
    struct Merged final : FigureSink {
        ::Drawing& drawing;
        QString name;
        Section* section = nullptr;
        bool full = false;
        qint64 expected = 0;
        std::optional<SectionFigures> figures;
        Merged(::Drawing& d, QString n) : drawing(d), name(std::move(n)) {}
        void Expect(std::int64_t count) override
        {
            expected = count;
            full = drawing.GetSectionCount() >= ::Drawing::kMaxSections;
            if (!full)
                section = drawing.AppendSection(name);
            if (section != nullptr) {
                figures.emplace(*section);
                figures->Expect(count);
            }
        }
        void Place(const Figure& f) override
        {
            if (figures)
                figures->Place(f);
        }
    };
    Section* const previous = drawing.GetCurrentSection();
    // The node slots the drawing declares and the ones up to its last node:
    // the layer's figures add their nodes after them (a text of no height
    // makes its node before it is refused).
    NodeTable& nodes = drawing.Nodes();
    const int declaredNodes = nodes.GetCount();
    int heldNodes = declaredNodes;
    while (heldNodes > 0 && nodes.GetNode(heldNodes - 1) == nullptr)
        --heldNodes;
    // Takes the new layer away again, and the nodes its figures made, so
    // that a merge that fails leaves the drawing as it was.
    const auto dropLayer = [&] {
        drawing.DeleteSection(drawing.GetSectionCount() - 1);
        drawing.SetCurrent(previous);
        for (int i = nodes.GetCount() - 1; i >= heldNodes; --i)
            nodes.RemoveNode(i);
        nodes.RestoreCount(declaredNodes);
    };
    Merged merged(drawing, QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0));
    QString error;
    bool read = false;
    try {
        read = OldnReader::Read(job.bytes, merged, &error);
    } catch (const std::bad_alloc&) {
        // Too large for the memory there is: a layer already made goes again.
        if (merged.section != nullptr)
            dropLayer();
        error = exchange::TooLargeText(QStringLiteral("merge"), merged.expected, job.bytes.size());
    }
    if (!read) {
        *message = QStringLiteral("%1 cannot be merged: %2").arg(path, error);
        return false;
    }
    if (merged.full) {
        *message = QStringLiteral("%1 cannot be merged: the drawing would have more than %2 layers")
                       .arg(path)
                       .arg(::Drawing::kMaxSections);
        return false;
    }
    Section* section = merged.section;
    if (section == nullptr) {
        message->clear();
        return false;
    }
    exchange::NoteRefused(job.notes, merged.figures ? merged.figures->Refused() : 0);
    if (!exchange::HasFigures(*section)) {
        dropLayer();
        *message = exchange::NoFiguresText(path);
        if (!job.notes.isEmpty())
            *message += QLatin1Char('\n') + job.notes.join(QLatin1Char('\n'));
        job.notes.clear();
        return false;
    }
    drawing.SetCurrent(section);
    return true;
}

} // namespace

bool Load(exchange::LoadJob& job, QString* error, Into into)
{
    return into == Into::CurrentSection ? Open(job, error) : Merge(job, error);
}

} // namespace oldn
