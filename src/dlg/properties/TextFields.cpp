/*
 * Converts between a text element's three nodes (base, height, end) and the page's fields: base x
 * and y, height, width per character, and angle. Height is the distance from base to height node,
 * width is the base-to-end distance shared among the characters, and angle is the base-to-end
 * direction; TextNodesFor turns these back into node positions. The fields are applied to one
 * existing text by replacing it with an edited copy, used to add a new text, or applied to each
 * member of a group.
 */
#include "dlg/properties/TextFields.h"

#include "forms/properties/ElementValues.h"
#include "element/NodeTable.h"
#include "element/Text.h"
#include "geometry/Angle.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace dlg {

namespace {

// Text 2550: "A text needs at least one character and a height above 0."
constexpr int kTextTextNeedsCharacters = 2550;

// QString::size counts UTF-16 units, and this count scales the end node's distance.
int Characters(const QString& text)
{
    return static_cast<int>(text.size());
}

// valid stays false unless all three nodes were found.
struct NodeFrame {
    die::coord base, height, end;
    bool valid = false;
};

NodeFrame FrameOf(const CText& text, NodeTable& nodes)
{
    NodeFrame f;
    CNodePoint* base = nodes.GetNode(text.GetBaseNode());
    CNodePoint* height = nodes.GetNode(text.GetHeightNode());
    CNodePoint* end = nodes.GetNode(text.GetEndNode());
    if (!base || !height || !end)
        return f;
    f.base = {base->GetX(), base->GetY()};
    f.height = {height->GetX(), height->GetY()};
    f.end = {end->GetX(), end->GetY()};
    f.valid = true;
    return f;
}

double Distance(const die::coord& a, const die::coord& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double Direction(const die::coord& from, const die::coord& to)
{
    Angle a;
    a.FromVector({to.x - from.x, to.y - from.y});
    return a.Radians();
}

// Apply and ApplyToMember treat a negative index from here as failure.
int NodeAt(NodeTable& nodes, const die::coord& p)
{
    return nodes.AddPoint(p.x, p.y, true);
}

} // namespace

// Example: base (0,0), height 10, charWidth 8, radians 0, n 3 gives height node (0,10) and end
// (24,0).
TextNodePositions TextNodesFor(const die::coord& base, double height, double charWidth, double radians, int n)
{
    const double up = radians + Geom::kPi / 2.0;
    const double length = charWidth * n;
    return {{base.x + height * std::cos(up), base.y + height * std::sin(up)},
            base,
            {base.x + length * std::cos(radians), base.y + length * std::sin(radians)}};
}

TextFields TextFields::ForText(const CText& text, NodeTable& nodes)
{
    TextFields f;
    f.newText = false;
    f.text = text.GetText();
    f.openedText = f.text;
    const NodeFrame frame = FrameOf(text, nodes);
    f.x = PageNumber(frame.base.x);
    f.y = PageNumber(frame.base.y);
    f.height = PageNumber(Distance(frame.base, frame.height));
    // max(1, …) avoids dividing by zero for an empty string; an end 24 from the base with "abc"
    // gives width 8.
    f.width = PageNumber(Distance(frame.base, frame.end) / std::max(1, Characters(f.text)));
    // The value is kept in radians, since Nodes uses it directly; the factor given with it is
    // degrees per radian.
    f.angle = PageNumber(Direction(frame.base, frame.end), Geom::RadToDeg(1.0));
    f.mirrored = text.IsMirrored();
    f.font = text.GetFont();
    // Field value 1 stands for a system font and 0 for anything else; Apply and AddNew map it back
    // the same way.
    f.fontKind = text.GetFontKind() == TextFontKind::SystemFont ? 1 : 0;
    f.colour = text.GetColour();
    return f;
}

TextFields TextFields::ForNewText()
{
    TextFields f;
    f.x = PageNumber::FromText(QStringLiteral("0"));
    f.y = PageNumber::FromText(QStringLiteral("0"));
    f.height = PageNumber::FromText(QStringLiteral("10"));
    f.width = PageNumber::FromText(QStringLiteral("8"));
    f.angle = PageNumber::FromText(QStringLiteral("0"), Geom::RadToDeg(1.0));
    f.colour = CText::DefaultColour;
    return f;
}

TextFields TextFields::ForSeveral(const std::vector<const CText*>& texts, NodeTable& nodes)
{
    TextFields f;
    if (!texts.empty())
        f = ForText(*texts.front(), nodes);
    f.several = true;
    f.text = QStringLiteral("abc");
    f.openedText = f.text;
    f.x = PageNumber::FromText(QStringLiteral("0"));
    f.y = PageNumber::FromText(QStringLiteral("0"));
    // Any member whose mirroring differs from the first one's marks mirroring as mixed.
    for (const CText* t : texts) {
        if (t->IsMirrored() != f.mirrored)
            f.mirrored = kMirrorDiffers;
    }
    return f;
}

TextNodePositions TextFields::Nodes() const
{
    // The current character count sets the end node, so a longer string moves the end.
    return TextNodesFor({x.Value(), y.Value()}, height.Value(), width.Value(), angle.Value(), Characters(text));
}

bool TextFields::StorePick(int code, const PickedPoint& point)
{
    if (code != propend::kPickTextBase)
        return false;
    x.Set(point.x);
    y.Set(point.y);
    // A picked position makes Apply ask for a fresh base node instead of moving the current one.
    positionPicked = true;
    return true;
}

QString TextFields::Validate() const
{
    // Several texts keep their own strings; a height or a width given to
    // all of them must still be one that draws them.
    const bool heightUsed = !several || applyHeight;
    const bool widthUsed = !several || applyWidth;
    if ((!several && text.isEmpty()) || (heightUsed && !(height.Value() > 0.0)))
        return Translate(kTextTextNeedsCharacters);
    // A width of 0 puts the text's end on its base: no text could be made.
    if (widthUsed && !(width.Value() > 0.0))
        return QStringLiteral("A text needs a character width above 0.");
    return {};
}

bool TextFields::Apply(Section& section, int slot, const ElementValues* common) const
{
    const auto* current = dynamic_cast<const CText*>(section.GetElement(slot));
    if (!current)
        return false;
    NodeTable& nodes = *section.GetNodeTable();
    // The count test catches a string change that moves the end: "ab" to "abc" at width 8 moves it
    // from 16 to 24.
    const bool placed = positionPicked || x.Changed() || y.Changed() || height.Changed() || width.Changed() || angle.Changed()
                        || Characters(text) != Characters(openedText);
    const int kind = fontKind == 1 ? TextFontKind::SystemFont : TextFontKind::StrokeFont;
    // Compared with the element now in the slot, not with the values the sheet opened with.
    const bool same = !placed && text == current->GetText() && mirrored == current->IsMirrored()
                      && kind == current->GetFontKind() && colour == current->GetColour()
                      && font == current->GetFont() && !(common && common->Differs(*current));
    if (same)
        return false;
    // The stored text is left untouched until the copy is complete.
    auto copy = std::make_unique<CText>(*current);
    if (placed) {
        const TextNodePositions p = Nodes();
        // -1 asks NodeFor for a new base node after a pick; otherwise the current base node is
        // reused.
        const int base = NodeFor(nodes, positionPicked ? -1 : current->GetBaseNode(), x, y);
        const int up = NodeAt(nodes, p.height);
        const int end = NodeAt(nodes, p.end);
        // If any node index is negative, nothing is replaced.
        if (base < 0 || up < 0 || end < 0)
            return false;
        copy->SetNodes(up, base, end);
    }
    copy->SetText(text);
    copy->SetMirrored(mirrored);
    copy->SetFontKind(kind);
    copy->SetFont(font);
    copy->SetColour(colour);
    if (common)
        common->ApplyTo(*copy);
    // ReplaceElement returns the element now in the slot, which is refreshed from there.
    CElement* now = section.ReplaceElement(slot, std::move(copy));
    now->RefreshBridges();
    now->Recalculate();
    return true;
}

bool TextFields::AddNew(Section& section, int lineType) const
{
    const int kind = fontKind == 1 ? TextFontKind::SystemFont : TextFontKind::StrokeFont;
    // AddText2 takes degrees, hence RadToDeg; mirroring other than 1, including kMirrorDiffers,
    // becomes 0.
    auto made = section.AddText2(x.Value(), y.Value(), height.Value(), Geom::RadToDeg(angle.Value()), width.Value(), text,
                                 font, mirrored == 1 ? 1 : 0, kind, lineType);
    if (made == section.end())
        return false;
    // AddText2 takes no colour, so it is set on the made text afterwards.
    if (auto* t = dynamic_cast<CText*>(*made))
        t->SetColour(colour);
    return true;
}

bool TextFields::ApplyToMember(CText& t) const
{
    bool changed = false;
    NodeTable* nodes = t.GetNodeTable();
    const NodeFrame frame = nodes ? FrameOf(t, *nodes) : NodeFrame{};
    if (frame.valid && (applyHeight || applyWidth || applyAngle)) {
        double h = Distance(frame.base, frame.height);
        double w = Distance(frame.base, frame.end);
        double a = Direction(frame.base, frame.end);
        if (applyHeight)
            h = height.Value();
        // w is the member's whole length: width 5 for "hello" gives 25. TextNodesFor is then
        // called with n 1 so that length is used as it stands.
        if (applyWidth)
            w = width.Value() * Characters(t.GetText());
        // The angle is normalized before it places the end node.
        if (applyAngle)
            a = Angle::Normalize(angle.Value());
        const TextNodePositions p = TextNodesFor(frame.base, h, w, a, 1);
        // Only the affected nodes are remade: the height node for a height or angle change, the
        // end node for a width or angle change.
        const int up = applyHeight || applyAngle ? NodeAt(*nodes, p.height) : t.GetHeightNode();
        const int end = applyWidth || applyAngle ? NodeAt(*nodes, p.end) : t.GetEndNode();
        // Nothing changes when AddPoint gives back the same node indices, as for a position that
        // merges into the existing node.
        if (up >= 0 && end >= 0 && (up != t.GetHeightNode() || end != t.GetEndNode())) {
            t.SetNodes(up, t.GetBaseNode(), end);
            changed = true;
        }
    }
    // Mixed mirroring leaves each member's own setting.
    if (mirrored != kMirrorDiffers && mirrored != t.IsMirrored()) {
        t.SetMirrored(mirrored);
        changed = true;
    }
    return changed;
}

} // namespace dlg
