#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/CellStore.h"

namespace {

// Swap-remove, as the grid's cells have always dropped a collider.
void DropFrom(std::vector<std::uint32_t>& list, std::uint32_t value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// Crowding and spreading cells keeps every cell's order exactly as plain lists keep it,
// whether a cell moves to a room made past the end or to one another cell gave back.
TEST(CellStore, CellsKeepTheOrderPlainListsKeepThroughMovesAndReusedRooms) {
    constexpr std::size_t kCells = 6;
    engine::CellStore store;
    store.Reset(kCells, 2, 4);  // small rooms and little spare, so rooms move and the array grows
    std::vector<std::vector<std::uint32_t>> lists(kCells);
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const std::size_t cell = random() % kCells;
        // Waves: a cell fills up to a few dozen, then empties, then another one fills.
        const bool crowd = (step / 2000) % 2 == 0 ? cell < 3 : cell >= 3;
        if (crowd || lists[cell].empty()) {
            const auto value = static_cast<std::uint32_t>(random() % 100);
            store.Push(cell, value);
            lists[cell].push_back(value);
        } else {
            const std::uint32_t value = random() % 2 ? lists[cell][random() % lists[cell].size()] : 1000;
            store.Drop(cell, value);
            DropFrom(lists[cell], value);
        }
        if (lists[cell].size() > 60) {
            for (std::uint32_t v : std::vector<std::uint32_t>(lists[cell])) {
                store.Drop(cell, v);
                DropFrom(lists[cell], v);
            }
        }
        for (std::size_t c = 0; c < kCells; ++c) {
            auto got = store.Of(c);
            ASSERT_EQ(std::vector<std::uint32_t>(got.begin(), got.end()), lists[c]) << "step " << step << " cell " << c;
        }
    }
}

TEST(CellStore, ResetEmptiesEveryCell) {
    engine::CellStore store;
    store.Reset(3, 1, 0);
    for (std::uint32_t v = 0; v < 10; ++v) store.Push(1, v);
    store.Reset(5, 1, 0);
    for (std::size_t c = 0; c < 5; ++c) EXPECT_TRUE(store.Of(c).empty());
    store.Push(4, 9);
    ASSERT_EQ(store.Of(4).size(), 1u);
    EXPECT_EQ(store.Of(4)[0], 9u);
}

}  // namespace
