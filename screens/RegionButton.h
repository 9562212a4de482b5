#pragma once
// One chapter or region button of the chapter map and of the weekly region map:
// open or masked, its name, lock elements, a row of up to five centred stars and the
// current-chapter mark. Set up once; later calls only reset the state and the stars.
#include <array>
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
#include "player/DataManager.h"
#include "screens/DefenseZoneData.h"

class RegionPanel;

class RegionButton : public engine::Behaviour {
public:
    static constexpr size_t kStars = 5;

    // None is masked; any other value is open.
    ZonePlayType playType = ZonePlayType::None;
    // A row of the zone table.
    int32_t regionId = 0;
    int32_t curRank = 0;
    DefenseZoneData defData;
    int32_t defIdx = 0;
    engine::Ref<engine::Text> regionName;
    engine::Ref<engine::SceneObject> checkMark;
    // The template star; the other four are its copies.
    engine::Ref<engine::SceneObject> star;
    std::array<engine::Ref<engine::SceneObject>, kStars> stars;
    float starStep = 0.0f;
    glm::vec3 starBasePos{0.0f};
    std::vector<engine::Ref<engine::Image>> lockElements;
    std::vector<int32_t> lockEls;
    engine::Ref<engine::SceneObject> maskBlock;
    engine::Ref<engine::SceneObject> buttonBlock;
    engine::Ref<RegionPanel> curPanel;
    bool isCurrentGoal = false;
    bool isLoaded = false;
    // The play type the scene gives a defense button, kept from its first draw.
    ZonePlayType designPlayType = ZonePlayType::None;
    bool designTypeKept = false;

    FIELDS(playType, regionId, regionName, checkMark, star, lockElements, maskBlock, buttonBlock, curPanel)

    void SetChapterButton(ZonePlayType type, bool isOpen, bool isNow);
    void SetDefenseChapterButton(bool isOpen, const DefenseZoneData& dd, int idx);
    void SetRegionPanel(RegionPanel* rp);
    void SelectRegion();
    void InitRegionButton();
    void SetRank();
    void ResetRegionButton();
    void SetRegionActive(bool active);
    void ResetWeeklyRegion(int) {}

    static void DeclareMethods(engine::MethodTable& t) { t.Add("SelectRegion", &RegionButton::SelectRegion); }
};
