#pragma once
// A process-wide count of the changes to what a view shows of the drawings:
// a display list rebuilt, reset or given a new output mode, an element made,
// removed, marked for a new display list or selected differently. A view
// keeps its drawn buffer while the count stays the same; it never needs to
// know what changed, only that something did.
#include <atomic>
#include <cstdint>

namespace display {

inline std::atomic<std::uint64_t> changeStamp{1};

// While DeferredChanges live on a thread: how many, and whether a change
// was noted under them.
constinit inline thread_local int deferring = 0;
constinit inline thread_local bool deferredChange = false;

inline std::uint64_t ChangeStamp()
{
    return changeStamp.load(std::memory_order_relaxed);
}

inline void NoteChange()
{
    if (deferring > 0) {
        deferredChange = true;
        return;
    }
    changeStamp.fetch_add(1, std::memory_order_relaxed);
}

// A bulk change on this thread (a drawing loaded, an import's elements
// made): the changes noted while one lives count as one when the last one
// goes, instead of a locked increment for each; a view that draws in
// between draws again after.
class DeferredChanges {
public:
    DeferredChanges() { ++deferring; }
    ~DeferredChanges()
    {
        if (--deferring == 0 && deferredChange) {
            deferredChange = false;
            NoteChange();
        }
    }
    DeferredChanges(const DeferredChanges&) = delete;
    DeferredChanges& operator=(const DeferredChanges&) = delete;
};

// A value whose every assignment counts as a change of what views show (an
// element's selection and display-dirty flags).
template <typename T>
class Stamped {
public:
    constexpr Stamped(T value) : value_(value) {} // NOLINT: stands for the plain value
    Stamped(const Stamped& other) : value_(other.value_) { NoteChange(); }
    Stamped& operator=(const Stamped& other)
    {
        value_ = other.value_;
        NoteChange();
        return *this;
    }
    Stamped& operator=(T value)
    {
        value_ = value;
        NoteChange();
        return *this;
    }
    operator T() const { return value_; } // NOLINT: reads as the plain value

private:
    T value_;
};

} // namespace display
