#pragma once
// The type ids of the element classes: written first in every element record
// of the drawing file, so the values never change.
#include <cstdint>
#include <optional>

enum class ElementTypeId : std::int32_t {
    Arc = 1,
    Line = 2,
    Ellipse = 3,
    Text = 4,
    Measure = 5,
    Wood = 6,
    Spline = 7,
    Cuir = 8,
    BobstAsm = 13,
    Holder = 14,
    Bobst = 15,
    Martin = 16,
    SeparationRule = 17,
    BobstSP = 18,
    StripperWood = 19,
};

// The id as a number: the file's int32, and the value a selection criterion,
// a script or a dialog shows or keeps.
constexpr std::int32_t ElementTypeNumber(ElementTypeId id)
{
    return static_cast<std::int32_t>(id);
}

// The element type a number names; none for a number that names no element
// class (the reader refuses such a record).
constexpr std::optional<ElementTypeId> ElementTypeFromNumber(std::int32_t number)
{
    switch (static_cast<ElementTypeId>(number)) {
    case ElementTypeId::Arc:
    case ElementTypeId::Line:
    case ElementTypeId::Ellipse:
    case ElementTypeId::Text:
    case ElementTypeId::Measure:
    case ElementTypeId::Wood:
    case ElementTypeId::Spline:
    case ElementTypeId::Cuir:
    case ElementTypeId::BobstAsm:
    case ElementTypeId::Holder:
    case ElementTypeId::Bobst:
    case ElementTypeId::Martin:
    case ElementTypeId::SeparationRule:
    case ElementTypeId::BobstSP:
    case ElementTypeId::StripperWood: return static_cast<ElementTypeId>(number);
    }
    return std::nullopt;
}
