#pragma once
// The seed element change's record of one unit.
#include <cstdint>

struct ChangeParam {
    bool isMovable = false;
    int32_t element = 0;
    int32_t changeStone = 0;
};
