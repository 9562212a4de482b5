#pragma once
// A point spawner: a base monster with guards around it. For now what the zone
// set-up trims by and the ids it takes from the zone.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "stage/Spawner.h"

class PointSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, MainA = 1, SubA = 2, MainB = 3, SubB = 4, MainNull = 5, SubNull = 6 };

    // The guard id of the load type (none when the zone gives 0 or less) into `guards`;
    // returns the base id. Default keeps the scene's `coreIndex`.
    int32_t LoadZoneIds(const ZoneParam& zone, std::vector<int32_t>& guards) const;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;

    LoadType loadType = LoadType::Default;
    float areaRadius = 10.0f;
    int32_t coreIndex = 0;
    // Exempt from the zone-size trim.
    bool isForceSub = false;

    FIELDS(loadType, areaRadius, coreIndex, isForceSub)
};
