#pragma once
// The stage list of one Adventure chapter: one button per stage laid out along the
// chapter's drawn path, scrolled vertically. Buttons are made once and reused from
// chapter to chapter; a shorter chapter hides the rest.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/StageParam.h"
#include "ui/DrawUILine.h"

class StagePanel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> stageGroup;
    glm::vec3 originPos{0.0f};
    float lastHeight = 0.0f;
    float topMargin = 0.0f;
    engine::Ref<engine::Text> zoneNameT;
    // The first is the template button placed in the layout.
    std::vector<engine::Ref<StageParam>> sParams;
    // Every button object made so far, the template first; it never shrinks.
    std::vector<engine::Ref<engine::SceneObject>> allButtons;
    engine::Ref<DrawUILine> drawLine;
    // While set the close button does nothing.
    bool isTuto = false;
    int32_t targetChapterId = 0;
    bool isLoaded = false;

    FIELDS(stageGroup, zoneNameT, sParams, drawLine, isTuto)

    void ShowStageMap();
    void InitPanel();
    void ResetStagePanel();
    // The checks before the ready dialog: a free bag place, then the entry fee.
    void SetStageSelected();
    void CancleStageSelect();
    void RunChapterPanel();
    void SetTuto(bool run) { isTuto = run; }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowStageMap", &StagePanel::ShowStageMap);
        t.Add("CancleStageSelect", &StagePanel::CancleStageSelect);
        t.Add("RunChapterPanel", &StagePanel::RunChapterPanel);
    }

private:
    StageParam* ButtonAt(size_t i);
};
