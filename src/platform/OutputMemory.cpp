/*
 * Holds the optional output limit a test sets through SimulateOutputMemory's guard;
 * checkOutputRoom throws std::bad_alloc for sizes past it.
 */
#include "platform/OutputMemory.h"

#include <new>

namespace platform {
namespace {

constinit Current<std::optional<qint64>> g_outputLimit;

} // namespace

ScopedOverride<std::optional<qint64>> SimulateOutputMemory(qint64 bytes)
{
    return g_outputLimit.Override(bytes);
}

void checkOutputRoom(qint64 bytes)
{
    // A size exactly equal to the limit still passes.
    if (const std::optional<qint64>& limit = g_outputLimit.Get(); limit && bytes > *limit)
        throw std::bad_alloc();
}

} // namespace platform
