#pragma once
// CNodeSymbol: the base of the symbols that sit on one node of the node
// table: cuir holes, holders, separation rules, stripper boards, the Martin
// and Bobst hole patterns and the Bobst assembly hole. They are drawn
// through their display lists only, lay out no bridges of their own, add
// nothing to outlines, take no snap point, take part in no cutting command
// and are not repeated by instancing (a new symbol is not instanced; the
// common record of a file may say otherwise). What the classes share lives
// here: the node (the one entry of the element's node list) and its preview,
// the extents and rectangle tests at the node, the wheel and the turns of a
// symbol's direction, and the check of a record's sizes.
#include "element/Element.h"

#include <cstdint>
#include <optional>

class CNodeSymbol : public CElement {
public:
    ~CNodeSymbol() override;

    // The node list is the one node the symbol sits on.
    using CElement::GetNode;
    using CElement::SetNode;
    int GetNode() const { return GetNode(0); }
    // The symbol sits on the node from now on; its display is rebuilt.
    void SetNode(int index) { SetNode(0, index); }
    // The preview copy of a dialog is drawn about this node (not owned)
    // instead of the table's; null ends the preview.
    void SetPreviewNode(CNodePoint* preview);

    void CountAutoBridges(int, double, bool) override {}
    void Draw(DrawContext&) override {}
    void SetFromText(const QString&) override {}
    // Nothing is cached; the node may have moved: the display is rebuilt.
    void Recalculate() override { MarkDisplayDirty(); }
    // The transforms move the node; the figure keeps its direction and size
    // (symbols with a direction or a size of their own say otherwise).
    void DrawBridges(int, DrawContext&) override {}
    void AddToOutline(OutlineBuilder*, int, double, int, const CInstance*) override {}
    // The node's coordinate (under the table's placement when instanced).
    double GetMinX(double current, bool init) override { return NodeExtent(current, init, 0, false); }
    double GetMinY(double current, bool init) override { return NodeExtent(current, init, 1, false); }
    double GetMaxX(double current, bool init) override { return NodeExtent(current, init, 0, true); }
    double GetMaxY(double current, bool init) override { return NodeExtent(current, init, 1, true); }
    double GetFullLength() override { return 0.0; }
    double ProjectPoint(double, double, double*, double*, double, double) override { return kNoProjection; }
    double DrawFitted(DrawContext&, const DeviceRect&) override { return 0.0; }
    double OnCtrlWheel(int, int, int) override { return 0.0; }
    double OnShiftWheel(int, int, int) override { return 0.0; }
    int GetSnapPoint(int, double, double, int, double, double, const CInstance*, SnapRecord*) override { return 0; }
    // Modes 1 and 2: the node lies in the rectangle; 3: the extents reach
    // into it.
    bool IsInRect(double x1, double y1, double x2, double y2, int mode) override;
    bool ExtendTowards(double, double, double) override { return true; }
    bool ExtendBy(double, double) override { return true; }

protected:
    // A symbol projects no point.
    static constexpr double kNoProjection = 2147483647.0;

    // Not instanced, on no node.
    CNodeSymbol(NodeTable* nodes, COptions* options, int context);
    // The common values, the node and the section; not instanced.
    explicit CNodeSymbol(const CNodeSymbol& source);

    // A node moved in place keeps the position it cached before: the moved
    // node's is cleared.
    void NodesMoved() override;
    // The node's position; none while the symbol sits on no node.
    std::optional<die::coord> NodePosition() const;
    // The preview node while one is set, else the table's node.
    CNodePoint* CurrentNode() const;
    // The extent along one axis (0 x, 1 y): the node's coordinate (under the
    // table's placement when instanced) reached out by `reach` (down for the
    // smallest, up for the largest), combined with current; current as it is
    // while the symbol sits on no node.
    double NodeExtent(double current, bool init, int axis, bool largest, double reach = 0.0);
    // Rotate and Mirror for a symbol with a direction (radians, kept in
    // [0, 2π)): it turns with the node, and is reflected across the line
    // (two equal x give the vertical line, as for the node); the display is
    // rebuilt. The caller tests the selection.
    void TurnNodeAndDirection(NodeRemap& remap, double cx, double cy, double degrees, double& direction);
    void ReflectNodeAndDirection(NodeRemap& remap, double x1, double y1, double x2, double y2, double& direction);

    // The wheel delta as the view gives it: its low 16 bits, signed.
    static int WheelDelta(int delta) { return static_cast<int16_t>(delta & 0xFFFF); }
    // A direction turned by 30° per whole wheel notch (120) of the delta,
    // kept in [0, 2π).
    static double WheelTurned(double direction, int delta);

    // Record reading: the sizes must be finite, else the reader fails with
    // the symbol's name.
    [[nodiscard]] static bool CheckFinite(platform::BinaryReader& in, std::initializer_list<double> values,
                                          const char* what);
};
