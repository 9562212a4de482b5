/*
 * Builds a region's stage buttons along a route and hands the list to the scroll input.
 * ShowRegionPanel stores the ids and has InitLoad build the buttons on the first call; later calls
 * reuse them. SetRegionSwipe runs at every show and relies on the originPos and lastHeight that
 * InitLoad left behind.
 */
#include "screens/RegionPanel.h"

#include <string>

#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/device/Device.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/ListRows.h"
#include "screens/StageRoute.h"
#include "stage/ClickManager.h"
#include "stage/ZoneManager.h"

void RegionPanel::ShowRegionPanel(int startZone, int region) {
    startZoneId = startZone;
    regionId = region;
    if (!isLoaded) InitLoad();
    SetRegionSwipe();
}

void RegionPanel::InitLoad() {
    isLoaded = true;
    const ZoneContents* table = ContentsManager::Zones();
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const std::vector<int32_t> stages = table ? table->LoadCurrentZoneStages(startZoneId, 100) : std::vector<int32_t>{};
    std::vector<glm::vec3> points;
    if (drawLine) points = drawLine->DrawLineSet(ZoneManager::LoadCurrentStageLocations(regionId), static_cast<int>(stages.size()));
    // Without a drawLine there are no points at all; padding with zero positions keeps points[i]
    // valid for each stage in the loop.
    points.resize(stages.size(), glm::vec3(0.0f));
    engine::SceneObject* templ = !stageParams.empty() && stageParams.front() ? stageParams.front()->Owner() : nullptr;
    float minY = 0.0f;
    bool earlierUncleared = false;
    for (size_t i = 0; i < stages.size(); ++i) {
        if (stageParams.size() < i + 1) {
            engine::SceneObject* copy = templ ? engine::Instantiate(templ, Owner()) : nullptr;
            if (copy) copy->SetName(templ->Name() + std::to_string(i));
            // An empty reference is added even when no copy could be made, so that index i keeps
            // matching stage i.
            stageParams.emplace_back(copy ? copy->GetComponent<StageParam>() : nullptr);
        }
        StageParam* button = stageParams[i].Get();
        if (!button) continue;
        button->zoneId = stages[i];
        button->Owner()->SetLocalPosition(points[i]);
        if (button->Owner()->Position().y < minY) minY = button->Owner()->Position().y;
        const bool cleared = user && user->IsClearedZone(stages[i]);
        // 0 is cleared, 1 the first uncleared stage, 2 a later uncleared one: cleared, uncleared,
        // cleared, uncleared gives 0, 1, 0, 2.
        const int useStep = cleared ? 0 : (earlierUncleared ? 2 : 1);
        button->SetStageParam(static_cast<int>(i), useStep);
        if (!cleared) earlierUncleared = true;
    }
    if (stageParams.size() > stages.size()) stageParams.resize(stages.size());
    if (::DataManager* data = GameInstance::DataManager()) data->SetStageCount(static_cast<int32_t>(stages.size()));
    const float firstY = !stageParams.empty() && stageParams.front() ? stageParams.front()->Owner()->Position().y : 0.0f;
    lastHeight = stageroute::ScrollTop(firstY, minY);
    originPos = Owner()->Position();
}

void RegionPanel::SetRegionSwipe() {
    // The list may have been left scrolled, so it returns to its built position before the scroll
    // range is set.
    Owner()->SetPosition(originPos);
    if (ClickManager* input = listrows::SceneInput()) input->SetStageScroll(Owner(), lastHeight);
}

int RegionPanel::GetStageStep(const StageParam* sp) const {
    for (size_t i = 0; i < stageParams.size(); ++i) {
        if (stageParams[i].Get() == sp) return static_cast<int>(i);
    }
    // A button that is not in the list gives 0, the same value as the first stage.
    return 0;
}
