#include "platform/Workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace workers = platform::workers;

// Every job runs exactly once, each writing only its own slot, and the
// caller reads what they wrote once RunAll returns; calls one after another
// reuse the same workers.
TEST(Workers, EveryJobRunsOnceAndItsResultIsSeenAfterwards)
{
    for (const std::size_t count : {0u, 1u, 2u, 7u, 1000u}) {
        std::vector<std::size_t> written(count, 0);
        std::vector<std::atomic<int>> runs(count);
        workers::RunAll(count, [&](std::size_t i) {
            written[i] = i * i + 1;
            runs[i].fetch_add(1);
        });
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(runs[i].load(), 1) << count << " " << i;
            ASSERT_EQ(written[i], i * i + 1) << count << " " << i;
        }
    }
}

// With helpers, two jobs of one call run at the same time: each waits until
// the other has started, which would never happen were they run one after
// the other.
TEST(Workers, JobsOfOneCallRunSideBySide)
{
    if (workers::Helpers() == 0)
        GTEST_SKIP() << "no thread besides the caller";
    std::atomic<int> started{0};
    std::vector<std::thread::id> ran(2);
    workers::RunAll(2, [&](std::size_t i) {
        started.fetch_add(1);
        while (started.load() < 2)
            std::this_thread::yield();
        ran[i] = std::this_thread::get_id();
    });
    EXPECT_NE(ran[0], ran[1]);
}

// A call made from within a job, while the workers are busy with the outer
// one, runs on its caller alone and still finishes every job.
TEST(Workers, ACallFromWithinAJobRunsAlone)
{
    std::vector<std::vector<int>> inner(4, std::vector<int>(5, 0));
    workers::RunAll(inner.size(), [&](std::size_t i) {
        const std::thread::id outer = std::this_thread::get_id();
        workers::RunAll(inner[i].size(), [&](std::size_t j) {
            EXPECT_EQ(std::this_thread::get_id(), outer);
            inner[i][j] = static_cast<int>(10 * i + j);
        });
    });
    for (std::size_t i = 0; i < inner.size(); ++i) {
        for (std::size_t j = 0; j < inner[i].size(); ++j)
            EXPECT_EQ(inner[i][j], static_cast<int>(10 * i + j));
    }
}

// A job that throws leaves the others to run, and its exception reaches the
// caller once all have finished.
TEST(Workers, AThrowingJobReachesTheCallerAfterTheOthersFinish)
{
    std::vector<int> done(50, 0);
    EXPECT_THROW(workers::RunAll(done.size(),
                                 [&](std::size_t i) {
                                     if (i == 3)
                                         throw std::runtime_error("job 3");
                                     done[i] = 1;
                                 }),
                 std::runtime_error);
    for (std::size_t i = 0; i < done.size(); ++i)
        EXPECT_EQ(done[i], i == 3 ? 0 : 1) << i;
}

// Ranges cut a list into parts of at least the given size, two a thread at
// most, and their starts cover every item once, in order.
TEST(Workers, RangesCoverTheItemsInPartsOfTheLeastSize)
{
    const std::size_t most = 2 * (std::size_t{platform::workers::Helpers()} + 1);
    struct Case {
        std::size_t count;
        std::size_t least;
        std::size_t ranges;
    };
    for (const Case& c : {Case{0, 4096, 1}, Case{4095, 4096, 1}, Case{8192, 4096, std::min<std::size_t>(2, most)},
                          Case{1'000'000, 4096, most}, Case{7, 0, std::min<std::size_t>(7, most)}}) {
        const std::size_t ranges = platform::workers::RangesFor(c.count, c.least);
        EXPECT_EQ(ranges, c.ranges) << c.count << " by " << c.least;
        EXPECT_EQ(platform::workers::RangeStart(c.count, ranges, 0), 0u);
        EXPECT_EQ(platform::workers::RangeStart(c.count, ranges, ranges), c.count);
        for (std::size_t r = 0; r < ranges; ++r) {
            const std::size_t size = platform::workers::RangeStart(c.count, ranges, r + 1)
                                     - platform::workers::RangeStart(c.count, ranges, r);
            if (ranges > 1) {
                EXPECT_GE(size, c.least) << c.count << " range " << r;
            }
        }
    }
}
