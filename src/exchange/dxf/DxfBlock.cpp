#include "exchange/dxf/DxfBlock.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Calls f with every point that counts for the block's box.
template <class F>
bool ForEachBoxPoint(const DxfBlock& block, F f)
{
    bool any = false;
    for (const dxf::Line& l : block.lines) {
        f(l.start);
        f(l.end);
        any = true;
    }
    for (const dxf::Polyline& p : block.polylines) {
        for (const dxf::Vertex& v : block.Vertices(p)) {
            f(v.at);
            any = true;
        }
    }
    return any;
}

// Moves the records of each block's list (as `list` picks it) to the end of
// `to`, in turn, each layer index through its block's map (none when the
// indices stay). An empty `to` takes the first list itself when that has
// room for them all: those records stay where they are.
template <class Record, class List>
void Move(dxf::Records<Record>& to, std::span<DxfBlock* const> blocks, List list,
          const std::vector<std::vector<dxf::LayerIndex>>& layers)
{
    // The layers of the records from `first` on through the block's map.
    const auto relayer = [&]([[maybe_unused]] std::size_t first, [[maybe_unused]] const std::vector<dxf::LayerIndex>& map) {
        if constexpr (requires(Record r) { r.layer; }) {
            if (!map.empty()) {
                for (auto r = to.begin() + static_cast<std::ptrdiff_t>(first); r != to.end(); ++r)
                    r->layer = map[r->layer];
            }
        }
    };
    std::size_t total = to.size();
    for (DxfBlock* b : blocks)
        total += (b->*list).size();
    std::size_t next = 0;
    if (to.empty() && !blocks.empty() && (blocks[0]->*list).capacity() >= total) {
        to.swap(blocks[0]->*list);
        relayer(0, layers[0]);
        next = 1;
    }
    to.reserve(total);
    for (; next < blocks.size(); ++next) {
        dxf::Records<Record>& from = blocks[next]->*list;
        const std::size_t first = to.size();
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        from = dxf::Records<Record>();
        relayer(first, layers[next]);
    }
}

} // namespace

void DxfBlock::Append(std::span<DxfBlock* const> later)
{
    // Each block's index to this one's, for none and each of its names;
    // empty where they are the same.
    std::vector<std::vector<dxf::LayerIndex>> layers(later.size());
    QHash<QString, dxf::LayerIndex> known;
    for (std::size_t i = 0; i < layerNames.size(); ++i)
        known.insert(layerNames[i], static_cast<dxf::LayerIndex>(i + 1));
    for (std::size_t b = 0; b < later.size(); ++b) {
        std::vector<dxf::LayerIndex>& map = layers[b];
        map.push_back(0);
        bool same = true;
        for (QString& layerName : later[b]->layerNames) {
            auto found = known.constFind(layerName);
            if (found == known.constEnd()) {
                layerNames.push_back(std::move(layerName));
                found = known.insert(layerNames.back(), static_cast<dxf::LayerIndex>(layerNames.size()));
            }
            same = same && *found == map.size();
            map.push_back(*found);
        }
        if (same)
            map.clear();
        later[b]->layerNames.clear();
    }
    // The polylines' runs move by the vertices before them.
    std::uint64_t verticesBefore = vertices.size();
    for (DxfBlock* b : later) {
        for (dxf::Polyline& p : b->polylines)
            p.first += verticesBefore;
        verticesBefore += b->vertices.size();
    }
    Move(lines, later, &DxfBlock::lines, layers);
    Move(texts, later, &DxfBlock::texts, layers);
    Move(polylines, later, &DxfBlock::polylines, layers);
    Move(circles, later, &DxfBlock::circles, layers);
    Move(arcs, later, &DxfBlock::arcs, layers);
    Move(inserts, later, &DxfBlock::inserts, layers);
    Move(points, later, &DxfBlock::points, layers);
    Move(ellipses, later, &DxfBlock::ellipses, layers);
    Move(splines, later, &DxfBlock::splines, layers);
    Move(vertices, later, &DxfBlock::vertices, layers);
}

die::coord DxfBlock::GetMinCorner() const
{
    die::coord low(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    const bool any = ForEachBoxPoint(*this, [&](const die::coord& p) {
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
    });
    return any ? low : die::coord();
}

die::coord DxfBlock::GetMaxCorner() const
{
    die::coord high(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest());
    const bool any = ForEachBoxPoint(*this, [&](const die::coord& p) {
        high.x = std::max(high.x, p.x);
        high.y = std::max(high.y, p.y);
    });
    return any ? high : die::coord();
}

int DxfBlock::ElementCount() const
{
    // The reader bounds every list, so the sum fits.
    return static_cast<int>(lines.size() + polylines.size() + circles.size());
}

bool DxfBlock::IsEmpty() const
{
    return lines.empty() && texts.empty() && polylines.empty() && circles.empty() && arcs.empty() && inserts.empty()
           && points.empty() && ellipses.empty() && splines.empty();
}
