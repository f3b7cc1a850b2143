/*
 * Builds, stores and reads the Martin hole pattern. Load checks the whole record (node, both
 * counts, base record) before it sets the node and counts. Save writes the counts as doubles.
 * RebuildContour draws slot figures from the node's position, the two counts and the sizes taken
 * from the settings. CopyFrom takes the node, counts and sizes only from another Martin pattern
 * with withNodes set.
 */
#include "element/Martin.h"

#include "element/ElementRecords.h"
#include "display/DisplayList.h"
#include "options/Options.h"
#include "platform/BinaryStream.h"

#include <cmath>

namespace {

constexpr double kPositioningPitch = 175.0; // mm between positioning rows
constexpr double kScrewedPitch = 100.0;     // mm between screwed rows
// Screwed rows run while j < 1.75 × horizontal; for horizontal 2, j is 0 to 3, giving rows at 0,
// ±100, ±200 and ±300.
constexpr double kScrewedRowsPerCount = 1.75;

// A stored count: finite and within the limit, then truncated.
std::optional<int> CountOf(double stored)
{
    // Rejecting non-finite or too large values before the cast keeps the conversion in range. The
    // cast truncates towards zero, e.g. 3.9 gives 3 and -2.5 gives -2.
    if (!std::isfinite(stored) || std::abs(stored) > HolePattern::kMaxCount)
        return std::nullopt;
    return static_cast<int>(stored);
}

} // namespace

CMartin::CMartin(NodeTable* nodes, COptions* opts, int contextWord)
    : HolePattern(nodes, opts, contextWord),
      sizes(opts ? MartinHoleSizes::Read(opts->GetSettings()) : MartinHoleSizes{})
{
    // This overrides whatever horizontal count the base gave.
    horizontal = kDefaultHorizontalCount;
}

CMartin::CMartin(const CMartin& source) = default;

CMartin::~CMartin() = default;

void CMartin::Save(platform::BinaryWriter& out) const
{
    out.writeInt32(ElementTypeNumber(ElementTypeId::Martin));
    WriteElementRecord(out, MartinRecord{GetNode(), static_cast<double>(horizontal), static_cast<double>(vertical)});
    SaveBase(out);
}

bool CMartin::Load(platform::BinaryReader& in, int fileVersion, int nodeBase)
{
    const auto r = ReadElementRecord<MartinRecord>(in, fileVersion);
    if (!r)
        return false;
    const int at = CheckNode(in, r->node, nodeBase, "Martin holes");
    if (!in.ok())
        return false;
    const std::optional<int> h = CountOf(r->horizontal);
    const std::optional<int> v = CountOf(r->vertical);
    // The node and counts are set only after LoadBase succeeds, so a failure leaves them as they
    // were.
    if (!h || !v) {
        in.fail(QStringLiteral("Martin hole count out of range"));
        return false;
    }
    if (!LoadBase(in, fileVersion))
        return false;
    SetNode(at);
    SetCounts(*h, *v);
    return true;
}

void CMartin::CopyFrom(const CElement& source, bool withNodes)
{
    const auto* martin = dynamic_cast<const CMartin*>(&source);
    if (withNodes && martin) {
        CopyNodeAndCounts(*martin);
        sizes = martin->sizes;
    }
    AssignMainValues(source);
}

double CMartin::OnCtrlWheel(int delta, int x, int y)
{
    // A backward notch at or below the least drawn count returns the count unchanged.
    if (WheelDelta(delta) <= 0 && vertical <= kLeastDrawnVerticalCount)
        return vertical;
    return HolePattern::OnCtrlWheel(delta, x, y);
}

void CMartin::AddSlot(const die::coord& c, double length, double radius)
{
    // Two straight edges at c.y ± radius, each with an arc cap centred on one end. For example,
    // length 10 and radius 3 at the origin gives edges at y = ±3 from x = -5 to 5.
    const double half = length / 2.0;
    displayList->AddLine({c.x + half, c.y - radius}, {c.x - half, c.y - radius});
    displayList->AddLine({c.x + half, c.y + radius}, {c.x - half, c.y + radius});
    displayList->AddArc({c.x - half, c.y}, {c.x - half, c.y - radius}, {c.x - half, c.y + radius});
    displayList->AddArc({c.x + half, c.y}, {c.x + half, c.y + radius}, {c.x + half, c.y - radius});
}

void CMartin::RebuildContour()
{
    if (!displayDirty)
        return;
    const die::coord p = GetNodePoint(GetNode());
    BeginContour();
    for (int i = 1; i < vertical; ++i) {
        const double x = p.x - i * sizes.positioningStep + sizes.positioningOffset;
        // Odd j only: for horizontal 4, j is 1 and 3, so the holes sit at ±175 and ±525.
        for (int j = 1; j < horizontal; j += 2) {
            AddSlot({x, p.y + kPositioningPitch * j}, sizes.positioningLength, sizes.positioningRadius);
            AddSlot({x, p.y - kPositioningPitch * j}, sizes.positioningLength, sizes.positioningRadius);
        }
    }
    for (int i = 1; i < vertical; ++i) {
        const double x = p.x - i * sizes.screwedStep + sizes.screwedOffset;
        for (int j = 0; j < kScrewedRowsPerCount * horizontal; ++j) {
            AddSlot({x, p.y - kScrewedPitch * j}, sizes.screwedLength, sizes.screwedRadius);
            // Row 0 lies on the node, so it is added once.
            if (j >= 1)
                AddSlot({x, p.y + kScrewedPitch * j}, sizes.screwedLength, sizes.screwedRadius);
        }
    }
    FinishContour();
}
