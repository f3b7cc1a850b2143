#pragma once
// A process-wide count of the changes to what a view shows of the drawings:
// a display list rebuilt, reset or given a new output mode, an element made,
// removed, marked for a new display list or selected differently. A view
// keeps its drawn buffer while the count stays the same; it never needs to
// know what changed, only that something did.
//
// A second count leaves the selection out: it moves with every change of the
// figures themselves, so that what is made from the figures alone (the
// figures a view copies, its pick grids) stays while only the selection
// changes (Select All on a large die).
#include <atomic>
#include <cstdint>

namespace display {

// The changes of the figures and those of the selection alone, counted
// apart so that each change is one increment; the change stamp is their sum.
inline std::atomic<std::uint64_t> figureChanges{1};
inline std::atomic<std::uint64_t> selectionChanges{0};

// While DeferredChanges live on a thread: how many, and which changes were
// noted under them.
constinit inline thread_local int deferring = 0;
constinit inline thread_local bool deferredChange = false;
constinit inline thread_local bool deferredFigureChange = false;
// While QuietChanges live on a thread: how many.
constinit inline thread_local int quiet = 0;

// Which changes noted on this thread count for nothing more now, as bits:
// none under QuietChanges, and under DeferredChanges one of its kind once
// one is held back. Kept apart from the counts above so that a note of a
// change tests this one byte alone: a drawing read or an import notes a
// few changes for each element it makes, all but the first counting for
// nothing.
inline constexpr unsigned char kFiguresSettled = 1;
inline constexpr unsigned char kSelectionSettled = 2;
constinit inline thread_local unsigned char settled = 0;

// The settled bits again from the counts and the changes held back.
inline void Resettle()
{
    if (quiet > 0)
        settled = kFiguresSettled | kSelectionSettled;
    else if (deferring > 0 && deferredFigureChange)
        settled = kFiguresSettled | kSelectionSettled;
    else if (deferring > 0 && deferredChange)
        settled = kSelectionSettled;
    else
        settled = 0;
}

// Moves with every change but those of the selection alone.
inline std::uint64_t FigureStamp()
{
    return figureChanges.load(std::memory_order_relaxed);
}

inline std::uint64_t ChangeStamp()
{
    return FigureStamp() + selectionChanges.load(std::memory_order_relaxed);
}

// A change of what is shown that leaves every figure as it was: an element
// selected or deselected.
inline void NoteSelectionChange()
{
    if (settled & kSelectionSettled)
        return;
    if (deferring > 0) {
        deferredChange = true;
        settled |= kSelectionSettled;
        return;
    }
    selectionChanges.fetch_add(1, std::memory_order_relaxed);
}

inline void NoteChange()
{
    if (settled & kFiguresSettled)
        return;
    if (deferring > 0) {
        deferredChange = true;
        deferredFigureChange = true;
        settled = kFiguresSettled | kSelectionSettled; // a figure change held back counts for any selection too
        return;
    }
    figureChanges.fetch_add(1, std::memory_order_relaxed);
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
        if (--deferring > 0)
            return;
        const bool any = deferredChange;
        const bool figures = deferredFigureChange;
        deferredChange = false;
        deferredFigureChange = false;
        Resettle();
        if (!any)
            return;
        if (figures)
            NoteChange();
        else
            NoteSelectionChange();
    }
    DeferredChanges(const DeferredChanges&) = delete;
    DeferredChanges& operator=(const DeferredChanges&) = delete;
};

// Work on this thread that makes again what the views hold already (an
// element's display list made on demand from figures a view has copied):
// the changes noted while one lives are not counted, so the views keep what
// they made from the figures.
class QuietChanges {
public:
    // Scopes nest, so the settled bits on leaving are those on entering:
    // kept, not worked out again, as an element whose figures are made on
    // demand opens one of these for each.
    QuietChanges() : before_(settled)
    {
        ++quiet;
        settled = kFiguresSettled | kSelectionSettled;
    }
    ~QuietChanges()
    {
        --quiet;
        settled = before_;
    }
    QuietChanges(const QuietChanges&) = delete;
    QuietChanges& operator=(const QuietChanges&) = delete;

private:
    unsigned char before_;
};

// A value whose every assignment counts as a change of what views show (an
// element's selection and display-dirty flags), noted by Note.
template <typename T, void (*Note)() = NoteChange>
class Stamped {
public:
    constexpr Stamped(T value) : value_(value) {} // NOLINT: stands for the plain value
    Stamped(const Stamped& other) : value_(other.value_) { Note(); }
    Stamped& operator=(const Stamped& other)
    {
        value_ = other.value_;
        Note();
        return *this;
    }
    Stamped& operator=(T value)
    {
        value_ = value;
        Note();
        return *this;
    }
    operator T() const { return value_; } // NOLINT: reads as the plain value

private:
    T value_;
};

} // namespace display
