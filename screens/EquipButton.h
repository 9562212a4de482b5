#pragma once
// One equipment slot button: an item with its level on a base coloured by level, a
// free slot or a locked one. In the information panels a tap opens the item's tip; in
// the editor it asks to equip or unequip.
#include <array>
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class EquipButton : public engine::Behaviour {
public:
    enum class EquipSlotType : int32_t { Equip = 0, Bag = 1 };

    EquipSlotType type = EquipSlotType::Equip;
    int32_t slotIdx = 0;
    engine::Ref<engine::Text> lvT;
    engine::Ref<engine::Image> itemImg;
    engine::Ref<engine::SceneObject> selectFrame;
    engine::Ref<engine::Image> baseImg;
    FIELDS(type, slotIdx, lvT, itemImg, selectFrame, baseImg)

    std::array<glm::vec4, 5> RankColors{glm::vec4{0.35f, 0.35f, 0.35f, 1.0f}, glm::vec4{0.35f, 0.62f, 0.18f, 1.0f},
                                        glm::vec4{0.14f, 0.6f, 0.79f, 1.0f}, glm::vec4{0.81f, 0.28f, 0.06f, 1.0f},
                                        glm::vec4{0.74f, 0.14f, 0.86f, 1.0f}};
    glm::vec4 emptyBaseC{0.1f, 0.1f, 0.1f, 1.0f};
    float runDelay = 0.3f;
    std::string equipDesc;
    bool isRight = false;
    // 0 an item, 1 a free slot, 2 a locked slot.
    int32_t useStep = 0;
    bool isRun = false;
    bool isLoaded = false;

    // The tip's guard stops with the object; hidden, it would never open a tip again.
    void OnDisable() override { isRun = false; }

    void SetEquipButton(int32_t id, int32_t lv, int32_t step);
    // A plain empty bag slot.
    void SetEmptyButton(int32_t step);
    void SetEmptyBase(bool isCan);
    void ShowEquipTips();
    void ShowEquipMessage();
    void SetSelectFrame(bool show);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowEquipTips", &EquipButton::ShowEquipTips);
        t.Add("ShowEquipMessage", &EquipButton::ShowEquipMessage);
    }

private:
    void InitLoad();
    void SetLevelText(std::string text);
    // Free and locked slots answer with a popup; true when this one did.
    bool RefuseEmpty(bool inEditor) const;
    engine::Routine ClearRun();
};
