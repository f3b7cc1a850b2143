#pragma once
// A hint for a large block of memory about to be filled: the system may back
// the whole 2 MB pages inside it with pages of that size, so that filling it
// takes a few page faults instead of thousands. Only the whole 2 MB pages
// inside the block are advised, and only where the system takes such hints
// (Linux); nothing elsewhere.
// A block of such pages of its own comes from mapLargePages.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace platform {

inline constexpr std::size_t kLargePageBytes = std::size_t{1} << 21;

void adviseLargePages(void* data, std::size_t bytes);

// Maps the pages of a block about to be filled in one call, instead of one
// page fault for each as it is first written (a hint: a system without such
// a call maps them as they are touched).
void populatePages(void* data, std::size_t bytes);

// Room for at least `size` items in the vector. New room of two large pages
// or more is advised to come in large pages, and the pages of the first
// `filled` items of new room (those about to be written) are mapped in one
// call, so that a large working array filled for the first time takes a few
// page faults, or none, instead of one for every 4 KB, each of which costs
// many times the writes that fill its page. Room the vector has already is
// left as it is, and so are its items: those it held before move into the
// new room after it is advised and mapped, so that a vector grown in bulk
// (a table that doubles) fills large pages too and not fresh small ones.
template <class T, class Allocator>
void reserveInLargePages(std::vector<T, Allocator>& items, std::size_t size, std::size_t filled)
{
    if (items.capacity() >= size)
        return;
    std::vector<T, Allocator> room;
    room.reserve(size);
    const std::size_t bytes = room.capacity() * sizeof(T);
    if (bytes >= 2 * kLargePageBytes)
        adviseLargePages(room.data(), bytes);
    populatePages(room.data(), std::min(std::max(filled, items.size()), room.capacity()) * sizeof(T));
    room.insert(room.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    items.swap(room);
}
// The same for room that is filled whole.
template <class T, class Allocator>
void reserveInLargePages(std::vector<T, Allocator>& items, std::size_t size)
{
    reserveInLargePages(items, size, size);
}

// Gives the pages wholly inside the block back to the system: the memory
// stays where it is and reads as zeros afterwards, for a block of which that
// part will not be read again (a file's bytes a reader has gone past). Only
// where the system has such a call (Linux); nothing elsewhere.
void releasePages(void* data, std::size_t bytes);

// Memory of `bytes` bytes (a multiple of kLargePageBytes) aligned to a large
// page and advised to come in large pages, zero when first read; null when
// the system has none. On Linux it is mapped on its own, the unaligned
// head and tail of a wider mapping given back, so it takes no more address
// space than it holds; elsewhere it comes from aligned_alloc. Give it back
// with unmapLargePages and the same size.
void* mapLargePages(std::size_t bytes);
void unmapLargePages(void* data, std::size_t bytes) noexcept;
// The bytes mapLargePages has handed out and not been given back.
std::size_t largePagesMapped();

// The allocator of a vector that may grow large (LargeVector): room of
// half a large page or more is mapped on its own in whole large pages
// (mapLargePages), so that filling it faults once for every 2 MB from its
// first byte to its last. Room from the C heap starts and ends inside a
// large page, and the parts of it outside the whole large pages fault in
// 4 KB at a time, a few hundred faults at each end. Smaller room comes
// from the C heap.
template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    explicit LargePageAllocator(const LargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (!Mapped(bytes))
            return std::allocator<T>().allocate(count);
        void* const data = mapLargePages(Rounded(bytes));
        if (data == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(data);
    }
    void deallocate(T* data, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (!Mapped(bytes))
            std::allocator<T>().deallocate(data, count);
        else
            unmapLargePages(data, Rounded(bytes));
    }

    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }

private:
    static bool Mapped(std::size_t bytes) { return bytes >= kLargePageBytes / 2; }
    static std::size_t Rounded(std::size_t bytes) { return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1); }
};

template <class T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

} // namespace platform
