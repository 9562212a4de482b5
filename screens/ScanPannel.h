#pragma once
// The raid scan panel. For now the loot of the current raid and its stars.
#include <cstdint>

#include "engine/object/Component.h"

class ScanPannel : public engine::Behaviour {
public:
    // 0 to 3 by the larger share of the element and gold pools looted.
    int8_t GetClearStarRush() const;

    int64_t goldLoot = 0;
    int32_t elementLoot = 0;
    int64_t goldPool = 0;
    int32_t elementPool = 0;
    // League points the raid wins.
    int32_t winPoint = 0;
};
