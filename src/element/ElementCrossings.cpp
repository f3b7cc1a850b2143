// Intersections with another element and the crossings the section's
// cross-node search stores on each element.
#include "element/Element.h"

#include <cmath>

// The base version only delegates. When other has the higher type id, other computes the crossing
// and this element copies its intersections. When other's id is lower or equal, nothing is done.
// The flag records that the list here is a copy.
void CElement::IntersectWith(CElement& other)
{
    if (other.GetTypeId() <= GetTypeId())
        return;
    other.IntersectWith(*this);
    Work().intersections = other.Scratch().intersections;
    intersectionsCopied = true;
}

CElement::WorkLists& CElement::Work()
{
    // The work lists are allocated on first write only.
    if (!scratch)
        scratch = std::make_unique<WorkLists>();
    return *scratch;
}

const CElement::WorkLists& CElement::Scratch() const
{
    // Elements with no work lists read this shared empty set, so reading never allocates.
    static const WorkLists none;
    return scratch ? *scratch : none;
}

void CElement::StoreCrossPoints(const CElement& other)
{
    WorkLists& work = Work();
    // Crossings stored earlier with the same element are dropped first, so repeating the search
    // does not duplicate them.
    work.crossPoints.remove_if([&](const CrossPoint& p) { return p.other == &other; });
    for (const die::coord& p : work.intersections)
        work.crossPoints.push_back(CrossPoint{p.x, p.y, &other});
}

CrossPoint CElement::FindNthNearestCrossPoint(double x, double y, double minDistance, int n) const
{
    constexpr double kNone = 2147483647.0;
    const CrossPoint* found = nullptr;
    double minimum = minDistance;
    // Each pass takes the nearest point strictly beyond the previous pass's distance, so equal
    // distances count once. With distances 1, 2, 2, 3, a minDistance of 0 and an n of 3, the
    // passes find 1, 2, then 3.
    for (int pass = 0; pass < n; ++pass) {
        found = nullptr;
        double best = 0.0;
        for (const CrossPoint& p : GetCrossPoints()) {
            const double d = std::hypot(p.x - x, p.y - y);
            if (d > minimum && (!found || d < best)) {
                found = &p;
                best = d;
            }
        }
        // With no point found, later passes search beyond kNone and so find nothing; fewer than n
        // distinct distances, or n ≤ 0, yield an empty CrossPoint.
        minimum = found ? best : kNone;
    }
    return found ? *found : CrossPoint{};
}
