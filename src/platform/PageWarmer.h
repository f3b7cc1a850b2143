#pragma once
// Mapping the pages of a block of fresh memory on a thread of its own while
// the caller goes on with other work: the block pool hands a new chunk over
// and fills the one before it, and by the time it takes the new chunk its
// pages are mapped, so the filling thread rarely waits for the system to
// give a page; a large table hands over the back half of itself while it
// zeroes the front half (platform/LargeTable.h). Mapping a page that is in use already changes nothing in it,
// so a block may be used while it is being mapped; its memory must stay
// allocated until Wait has returned.
//
// One block at a time is mapped: a block handed over while another is being
// mapped is not taken, and the caller never waits for the warmer. Neither
// is anything started where the system has no call to map pages ahead
// (Linux's MADV_POPULATE_WRITE), where no thread can be started, or once
// the program has begun to exit: the pages are then mapped as they are
// first touched, as without the warmer.
#include <cstddef>

namespace platform::pagewarmer {

// Starts mapping the block's pages (from the page it starts in, which
// need not be its own) in the background; false when nothing
// was started (another block is being mapped, or no warmer runs).
bool Start(void* data, std::size_t bytes);
// Returns once no block is being mapped.
void Wait();

} // namespace platform::pagewarmer
