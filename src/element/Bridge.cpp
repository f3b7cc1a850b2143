#include "element/Bridge.h"

#include "platform/BinaryStream.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <cmath>

// The bridges of a list and the lists sharing them: a count of references,
// the count of bridges and the room, then the bridges.
struct alignas(Bridge) BridgeList::Block {
    std::atomic<int> references{1};
    int count = 0;
    int room = 0;

    Bridge* Items() { return reinterpret_cast<Bridge*>(this + 1); }
};

BridgeList::Block* BridgeList::MakeBlock(int room, std::span<const Bridge> from)
{
    void* raw = ::operator new(sizeof(Block) + static_cast<std::size_t>(room) * sizeof(Bridge));
    Block* block = new (raw) Block;
    block->room = room;
    block->count = static_cast<int>(from.size());
    std::uninitialized_copy(from.begin(), from.end(), block->Items());
    return block;
}

void BridgeList::Release() noexcept
{
    if (block_ && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        static_assert(std::is_trivially_destructible_v<Bridge>);
        block_->~Block();
        ::operator delete(static_cast<void*>(block_));
    }
    block_ = nullptr;
}

void BridgeList::Own(int room)
{
    if (block_ && block_->room >= room && block_->references.load(std::memory_order_acquire) == 1)
        return;
    Block* own = MakeBlock(std::max(room, Count()), {begin(), end()});
    Release();
    block_ = own;
}

BridgeList::BridgeList(const BridgeList& other) noexcept
    : block_(other.block_)
{
    if (block_)
        block_->references.fetch_add(1, std::memory_order_relaxed);
}

BridgeList& BridgeList::operator=(const BridgeList& other) noexcept
{
    if (other.block_ != block_) {
        Release();
        block_ = other.block_;
        if (block_)
            block_->references.fetch_add(1, std::memory_order_relaxed);
    }
    return *this;
}

BridgeList::BridgeList(BridgeList&& other) noexcept
    : block_(std::exchange(other.block_, nullptr))
{
}

BridgeList& BridgeList::operator=(BridgeList&& other) noexcept
{
    if (&other != this) {
        Release();
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

BridgeList::~BridgeList()
{
    Release();
}

int BridgeList::Count() const
{
    return block_ ? block_->count : 0;
}

const Bridge* BridgeList::begin() const
{
    return block_ ? block_->Items() : nullptr;
}

std::span<Bridge> BridgeList::Edit()
{
    if (!block_)
        return {};
    Own(block_->count);
    return {block_->Items(), static_cast<std::size_t>(block_->count)};
}

void BridgeList::Clear()
{
    Release();
}

bool BridgeList::Append(const Bridge& bridge)
{
    const int count = Count();
    if (count >= MaxCount)
        return false;
    // Room for a few more at once, as most rules hold a few bridges.
    Own(count < (block_ ? block_->room : 0) ? count + 1 : std::min(MaxCount, std::max(4, 2 * count)));
    std::construct_at(block_->Items() + count, bridge);
    ++block_->count;
    return true;
}

void BridgeList::RemoveAt(int i)
{
    if (i < 0 || i >= Count())
        return;
    const std::span<Bridge> items = Edit();
    std::copy(items.begin() + i + 1, items.end(), items.begin() + i);
    --block_->count;
}

void BridgeList::Reverse()
{
    const std::span<Bridge> items = Edit();
    std::reverse(items.begin(), items.end());
}

void BridgeList::Normalize()
{
    // A list in order already stays as it is (and shared, when it is).
    bool ordered = true;
    for (int i = 0; ordered && i + 1 < Count(); ++i)
        ordered = (*this)[i].position <= (*this)[i + 1].position
                  && (*this)[i].width <= (*this)[i + 1].position - (*this)[i].position;
    if (ordered)
        return;
    const std::span<Bridge> items = Edit();
    // Stable insertion: the order std::stable_sort gives, without the
    // buffer it takes for every element read (most hold a few bridges).
    for (auto i = items.begin(); i != items.end(); ++i) {
        const Bridge moving = *i;
        auto j = i;
        for (; j != items.begin() && moving.position < (j - 1)->position; --j)
            *j = *(j - 1);
        *j = moving;
    }
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        Bridge& b = items[i];
        const double room = items[i + 1].position - b.position;
        if (b.width > room)
            b.width = room;
    }
}

bool ReadBridge(platform::BinaryReader& in, Bridge& bridge)
{
    bridge.tag = in.readInt32();
    (void)in.readInt32(); // padding of the tag
    bridge.position = in.readDouble();
    bridge.width = in.readDouble();
    if (!in.ok())
        return false;
    if (!std::isfinite(bridge.position) || !std::isfinite(bridge.width)) {
        in.fail(QStringLiteral("a bridge at a position or of a width that is not a number"));
        return false;
    }
    return true;
}

double EvenBridgePosition(int i, int n, double width, double length)
{
    const double s = (length - n * width) / n;
    return i * s + s / 2 + i * width;
}
