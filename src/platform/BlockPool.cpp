#include "platform/BlockPool.h"

#include "platform/BlockPoolAhead.h"
#include "platform/LargePages.h"
#include "platform/PageWarmer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define MORVEK_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVEK_POOL_ASAN 1
#endif
#endif

#ifdef MORVEK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform::blockpool {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = kLargestSlot / kGranule;
// Blocks come from the system in chunks of this many: one allocation (and
// one mapping) per 2 MB instead of one per block, and the alignment a
// block needs is paid once per chunk.
constexpr std::size_t kChunkBlocks = kChunkBytes / kBlockBytes;
constexpr std::size_t kSmallChunks = 4; // chunks a small drawing may leave untouched in part

struct Chunk;

// The pool's lock: held for a few dozen instructions at a time and nearly
// always free (a drawing's objects are made and deleted on one thread), so
// a flag is enough: no call into the system's mutex and no second atomic
// operation to give it back. A thread that finds it taken yields until it
// is free.
class SpinLock {
public:
    void lock() noexcept
    {
        while (held_.exchange(true, std::memory_order_acquire)) {
            while (held_.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void unlock() noexcept { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_{false};
};

// The head of a block, at its start; the block is aligned to its size, so a
// slot finds its block by masking its address. A slot that is free holds
// the next free slot of its block.
struct Block {
    Block* prev = nullptr; // among the blocks of its class with a free slot
    Block* next = nullptr;
    void* free = nullptr;  // slots given back
    std::size_t used = 0;  // slots handed out
    std::size_t carved = 0; // slots handed out at least once; the rest lies untouched after them
    std::size_t capacity = 0;
    std::size_t slotBytes = 0;
    Chunk* chunk = nullptr;
    bool listed = false;
};

constexpr std::size_t kHeadBytes = (sizeof(Block) + kGranule - 1) / kGranule * kGranule;

// A block given back to its chunk holds the next one given back.
struct SpareBlock {
    SpareBlock* next = nullptr;
};

// Blocks are carved from a chunk in address order; a block given back is
// taken again before an untouched one.
struct Chunk {
    char* base = nullptr;
    Chunk* prev = nullptr; // among the chunks with a block to give
    Chunk* next = nullptr;
    SpareBlock* spare = nullptr;
    std::size_t carved = 0; // blocks handed out at least once
    std::size_t inUse = 0;  // blocks serving a size class now
    bool listed = false;
};

struct SizeClass {
    Block* open = nullptr; // blocks with a free slot, the one to take from first
};

struct Pool {
    SpinLock lock;
    SizeClass classes[kClasses];
    Chunk* open = nullptr;   // chunks with a block in use and a block to give, the one to take from first
    // Chunks without a block in use, kept for the next blocks needed: the
    // one emptied last first (its pages are the likeliest still in the
    // caches), the one emptied longest ago last, the first to go back.
    Chunk* idle = nullptr;
    Chunk* idleOldest = nullptr;
    std::size_t idleChunks = 0;
    // A large drawing's next chunk, its pages mapped in the background
    // (platform/PageWarmer.h) while the chunks before it fill; it counts as
    // a chunk kept idle.
    char* ahead = nullptr;
    bool aheadWarmed = false; // its pages are being mapped or are mapped
    // New chunks still to be taken ahead although the pool is small (Expect).
    std::size_t expected = 0;
    std::size_t blocks = 0;
    std::size_t chunks = 0; // idle ones included
};

constinit Pool pool;

char* SlotArea(Block* b)
{
    return reinterpret_cast<char*>(b) + kHeadBytes;
}

Block* BlockOf(void* p)
{
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kBlockBytes} - 1));
}

// The open lists of size classes and of chunks, doubly linked through
// their prev and next.
template <class T>
void Link(T*& head, T* item)
{
    item->prev = nullptr;
    item->next = head;
    if (head)
        head->prev = item;
    head = item;
    item->listed = true;
}

template <class T>
void Unlink(T*& head, T* item)
{
    if (item->prev)
        item->prev->next = item->next;
    else
        head = item->next;
    if (item->next)
        item->next->prev = item->prev;
    item->prev = item->next = nullptr;
    item->listed = false;
}

// A chunk is one large page, mapped on its own and advised to come as one:
// its memory then comes with one page fault, not one for every 4 KB, and
// takes no more address space than its size.
char* ChunkMemory()
{
    return static_cast<char*>(mapLargePages(kChunkBytes));
}

// The next chunk taken now, its pages mapped in the background.
void TakeAhead()
{
    pool.ahead = ChunkMemory(); // none when the system has no more: the next chunk asks again
    pool.aheadWarmed = pool.ahead != nullptr && pagewarmer::Start(pool.ahead, kChunkBytes);
}

Chunk* NewChunk()
{
    auto chunk = std::make_unique<Chunk>();
    // Past the first few chunks the pool serves a large drawing that fills
    // them: their pages are mapped before use instead of one fault each (a
    // hint; a system without it maps them as they are touched), the next
    // chunk's in the background while this one fills.
    const bool large = pool.chunks >= kSmallChunks || pool.expected > 0;
    if (pool.expected > 0)
        --pool.expected;
    bool mapped = false;
    if (large && pool.ahead != nullptr) {
        pagewarmer::Wait(); // the warmer is done with it
        chunk->base = std::exchange(pool.ahead, nullptr);
        mapped = pool.aheadWarmed;
    } else {
        chunk->base = ChunkMemory();
    }
    if (chunk->base == nullptr)
        throw std::bad_alloc();
    if (large && !mapped)
        populatePages(chunk->base, kChunkBytes);
    if (large)
        TakeAhead();
    POOL_POISON(chunk->base, kChunkBytes);
    ++pool.chunks;
    return chunk.release();
}

void FreeChunk(Chunk* chunk)
{
    POOL_UNPOISON(chunk->base, kChunkBytes);
    unmapLargePages(chunk->base, kChunkBytes);
    delete chunk;
    --pool.chunks;
}

// The chunk emptied last, for a block to be taken from.
Chunk* TakeIdleChunk()
{
    Chunk* chunk = pool.idle;
    if (chunk == pool.idleOldest)
        pool.idleOldest = nullptr;
    Unlink(pool.idle, chunk);
    --pool.idleChunks;
    return chunk;
}

// Chunks emptied are kept for the next blocks needed rather than given back
// and faulted in again: a drawing whose objects come and go in bulk (a move
// of everything and its undo) then runs in the memory it had. They are kept
// as long as the chunks kept idle (the one taken ahead among them) are no
// more than those in use, so the pool never holds more than twice what is
// live, and one at least, so closing a drawing gives back all but one.
void KeepIdle(Chunk* chunk)
{
    Link(pool.idle, chunk);
    if (pool.idleOldest == nullptr)
        pool.idleOldest = chunk;
    ++pool.idleChunks;
    const std::size_t inUse = pool.chunks - pool.idleChunks;
    const std::size_t ahead = pool.ahead != nullptr ? 1 : 0;
    while (pool.idleChunks > 0 && pool.idleChunks + ahead > std::max<std::size_t>(inUse, 1)) {
        Chunk* oldest = pool.idleOldest;
        pool.idleOldest = oldest->prev;
        Unlink(pool.idle, oldest);
        --pool.idleChunks;
        FreeChunk(oldest);
    }
}

// A block for a size class: one given back first, then an untouched one,
// from the first chunk that has either; a new chunk when none has.
Block* NewBlock(std::size_t slotBytes)
{
    if (pool.open == nullptr)
        Link(pool.open, pool.idle != nullptr ? TakeIdleChunk() : NewChunk());
    Chunk* chunk = pool.open;
    void* memory = nullptr;
    if (chunk->spare != nullptr) {
        memory = chunk->spare;
        POOL_UNPOISON(memory, sizeof(SpareBlock));
        chunk->spare = chunk->spare->next;
    } else {
        memory = chunk->base + chunk->carved * kBlockBytes;
        ++chunk->carved;
    }
    ++chunk->inUse;
    if (chunk->spare == nullptr && chunk->carved == kChunkBlocks)
        Unlink(pool.open, chunk);
    POOL_UNPOISON(memory, kHeadBytes);
    auto* b = new (memory) Block;
    b->slotBytes = slotBytes;
    b->capacity = (kBlockBytes - kHeadBytes) / slotBytes;
    b->chunk = chunk;
    ++pool.blocks;
    return b;
}

// An emptied block goes back to its chunk; a chunk with no block in use is
// kept idle or goes back to the system (KeepIdle).
void FreeBlock(Block* b)
{
    Chunk* chunk = b->chunk;
    b->~Block();
    auto* spare = new (b) SpareBlock{chunk->spare};
    chunk->spare = spare;
    POOL_POISON(reinterpret_cast<char*>(b) + sizeof(SpareBlock), kBlockBytes - sizeof(SpareBlock));
    --pool.blocks;
    if (!chunk->listed)
        Link(pool.open, chunk);
    if (--chunk->inUse > 0)
        return;
    Unlink(pool.open, chunk);
    KeepIdle(chunk);
}

// Up to count slots of the size class of `bytes` from the block taken from
// first (a new one when none has a free slot), under the lock: the slots
// given back first, then untouched ones carved in address order, which a
// run of objects then fills one after the other. Stops where the block is
// full, so a run costs one block's bookkeeping.
std::size_t TakeSlots(std::size_t bytes, void** out, std::size_t count)
{
    const std::size_t index = bytes == 0 ? 0 : (bytes - 1) / kGranule;
    SizeClass& c = pool.classes[index];
    Block* b = c.open;
    if (b == nullptr) {
        b = NewBlock((index + 1) * kGranule);
        Link(c.open, b);
    }
    std::size_t taken = 0;
    while (taken < count && b->free != nullptr) {
        void* p = b->free;
        POOL_UNPOISON(p, sizeof(void*));
        b->free = *static_cast<void**>(p);
        POOL_UNPOISON(p, bytes);
        out[taken++] = p;
    }
    while (taken < count && b->carved < b->capacity) {
        void* p = SlotArea(b) + b->carved * b->slotBytes;
        ++b->carved;
        POOL_UNPOISON(p, bytes);
        out[taken++] = p;
    }
    b->used += taken;
    if (b->free == nullptr && b->carved == b->capacity)
        Unlink(c.open, b);
    return taken;
}

} // namespace

void* Allocate(std::size_t bytes)
{
    if (bytes > kLargestSlot)
        return ::operator new(bytes);
    const std::lock_guard<SpinLock> guard(pool.lock);
    void* p = nullptr;
    (void)TakeSlots(bytes, &p, 1);
    return p;
}

std::size_t AllocateRun(std::size_t bytes, void** out, std::size_t count)
{
    if (count == 0)
        return 0;
    if (bytes > kLargestSlot) {
        out[0] = ::operator new(bytes);
        return 1;
    }
    const std::lock_guard<SpinLock> guard(pool.lock);
    return TakeSlots(bytes, out, count);
}

void Release(void* p, std::size_t bytes) noexcept
{
    if (p == nullptr)
        return;
    if (bytes > kLargestSlot) {
        ::operator delete(p);
        return;
    }
    const std::size_t index = bytes == 0 ? 0 : (bytes - 1) / kGranule;
    const std::lock_guard<SpinLock> guard(pool.lock);
    SizeClass& c = pool.classes[index];
    Block* b = BlockOf(p);
    POOL_POISON(p, b->slotBytes);
    POOL_UNPOISON(p, sizeof(void*));
    *static_cast<void**>(p) = b->free;
    POOL_POISON(p, sizeof(void*));
    b->free = p;
    --b->used;
    if (!b->listed)
        Link(c.open, b);
    // An empty block goes back to its chunk, where the next class to need a
    // block takes it without asking the system.
    if (b->used == 0) {
        Unlink(c.open, b);
        FreeBlock(b);
    }
}

void* AllocateObject(std::size_t bytes)
{
#ifdef MORVEK_POOL_ASAN
    return ::operator new(bytes);
#else
    return Allocate(bytes);
#endif
}

std::size_t AllocateObjectRun(std::size_t bytes, void** out, std::size_t count)
{
#ifdef MORVEK_POOL_ASAN
    if (count == 0)
        return 0;
    out[0] = ::operator new(bytes);
    return 1;
#else
    return AllocateRun(bytes, out, count);
#endif
}

void ReleaseObject(void* p, std::size_t bytes) noexcept
{
#ifdef MORVEK_POOL_ASAN
    (void)bytes;
    ::operator delete(p);
#else
    Release(p, bytes);
#endif
}

void Expect(std::size_t bytes)
{
    const std::size_t chunks = (bytes + kChunkBytes - 1) / kChunkBytes;
    if (chunks <= kSmallChunks)
        return;
    const std::lock_guard<SpinLock> guard(pool.lock);
    // Past the first few the pool takes its chunks ahead anyway.
    pool.expected = pool.chunks < kSmallChunks ? kSmallChunks - pool.chunks : 0;
    if (pool.ahead == nullptr)
        TakeAhead();
}

std::size_t BlocksHeld()
{
    const std::lock_guard<SpinLock> guard(pool.lock);
    return pool.blocks;
}

std::size_t BytesHeld()
{
    const std::lock_guard<SpinLock> guard(pool.lock);
    return (pool.chunks + (pool.ahead != nullptr ? 1 : 0)) * kChunkBytes;
}

} // namespace platform::blockpool
