#pragma once
// Memory for a large lookup table that is read at random (a hash over
// hundreds of thousands of entries): a table of 2 MB or more is asked for in
// huge pages where the system gives them, so that its look-ups do not each
// miss the processor's address translation and filling it faults once per
// 2 MB, not once per 4 KB; a table of 8 MB or more is zeroed on two threads
// at once (platform/PageWarmer.h maps its back half). A table of 2 MB or
// more is mapped on its own in whole large pages (platform::mapLargePages,
// which counts it), a smaller one comes from the C heap.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

namespace largetable {
// At least `bytes` bytes, zeroed, aligned to a huge page when that large;
// throws std::bad_alloc when there is no memory.
void* Allocate(std::size_t bytes);
// Gives back what Allocate(bytes) returned.
void Release(void* p, std::size_t bytes) noexcept;
} // namespace largetable

// A fixed number of T (trivially copyable, and valid when all its bytes are
// zero), all zero at first.
template <class T>
class LargeTable {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    LargeTable() = default;
    explicit LargeTable(std::size_t size)
        : items_(static_cast<T*>(largetable::Allocate(size * sizeof(T)))), size_(size)
    {
    }
    ~LargeTable() { largetable::Release(items_, size_ * sizeof(T)); }
    LargeTable(LargeTable&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)), size_(std::exchange(other.size_, 0))
    {
    }
    LargeTable& operator=(LargeTable&& other) noexcept
    {
        std::swap(items_, other.items_);
        std::swap(size_, other.size_);
        return *this;
    }
    LargeTable(const LargeTable&) = delete;
    LargeTable& operator=(const LargeTable&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }

private:
    T* items_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace platform
