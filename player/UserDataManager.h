#pragma once

#include <cstdint>

#include "player/UserData.h"

class UserDataManager {
public:
    // The player tree; null until set-up.
    UserData* userData = nullptr;

    int32_t Exp() const { return userData != nullptr ? userData->player.exp : 0; }
    int16_t UnitBagSize() const { return userData != nullptr ? userData->player.bagSize : 0; }
};
