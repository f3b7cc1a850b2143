#pragma once
// A hint for a large block of memory about to be filled: the system may back
// the whole 2 MB pages inside it with pages of that size, so that filling it
// takes a few page faults instead of thousands. Only the whole 2 MB pages
// inside the block are advised, and only where the system takes such hints
// (Linux); nothing elsewhere.
#include <cstddef>

namespace platform {

inline constexpr std::size_t kLargePageBytes = std::size_t{1} << 21;

void adviseLargePages(void* data, std::size_t bytes);

} // namespace platform
