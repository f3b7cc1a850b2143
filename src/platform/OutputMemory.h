#pragma once
// How a test makes a save or an export run out of memory without taking the
// machine's: while the guard of SimulateOutputMemory lives, the output that
// a save or an export builds (a binary writer's bytes, an export stream's)
// fails as the allocator does, with std::bad_alloc, once it would grow past
// the limit. The output asks only where it grows, so without a guard the
// question costs nothing worth counting.
#include "platform/ScopedOverride.h"

#include <QtGlobal>

#include <optional>

namespace platform {

ScopedOverride<std::optional<qint64>> SimulateOutputMemory(qint64 bytes);

// Throws std::bad_alloc when a simulated limit is set and an output of
// `bytes` bytes would pass it.
void checkOutputRoom(qint64 bytes);

} // namespace platform
