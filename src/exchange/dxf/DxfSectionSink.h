#pragma once
// What a DXF import makes in a section: rules, arcs, ellipses, splines and
// texts through the section's coordinate-based creations, each point snapped
// to the micrometre the node table keeps, merged with the nodes there are.
// The file gives no bridges, so its rules get none.
//
// In bulk (the import's way) the elements are made without bridges from the
// start; one at a time, each is made as an interactive creation makes it,
// bridges by rule, and then set to none. Both give the same elements and
// nodes; the second is kept as the reference the first is checked against.
//
// In bulk, lines and arcs are made a few figures after they arrive, in the
// order they arrived: the node grid's memory for their points is fetched
// when they arrive and has come by the time their nodes are looked up. Any
// other figure first makes those waiting; the caller calls Flush once the
// reader is done, before it looks at the section.
//
// In bulk, a line or an arc is left as the load's closing passes (each
// element recalculated, then its bridges refreshed) would leave it: made on
// nodes no later figure moves (a merge takes the node where it is), the arc
// calculated on them, no bridges and none by rule, so those passes would
// only mark its geometry and display changed. While the section was empty
// at the start and only lines and arcs came, Settled() says the passes may
// be left out.
#include "element/NodeTable.h"
#include "exchange/dxf/DxfSink.h"
#include "exchange/dxf/DxfSnap.h"
#include "platform/DrawingObjects.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

class DxfReader;
class ElementIterator;
class Section;

class DxfSectionSink : public DxfSink {
public:
    DxfSectionSink(Section& section, const DxfReader& reader, bool bulk = true);

    // What the section refuses (a line of no length) adds nothing; a figure
    // with a value no drawing can hold is counted in `refused`.
    void AddLine(const die::coord& from, const die::coord& to, int lineType) override;
    void AddArc(const die::coord& centre, const die::coord& start, const die::coord& end, int lineType) override;
    void AddEllipse(const die::coord& centre, const die::coord& majorEnd, const die::coord& minorEnd,
                    const die::coord& start, const die::coord& end, int lineType) override;
    void AddText(const die::coord& at, double height, double angle, double advance, const QString& text,
                 int lineType) override;
    void AddSpline(const std::vector<die::coord>& points, int lineType) override;
    // Makes the lines and arcs still waiting.
    void Flush();
    bool Settled() const { return settled_; }

    int refused = 0;

private:
    // A line (a to b) or an arc (about c from a to b), snapped, waiting.
    struct Waiting {
        bool arc = false;
        int lineType = 0;
        die::coord a, b, c;
    };
    // How many figures wait: enough for the memory fetched for the first to
    // arrive while the others come in.
    static constexpr std::size_t kAhead = 8;

    bool Accept(std::initializer_list<die::coord> points);
    // The point each coordinate snapped (DxfSnap.h).
    die::coord Snap(const die::coord& p) { return {snap_(p.x), snap_(p.y)}; }
    // In bulk: the node grid's memory for a figure's points is fetched at
    // once, so that their lookups wait for memory together, not in turn.
    void Prefetch(std::span<const die::coord> points) const;
    // In bulk, before the first figure: room for what the reader counted.
    void Reserve();
    // The element made (or the end) after its creation: in the one-at-a-time
    // way its bridges by rule go.
    void Made(const ElementIterator& made);
    // In bulk: queues the figure and makes the one that waited longest once
    // kAhead wait; one at a time: makes it now.
    void Queue(const Waiting& figure);
    // Takes the figure that waited longest off the queue and makes it.
    void MakeOldest();
    void Make(const Waiting& figure);

    Section& section_;
    const DxfReader& reader_;
    bool bulk_;
    bool settled_;
    bool reserved_ = false;
    platform::LogFont font_;
    dxfsnap::Memo snap_;
    std::array<Waiting, kAhead> waiting_;
    // In bulk, from the first figure on: the new nodes' memory comes from
    // the block pool in runs, one pool call for many nodes.
    std::optional<NodeTable::AddedRun> nodeRun_;
    std::size_t first_ = 0; // the one that waited longest
    std::size_t count_ = 0;
};
