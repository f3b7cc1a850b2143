#include "platform/BlockPool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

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
    bool listed = false;
};

constexpr std::size_t kHeadBytes = (sizeof(Block) + kGranule - 1) / kGranule * kGranule;

struct SizeClass {
    Block* open = nullptr; // blocks with a free slot, the one to take from first
};

struct Pool {
    std::mutex lock;
    SizeClass classes[kClasses];
    std::size_t blocks = 0;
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

void Link(SizeClass& c, Block* b)
{
    b->prev = nullptr;
    b->next = c.open;
    if (c.open)
        c.open->prev = b;
    c.open = b;
    b->listed = true;
}

void Unlink(SizeClass& c, Block* b)
{
    if (b->prev)
        b->prev->next = b->next;
    else
        c.open = b->next;
    if (b->next)
        b->next->prev = b->prev;
    b->prev = b->next = nullptr;
    b->listed = false;
}

Block* NewBlock(std::size_t slotBytes)
{
    void* memory = std::aligned_alloc(kBlockBytes, kBlockBytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    auto* b = new (memory) Block;
    b->slotBytes = slotBytes;
    b->capacity = (kBlockBytes - kHeadBytes) / slotBytes;
    POOL_POISON(SlotArea(b), kBlockBytes - kHeadBytes);
    ++pool.blocks;
    return b;
}

void FreeBlock(Block* b)
{
    POOL_UNPOISON(SlotArea(b), kBlockBytes - kHeadBytes);
    b->~Block();
    std::free(b);
    --pool.blocks;
}

} // namespace

void* Allocate(std::size_t bytes)
{
    if (bytes > kLargestSlot)
        return ::operator new(bytes);
    const std::size_t index = bytes == 0 ? 0 : (bytes - 1) / kGranule;
    const std::lock_guard<std::mutex> guard(pool.lock);
    SizeClass& c = pool.classes[index];
    Block* b = c.open;
    if (b == nullptr) {
        b = NewBlock((index + 1) * kGranule);
        Link(c, b);
    }
    void* p = nullptr;
    if (b->free != nullptr) {
        p = b->free;
        POOL_UNPOISON(p, sizeof(void*));
        b->free = *static_cast<void**>(p);
    } else {
        p = SlotArea(b) + b->carved * b->slotBytes;
        ++b->carved;
    }
    ++b->used;
    if (b->free == nullptr && b->carved == b->capacity)
        Unlink(c, b);
    POOL_UNPOISON(p, bytes);
    return p;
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
    const std::lock_guard<std::mutex> guard(pool.lock);
    SizeClass& c = pool.classes[index];
    Block* b = BlockOf(p);
    POOL_POISON(p, b->slotBytes);
    POOL_UNPOISON(p, sizeof(void*));
    *static_cast<void**>(p) = b->free;
    POOL_POISON(p, sizeof(void*));
    b->free = p;
    --b->used;
    if (!b->listed)
        Link(c, b);
    // An empty block goes back unless it is the only one of its class left
    // to take from.
    if (b->used == 0 && (c.open != b || b->next != nullptr)) {
        Unlink(c, b);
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

void ReleaseObject(void* p, std::size_t bytes) noexcept
{
#ifdef MORVEK_POOL_ASAN
    (void)bytes;
    ::operator delete(p);
#else
    Release(p, bytes);
#endif
}

std::size_t BlocksHeld()
{
    const std::lock_guard<std::mutex> guard(pool.lock);
    return pool.blocks;
}

} // namespace platform::blockpool
