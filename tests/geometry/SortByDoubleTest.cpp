#include "geometry/SortByDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Item {
    double x;
    int id;
};

TEST(SortByDouble, GivesTheItemsInTheOrderOfTheirNumbers)
{
    // Sizes sorted by comparing and by radix; numbers of both signs and
    // zeros of both signs, spread over many magnitudes, packed closer than
    // the high half of their bits tells apart (long runs), and repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const std::size_t sizes[] = {0, 1, 255, 256, 5000, 70000};
    for (const std::size_t size : sizes) {
        for (const int kind : {0, 1, 2}) {
            std::vector<Item> items;
            for (std::size_t i = 0; i < size; ++i) {
                double x = unit(random);
                if (kind == 0)
                    x *= std::pow(10.0, static_cast<int>(random() % 12) - 4);
                else if (kind == 1)
                    x = 1000.0 + 1e-7 * x;
                else
                    x = static_cast<int>(4 * x) == 0 ? (i % 2 == 0 ? -0.0 : 0.0) : static_cast<int>(4 * x);
                items.push_back({x, static_cast<int>(i)});
            }
            std::vector<Item> sorted = items;
            spatial::SortByDouble(sorted, [](const Item& item) { return item.x; });
            ASSERT_EQ(sorted.size(), items.size());
            EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                                       [](const Item& a, const Item& b) { return a.x < b.x; }))
                << "size " << size << " kind " << kind;
            std::vector<int> ids;
            for (const Item& item : sorted)
                ids.push_back(item.id);
            std::sort(ids.begin(), ids.end());
            for (std::size_t i = 0; i < ids.size(); ++i)
                ASSERT_EQ(ids[i], static_cast<int>(i)) << "each item once, size " << size << " kind " << kind;
        }
    }
}

} // namespace
