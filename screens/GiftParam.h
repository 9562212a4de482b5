#pragma once
// One day of the daily-gift calendar: the item and amount of the day, and how the
// slot shows them. The item catalogue fills it.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"

class GiftParam : public engine::Behaviour {
public:
    int32_t item = 0;
    int32_t num = 0;
    engine::Ref<engine::Image> itemImg;
    engine::Ref<engine::Text> numTxt;
    // The slot's own picture of a new pot.
    engine::Sprite addPotSpr;
};
