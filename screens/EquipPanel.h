#pragma once
// The equipment editor. So far the two answers of its popup question, which come with
// the editor itself.
#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class EquipPanel : public engine::Behaviour {
public:
    void RunEquip(bool equip) {
        DebugUtil::LogWarning(equip ? "EquipPanel: equipping is not built yet" : "EquipPanel: unequipping is not built yet");
    }
    void ResetSelected(bool) {}
};
