#pragma once
// The seed house. So far the three actions its questions confirm; changing a seed does
// nothing by design, opening and upgrading come with the seed house's own work.
#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class SeedPanel : public engine::Behaviour {
public:
    void RunChangeSeed() {}
    void RunOpenSeed() { DebugUtil::LogWarning("SeedPanel: opening a seed is not built yet"); }
    void RunUpgradeSeed() { DebugUtil::LogWarning("SeedPanel: upgrading a seed is not built yet"); }
};
