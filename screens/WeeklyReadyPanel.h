#pragma once
// The weekly dungeon screen in three layers: the dragged map of weekly regions, the
// stage list of the chosen region, and the ready layer with the stage's enemies, a
// grid of 20 unit buttons for the party, the pass button and the start. No hub field
// holds it; its controls call it.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "player/DataManager.h"
#include "screens/BattleUnitButton.h"
#include "screens/RegionButton.h"
#include "screens/RegionPanel.h"
#include "screens/StageEnemyInfo.h"
#include "screens/StageParam.h"
#include "stage/PortalTrigger.h"

class WeeklyReadyPanel : public engine::Behaviour {
public:
    static constexpr int32_t UnitButtonCount = 20;
    static constexpr int32_t UnitColumns = 4;

    engine::Ref<engine::SceneObject> readyPanel;
    engine::Ref<engine::SceneObject> mapPanel;
    // The lobby's portal when unset.
    engine::Ref<PortalTrigger> portal;
    engine::Ref<engine::Button> startBattleBtn;
    engine::Ref<engine::SceneObject> baseUnit;
    engine::Ref<StageEnemyInfo> enemyInfo;
    engine::Ref<engine::Image> battlePassBtn;
    engine::Ref<engine::SceneObject> weeklyMap;
    std::vector<engine::Ref<RegionButton>> regionBtns;
    // The first is placed in the layout; the others are its copies.
    std::vector<engine::Ref<RegionPanel>> regions;
    // Set in the layout.
    int32_t curFuelCost = 0;
    engine::Ref<engine::Text> portalCostT;
    FIELDS(readyPanel, mapPanel, portal, startBattleBtn, baseUnit, enemyInfo, battlePassBtn, weeklyMap, regionBtns,
           regions, curFuelCost, portalCostT)

    // Two levels above the first region list.
    engine::Ref<engine::SceneObject> regionRoot;
    glm::vec4 startBattleC{1.0f};
    std::vector<int64_t> selects;
    std::vector<engine::Ref<BattleUnitButton>> sBtns;
    // The unit button objects, the template first.
    std::vector<engine::Ref<engine::SceneObject>> allUnits;
    glm::vec4 canPassC{1.0f};
    // Also the start button's colour while no party is chosen.
    glm::vec4 blockPassC{0.4f, 0.4f, 0.4f, 1.0f};
    bool isCanPass = false;
    glm::vec3 originMapPos{0.0f};
    engine::Ref<RegionPanel> curRegion;
    int32_t regionElement = 0;
    ZonePlayType playType = ZonePlayType::None;
    glm::vec4 portalCostC{1.0f};
    engine::Ref<StageParam> curParam;
    int32_t curStage = 0;
    int32_t lastUserLv = 0;
    bool isLoaded = false;

    void InitLoad();
    void ShowWeeklyPanel();
    void ResetPanel();
    void SetSwipeMap();
    void HideWeeklyPanel();
    void ReturnToTownMap() { HideWeeklyPanel(); }
    void ResetRegionButtons();
    void SelectRegion(int ele, RegionPanel* rp, ZonePlayType type);
    // The tap on region button `index`: its list, built on first use, and the region choice.
    void OpenRegion(int index);
    void ShowRegionPanel();
    void SaveStageNumber(StageParam* sp, int sInfo);
    void ShowReadyPanel();
    void ReselectStage();
    void SelectAllUnits(bool select);
    void SetUnitSelect(BattleUnitButton* uBtn, bool add);
    void SetStartBattleButton();
    void ResetBattlePassButton();
    // An empty party is refused with the popup; otherwise the portal enters the stage.
    void StartBattle();
    std::vector<int64_t> GetCurrentSelectsUnit() const { return selects; }
    void ResetUnit();
    void SetDropInfo() {}
    void CheckPortalCostColor() {}

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowWeeklyPanel", &WeeklyReadyPanel::ShowWeeklyPanel);
        t.Add("OpenRegion", &WeeklyReadyPanel::OpenRegion);
        t.Add("HideWeeklyPanel", &WeeklyReadyPanel::HideWeeklyPanel);
        t.Add("ReturnToTownMap", &WeeklyReadyPanel::ReturnToTownMap);
        t.Add("ReselectStage", &WeeklyReadyPanel::ReselectStage);
        t.Add("SelectAllUnits", &WeeklyReadyPanel::SelectAllUnits);
        t.Add("StartBattle", &WeeklyReadyPanel::StartBattle);
        t.Add("ResetBattlePassButton", &WeeklyReadyPanel::ResetBattlePassButton);
    }

private:
    void BuildUnitGrid();
    void BuildRegionLists();
    // The player's plants in collection order on the grid; buttons left over are hidden.
    void FillUnits();
};
