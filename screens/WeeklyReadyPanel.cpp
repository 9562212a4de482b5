/*
 * Runs the weekly screen from map to stage list to ready layer, showing one of the three at a
 * time. The first opening builds the unit grid and region lists and records the map position and
 * colours that later calls restore. Choosing a region sets curRegion, choosing a stage sets
 * curStage and curParam, and the ready layer is then drawn from them. Unit buttons report to
 * SetUnitSelect, whose party decides whether StartBattle may send the stage to the portal.
 */
#include "screens/WeeklyReadyPanel.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ZoneContents.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/BattleReadyPanel.h"
#include "screens/ListRows.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "stage/ZoneManager.h"
#include "ui/InfoPanelParts.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {
constexpr int32_t kChooseUnitsText = 1010401;
constexpr int32_t kStartText = 1010402;
// The glm constructor takes w first, so this is the identity rotation.
const glm::quat kUpright{1.0f, 0.0f, 0.0f, 0.0f};

void SetShown(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) object->SetActive(show);
}

void CancelDrag() {
    if (ClickManager* input = listrows::SceneInput()) input->CancelScreenDrag();
}
}  // namespace

// The colours must be read here, before the ready layer is first drawn: SetStartBattleButton
// overwrites the start button's colour, and startBattleC is what brings it back.
void WeeklyReadyPanel::InitLoad() {
    isLoaded = true;
    BuildUnitGrid();
    BuildRegionLists();
    const UserDataManager* user = GameInstance::UserDataManager();
    lastUserLv = user ? user->UserLevel() : 0;
    if (weeklyMap) originMapPos = weeklyMap->Position();
    if (battlePassBtn) canPassC = battlePassBtn->color;
    if (portalCostT) portalCostC = portalCostT->color;
    if (engine::Image* start = startBattleBtn ? startBattleBtn->Owner()->GetComponent<engine::Image>() : nullptr) {
        startBattleC = start->color;
    }
}

void WeeklyReadyPanel::BuildUnitGrid() {
    allUnits.clear();
    if (!baseUnit) return;
    allUnits.push_back(baseUnit);
    // Steps follow the screen size. At 1080 by 1920, a is 108 and r is 192: the columns stand at x
    // 216, 432, 648 and 864, and each row lies 192 below the one before.
    const int32_t a = engine::Device::ScreenWidth() / 10;
    const int32_t r = engine::Device::ScreenHeight() / 10;
    glm::vec3 origin = baseUnit->Position();
    origin.x = static_cast<float>(2 * a);
    baseUnit->SetPosition(origin);
    int32_t row = 0;
    // Button 0 is the template, so copies start at 1. With four columns, k = 5 lands in column 1
    // of row 1: x 432 and y 192 below the template in the example above.
    for (int32_t k = 1; k < UnitButtonCount; ++k) {
        const int32_t column = k % UnitColumns;
        if (column == 0) ++row;
        const glm::vec3 at{static_cast<float>(2 * a * (column + 1)), origin.y - static_cast<float>(r * row), origin.z};
        engine::SceneObject* copy = engine::Instantiate(baseUnit.Get(), at, kUpright, baseUnit->Parent());
        copy->SetName(baseUnit->Name() + std::to_string(k));
        allUnits.emplace_back(copy);
    }
}

void WeeklyReadyPanel::BuildRegionLists() {
    // The first list is the template for the others; without it no lists are built and regionRoot
    // stays unset.
    if (regions.empty() || !regions.front()) return;
    engine::SceneObject* first = regions.front()->Owner();
    regionRoot = first->Parent() ? first->Parent()->Parent() : nullptr;
    first->SetActive(false);
    // Dropping the other entries keeps the indices in step: after the loop regions[i] belongs to
    // regionBtns[i], which OpenRegion relies on.
    regions.resize(1);
    for (size_t i = 1; i < regionBtns.size(); ++i) {
        // `first` points to the scene object, not into the vector, so it stays valid while regions
        // grows.
        engine::SceneObject* copy = engine::Instantiate(first, first->Parent());
        copy->SetName(first->Name() + std::to_string(i));
        regions.emplace_back(copy->GetComponent<RegionPanel>());
    }
    for (size_t i = 0; i < regionBtns.size() && i < regions.size(); ++i) {
        if (regionBtns[i]) regionBtns[i]->SetRegionPanel(regions[i].Get());
    }
}

void WeeklyReadyPanel::ShowWeeklyPanel() {
    // InitLoad already stores the current level, so the level check is needed on later openings
    // alone.
    if (!isLoaded) InitLoad();
    else ResetRegionButtons();
    ResetPanel();
    Owner()->SetActive(true);
}

void WeeklyReadyPanel::ResetPanel() {
    SetShown(readyPanel, false);
    SetShown(regionRoot, false);
    SetShown(mapPanel, true);
    SetSwipeMap();
}

// Needs the position saved by InitLoad; before that originMapPos is zero and the map would jump
// there.
void WeeklyReadyPanel::SetSwipeMap() {
    if (weeklyMap) weeklyMap->SetPosition(originMapPos);
}

void WeeklyReadyPanel::HideWeeklyPanel() {
    CancelDrag();
    Owner()->SetActive(false);
}

void WeeklyReadyPanel::ResetRegionButtons() {
    const UserDataManager* user = GameInstance::UserDataManager();
    const int32_t level = user ? user->UserLevel() : 0;
    // Buttons are refreshed only when the level has risen since the last look, and the new level
    // is stored so the same rise is handled once.
    if (level <= lastUserLv) return;
    lastUserLv = level;
    for (const auto& button : regionBtns) {
        if (button) button->ResetWeeklyRegion(level);
    }
}

// The choice is stored before the layer is drawn, because ShowRegionPanel compares the lists with
// curRegion.
void WeeklyReadyPanel::SelectRegion(int ele, RegionPanel* rp, ZonePlayType type) {
    playType = type;
    curRegion = rp;
    regionElement = ele;
    ShowRegionPanel();
}

void WeeklyReadyPanel::OpenRegion(int index) {
    if (listrows::SwipeGuard()) return;
    // The negative test comes first, since the cast would turn -1 into a huge index. Both vectors
    // are checked because they can differ in length when no template was set.
    if (index < 0 || static_cast<size_t>(index) >= regionBtns.size() || static_cast<size_t>(index) >= regions.size()) {
        DebugUtil::LogErrorFormat("WeeklyReadyPanel: no region list {0}", index);
        return;
    }
    RegionButton* button = regionBtns[index].Get();
    RegionPanel* list = regions[index].Get();
    if (!button || !list) return;
    const ZoneContent* row = ZoneManager::LoadZoneContent(button->regionId);
    // The choice activates the list before it is filled. A missing zone row gives element 0 and
    // does not stop the opening.
    SelectRegion(row ? row->element : 0, list, button->playType);
    // The first argument is the region's zone base: region 205 gives 20500.
    list->ShowRegionPanel(button->regionId * 100, button->regionId);
}

void WeeklyReadyPanel::ShowRegionPanel() {
    SetShown(readyPanel, false);
    SetShown(mapPanel, false);
    for (const auto& region : regions) {
        if (region) region->Owner()->SetActive(region == curRegion);
    }
    SetShown(regionRoot, true);
}

// The stage must be stored before ShowReadyPanel, which passes curStage to the enemy info.
void WeeklyReadyPanel::SaveStageNumber(StageParam* sp, int sInfo) {
    curParam = sp;
    curStage = sInfo;
    CancelDrag();
    ShowReadyPanel();
}

void WeeklyReadyPanel::ShowReadyPanel() {
    if (portalCostT) portalCostT->SetText(std::to_string(curFuelCost));
    if (enemyInfo) enemyInfo->ResetEnemyInfo(curStage);
    SetShown(regionRoot, false);
    // Clearing the party comes before the start button is drawn, so a newly chosen stage starts
    // with no units and the blocked colour. The layer is shown last, once its parts are filled.
    ResetUnit();
    FillUnits();
    SetStartBattleButton();
    ResetBattlePassButton();
    SetShown(readyPanel, true);
}

void WeeklyReadyPanel::ReselectStage() {
    SetShown(readyPanel, false);
    SetShown(regionRoot, true);
    if (curRegion) curRegion->SetRegionSwipe();
}

// Buttons hidden by FillUnits are passed over, and so is the whole grid while the ready layer is
// inactive. SelectUnit is called just where the state differs from the wanted one.
void WeeklyReadyPanel::SelectAllUnits(bool select) {
    for (const auto& object : allUnits) {
        if (!object || !object->ActiveInHierarchy()) continue;
        BattleUnitButton* button = object->GetComponent<BattleUnitButton>();
        if (button && button->isSelected != select) button->SelectUnit();
    }
}

// selects and sBtns change together: adding appends to both, so they keep the order of choice, and
// removing erases the first match in each. An id that is not found leaves its list as it was.
void WeeklyReadyPanel::SetUnitSelect(BattleUnitButton* uBtn, bool add) {
    if (!uBtn) return;
    if (add) {
        selects.push_back(uBtn->plantId);
        sBtns.emplace_back(uBtn);
    } else {
        if (auto it = std::find(selects.begin(), selects.end(), uBtn->plantId); it != selects.end()) selects.erase(it);
        if (auto it = std::find(sBtns.begin(), sBtns.end(), engine::Ref<BattleUnitButton>(uBtn)); it != sBtns.end()) {
            sBtns.erase(it);
        }
    }
    SetStartBattleButton();
}

void WeeklyReadyPanel::SetStartBattleButton() {
    if (!startBattleBtn) return;
    const bool party = !selects.empty();
    if (engine::Image* image = startBattleBtn->Owner()->GetComponent<engine::Image>()) {
        image->color = party ? startBattleC : blockPassC;
    }
    if (engine::Text* label = startBattleBtn->Owner()->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(infopanel::Text(party ? kStartText : kChooseUnitsText));
        label->fontSize = party ? 48 : 36;
    }
}

void WeeklyReadyPanel::ResetBattlePassButton() {
    isCanPass = BattleReadyPanel::ShowPassState(battlePassBtn.Get(), canPassC, blockPassC);
}

void WeeklyReadyPanel::StartBattle() {
    // The refusal comes before the portal and the play state are touched, so an empty party
    // changes nothing.
    if (selects.empty()) {
        UIManager* hub = UIManager::instance.Get();
        if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::InvalidUnitSlot);
        return;
    }
    // The layout leaves `portal` to the lobby's own.
    PortalTrigger* target = portal ? portal.Get() : (GameManager::instance ? GameManager::instance->portal.Get() : nullptr);
    // Also checked before the play type and the selected stage are written, so a scene without a
    // portal leaves them as they were.
    if (!target) {
        DebugUtil::LogError("WeeklyReadyPanel: the scene has no portal to start the stage");
        return;
    }
    // Weekly stages are Adventure stages of their own chapters. Entered from the farm the
    // play type is None, whose end settles nothing and never shows a result: the stage is
    // chosen as the Adventure stage list chooses one (play type, selected stage, drop caps).
    if (::DataManager* data = GameInstance::DataManager()) data->SetCurrentPlayType(ZonePlayType::Adventure);
    if (::ZoneManager* zones = GameInstance::ZoneManager()) {
        zones->curSelectStage = curStage;
        // Without a stage card the drop caps are made for 0 stars.
        zones->MakeZoneDropCap(curStage, curParam ? curParam->starNum : 0, nullptr);
    }
    // Comes last, after the play type, selected stage and drop caps are in place for the stage it
    // starts.
    target->SetStage(curStage);
}

void WeeklyReadyPanel::FillUnits() {
    std::vector<int64_t> plants;
    if (const UserDataManager* user = GameInstance::UserDataManager()) {
        user->IteratePlants([&plants](PlantData& plant) { plants.push_back(plant.id); });
    }
    for (size_t k = 0; k < allUnits.size(); ++k) {
        BattleUnitButton* button = allUnits[k] ? allUnits[k]->GetComponent<BattleUnitButton>() : nullptr;
        if (!button) continue;
        // With 7 plants, buttons 0 to 6 are filled and 7 to 19 hidden. With more than 20, the
        // plants past the grid get no button.
        if (k < plants.size()) {
            button->InitButton(plants[k], BattleUnitButton::UseType::None, false);
        } else {
            button->Owner()->SetActive(false);
        }
    }
}

// Both lists describe the same party and must be emptied together.
void WeeklyReadyPanel::ResetUnit() {
    selects.clear();
    sBtns.clear();
}
