#include "element/Bridge.h"

#include "platform/BinaryStream.h"
#include "platform/BlockPool.h"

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
    // The bytes of a block with room for that many bridges.
    static std::size_t Bytes(int room) { return sizeof(Block) + static_cast<std::size_t>(room) * sizeof(Bridge); }
};

// From the block pool, as the elements that hold them: a drawing read gives
// a block to every rule with bridges, which the heap makes several times
// dearer.
BridgeList::Block* BridgeList::MakeBlock(int room, std::span<const Bridge> from)
{
    void* raw = platform::blockpool::AllocateObject(Block::Bytes(room));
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
        const int room = block_->room;
        block_->~Block();
        platform::blockpool::ReleaseObject(block_, Block::Bytes(room));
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

namespace {

// A bridge record's fields from its bytes; false, the reader failed, for a
// position or width that is not a number.
bool TakeBridge(platform::BinaryReader& in, const char* record, Bridge& bridge)
{
    using Reader = platform::BinaryReader;
    bridge.tag = Reader::int32At(record); // the padding after it is not read
    bridge.position = Reader::doubleAt(record + 8);
    bridge.width = Reader::doubleAt(record + 16);
    if (!std::isfinite(bridge.position) || !std::isfinite(bridge.width)) [[unlikely]] {
        in.fail(QStringLiteral("a bridge at a position or of a width that is not a number"));
        return false;
    }
    return true;
}

} // namespace

bool BridgeList::AppendRead(platform::BinaryReader& in, int32_t count)
{
    if (count <= 0)
        return in.ok();
    const int from = Count();
    const int kept = std::min(count, MaxCount - from);
    if (kept > 0)
        Own(from + kept);
    for (int32_t i = 0; i < count; ++i) {
        const char* record = in.take(RecordBytes, "a bridge");
        Bridge b;
        if (record == nullptr || !TakeBridge(in, record, b))
            return false;
        if (i < kept) {
            std::construct_at(block_->Items() + from + i, b);
            ++block_->count;
        }
    }
    return true;
}

double EvenBridgePosition(int i, int n, double width, double length)
{
    const double s = (length - n * width) / n;
    return i * s + s / 2 + i * width;
}
