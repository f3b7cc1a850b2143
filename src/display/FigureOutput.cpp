#include "display/FigureOutput.h"

#include "display/FigurePaths.h"

#include <algorithm>

namespace FigureOutput {
namespace {

void Emit(std::vector<OutputNode>& out, double x, double y, int code, int lineType)
{
    out.push_back({x, y, code, lineType});
}

} // namespace

int Plain(std::span<const PathNode> path, int lineType, std::vector<OutputNode>& out)
{
    if (path.empty())
        return OutputKind::None;
    PutOpening({path[0].x, path[0].y}, [&](double x, double y, int code) { Emit(out, x, y, code, 0); });
    const auto put = [&](double x, double y, int code) { Emit(out, x, y, code, lineType); };
    for (std::size_t i = 1; i < path.size(); ++i)
        PutNode({path[i].x, path[i].y}, path[i].length == 0.0, put);
    return OutputKind::Polyline;
}

int Bridged(std::span<const PathNode> path, std::span<const DisplayBridge> bridges, int lineType,
            std::vector<OutputNode>& out)
{
    if (path.empty())
        return OutputKind::None;
    Emit(out, path[0].x, path[0].y, OutputCode::Move, 0);
    std::size_t due = 0;   // the bridge whose next event comes next
    bool inGap = false;
    double reached = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PathNode& from = path[i - 1];
        const PathNode& to = path[i];
        const double segmentStart = reached;
        reached += to.length;
        if (to.length > 0.0) {
            while (due < bridges.size()) {
                const DisplayBridge& bridge = bridges[due];
                const double event = inGap ? bridge.position + bridge.width : bridge.position;
                if (event > reached)
                    break;
                const double t = std::clamp((event - segmentStart) / to.length, 0.0, 1.0);
                Emit(out, from.x + t * (to.x - from.x), from.y + t * (to.y - from.y),
                     inGap ? OutputCode::Move : OutputCode::Draw, lineType);
                if (inGap)
                    ++due;
                inGap = !inGap;
            }
        }
        Emit(out, to.x, to.y, inGap || to.length == 0.0 ? OutputCode::Move : OutputCode::Draw, lineType);
    }
    return OutputKind::Polyline;
}

int PlainArc(const DisplayFigure& arc, std::vector<OutputNode>& out)
{
    if (arc.path.size() < 4)
        return OutputKind::None;
    const Geom::ArcSweep geometry = FigurePaths::ArcOf(arc);
    const auto& path = arc.path; // centre, (radius, 0), start, end
    const bool longArc = geometry.fullCircle || geometry.IsLong(path[3].length);
    PutArc({path[0].x, path[0].y}, path[1].x, {path[2].x, path[2].y}, {path[3].x, path[3].y}, longArc,
           [&](double x, double y, int code) { Emit(out, x, y, code, 0); });
    return OutputKind::Arc;
}

int BridgedArc(const DisplayFigure& arc, std::vector<OutputNode>& out)
{
    if (arc.path.size() < 4)
        return OutputKind::None;
    const Geom::ArcSweep geometry = FigurePaths::ArcOf(arc);
    Emit(out, arc.path[0].x, arc.path[0].y, OutputCode::Data, 0);
    Emit(out, arc.path[1].x, arc.path[1].y, OutputCode::Data, 0);
    if (geometry.radius == 0.0)
        return OutputKind::Arc;

    const double length = geometry.Length();
    const auto closePiece = [&](const die::coord& p, double pieceLength) {
        Emit(out, p.x, p.y, geometry.IsLong(pieceLength) ? OutputCode::LongArc : OutputCode::Data, 0);
    };

    const auto& bridges = arc.bridges;
    std::size_t due = 0;
    // Gaps that end before the arc begins cut nothing of it: their points
    // would lie on the circle beyond the arc's start.
    while (due < bridges.size() && bridges[due].position + bridges[due].width <= 0.0)
        ++due;
    bool drawing = true;
    double pieceStart = 0.0;
    if (due < bridges.size() && bridges[due].position <= 0.0)
        drawing = false; // the walk begins inside the first gap
    else
        Emit(out, geometry.start.x, geometry.start.y, OutputCode::Data, 0);

    while (due < bridges.size()) {
        const DisplayBridge& bridge = bridges[due];
        const double event = drawing ? bridge.position : bridge.position + bridge.width;
        if (event >= length)
            break;
        if (drawing) {
            closePiece(geometry.PointAt(event), event - pieceStart);
        } else {
            const die::coord p = geometry.PointAt(event);
            Emit(out, p.x, p.y, OutputCode::Data, 0);
            pieceStart = event;
            ++due;
        }
        drawing = !drawing;
    }
    if (drawing)
        closePiece(geometry.end, length - pieceStart);
    return OutputKind::Arc;
}

} // namespace FigureOutput
