#pragma once
// The equipment editor: a unit's slots above a scrolling bag of 60 slots. A tap on an
// item asks whether to equip or unequip it and moves it between the unit's array and
// the bag. Both live on the device: the array is the opening panel's own, the bag lasts
// as long as the editor.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/EquipButton.h"
#include "screens/TestEquipData.h"

class EquipPanel : public engine::Behaviour {
public:
    static constexpr int32_t kBagSlots = 60;
    static constexpr int32_t kBagRow = 6;

    engine::Ref<engine::SceneObject> swipeGroup;
    engine::Ref<EquipButton> baseSlot;
    engine::Ref<engine::Text> subjectT;
    std::vector<engine::Ref<EquipButton>> equipButtons;
    FIELDS(swipeGroup, baseSlot, subjectT, equipButtons)

    glm::vec3 swipeOriPos{0.0f};
    std::vector<engine::Ref<EquipButton>> allSlots;
    float lastHeight = 0.0f;
    float bStep = 0.0f;
    int8_t curRank = 0;
    engine::Ref<engine::SceneObject> equipGroup;
    glm::vec3 equipOriPos{0.0f};
    float equipedDist = 0.0f;
    EquipArrayRef curEquipDatas;
    std::vector<TestEquipData> curBagDatas;
    int32_t selectIdx = 0;
    bool isUnit = false;
    bool isLoaded = false;
    // The bag is made once; emptied by equipping, it stays empty.
    bool bagMade = false;

    void ShowEquipPanel(const EquipArrayRef& eqDatas, int8_t rank, bool unit);
    void ShowEquipBagPanel();
    void HideEquipPanel();
    void SetSelectSlot(int32_t idx, EquipButton::EquipSlotType type);
    // The popup's answer: true equips the selected bag item, false unequips the slot.
    void RunEquip(bool isAdd);
    void ResetSelected(bool isEquip);
    const std::vector<TestEquipData>& GetCurrentBagDatas() const { return curBagDatas; }
    // The 8 sample records the bag starts with.
    static std::vector<TestEquipData> TestBag();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("HideEquipPanel", &EquipPanel::HideEquipPanel);
        t.Add("ShowEquipBagPanel", &EquipPanel::ShowEquipBagPanel);
    }

private:
    void InitLoad();
    void ResetEquipedItems();
    void ResetPanel();
    void StartScroll();
    bool Equip();
    bool Unequip();
    static void ShowFrame(const std::vector<engine::Ref<EquipButton>>& buttons, int32_t idx, bool show);
};
