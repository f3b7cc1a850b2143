/*
 * Combines boxes: Unite grows through Extend at both corners, while Intersect clips each side and
 * turns empty when the sides cross.
 */
#include "geometry/BoundingBox.h"

#include <algorithm>

void BoundingBox::Unite(const BoundingBox& other)
{
    if (other.empty)
        return;
    Extend(other.minX, other.minY);
    Extend(other.maxX, other.maxY);
}

void BoundingBox::Intersect(const BoundingBox& other)
{
    if (empty || other.empty) {
        empty = true;
        return;
    }
    minX = std::max(minX, other.minX);
    minY = std::max(minY, other.minY);
    maxX = std::min(maxX, other.maxX);
    maxY = std::min(maxY, other.maxY);
    // Boxes apart leave min beyond max: x spans 0–1 and 2–3 give minX 2 and maxX 1.
    if (minX > maxX || minY > maxY)
        empty = true;
}

die::coord BoundingBox::GetMin() const
{
    return empty ? die::coord() : die::coord(minX, minY);
}

die::coord BoundingBox::GetMax() const
{
    return empty ? die::coord() : die::coord(maxX, maxY);
}
