#pragma once
// A defense-wave spawner: tides of freshly made monsters on a clock, a named elite now
// and then, and a pool of roaming monsters once its wave has opened. One wave spawner
// of a zone is the core one: it shows the warning, stops the direction guides and gives
// its elite the core's drop step.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "stage/Spawner.h"

class WaveSpawner : public Spawner {
public:
    enum class LoadType : int32_t { Default = 0, WaveCore = 1, WaveSub_A = 2, WaveSub_B = 3, Wave_Add = 4 };

    void InitType() override;
    void InitSpawner() override;
    std::vector<int32_t> ZoneMonsterIds(const ZoneParam& zone, const ZoneContent& row) const override;
    void SetWaveBody(bool show);
    void HideWaveDirectionGuide();
    int32_t GetWaitCount() const { return waitCount; }
    void SetWaitCount(int32_t count) { waitCount = count; }

    LoadType loadType = LoadType::Default;
    glm::vec4 areaColor{1.0f, 0.0f, 0.0f, 0.5f};
    float areaRadius = 3.0f;
    // Tides to skip.
    int32_t waitCount = 0;
    engine::Ref<engine::SceneObject> waveBody;
    std::vector<engine::Ref<engine::ParticleSystem>> guideArrows;
    int32_t tideLength = 1;
    int32_t tideIndex = 0;
    int32_t tideSec = 30;
    int32_t tideUnitNum = 3;
    int32_t waveNamedIdx = 0;
    int32_t waveNamedStep = 0;

    SPAWNER_KIND_FIELDS(loadType, areaColor, areaRadius, waitCount, waveBody, guideArrows, tideLength, tideIndex,
                        tideSec, tideUnitNum, waveNamedIdx, waveNamedStep)

private:
    // The row's pool pair, tide value (id * 10 + count) and named elite for the load type.
    struct WaveRow {
        int32_t first = 0;
        int32_t second = 0;
        int32_t tide = 0;
        int32_t namedId = 0;
        int32_t namedStep = 0;
    };
    WaveRow ReadRow(const ZoneContent& row) const;
};
