#pragma once
// The plant ids of one battle deck, a 0 for an empty place.
#include <array>
#include <cstdint>

#include "core/formulas/GameDefine.h"

struct BattleUnitDeck {
    std::array<int32_t, GameDefine::MAX_BATTLE_UNIT_COUNT> plants{};

    void Clear() { plants.fill(0); }
};
