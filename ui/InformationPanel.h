#pragma once
// The unit information panel. So far the end of a seed sale its popup confirms, which
// comes with the panel itself.
#include <cstdint>

#include "core/DebugUtil.h"
#include "engine/object/Component.h"

class InformationPanel : public engine::Behaviour {
public:
    void EndSeedSell(int32_t) { DebugUtil::LogWarning("InformationPanel: selling a seed is not built yet"); }
};
