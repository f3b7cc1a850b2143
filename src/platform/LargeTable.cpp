#include "platform/LargeTable.h"

#include "platform/LargePages.h"

#include <cstdlib>

namespace platform::largetable {

void* Allocate(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    const bool huge = bytes >= kLargePageBytes;
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t alignment = huge ? kLargePageBytes : alignof(std::max_align_t);
    const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    void* p = std::aligned_alloc(alignment, rounded);
    if (p == nullptr)
        throw std::bad_alloc();
    if (huge)
        adviseLargePages(p, rounded); // a hint: without it the table works the same
    std::memset(p, 0, bytes);
    return p;
}

void Release(void* p) noexcept
{
    std::free(p);
}

} // namespace platform::largetable
