#pragma once
// A zone gimmick (boxes, bonus objects).
#include <cstdint>

#include "engine/event/Event.h"
#include "engine/object/Component.h"

class GimmickControl : public engine::Behaviour {
public:
    // A unit's hit frame has reached the gimmick.
    void RunGimmickAction() { actionEvent.Invoke(); }

    // Marks a bonus gimmick: its zone's bonus counter counts it as a target.
    void SetBonusTrigger() { isBonus = true; }

    engine::Event<> actionEvent;
    // The monster-table row of the gimmick.
    int32_t gIndex = 0;
    // Made by a joker spawner.
    bool isJoker = false;
    bool isBonus = false;
};
