/*
 * Steps over one element record by reading the type's own fields and then the common base record,
 * and names element types for messages, choosing "a" or "an" from the name's first letter.
 */
#include "exchange/native/ElementLayout.h"

#include "element/ElementBaseRecord.h"
#include "element/ElementRecords.h"
#include "element/ElementTypes.h"

namespace native {

bool SkipElementBody(platform::BinaryReader& in, ElementTypeId typeId, int version)
{
    // The base record is read only when the body read succeeds, so on success the reader stands
    // after the whole record.
    return ReadElementBody(in, typeId, version).has_value() && ReadElementBaseRecord(in, version).has_value();
}

QString ElementTypeName(ElementTypeId typeId)
{
    using T = ElementTypeId;
    switch (typeId) {
    case T::Arc: return QStringLiteral("arc");
    case T::Line: return QStringLiteral("line");
    case T::Ellipse: return QStringLiteral("ellipse");
    case T::Text: return QStringLiteral("text");
    case T::Measure: return QStringLiteral("dimension");
    case T::Wood: return QStringLiteral("die board");
    case T::Spline: return QStringLiteral("spline");
    case T::Cuir: return QStringLiteral("cuir");
    case T::BobstAsm: return QStringLiteral("Bobst assembly hole");
    case T::Holder: return QStringLiteral("holder");
    case T::Bobst: return QStringLiteral("Bobst hole pattern");
    case T::Martin: return QStringLiteral("Martin holes");
    case T::SeparationRule: return QStringLiteral("separating rule");
    case T::BobstSP: return QStringLiteral("Bobst SP hole pattern");
    case T::StripperWood: return QStringLiteral("stripper board");
    }
    // Reached for an id outside the listed types, e.g. "type 23".
    return QStringLiteral("type %1").arg(ElementTypeNumber(typeId));
}

QString ElementTypePhrase(ElementTypeId typeId)
{
    const QString name = ElementTypeName(typeId);
    // The article follows the first letter alone: "ellipse" gives "an ellipse", "type 23" gives "a
    // type 23".
    const bool vowel = !name.isEmpty() && QStringLiteral("aeiouAEIOU").contains(name.front());
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + name;
}

} // namespace native
