#pragma once
// One stage card of the weekly and defense lists: the stage's name, the base colour of
// its zone's element, stars, the boss face and element, the new-stage mark and one
// reward (the first reward, or the star reward once played). Use steps are those of
// every stage list: 0 played, 1 next to play, 2 locked.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/WeekStagePanel.h"

class WeekStageParam : public engine::Behaviour {
public:
    engine::Ref<engine::Text> stageNameT;
    engine::Ref<engine::Text> newT;
    engine::Ref<engine::Image> baseImg;
    engine::Ref<engine::Image> bossImg;
    engine::Ref<engine::SceneObject> starGroup;
    int32_t zoneId = 0;
    engine::Ref<engine::Image> elementImg;
    // Carries the reward's resource tip; its parent is the reward frame.
    engine::Ref<engine::Image> rewardImg;
    FIELDS(stageNameT, newT, baseImg, bossImg, starGroup, zoneId, elementImg, rewardImg)

    glm::vec4 btnC{1.0f};
    WeekStagePanel::StageType panelType = WeekStagePanel::StageType::Weekly;
    std::vector<engine::Ref<engine::Image>> stars;
    int32_t starNum = 0;
    int32_t zoneElement = 0;
    int32_t bossElement = 0;
    engine::Ref<engine::Image> rewardView;
    int32_t rewardId = 0;
    int32_t rewardNum = 0;
    int32_t rewardType = 0;
    int32_t starRewardId = 0;
    int32_t starRewardType = 0;
    bool isLoaded = false;

    void SetStageParam(WeekStagePanel::StageType type, int32_t zid, int32_t useStep);
    void Init();
    void SetStar();
    void SetBaseColor();
    void DrawNew(int32_t useStep);
    void SetStageUse(int32_t useStep);
    void SetRewardView(int32_t useStep);
    void SetRewardIcon(int32_t id, int32_t type, bool isStar);
    // Bound to the card: its zone becomes the chosen stage, played as a stage, and the
    // list gives way to its battle-ready screen.
    void SelectStage();

    // The stage name: the chapter's name and the stage number in the card's form.
    static std::string StageName(WeekStagePanel::StageType type, int32_t zid);
    // 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st, 22nd.
    static std::string EnglishOrdinal(int32_t n);

    static void DeclareMethods(engine::MethodTable& t) { t.Add("SelectStage", &WeekStageParam::SelectStage); }

private:
    bool hasReward = false;
    void ShowRewardFrame(bool show);
};
