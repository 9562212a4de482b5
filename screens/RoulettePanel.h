#pragma once
// The roulette screen. So far its kinds, which also choose the prize bands of the
// item catalogue, and hiding it once its prize popup closes.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"

class RoulettePanel : public engine::Behaviour {
public:
    enum class RouletteType : int32_t { FriendPoint = 0, LuckyBattle = 1, LuckyLobby = 2 };

    void HideRoulette() { Owner()->SetActive(false); }
};
