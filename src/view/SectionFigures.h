#pragma once
// The figures of one section as the painter draws them, side by side in one
// array: elements in table order, each display list's figures in order, with
// the element's selection and instancing, the figure's drawn box and a copy
// of its output records (their points and codes, KeptOutputNode). A full
// repaint of a big die reads these two arrays instead of visiting every
// element and its list, and skips what lies outside the window without
// touching the element.
//
// The copy is what the elements showed when it was built: the painter
// builds it again whenever the figure stamp moves (display/DisplayStamp.h),
// and when only the selection changed it takes the elements' selection
// again without copying any figure. An element without a display list of
// its own makes its figures in one list the build reuses from element to
// element (CElement::DrawFiguresInto) and keeps none: a large die's first
// view fills these arrays alone, and a list of its own is made only for the
// elements a pick or a highlight reads (ElementOf). A line or an arc drawn
// plain skips even that list: its records are written here straight from
// its points (CElement::GetSingleFigure) through the display list's own
// record writers (display/FigureOutput.h), and a line of a line type drawn
// as a pattern its pattern's records (FigureOutput::PatternedLine). What
// each figure keeps is packed tight, since a large die's first view spends
// most of its time putting fresh memory under these arrays; the figures
// are found by their element's slot, and the arrays of a copy given up are
// kept on the thread for the next view's first build.
#include "display/DisplayList.h"
#include "display/LinetypePatterns.h"
#include "geometry/BoundingBox.h"
#include "section/Section.h"
#include "view/FigurePainter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CElement;
struct SingleFigure;

// 32 bytes: the drawn box is kept in floats rounded outwards, so that it
// holds the box of doubles it stands for and culls or finds no figure the
// exact box would keep.
struct SectionFigure {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    std::uint32_t first = 0; // the figure's first output record in SectionFigures::nodes
    std::uint32_t count = 0;
    std::int32_t lineType = 0;
    std::int8_t kind = FigureKind::Line; // -1 for a kind no painter draws
    std::uint8_t outputKind = OutputKind::None;
    bool selected : 1 = false;
    bool instanced : 1 = true; // drawn in every replica as well
    bool boxEmpty : 1 = true;  // a figure without a box is never culled

    void SetDrawnBox(const BoundingBox& box);
    // The drawn box as a box of doubles (holding the exact one).
    BoundingBox DrawnBox() const;
    // Whether the figure may show in the window: it has no box, or its box
    // meets the window.
    bool MayShow(const BoundingBox& window) const
    {
        return boxEmpty
            || (minX <= window.maxX && maxX >= window.minX && minY <= window.maxY && maxY >= window.minY);
    }
};

class SectionFigures {
public:
    SectionFigures() = default;
    SectionFigures(const SectionFigures&) = delete;
    SectionFigures& operator=(const SectionFigures&) = delete;
    // Leaves the arrays' room to the next copy built on this thread.
    ~SectionFigures();
    // Frees the room the copies given up on this thread left behind.
    static void GiveBackKeptRoom();

    // Copies what the section's elements show now, each element's display
    // list rebuilt where stale (or its figures made in the build's own list
    // where it has none) and put out in the display mode; the arrays keep
    // their room from one build to the next. With a fold, each element is
    // added to it as well (the section's borders taken along the build).
    void Build(Section& section, int mode, Section::BordersFold* fold = nullptr);
    const std::vector<SectionFigure>& Figures() const { return figures_; }
    std::span<const KeptOutputNode> Output(const SectionFigure& figure) const
    {
        return {nodes_.data() + figure.first, figure.count};
    }
    // The element a figure of Figures() belongs to, and the figure's place
    // among the element's figures (the section as it was at Build).
    std::pair<CElement*, std::size_t> ElementOf(std::size_t figure) const;
    // Each element's selection again, for a section whose figures have not
    // changed since Build.
    void UpdateSelection(const Section& section);
    // Which build the figures are from: a number no other build of any
    // section's figures had.
    std::uint64_t Generation() const { return generation_; }

private:
    // Appends the figures of the element, and adds it to the fold where
    // there is one.
    void AddFigures(CElement& element, int mode, Section::BordersFold* fold);
    // The one figure of an element that shows as a straight line or an arc
    // put out plain, or as a straight line drawn as its line type's pattern,
    // without a display list, the element added to the fold from the ends
    // read for it; false (nothing added) for any other. A plain line is
    // written inline, an arc and a patterned line by the two below.
    bool AddSingleFigure(CElement& element, int mode, bool selected, bool instanced, Section::BordersFold* fold);
    bool AddPatternedLine(CElement& element, const SingleFigure& single, int lineType, int pattern,
                          const PatternValues& values, bool selected, bool instanced, Section::BordersFold* fold);
    void AddPlainArc(const SingleFigure& single, int lineType, bool selected, bool instanced);
    // The figures of the element's display list (made in the build's own
    // list where it has none), the element added to the fold where there
    // is one.
    void AddListFigures(CElement& element, int mode, bool selected, bool instanced, Section::BordersFold* fold);
    // A figure of that kind, output kind, line type and record count whose
    // records start at the end of those written, without its drawn box.
    SectionFigure NextFigure(int kind, int outputKind, int lineType, std::size_t count, bool selected,
                             bool instanced) const;
    // put(x, y, code) for FigureOutput's writers: appends the record.
    auto RecordWriter();
    // Appends a figure of that drawn box, kind, output kind, line type and
    // records.
    void AddFigure(const BoundingBox& drawn, int kind, int outputKind, int lineType,
                   std::span<const OutputNode> output, bool selected, bool instanced);
    // Waits for the page warmer where it maps the records' room.
    void StopWarming();
    // Before adding that many records: waits for the warmer where they
    // would not fit the room it maps, and hands it the next part of fresh
    // room where the filling nears the end of the part it had.
    void RoomForRecords(std::size_t count);
    void MoreRoomForRecords(std::size_t end);
    void WarmNextPart();
    // The pattern figures of the line type are put out as in the mode (0
    // where they are drawn plain) and its values (FigureOutput::LinePattern),
    // asked of the line-type table once per line type in a build instead of
    // once per element.
    int PatternOf(int lineType, int mode, const PatternValues*& values);
    int AskPattern(int lineType, int mode, const PatternValues*& values);

    std::uint64_t generation_ = 0;
    // The page warmer maps the records' room of the build under way.
    bool warming_ = false;
    // The records' room before this record is mapped or handed to the
    // warmer; past the room's end where none is to be handed over.
    std::size_t warmedTo_ = 0;
    std::vector<SectionFigure> figures_;
    std::vector<KeptOutputNode> nodes_;
    // The section built, and per slot of its table the end of the slot's
    // figures in figures_ (a hole has none).
    const Section* section_ = nullptr;
    std::vector<std::uint32_t> elementEnds_;
    // PatternOf's answers in this build by line type (kNotAsked before the
    // first), a look-up for every element; a line type past the tables' end
    // is asked of the line-type table each time, its values kept in
    // unkeptValues_ until the next.
    static constexpr std::int8_t kNotAsked = -1;
    std::array<std::int8_t, 256> patternKinds_{};
    std::array<PatternValues, 256> patternValues_{};
    PatternValues unkeptValues_;
    // Where an element without a list of its own makes its figures, and a
    // patterned line its records.
    std::unique_ptr<DisplayList> scratch_;
    std::vector<OutputNode> patternRecords_;
};
