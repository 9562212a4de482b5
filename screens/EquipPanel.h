#pragma once
// The equipment editor. So far the two answers of its popup question and its opening
// from the information panels, which come with the editor itself.
#include <cstdint>

#include "core/DebugUtil.h"
#include "engine/object/Component.h"
#include "screens/TestEquipData.h"

class EquipPanel : public engine::Behaviour {
public:
    void RunEquip(bool equip) {
        DebugUtil::LogWarning(equip ? "EquipPanel: equipping is not built yet" : "EquipPanel: unequipping is not built yet");
    }
    void ResetSelected(bool) {}
    void ShowEquipPanel(const EquipArrayRef&, int8_t, bool) {
        DebugUtil::LogWarning("EquipPanel: the equipment editor is not built yet");
    }
};
