#pragma once
// Memory for the many small objects of a large drawing (its elements and
// nodes): slots of one size class (multiples of 16 bytes up to kLargestSlot)
// carved from 64 KB blocks instead of one heap allocation each. Blocks come
// from the system in 2 MB chunks (one allocation per 32 blocks, each chunk
// advised to come as one large page). Every slot is given back on its own,
// so each object stays individually deletable; a
// block whose slots are all free goes back to its chunk for any size class
// to take. A chunk without a block in use is kept idle for the next blocks
// needed (the one emptied last taken first) as long as the chunks kept idle
// are no more than those in use, one at least; past that the one emptied
// longest ago goes back to the system at once. So a drawing whose objects
// come and go in bulk (a move of everything, its undo) reuses the memory it
// had instead of faulting fresh pages in, the pool never holds more than
// twice what is live, and closing a drawing returns all but one chunk.
// Past the first few chunks a large drawing's next chunk is taken ahead and
// its pages mapped on a thread of its own (platform/PageWarmer.h) while the
// current ones fill; it counts as a chunk kept idle. Larger requests go to
// the global operator new. Safe to use from any thread.
//
// A class takes its objects from the pool by declaring
//     static void* operator new(std::size_t bytes) { return platform::blockpool::AllocateObject(bytes); }
//     static void operator delete(void* p, std::size_t bytes) noexcept { platform::blockpool::ReleaseObject(p, bytes); }
// in its base: with a virtual destructor the sized delete gets the size of
// the object's own class, which is the size its new was given.
#include <cstddef>

namespace platform::blockpool {

inline constexpr std::size_t kLargestSlot = 512;
inline constexpr std::size_t kBlockBytes = 64 * 1024;
inline constexpr std::size_t kChunkBytes = 32 * kBlockBytes;

// At least `bytes` bytes aligned for any object; throws std::bad_alloc when
// the system has no memory left.
void* Allocate(std::size_t bytes);
// Memory for a run of objects made one after the other (the nodes a
// transform of the selection gives it, those of a drawing read): up to
// `count` slots for `bytes` each, written to out, under one lock instead of
// one per object; at least one, fewer where the block they come from is
// full (one when bytes exceeds kLargestSlot). Each slot is given back on its
// own, by Release(p, bytes), as if Allocate(bytes) had returned it.
std::size_t AllocateRun(std::size_t bytes, void** out, std::size_t count);
// Gives back what Allocate(bytes) returned (null is ignored).
void Release(void* p, std::size_t bytes) noexcept;
// What a class's operator new and delete call: the pool, except in a build
// under the address sanitizer, where each object comes from the heap so that
// the leak checker sees every element and node a test leaks (the pool's own
// tests call Allocate and Release directly).
void* AllocateObject(std::size_t bytes);
std::size_t AllocateObjectRun(std::size_t bytes, void** out, std::size_t count);
void ReleaseObject(void* p, std::size_t bytes) noexcept;
// The blocks serving a size class now.
std::size_t BlocksHeld();
// The bytes of the chunks the pool holds from the system now.
std::size_t BytesHeld();

} // namespace platform::blockpool
