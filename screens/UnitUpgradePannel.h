#pragma once
// The level-up and rank-up work screen of the bag. So far what the unit buttons reach:
// the chosen target and the choice of target and sources, which come with the screen.
#include <cstdint>

#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class UnitUpgradePannel : public engine::Behaviour {
public:
    enum class UnitType : int32_t { None = 0, Unit = 1, Avatar = 2 };

    // The target's plant id, or avatar id; 0 with no target.
    int64_t curPlant = 0;

    void ShowUpgradePannel() { DebugUtil::LogWarning("UnitUpgradePannel: the upgrade screen is not built yet"); }
    void SetUnitUpgradeParam(int64_t id, UnitType) {
        curPlant = id;
        DebugUtil::LogWarning("UnitUpgradePannel: choosing a target is not built yet");
    }
    // Nothing is fed until the screen exists.
    bool AddSelectedUnit(int64_t, int32_t, int32_t) {
        DebugUtil::LogWarning("UnitUpgradePannel: feeding is not built yet");
        return false;
    }
    void RemoveSelectedUnit(int64_t, int32_t, int32_t) {
        DebugUtil::LogWarning("UnitUpgradePannel: feeding is not built yet");
    }
};
