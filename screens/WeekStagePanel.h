#pragma once
// The scrolling list of weekly or defense stage cards, with the drop-element icon of
// the chapter it shows. No hub field holds it; its controls call it. A defense town of
// the chapter map opens it on the stage its record draws; a card leads to the
// battle-ready screen.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class BattleReadyPanel;
class WeekStageParam;

class WeekStagePanel : public engine::Behaviour {
public:
    enum class StageType : int32_t { Weekly = 0, Defense = 1 };

    engine::Ref<engine::SceneObject> stageGroup;
    // The group's rest position and upper scroll bound, set in the layout.
    glm::vec3 originPos{0.0f};
    float lastHeight = 0.0f;
    // Carries the element's resource tip.
    engine::Ref<engine::Image> dropEl;
    int32_t targetChapterId = 0;
    // The cards, the template first.
    std::vector<engine::Ref<WeekStageParam>> wParams;
    // The screen a chosen card opens.
    engine::Ref<BattleReadyPanel> readyPanel;
    FIELDS(stageGroup, originPos, lastHeight, dropEl, targetChapterId, wParams, readyPanel)

    StageType stageType = StageType::Weekly;

    void SetStageSelected() { HideWeekStagePanel(); }
    void ReturnChapterMap() { HideWeekStagePanel(); }
    void HideWeekStagePanel();
    void ReturnWeekStagePanel();
    // The chapter's element as the icon "element00<element + 1>" with its resource tip.
    void SetRewardInfo();
    // The town's open record (drawn by the defense map) becomes the record in play and
    // its stage the list's one card; the chapter map gives way to the list.
    void ShowDefenseStages(int chapterId);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetStageSelected", &WeekStagePanel::SetStageSelected);
        t.Add("ReturnChapterMap", &WeekStagePanel::ReturnChapterMap);
        t.Add("HideWeekStagePanel", &WeekStagePanel::HideWeekStagePanel);
        t.Add("ReturnWeekStagePanel", &WeekStagePanel::ReturnWeekStagePanel);
        t.Add("SetRewardInfo", &WeekStagePanel::SetRewardInfo);
        t.Add("ShowDefenseStages", &WeekStagePanel::ShowDefenseStages);
    }
};
