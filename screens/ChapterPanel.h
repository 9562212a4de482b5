#pragma once
// The lobby's chapter map, dragged in two dimensions. On the Adventure map the
// chapters up to the current one are open and the current one is marked; on the
// Defense map every Adventure chapter is masked and five drawn defense chapters are
// open with their rank in stars. The map is rebuilt only when its kind changes.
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
#include "screens/RegionButton.h"

class ChapterPanel : public engine::Behaviour {
public:
    enum class ChapterType : int32_t { None = 0, Adventure = 1, Defense = 2 };

    ChapterType curChapterType = ChapterType::None;
    std::vector<engine::Ref<RegionButton>> regionBtns;
    std::vector<engine::Ref<RegionButton>> defRegionBtns;
    engine::Ref<engine::SceneObject> defGroup;
    // Its position is where the Defense map starts.
    engine::Ref<engine::SceneObject> defOriginPos;
    engine::Ref<engine::SceneObject> adventureMap;
    glm::vec3 originMapPos{0.0f};
    glm::vec3 initPos{0.0f};
    engine::Ref<engine::SceneObject> guidePanel;
    engine::Ref<engine::Image> guideFace;
    engine::Ref<engine::Text> guideT;
    bool isLoaded = false;

    FIELDS(regionBtns, defRegionBtns, defGroup, defOriginPos, adventureMap, guidePanel, guideFace, guideT)

    void ShowChapterMap(bool isDef);
    void ResetMap();
    void SetSwipeMap();
    void SetMapGuide(int unitId, int textId, int chapterId);
    void ClseMapGuide();
    void HideChapterMap();
    void MoveToStageSelect();
    void MoveToDefenseStageSelect();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowChapterMap", &ChapterPanel::ShowChapterMap);
        t.Add("ClseMapGuide", &ChapterPanel::ClseMapGuide);
        t.Add("HideChapterMap", &ChapterPanel::HideChapterMap);
    }

private:
    void InitMap();
    void ResetAdventureMap();
    void ResetDefenseMap();
};
