/*
 * Holds the Element page's common values and moves them between elements and the page. Fill and
 * FillSeveral read, ApplyTo and ApplySeveral write, and Differs and Same compare by filling a
 * fresh ElementValues and checking it field by field. The custom bridge list is edited in place
 * through current: Select sets it and DeleteBridge clears it, so StoreCurrent writes only into the
 * entry whose values the edits show. In several-elements mode a value that differs between the
 * elements holds kDiffers or kDiffersFlag. textMode stops every comparison and write before the
 * bridge values.
 */
#include "forms/properties/ElementValues.h"

#include "forms/properties/PropertyValues.h"
#include "element/Element.h"

namespace dlg {

namespace {
// The first bridge added to an empty list, in millimetres.
constexpr double kFirstBridgePosition = 0.001;
constexpr double kFirstBridgeWidth = 21.0;
// The space left between the end of the last bridge and the bridge added after it.
constexpr double kBridgeGap = 0.001;
} // namespace

double NonNegative(double v)
{
    return v < 0.0 ? 0.0 : v;
}

namespace {
// A typed bridge value below zero is 0; several elements keep their differs
// marker.
template <typename T> T TypedBridgeValue(T typed, bool several)
{
    // With several elements a typed -1 stays -1, so ApplySeveral keeps each element's own value.
    // Without several, -1 becomes 0, and -3 becomes 0 in both modes.
    if (several && typed == ElementValues::kDiffers)
        return typed;
    return typed < 0 ? T{0} : typed;
}
} // namespace

int ElementValues::BridgeCount(int typed) const
{
    return TypedBridgeValue(typed, several);
}

double ElementValues::BridgeLength(double typed) const
{
    return TypedBridgeValue(typed, several);
}

void ElementValues::Fill(const CElement& element)
{
    lineType = element.GetLineType();
    ptg = element.GetPtg();
    selected = element.IsSelected() ? 1 : 0;
    avoidInstances = element.GetNotInstanced() ? 1 : 0;
    bridgeMode = element.GetBridgeMode();
    autoCount = element.GetAutoCount();
    bridgeLength = element.GetAutoWidth();
    bridges.assign(element.GetBridges().begin(), element.GetBridges().end());
    // current, several and changeBridges are reset, while textMode keeps whatever it was.
    current = -1;
    several = false;
    changeBridges = false;
}

bool ElementValues::Same(const CElement& a, const CElement& b)
{
    ElementValues va;
    // va is freshly made with textMode off, so the bridges are compared as well.
    va.Fill(a);
    return !va.Differs(b);
}

bool ElementValues::Differs(const CElement& element) const
{
    ElementValues now;
    now.Fill(element);
    if (now.lineType != lineType || now.ptg != ptg || now.selected != selected || now.avoidInstances != avoidInstances
        || now.bridgeMode != bridgeMode)
        return true;
    // For a text only the common values count, and the bridge values are ignored.
    if (textMode)
        return false;
    // The sizes are checked first, so the loop below indexes both lists within range. Positions
    // and widths are compared exactly, with no rounding.
    if (now.autoCount != autoCount || now.bridgeLength != bridgeLength || now.bridges.size() != bridges.size())
        return true;
    for (size_t i = 0; i < bridges.size(); ++i)
        if (now.bridges[i].position != bridges[i].position || now.bridges[i].width != bridges[i].width)
            return true;
    return false;
}

void ElementValues::ApplyTo(CElement& element) const
{
    element.SetSelection(selected == 1 ? 1 : 0);
    element.SetLineType(lineType);
    element.SetPtg(ptg);
    element.SetNotInstanced(avoidInstances);
    if (textMode)
        return;
    const bool sameBridges = [&] {
        const BridgeList& have = element.GetBridges();
        if (have.Count() != static_cast<int>(bridges.size()))
            return false;
        for (int i = 0; i < have.Count(); ++i)
            if (have[i].position != bridges[static_cast<size_t>(i)].position
                || have[i].width != bridges[static_cast<size_t>(i)].width)
                return false;
        return true;
    }();
    // Nothing about the bridges would change: returning here skips resetting and refreshing them.
    if (element.GetBridgeMode() == bridgeMode && element.GetAutoCount() == autoCount
        && element.GetAutoWidth() == bridgeLength && sameBridges)
        return; // the bridges as they are
    element.SetBridgeMode(bridgeMode);
    // By hand the element takes the page's list, and in the other modes its count and length.
    if (bridgeMode == BridgeMode::ByHand)
        element.SetBridges(bridges);
    else
        element.SetAutoBridges(autoCount, bridgeLength);
    element.SetBridgeMode(bridgeMode);
    element.RefreshBridges();
}

bool ElementValues::AddBridge()
{
    if (static_cast<int>(bridges.size()) >= BridgeList::MaxCount)
        return false;
    if (bridges.empty()) {
        bridges.push_back(Bridge{0, kFirstBridgePosition, kFirstBridgeWidth});
    } else {
        const Bridge& last = bridges.back();
        // Example: the last bridge at 0.001 with width 21 gives a new one at 21.002, also 21 wide.
        bridges.push_back(Bridge{0, last.position + last.width + kBridgeGap, last.width});
    }
    return true;
}

void ElementValues::DeleteBridge(int i)
{
    if (i < 0 || i >= static_cast<int>(bridges.size()))
        return;
    bridges.erase(bridges.begin() + i);
    // current is cleared even when another entry was deleted, because the indices after i shift
    // down by one.
    current = -1;
}

void ElementValues::StoreCurrent(double distance, double length)
{
    if (current < 0 || current >= static_cast<int>(bridges.size()))
        return;
    Bridge& b = bridges[static_cast<size_t>(current)];
    // A value shown rounded and not edited keeps the bridge's own.
    if (distance != RoundUpThousandth(b.position))
        b.position = RoundUpThousandth(distance);
    if (length != RoundUpThousandth(b.width))
        b.width = RoundUpThousandth(length);
}

void ElementValues::Select(int i, double& distance, double& length)
{
    // An index out of range only clears current, and the two edits keep their values.
    if (i < 0 || i >= static_cast<int>(bridges.size())) {
        current = -1;
        return;
    }
    current = i;
    distance = RoundUpThousandth(bridges[static_cast<size_t>(i)].position);
    length = RoundUpThousandth(bridges[static_cast<size_t>(i)].width);
}

void ElementValues::FillSeveral(const std::vector<CElement*>& elements)
{
    *this = ElementValues{};
    several = true;
    if (elements.empty())
        return;
    // The first element gives the values the others are compared with; the loop compares it with
    // itself too.
    const CElement& first = *elements.front();
    lineType = first.GetLineType();
    ptg = first.GetPtg();
    avoidInstances = first.GetNotInstanced() ? 1 : 0;
    bridgeLength = first.GetAutoWidth();
    autoCount = first.GetAutoCount();
    bool allAutomatic = true, allHandOrRule = true, allCount = true;
    for (const CElement* e : elements) {
        if (e->GetLineType() != lineType)
            lineType = kDiffers;
        if (e->GetPtg() != ptg)
            ptg = kDiffers;
        if ((e->GetNotInstanced() ? 1 : 0) != avoidInstances)
            avoidInstances = kDiffersFlag;
        if (e->GetAutoWidth() != bridgeLength)
            bridgeLength = kDiffers;
        if (e->GetAutoCount() != autoCount)
            autoCount = kDiffers;
        const int mode = e->GetBridgeMode();
        // ByRule counts both as automatic and as hand-or-rule.
        allAutomatic = allAutomatic && (mode == BridgeMode::ByCount || mode == BridgeMode::ByRule);
        allHandOrRule = allHandOrRule && (mode == BridgeMode::ByHand || mode == BridgeMode::ByRule);
        allCount = allCount && mode == BridgeMode::ByCount;
    }
    autoState = allAutomatic ? 1 : 0;
    // All ByRule or ByHand gives 1, all ByCount gives 0, and a mix such as ByCount with ByHand
    // gives kDiffersFlag.
    ruleState = allHandOrRule ? 1 : (allCount ? 0 : kDiffersFlag);
    // The page's several-elements form starts from these.
    selected = 1;
    bridgeMode = kDiffers;
}

void ElementValues::FillTexts(const std::vector<CElement*>& texts)
{
    FillSeveral(texts);
    textMode = true;
    // Texts carry no bridge values, so every bridge field is zeroed after the several-elements
    // fill.
    bridgeLength = 0.0;
    autoCount = 0;
    autoState = 0;
    ruleState = 0;
}

void ElementValues::ApplySeveral(CElement& element) const
{
    element.SetSelection(selected ? 1 : 0);
    if (lineType != kDiffers)
        element.SetLineType(lineType);
    if (avoidInstances != kDiffersFlag)
        element.SetNotInstanced(avoidInstances);
    // Both the differs marker (-1.0) and 0 fail this test, so the element keeps its own pointage.
    if (ptg > 0.0)
        element.SetPtg(ptg);
    if (textMode)
        return;
    bool refresh = false;
    // With the change-bridges box ticked, a hand element is first moved to rule mode, so the
    // automatic branch below also applies to it.
    if (changeBridges && element.GetBridgeMode() == BridgeMode::ByHand) {
        element.SetBridgeMode(BridgeMode::ByRule);
        refresh = true;
    }
    if (element.GetBridgeMode() != BridgeMode::ByHand) {
        // ruleState kDiffersFlag matches neither branch, so each element keeps its mode and
        // bridges.
        if (ruleState == 0) {
            element.SetAutoBridges(autoCount == kDiffers ? element.GetAutoCount() : autoCount,
                                   bridgeLength == kDiffers ? element.GetAutoWidth() : bridgeLength);
            element.SetBridgeMode(BridgeMode::ByCount);
            refresh = true;
        } else if (ruleState == 1) {
            element.SetBridgeMode(BridgeMode::ByRule);
            refresh = true;
        }
    }
    if (refresh)
        element.RefreshBridges();
}

} // namespace dlg
