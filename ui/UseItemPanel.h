#pragma once
// The battle's item bar: up to three rows of the battle items the player chose in the
// lobby (a 0 in the stored choice leaves its row hidden) and up to five rows of this
// battle's extra potions. The first row of each kind is laid out in the scene and is
// the template of the others, which stack below it.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"

class ItemParams;

class UseItemPanel : public engine::Behaviour {
public:
    static constexpr int32_t basePotionCount = 3;
    static constexpr int32_t extPotionCount = 5;

    std::vector<engine::Ref<ItemParams>> basePotions;
    engine::Ref<engine::SceneObject> basePotion;
    std::vector<engine::Ref<ItemParams>> extPotions;
    engine::Ref<engine::SceneObject> extPotion;
    FIELDS(basePotion, extPotion)

    // Screen units between two rows.
    float potionStep = 0.0f;

    void Awake() override { InitItems(); }
    // Item effects and uses last one battle.
    void OnDestroy() override { ResetBattleItemUse(); }

    void InitItems();
    void ResetExtendPotions();
    engine::SceneObject* GetBasePotion(int32_t step) const;
    void SetTutorialItem(int32_t step);
    void HideItems();
    void MoveExtendPotion();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ResetExtendPotions", &UseItemPanel::ResetExtendPotions);
        t.Add("HideItems", &UseItemPanel::HideItems);
        t.Add("MoveExtendPotion", &UseItemPanel::MoveExtendPotion);
    }

private:
    static void ResetBattleItemUse();
    // The template and its copies stacked below it.
    std::vector<engine::Ref<ItemParams>> MakeRows(engine::SceneObject* first, int32_t count) const;
    void ResetBasePotions();
};
