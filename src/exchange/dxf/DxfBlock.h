#pragma once
// The records of one block of a DXF drawing's BLOCKS section, as the file
// gives them: coordinates in the block's own system, angles in degrees. A
// field whose group code is absent keeps its default (an empty text or 0).
// A record names its layer by its place in the block's layer names (each
// name held once), a polyline its vertices by their run in the block's one
// list of vertices: the records of a large drawing are small and own nothing.
#include "geometry/Coord.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace dxf {

// The memory of a large record list (64 KB or more). The lists of one
// import are scratch, gone once its elements are made, and a die maker
// imports one file after another: what an import gives back is kept for the
// next (the largest pieces, up to kKeptBytes in all), whose lists then fill
// pages mapped already instead of fresh ones. The pages of fresh memory of
// 1 MB or more are mapped on the page warmer's thread (platform/PageWarmer.h)
// while the reader fills the list: the reader sizes a list once for the
// whole file early on, so its pages would otherwise come one fault at a time
// as the records arrive; and a list of 4 MB or more is advised to come in
// large pages (a few page faults, not thousands). Memory goes back to the
// system only once the warmer is done with it.
namespace recordpages {
constexpr std::size_t kKeptFrom = std::size_t{64} << 10;
constexpr std::size_t kWarmedBytes = std::size_t{1} << 20;
constexpr std::size_t kKeptBytes = std::size_t{64} << 20;
// At least `bytes` bytes (kKeptFrom or more) aligned for any record;
// throws std::bad_alloc when there is no memory.
void* Take(std::size_t bytes);
// Gives back what Take(bytes) returned.
void Give(void* data, std::size_t bytes) noexcept;
} // namespace recordpages

// The allocator of the record lists: the standard one, a large list's
// memory from recordpages.
template <class T>
struct RecordAllocator {
    using value_type = T;
    RecordAllocator() = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n < recordpages::kKeptFrom / sizeof(T))
            return std::allocator<T>().allocate(n);
        if (n > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>()))
            throw std::bad_array_new_length();
        return static_cast<T*>(recordpages::Take(n * sizeof(T)));
    }
    void deallocate(T* data, std::size_t n) noexcept
    {
        if (n < recordpages::kKeptFrom / sizeof(T))
            std::allocator<T>().deallocate(data, n);
        else
            recordpages::Give(data, n * sizeof(T));
    }
    friend bool operator==(const RecordAllocator&, const RecordAllocator&) { return true; }
};

template <class T>
using Records = std::vector<T, RecordAllocator<T>>;

// A record's layer (8): 0 for none given (an empty name), otherwise one more
// than the name's place in DxfBlock::layerNames. DxfBlock::LayerName gives it.
using LayerIndex = std::uint32_t;

struct Line {
    die::coord start;     // 10, 20
    die::coord end;       // 11, 21
    LayerIndex layer = 0; // 8
};

struct Text {
    QString text;         // 1 (the last one wins)
    die::coord at;        // 10, 20
    double height = 0.0;  // 40
    double angle = 0.0;   // 50, degrees
    LayerIndex layer = 0; // 8
    bool mirrored = false; // 71 = 2; not applied when inserting
    bool flipped = false;  // the extrusion points down: `at` and `angle` mirrored, the text mirror-written
    double widthFactor = 1.0; // 41 (TEXT, ATTRIB): how wide its characters are against the usual
};

struct Vertex {
    die::coord at;        // 10, 20
    double bulge = 0.0;   // 42: tan of a quarter of the segment's arc angle, positive counter-clockwise
};

// Its vertices are the run of `count` from `first` in DxfBlock::vertices
// (DxfBlock::Vertices gives them).
struct Polyline {
    std::uint64_t first = 0;
    std::uint32_t count = 0;
    LayerIndex layer = 0; // 8
    std::int32_t flags = 0; // 70; bit 1: closed
    bool IsClosed() const { return (flags & 1) != 0; }
};

struct Circle {
    die::coord centre;    // 10, 20
    double radius = 0.0;  // 40
    LayerIndex layer = 0; // 8
};

struct Arc {
    die::coord centre;    // 10, 20
    double radius = 0.0;  // 40
    double startAngle = 0.0; // 50, degrees; the arc runs counter-clockwise from here
    double endAngle = 0.0;   // 51, degrees
    LayerIndex layer = 0; // 8
};

struct Insert {
    QString name;         // 2
    die::coord at;        // 10, 20
    double scaleX = 1.0;  // 41
    double scaleY = 1.0;  // 42
    double angle = 0.0;   // 50, degrees, counter-clockwise
    int columns = 1;      // 70: an array of copies, spaced along the turned axes
    int rows = 1;         // 71
    double columnSpacing = 0.0; // 44
    double rowSpacing = 0.0;    // 45
    LayerIndex layer = 0;       // 8: the layer the inserted block's entities on layer 0 take
    bool layerOff = false;      // that layer is turned off: those entities are not shown
};

// An ellipse (or an elliptic arc) in drawing coordinates: the point at
// parameter t is centre + major·cos t + minor·sin t, minor being the major
// axis turned a quarter towards the extrusion's side and scaled by ratio.
struct Ellipse {
    die::coord centre;    // 10, 20
    die::coord major;     // 11, 21: the end of the major axis, from the centre
    double ratio = 1.0;   // 40: minor / major
    double startParameter = 0.0; // 41, radians
    double endParameter = 0.0;   // 42, radians; runs with rising parameter
    LayerIndex layer = 0; // 8
    bool flipped = false; // extrusion (0, 0, −1): the parameter runs clockwise
    die::coord Minor() const
    {
        const die::coord turned = flipped ? die::coord(major.y, -major.x) : die::coord(-major.y, major.x);
        return turned * ratio;
    }
};

// A NURBS curve as the file gives it, or only its fit points.
struct Spline {
    LayerIndex layer = 0; // 8
    int flags = 0;        // 70; bit 1: closed, bit 4: rational
    int degree = 3;       // 71
    std::vector<double> knots;        // 40
    std::vector<die::coord> controls; // 10, 20
    std::vector<double> weights;      // 41, one per control point when given
    std::vector<die::coord> fits;     // 11, 21
};

struct Point {
    die::coord at;        // 10, 20
    LayerIndex layer = 0; // 8
};

} // namespace dxf

// One block of the BLOCKS section with its entities, each list in file order.
struct DxfBlock {
    QString name;         // 2
    QString layer;        // 8
    die::coord base;      // 10, 20: the point an insertion puts at its insertion point
    dxf::Records<dxf::Line> lines;
    dxf::Records<dxf::Text> texts;
    dxf::Records<dxf::Polyline> polylines;
    dxf::Records<dxf::Circle> circles;
    dxf::Records<dxf::Arc> arcs;
    dxf::Records<dxf::Insert> inserts;
    dxf::Records<dxf::Point> points;
    dxf::Records<dxf::Ellipse> ellipses;
    dxf::Records<dxf::Spline> splines;
    // The polylines' vertices, each polyline's a run of its own in file order.
    dxf::Records<dxf::Vertex> vertices;
    // The layer names the records give, each once, in the order first met.
    std::vector<QString> layerNames;

    // A record's layer name: empty for index 0.
    const QString& LayerName(dxf::LayerIndex index) const
    {
        static const QString none;
        return index == 0 ? none : layerNames[index - 1];
    }
    std::span<const dxf::Vertex> Vertices(const dxf::Polyline& polyline) const
    {
        return {vertices.data() + polyline.first, polyline.count};
    }

    // What the import lists as the block's size: its lines, polylines and
    // circles.
    int ElementCount() const;
    // Whether it holds anything the import draws.
    bool IsEmpty() const;
};
