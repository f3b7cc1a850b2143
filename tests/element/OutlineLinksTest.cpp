// The neighbour lists of outline segments: items in place up to four,
// on the heap past that, through every copy, move, swap and erase the
// builder does (run under the address sanitizer, a slip shows as a fault).
#include "element/OutlineLinks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

namespace {

OutlineLinks Filled(int count, int from = 0)
{
    OutlineLinks links;
    for (int i = 0; i < count; ++i)
        links.push_back(from + i);
    return links;
}

std::vector<int> Items(const OutlineLinks& links)
{
    return {links.begin(), links.end()};
}

std::vector<int> Expected(int count, int from = 0)
{
    std::vector<int> items(static_cast<std::size_t>(count));
    std::iota(items.begin(), items.end(), from);
    return items;
}

TEST(OutlineLinks, KeepTheirItemsInPlaceAndOnTheHeap)
{
    for (const int a : {0, 1, 4, 5, 9}) {
        for (const int b : {0, 3, 4, 6, 17}) {
            SCOPED_TRACE(testing::Message() << a << " and " << b << " items");
            OutlineLinks first = Filled(a);
            OutlineLinks second = Filled(b, 100);
            EXPECT_EQ(Items(first), Expected(a));

            OutlineLinks copy(first);
            copy.push_back(-1);
            EXPECT_EQ(Items(first), Expected(a)) << "a copy is apart";

            first.swap(second);
            EXPECT_EQ(Items(first), Expected(b, 100));
            EXPECT_EQ(Items(second), Expected(a));

            OutlineLinks moved(std::move(first));
            EXPECT_EQ(Items(moved), Expected(b, 100));
            EXPECT_TRUE(first.empty()); // NOLINT(bugprone-use-after-move): a moved-from list is empty
            first.push_back(7);
            EXPECT_EQ(Items(first), std::vector<int>{7});

            second = moved;
            EXPECT_EQ(Items(second), Expected(b, 100));
            second = std::move(copy);
            std::vector<int> withMark = Expected(a);
            withMark.push_back(-1);
            EXPECT_EQ(Items(second), withMark);
            auto& self = second;
            second = self;
            EXPECT_EQ(Items(second), withMark);

            EraseLinksIf(moved, [](int k) { return k % 2 == 0; });
            std::vector<int> odd;
            for (int k : Expected(b, 100))
                if (k % 2 != 0)
                    odd.push_back(k);
            EXPECT_EQ(Items(moved), odd);
            moved.clear();
            EXPECT_TRUE(moved.empty());
            moved.push_back(3);
            EXPECT_EQ(moved[0], 3);
        }
    }
}

} // namespace
