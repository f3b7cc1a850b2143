#pragma once
// The segments linked at one end of an outline segment: a list of indices
// that holds its first few in place, so the one or two neighbours an end
// has in a figure take no allocation of their own. It behaves as a
// std::vector<int> does for what the builder asks of it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

class OutlineLinks {
public:
    using value_type = int;
    using iterator = int*;
    using const_iterator = const int*;
    using size_type = std::size_t;

    OutlineLinks() = default;
    OutlineLinks(std::initializer_list<int> items) { Append(items.begin(), items.end()); }
    OutlineLinks(const OutlineLinks& other) { Append(other.begin(), other.end()); }
    OutlineLinks(OutlineLinks&& other) noexcept { Take(other); }
    OutlineLinks& operator=(const OutlineLinks& other)
    {
        if (this != &other) {
            clear();
            Append(other.begin(), other.end());
        }
        return *this;
    }
    OutlineLinks& operator=(OutlineLinks&& other) noexcept
    {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    ~OutlineLinks() { Free(); }

    int* begin() { return data(); }
    int* end() { return data() + size_; }
    const int* begin() const { return data(); }
    const int* end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int& operator[](std::size_t i) { return data()[i]; }
    int operator[](std::size_t i) const { return data()[i]; }
    void clear() { size_ = 0; }
    void push_back(int k)
    {
        if (size_ == capacity_)
            Grow();
        data()[size_++] = k;
    }
    // Removes the items from first on to the end (erase(remove_if(...), end())).
    void erase(int* first, int* last)
    {
        const std::size_t tail = static_cast<std::size_t>(end() - last);
        std::copy(last, end(), first);
        size_ = static_cast<std::uint32_t>(static_cast<std::size_t>(first - begin()) + tail);
    }

    // Exchanges the items of the two lists.
    void swap(OutlineLinks& other) noexcept
    {
        OutlineLinks kept(std::move(*this));
        *this = std::move(other);
        other = std::move(kept);
    }

    friend bool operator==(const OutlineLinks& a, const OutlineLinks& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // A graph holds hundreds of thousands of segments, each with two lists:
    // the list is kept to 24 bytes, its items in place or, past four, on
    // the heap.
    static constexpr std::uint32_t kInPlace = 4;

    bool OnHeap() const { return capacity_ > kInPlace; }
    int* data() { return OnHeap() ? store_.heap : store_.inPlace; }
    const int* data() const { return OnHeap() ? store_.heap : store_.inPlace; }
    void Append(const int* first, const int* last)
    {
        for (; first != last; ++first)
            push_back(*first);
    }
    void Grow()
    {
        const std::uint32_t capacity = 2 * capacity_;
        int* grown = new int[capacity];
        std::copy(begin(), end(), grown);
        Free();
        store_.heap = grown;
        capacity_ = capacity;
    }
    void Free()
    {
        if (OnHeap())
            delete[] store_.heap;
        capacity_ = kInPlace;
    }
    // Takes the other's items and leaves it empty; this holds nothing on
    // the heap.
    void Take(OutlineLinks& other)
    {
        size_ = other.size_;
        capacity_ = other.capacity_;
        if (other.OnHeap())
            store_.heap = other.store_.heap;
        else
            std::copy(other.store_.inPlace, other.store_.inPlace + other.size_, store_.inPlace);
        other.size_ = 0;
        other.capacity_ = kInPlace;
    }

    union Store {
        int inPlace[kInPlace];
        int* heap;
    } store_{};
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlace;
};

static_assert(sizeof(OutlineLinks) == 24);

// Removes every item equal to k, as std::erase does for a vector.
inline void EraseLink(OutlineLinks& links, int k)
{
    links.erase(std::remove(links.begin(), links.end(), k), links.end());
}

// Removes every item the predicate holds for, as std::erase_if does.
template <typename Predicate>
void EraseLinksIf(OutlineLinks& links, Predicate pred)
{
    links.erase(std::remove_if(links.begin(), links.end(), pred), links.end());
}
