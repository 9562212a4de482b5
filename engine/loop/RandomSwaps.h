#pragma once
// Shuffling a list the way seeded runs replay it: as many swaps as entries, each of two
// places drawn in [0, n) from the one random source, the first place before the second.
// The places are drawn in batches, with no call per draw when the source is the seeded
// default, since wide skills shuffle a hundred colliders at a time.
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// Fills places[0 .. 2 * swaps) with what 2 * swaps calls of Random::Range(0, n) would give,
// in the same order; n > 0.
void DrawSwapPlaces(int n, int swaps, int* places);

template <class T>
void ShuffleBySwaps(std::vector<T>& list) {
    constexpr int kBatch = 64;
    const int n = static_cast<int>(list.size());
    int places[2 * kBatch];
    // The draws do not depend on the swaps, so drawing a batch first keeps their order.
    for (int done = 0; done < n; done += kBatch) {
        const int swaps = std::min(kBatch, n - done);
        DrawSwapPlaces(n, swaps, places);
        for (int i = 0; i < swaps; ++i) std::swap(list[places[2 * i]], list[places[2 * i + 1]]);
    }
}

}  // namespace engine
