#include "exchange/cf2/Cf2Reader.h"

#include "element/Bridge.h"
#include "geometry/Angle.h"
#include "geometry/GeomBasics.h"
#include "platform/CFormat.h"
#include "platform/TextFile.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace cf2 {
namespace {

enum class Record { Placement, Sub, End, Line, Arc, Text, Millimetres, Inches, Other };

struct Keyword {
    QLatin1StringView text;
    Record record;
};
constexpr std::array<Keyword, 8> kKeywords = {{
    {QLatin1StringView("C,"), Record::Placement},
    {QLatin1StringView("SUB,"), Record::Sub},
    {QLatin1StringView("END,"), Record::End},
    {QLatin1StringView("L,"), Record::Line},
    {QLatin1StringView("A,"), Record::Arc},
    {QLatin1StringView("T,"), Record::Text},
    {QLatin1StringView("UM"), Record::Millimetres},
    {QLatin1StringView("UI"), Record::Inches},
}};

// Fields past this many carry nothing a record uses.
constexpr int kMaxFields = 30;

Record RecordOf(QStringView line)
{
    for (const Keyword& k : kKeywords) {
        if (line.startsWith(k.text))
            return k.record;
    }
    return Record::Other;
}

bool IsFieldEnd(QChar c)
{
    return c == u',' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\t';
}

// A record's fields as numbers (field 0 is the keyword), 0 where a field is
// empty or not a number, and the text of field 1, which names sub-blocks.
struct Fields {
    std::array<double, kMaxFields> value{};
    std::array<bool, kMaxFields> given{}; // the field holds more than blanks
    QStringView name;
    int count = 0; // the fields the line has, up to kMaxFields

    explicit Fields(QStringView line)
    {
        qsizetype start = 0;
        for (int k = 0; k < kMaxFields && start <= line.size(); ++k, ++count) {
            qsizetype end = start;
            while (end < line.size() && !IsFieldEnd(line[end]))
                ++end;
            const QStringView field = line.sliced(start, end - start);
            value[static_cast<size_t>(k)] = platform::wtof(field);
            given[static_cast<size_t>(k)] = !field.trimmed().isEmpty();
            if (k == 1)
                name = field.trimmed(); // "SUB,BOX " names the sub-block "C,BOX,..." places
            start = end + 1;
        }
    }
    double operator[](int k) const { return value[static_cast<size_t>(k)]; }
    // Field k, or fallback when the record leaves it out or empty.
    double Or(int k, double fallback) const
    {
        return given[static_cast<size_t>(k)] ? value[static_cast<size_t>(k)] : fallback;
    }
};

// The fields a figure needs, the keyword counted: a line up to its end
// point, an arc up to its direction, a text up to its height. The bridge
// fields after them may be left out.
int FieldsNeeded(Record record)
{
    return record == Record::Line ? 8 : record == Record::Arc ? 11 : 9;
}

// The whole part of a field within [low, high]; false for a value outside.
bool WholeIn(double v, double low, double high, int32_t& out)
{
    if (!(v >= low && v <= high))
        return false;
    out = static_cast<int32_t>(std::trunc(v));
    return true;
}

constexpr double kInt32Low = std::numeric_limits<int32_t>::min();
constexpr double kInt32High = std::numeric_limits<int32_t>::max();

// The attributes fields 1 to 3 give, and the bridges from the two fields
// at bridgeField, the width a length in the file's unit (mm per unit);
// false, with the reason, for a value out of range.
bool AttributesOf(const Fields& f, int bridgeField, double unit, ImportAttributes& a, QString& reason)
{
    a.ptg = f[1];
    if (!WholeIn(f[2], kInt32Low, kInt32High, a.lineType) || !WholeIn(f[3], kInt32Low, kInt32High, a.spare)) {
        reason = QStringLiteral("the line type or field 3 is out of range");
        return false;
    }
    if (bridgeField < 0)
        return true;
    if (!WholeIn(f[bridgeField], 0, BridgeList::MaxCount, a.bridgeCount)) {
        reason = QStringLiteral("a bridge count must lie between 0 and %1").arg(BridgeList::MaxCount);
        return false;
    }
    a.bridgeWidth = f[bridgeField + 1] * unit;
    return true;
}

// The last sub-block of that name (the main block has none); −1 when none.
int FindBlock(const std::vector<Block>& blocks, QStringView name)
{
    for (size_t i = blocks.size(); i-- > 1;) {
        if (blocks[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool Cf2Reader::Parse(QByteArrayView bytes, Drawing& drawing, QString* error)
{
    drawing = Drawing();
    drawing.blocks.push_back({QString(), {Placement()}});
    const platform::TextLines lines(platform::decodeText(bytes, platform::TextEncoding::Windows1252),
                                    platform::TextEncoding::Windows1252);
    double unit = 1.0; // millimetres until a unit record says otherwise
    int subBlock = -1;
    int lineNumber = 0;
    QString reason;
    // Whether the file began with $BOF and reached $EOF, and whether the
    // main block or a sub-block is open (its END not met yet).
    bool begun = false;
    bool ended = false;
    bool mainSeen = false;
    bool inMain = false;
    bool inSub = false;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        ++lineNumber;
        // A record may stand after blanks, as a file edited by hand has it.
        const QStringView line = (*it).trimmed();
        if (line.startsWith(u"$BOF"))
            begun = true;
        else if (line.startsWith(u"$EOF"))
            ended = true;
        else if (line.startsWith(u"MAIN,"))
            mainSeen = inMain = true;
        else if (line.startsWith(u"END"))
            inMain = inSub = false;
        const Record record = RecordOf(line);
        if (record == Record::Other || record == Record::End)
            continue;
        const Fields f(line);
        switch (record) {
        case Record::Placement: {
            if (f.name.isEmpty()) {
                reason = QStringLiteral("a placement names no sub-block");
                break;
            }
            int block = FindBlock(drawing.blocks, f.name);
            if (block < 0) {
                if (static_cast<int>(drawing.blocks.size()) >= kMaxBlocks) {
                    reason = QStringLiteral("more than %1 sub-blocks").arg(kMaxBlocks - 1);
                    break;
                }
                drawing.blocks.push_back({f.name.toString(), {}});
                block = static_cast<int>(drawing.blocks.size()) - 1;
            }
            // Scales left out of the record or empty are 1: a scale of 0
            // would draw the whole sub-block into its placement's point.
            drawing.blocks[static_cast<size_t>(block)].placements.push_back(
                {f[2], f[3], Angle::Normalize(f[4] * std::numbers::pi / 180.0), f.Or(5, 1.0), f.Or(6, 1.0)});
            break;
        }
        case Record::Sub:
            drawing.subBlockNames.push_back(f.name.toString());
            subBlock = static_cast<int>(drawing.subBlockNames.size()) - 1;
            inSub = true;
            break;
        case Record::Line:
        case Record::Arc:
        case Record::Text: {
            // A record cut off (a file cut short) would put a point at 0.
            if (f.count < FieldsNeeded(record)) {
                reason = QStringLiteral("the record ends after %1 of its %2 fields: the file is cut short or damaged")
                             .arg(f.count)
                             .arg(FieldsNeeded(record));
                break;
            }
            Figure figure;
            figure.subBlock = subBlock;
            figure.unit = unit;
            if (record == Record::Line) {
                figure.kind = FigureKind::Line;
                if (!AttributesOf(f, 8, unit, figure.attributes, reason))
                    break;
                figure.a = f[4], figure.b = f[5], figure.c = f[6], figure.d = f[7];
            } else if (record == Record::Arc) {
                figure.kind = FigureKind::Arc;
                if (!AttributesOf(f, 11, unit, figure.attributes, reason))
                    break;
                figure.a = f[4], figure.b = f[5], figure.c = f[6], figure.d = f[7];
                figure.e = f[8], figure.f = f[9], figure.g = f[10];
            } else {
                figure.kind = FigureKind::Text;
                if (!AttributesOf(f, -1, unit, figure.attributes, reason))
                    break;
                if (++it == lines.end()) {
                    reason = QStringLiteral("a text record without its text");
                    break;
                }
                ++lineNumber;
                const double radians = f[6] * std::numbers::pi / 180.0;
                figure.a = f[4], figure.b = f[5], figure.c = std::cos(radians), figure.d = std::sin(radians);
                figure.e = f[8], figure.f = f[7];
                figure.text = (*it).toString();
            }
            drawing.figures.push_back(std::move(figure));
            break;
        }
        case Record::Millimetres: unit = 1.0; break;
        case Record::Inches: unit = 25.4; break;
        case Record::End:
        case Record::Other: break;
        }
        if (!reason.isEmpty()) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(reason);
            return false;
        }
    }
    // A whole file ends with $EOF: one that stops inside a block, before
    // its main block, or before a sub-block its main block places, was cut
    // short, and what followed is lost.
    if (begun && !ended) {
        if (inSub)
            reason = QStringLiteral("the file ends inside sub-block \"%1\", before its END")
                         .arg(drawing.subBlockNames.back());
        else if (inMain)
            reason = QStringLiteral("the file ends inside the main block, before its END");
        else if (!mainSeen && drawing.figures.empty())
            reason = QStringLiteral("the file ends before its main block");
        for (size_t i = 1; i < drawing.blocks.size() && reason.isEmpty(); ++i) {
            const QString& name = drawing.blocks[i].name;
            if (std::find(drawing.subBlockNames.begin(), drawing.subBlockNames.end(), name)
                == drawing.subBlockNames.end())
                reason = QStringLiteral("the file ends before sub-block \"%1\", which the main block places").arg(name);
        }
        if (!reason.isEmpty()) {
            if (error)
                *error = QStringLiteral("line %1: %2: it is cut short").arg(lineNumber).arg(reason);
            return false;
        }
    }
    return true;
}

QStringList Cf2Reader::Notes(const Drawing& drawing)
{
    QStringList notes;
    const QSet<QString> held(drawing.subBlockNames.begin(), drawing.subBlockNames.end());
    // A damaged file may name thousands: the first few stand for them.
    constexpr qsizetype kMissingNamed = 10;
    qsizetype missing = 0;
    for (size_t i = 1; i < drawing.blocks.size(); ++i) {
        const Block& b = drawing.blocks[i];
        if (held.contains(b.name) || ++missing > kMissingNamed)
            continue;
        notes << QStringLiteral("sub-block \"%1\" is placed %2, but the file does not hold it: "
                                "%3 left out")
                     .arg(b.name,
                          b.placements.size() == 1 ? QStringLiteral("once")
                                                   : QStringLiteral("%1 times").arg(b.placements.size()),
                          b.placements.size() == 1 ? QStringLiteral("that copy is")
                                                   : QStringLiteral("those copies are"));
    }
    if (missing > kMissingNamed)
        notes << QStringLiteral("%1 more sub-blocks are placed that the file does not hold")
                     .arg(missing - kMissingNamed);
    return notes;
}

int Cf2Reader::BlockOf(const Drawing& drawing, const Figure& figure)
{
    if (figure.subBlock < 0)
        return 0;
    const int block = FindBlock(drawing.blocks, drawing.subBlockNames[static_cast<size_t>(figure.subBlock)]);
    return block < 0 ? 0 : block;
}

bool Cf2Reader::Emit(const Drawing& drawing, Import::Importer& importer, QString* error)
{
    int64_t total = 0;
    for (const Figure& figure : drawing.figures)
        total += static_cast<int64_t>(drawing.blocks[static_cast<size_t>(BlockOf(drawing, figure))].placements.size());
    if (total > kMaxFigures) {
        if (error)
            *error = QStringLiteral("the placements make %1 figures, more than %2").arg(total).arg(kMaxFigures);
        return false;
    }
    for (const Figure& figure : drawing.figures)
        PlaceSub(figure, drawing.blocks[static_cast<size_t>(BlockOf(drawing, figure))], importer);
    return true;
}

bool Cf2Reader::Read(QByteArrayView bytes, Import::Importer& importer, QString* error)
{
    Drawing drawing;
    return Parse(bytes, drawing, error) && Emit(drawing, importer, error);
}

void Cf2Reader::PlaceSub(const Figure& figure, const Block& block, Import::Importer& importer)
{
    const double u = figure.unit;
    for (const Placement& p : block.placements) {
        const double cosA = std::cos(p.angle);
        const double sinA = std::sin(p.angle);
        const auto vector = [&](double x, double y) {
            const double sx = x * p.scaleX;
            const double sy = y * p.scaleY;
            return die::coord(u * (sx * cosA - sy * sinA), u * (sx * sinA + sy * cosA));
        };
        const auto point = [&](double x, double y) {
            const die::coord v = vector(x, y);
            return die::coord(v.x + u * p.x, v.y + u * p.y);
        };
        // A placement scaled by −1 along one axis mirrors what it places.
        const bool mirrored = (p.scaleX < 0.0) != (p.scaleY < 0.0);
        switch (figure.kind) {
        case FigureKind::Line:
            importer.AddLine(point(figure.a, figure.b), point(figure.c, figure.d), figure.attributes);
            break;
        case FigureKind::Arc: {
            const die::coord start = point(figure.a, figure.b);
            const die::coord end = point(figure.c, figure.d);
            const die::coord centre = point(figure.e, figure.f);
            // Mirrored, the arc turns the other way: counter-clockwise from
            // its end to its start.
            const bool counterClockwise = figure.g > 0.0 && p.scaleX != 0.0 && p.scaleY != 0.0;
            if (counterClockwise != mirrored)
                importer.AddArc(centre, start, end, 1, figure.attributes);
            else
                importer.AddArc(centre, end, start, 1, figure.attributes);
            break;
        }
        case FigureKind::Text: {
            const die::coord direction = vector(figure.c, figure.d);
            const double angle =
                direction.x == 0.0 && direction.y == 0.0 ? 0.0 : Geom::VectorAngle(direction.y, direction.x);
            // The lengths follow the placement's scales; turning them with
            // the placement would make them negative. A negative advance is
            // the file's own: the characters run backwards from the position,
            // as a mirrored text is written.
            const die::coord size(std::fabs(u * p.scaleX) * figure.e, std::fabs(u * p.scaleY * figure.f));
            importer.AddText(point(figure.a, figure.b), angle, size, figure.text, figure.attributes,
                             mirrored ? 1 : 0);
            break;
        }
        }
    }
}

} // namespace cf2
