#pragma once
// The importer a format's loader hands to its file reader: every line, arc and text
// the reader gives becomes an element of the target section, with the line
// type, ptg and bridges the file gives: automatic bridges by count when it
// gives a count, none for a count of 0, hand-placed ones where it places
// them; no imported rule takes bridges by rule. A figure that makes no
// element (a line of zero length) is left out; one with a value no drawing
// can hold (not finite, beyond kMaxMagnitude) is left out and counted, and a
// line type beyond the line types' range is clamped and counted.
#include "exchange/Importer.h"

class CElement;
class ElementIterator;
class Section;

class general_loader : public Import::Importer {
public:
    explicit general_loader(Section& target) : section_(target) {}

    void AddLine(const die::coord& start, const die::coord& end, const ImportAttributes& attributes) override;
    void AddArc(const die::coord& centre, const die::coord& start, const die::coord& end, int32_t counterClockwise,
                const ImportAttributes& attributes) override;
    void AddText(const die::coord& position, double angle, const die::coord& size, const QString& text,
                 const ImportAttributes& attributes, int32_t mirrored) override;

    // Coordinates and sizes beyond this (mm) are no drawing's.
    static constexpr double kMaxMagnitude = 1e6;
    // Whether every value is finite and within kMaxMagnitude.
    static bool InRange(std::initializer_list<double> values);
    // The line types a file may give; others are clamped into this range.
    static constexpr int32_t kLowestLineType = 0;
    static constexpr int32_t kHighestLineType = 9999;

    // The line type of the texts to which the file gives none (line type
    // 0, as DDES3 texts have): that of texts drawn by hand. Unset (0), they
    // keep 0.
    void SetTextLineType(int32_t lineType) { textLineType_ = lineType; }

    // Where a text stands whose characters run backwards from its position
    // (a negative advance, as the exports write a mirrored text, and as a
    // plot's negative character width draws it), or that a placement
    // reflects (mirrored 1): mirror-written, a mirrored text, its base point
    // where its last character ends, turned against the way its characters
    // run; a reflected text running backwards is a plain one turned a half
    // turn. Other texts stand as given; the advance is made positive.
    struct TextStand {
        die::coord base;
        double radians = 0.0;
        double advance = 0.0;
        int32_t mirrored = 0;
    };
    static TextStand StandOf(const die::coord& position, double radians, double advance, qsizetype characters,
                             int32_t mirrored);

    // Figures left out for a value out of range, line types clamped.
    int Refused() const { return refused_; }
    int Clamped() const { return clamped_; }

private:
    // Gives a new element the file's ptg and bridges; reversed: the element
    // runs from the file's end to its start.
    void Dress(const ElementIterator& made, const ImportAttributes& attributes, bool withBridges, bool reversed);
    // False, counted, when a value is out of range.
    bool Accept(std::initializer_list<double> values);
    int32_t LineType(int32_t fileLineType);

    Section& section_;
    int32_t textLineType_ = 0;
    int refused_ = 0;
    int clamped_ = 0;
};

// Sets a new imported element's bridges as the file gives them: the
// hand-placed ones at their positions, else count automatic ones (none for
// 0). reversed: the element runs against the file's direction.
void SetImportedBridges(CElement& element, const ImportAttributes& attributes, bool reversed);
