#include "platform/LargeTable.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform::largetable {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
} // namespace

void* Allocate(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    const bool huge = bytes >= kHugePage;
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t alignment = huge ? kHugePage : alignof(std::max_align_t);
    const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    void* p = std::aligned_alloc(alignment, rounded);
    if (p == nullptr)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (huge)
        (void)madvise(p, rounded, MADV_HUGEPAGE); // a hint: without it the table works the same
#endif
    std::memset(p, 0, bytes);
    return p;
}

void Release(void* p) noexcept
{
    std::free(p);
}

} // namespace platform::largetable
