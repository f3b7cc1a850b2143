#include "platform/LargeTable.h"

#include "platform/LargePages.h"
#include "platform/PageWarmer.h"

#include <cstdlib>

namespace platform::largetable {

namespace {

// Zeroes a new table. A large one is shared with the page warmer: it maps
// the back half's pages while this thread zeroes the front half, so that
// the system clears the fresh pages on two threads at once, and the back
// half then zeroes without a fault. Where the warmer starts nothing this
// thread zeroes it all.
void Zero(char* table, std::size_t bytes)
{
    constexpr std::size_t kShared = 4 * kLargePageBytes;
    if (bytes < kShared) {
        std::memset(table, 0, bytes);
        return;
    }
    const std::size_t front = bytes / 2 / kLargePageBytes * kLargePageBytes;
    char* const back = table + front;
    pagewarmer::Wait(); // a pool chunk it may be mapping is done soon
    const bool shared = pagewarmer::Start(back, bytes - front);
    std::memset(table, 0, front);
    if (shared)
        pagewarmer::Wait();
    std::memset(back, 0, bytes - front);
}

std::size_t Rounded(std::size_t bytes)
{
    return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

} // namespace

void* Allocate(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void* p = nullptr;
    if (bytes >= kLargePageBytes) {
        // Its own mapping, in whole large pages.
        p = mapLargePages(Rounded(bytes));
    } else {
        // aligned_alloc wants a multiple of the alignment.
        constexpr std::size_t alignment = alignof(std::max_align_t);
        p = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    }
    if (p == nullptr)
        throw std::bad_alloc();
    Zero(static_cast<char*>(p), bytes);
    return p;
}

void Release(void* p, std::size_t bytes) noexcept
{
    if (bytes >= kLargePageBytes)
        unmapLargePages(p, Rounded(bytes));
    else
        std::free(p);
}

} // namespace platform::largetable
