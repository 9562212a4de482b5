#pragma once
// One battle deck as the deck panel shows it: the avatars and the plant places.
#include <cstdint>
#include <vector>

#include "core/formulas/GameDefine.h"

struct DeckParam {
    std::vector<int32_t> avatars;
    // A plant id of 0 or below is an empty place.
    std::vector<int64_t> plants = std::vector<int64_t>(GameDefine::DECK_SLOT_SIZE, 0);
};
