#pragma once
// Objects of one pooled class (platform/BlockPool.h) made one after the
// other, their memory taken from the pool in runs (AllocateObjectRun): one
// pool call, and one turn of its lock, for a run of objects instead of one
// per object, where a bulk edit or a file read makes hundreds of thousands
// of them in a row. Each object made is an ordinary pooled object of T,
// deleted on its own whenever and wherever (T's sized operator delete gives
// its slot back, as for one made by T's operator new), so its owner needs
// to know nothing of how it was made. The slots taken but not used go back
// to the pool when the maker is done (Release, or its end).
#include "platform/BlockPool.h"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace platform::blockpool {

template <class T>
class PooledRun {
    // The slot's size is sizeof(T): an object deleted through a base gives
    // back the size of its own class, which is T's only when no class
    // derives from T.
    static_assert(!std::has_virtual_destructor_v<T> || std::is_final_v<T>,
                  "the slot's size is sizeof(T): a class deleted through a base takes its own");

public:
    PooledRun() = default;
    ~PooledRun() { Release(); }
    PooledRun(const PooledRun&) = delete;
    PooledRun& operator=(const PooledRun&) = delete;

    // A new T made from the arguments in the next slot of the run.
    template <class... Args>
    std::unique_ptr<T> Make(Args&&... args)
    {
        if (next_ == count_) {
            count_ = AllocateObjectRun(sizeof(T), slots_.data(), slots_.size());
            next_ = 0;
        }
        // A constructor that throws leaves the slot in the run.
        std::unique_ptr<T> made(::new (slots_[next_]) T(std::forward<Args>(args)...));
        ++next_;
        return made;
    }
    // Gives the slots not used back to the pool.
    void Release() noexcept
    {
        for (std::size_t i = next_; i < count_; ++i)
            ReleaseObject(slots_[i], sizeof(T));
        next_ = count_ = 0;
    }

private:
    // Enough to make the lock's turn a small share of each object, few
    // enough that the slots left over at the end are nothing.
    static constexpr std::size_t kRun = 64;
    std::array<void*, kRun> slots_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

} // namespace platform::blockpool
