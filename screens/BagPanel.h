#pragma once
// The material tab of the bag hub: the player's gems, magic stones, magic chips, element
// and time stones above a paged grid of slots. Nothing fills the slots, so they stay
// empty.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/EquipButton.h"
#include "screens/TestEquipData.h"

class BagPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> gemT;
    engine::Ref<engine::Text> magicStone;
    engine::Ref<engine::Text> magicChip;
    engine::Ref<engine::Text> elementT;
    engine::Ref<engine::Text> timeStoneT;
    engine::Ref<EquipButton> baseSlot;
    int32_t pageNum = 1;
    int32_t rowNum = 6;
    int32_t columnNum = 1;
    FIELDS(gemT, magicStone, magicChip, elementT, timeStoneT, baseSlot, pageNum, rowNum, columnNum)

    std::vector<engine::Ref<EquipButton>> allSlots;
    float bStep = 0.0f;
    std::vector<TestEquipData> curBagDatas;
    bool isLoaded = false;

    void ShowPanel();
    void HidePanel();
    // The editor's sample records; nothing shows them here.
    std::vector<TestEquipData> GetTestEquipDatas() const;

    static void DeclareMethods(engine::MethodTable& t) { t.Add("HidePanel", &BagPanel::HidePanel); }

private:
    void InitLoad();
    void ResetPanel();
};
