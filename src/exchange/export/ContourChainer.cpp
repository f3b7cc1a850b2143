#include "exchange/export/ContourChainer.h"

#include "exchange/export/ChainLookups.h"
#include "exchange/export/BlockTransforms.h"
#include "platform/LargePages.h"
#include "platform/Workers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace Export {

namespace {

using Ref = EndRef;

// The chains of one block as links between the ends of its primitives (2·i
// is primitive i's B, 2·i + 1 its C): where two primitives follow each other
// in a chain, the end of the one and the start of the other are joined. A
// chain runs from its start point, through each primitive to its other end
// and on over the join there, to its end point; a primitive entered at C is
// reversed. Joining two chains joins two points and turning a chain round
// swaps its ends: nothing is copied, relinked or allocated per chain.
class ChainLinks {
public:
    // A chain is read at random: one cache line each.
    struct alignas(64) Chain {
        int startPoint = -1;
        int endPoint = -1;
        int size = 0; // primitives
        die::coord start;
        die::coord end;
        std::int16_t line_type = 0;
        bool text = false;
    };

    // No chains, over that many primitives; the room of earlier chains is
    // used again.
    void Reset(std::size_t primitives)
    {
        platform::reserveInLargePages(joined_, 2 * primitives);
        joined_.assign(2 * primitives, -1);
        chains.clear();
    }

    std::vector<Chain> chains;

    // A chain of the one primitive, read from B to C.
    int Start(int primitive, const Chain& chain)
    {
        chains.push_back(chain);
        Chain& started = chains.back();
        started.startPoint = 2 * primitive;
        started.endPoint = 2 * primitive + 1;
        started.size = 1;
        return static_cast<int>(chains.size()) - 1;
    }
    // The primitive after (before) the chain's primitives, reversed or not;
    // the caller then moves the chain's end (start) point to the primitive's
    // other end.
    void PushBack(Chain& chain, int primitive, std::int16_t reverse)
    {
        Join(chain.endPoint, 2 * primitive + reverse);
        ++chain.size;
    }
    void PushFront(Chain& chain, int primitive, std::int16_t reverse)
    {
        Join(2 * primitive + (reverse ^ 1), chain.startPoint);
        ++chain.size;
    }
    // The other chain's primitives after (before) this one's, in its order;
    // the caller then moves the end (start) point.
    void Append(Chain& into, const Chain& other)
    {
        Join(into.endPoint, other.startPoint);
        into.size += other.size;
    }
    void Prepend(Chain& into, const Chain& other)
    {
        Join(other.endPoint, into.startPoint);
        into.size += other.size;
    }
    // Runs the chain the other way: primitives in reverse order, each flipped.
    static void Reverse(Chain& chain)
    {
        std::swap(chain.start, chain.end);
        std::swap(chain.startPoint, chain.endPoint);
    }
    // Calls fn(primitive, reverse) along the chain.
    template <class Fn>
    void ForEachItem(const Chain& chain, Fn fn) const
    {
        for (int point = chain.startPoint;;) {
            fn(point / 2, static_cast<std::int16_t>(point & 1));
            const int next = joined_[static_cast<std::size_t>(point ^ 1)];
            if (next < 0)
                return;
            point = next;
        }
    }
    // A hint that the point will be joined.
    void PrefetchJoin(int point) const { __builtin_prefetch(&joined_[static_cast<std::size_t>(point)]); }
    // A hint that the points at the chain's ends will be joined or read.
    void PrefetchEnds(const Chain& chain) const
    {
        PrefetchJoin(chain.startPoint);
        PrefetchJoin(chain.endPoint);
    }

private:
    void Join(int a, int b)
    {
        joined_[static_cast<std::size_t>(a)] = b;
        joined_[static_cast<std::size_t>(b)] = a;
    }

    std::vector<int> joined_; // by point: the point of the next or previous primitive it is joined to, -1: none
};

// What the chaining reads of the primitives of one share of the block (all
// of them, or those of one line type), read in one pass over the block and
// kept compact, so that the grid and the joins read the ends side by side
// instead of one record each: the places of their ends (the share's
// primitive i's B and C are points 2·i and 2·i + 1), their line types, which
// are texts, and where each stands in the block. The pass is split into
// ranges of the block read side by side, each range writing its own part of
// every share's lists: the lists are sized for the whole share first.
struct BlockEnds {
    // Room for that many primitives and texts; an earlier share's room is
    // used again.
    void Resize(std::size_t primitives, std::size_t textCount)
    {
        platform::reserveInLargePages(places, 2 * primitives);
        platform::reserveInLargePages(lineTypes, primitives);
        platform::reserveInLargePages(text, primitives);
        platform::reserveInLargePages(members, primitives);
        places.resize(2 * primitives);
        lineTypes.resize(primitives);
        text.resize(primitives);
        texts.resize(textCount);
        members.resize(primitives);
    }
    // The share's primitive `at` is the block's primitive `index`, p.
    void Put(std::size_t at, const ExportPrimitive& p, int index)
    {
        members[at] = index;
        places[2 * at] = p.B;
        places[2 * at + 1] = p.C;
        lineTypes[at] = p.line_type;
        text[at] = p.kind == ExportPrimitive::Text ? 1 : 0;
    }

    const die::coord& Place(int point) const { return places[static_cast<std::size_t>(point)]; }
    std::size_t Size() const { return members.size(); }

    std::vector<die::coord> places; // by point
    std::vector<std::int16_t> lineTypes;
    std::vector<char> text;
    std::vector<int> texts; // the share's texts, ascending
    std::vector<int> members; // by primitive of the share: its index in the block
};

// A point (2·i is primitive i's B, 2·i + 1 its C) and its place.
struct PointAt {
    int point;
    const die::coord& place;
};

// The lowest chain number among the chains with an end at one of the points
// that pass the filter; -1 when none.
template <class Accept>
int FirstChainAt(const EndsAtPoints& cells, const ChainLinks& links, std::initializer_list<PointAt> at, Accept accept)
{
    int best = -1;
    for (const PointAt& end : at) {
        const die::coord& p = end.place; // not a structured binding: clang 14 cannot capture one
        cells.ForEachNear(end.point, [&](const Ref& ref) {
            if (best >= 0 && ref.chain >= best)
                return;
            if (!accept(ref.chain))
                return;
            const ChainLinks::Chain& chain = links.chains[static_cast<std::size_t>(ref.chain)];
            if (PointsCoincide(ref.atEnd ? chain.end : chain.start, p))
                best = ref.chain;
        });
    }
    return best;
}

// Step 1: every primitive but the texts joins the first chain (in list
// order) that one of its ends meets, else starts a chain of its own. By line
// type each line type is a share of its own, so every chain of a share may
// take any of its primitives.
void BuildChains(const BlockEnds& ends, ChainLinks& links, EndsAtPoints& cells)
{
    const std::size_t count = ends.lineTypes.size();
    // The look-ups jump about memory: for the primitives a little ahead
    // where their ends are kept is fetched early, nearer the ends there and
    // the chains of those ends, and nearer still the links of the
    // primitives to be joined to.
    constexpr std::size_t kPointsAhead = 32;
    constexpr std::size_t kCellsAhead = 24;
    constexpr std::size_t kEndsAhead = 16;
    constexpr std::size_t kChainsAhead = 8;
    constexpr std::size_t kLinksAhead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPointsAhead < count) {
            cells.PrefetchPoint(static_cast<int>(2 * (i + kPointsAhead)));
            cells.PrefetchPoint(static_cast<int>(2 * (i + kPointsAhead) + 1));
        }
        if (i + kCellsAhead < count) {
            cells.PrefetchCell(static_cast<int>(2 * (i + kCellsAhead)));
            cells.PrefetchCell(static_cast<int>(2 * (i + kCellsAhead) + 1));
        }
        if (i + kEndsAhead < count) {
            cells.PrefetchEnd(static_cast<int>(2 * (i + kEndsAhead)));
            cells.PrefetchEnd(static_cast<int>(2 * (i + kEndsAhead) + 1));
        }
        if (i + kChainsAhead < count) {
            for (const int point : {static_cast<int>(2 * (i + kChainsAhead)), static_cast<int>(2 * (i + kChainsAhead) + 1)}) {
                if (const int chain = cells.PrefetchFirst(point); chain >= 0)
                    __builtin_prefetch(&links.chains[static_cast<std::size_t>(chain)]);
            }
        }
        if (i + kLinksAhead < count) {
            for (const int point : {static_cast<int>(2 * (i + kLinksAhead)), static_cast<int>(2 * (i + kLinksAhead) + 1)}) {
                // An end at the one point this one may meet is at that
                // point, the one to be joined.
                if (const int chain = cells.PrefetchFirst(point); chain >= 0) {
                    if (const int partner = cells.OnlyPartner(point); partner >= 0)
                        links.PrefetchJoin(partner);
                    else
                        links.PrefetchEnds(links.chains[static_cast<std::size_t>(chain)]);
                }
            }
        }
        if (ends.text[i])
            continue;
        const std::int16_t lineType = ends.lineTypes[i];
        const int index = static_cast<int>(i);
        const int b = 2 * index;
        const int c = b + 1;
        const die::coord& B = ends.Place(b);
        const die::coord& C = ends.Place(c);
        const int found = FirstChainAt(cells, links, {{b, B}, {c, C}}, [](int) { return true; });
        if (found < 0) {
            ChainLinks::Chain chain;
            chain.line_type = lineType;
            chain.start = B;
            chain.end = C;
            chain.startPoint = b;
            chain.endPoint = c;
            const int number = links.Start(index, chain);
            cells.Add({number, false}, b);
            cells.Add({number, true}, c);
            continue;
        }
        ChainLinks::Chain& chain = links.chains[static_cast<std::size_t>(found)];
        if (PointsCoincide(B, chain.end)) {
            links.PushBack(chain, index, 0);
            cells.Move({found, true}, chain.endPoint, c);
            chain.end = C;
            chain.endPoint = c;
        } else if (PointsCoincide(B, chain.start)) {
            links.PushFront(chain, index, 1);
            cells.Move({found, false}, chain.startPoint, c);
            chain.start = C;
            chain.startPoint = c;
        } else if (PointsCoincide(C, chain.end)) {
            links.PushBack(chain, index, 1);
            cells.Move({found, true}, chain.endPoint, b);
            chain.end = B;
            chain.endPoint = b;
        } else {
            links.PushFront(chain, index, 0);
            cells.Move({found, false}, chain.startPoint, b);
            chain.start = B;
            chain.startPoint = b;
        }
    }
}

// Step 2: each chain in turn takes in every later chain that meets one of
// its ends, the first in list order each time.
void MergeChains(ChainLinks& links, std::vector<char>& alive, EndsAtPoints& cells)
{
    auto& chains = links.chains;
    // The chains' ends lie anywhere: for the chains a little ahead what is
    // known of their end points is fetched early, nearer the runs of their
    // cells and the ends there, and nearer still the chains of those ends.
    constexpr std::size_t kPointsAhead = 32;
    constexpr std::size_t kCellsAhead = 24;
    constexpr std::size_t kEndsAhead = 16;
    constexpr std::size_t kChainsAhead = 8;
    const auto ahead = [&](std::size_t r, std::size_t by, auto hint) {
        if (r + by < chains.size()) {
            const ChainLinks::Chain& chain = chains[r + by];
            hint(chain.endPoint);
            hint(chain.startPoint);
        }
    };
    for (std::size_t r = 0; r < chains.size(); ++r) {
        ahead(r, kPointsAhead, [&](int point) { cells.PrefetchPoint(point); });
        ahead(r, kCellsAhead, [&](int point) { cells.PrefetchCell(point); });
        ahead(r, kEndsAhead, [&](int point) { cells.PrefetchEnd(point); });
        ahead(r, kChainsAhead, [&](int point) {
            if (const int chain = cells.PrefetchFirst(point); chain >= 0)
                __builtin_prefetch(&chains[static_cast<std::size_t>(chain)]);
        });
        if (!alive[r])
            continue;
        for (;;) {
            ChainLinks::Chain& into = chains[r];
            // The places of a chain's end points are its start and end.
            const int found = FirstChainAt(cells, links, {{into.endPoint, into.end}, {into.startPoint, into.start}},
                                           [r](int c) { return c > static_cast<int>(r); });
            if (found < 0)
                break;
            ChainLinks::Chain& taken = chains[static_cast<std::size_t>(found)];
            cells.Remove(taken.startPoint);
            cells.Remove(taken.endPoint);
            alive[static_cast<std::size_t>(found)] = 0;
            if (PointsCoincide(into.end, taken.start) || PointsCoincide(into.end, taken.end)) {
                if (!PointsCoincide(into.end, taken.start))
                    ChainLinks::Reverse(taken);
                links.Append(into, taken);
                cells.Move({static_cast<int>(r), true}, into.endPoint, taken.endPoint);
                into.end = taken.end;
                into.endPoint = taken.endPoint;
            } else {
                if (!PointsCoincide(into.start, taken.end))
                    ChainLinks::Reverse(taken);
                links.Prepend(into, taken);
                cells.Move({static_cast<int>(r), false}, into.startPoint, taken.startPoint);
                into.start = taken.start;
                into.startPoint = taken.startPoint;
            }
        }
    }
}

// Step 4 for one share: the walk from the origin over its chains, each time
// to the chain with the nearest start (or end, but for texts); a chain
// reached at its end is reversed. A chain that ends exactly where it starts
// is never reached at its end (its start is as near, and of equal ones the
// start comes first), so only its start is searched.
void Walk(const ChainLinks& links, std::vector<int>& ordered, std::vector<char>& turn, NearestEnds& nearest,
          std::vector<int>& texts)
{
    const std::size_t count = links.chains.size();
    nearest.Clear();
    nearest.Reserve(count * 2);
    texts.clear(); // in ascending order
    constexpr std::size_t kAhead = 8; // the chains are read in order, and fetched ahead too
    for (std::size_t g = 0; g < count; ++g) {
        if (g + kAhead < count)
            __builtin_prefetch(&links.chains[g + kAhead]);
        const int c = static_cast<int>(g);
        const ChainLinks::Chain& chain = links.chains[g];
        if (chain.text)
            texts.push_back(c);
        nearest.AddChain(c, chain.start, chain.text || chain.end == chain.start ? nullptr : &chain.end);
    }
    nearest.Build();
    die::coord current(0.0, 0.0);
    for (std::size_t left = count; left > 0; --left) {
        const NearestEnds::Taken taken = nearest.TakeNearest(current);
        // The walk goes on from the chain's other end; a text, or a chain
        // that ends at its start, has none in the search.
        current = taken.paired || !std::binary_search(texts.begin(), texts.end(), taken.ref.chain)
                      ? taken.place
                      : links.chains[static_cast<std::size_t>(taken.ref.chain)].end;
        if (taken.ref.atEnd)
            turn[static_cast<std::size_t>(taken.ref.chain)] = 1;
        ordered.push_back(taken.ref.chain);
    }
}

// One share of the block, chained and walked on its own: by line type the
// primitives of one line type, else all of them. Chains never join across
// line types and the walk starts from the origin again for each, so the
// shares are independent: they are chained side by side on the worker
// threads, each in its own room, and read one after the other in ascending
// line type. Within a share its primitives keep their order in the block,
// and so do its chains, which is all the tie rules ask of their numbers.
struct ShareRoom {
    BlockEnds ends;
    ChainLinks links;
    EndsAtPoints cells;
    NearestEnds nearest;
    std::vector<char> alive;
    std::vector<char> turn;
    std::vector<int> texts;
    std::vector<int> ordered; // the share's chains in walk order
    // By walk position: the share's primitives in the chains walked before
    // (one more entry: all of them), so that the gather of a part of the
    // walk knows where its primitives go.
    std::vector<std::size_t> before;

    // Calls fn(primitive, reverse) along the chain, with the primitive's
    // index in the block.
    template <class Fn>
    void ForEachItem(const ChainLinks::Chain& chain, Fn fn) const
    {
        links.ForEachItem(chain, [&](int primitive, std::int16_t reverse) {
            fn(ends.members[static_cast<std::size_t>(primitive)], reverse);
        });
    }
};

// Steps 1 to 4 for one share, whose ends have been read: the chains as links
// in room.links, their numbers in walk order in room.ordered, and the
// primitives before each in room.before.
void ChainShare(const ExportBlock& block, ShareRoom& room)
{
    ChainLinks& links = room.links;
    const BlockEnds& ends = room.ends;
    links.Reset(ends.Size());
    {
        platform::reserveInLargePages(links.chains, ends.Size(), 0); // a bound: mapped as they come
        EndsAtPoints& cells = room.cells;
        cells.Build(2 * ends.Size(), [&ends](int point) -> const die::coord& { return ends.Place(point); });
        BuildChains(ends, links, cells);
        std::vector<char>& alive = room.alive;
        platform::reserveInLargePages(alive, links.chains.size());
        alive.assign(links.chains.size(), 1);
        MergeChains(links, alive, cells);
        // Taken chains leave the list, the others keep their order.
        std::size_t kept = 0;
        for (std::size_t c = 0; c < links.chains.size(); ++c) {
            if (alive[c])
                links.chains[kept++] = links.chains[c];
        }
        links.chains.resize(kept);
    }

    // Step 3: each text a chain of its own, never reversed or joined.
    for (const int i : ends.texts) {
        const ExportPrimitive& p = block.primitives[static_cast<std::size_t>(ends.members[static_cast<std::size_t>(i)])];
        ChainLinks::Chain chain;
        chain.line_type = p.line_type;
        chain.text = true;
        chain.start = p.A;
        chain.end = p.A + p.B * (static_cast<double>(block.TextOf(p).size()) * p.C.x);
        links.Start(i, chain);
    }

    // Step 4; the chains reached at their end are turned after the walk, in
    // one pass along the chain list.
    std::vector<int>& ordered = room.ordered;
    ordered.clear();
    platform::reserveInLargePages(ordered, links.chains.size());
    std::vector<char>& turn = room.turn;
    platform::reserveInLargePages(turn, links.chains.size());
    turn.assign(links.chains.size(), 0);
    Walk(links, ordered, turn, room.nearest, room.texts);
    for (std::size_t c = 0; c < turn.size(); ++c) {
        if (turn[c])
            ChainLinks::Reverse(links.chains[c]);
    }

    // The primitives before each chain of the walk, counted along it; the
    // chains lie about memory in the walk's order: each is fetched ahead.
    std::vector<std::size_t>& before = room.before;
    platform::reserveInLargePages(before, ordered.size() + 1);
    before.resize(ordered.size() + 1);
    before[0] = 0;
    constexpr std::size_t kAhead = 16;
    for (std::size_t o = 0; o < ordered.size(); ++o) {
        if (o + kAhead < ordered.size())
            __builtin_prefetch(&links.chains[static_cast<std::size_t>(ordered[o + kAhead])]);
        before[o + 1] = before[o] + static_cast<std::size_t>(links.chains[static_cast<std::size_t>(ordered[o])].size);
    }
}

// What a primitive gets at its place in the block.
struct Placed {
    std::int32_t key;
    std::int16_t reverse;
};

// What one range of the block holds of one share (by its key: the line
// type by line type, else 0 for the one share), and, once every range is
// counted, where that range's part of the share's lists begins.
struct Tally {
    int key = 0;
    std::size_t primitives = 0;
    std::size_t texts = 0;
    std::size_t share = 0;
    std::size_t primitiveAt = 0;
    std::size_t textAt = 0;
};

// A part of one share's walk, gathered on its own: walk positions first to
// last (not included).
struct GatherPart {
    std::size_t share;
    std::size_t first;
    std::size_t last;
};

// The chainer's working memory, kept between runs on one thread, so that
// the export of a large die fills it once and every later one reuses it
// instead of filling fresh memory, page by page; the first fills its large
// arrays in large pages mapped at once (platform::reserveInLargePages). The rooms of the shares are
// the calling thread's, lent to the workers for the run.
struct ChainRoom {
    std::vector<std::unique_ptr<ShareRoom>> shares; // the first `used` in ascending line type
    std::size_t used = 0;
    std::vector<std::vector<Tally>> tallies;  // by range of the block
    std::vector<int> keys;                    // the shares' keys, ascending
    std::vector<std::size_t> largestFirst;    // the shares by size, the order they are handed out in
    std::vector<GatherPart> parts;
    std::vector<int> sequence;       // the primitives in output order
    std::vector<Placed> placed;      // by output position
    std::vector<ExportPrimitive> reordered;

    ShareRoom& Share(std::size_t index)
    {
        while (shares.size() <= index)
            shares.push_back(std::make_unique<ShareRoom>());
        return *shares[index];
    }
};

ChainRoom& Room()
{
    thread_local ChainRoom room;
    return room;
}

// Below this many primitives a block is chained on the calling thread
// alone: handing its shares or ranges out would cost more than it saves.
constexpr std::size_t kSharedFrom = 4096;

// Runs job(0) .. job(count - 1): on the worker threads for a block shared
// out, else one after the other here.
void RunJobs(bool shared, std::size_t count, const std::function<void(std::size_t)>& job)
{
    if (shared) {
        platform::workers::RunAll(count, job);
    } else {
        for (std::size_t j = 0; j < count; ++j)
            job(j);
    }
}

// The tally of the key in the list, added when missing.
Tally& TallyOf(std::vector<Tally>& tallies, int key)
{
    for (Tally& tally : tallies) {
        if (tally.key == key)
            return tally;
    }
    Tally added;
    added.key = key;
    return tallies.emplace_back(added);
}

// The block's primitives read into their shares (one, or one per line type
// in ascending line type), in ranges of the block side by side: each range
// counts what it holds of each share, the counts give every range its part
// of each share's lists, and each range fills its parts. A share's
// primitives and texts so keep their order in the block.
void ReadShares(const ExportBlock& block, bool byLineType, bool shared, ChainRoom& room)
{
    const ExportPrimitive* const primitives = block.primitives.data();
    const std::size_t count = block.primitives.size();
    // One range a thread: the ranges are read twice, the second time into
    // the places the first found, so they are the same in both.
    const std::size_t ranges = shared ? platform::workers::Helpers() + 1 : 1;
    if (room.tallies.size() < ranges)
        room.tallies.resize(ranges);
    // Calls fn(i, p, tally) for each primitive of range r, [begin, end),
    // with the range's tally of its share (made when missing); the share of
    // the primitive before is the likely one.
    const auto eachInRange = [&](std::size_t r, std::size_t begin, std::size_t end, auto fn) {
        std::vector<Tally>& tallies = room.tallies[r];
        int last = INT_MIN;
        Tally* tally = nullptr;
        for (std::size_t i = begin; i < end; ++i) {
            const ExportPrimitive& p = primitives[i];
            if (const int key = byLineType ? static_cast<int>(p.line_type) : 0; key != last) {
                last = key;
                tally = &TallyOf(tallies, key);
            }
            fn(i, p, *tally);
        }
    };
    platform::workers::RunRanges(count, ranges, [&](std::size_t r, std::size_t begin, std::size_t end) {
        room.tallies[r].clear();
        eachInRange(r, begin, end, [](std::size_t, const ExportPrimitive& p, Tally& tally) {
            ++tally.primitives;
            tally.texts += p.kind == ExportPrimitive::Text ? 1 : 0;
        });
    });

    std::vector<int>& keys = room.keys;
    keys.clear();
    for (std::size_t r = 0; r < ranges; ++r) {
        for (const Tally& tally : room.tallies[r])
            keys.push_back(tally.key);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    room.used = keys.size();
    std::vector<Tally> totals(keys.size());
    for (std::size_t r = 0; r < ranges; ++r) {
        for (Tally& tally : room.tallies[r]) {
            tally.share = static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), tally.key) - keys.begin());
            Tally& total = totals[tally.share];
            tally.primitiveAt = total.primitives;
            tally.textAt = total.texts;
            total.primitives += tally.primitives;
            total.texts += tally.texts;
        }
    }
    for (std::size_t s = 0; s < keys.size(); ++s)
        room.Share(s).ends.Resize(totals[s].primitives, totals[s].texts);

    platform::workers::RunRanges(count, ranges, [&](std::size_t r, std::size_t begin, std::size_t end) {
        eachInRange(r, begin, end, [&room](std::size_t i, const ExportPrimitive& p, Tally& tally) {
            BlockEnds& into = room.shares[tally.share]->ends;
            const std::size_t at = tally.primitiveAt++;
            into.Put(at, p, static_cast<int>(i));
            if (p.kind == ExportPrimitive::Text)
                into.texts[tally.textAt++] = static_cast<int>(at);
        });
    });
}

// Steps 1 to 4 for the whole block: its primitives read into their shares,
// and each share chained and walked; the walk order of the block is that of
// the shares in turn. Gives whether the block is shared out among the
// worker threads.
bool Chain(const ExportBlock& block, bool byLineType, ChainRoom& room)
{
    const bool shared = block.primitives.size() >= kSharedFrom;
    ReadShares(block, byLineType, shared, room);
    std::vector<std::size_t>& order = room.largestFirst;
    order.resize(room.used);
    for (std::size_t s = 0; s < order.size(); ++s)
        order[s] = s;
    std::stable_sort(order.begin(), order.end(), [&room](std::size_t a, std::size_t b) {
        return room.shares[a]->ends.Size() > room.shares[b]->ends.Size();
    });
    RunJobs(shared, order.size(), [&](std::size_t j) { ChainShare(block, *room.shares[order[j]]); });
    return shared;
}

} // namespace

std::vector<ExportChain> ContourChainer::Chains(const ExportBlock& block, bool byLineType)
{
    ChainRoom& room = Room();
    Chain(block, byLineType, room);
    std::vector<ExportChain> result;
    for (std::size_t s = 0; s < room.used; ++s) {
        const ShareRoom& share = *room.shares[s];
        for (const int c : share.ordered) {
            const ChainLinks::Chain& linked = share.links.chains[static_cast<std::size_t>(c)];
            ExportChain chain;
            chain.line_type = linked.line_type;
            chain.text = linked.text;
            chain.start = linked.start;
            chain.end = linked.end;
            share.ForEachItem(linked, [&](int primitive, std::int16_t reverse) { chain.items.push_back({primitive, reverse}); });
            result.push_back(std::move(chain));
        }
    }
    return result;
}

void ContourChainer::Run(ExportBlock& block, int optimize, const std::map<int, int>& order)
{
    const bool byLineType = optimize == 2;
    ChainRoom& room = Room();
    const bool shared = Chain(block, byLineType, room);

    // Step 5: sort keys position·N + k; the position of an unlisted line type
    // is the table's size. Kept in 64 bits so that no large block can wrap
    // them. As k counts up along the walk, sorting by the key is sorting by
    // position and keeping the walk order within one: a count per position.
    // By line type a share is one line type, and without it every position
    // is the same, so the position is known per share.
    const auto n = static_cast<std::int64_t>(block.primitives.size());
    const auto unlisted = static_cast<std::int64_t>(byLineType ? order.size() : 0);
    const auto positionOf = [&](int lineType) {
        if (byLineType) {
            if (const auto found = order.find(lineType); found != order.end())
                return static_cast<std::int64_t>(found->second);
        }
        return unlisted;
    };
    std::vector<std::int64_t> positions;
    for (const auto& [lineType, position] : order)
        positions.push_back(byLineType ? position : unlisted);
    positions.push_back(unlisted);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    const auto rankOf = [&](std::int64_t position) {
        return static_cast<std::size_t>(std::lower_bound(positions.begin(), positions.end(), position) - positions.begin());
    };
    // Where each position's primitives begin in the block, then where each
    // share's do (the shares of one position follow each other in ascending
    // line type), and the k of each share's first primitive.
    std::vector<std::size_t> next(positions.size() + 1, 0);
    std::vector<std::int64_t> positionOfShare(room.used);
    for (std::size_t s = 0; s < room.used; ++s) {
        const BlockEnds& ends = room.shares[s]->ends;
        positionOfShare[s] = positionOf(ends.lineTypes.front());
        next[rankOf(positionOfShare[s]) + 1] += ends.Size();
    }
    for (std::size_t r = 1; r < next.size(); ++r)
        next[r] += next[r - 1];
    std::vector<std::size_t> shareAt(room.used);
    std::vector<std::int64_t> firstK(room.used);
    std::int64_t k = 0;
    for (std::size_t s = 0; s < room.used; ++s) {
        shareAt[s] = next[rankOf(positionOfShare[s])];
        next[rankOf(positionOfShare[s])] += room.shares[s]->ends.Size();
        firstK[s] = k;
        k += static_cast<std::int64_t>(room.shares[s]->ends.Size());
    }

    // The walk cut into parts of about equal numbers of primitives, a few
    // per thread, gathered side by side: each part writes its own places in
    // the block, known from the primitives walked before it. Not equal
    // ranges of one list (RunRanges): a part lies within one share's walk,
    // and its end is found from the primitives of the chains walked, not
    // from a count of chains.
    const std::size_t count = block.primitives.size();
    const std::size_t perPart = std::max<std::size_t>(1, count / (shared ? 4 * (platform::workers::Helpers() + 1) : 1));
    std::vector<GatherPart>& parts = room.parts;
    parts.clear();
    for (std::size_t s = 0; s < room.used; ++s) {
        const std::vector<std::size_t>& before = room.shares[s]->before;
        const std::size_t walked = before.size() - 1;
        for (std::size_t first = 0; first < walked;) {
            const auto cut = std::lower_bound(before.begin() + static_cast<std::ptrdiff_t>(first) + 1, before.end(), before[first] + perPart);
            const std::size_t last = std::min(walked, static_cast<std::size_t>(cut - before.begin()));
            parts.push_back({s, first, last});
            first = last;
        }
    }

    // The primitives gathered in walk order into the room's list. A large
    // block's list then becomes the room and the room's list the block's,
    // as long; a small block's is copied back, so that the room of a large
    // one stays. Primitives are plain data: each is copied whole, over what
    // the room held.
    std::vector<int>& sequence = room.sequence;
    std::vector<Placed>& placed = room.placed;
    platform::reserveInLargePages(sequence, count);
    platform::reserveInLargePages(placed, count);
    sequence.resize(count);
    placed.resize(count);
    std::vector<ExportPrimitive>& reordered = room.reordered;
    if (reordered.size() < count) {
        ReservePrimitives(reordered, count - reordered.size(), count);
        reordered.resize(count);
    }
    const ExportPrimitive* const from = block.primitives.data();
    RunJobs(shared, parts.size(), [&](std::size_t j) {
        const GatherPart& part = parts[j];
        const ShareRoom& share = *room.shares[part.share];
        const ChainLinks& links = share.links;
        const std::vector<int>& ordered = share.ordered;
        const std::int64_t position = positionOfShare[part.share];
        const std::size_t begin = shareAt[part.share] + share.before[part.first];
        std::size_t place = begin;
        std::int64_t key = firstK[part.share] + static_cast<std::int64_t>(share.before[part.first]);
        // Which primitive goes to each place, and what it gets there, along
        // the walk. The chains lie about memory in the walk's order: each is
        // fetched ahead, and a little later the links at both its ends (a
        // short chain, as most are, has few links between).
        constexpr std::size_t kChainAhead = 16;
        constexpr std::size_t kLinkAhead = 8;
        for (std::size_t o = part.first; o < part.last; ++o) {
            if (o + kChainAhead < part.last)
                __builtin_prefetch(&links.chains[static_cast<std::size_t>(ordered[o + kChainAhead])]);
            if (o + kLinkAhead < part.last)
                links.PrefetchEnds(links.chains[static_cast<std::size_t>(ordered[o + kLinkAhead])]);
            const ChainLinks::Chain& chain = links.chains[static_cast<std::size_t>(ordered[o])];
            share.ForEachItem(chain, [&](int primitive, std::int16_t reverse) {
                sequence[place] = primitive;
                placed[place++] = {static_cast<std::int32_t>(std::min<std::int64_t>(position * n + key++, INT32_MAX)), reverse};
            });
        }
        // The primitives copied to their places, each fetched a little ahead.
        constexpr std::size_t kAhead = 8;
        for (std::size_t at = begin; at < place; ++at) {
            if (at + kAhead < place) {
                const char* const ahead = reinterpret_cast<const char*>(from + sequence[at + kAhead]);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + sizeof(ExportPrimitive) - 1);
            }
            ExportPrimitive& p = reordered[at];
            p = from[sequence[at]];
            p.reverse = placed[at].reverse;
            p.sort_key = placed[at].key;
        }
    });
    if (shared) {
        reordered.resize(count);
        block.primitives.swap(reordered);
    } else {
        std::copy(reordered.begin(), reordered.begin() + static_cast<std::ptrdiff_t>(count), block.primitives.begin());
    }
}

} // namespace Export
