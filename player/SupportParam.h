#pragma once
// A supporter or friend as the server describes it: the player, the unit they lend and
// when they last logged in. No request fills these yet.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"

struct SupportParam {
    int32_t id = 0;
    std::string userName;
    // The friend's user level.
    int32_t level = 0;
    int32_t unit = 0;
    int32_t unitLv = 0;
    // 0 to 5 stars.
    int8_t rank = 0;
    // Last login, game-clock seconds.
    int32_t date = 0;
    int32_t faceId = 0;
    int32_t element = 0;
    FIELDS(id, userName, level, unit, unitLv, rank, date, faceId, element)
};
