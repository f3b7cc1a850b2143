/*
 * Reads a DDES3 die file in two passes. Parse feeds each line's tokens to a stateful Parser. The
 * Parser takes the first line as identification and the second as the unit, and ignores header
 * lines up to SIZE. It then collects blocks, with their lines, arcs, corners, circles, bridges,
 * texts and inclusions, into the Drawing, and resolves inclusion keys to block indices once the
 * whole file is read. Emit walks the first block's inclusions with Expand to refuse cycles, deep
 * nesting or too many figures. Only then does Emitter hand every figure to the importer,
 * transformed by the stack of inclusions that placed it. Notes reports what was skipped.
 */
#include "exchange/dd3/Dd3Reader.h"

#include "geometry/Angle.h"
#include "platform/CFormat.h"
#include "platform/TextFile.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace dd3 {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// A ptg given as a length is in points of this many millimetres.
constexpr double kPointLength = 0.3556;

// The tokens of a line: up to its first backslash, split at blanks and tabs.
std::vector<QStringView> TokensOf(QStringView line)
{
    if (const qsizetype comment = line.indexOf(u'\\'); comment >= 0)
        line = line.first(comment);
    std::vector<QStringView> out;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && line[i] != u' ' && line[i] != u'\t')
            ++i;
        if (i > start)
            out.push_back(line.sliced(start, i - start));
    }
    return out;
}

// The fewest tokens, its keyword counted, of each record a block holds.
struct LeastTokens {
    QStringView key;
    size_t tokens;
};
// These minimums match the size checks in Parser::Record, so a LINE of 9 tokens is counted here as
// short instead of being read. The table is used only to count such records.
constexpr LeastTokens kLeastTokens[] = {{u"INCLUDE", 8}, {u"LINE", 10}, {u"ARC", 13}, {u"CORNER", 12},
                                        {u"CIRCLE", 10}, {u"BRIDGE", 4}, {u"TEXT", 7}};
// A block header's.
constexpr size_t kHeaderTokens = 5;

// One more record of the keyword left out for too few values.
void CountShort(Drawing& d, QStringView key)
{
    // A linear search keeps the kinds in the order they were first met, which is the order Notes
    // lists them in. The key is copied with toString so the entry does not depend on the line's
    // text.
    for (auto& [kind, count] : d.shortRecords) {
        if (kind == key) {
            ++count;
            return;
        }
    }
    d.shortRecords.emplace_back(key.toString(), 1);
}

double Radians(QStringView degrees)
{
    return Angle::Normalize(platform::wtof(degrees) / kDegreesPerRadian);
}

// The reader's place in the file.
enum class State { Identification, Unit, Header, Definitions, InBlock };

// Carries the reader's position across lines: the state, the unit in force, the open block, and
// the list whose last figure a BRIDGE record amends. Record must see every non-empty token line in
// file order, because the first two such lines are taken as identification and unit whatever they
// hold.
class Parser {
public:
    explicit Parser(Drawing& drawing) : d_(drawing) {}

    // One record; false with the reason for one that cannot be used. next
    // gives the line after it (for a text), null at the end of the file.
    bool Record(const std::vector<QStringView>& t, const std::function<std::optional<QStringView>()>& next,
                QString& reason);
    // The block whose END has not come yet; null outside any block.
    const Block* OpenBlock() const { return block_ < 0 ? nullptr : &d_.blocks[static_cast<size_t>(block_)]; }

private:
    // Both coordinates are scaled by the unit in force; in inches, a token of 2 gives 50.8 mm.
    die::coord Point(QStringView x, QStringView y) const
    {
        return {platform::wtof(x) * unit_, platform::wtof(y) * unit_};
    }
    // The bridges token (and the width after it when the record has one).
    bool Bridges(const std::vector<QStringView>& t, size_t at, ImportAttributes& a, QString& reason) const;
    // Valid only in State::InBlock, where block_ indexes the block opened by the last header.
    // Record reaches it only after its state check.
    Block& Current() { return d_.blocks[static_cast<size_t>(block_)]; }

    Drawing& d_;
    State state_ = State::Identification;
    double unit_ = 1.0; // millimetres unless the unit line says inches
    // The block index is -1 between an END and the next header; OpenBlock tests it to detect a
    // file cut off inside a block.
    int block_ = -1;
    // The list whose last figure takes hand-placed bridges; null when no
    // figure is current.
    std::vector<Figure>* figureList_ = nullptr;
};

// A negative count marks the figure's bridges as given one by one by later BRIDGE records, and
// leaves the count and width untouched. A count of 0 to kMaxBridges is stored, and a width token
// after a non-zero count is scaled to mm; in inches, "2 0.1" gives 2 bridges 2.54 mm wide.
bool Parser::Bridges(const std::vector<QStringView>& t, size_t at, ImportAttributes& a, QString& reason) const
{
    const int bridges = platform::wtoi(t[at]);
    if (bridges < 0) {
        a.explicitBridges = true;
        return true;
    }
    if (bridges > kMaxBridges) {
        reason = QStringLiteral("more than %1 bridges").arg(kMaxBridges);
        return false;
    }
    a.bridgeCount = bridges;
    if (bridges != 0 && t.size() > at + 1)
        a.bridgeWidth = platform::wtof(t[at + 1]) * unit_;
    return true;
}

// Fails only for too many bridges or for a text record with no following line. Every other line is
// accepted, including unknown or short records; a known record that is too short is at most
// counted.
bool Parser::Record(const std::vector<QStringView>& t, const std::function<std::optional<QStringView>()>& next,
                    QString& reason)
{
    const QStringView key = t[0];
    switch (state_) {
    // The first token line is the identification, whatever it holds, and is not looked at.
    case State::Identification: state_ = State::Unit; return true;
    case State::Unit:
        if (key == u"I")
            unit_ = 25.4;
        else if (key == u"M")
            unit_ = 1.0;
        state_ = State::Header;
        return true;
    // Lines after the unit are header lines until SIZE, and none of them is read.
    case State::Header:
        if (key == u"SIZE")
            state_ = State::Definitions;
        return true;
    // Between blocks only block headers and INCLUDE records count. A header opens a block; an
    // INCLUDE here goes to d_.outside instead of belonging to a block.
    case State::Definitions:
        // A header needs five tokens. One with fewer is counted as short and the state stays
        // Definitions, so the records after it are read as if between blocks.
        if ((key == u"DESIGN" || key == u"LAYOUT" || key == u"BLOCK") && t.size() < kHeaderTokens) {
            // Its records are not read either: they belong to no block.
            CountShort(d_, key);
        } else if (key == u"DESIGN" || key == u"LAYOUT" || key == u"BLOCK") {
            // Token 1 is the key that inclusions refer to; tokens 4, 2 and 3 are kept as the three
            // header texts, in that order.
            Block b;
            b.key = t[1].toString();
            b.headerTexts[0] = t[4].toString();
            b.headerTexts[1] = t[2].toString();
            b.headerTexts[2] = t[3].toString();
            d_.blocks.push_back(std::move(b));
            block_ = static_cast<int>(d_.blocks.size()) - 1;
            // A later block with the same key replaces the earlier one in byKey, so inclusions
            // resolve to the last definition. d_.first keeps the first block defined, which is the
            // one Emit hands over.
            d_.byKey[d_.blocks.back().key] = block_;
            if (d_.first < 0)
                d_.first = block_;
            state_ = State::InBlock;
        } else if (key == u"INCLUDE" && t.size() >= 8) {
            // The tokens are: key, a second name kept as given, offset x and y, angle in degrees,
            // then two mirror flags where only "-1" means mirrored. The target stays -1 until
            // Parse resolves keys.
            d_.outside.push_back({t[1].toString(), t[2].toString(), Point(t[3], t[4]), Radians(t[5]), t[6] == u"-1",
                                  t[7] == u"-1", -1});
        }
        return true;
    case State::InBlock: break;
    }

    // END closes the block and drops the bridge target, so a BRIDGE after it attaches to nothing.
    if (key == u"END") {
        block_ = -1;
        figureList_ = nullptr;
        state_ = State::Definitions;
    } else if (key == u"INCLUDE" && t.size() >= 8) {
        // Inside a block the same record becomes one of the block's inclusions, placed relative to
        // that block.
        Current().inclusions.push_back({t[1].toString(), t[2].toString(), Point(t[3], t[4]), Radians(t[5]),
                                        t[6] == u"-1", t[7] == u"-1", -1});
    } else if (key == u"LINE" && t.size() >= 10) {
        Figure f;
        f.name = t[1].toString();
        f.p1 = Point(t[2], t[3]);
        f.p2 = Point(t[4], t[5]);
        f.attributes.lineType = platform::wtoi(t[6]);
        // A ptg token starting with P is taken as points; otherwise it is a length in the file's
        // unit, converted by ParseLength.
        f.attributes.ptg = Dd3Reader::ParseLength(t[8], unit_);
        if (!Bridges(t, 9, f.attributes, reason))
            return false;
        Current().lines.push_back(std::move(f));
        // Pointing at the vector rather than at its last element survives later pushes to it.
        // d_.blocks grows only after END has reset this pointer, so the block holding the vector
        // is never moved under it.
        figureList_ = &Current().lines;
    } else if ((key == u"ARC" && t.size() >= 13) || (key == u"CORNER" && t.size() >= 12)) {
        // ARC and CORNER share a layout: start, end, centre, a direction sign, line type, an
        // unread token 10, and ptg. Only ARC has bridges, at token 12, so a CORNER needs one token
        // fewer.
        const bool arc = key == u"ARC";
        Figure f;
        f.name = t[1].toString();
        f.p1 = Point(t[2], t[3]);
        f.p2 = Point(t[4], t[5]);
        f.p3 = Point(t[6], t[7]);
        // Only the sign of the direction token is used; a value of 0 counts as not clockwise.
        f.clockwise = platform::wtof(t[8]) < 0.0;
        f.attributes.lineType = platform::wtoi(t[9]);
        f.attributes.ptg = Dd3Reader::ParseLength(t[11], unit_);
        if (arc && !Bridges(t, 12, f.attributes, reason))
            return false;
        std::vector<Figure>& list = arc ? Current().arcs : Current().corners;
        list.push_back(std::move(f));
        figureList_ = &list;
    } else if (key == u"CIRCLE" && t.size() >= 10) {
        Figure f;
        f.name = t[1].toString();
        // A circle is stored as an arc from a point back to itself. Its centre comes from tokens 2
        // and 3, its signed radius from token 4 (the sign gives the direction), and its start
        // angle in degrees from token 5. Centre (10,0), radius -5 and angle 90 give p1 = p2 =
        // (10,5), clockwise.
        f.p3 = Point(t[2], t[3]);
        const double radius = platform::wtof(t[4]) * unit_;
        const double angle = platform::wtof(t[5]) / kDegreesPerRadian;
        f.clockwise = radius < 0.0;
        f.p1 = {f.p3.x + std::fabs(radius) * std::cos(angle), f.p3.y + std::fabs(radius) * std::sin(angle)};
        f.p2 = f.p1;
        f.attributes.lineType = platform::wtoi(t[6]);
        f.attributes.ptg = Dd3Reader::ParseLength(t[8], unit_);
        if (!Bridges(t, 9, f.attributes, reason))
            return false;
        Current().circles.push_back(std::move(f));
        figureList_ = &Current().circles;
    } else if (key == u"BRIDGE" && t.size() >= 4) {
        // A BRIDGE with no current figure is skipped silently. That happens at the start of a
        // block, after END, or after a TEXT.
        if (figureList_ == nullptr)
            return true;
        ImportAttributes& a = figureList_->back().attributes;
        // The kind token C, L, R or D becomes index 0 to 3. A bridge is added only when the
        // figure's own count was negative, so a BRIDGE for a figure whose bridges were counted is
        // ignored.
        static constexpr QStringView kKinds[] = {u"C", u"L", u"R", u"D"};
        for (int kind = 0; kind < 4; ++kind) {
            if (t[1] != kKinds[kind] || !a.explicitBridges)
                continue;
            if (static_cast<int>(a.bridges.size()) >= kMaxBridges) {
                reason = QStringLiteral("more than %1 bridges").arg(kMaxBridges);
                return false;
            }
            // Each bridge keeps its kind, token 3 scaled to mm, and token 2 unscaled.
            a.bridges.push_back({kind, platform::wtof(t[3]) * unit_, platform::wtof(t[2])});
        }
    } else if (key == u"TEXT" && t.size() >= 7) {
        // The text is the whole next line, taken as it stands even when blank or holding a
        // backslash. Because next advances Parse's own iterator, that line is never read as a
        // record.
        const std::optional<QStringView> text = next();
        if (!text) {
            reason = QStringLiteral("a text record without its text");
            return false;
        }
        TextRecord r;
        r.name = t[1].toString();
        r.position = Point(t[2], t[3]);
        // 12 points give 12 × 25.4 / 72 ≈ 4.23 mm.
        r.size = platform::wtof(t[4]) * 25.4 / 72.0; // points, whatever the unit
        r.angle = Radians(t[5]);
        // Justification is forced into 1 to 10. Emitter reads 1 to 9 as a three by three grid, and
        // 10 as the position itself.
        r.justification = std::clamp(platform::wtoi(t[6]), 1, 10);
        r.text = text->toString();
        Current().texts.push_back(std::move(r));
        // A text takes no bridges, so BRIDGE records after it are dropped.
        figureList_ = nullptr;
    } else {
        // Any other key, or a known record with too few tokens, lands here; only the known records
        // are counted, under their keyword.
        for (const LeastTokens& least : kLeastTokens) {
            if (key == least.key && t.size() < least.tokens)
                CountShort(d_, key);
        }
    }
    return true;
}

} // namespace

// A token starting with P is already in points, so "P2" gives 2 whatever the unit. Otherwise the
// token is a length in the file's unit, turned into points of kPointLength mm.
double Dd3Reader::ParseLength(QStringView token, double unit)
{
    if (token.startsWith(u'P'))
        return platform::wtof(token.sliced(1));
    return platform::wtof(token) * unit / kPointLength;
}

bool Dd3Reader::Parse(QByteArrayView bytes, Drawing& drawing, QString* error)
{
    // Starting from an empty Drawing means nothing from an earlier parse survives.
    drawing = Drawing();
    const platform::TextLines lines(platform::decodeText(bytes, platform::TextEncoding::Windows1252),
                                    platform::TextEncoding::Windows1252);
    Parser parser(drawing);
    int lineNumber = 0;
    QString reason;
    bool ended = false;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        ++lineNumber;
        const std::vector<QStringView> tokens = TokensOf(*it);
        // Blank and comment-only lines are skipped but still counted, so error line numbers match
        // the file.
        if (tokens.empty())
            continue;
        // EOF stops reading and anything after it is ignored; a block still open at EOF is
        // accepted.
        if (tokens[0] == u"EOF") {
            ended = true;
            break;
        }
        // Handed to Record for TEXT records. It moves the loop's own iterator and line count, so
        // an error in a text names the text's line.
        const auto next = [&]() -> std::optional<QStringView> {
            if (++it == lines.end())
                return std::nullopt;
            ++lineNumber;
            return *it;
        };
        if (!parser.Record(tokens, next, reason)) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(reason);
            return false;
        }
        // When next has run off the end, the loop's ++it must not step past end.
        if (it == lines.end())
            break;
    }
    // A file that stops inside a block, before its END and without EOF, was
    // cut short: what it held after that is lost, so it is not opened.
    if (const Block* open = parser.OpenBlock(); open && !ended) {
        if (error)
            *error = QStringLiteral("line %1: the file ends inside block \"%2\", before its END: it is cut short")
                         .arg(lineNumber)
                         .arg(open->key);
        return false;
    }
    drawing.endsWithoutEof = !ended;
    // A file with no complete block header has nothing to emit and is refused.
    if (drawing.first < 0) {
        if (error)
            *error = QStringLiteral("the file defines no block");
        return false;
    }
    // Keys are resolved only now, so a block can include one defined later in the file. An unknown
    // key leaves the target at -1, which Emit skips and Notes reports.
    for (Block& b : drawing.blocks) {
        for (Inclusion& i : b.inclusions) {
            const auto found = drawing.byKey.find(i.key);
            i.target = found == drawing.byKey.end() ? -1 : found->second;
        }
    }
    return true;
}

QStringList Dd3Reader::Notes(const Drawing& drawing)
{
    QStringList notes;
    QStringList kinds;
    for (const auto& [kind, count] : drawing.shortRecords)
        kinds << QStringLiteral("%1 %2").arg(count).arg(kind);
    if (!kinds.isEmpty())
        notes << kinds.join(QStringLiteral(", ")) + QStringLiteral(" with too few values skipped");
    // Inclusions of a key no block has, in the blocks the first one brings
    // in: their copies are left out.
    QStringList missing;
    QSet<QString> named;
    // Only blocks reachable from the first block are searched, each once thanks to seen, so a
    // block that includes itself does not loop here. Each missing key is listed once, in the order
    // the walk meets it.
    if (drawing.first >= 0) {
        std::vector<char> seen(drawing.blocks.size(), 0);
        std::vector<int> todo{drawing.first};
        seen[static_cast<size_t>(drawing.first)] = 1;
        while (!todo.empty()) {
            const Block& b = drawing.blocks[static_cast<size_t>(todo.back())];
            todo.pop_back();
            for (const Inclusion& i : b.inclusions) {
                if (i.target < 0) {
                    if (!named.contains(i.key)) {
                        named.insert(i.key);
                        missing << i.key;
                    }
                } else if (!seen[static_cast<size_t>(i.target)]) {
                    seen[static_cast<size_t>(i.target)] = 1;
                    todo.push_back(i.target);
                }
            }
        }
    }
    // A damaged file may name thousands: the first few stand for them.
    constexpr qsizetype kMissingNamed = 10;
    // With 13 missing keys, the first 10 are named and the rest are reported as "3 more".
    for (qsizetype k = 0; k < std::min(missing.size(), kMissingNamed); ++k)
        notes << QStringLiteral("block \"%1\" is included, but the file does not hold it: it is left out")
                     .arg(missing[k]);
    if (missing.size() > kMissingNamed)
        notes << QStringLiteral("%1 more blocks are included that the file does not hold")
                     .arg(missing.size() - kMissingNamed);
    // This names the last block defined, which is not necessarily the first block, the one
    // emitted.
    if (drawing.endsWithoutEof && !drawing.blocks.empty())
        notes << QStringLiteral("the file ends after block \"%1\" without EOF: it may be cut short")
                     .arg(drawing.blocks.back().key);
    return notes;
}

namespace {

// What the first block expands to, found before anything is handed over.
struct Expansion {
    // The cap of kMaxFigures + 1 keeps repeated inclusions from overflowing; any value above
    // kMaxFigures just means too many.
    int64_t figures = 0; // saturates past kMaxFigures
    int depth = 0;       // blocks nested, the first one counted
};

// These are the figures a block draws itself, inclusions not counted; texts count as figures.
int64_t OwnFigures(const Block& b)
{
    return static_cast<int64_t>(b.lines.size() + b.arcs.size() + b.circles.size() + b.corners.size()
                                + b.texts.size());
}

// Walks the inclusions from the first block without recursion; false, with
// the reason, for a cycle.
bool Expand(const Drawing& d, Expansion& out, QString& reason)
{
    // OnPath marks the blocks on the current chain of inclusions, so meeting one of them again is
    // a cycle. A Done block already has its memo and is not walked again, so a block included many
    // times is expanded once.
    enum : char { Unseen, OnPath, Done };
    std::vector<char> mark(d.blocks.size(), Unseen);
    std::vector<Expansion> memo(d.blocks.size());
    struct Step {
        int block;
        size_t next;
    };
    // Each step remembers which inclusion to follow next. A block is summed only after all its
    // inclusions are visited, so every target's memo is ready by then.
    std::vector<Step> path{{d.first, 0}};
    mark[static_cast<size_t>(d.first)] = OnPath;
    while (!path.empty()) {
        Step& s = path.back();
        const Block& b = d.blocks[static_cast<size_t>(s.block)];
        if (s.next < b.inclusions.size()) {
            const int target = b.inclusions[s.next++].target;
            if (target < 0)
                continue;
            if (mark[static_cast<size_t>(target)] == OnPath) {
                reason = QStringLiteral("block \"%1\" includes itself").arg(d.blocks[static_cast<size_t>(target)].key);
                return false;
            }
            if (mark[static_cast<size_t>(target)] == Unseen) {
                mark[static_cast<size_t>(target)] = OnPath;
                path.push_back({target, 0});
            }
            continue;
        }
        // Depth is 1 for the block itself plus the deepest included block. Figures add each
        // inclusion's whole expansion once per inclusion: if A has 2 figures and includes B (3
        // figures) twice, A expands to 2 + 3 + 3 = 8 figures at depth 2.
        Expansion e{OwnFigures(b), 1};
        for (const Inclusion& i : b.inclusions) {
            if (i.target < 0)
                continue;
            const Expansion& inner = memo[static_cast<size_t>(i.target)];
            e.figures = std::min(e.figures + inner.figures, kMaxFigures + 1);
            e.depth = std::max(e.depth, inner.depth + 1);
        }
        memo[static_cast<size_t>(s.block)] = e;
        mark[static_cast<size_t>(s.block)] = Done;
        path.pop_back();
    }
    out = memo[static_cast<size_t>(d.first)];
    return true;
}

// Hands one block over, placed by the inclusions on the stack (innermost
// last).
class Emitter {
public:
    Emitter(const Drawing& d, Import::Importer& importer) : d_(d), importer_(importer) {}

    // Figures are handed over in this order: lines, then circles, arcs and corners, then texts,
    // then the included blocks depth first. mx and my record whether an odd number of the
    // enclosing inclusions mirror each axis.
    void Place(const Block& b)
    {
        bool mx = false;
        bool my = false;
        for (const Inclusion* i : stack_) {
            mx ^= i->mirrorX;
            my ^= i->mirrorY;
        }
        for (const Figure& f : b.lines)
            importer_.AddLine(T(f.p1), T(f.p2), f.attributes);
        for (const std::vector<Figure>* list : {&b.circles, &b.arcs, &b.corners}) {
            for (const Figure& f : *list)
                importer_.AddArc(T(f.p3), T(f.p1), T(f.p2), (f.clockwise != mx) == my ? 1 : 0, f.attributes);
        }
        for (const TextRecord& t : b.texts)
            Text(t, mx != my);
        for (const Inclusion& i : b.inclusions) {
            if (i.target < 0)
                continue; // no block of that key
            // The stack holds pointers into the drawing's inclusions. Expand has already ruled out
            // cycles and bounded the depth, so this recursion ends.
            stack_.push_back(&i);
            Place(d_.blocks[static_cast<size_t>(i.target)]);
            stack_.pop_back();
        }
    }

private:
    // Inclusions are applied innermost first: mirror, then rotate, then offset, moving the point
    // into each enclosing frame in turn. One inclusion at offset (10,0), angle 90° with mirrorX
    // takes (1,2) to (-1,2), then to (-2,-1), then to (8,-1).
    die::coord T(die::coord p) const
    {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            const Inclusion& i = **it;
            if (i.mirrorX)
                p.x = -p.x;
            if (i.mirrorY)
                p.y = -p.y;
            const double c = std::cos(i.angle);
            const double s = std::sin(i.angle);
            p = {p.x * c - p.y * s + i.offset.x, p.x * s + p.y * c + i.offset.y};
        }
        return p;
    }

    void Text(const TextRecord& t, bool mirrored)
    {
        // The angle goes through the same steps as T: mirroring x reflects it to π − angle,
        // mirroring y negates it, and then the inclusion's angle is added.
        double angle = t.angle;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if ((*it)->mirrorX)
                angle = std::numbers::pi - angle;
            if ((*it)->mirrorY)
                angle = -angle;
            angle = Angle::Normalize(angle + (*it)->angle);
        }
        int j = t.justification;
        // A mirrored text runs the other way, so the left and right columns swap: 1 to 3 become 7
        // to 9 and back, while the centre column and 10 stay.
        if (mirrored && (j <= 3 || (j >= 7 && j <= 9)))
            j = j <= 3 ? j + 6 : j - 6;
        const double s = t.size;
        // The width is estimated as one size per character; 5 characters at 4 mm give 20 mm.
        const double w = static_cast<double>(t.text.size()) * s;
        // Columns: left, centre, right; rows: base, middle, top.
        const double dx = j >= 4 && j <= 6 ? -w / 2 : (j >= 7 && j <= 9 ? -w : 0.0);
        // For j = 5, size 4 and width 20, the offsets are dx -10 and dy -2.
        const double dy = j == 10 ? 0.0 : -s * ((j - 1) % 3) / 2.0;
        const die::coord at = T(t.position);
        const double c = std::cos(angle);
        const double sn = std::sin(angle);
        // The justification offset is rotated by the final angle and added to the placed position.
        // Texts carry default attributes, so no ptg or bridges.
        importer_.AddText({at.x + dx * c - dy * sn, at.y + dx * sn + dy * c}, angle, {s, s}, t.text,
                          ImportAttributes(), mirrored ? 1 : 0);
    }

    const Drawing& d_;
    Import::Importer& importer_;
    std::vector<const Inclusion*> stack_;
};

} // namespace

// Returns true having handed nothing over when no block is defined. Otherwise nothing is handed
// over unless the whole expansion passes the cycle, depth and figure checks, so a refused file
// leaves none of its figures in the importer.
bool Dd3Reader::Emit(const Drawing& drawing, Import::Importer& importer, QString* error)
{
    if (drawing.first < 0)
        return true; // nothing defined, nothing to hand over
    Expansion e;
    QString reason;
    // Expand fills in the reason itself on a cycle; this branch only falls through to report it.
    if (!Expand(drawing, e, reason)) {
    } else if (e.depth > kMaxDepth) {
        reason = QStringLiteral("blocks are nested more than %1 deep").arg(kMaxDepth);
    } else if (e.figures > kMaxFigures) {
        reason = QStringLiteral("the inclusions make more than %1 figures").arg(kMaxFigures);
    } else {
        Emitter(drawing, importer).Place(drawing.blocks[static_cast<size_t>(drawing.first)]);
        return true;
    }
    if (error)
        *error = reason;
    return false;
}

bool Dd3Reader::Read(QByteArrayView bytes, Import::Importer& importer, QString* error)
{
    Drawing drawing;
    // Emit runs only when Parse succeeds, and error holds the first failure's reason.
    return Parse(bytes, drawing, error) && Emit(drawing, importer, error);
}

} // namespace dd3
