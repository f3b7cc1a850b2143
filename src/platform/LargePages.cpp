/*
 * Thin wrappers over madvise on Linux advise huge pages, map pages ahead of use and give pages
 * back; elsewhere these hints do nothing. mapLargePages hands out blocks aligned to a large page,
 * and an atomic tally counts the bytes handed out and not yet returned through unmapLargePages.
 */
#include "platform/LargePages.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

#if defined(__linux__)
namespace {
// Gives `advice` for the whole pages of `pageBytes` that lie inside the span.
void adviseWholePages(void* data, std::size_t bytes, std::uintptr_t pageBytes, int advice)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // first rounds the start up and last rounds the end down, so only whole pages are advised:
    // begin 0x1000 with 0x400000 bytes gives just 0x200000 to 0x400000.
    const std::uintptr_t first = (begin + pageBytes - 1) & ~(pageBytes - 1);
    const std::uintptr_t last = (begin + bytes) & ~(pageBytes - 1);
    // A span that holds no whole page gives no call.
    if (last > first)
        (void)madvise(reinterpret_cast<void*>(first), last - first, advice);
}
} // namespace
#endif

void adviseLargePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    adviseWholePages(data, bytes, kLargePageBytes, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void populatePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    // The start is rounded down to its 4 KB page, as madvise needs a page-aligned address, so the
    // page holding the first byte is mapped too.
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(kPage - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    if (bytes > 0)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

void releasePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    // Only whole 4 KB pages are released, so bytes sharing an edge page with other data keep their
    // contents.
    adviseWholePages(data, bytes, 4096, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
#endif
}

namespace {
constinit std::atomic<std::size_t> mapped{0};
} // namespace

void* mapLargePages(std::size_t bytes)
{
#if defined(__linux__)
    // A mapping one large page wider holds an aligned block of the size;
    // the pieces before and after it go back at once.
    const std::size_t wide = bytes + kLargePageBytes;
    void* const raw = mmap(nullptr, wide, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    // The mapping is one large page wider, so aligned plus bytes always fits inside it; with raw 1
    // MB past a 2 MB boundary, 1 MB goes back from the head and 1 MB from the tail.
    const std::uintptr_t aligned = (begin + kLargePageBytes - 1) & ~std::uintptr_t{kLargePageBytes - 1};
    if (aligned > begin)
        (void)munmap(raw, aligned - begin);
    const std::uintptr_t tail = aligned + bytes;
    if (begin + wide > tail)
        (void)munmap(reinterpret_cast<void*>(tail), begin + wide - tail);
    void* const data = reinterpret_cast<void*>(aligned);
#else
    void* const data = std::aligned_alloc(kLargePageBytes, bytes);
    if (data == nullptr)
        return nullptr;
#endif
    adviseLargePages(data, bytes);
    // Relaxed order is enough because the tally is read on its own and orders no other memory.
    mapped.fetch_add(bytes, std::memory_order_relaxed);
    return data;
}

void unmapLargePages(void* data, std::size_t bytes) noexcept
{
    // A null block is ignored and leaves the tally unchanged.
    if (data == nullptr)
        return;
#if defined(__linux__)
    (void)munmap(data, bytes);
#else
    std::free(data);
#endif
    mapped.fetch_sub(bytes, std::memory_order_relaxed);
}

std::size_t largePagesMapped()
{
    return mapped.load(std::memory_order_relaxed);
}

} // namespace platform
