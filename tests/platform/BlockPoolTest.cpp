#include "platform/BlockPool.h"
#include "platform/PooledRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace bp = platform::blockpool;

namespace {

struct Live {
    unsigned char* p;
    std::size_t bytes;
    unsigned char tag;
};

bool Holds(const Live& l)
{
    for (std::size_t i = 0; i < l.bytes; ++i)
        if (l.p[i] != l.tag)
            return false;
    return true;
}

} // namespace

// Slots of every size class and larger requests, taken and given back in a
// random order: no two live objects share a byte, each is aligned for any
// object, and every block goes back once the objects are gone.
TEST(BlockPool, RandomTakesAndReleasesKeepObjectsApartAndReturnTheBlocks)
{
    const std::size_t before = bp::BlocksHeld();
    const std::size_t sizes[] = {0, 1, 8, 16, 17, 100, 192, 264, 511, 512, 513, 4000};
    std::mt19937 rng(35);
    std::vector<Live> live;
    unsigned char tag = 0;
    for (int step = 0; step < 40000; ++step) {
        if (live.empty() || rng() % 3 != 0) {
            const std::size_t bytes = sizes[rng() % std::size(sizes)];
            // One slot, or a run of up to 40 (as many as one block has).
            void* run[40];
            const std::size_t wanted = rng() % 4 == 0 ? 1 + rng() % std::size(run) : 0;
            const std::size_t got = wanted > 0 ? bp::AllocateRun(bytes, run, wanted) : 1;
            if (wanted == 0)
                run[0] = bp::Allocate(bytes);
            ASSERT_GE(got, 1u);
            ASSERT_LE(got, std::max<std::size_t>(wanted, 1));
            for (std::size_t k = 0; k < got; ++k) {
                auto* p = static_cast<unsigned char*>(run[k]);
                ASSERT_NE(p, nullptr);
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
                ++tag;
                std::memset(p, tag, bytes);
                live.push_back({p, bytes, tag});
            }
        } else {
            const std::size_t i = rng() % live.size();
            ASSERT_TRUE(Holds(live[i])) << "an object was overwritten by another";
            bp::Release(live[i].p, live[i].bytes);
            live[i] = live.back();
            live.pop_back();
        }
    }
    EXPECT_GT(bp::BlocksHeld(), before + 10); // thousands of objects live
    for (const Live& l : live) {
        ASSERT_TRUE(Holds(l)) << "an object was overwritten by another";
        bp::Release(l.p, l.bytes);
    }
    // No block stays with a size class once its objects are gone.
    EXPECT_LE(bp::BlocksHeld(), before);
    bp::Release(nullptr, 16); // ignored
}

namespace {

// A pooled class as the nodes are one.
struct Pooled {
    explicit Pooled(int v) : value(v) {}
    static void* operator new(std::size_t bytes) { return bp::AllocateObject(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { bp::ReleaseObject(p, bytes); }
    int value;
    char payload[100] = {};
};

} // namespace

// Objects made in runs are ordinary pooled objects: each is deleted on its
// own, in any order and after its maker is gone, and the slots a maker took
// but did not use go back with it, so no block stays behind.
TEST(BlockPool, ObjectsMadeInRunsAreDeletedOneByOne)
{
    const std::size_t before = bp::BlocksHeld();
    std::vector<std::unique_ptr<Pooled>> made;
    {
        bp::PooledRun<Pooled> run;
        for (int i = 0; i < 5000; ++i)
            made.push_back(run.Make(i));
        run.Release();
        made.push_back(run.Make(5000)); // a new run after a release
        made.push_back(std::make_unique<Pooled>(5001)); // one of its own among them
    }
    for (std::size_t i = 0; i < made.size(); ++i)
        ASSERT_EQ(made[i]->value, static_cast<int>(i));
    for (std::size_t i = 0; i < made.size(); i += 2)
        made[i].reset();
    made.clear();
    EXPECT_LE(bp::BlocksHeld(), before);
}

// A drawing closed gives its memory back: a class's blocks go when their
// objects do, whichever order they go in, and the chunks they came from go
// back to the system but one.
TEST(BlockPool, EmptiedBlocksGoBackToTheSystem)
{
    constexpr std::size_t kBytes = 272;
    const std::size_t before = bp::BlocksHeld();
    const std::size_t bytesBefore = bp::BytesHeld();
    std::vector<void*> objects;
    for (std::size_t i = 0; i < 100 * bp::kBlockBytes / kBytes; ++i)
        objects.push_back(bp::Allocate(kBytes));
    EXPECT_GE(bp::BlocksHeld(), before + 99);
    EXPECT_GE(bp::BytesHeld(), bytesBefore + 3 * bp::kChunkBytes);
    // Every other object first: no block empties yet.
    const std::size_t full = bp::BlocksHeld();
    for (std::size_t i = 0; i < objects.size(); i += 2)
        bp::Release(objects[i], kBytes);
    EXPECT_EQ(bp::BlocksHeld(), full);
    // Freed slots are taken again before a new block is made.
    std::vector<void*> again;
    for (std::size_t i = 0; i < objects.size(); i += 2)
        again.push_back(bp::Allocate(kBytes));
    EXPECT_EQ(bp::BlocksHeld(), full);
    for (void* p : again)
        bp::Release(p, kBytes);
    for (std::size_t i = 1; i < objects.size(); i += 2)
        bp::Release(objects[i], kBytes);
    EXPECT_LE(bp::BlocksHeld(), before);
    EXPECT_LE(bp::BytesHeld(), bytesBefore + bp::kChunkBytes);
}

// A large drawing's chunks: past the first few, each next chunk is taken
// ahead and its pages mapped in the background while the current ones fill.
// Its objects stay apart and keep their bytes, and once they are gone every
// chunk but one goes back.
TEST(BlockPool, ChunksMappedAheadHoldTheirObjectsAndGoBack)
{
    constexpr std::size_t kBytes = 496;
    const std::size_t bytesBefore = bp::BytesHeld();
    std::vector<Live> live;
    unsigned char tag = 0;
    for (std::size_t i = 0; i < 12 * bp::kChunkBytes / kBytes; ++i) {
        auto* p = static_cast<unsigned char*>(bp::Allocate(kBytes));
        std::memset(p, ++tag, kBytes);
        live.push_back({p, kBytes, tag});
    }
    EXPECT_GE(bp::BytesHeld(), bytesBefore + 11 * bp::kChunkBytes);
    for (const Live& l : live) {
        ASSERT_TRUE(Holds(l)) << "an object was overwritten by another";
        bp::Release(l.p, l.bytes);
    }
    EXPECT_LE(bp::BytesHeld(), bytesBefore + bp::kChunkBytes);
}

namespace {

constexpr std::size_t kRunBytes = 496;

// Slots of kRunBytes filling `chunks` chunks' worth of blocks, one after
// the other, as a bulk edit makes its objects.
std::vector<void*> Fill(std::size_t chunks)
{
    std::vector<void*> objects;
    const std::size_t perBlock = bp::kBlockBytes / kRunBytes - 1; // less the block's head
    for (std::size_t i = 0; i < chunks * (bp::kChunkBytes / bp::kBlockBytes) * perBlock; ++i)
        objects.push_back(bp::Allocate(kRunBytes));
    return objects;
}

void Empty(std::vector<void*>& objects, std::size_t from = 0)
{
    for (std::size_t i = from; i < objects.size(); ++i)
        bp::Release(objects[i], kRunBytes);
    objects.resize(from);
}

// The most the pool may hold with the blocks in use now: the chunks they
// fill (one more where they straddle a chunk's end) and as many idle.
std::size_t HeldBound()
{
    const std::size_t blocksPerChunk = bp::kChunkBytes / bp::kBlockBytes;
    const std::size_t inUse = (bp::BlocksHeld() + blocksPerChunk - 1) / blocksPerChunk + 1;
    return 2 * inUse * bp::kChunkBytes;
}

} // namespace

// A move of everything and its undo, over and over: the chunks the undo
// empties are kept and the next move fills them, so the pool asks the
// system for nothing more after the first round.
TEST(BlockPool, ChunksEmptiedBesideALargerLiveSetAreReused)
{
    std::vector<void*> drawing = Fill(10);
    std::vector<void*> moved = Fill(6);
    const std::size_t held = bp::BytesHeld();
    for (int round = 0; round < 3; ++round) {
        Empty(moved);
        EXPECT_EQ(bp::BytesHeld(), held) << "round " << round;
        moved = Fill(6);
        EXPECT_EQ(bp::BytesHeld(), held) << "round " << round;
    }
    Empty(moved);
    Empty(drawing);
    EXPECT_LE(bp::BytesHeld(), bp::kChunkBytes);
}

// Chunks kept idle never outnumber those in use: a large set given back
// beside a small live one leaves no more than twice the live memory, the
// idle chunks go back as the live ones empty, and with nothing live one
// chunk at most stays.
TEST(BlockPool, IdleChunksStayWithinTheLiveOnes)
{
    std::vector<void*> drawing = Fill(4);
    std::vector<void*> moved = Fill(12);
    EXPECT_GE(bp::BytesHeld(), 16 * bp::kChunkBytes);
    Empty(moved);
    EXPECT_LE(bp::BytesHeld(), HeldBound());
    EXPECT_LT(bp::BytesHeld(), 12 * bp::kChunkBytes);
    // The live chunks emptied one at a time, the last first.
    const std::size_t perChunk = drawing.size() / 4;
    for (std::size_t left = 3; left > 0; --left) {
        Empty(drawing, left * perChunk);
        EXPECT_LE(bp::BytesHeld(), HeldBound()) << left << " chunks live";
    }
    Empty(drawing);
    EXPECT_LE(bp::BytesHeld(), bp::kChunkBytes);
}

// Threads taking and giving back slots of the same classes at once never
// get the same slot: each object keeps the bytes its thread wrote.
TEST(BlockPool, ThreadsAtOnceKeepTheirObjectsApart)
{
    std::atomic<int> overwritten{0};
    auto work = [&overwritten](unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<Live> live;
        for (int step = 0; step < 20000; ++step) {
            if (live.size() < 200 && rng() % 3 != 0) {
                const std::size_t bytes = 16 + rng() % 4 * 80;
                auto* p = static_cast<unsigned char*>(bp::Allocate(bytes));
                const auto tag = static_cast<unsigned char>(seed * 16 + step % 16);
                std::memset(p, tag, bytes);
                live.push_back({p, bytes, tag});
            } else if (!live.empty()) {
                const std::size_t i = rng() % live.size();
                if (!Holds(live[i]))
                    ++overwritten;
                bp::Release(live[i].p, live[i].bytes);
                live[i] = live.back();
                live.pop_back();
            }
        }
        for (const Live& l : live) {
            if (!Holds(l))
                ++overwritten;
            bp::Release(l.p, l.bytes);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t <= 4; ++t)
        threads.emplace_back(work, t);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(overwritten.load(), 0);
}
