#include "exchange/oldn/OldnReader.h"

#include "element/Bridge.h"
#include "geometry/Angle.h"
#include "platform/CFormat.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace oldn {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Fields past this many carry nothing a record uses.
constexpr int kMaxFields = 30;

enum class Record { Ignored, Open, Placement, Line, Arc, Text, Close, None };

Record RecordOf(QStringView line)
{
    if (line.size() < 2 || line[1] != u']')
        return Record::None;
    switch (line[0].unicode()) {
    case u'D':
    case u'U':
    case u'F':
    case u'E':
        return Record::Ignored;
    case u'S': return Record::Open;
    case u'I': return Record::Placement;
    case u'L': return Record::Line;
    case u'A': return Record::Arc;
    case u'T': return Record::Text;
    case u'*': return Record::Close;
    default: return Record::None;
    }
}

bool IsFieldEnd(QChar c)
{
    return c == u']' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// A record's fields as numbers, 0 where a field is empty, missing or not a
// number (field 0 is the key's letter).
struct Fields {
    std::array<double, kMaxFields> value{};
    int count = 0; // the fields the line has, up to kMaxFields

    explicit Fields(QStringView line)
    {
        qsizetype start = 0;
        for (int k = 0; k < kMaxFields && start <= line.size(); ++k, ++count) {
            qsizetype end = start;
            while (end < line.size() && !IsFieldEnd(line[end]))
                ++end;
            value[static_cast<size_t>(k)] = platform::wtof(line.sliced(start, end - start));
            start = end + 1;
        }
    }
    double operator[](int k) const { return value[static_cast<size_t>(k)]; }
};

// The whole part of a field within [low, high]; false for a value outside.
bool WholeIn(double v, double low, double high, std::int32_t& out)
{
    if (!(v >= low && v <= high))
        return false;
    out = static_cast<std::int32_t>(std::trunc(v));
    return true;
}

constexpr double kInt32Low = std::numeric_limits<std::int32_t>::min();
constexpr double kInt32High = std::numeric_limits<std::int32_t>::max();

// A character of a text line as the layout allows it: tab, escape and the
// printable characters of the Windows code page the export writes its texts
// in (the degree sign and umlauts, and as well the diameter sign, accents,
// the plus-minus sign, typographic quotes and dashes, the euro sign); the
// control characters, and the bytes the code page leaves undefined, are none.
bool IsTextCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\t' || u == 27 || (u >= 32 && u != 127 && !(u >= 0x80 && u < 0xA0));
}

struct Placement {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0; // degrees
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// One combination of placements: sums and products over the levels.
struct Transform {
    double x = 0.0;
    double y = 0.0;
    double cosine = 1.0;
    double sine = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;

    die::coord Place(double u, double v) const
    {
        const double su = u * scaleX;
        const double sv = v * scaleY;
        return {su * cosine - sv * sine + x, su * sine + sv * cosine + y};
    }
    // A direction: placed without the offset.
    die::coord Turn(double u, double v) const
    {
        const double su = u * scaleX;
        const double sv = v * scaleY;
        return {su * cosine - sv * sine, su * sine + sv * cosine};
    }
    // -1, 0 or 1: the sign of the product of the scales.
    int Handedness() const
    {
        const auto sign = [](double s) { return s > 0.0 ? 1 : (s < 0.0 ? -1 : 0); };
        return sign(scaleX) * sign(scaleY);
    }
};

class Levels {
public:
    Levels() { Reset(); }

    void Reset()
    {
        for (Level& level : levels_) {
            level.placements[0] = Placement();
            level.count = 1;
        }
        open_ = 0;
    }

    [[nodiscard]] bool Open()
    {
        if (open_ == 0)
            Reset();
        if (open_ >= kMaxLevel)
            return false;
        ++open_;
        next_ = 0;
        return true;
    }

    void Close()
    {
        Level& level = levels_[static_cast<size_t>(open_)];
        level.placements[0] = Placement();
        level.count = 1;
        if (open_ > 0)
            --open_;
    }

    [[nodiscard]] bool Add(const Placement& placement)
    {
        if (next_ >= kMaxPlacements)
            return false;
        Level& level = levels_[static_cast<size_t>(open_)];
        // Places skipped since the level was last reset stand in place.
        for (int k = level.count; k < next_; ++k)
            level.placements[static_cast<size_t>(k)] = Placement();
        level.placements[static_cast<size_t>(next_)] = placement;
        level.count = next_ + 1;
        ++next_;
        return true;
    }

    // How many combinations a figure stands in, counted up to `limit` + 1.
    std::int64_t Combinations(std::int64_t limit) const
    {
        std::int64_t n = 1;
        for (const Level& level : levels_) {
            n *= level.count;
            if (n > limit)
                return limit + 1;
        }
        return n;
    }

    // Calls f(transform) for every combination, level 0 outermost.
    template <typename F>
    void ForEach(F&& f) const
    {
        std::array<int, kMaxLevel + 1> index{};
        for (;;) {
            double x = 0.0, y = 0.0, angle = 0.0, sx = 1.0, sy = 1.0;
            for (size_t k = 0; k < levels_.size(); ++k) {
                const Placement& p = levels_[k].placements[static_cast<size_t>(index[k])];
                x += p.x;
                y += p.y;
                angle += p.angle;
                sx *= p.scaleX;
                sy *= p.scaleY;
            }
            const double t = angle / kDegreesPerRadian;
            f(Transform{x, y, std::cos(t), std::sin(t), sx, sy});
            // The innermost level turns fastest.
            size_t k = levels_.size();
            while (k-- > 0) {
                if (++index[k] < levels_[k].count)
                    break;
                index[k] = 0;
            }
            if (k == static_cast<size_t>(-1))
                return;
        }
    }

private:
    struct Level {
        std::array<Placement, kMaxPlacements> placements{};
        int count = 1;
    };
    std::array<Level, kMaxLevel + 1> levels_{};
    int open_ = 0;
    int next_ = 0; // where the next placement goes in the open level
};

// The lines of the file as Latin-1 text, each cut at its first NUL (the
// record ends there); only line feeds end a line.
std::vector<QStringView> LinesOf(const QString& text)
{
    std::vector<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        QStringView line = all.sliced(start, end - start);
        if (const qsizetype nul = line.indexOf(QChar(0)); nul >= 0)
            line = line.first(nul);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The text of a text record's line: up to the first CR or LF, without the
// closing ']'; false when a character is not one the layout allows.
bool TextOf(QStringView line, QString& text)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != u'\r' && line[end] != u'\n')
        ++end;
    QStringView body = line.first(end);
    if (body.endsWith(u']'))
        body.chop(1);
    // The line holds the bytes as Latin-1 characters.
    text = platform::decodeWindows1252(body.toLatin1());
    return std::all_of(text.cbegin(), text.cend(), IsTextCharacter);
}

} // namespace

namespace {

// Far beyond the limit, and far from overflowing when a level's count of
// placements multiplies it.
constexpr std::int64_t kCountCap = std::int64_t(1) << 50;

// One pass over the records. Without `sink` it only counts into `placed`
// the figures the file places (up to kCountCap); with it, it places them.
// The reason of a refusal, with the line it stopped at in `i`.
void Pass(const std::vector<QStringView>& lines, FigureSink* sink, std::int64_t& placed, bool& anyRecord,
          QString& reason, size_t& i)
{
    Levels levels;
    anyRecord = false;
    placed = 0;
    i = 0;
    for (; i < lines.size() && reason.isEmpty(); ++i) {
        const QStringView line = lines[i];
        const Record record = RecordOf(line);
        if (record == Record::None)
            continue;
        anyRecord = true;
        if (record == Record::Ignored)
            continue;
        const Fields f(line);
        switch (record) {
        case Record::Open:
            if (!levels.Open())
                reason = QStringLiteral("blocks are nested deeper than %1 levels").arg(kMaxLevel);
            break;
        case Record::Close:
            levels.Close();
            break;
        case Record::Placement:
            if (!levels.Add({f[2], f[3], f[4], f[5], f[6]}))
                reason = QStringLiteral("a block has more than %1 placements").arg(kMaxPlacements);
            break;
        case Record::Line:
        case Record::Arc:
        case Record::Text: {
            Figure figure;
            if (record == Record::Text) {
                figure.kind = FigureKind::Text;
                if (!WholeIn(f[7], kInt32Low, kInt32High, figure.lineType)) {
                    reason = QStringLiteral("the line type is out of range");
                    break;
                }
                if (i + 1 >= lines.size()) {
                    reason = QStringLiteral("a text record without its text");
                    break;
                }
                ++i;
                if (!TextOf(lines[i], figure.text))
                    break; // a character the layout does not allow: the text is left out
                // The export writes the height before the advance, and the
                // ptg in field 5.
                figure.height = f[2];
                figure.advance = f[3];
                figure.ptg = f[5];
            } else {
                figure.kind = record == Record::Line ? FigureKind::Line : FigureKind::Arc;
                if (!WholeIn(f[6], kInt32Low, kInt32High, figure.lineType)) {
                    reason = QStringLiteral("the line type is out of range");
                    break;
                }
                if (!WholeIn(f[8], 0, BridgeList::MaxCount, figure.bridgeCount)) {
                    reason = QStringLiteral("a bridge count must lie between 0 and %1").arg(BridgeList::MaxCount);
                    break;
                }
                figure.ptg = f[7];
                figure.bridgeWidth = f[9];
                // A record cut off (a file cut short) would put a point at
                // 0: a line needs its end point, an arc its signed radius.
                const int needed = record == Record::Line ? 6 : 15;
                if (f.count < needed) {
                    reason = QStringLiteral("the record ends after %1 of its %2 fields: the file is cut short or "
                                            "damaged")
                                 .arg(f.count)
                                 .arg(needed);
                    break;
                }
            }
            if (!sink) {
                placed = std::min(kCountCap, placed + levels.Combinations(kCountCap));
                break;
            }
            const std::int64_t copies = levels.Combinations(kMaxFigures - placed);
            if (copies > kMaxFigures - placed) {
                reason = QStringLiteral("more than %1 figures once every placement is counted").arg(kMaxFigures);
                break;
            }
            placed += copies;
            // The figure itself is placed in turn and handed on: a table of
            // every placed copy would be memory written once and read once.
            levels.ForEach([&](const Transform& t) {
                if (record == Record::Line) {
                    figure.start = t.Place(f[2], f[3]);
                    figure.end = t.Place(f[4], f[5]);
                } else if (record == Record::Arc) {
                    // A positive radius runs counter-clockwise from the
                    // first point to the second; a mirroring placement
                    // turns the sense round.
                    figure.centre = t.Place(f[12], f[13]);
                    const bool clockwiseFromFirst = f[14] * t.Handedness() < 0.0;
                    const die::coord first = t.Place(f[2], f[3]);
                    const die::coord second = t.Place(f[4], f[5]);
                    figure.start = clockwiseFromFirst ? first : second;
                    figure.end = clockwiseFromFirst ? second : first;
                } else {
                    figure.start = t.Place(f[8], f[9]);
                    // The text's direction goes through the placement as
                    // its points do.
                    const double a = f[10] / kDegreesPerRadian;
                    const die::coord direction = t.Turn(std::cos(a), std::sin(a));
                    figure.angle = direction.x == 0.0 && direction.y == 0.0
                                       ? 0.0
                                       : Angle::NormalizeDegrees(std::atan2(direction.y, direction.x)
                                                                 * kDegreesPerRadian);
                    figure.reflected = t.Handedness() < 0;
                }
                sink->Place(figure);
            });
            break;
        }
        case Record::Ignored:
        case Record::None:
            break;
        }
    }
}

// Whether a file that begins with the writer's "D]" record ends with a
// block still open. A text record's next line is its text, not a record.
bool EndsInsideABlock(const std::vector<QStringView>& lines)
{
    bool written = false;
    int open = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        written = written || lines[i].startsWith(u"D]");
        const Record record = RecordOf(lines[i]);
        if (record == Record::Open)
            ++open;
        else if (record == Record::Close && open > 0)
            --open;
        else if (record == Record::Text)
            ++i;
    }
    return written && open > 0;
}

} // namespace

bool OldnReader::Read(QByteArrayView bytes, Drawing& drawing, QString* error)
{
    struct Kept final : FigureSink {
        Drawing& drawing;
        explicit Kept(Drawing& d) : drawing(d) {}
        void Expect(std::int64_t figures) override { drawing.figures.reserve(static_cast<size_t>(figures)); }
        void Place(const Figure& figure) override { drawing.figures.push_back(figure); }
    } kept(drawing);
    drawing = Drawing();
    if (Read(bytes, kept, error))
        return true;
    drawing = Drawing();
    return false;
}

bool OldnReader::Read(QByteArrayView bytes, FigureSink& sink, QString* error)
{
    const QString text = QString::fromLatin1(bytes.data(), bytes.size());
    const std::vector<QStringView> lines = LinesOf(text);
    bool anyRecord = false;
    std::int64_t placed = 0;
    QString reason;
    size_t i = 0;
    // Counted first: a file that would place more than a drawing may take
    // is refused before a figure is made, with the number it would make.
    Pass(lines, nullptr, placed, anyRecord, reason, i);
    if (reason.isEmpty() && placed > kMaxFigures) {
        const QString number = placed >= kCountCap ? QStringLiteral("more than %1").arg(kCountCap)
                                                   : QString::number(placed);
        reason = QStringLiteral("more than %1 figures once every placement is counted: the file would place %2")
                     .arg(kMaxFigures)
                     .arg(number);
        if (error)
            *error = reason;
        return false;
    }
    // A file the writer began ("D]") closes every block it opens with "*]";
    // one that stops inside a block was cut short, and what followed is lost.
    if (reason.isEmpty() && EndsInsideABlock(lines)) {
        if (error)
            *error = QStringLiteral("the file ends inside a block, before its closing \"*]\": it is cut short");
        return false;
    }
    // The counting pass has met every refusal but the number of figures,
    // and found a record: placing cannot fail now.
    if (reason.isEmpty() && anyRecord) {
        sink.Expect(placed);
        Pass(lines, &sink, placed, anyRecord, reason, i);
        Q_ASSERT(reason.isEmpty());
    }
    if (reason.isEmpty() && !anyRecord)
        reason = QStringLiteral("the file holds no record of the older text layout");
    if (!reason.isEmpty()) {
        if (error) {
            *error = anyRecord ? QStringLiteral("line %1: %2").arg(i).arg(reason) : reason;
        }
        return false;
    }
    return true;
}

} // namespace oldn
