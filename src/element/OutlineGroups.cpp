// The grid of the segments' reach boxes the groups grow through.
#include "element/OutlineGroups.h"

namespace outlinegroups {

Groups::Groups(const std::vector<OutlineBuilder::Segment>& segments) : segments_(segments)
{
    const std::size_t n = segments.size();
    reach_.reserve(n);
    lengths_.reserve(n);
    grouped_.reserve(n);
    Measure();
    cell_ = outlinegrid::GridCell(lengths_);
    grid_.Clear(cell_);
    grid_.Reserve(n);
    for (std::size_t s = 0; s < n; ++s)
        grid_.Insert(static_cast<int>(s), reach_[s]);
    grid_.Build();
}

} // namespace outlinegroups
