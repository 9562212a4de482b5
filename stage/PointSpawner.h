#pragma once
// A point spawner: a base monster with guards around it. For now what the zone
// set-up trims by.
#include <cstdint>

#include "engine/json/Fields.h"
#include "stage/Spawner.h"

class PointSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, MainA = 1, SubA = 2, MainB = 3, SubB = 4, MainNull = 5, SubNull = 6 };

    LoadType loadType = LoadType::Default;
    float areaRadius = 10.0f;
    int32_t coreIndex = 0;
    // Exempt from the zone-size trim.
    bool isForceSub = false;

    FIELDS(loadType, areaRadius, coreIndex, isForceSub)
};
