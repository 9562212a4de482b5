#pragma once
// The stage list of one weekly region, laid out along a drawn route like the
// Adventure stage list and built once. Its lock rule differs: a stage is played once
// it has 3 stars, and every uncleared stage after the first uncleared one is locked.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "screens/StageParam.h"
#include "ui/DrawUILine.h"

class RegionPanel : public engine::Behaviour {
public:
    int32_t startZoneId = 0;
    int32_t regionId = 0;
    // The first is the template button.
    std::vector<engine::Ref<StageParam>> stageParams;
    engine::Ref<DrawUILine> drawLine;
    float lastHeight = 0.0f;
    glm::vec3 originPos{0.0f};
    bool isLoaded = false;

    FIELDS(startZoneId, regionId, stageParams, drawLine)

    void ShowRegionPanel(int startZone, int region);
    void InitLoad();
    void SetRegionSwipe();
    int GetStageStep(const StageParam* sp) const;
};
