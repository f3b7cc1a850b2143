// Instances (step and repeat) and their replica placements.
#include "section/Section.h"

#include "element/NodeTable.h"
#include "geometry/GeomConstants.h"
#include "support/Log.h"

#include <algorithm>
#include <cmath>


void Section::NewInstance(double dx, double dy, double angleDegrees)
{
    Log::TheLog().Trace(Log::Section);
    // The capacity is the section's reported figure; the list itself grows
    // as vectors do, so reading a drawing of many instances stays linear.
    if (GetInstanceCount() + 1 >= instanceCapacity_)
        instanceCapacity_ += kInstanceCapacityStep;
    CInstance instance(false);
    instance.dx = dx;
    instance.dy = dy;
    instance.angle = angleDegrees;
    instances_.push_back(instance);
}

void Section::ClearInstances()
{
    instances_.clear();
}

CInstance& Section::GetInstance(int i)
{
    Q_ASSERT(i >= 0 && i < GetInstanceCount());
    return instances_[static_cast<std::size_t>(i)];
}

const CInstance& Section::GetInstance(int i) const
{
    Q_ASSERT(i >= 0 && i < GetInstanceCount());
    return instances_[static_cast<std::size_t>(i)];
}

bool Section::SetCenterOfInstances()
{
    Log::TheLog().Trace(Log::Section);
    SetCenterOfInstances(GetLayoutBorders());
    return true;
}

SectionBorders Section::GetLayoutBorders() const
{
    SectionBorders b = GetBorders(false, false, true);
    const SectionBorders& kept = cleanedDesign_;
    if (kept.noElement)
        return b;
    if (b.noElement)
        return kept;
    b.left = std::min(b.left, kept.left);
    b.top = std::max(b.top, kept.top);
    b.right = std::max(b.right, kept.right);
    b.bottom = std::min(b.bottom, kept.bottom);
    return b;
}

void Section::SetCenterOfInstances(const SectionBorders& b)
{
    for (CInstance& instance : instances_) {
        instance.identity = false;
        instance.centreX = (b.left + b.right) / 2;
        instance.centreY = (b.top + b.bottom) / 2;
    }
}

void Section::KeepInstancesAboutCenter(const SectionBorders& b)
{
    const double cx = (b.left + b.right) / 2;
    const double cy = (b.top + b.bottom) / 2;
    // A middle worked out again from the same rules may differ in its last
    // digits; that moves no copy.
    constexpr double kSameMiddle = 1e-9;
    for (CInstance& instance : instances_) {
        if (std::abs(instance.centreX - cx) <= kSameMiddle && std::abs(instance.centreY - cy) <= kSameMiddle)
            continue;
        // p turned about c and moved by d is p turned about m and moved by
        // d + (c - m) - R(c - m); without a turn d stays as it is.
        const double a = Geom::DegToRad(instance.angle);
        const double cosA = std::cos(a);
        const double sinA = std::sin(a);
        const double vx = instance.centreX - cx;
        const double vy = instance.centreY - cy;
        instance.dx += vx - (cosA * vx - sinA * vy);
        instance.dy += vy - (sinA * vx + cosA * vy);
        instance.centreX = cx;
        instance.centreY = cy;
    }
}

void Section::recreate_replicas()
{
    Log::TheLog().Trace(Log::Section);
    replicas_.Clear();
    for (int i = 1; i < GetInstanceCount(); ++i) {
        const CInstance& instance = instances_[static_cast<std::size_t>(i)];
        // The turn about the instance's centre, then its shift.
        const double a = Geom::DegToRad(instance.angle);
        const Placement turn = TurnAbout({instance.centreX, instance.centreY}, a);
        replicas_.Add({turn.x + instance.dx, turn.y + instance.dy}, a, i);
    }
}

void Section::ForEachInstance(const std::function<void(int index)>& fn) const
{
    const CInstance* previous = nodes_->GetCurrentPlacement();
    for (int i = 0; i < GetInstanceCount(); ++i) {
        nodes_->SetCurrentPlacement(&instances_[static_cast<std::size_t>(i)]);
        fn(i);
    }
    nodes_->SetCurrentPlacement(previous);
}

void Section::UnderPlacement(const CInstance* placement, const std::function<void()>& fn) const
{
    const CInstance* previous = nodes_->GetCurrentPlacement();
    nodes_->SetCurrentPlacement(placement);
    fn();
    nodes_->SetCurrentPlacement(previous);
}
