// The memory of the large record lists (dxf::recordpages in DxfBlock.h):
// fresh memory warmed while the reader fills it, and what an import gives
// back kept for the next one.
#include "exchange/dxf/DxfBlock.h"

#include "platform/LargePages.h"
#include "platform/PageWarmer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>

namespace dxf::recordpages {

namespace {

struct Memory {
    void* data = nullptr;
    std::size_t bytes = 0;
};

// An import has a few large lists at a time (lines, arcs, polylines,
// vertices, ...), each moved a few times while it grows: room for more
// than one import's worth of them is room enough.
constexpr std::size_t kSlots = 24;

struct Store {
    std::mutex lock;
    // Memory handed out (its size may exceed what was asked: it was kept
    // from a larger list) and memory kept, null where a slot is free.
    std::array<Memory, kSlots> lent{};
    std::array<Memory, kSlots> kept{};
    std::size_t keptBytes = 0;
};

Store& store()
{
    static Store s;
    return s;
}

// The list last handed to the warmer; the warmer holds one block at a time,
// so no other list of ours can be in its hands.
constinit std::atomic<void*> warmed{nullptr};

void Warm(void* data, std::size_t bytes)
{
    if (platform::pagewarmer::Start(data, bytes))
        warmed.store(data, std::memory_order_relaxed);
}

// Back to the system, once the warmer is done with it.
void Free(void* data) noexcept
{
    void* expected = data;
    if (warmed.compare_exchange_strong(expected, nullptr, std::memory_order_relaxed))
        platform::pagewarmer::Wait();
    ::operator delete(data);
}

Memory* FreeSlot(std::array<Memory, kSlots>& table)
{
    const auto it = std::find_if(table.begin(), table.end(), [](const Memory& m) { return m.data == nullptr; });
    return it != table.end() ? &*it : nullptr;
}

} // namespace

void* Take(std::size_t bytes)
{
    Store& s = store();
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        // The smallest kept memory that holds it.
        Memory* best = nullptr;
        for (Memory& m : s.kept) {
            if (m.data != nullptr && m.bytes >= bytes && (best == nullptr || m.bytes < best->bytes))
                best = &m;
        }
        if (Memory* lent = FreeSlot(s.lent); best != nullptr && lent != nullptr) {
            *lent = std::exchange(*best, Memory{});
            s.keptBytes -= lent->bytes;
            return lent->data;
        }
    }
    void* const data = ::operator new(bytes);
    if (bytes >= 2 * platform::kLargePageBytes)
        platform::adviseLargePages(data, bytes);
    if (bytes >= kWarmedBytes)
        Warm(data, bytes);
    return data;
}

void Give(void* data, std::size_t bytes) noexcept
{
    Store& s = store();
    std::array<void*, kSlots + 1> freed{};
    std::size_t count = 0;
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        for (Memory& m : s.lent) {
            if (m.data == data) {
                bytes = m.bytes;
                m = Memory{};
                break;
            }
        }
        // The larger memory is kept: a list's last size holds the next
        // import's list where the steps it grew through would not.
        Memory* slot = FreeSlot(s.kept);
        for (; bytes <= kKeptBytes;) {
            Memory* smallest = nullptr;
            for (Memory& m : s.kept) {
                if (m.data != nullptr && m.bytes < bytes && (smallest == nullptr || m.bytes < smallest->bytes))
                    smallest = &m;
            }
            if (slot != nullptr && s.keptBytes + bytes <= kKeptBytes)
                break;
            if (smallest == nullptr)
                break;
            freed[count++] = smallest->data;
            s.keptBytes -= smallest->bytes;
            *smallest = Memory{};
            slot = smallest;
        }
        if (slot != nullptr && s.keptBytes + bytes <= kKeptBytes) {
            *slot = {data, bytes};
            s.keptBytes += bytes;
            data = nullptr;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        Free(freed[i]);
    if (data != nullptr)
        Free(data);
}

} // namespace dxf::recordpages
