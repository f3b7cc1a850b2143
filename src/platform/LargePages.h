#pragma once
// A hint for a large block of memory about to be filled: the system may back
// the whole 2 MB pages inside it with pages of that size, so that filling it
// takes a few page faults instead of thousands. Only where the system takes
// such hints (Linux); nothing elsewhere, and nothing for a block under 4 MB.
#include <cstddef>

namespace platform {

void adviseLargePages(void* data, std::size_t bytes);

} // namespace platform
