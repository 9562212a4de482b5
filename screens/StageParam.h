#pragma once
// One stage button of a chapter's stage list or of a weekly region's list: its
// position label, stars, new-stage mark, lock state, level range, boss mark, element
// and clear reward. The use step decides the lock state: 0 played, 1 next, 2 locked.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class StagePanel;

class StageParam : public engine::Behaviour {
public:
    enum class StageType : int32_t { Stage = 0 };

    StageType sType = StageType::Stage;
    int32_t zoneId = 0;
    int32_t curPos = 0;
    engine::Ref<StagePanel> sPanel;
    glm::vec4 btnC{1.0f};
    glm::vec4 bossC{1.0f};
    engine::Ref<engine::Text> stageNameTxt;
    engine::Ref<engine::Text> stageCoverT;
    engine::Ref<engine::Image> elementImg;
    engine::Ref<engine::SceneObject> starGroup;
    std::vector<engine::Ref<engine::Image>> stars;
    int8_t starNum = 0;
    // The use step of the last fill.
    int useStep = 0;
    engine::Ref<engine::Text> newT;
    engine::Ref<engine::Image> baseImg;
    // Absent on buttons without a boss mark.
    engine::Ref<engine::Text> bossT;
    // Its parent is the reward frame.
    engine::Ref<engine::Image> rewardBtn;
    bool isLoaded = false;

    FIELDS(sType, zoneId, stageNameTxt, stageCoverT, elementImg, starGroup, newT, baseImg, bossT, rewardBtn)

    void SetStageParam(int pos, int step);
    // The tap: records the stage and opens the ready dialog when the checks pass.
    void CheckStage();
    // The tap in a weekly region list: the weekly screen above takes the stage.
    void CheckRegionStage();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("CheckStage", &StageParam::CheckStage);
        t.Add("CheckRegionStage", &StageParam::CheckRegionStage);
    }

private:
    void Init();
    void SetStar();
    void DrawNew();
    void SetStageUse();
    void SetRewardButton();
};
