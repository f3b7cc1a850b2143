#include "platform/PageWarmer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pw = platform::pagewarmer;

// Mapping a block's pages changes none of its bytes, whether they were
// written before the block was handed over or while it is being mapped, and
// blocks handed over one after another are each mapped before Wait returns.
TEST(PageWarmer, MappingLeavesTheBytesAsWritten)
{
    constexpr std::size_t kBytes = std::size_t{4} << 20;
    for (int round = 0; round < 3; ++round) {
        auto* block = static_cast<unsigned char*>(std::malloc(kBytes));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5A, kBytes / 2);
        pw::Start(block, kBytes); // false where the system cannot: the bytes are the same
        std::memset(block + kBytes / 2, 0xA5, kBytes / 2);
        pw::Wait();
        for (std::size_t i = 0; i < kBytes; i += 4093)
            ASSERT_EQ(block[i], i < kBytes / 2 ? 0x5A : 0xA5) << i;
        std::free(block);
    }
    EXPECT_FALSE(pw::Start(nullptr, kBytes));
}

#if defined(__linux__)
// The room of a vector starts a few bytes into a page: its pages are mapped
// all the same, the one it starts in too.
TEST(PageWarmer, ABlockNotStartingOnAPageIsMappedWhole)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t kPages = 8;
    void* const mapping = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto* const base = static_cast<unsigned char*>(mapping);
    if (!pw::Start(base + 16, kPages * page - 16)) {
        munmap(mapping, kPages * page);
        GTEST_SKIP() << "no warmer on this system";
    }
    pw::Wait();
    std::vector<unsigned char> resident(kPages);
    ASSERT_EQ(mincore(mapping, kPages * page, resident.data()), 0);
    for (std::size_t i = 0; i < kPages; ++i)
        EXPECT_TRUE(resident[i] & 1) << "page " << i;
    munmap(mapping, kPages * page);
}
#endif
