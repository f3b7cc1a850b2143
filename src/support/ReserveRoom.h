#pragma once
// Room in a vector for `need` items, with an eighth more when it has to grow
// for them. A table filled to the size a file gave (a drawing's elements,
// its nodes) then takes the first items added after it without moving all
// it holds into fresh memory. Room that is never used is never touched, so
// the process does not hold it.
#include <cstddef>
#include <vector>

namespace support {

// `need` items and an eighth more: the room a table keeps for what is added
// after it was read.
constexpr std::size_t WithRoom(std::size_t need)
{
    return need + need / 8;
}

template <class T, class Allocator>
void ReserveRoom(std::vector<T, Allocator>& items, std::size_t need)
{
    if (need > items.capacity())
        items.reserve(WithRoom(need));
}

} // namespace support
