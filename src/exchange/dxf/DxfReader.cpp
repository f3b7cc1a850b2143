#include "exchange/dxf/DxfReader.h"

#include "exchange/dxf/DxfBytes.h"
#include "exchange/dxf/DxfEntities.h"
#include "exchange/dxf/DxfPieces.h"

#include "geometry/GeomConstants.h"
#include "platform/CFormat.h"
#include "platform/NarrowNumber.h"

#include <QFile>
#include <QIODevice>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

enum class State {
    Outside,      // between sections
    SectionStart, // right after SECTION: its name comes next
    OtherSection, // any section but HEADER, BLOCKS and ENTITIES: skipped
    Blocks,       // the BLOCKS section, between blocks
    BlockHeader,
    Line,
    Text,
    Polyline,
    Vertex,
    Circle,
    Arc,
    Skipped, // an entity the reader does not keep
    Insert,
    Point,
    Header,             // the HEADER section: its variables
    EntityInModelSpace, // the ENTITIES section, before its first entity
    LwPolyline,
    Ellipse,
    Spline,
    MText,
};

using dxf::IsBlank;

// The state that reads an entity the reader keeps, by its keyword (the
// value of its code 0); Outside for any other keyword.
State KeptKind(QByteArrayView keyword)
{
    using dxf::Is;
    switch (keyword.size()) {
    case 3: return Is(keyword, "ARC") ? State::Arc : State::Outside;
    case 4: return Is(keyword, "LINE") ? State::Line : Is(keyword, "TEXT") ? State::Text : State::Outside;
    case 5: return Is(keyword, "POINT") ? State::Point : Is(keyword, "MTEXT") ? State::MText : State::Outside;
    case 6:
        return Is(keyword, "CIRCLE") ? State::Circle
               : Is(keyword, "INSERT") ? State::Insert
               : Is(keyword, "SPLINE") ? State::Spline
                                       : State::Outside;
    case 7: return Is(keyword, "ELLIPSE") ? State::Ellipse : State::Outside;
    case 8: return Is(keyword, "POLYLINE") ? State::Polyline : State::Outside;
    case 10: return Is(keyword, "LWPOLYLINE") ? State::LwPolyline : State::Outside;
    default: return State::Outside;
    }
}

// Whether every line after the walker's position is blank.
bool RestIsBlank(dxf::LineWalker walker)
{
    while (!walker.AtEnd()) {
        if (!IsBlank(walker.Next()))
            return false;
    }
    return true;
}

} // namespace

// The state machine over the pairs, with the records it is filling.
struct DxfReader::Parser {
    explicit Parser(DxfReader& r) : reader(r) {}

    DxfReader& reader;
    State state = State::Outside;
    qsizetype line = 0;          // the line of the value being handled (1-based)
    bool inPolyline = false;     // a VERTEX belongs to the polyline just opened
    // The file, which decodes the strings kept; none when it is read in
    // pieces: a string that is not ASCII then needs the whole text.
    dxf::Bytes* bytes = nullptr;
    mutable bool needsWhole = false;
    // Layer names as the file gives them and decoded, the first kMaxLayers
    // met, each decoded once, with its index among the names of the block
    // taking the entities when it was found there in that block's turn: the
    // entities of one layer find their index by comparing bytes.
    struct KnownLayer {
        QByteArray bytes;
        QString name;
        dxf::LayerIndex index = 0;
        quint32 turn = 0; // 0: in no block yet
    };
    static constexpr size_t kMaxLayers = 64;
    std::vector<KnownLayer> layers;
    size_t lastLayer = 0;        // where the last name was found
    DxfBlock* target = nullptr;  // the block (or model space) taking the entities
    quint32 turn = 0;            // counts the times a block began taking entities
    QHash<QString, dxf::LayerIndex> targetLayers; // the target's layer names
    QString variable;            // the header variable whose values follow
    QString section;             // the name of the section being read
    // The layer table: the names (case folded) of the layers turned off or
    // frozen, and the entry being read.
    bool inTables = false;
    QSet<QString> hiddenLayers;
    QSet<QString> frozenLayers; // of the hidden ones, those frozen
    // The last layer index NoteHidden looked up in the current target and
    // what it found: a layer's entities mostly follow each other, and its
    // name is case folded once for them. Forgotten when the target or the
    // hidden layers change.
    bool hiddenKnown = false;
    dxf::LayerIndex hiddenIndex = 0;
    bool hiddenFound = false;
    bool inLayerEntry = false;
    QString entryName;
    int entryColour = 0;
    int entryFlags = 0;
    bool drawingReached = false; // whether a BLOCKS or ENTITIES section began
    // The entity being filled (for a POLYLINE, until its sequence ends):
    // its kind, whether its extrusion points down, whether a value was out
    // of range, whether it is a drawing entity on a paper layout; its finish
    // applies the first and drops it for the others.
    State open = State::Outside;
    bool openFlipped = false;
    bool openBad = false;
    bool openPaper = false;
    bool openHidden = false;
    bool openInvisible = false;  // 60 = 1: the file's drawing does not show the entity
    double openExtrusionX = 0.0;
    double openExtrusionY = 0.0;
    double openExtrusionZ = 1.0;
    int mtextAttachment = 1;     // MTEXT 71: 1-3 top, 4-6 middle, 7-9 bottom
    die::coord mtextDirection;   // MTEXT 11, 21; (0, 0) when absent
    double mtextWidth = 0.0;     // MTEXT 41: the width its lines wrap at; 0 when they do not
    int textHorizontal = 0;      // TEXT 72: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
    int textVertical = 0;        // TEXT 73 (ATTRIB 74): 0 base line, 1 bottom, 2 middle, 3 top
    bool attribute = false;      // the TEXT is an insertion's ATTRIB
    bool attributeHidden = false; // ATTRIB 70 bit 1: the attribute is not shown
    die::coord textAlignment;    // TEXT 11, 21: the alignment point; not a number when absent
    QString mtextChunks;         // MTEXT 3: the text before the last chunk

    DxfBlock& block() { return *target; }

    // Where reading is, for the estimate below: the text's size, the bytes
    // of the pieces before the current one and the walker over it.
    qint64 totalBytes = 0;
    qint64 pieceStart = 0;
    const dxf::LineWalker* walker = nullptr;

    // One more record at the end of list. A full list grows to what the
    // whole text will likely hold at the rate met so far (at least twice
    // its size): the lists of a large file move a few times, not at every
    // doubling.
    template <class List>
    void Add(List& list)
    {
        if (list.size() == list.capacity()) [[unlikely]] {
            size_t want = std::max<size_t>(4, list.capacity() * 2);
            const qint64 read = pieceStart + (walker != nullptr ? walker->Position() : 0);
            if (read > 0 && totalBytes > read) {
                const double likely = static_cast<double>(list.size() + 1) * static_cast<double>(totalBytes)
                                          / static_cast<double>(read) * 1.125
                                      + 16.0;
                const double most = static_cast<double>(totalBytes) / 8.0; // no record takes fewer bytes
                want = std::max(want, static_cast<size_t>(std::min(likely, most)));
            }
            list.reserve(want);
        }
        list.emplace_back();
    }

    bool Fail(const QString& reason)
    {
        return reader.Fail(QStringLiteral("line %1: %2").arg(line).arg(reason));
    }

    QString Text(QByteArrayView value) const
    {
        if (bytes != nullptr)
            return bytes->Decode(value);
        if (dxf::IsAscii(value))
            return QString::fromLatin1(value);
        needsWhole = true;
        return QString();
    }
    QString Text(dxf::ValueLine& value) const { return Text(value.Text()); }
    // A value as an error message quotes it: its first 40 characters.
    QString Shown(QByteArrayView value) const { return Text(value).left(40); }

    // A group code line other than the plain one: read in full, or the end
    // of the pairs (blank lines to the end; ok stays), or a failure (ok false).
    // A blank line in a piece that is not the last needs the whole text.
    bool CodeLine(dxf::LineWalker& lines, int& code, bool& ok, bool lastPiece)
    {
        const QByteArrayView codeLine = lines.Next();
        if (dxf::ParseCode(codeLine, code))
            return true;
        if (IsBlank(codeLine) && !lastPiece) {
            needsWhole = true;
            return false;
        }
        if (!(IsBlank(codeLine) && RestIsBlank(lines)))
            ok = Fail(QStringLiteral("a group code was expected, not \"%1\"").arg(Shown(codeLine)));
        return false;
    }

    bool Number(QByteArrayView value, double& out)
    {
        const qsizetype n = platform::readLeadingDouble(value, out);
        if (n != value.size() && (n == 0 || !IsBlank(value.sliced(n))))
            return Fail(QStringLiteral("a number was expected, not \"%1\"").arg(Shown(value)));
        Bound(out);
        return true;
    }

    // A value read as a number: a plain decimal straight from the bytes,
    // anything else from its line as text.
    bool Number(dxf::ValueLine& value, double& out)
    {
        if (!value.PlainNumber(out))
            return Number(value.Text(), out);
        Bound(out);
        return true;
    }

    // A number read beyond kMaxMagnitude is kept as 0 for the parse; the
    // entity goes when it is finished.
    void Bound(double& number)
    {
        if (!(std::fabs(number) <= kMaxMagnitude)) [[unlikely]] {
            number = 0.0;
            openBad = true;
        }
    }

    // The number field of the entity being read that a pair with this code
    // fills and nothing else does: none for any other code (a name, flags,
    // the extrusion, a point or knot that starts a new one, a code the
    // entity does not keep).
    [[gnu::always_inline]] double* Field(int code)
    {
        switch (state) {
        case State::BlockHeader: return PointField(code, block().base, 10);
        case State::Line: {
            dxf::Line& l = block().lines.back();
            double* const start = PointField(code, l.start, 10);
            return start != nullptr ? start : PointField(code, l.end, 11);
        }
        case State::Text: case State::MText: {
            dxf::Text& t = block().texts.back();
            if (code == 40)
                return &t.height;
            if (code == 50)
                return &t.angle;
            if (code == 41)
                return state == State::Text ? &t.widthFactor : &mtextWidth;
            if (code == 11 || code == 21)
                return PointField(code, state == State::MText ? mtextDirection : textAlignment, 11);
            return PointField(code, t.at, 10);
        }
        case State::LwPolyline: {
            DxfBlock& b = block();
            if (b.polylines.back().count == 0)
                return nullptr;
            dxf::Vertex& v = b.vertices.back();
            return code == 20 ? &v.at.y : code == 42 ? &v.bulge : nullptr;
        }
        case State::Vertex: {
            dxf::Vertex& v = block().vertices.back();
            return code == 42 ? &v.bulge : PointField(code, v.at, 10);
        }
        case State::Circle: {
            dxf::Circle& c = block().circles.back();
            return code == 40 ? &c.radius : PointField(code, c.centre, 10);
        }
        case State::Arc: {
            dxf::Arc& a = block().arcs.back();
            switch (code) {
            case 40: return &a.radius;
            case 50: return &a.startAngle;
            case 51: return &a.endAngle;
            default: return PointField(code, a.centre, 10);
            }
        }
        case State::Ellipse: {
            dxf::Ellipse& e = block().ellipses.back();
            switch (code) {
            case 40: return &e.ratio;
            case 41: return &e.startParameter;
            case 42: return &e.endParameter;
            case 11: case 21: return PointField(code, e.major, 11);
            default: return PointField(code, e.centre, 10);
            }
        }
        case State::Spline: {
            dxf::Spline& sp = block().splines.back();
            if (code == 20 && !sp.controls.empty())
                return &sp.controls.back().y;
            if (code == 21 && !sp.fits.empty())
                return &sp.fits.back().y;
            return nullptr;
        }
        case State::Insert: {
            dxf::Insert& i = block().inserts.back();
            switch (code) {
            case 41: return &i.scaleX;
            case 42: return &i.scaleY;
            case 50: return &i.angle;
            case 44: return &i.columnSpacing;
            case 45: return &i.rowSpacing;
            default: return PointField(code, i.at, 10);
            }
        }
        case State::Point: return PointField(code, block().points.back().at, 10);
        default: return nullptr;
        }
    }

    // The layer of the entity being read, which a pair with code 8 names;
    // none where that pair names nothing (or a block's own layer).
    dxf::LayerIndex* LayerField()
    {
        switch (state) {
        case State::Line: return &block().lines.back().layer;
        case State::Text: case State::MText: return &block().texts.back().layer;
        case State::Polyline: case State::LwPolyline: return &block().polylines.back().layer;
        case State::Circle: return &block().circles.back().layer;
        case State::Arc: return &block().arcs.back().layer;
        case State::Ellipse: return &block().ellipses.back().layer;
        case State::Spline: return &block().splines.back().layer;
        case State::Point: return &block().points.back().layer;
        case State::Insert: return &block().inserts.back().layer;
        default: return nullptr;
        }
    }

    // The coordinate of a point that codes xCode and xCode + 10 give.
    static double* PointField(int code, die::coord& p, int xCode)
    {
        return code == xCode ? &p.x : code == xCode + 10 ? &p.y : nullptr;
    }

    bool Integer(QByteArrayView value, int& out)
    {
        double v = 0.0;
        const qsizetype n = platform::readLeadingDouble(value, v);
        if (n == 0 || !IsBlank(value.sliced(n)))
            return Fail(QStringLiteral("a number was expected, not \"%1\"").arg(Shown(value)));
        return IntegerInRange(value, v, out);
    }

    bool Integer(dxf::ValueLine& value, int& out)
    {
        double v = 0.0;
        if (!value.PlainNumber(v))
            return Integer(value.Text(), out);
        return IntegerInRange(value.Text(), v, out);
    }

    bool IntegerInRange(QByteArrayView value, double v, int& out)
    {
        if (!(v >= -1e9 && v <= 1e9))
            return Fail(QStringLiteral("the number %1 is out of range").arg(Shown(value)));
        out = static_cast<int>(v);
        return true;
    }

    // The block (or model space) that takes the entities from here on, its
    // layer names known by their indices.
    void Target(DxfBlock& b)
    {
        target = &b;
        ++turn;
        hiddenKnown = false;
        targetLayers.clear();
        for (size_t i = 0; i < b.layerNames.size(); ++i)
            targetLayers.insert(b.layerNames[i], static_cast<dxf::LayerIndex>(i + 1));
    }

    // The known layer name whose bytes the value is, or none.
    KnownLayer* Known(QByteArrayView value)
    {
        // Compared in place: layer names are short.
        const auto same = [value](const QByteArray& name) {
            if (name.size() != value.size())
                return false;
            const char* const known = name.constData();
            for (qsizetype i = 0; i < value.size(); ++i) {
                if (known[i] != value[i])
                    return false;
            }
            return true;
        };
        if (lastLayer < layers.size() && same(layers[lastLayer].bytes))
            return &layers[lastLayer];
        for (size_t i = 0; i < layers.size(); ++i) {
            if (same(layers[i].bytes)) {
                lastLayer = i;
                return &layers[i];
            }
        }
        return nullptr;
    }

    // A layer name as text (a block's own).
    QString LayerText(dxf::ValueLine& valueLine)
    {
        const QByteArrayView value = valueLine.Text();
        const KnownLayer* const known = Known(value);
        return known != nullptr ? known->name : Text(value);
    }

    // A record's layer: the index of its name among the target's, the name
    // added there when new.
    bool Layer(dxf::ValueLine& value, dxf::LayerIndex& index) { return Layer(value.Text(), index); }
    bool Layer(QByteArrayView value, dxf::LayerIndex& index)
    {
        KnownLayer* known = Known(value);
        if (known == nullptr) {
            QString name = Text(value);
            if (layers.size() >= kMaxLayers)
                return Named(name, index) && NoteHidden(index);
            lastLayer = layers.size();
            known = &layers.emplace_back(KnownLayer{value.toByteArray(), std::move(name)});
        }
        if (known->turn != turn) {
            if (!Named(known->name, known->index))
                return false;
            known->turn = turn;
        }
        index = known->index;
        return NoteHidden(index);
    }

    // Whether the entity being read lies on a layer the file's drawing does
    // not show (a block's entity on layer 0 shows as its insertion does).
    bool NoteHidden(dxf::LayerIndex index)
    {
        if (!hiddenLayers.isEmpty()) [[unlikely]] {
            if (!hiddenKnown || index != hiddenIndex) {
                const QString& name = block().LayerName(index);
                const bool byInsertion = target != &reader.modelSpace_ && (name.isEmpty() || name == u"0");
                hiddenFound = !byInsertion && hiddenLayers.contains(name.toCaseFolded());
                hiddenIndex = index;
                hiddenKnown = true;
            }
            openHidden = hiddenFound;
        }
        return true;
    }

    // A pair of the TABLES section: the layer table's entries give the
    // layers turned off (a negative colour, 62) or frozen (70 bit 1).
    bool TablesPair(int code, QByteArrayView value)
    {
        if (code == 0) {
            if (inLayerEntry && (entryColour < 0 || (entryFlags & 1) != 0) && !entryName.isEmpty()) {
                hiddenLayers.insert(entryName.toCaseFolded());
                if ((entryFlags & 1) != 0)
                    frozenLayers.insert(entryName.toCaseFolded());
                hiddenKnown = false;
            }
            inLayerEntry = dxf::Is(value, "LAYER");
            entryName.clear();
            entryColour = 0;
            entryFlags = 0;
        } else if (inLayerEntry && code == 2) {
            entryName = Text(value).trimmed();
        } else if (inLayerEntry && (code == 62 || code == 70)) {
            return Integer(value, code == 62 ? entryColour : entryFlags);
        }
        return true;
    }

    // The index of a name among the target's layer names, added when new.
    bool Named(const QString& name, dxf::LayerIndex& index)
    {
        const auto found = targetLayers.constFind(name);
        if (found != targetLayers.constEnd()) {
            index = *found;
            return true;
        }
        DxfBlock& b = block();
        if (b.layerNames.size() >= kMaxLayerNames)
            return Fail(QStringLiteral("block \"%1\" names more than %2 layers").arg(b.name).arg(kMaxLayerNames));
        b.layerNames.push_back(name);
        index = static_cast<dxf::LayerIndex>(b.layerNames.size());
        targetLayers.insert(name, index);
        return true;
    }
    // Beyond this a name's index would not fit.
    static constexpr size_t kMaxLayerNames = std::numeric_limits<dxf::LayerIndex>::max();

    // One more vertex of the polyline being read, at the end of the block's.
    bool AddVertex()
    {
        DxfBlock& b = block();
        dxf::Polyline& p = b.polylines.back();
        if (p.count >= static_cast<std::uint32_t>(kMaxPolylineVertices))
            return Fail(QStringLiteral("a polyline has more than %1 vertices").arg(kMaxPolylineVertices));
        Add(b.vertices);
        ++p.count;
        return true;
    }

    // Drops the last polyline with its vertices.
    static void DropPolyline(DxfBlock& b)
    {
        b.vertices.resize(b.polylines.back().first);
        b.polylines.pop_back();
    }

    // Counts one more entity of the current block against the limit. Every
    // entity kept starts with a pair of six bytes at least (the code 0 and
    // a keyword of three letters or more, each with its line's end): none
    // is counted before that many bytes for the limit are read.
    bool Room()
    {
        const qint64 read = pieceStart + (walker != nullptr ? walker->Position() : 0);
        return read < 6 * static_cast<qint64>(kMaxBlockEntities) || Counted();
    }

    // The current block's entities counted against the limit, whatever was
    // read: an MTEXT's lines (two bytes a line) make entities of their own.
    bool Counted()
    {
        const DxfBlock& b = block();
        const size_t held = b.lines.size() + b.texts.size() + b.polylines.size() + b.circles.size()
                            + b.arcs.size() + b.inserts.size() + b.points.size() + b.ellipses.size()
                            + b.splines.size();
        if (held >= static_cast<size_t>(kMaxBlockEntities))
            return Fail(QStringLiteral("block \"%1\" holds more than %2 entities").arg(b.name).arg(kMaxBlockEntities));
        return true;
    }

    // Puts a text, whose element stands on its base line and starts at its
    // left end, so that the point `anchor` lies `across` of its width (as
    // its characters are inserted) along it and `drop` of its height above
    // its base line: 0.5 and 0.5 for its middle, 1 and 1 for its top right.
    static void StandOn(dxf::Text& t, const die::coord& anchor, double across, double drop)
    {
        const double width = static_cast<double>(t.text.trimmed().size()) * t.height * kTextAdvance * t.widthFactor;
        const double a = Geom::DegToRad(t.angle);
        t.at = anchor + die::coord(std::sin(a), -std::cos(a)) * (t.height * drop)
               - die::coord(std::cos(a), std::sin(a)) * (width * across);
    }

    // Finishes the entity being filled: drops it when a value was out of
    // range, mirrors it into the plane when its extrusion points down (the
    // x axis of its own system then runs to the left), and cleans an MTEXT.
    bool FinishEntity()
    {
        const State kind = open;
        open = State::Outside;
        if (kind == State::Outside || target == nullptr)
            return true;
        DxfBlock& b = block();
        if (kind == State::Text && attribute && attributeHidden) {
            b.texts.pop_back(); // not shown in the file's drawing either
            return true;
        }
        if (kind == State::Insert && openHidden && !openBad && !openPaper && !openInvisible
            && !frozenLayers.contains(b.LayerName(b.inserts.back().layer).toCaseFolded())) {
            // An insertion on a layer turned off (not frozen) hides only what
            // takes its layer, its block's records on layer 0: the rest of
            // the block shows on its own layers, as in the file's drawing.
            b.inserts.back().layerOff = true;
            ++reader.hiddenLayer_;
            openHidden = false;
        }
        if (openBad || openPaper || openHidden || openInvisible) {
            ++(openBad         ? reader.outOfRange_
               : openPaper     ? reader.paperSpace_
               : openInvisible ? reader.invisible_
                               : reader.hiddenLayer_);
            switch (kind) {
            case State::Line: b.lines.pop_back(); break;
            case State::Text: case State::MText: b.texts.pop_back(); break;
            case State::Polyline: case State::LwPolyline: DropPolyline(b); break;
            case State::Circle: b.circles.pop_back(); break;
            case State::Arc: b.arcs.pop_back(); break;
            case State::Insert: b.inserts.pop_back(); break;
            case State::Point: b.points.pop_back(); break;
            case State::Ellipse: b.ellipses.pop_back(); break;
            case State::Spline: b.splines.pop_back(); break;
            default: break;
            }
            return true;
        }
        if (kind == State::MText) {
            dxf::Text& t = b.texts.back();
            // Each paragraph wraps at the width of the MTEXT's box, as its
            // characters are inserted.
            QStringList lines;
            for (const QString& paragraph : dxf::PlainMText(mtextChunks + t.text).split(u'\n'))
                lines << dxf::WrapWords(paragraph, mtextWidth / (t.height * kTextAdvance));
            if (lines.size() > kMaxMTextLines) // the rest goes on the last line
                lines.replace(kMaxMTextLines - 1, lines.mid(kMaxMTextLines - 1).join(u' '));
            lines.resize(std::min<qsizetype>(lines.size(), kMaxMTextLines));
            if (mtextDirection != die::coord())
                t.angle = Geom::RadToDeg(std::atan2(mtextDirection.y, mtextDirection.x));
            // The insertion point is the attachment point of the whole
            // paragraph; each of its lines becomes a text element, which
            // stands on its base line and starts at its left end, the line's
            // width (as its characters are inserted) before a right one. The
            // lines are 5/3 of the height apart, the first at the top.
            const bool known = mtextAttachment >= 1 && mtextAttachment <= 9;
            const double drop = mtextAttachment <= 3 ? 1.0 : mtextAttachment <= 6 ? 0.5 : 0.0;
            const double across = known ? ((mtextAttachment - 1) % 3) * 0.5 : 0.0;
            const double anchorLine = static_cast<double>(lines.size() - 1) * (1.0 - drop);
            const double a = Geom::DegToRad(t.angle);
            const die::coord up(-std::sin(a), std::cos(a));
            const dxf::Text paragraph = t;
            bool first = true;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines[i].trimmed().isEmpty())
                    continue;
                if (!first && !Counted())
                    return false;
                if (!first)
                    Add(b.texts);
                dxf::Text& made = b.texts.back();
                made = paragraph;
                made.text = lines[i];
                const double above = (anchorLine - static_cast<double>(i)) * paragraph.height * kMTextLinePitch;
                StandOn(made, paragraph.at + up * above, across, drop);
                first = false;
            }
            if (first) // blanks only: the record stays, with nothing to draw
                t.text.clear();
        } else if (kind == State::Text) {
            dxf::Text& t = b.texts.back();
            t.text = dxf::PlainText(dxf::WithUnicodeCharacters(t.text));
            if (!(t.widthFactor > 0.0))
                t.widthFactor = 1.0; // none given, or none that makes characters
            // A text justified other than left on its base line stands at
            // its alignment point; an aligned or fitted one (72 = 3, 5) runs
            // from its first point to its second, its characters as wide as
            // that takes, an aligned one as high as they are wide. One whose
            // file gives no second point starts at its first.
            const bool second = std::isfinite(textAlignment.x) && std::isfinite(textAlignment.y);
            const bool spans = textHorizontal == 3 || textHorizontal == 5;
            const bool justified = (textHorizontal != 0 || textVertical != 0) && !spans && second;
            const double characters = static_cast<double>(t.text.trimmed().size());
            const die::coord run = second ? textAlignment - t.at : die::coord();
            const double length = std::hypot(run.x, run.y);
            if (spans && length > 0.0 && characters > 0.0 && t.height > 0.0) {
                t.angle = Geom::RadToDeg(std::atan2(run.y, run.x));
                if (textHorizontal == 3)
                    t.height = length / (characters * kTextAdvance * t.widthFactor);
                else
                    t.widthFactor = length / (characters * t.height * kTextAdvance);
            }
            if (justified) {
                const bool middle = textVertical == 2 || (textHorizontal == 4 && textVertical == 0);
                const bool centred = textHorizontal == 1 || textHorizontal == 4;
                const double across = centred ? 0.5 : textHorizontal == 2 ? 1.0 : 0.0;
                const double drop = textVertical == 3 ? 1.0 : middle ? 0.5 : 0.0;
                StandOn(t, textAlignment, across, drop);
            }
        } else if (kind == State::Polyline && (b.polylines.back().flags & (16 | 64)) != 0) {
            DropPolyline(b); // a polygon or polyface mesh: a 3D entity
            reader.Skip(QStringLiteral("POLYLINE (mesh)"));
            return true;
        } else if (kind == State::Spline) {
            dxf::Spline& sp = b.splines.back();
            if (!dxf::IsUsable(sp)) {
                b.splines.pop_back();
                reader.Skip(QStringLiteral("SPLINE (damaged)"));
                return true;
            }
        } else if (kind == State::Ellipse) {
            // Without a major axis or a minor one there is no ellipse to cut.
            const dxf::Ellipse& e = b.ellipses.back();
            const bool noMajor = e.major == die::coord();
            if (noMajor || e.ratio == 0.0) {
                b.ellipses.pop_back();
                reader.Skip(noMajor ? QStringLiteral("ELLIPSE (no major axis)")
                                    : QStringLiteral("ELLIPSE (axis ratio 0)"));
                return true;
            }
        }
        if (const QString tilted = TiltedKind(kind, b); !tilted.isEmpty()) {
            // Drawn as if it lay flat, as its own plane's x and y; told.
            Count(reader.tilted_, tilted);
        }
        if (!openFlipped)
            return true;
        switch (kind) {
        case State::Arc: {
            dxf::Arc& a = b.arcs.back();
            a.centre.x = -a.centre.x;
            const double start = a.startAngle;
            a.startAngle = 180.0 - a.endAngle;
            a.endAngle = 180.0 - start;
            break;
        }
        case State::Circle: b.circles.back().centre.x = -b.circles.back().centre.x; break;
        case State::Polyline: case State::LwPolyline:
            for (auto v = b.vertices.begin() + static_cast<std::ptrdiff_t>(b.polylines.back().first);
                 v != b.vertices.end(); ++v) {
                v->at.x = -v->at.x;
                v->bulge = -v->bulge;
            }
            break;
        case State::Text: {
            dxf::Text& t = b.texts.back();
            t.at.x = -t.at.x;
            t.angle = 180.0 - t.angle;
            t.flipped = !t.flipped;
            break;
        }
        case State::Insert: {
            dxf::Insert& i = b.inserts.back();
            i.at.x = -i.at.x;
            i.angle = -i.angle;
            i.scaleX = -i.scaleX;
            i.columnSpacing = -i.columnSpacing;
            break;
        }
        case State::Ellipse: b.ellipses.back().flipped = true; break;
        default: break;
        }
        return true;
    }

    void Open(State kind)
    {
        open = kind;
        openFlipped = false;
        openBad = false;
        openPaper = false;
        openHidden = false;
        openInvisible = false;
        openExtrusionX = 0.0;
        openExtrusionY = 0.0;
        openExtrusionZ = 1.0;
    }

    // The kind of an entity whose plane leans (by its extrusion), as the
    // report names it; empty for one lying flat, and for a kind whose
    // points are the drawing's own whatever its extrusion (a line, a point,
    // a spline, a 3D polyline).
    QString TiltedKind(State kind, const DxfBlock& b) const
    {
        if (!Tilted())
            return {};
        switch (kind) {
        case State::Arc: return QStringLiteral("ARC");
        case State::Circle: return QStringLiteral("CIRCLE");
        case State::Ellipse: return QStringLiteral("ELLIPSE");
        case State::LwPolyline: return QStringLiteral("LWPOLYLINE");
        case State::Polyline: return b.polylines.back().flags & 8 ? QString() : QStringLiteral("POLYLINE");
        case State::Text: return attribute ? QStringLiteral("ATTRIB") : QStringLiteral("TEXT");
        case State::MText: return QStringLiteral("MTEXT");
        case State::Insert: return QStringLiteral("INSERT");
        default: return {};
        }
    }

    // Whether the extrusion read leans away from the z axis.
    bool Tilted() const
    {
        if (openExtrusionX == 0.0 && openExtrusionY == 0.0) [[likely]]
            return false;
        const double across = std::hypot(openExtrusionX, openExtrusionY);
        return across > kTiltTolerance * std::hypot(across, openExtrusionZ);
    }
    static constexpr double kTiltTolerance = 1e-9;

    bool BeginEntity(QByteArrayView keyword)
    {
        const bool polylineGoesOn = dxf::Is(keyword, "VERTEX") && inPolyline;
        if (!polylineGoesOn && !FinishEntity())
            return false;
        inPolyline = false;
        const bool modelSpace = target == &reader.modelSpace_;
        if (dxf::Is(keyword, "ENDBLK") && !modelSpace) {
            state = State::Blocks;
            target = nullptr;
            return true;
        }
        if (dxf::Is(keyword, "ENDSEC")) { // a block left open ends with its section
            state = State::Outside;
            target = nullptr;
            return true;
        }
        if (dxf::Is(keyword, "VERTEX")) {
            if (!polylineGoesOn) { // outside a polyline's sequence it belongs to nothing
                state = State::Skipped;
                return true;
            }
            if (!AddVertex())
                return false;
            inPolyline = true;
            state = State::Vertex;
            return true;
        }
        // An insertion's attribute shows its value as a TEXT does.
        const bool isAttribute = dxf::Is(keyword, "ATTRIB");
        const State kind = isAttribute ? State::Text : KeptKind(keyword);
        if (kind != State::Outside) {
            if (!Room())
                return false;
            DxfBlock& b = block();
            switch (kind) {
            case State::Line: Add(b.lines); break;
            case State::Text: case State::MText: Add(b.texts); break;
            case State::Polyline: case State::LwPolyline:
                Add(b.polylines);
                b.polylines.back().first = b.vertices.size();
                inPolyline = kind == State::Polyline;
                break;
            case State::Arc: Add(b.arcs); break;
            case State::Circle: Add(b.circles); break;
            case State::Point: Add(b.points); break;
            case State::Ellipse: Add(b.ellipses); break;
            case State::Spline: Add(b.splines); break;
            default: Add(b.inserts); break;
            }
            Open(kind);
            mtextAttachment = 1;
            mtextDirection = die::coord();
            mtextWidth = 0.0;
            textHorizontal = textVertical = 0;
            attribute = isAttribute;
            attributeHidden = false;
            textAlignment = die::coord(std::nan(""), std::nan(""));
            mtextChunks.clear();
            state = kind;
            return true;
        }
        // SEQEND and the end of a sequence belong to what they end; every
        // other kind not kept is counted for the import's report.
        if (!dxf::Is(keyword, "SEQEND") && !dxf::Is(keyword, "ENDBLK"))
            reader.Skip(Text(keyword).left(40));
        state = State::Skipped;
        return true;
    }

    // The extrusion (210, 220, 230): the entity lies mirrored when it
    // points down; kept whole for the arcs and circles that lean.
    bool Extrusion(int code, dxf::ValueLine& value)
    {
        double* const part = code == 210   ? &openExtrusionX
                             : code == 220 ? &openExtrusionY
                             : code == 230 ? &openExtrusionZ
                                           : nullptr;
        if (part == nullptr)
            return true;
        if (!Number(value, *part))
            return false;
        if (code == 230)
            openFlipped = *part < 0.0;
        return true;
    }

    template <class T>
    bool Append(std::vector<T>& list, dxf::ValueLine& value, double T::*field)
    {
        if (list.size() >= static_cast<size_t>(kMaxPolylineVertices))
            return Fail(QStringLiteral("a spline has more than %1 points").arg(kMaxPolylineVertices));
        list.emplace_back();
        return Number(value, list.back().*field);
    }

    bool SectionName(int code, QByteArrayView value)
    {
        if (code == 2) {
            section = Text(value).trimmed().left(40);
            inTables = dxf::Is(value, "TABLES");
        }
        if (code == 0 && dxf::Is(value, "ENDSEC")) {
            state = State::Outside;
        } else if (code == 2 && dxf::Is(value, "BLOCKS")) {
            state = State::Blocks;
            drawingReached = true;
        } else if (code == 2 && dxf::Is(value, "ENTITIES")) {
            state = State::EntityInModelSpace;
            Target(reader.modelSpace_);
            drawingReached = true;
        } else if (code == 2 && dxf::Is(value, "HEADER")) {
            state = State::Header;
        } else {
            state = State::OtherSection;
        }
        return true;
    }

    bool HeaderPair(int code, QByteArrayView value)
    {
        if (code == 0 && dxf::Is(value, "ENDSEC")) {
            state = State::Outside;
        } else if (code == 9) {
            variable = Text(value).trimmed();
        } else if (code == 3 && variable == QLatin1String("$DWGCODEPAGE") && bytes != nullptr) {
            // Named before any text is kept: the header comes first.
            bytes->UseCodePage(Text(value).trimmed());
        } else if (code == 70 && variable == QLatin1String("$INSUNITS")) {
            return Integer(value, reader.units_);
        }
        return true;
    }

    bool Pair(int code, dxf::ValueLine& value)
    {
        switch (state) {
        case State::Outside:
            if (code == 0 && dxf::Is(value.Text(), "SECTION"))
                state = State::SectionStart;
            return true;
        case State::SectionStart:
            return SectionName(code, value.Text());
        case State::Header:
            return HeaderPair(code, value.Text());
        case State::OtherSection:
            if (code == 0 && dxf::Is(value.Text(), "ENDSEC"))
                state = State::Outside;
            return !inTables || TablesPair(code, value.Text());
        case State::Blocks:
            if (code == 0 && dxf::Is(value.Text(), "BLOCK")) {
                if (reader.blocks_.size() >= static_cast<size_t>(kMaxBlocks))
                    return Fail(QStringLiteral("more than %1 blocks").arg(kMaxBlocks));
                Target(reader.blocks_.emplace_back());
                state = State::BlockHeader;
            } else if (code == 0 && dxf::Is(value.Text(), "ENDSEC")) {
                state = State::Outside;
            }
            return true;
        default:
            break;
        }
        if (code == 0)
            return BeginEntity(value.Text());
        if (code == 67) {
            // 1: on a paper layout. Only the drawing's own entities are
            // dropped so; a block's are drawn wherever it is inserted.
            int space = 0;
            if (!Integer(value, space))
                return false;
            openPaper = space == 1 && target == &reader.modelSpace_;
            return true;
        }
        if (code == 60 && state != State::Vertex) {
            // 1: invisible (a dynamic block's other visibility states).
            int visibility = 0;
            if (!Integer(value, visibility))
                return false;
            openInvisible = visibility == 1;
            return true;
        }
        if (double* const field = Field(code))
            return Number(value, *field);
        if (code == 8) {
            if (dxf::LayerIndex* const layer = LayerField())
                return Layer(value, *layer);
        }
        DxfBlock& b = block();
        switch (state) {
        case State::BlockHeader:
            if (code == 8)
                b.layer = LayerText(value);
            else if (code == 2)
                b.name = Text(value);
            return true;
        case State::Text: case State::MText: {
            dxf::Text& t = b.texts.back();
            const bool mtext = state == State::MText;
            if (code == 1)
                t.text = Text(value);
            else if (code == 3 && mtext)
                mtextChunks += Text(value);
            else if (code == 71) {
                int flags = 0;
                if (!Integer(value, flags))
                    return false;
                if (mtext)
                    mtextAttachment = flags;
                else
                    t.mirrored = flags == 2;
            } else if (attribute && code == 70) {
                int flags = 0;
                if (!Integer(value, flags))
                    return false;
                attributeHidden = (flags & 1) != 0;
            } else if (!mtext && (code == 72 || code == (attribute ? 74 : 73)))
                return Integer(value, code == 72 ? textHorizontal : textVertical);
            return Extrusion(code, value);
        }
        case State::Polyline: {
            dxf::Polyline& p = b.polylines.back();
            if (code == 70)
                return Integer(value, p.flags);
            return Extrusion(code, value);
        }
        case State::LwPolyline: {
            dxf::Polyline& p = b.polylines.back();
            if (code == 70)
                return Integer(value, p.flags);
            else if (code == 10)
                return AddVertex() && Number(value, b.vertices.back().at.x);
            return Extrusion(code, value);
        }
        case State::Vertex:
            if (code == 70) {
                int flags = 0;
                if (!Integer(value, flags))
                    return false;
                if ((flags & 16) != 0) {
                    // A spline-fit polyline's frame: the curve is the fit vertices.
                    b.vertices.pop_back();
                    --b.polylines.back().count;
                    state = State::Skipped;
                }
            }
            return true;
        case State::Circle: case State::Arc: case State::Ellipse:
            return Extrusion(code, value);
        case State::Spline: {
            dxf::Spline& sp = b.splines.back();
            if (code == 70)
                return Integer(value, sp.flags);
            else if (code == 71)
                return Integer(value, sp.degree);
            else if (code == 40) {
                if (sp.knots.size() >= static_cast<size_t>(kMaxPolylineVertices))
                    return Fail(QStringLiteral("a spline has more than %1 knots").arg(kMaxPolylineVertices));
                sp.knots.emplace_back();
                return Number(value, sp.knots.back());
            } else if (code == 41) {
                if (sp.weights.size() >= static_cast<size_t>(kMaxPolylineVertices))
                    return Fail(QStringLiteral("a spline has more than %1 weights").arg(kMaxPolylineVertices));
                sp.weights.emplace_back();
                return Number(value, sp.weights.back());
            } else if (code == 10) {
                return Append(sp.controls, value, &die::coord::x);
            } else if (code == 11) {
                return Append(sp.fits, value, &die::coord::x);
            }
            return true;
        }
        case State::Insert: {
            dxf::Insert& i = b.inserts.back();
            if (code == 2)
                i.name = Text(value);
            else if (code == 70)
                return Integer(value, i.columns);
            else if (code == 71)
                return Integer(value, i.rows);
            return Extrusion(code, value);
        }
        default:
            return true; // a pair a line or point does not keep, or a skipped entity
        }
    }
};

bool DxfReader::Fail(QString reason)
{
    error_ = std::move(reason);
    return false;
}

bool DxfReader::ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        blocks_.clear();
        byName_.clear();
        return Fail(QStringLiteral("%1 cannot be opened").arg(path));
    }
    // Read whole or in pieces rather than mapped: a file cut short by
    // someone else while it is read must not take the program down.
    return Read(file);
}

bool DxfReader::Read(QIODevice& device, qsizetype pieceBytes)
{
    // A large file goes in pieces, unless it is UTF-16 or binary, or a piece
    // needs the whole text (a string that is not ASCII, whose encoding the
    // whole file decides): then it is read again, whole.
    if (device.size() > 2 * pieceBytes) {
        const QByteArray head = device.peek(32);
        const QByteArrayView body = dxf::Bytes::WithoutUtf8Mark(head);
        if (!dxf::Bytes::IsUtf16(head) && !body.startsWith("AutoCAD Binary DXF")) {
            Reset();
            if (body.size() != head.size())
                (void)device.skip(head.size() - body.size());
            dxf::FilePieces pieces(device, pieceBytes);
            const Parsed parsed = Parse(pieces, nullptr);
            if (parsed != Parsed::NeedsWholeText)
                return parsed == Parsed::Read;
            if (!device.seek(0))
                return Fail(QStringLiteral("the file cannot be read again"));
        }
    }
    return Read(device.readAll());
}

void DxfReader::Reset()
{
    blocks_.clear();
    byName_.clear();
    error_.clear();
    modelSpace_ = DxfBlock();
    units_ = 0;
    skipped_.clear();
    tilted_.clear();
    outOfRange_ = 0;
    paperSpace_ = 0;
    hiddenLayer_ = 0;
    invisible_ = 0;
    binary_ = false;
}

bool DxfReader::Read(QByteArrayView raw)
{
    Reset();
    dxf::Bytes bytes(raw);
    if (bytes.Body().startsWith("AutoCAD Binary DXF")) {
        binary_ = true;
        return Fail(QStringLiteral("binary DXF files cannot be read; save the drawing as ASCII DXF"));
    }
    dxf::WholeText whole(bytes.Body());
    return Parse(whole, &bytes) == Parsed::Read;
}

DxfReader::Parsed DxfReader::Parse(dxf::Pieces& pieces, dxf::Bytes* bytes)
{
    Parser parser(*this);
    parser.bytes = bytes;
    QByteArrayView piece;
    dxf::LineWalker lines(piece);
    // Moves to the next piece once this one is walked; false at the end.
    parser.totalBytes = pieces.TotalBytes();
    auto more = [&] {
        while (lines.AtEnd()) {
            parser.pieceStart += piece.size();
            if (!pieces.Next(piece))
                return false;
            lines = dxf::LineWalker(piece);
        }
        return true;
    };
    bool ok = true;
    // The line counted here and handed to the parser before it may need it.
    qsizetype line = 0;
    // The walker and the code stay this loop's own (never handed out), so
    // that the position through the lines is kept in a register; the parser
    // gets a copy of the walker for a pair it reads itself.
    while (ok && more()) {
        const qsizetype codeLine = ++line;
        int code = 0;
        if (!lines.NextPlainCode(code)) {
            parser.line = codeLine;
            dxf::LineWalker handed = lines;
            int read = 0;
            const bool isCode = parser.CodeLine(handed, read, ok, pieces.Last());
            lines = handed;
            if (!isCode)
                break;
            code = read;
        }
        if (!more()) {
            parser.line = codeLine;
            ok = parser.Fail(QStringLiteral("the file ends after a group code"));
            break;
        }
        ++line;
        // A plain number into the field it fills, straight from its line.
        if (double* const field = parser.Field(code)) {
            QByteArrayView text;
            double number = 0.0;
            if (lines.NextPlainNumber(number, text)) {
                parser.Bound(number);
                *field = number;
                continue;
            }
        }
        parser.line = line;
        // An entity's layer, straight from its line.
        if (code == 8) {
            if (dxf::LayerIndex* const layer = parser.LayerField()) {
                ok = parser.Layer(lines.Next(), *layer);
                if (parser.needsWhole)
                    break;
                continue;
            }
        }
        dxf::LineWalker handed = lines;
        parser.walker = &handed;
        dxf::ValueLine value(handed);
        ok = parser.Pair(code, value);
        value.Finish();
        parser.walker = nullptr;
        lines = handed;
        if (parser.needsWhole)
            break;
    }
    if (parser.needsWhole) {
        Reset();
        return Parsed::NeedsWholeText;
    }
    if (ok && pieces.Failed())
        ok = Fail(QStringLiteral("the file cannot be read to its end"));
    else if (ok && parser.target == &modelSpace_)
        ok = Fail(QStringLiteral("the file ends inside its ENTITIES section"));
    else if (ok && (parser.target != nullptr || parser.state == State::Blocks))
        ok = Fail(QStringLiteral("the file ends inside its BLOCKS section"));
    else if (ok && parser.state != State::Outside && !parser.drawingReached)
        ok = Fail(QStringLiteral("the file ends inside its %1 section, before its drawing: it is cut short")
                      .arg(parser.section));
    if (!ok) {
        blocks_.clear();
        modelSpace_ = DxfBlock();
        return Parsed::Refused;
    }
    IndexBlocks();
    NoteMissingBlocks();
    return Parsed::Read;
}

void DxfReader::Count(std::vector<std::pair<QString, int>>& kinds, const QString& kind)
{
    for (auto& [name, count] : kinds) {
        if (name == kind) {
            ++count;
            return;
        }
    }
    if (kinds.size() < kMaxSkippedKinds)
        kinds.emplace_back(kind, 1);
}

void DxfReader::Skip(const QString& kind)
{
    Count(skipped_, kind);
}

namespace {

// "12 HATCH, 3 DIMENSION": kinds with their counts, in order.
QStringList KindParts(const std::vector<std::pair<QString, int>>& kinds)
{
    QStringList parts;
    for (const auto& [name, count] : kinds)
        parts << QStringLiteral("%1 %2").arg(count).arg(name);
    return parts;
}

} // namespace

QString DxfReader::TiltedReport() const
{
    return KindParts(tilted_).join(QStringLiteral(", "));
}

QString DxfReader::SkippedReport() const
{
    QStringList parts = KindParts(skipped_);
    if (outOfRange_ > 0)
        parts << QStringLiteral("%1 with values out of range").arg(outOfRange_);
    if (paperSpace_ > 0)
        parts << QStringLiteral("%1 in paper space").arg(paperSpace_);
    if (hiddenLayer_ > 0)
        parts << QStringLiteral("%1 on layers turned off or frozen").arg(hiddenLayer_);
    if (invisible_ > 0)
        parts << QStringLiteral("%1 invisible").arg(invisible_);
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral(", ")) + QStringLiteral(" skipped");
}

bool DxfReader::HasFigures() const
{
    if (!modelSpace_.IsEmpty())
        return true;
    for (const DxfBlock& b : blocks_) {
        if (!b.IsEmpty())
            return true;
    }
    return false;
}

double DxfReader::UnitScale() const
{
    return UnitScale(units_);
}

double DxfReader::UnitScale(int units)
{
    switch (units) {
    case 0: case 4: return 1.0;       // unitless, millimetres
    case 1: return 25.4;              // inches
    case 2: return 304.8;             // feet
    case 5: return 10.0;              // centimetres
    case 6: return 1000.0;            // metres
    case 8: return 25.4e-6;           // microinches
    case 9: return 0.0254;            // mils
    case 10: return 914.4;            // yards
    case 13: return 0.001;            // microns
    case 14: return 100.0;            // decimetres
    default: return 0.0;              // not a length a die is drawn in
    }
}

void DxfReader::IndexBlocks()
{
    byName_.clear();
    for (int i = 0; i < static_cast<int>(blocks_.size()); ++i)
        byName_[blocks_[static_cast<size_t>(i)].name].append(i);
}

void DxfReader::NoteMissingBlocks()
{
    const auto note = [this](const DxfBlock& block) {
        for (const dxf::Insert& in : block.inserts) {
            if (!byName_.contains(in.name))
                Skip(QStringLiteral("INSERT (no block \"%1\")").arg(in.name.left(40)));
        }
    };
    note(modelSpace_);
    for (const DxfBlock& block : blocks_)
        note(block);
}

int DxfReader::LineTypeForLayer(const QString& layer)
{
    return layer == QLatin1String("4") || layer == QLatin1String("INK") || layer == QLatin1String("ANNOTATION")
                   || layer == QLatin1String("7")
               ? 3
               : 2;
}
