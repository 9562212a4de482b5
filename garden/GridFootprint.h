#pragma once
// The cells a plant covers from its anchor cell. The board is 10 cells wide and no
// step keeps a footprint inside one row: a size-2 plant on the first cell of a row
// also takes the last cell of the row before.
#include <array>
#include <cstdint>
#include <vector>

namespace garden {

inline constexpr int32_t kBoardWidth = 10;
inline constexpr int32_t kLastBoardCell = 99;
// The ninth offset is never reached: sizes stop at 8.
inline constexpr std::array<int32_t, 9> kFootprintOffsets{0, -1, -10, -11, 1, -9, 10, 9, 11};
inline constexpr int32_t kMaxPlantSize = 8;

// The anchor first, then the covered cells; empty for a size below 1 or above 8.
inline std::vector<int32_t> FootprintCells(int32_t size, int32_t anchor) {
    std::vector<int32_t> cells;
    if (size < 1 || size > kMaxPlantSize) return cells;
    for (int32_t i = 0; i < size; ++i) cells.push_back(anchor + kFootprintOffsets[static_cast<size_t>(i)]);
    return cells;
}

}  // namespace garden
