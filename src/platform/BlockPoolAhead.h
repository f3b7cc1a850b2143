#pragma once
// Telling the block pool (platform/BlockPool.h) ahead of time how much a
// bulk of objects about to be made will take, where the caller knows (an
// import that has counted its figures): when they fill more than the first
// few chunks, the chunks are taken ahead and their pages mapped on the page
// warmer's thread (platform/PageWarmer.h) from the next one on, as for a
// drawing that is large already, instead of each of the first faulting its
// pages in on the caller's thread as it is first written. The first is
// started at once. A smaller bulk changes nothing, nor does anything else.
#include <cstddef>

namespace platform::blockpool {

void Expect(std::size_t bytes);

} // namespace platform::blockpool
