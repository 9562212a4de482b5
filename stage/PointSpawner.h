#pragma once
// A point spawner: a base monster (a core of the stage) at the spawner, with a pool of
// guards around it that respawn.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "stage/Spawner.h"

class PointSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, MainA = 1, SubA = 2, MainB = 3, SubB = 4, MainNull = 5, SubNull = 6 };

    void InitType() override;
    void InitSpawner() override;
    // The guard id of the load type (none when the zone gives 0 or less) into `guards`;
    // returns the base id. Default keeps the scene's ids and `coreIndex`.
    int32_t LoadZoneIds(const ZoneParam& zone, std::vector<int32_t>& guards) const;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;
    int32_t GetSizeAmp() const { return sizeAmp; }
    void SetSizeAmp(int32_t value) { sizeAmp = value; }

    LoadType loadType = LoadType::Default;
    glm::vec4 areaColor{1.0f, 0.0f, 0.0f, 0.1f};
    float areaRadius = 10.0f;
    int32_t coreIndex = 0;
    int32_t sizeAmp = 0;
    // Exempt from the zone-size trim.
    bool isForceSub = false;

    SPAWNER_KIND_FIELDS(loadType, areaColor, areaRadius, coreIndex, isForceSub)
};
