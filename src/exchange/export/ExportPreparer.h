#pragma once
// The geometry of one export: a drawing's chosen layers read through the
// display lists of their elements (in the display mode the export has set),
// turned into blocks of output primitives with placements, then mirrored,
// shifted to the offset, remapped and chained as the exporter's settings ask.
// The writers walk the blocks and their primitives in order.
#include "exchange/export/CompatBridges.h"
#include "exchange/export/ExportBlock.h"
#include "exchange/export/ExportSettings.h"
#include "exchange/export/LineTypeMap.h"

#include <QStringList>

#include <span>
#include <vector>

class CElement;
class PlacementList;
class Section;
struct DisplayFigure;

namespace Export {

// The layers an export reads: the drawing's sections in their order and its
// current one.
struct ExportSource {
    std::vector<Section*> sections;
    const Section* current = nullptr;
};

class ExportPreparer {
public:
    explicit ExportPreparer(ExportSource source) : source_(std::move(source)) {}
    // Keeps the blocks' lists of primitives, emptied, for the next export on
    // this thread.
    ~ExportPreparer();
    ExportPreparer(const ExportPreparer&) = default;
    ExportPreparer(ExportPreparer&&) = default;
    ExportPreparer& operator=(const ExportPreparer&) = default;
    ExportPreparer& operator=(ExportPreparer&&) = default;

    void SetSettings(const ExportSettings& settings) { settings_ = settings; }
    const ExportSettings& GetSettings() const { return settings_; }

    // The display lists were all brought up to date in this display mode
    // just before Run (the export's display pass), in display mode 0 those
    // a plain export reads (CElement::UpdateForPlainRead). A plain export
    // then reads each line and arc from its element's nodes
    // (CElement::ReadPlainFigure) instead of its list: the same figure, with
    // fewer look-ups through memory, and no list made for it.
    void SetListsBroughtUpTo(int mode) { listsMode_ = mode; }

    // Builds the blocks. Rebuilds each collected section's replica placements.
    void Run();

    // What the user is to know of the last Run: a remap file that could not
    // be read, the line types then going out unchanged.
    const QStringList& Notes() const { return notes_; }

    const std::vector<ExportBlock>& Blocks() const { return blocks_; }
    std::vector<ExportBlock>& Blocks() { return blocks_; }

    // Compatibility mode (mode 1): a line figure, or an arc figure read in
    // its arc layout, as records carrying their bridges as count and width,
    // with the figure's line type and ptg, appended to the block. Arcs are
    // followed clockwise (reverse 1).
    void AddLineCompat(ExportBlock& target, const DisplayFigure& figure);
    void AddArcCompat(ExportBlock& target, const DisplayFigure& figure);

private:
    void Collect(Section& section);
    // Whether the lists were brought up in display mode 0 for an export
    // that reads lines and arcs from their nodes.
    bool Plain() const;
    // Elements of a section read into the blocks of its placements and of
    // the rest, whose lists are made room in for `expected` primitives when
    // they grow; with takeSpareLists an empty block takes a list kept from
    // an earlier export. With `shared` (a range beside others on the worker
    // threads) nothing but the blocks is written: false where an element
    // could not be read so, the blocks then holding part of the range.
    [[nodiscard]] bool CollectRange(const PlacementList& placements, std::span<CElement* const> elements,
                                    std::size_t expected, ExportBlock& instanced, ExportBlock& rest,
                                    bool takeSpareLists, bool shared);
    // One element's figures into the block: a plain export's line or arc
    // from its nodes, any other from its display list. With `shared` only
    // from the positions its nodes keep (CElement::ReadKeptPlainFigure) and
    // a list already made: false, nothing added, where it must wait for a
    // read on the caller's thread.
    [[nodiscard]] bool ReadElement(const CElement& element, ExportBlock& target, bool plain, bool shared);
    void AddFigure(ExportBlock& target, const DisplayFigure& figure);

    ExportSource source_;
    ExportSettings settings_;
    std::vector<ExportBlock> blocks_;
    LineTypeMap lineTypes_;
    QStringList notes_;
    // One element's pieces and items, kept between elements so that a
    // conversion allocates nothing once they have grown.
    std::vector<RulePiece> pieces_;
    std::vector<BridgeItem> items_;
    std::vector<CElement*> elements_; // of the section being read
    int listsMode_ = -1;              // SetListsBroughtUpTo; -1: not known
};

} // namespace Export
