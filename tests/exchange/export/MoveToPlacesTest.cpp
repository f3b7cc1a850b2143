/*
 * Checks that MoveToPlaces puts each item at the index given for it in places, calling the
 * callback once for each slot in rising order. Sizes run from empty to over a million, around
 * 4096, and the places are shuffled, nearly in order or reversed. Each item carries its starting
 * index, and every 97th a string, so a lost, doubled or misplaced move is counted.
 */
#include "exchange/export/MoveToPlaces.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

struct Item {
    int from = 0;
    QString text; // moved along, never copied
};

TEST(MoveToPlaces, EveryItemReachesItsPlaceAndIsSettledThereOnce)
{
    // Sizes below, at and past one run set directly, dealt to runs once, and
    // to runs of runs; places shuffled, nearly in order, and reversed.
    std::mt19937 random(11);
    const std::size_t sizes[] = {0, 1, 2, 4095, 4096, 4097, 70001, 1100003};
    for (const std::size_t size : sizes) {
        for (const int shape : {0, 1, 2}) {
            std::vector<int> places(size);
            std::iota(places.begin(), places.end(), 0);
            if (shape == 0) {
                std::shuffle(places.begin(), places.end(), random);
            } else if (shape == 1) {
                // Swapping neighbours at every seventh index leaves the places nearly in order.
                for (std::size_t i = 1; i < size; i += 7)
                    std::swap(places[i - 1], places[i]);
            } else {
                std::reverse(places.begin(), places.end());
            }
            std::vector<Item> items(size);
            for (std::size_t i = 0; i < size; ++i) {
                items[i].from = static_cast<int>(i);
                if (i % 97 == 0)
                    items[i].text = QString::number(i);
            }
            // The places are copied before the call, so the check does not depend on what the call
            // leaves in places.
            const std::vector<int> wanted = places;
            std::size_t settled = 0;
            bool inOrder = true;
            Export::MoveToPlaces(items, places.data(), [&](Item& item, std::size_t at) {
                // Each call's index must equal the number of calls before it, so the slots are
                // settled 0, 1, 2 and so on, each once.
                inOrder = inOrder && at == settled;
                ++settled;
                item.text += QLatin1Char('!');
            });
            EXPECT_EQ(settled, size);
            EXPECT_TRUE(inOrder);
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < size; ++i) {
                const Item& item = items[static_cast<std::size_t>(wanted[i])];
                // An item settled exactly once carries one '!' on its original string.
                const QString text = i % 97 == 0 ? QString::number(i) + QLatin1Char('!') : QStringLiteral("!");
                if (item.from != static_cast<int>(i) || item.text != text)
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0u) << "size " << size << " shape " << shape;
        }
    }
}

} // namespace
