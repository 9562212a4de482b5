#pragma once
// The roulette screen. So far only its kinds, which also choose the prize bands of
// the item catalogue.
#include <cstdint>

#include "engine/object/Component.h"

class RoulettePanel : public engine::Behaviour {
public:
    enum class RouletteType : int32_t { FriendPoint = 0, LuckyBattle = 1, LuckyLobby = 2 };
};
