#pragma once
// The scrolling list of weekly or defense stage cards, with the drop-element icon of
// the chapter it shows. No hub field holds it; its controls call it.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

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
    FIELDS(stageGroup, originPos, lastHeight, dropEl, targetChapterId)

    void SetStageSelected() { HideWeekStagePanel(); }
    void ReturnChapterMap() { HideWeekStagePanel(); }
    void HideWeekStagePanel();
    void ReturnWeekStagePanel();
    // The chapter's element as the icon "element00<element + 1>" with its resource tip.
    void SetRewardInfo();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetStageSelected", &WeekStagePanel::SetStageSelected);
        t.Add("ReturnChapterMap", &WeekStagePanel::ReturnChapterMap);
        t.Add("HideWeekStagePanel", &WeekStagePanel::HideWeekStagePanel);
        t.Add("ReturnWeekStagePanel", &WeekStagePanel::ReturnWeekStagePanel);
        t.Add("SetRewardInfo", &WeekStagePanel::SetRewardInfo);
    }
};
