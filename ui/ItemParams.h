#pragma once
// The display of one battle item or potion; the item catalogue fills it.
#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/ui/SpriteSheet.h"

class ItemParams : public engine::Behaviour {
public:
    enum class ItemType : int32_t { Gold = 0, Element = 1, Resource = 2, Buff = 3, Portion = 4 };

    // The item-catalogue id.
    int32_t id = 0;
    std::string itemName;
    int32_t value = 0;
    ItemType itemType = ItemType::Gold;
    engine::Sprite iconImage;

    // No item chooses itself for a battle.
    bool CheckAutoSelect() const { return false; }
    void UpdatePotionNum(bool) {}
};
