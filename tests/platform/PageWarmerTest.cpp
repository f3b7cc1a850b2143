#include "platform/PageWarmer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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
