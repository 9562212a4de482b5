/*
 * Lays out the current chapter's stage map and leads from it to the ready dialog or the chapter
 * map. ShowStageMap places the buttons on each opening and then gives the scene's input the scroll
 * limit that came out of the layout. allButtons keeps the objects for reuse, while sParams holds
 * only the entries of the chapter on show. Both ways of closing the map put the stage group back
 * at its starting position.
 */
#include "screens/StagePanel.h"

#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationTextManager.h"
#include "core/content/ZoneContents.h"
#include "core/formulas/GameUtil.h"
#include "engine/device/Device.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/TokenType.h"
#include "player/UserDataManager.h"
#include "screens/AdventureReadyPannel.h"
#include "screens/ChapterPanel.h"
#include "screens/ListRows.h"
#include "screens/StageRoute.h"
#include "stage/ClickManager.h"
#include "stage/ZoneManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

void StagePanel::ShowStageMap() {
    if (!isLoaded) {
        InitPanel();
    } else {
        ResetStagePanel();
    }
    if (::DataManager* data = GameInstance::DataManager()) data->SetCurrentPlayType(ZonePlayType::Adventure);
    // Must follow the layout above, which computes lastHeight.
    if (ClickManager* input = listrows::SceneInput()) input->SetStageScroll(stageGroup.Get(), lastHeight);
    Owner()->SetActive(true);
}

void StagePanel::InitPanel() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    allButtons.clear();
    // The scene's first button becomes the template that ButtonAt copies when it runs out of
    // objects.
    if (!sParams.empty() && sParams.front()) allButtons.emplace_back(sParams.front()->Owner());
    if (stageGroup) originPos = stageGroup->Position();
    ResetStagePanel();
}

// Adds at most one entry, so it must be called with i rising by one from 0. Hidden objects are
// used before new ones are made: after chapters of 10 and then 6 stages, a chapter of 8 takes
// objects 6 and 7 back from the first.
StageParam* StagePanel::ButtonAt(size_t i) {
    if (sParams.size() < i + 1) {
        engine::SceneObject* object = nullptr;
        if (i < allButtons.size() && allButtons[i]) {
            object = allButtons[i].Get();
            object->SetActive(true);
        } else if (!allButtons.empty() && allButtons.front()) {
            engine::SceneObject* templ = allButtons.front().Get();
            object = engine::Instantiate(templ, stageGroup ? stageGroup.Get() : templ->Parent());
            object->SetName(templ->Name() + std::to_string(i));
            object->SetActive(true);
            allButtons.emplace_back(object);
        }
        // Without a template a null entry is added, which keeps the index valid; the caller skips
        // it.
        sParams.emplace_back(object ? object->GetComponent<StageParam>() : nullptr);
    }
    return sParams[i].Get();
}

void StagePanel::ResetStagePanel() {
    ::ZoneManager* zones = GameInstance::ZoneManager();
    const ZoneContents* table = ContentsManager::Zones();
    const ::UserDataManager* user = GameInstance::UserDataManager();
    targetChapterId = zones ? zones->GetCurStageChapter() : 0;
    if (zoneNameT) zoneNameT->SetText(ZoneManager::LoadChapterName(targetChapterId));
    // A chapter's zones are looked up from its number times 100: chapter 3 starts at 300.
    const std::vector<int32_t> stages = table ? table->LoadCurrentZoneStages(targetChapterId * 100, 100) : std::vector<int32_t>{};
    const int32_t count = static_cast<int32_t>(stages.size());
    std::vector<glm::vec3> points;
    if (drawLine) points = drawLine->DrawLineSet(ZoneManager::LoadCurrentStageLocations(targetChapterId), count);
    // Gives each stage a point even when no line is drawn or it returns too few; the missing ones
    // lie at zero.
    points.resize(stages.size(), glm::vec3(0.0f));
    float minY = 0.0f;
    // Starting at 3 lets the first stage count as following one with full stars.
    int8_t previousStars = 3;
    for (size_t i = 0; i < stages.size(); ++i) {
        StageParam* button = ButtonAt(i);
        if (!button) continue;
        button->zoneId = stages[i];
        button->Owner()->SetLocalPosition(points[i]);
        if (button->Owner()->Position().y < minY) minY = button->Owner()->Position().y;
        const int8_t stars = user ? user->GetZoneClearStarNum(stages[i]) : 0;
        // Step 0 is a stage with stars, 1 one without stars right after a three-star stage, and 2
        // the rest. Stars of 3, 3, 0, 0 give 0, 0, 1, 2, but 3, 2, 0, 0 give 0, 0, 2, 2.
        const int useStep = stars > 0 ? 0 : (previousStars == 3 ? 1 : 2);
        button->SetStageParam(static_cast<int>(i), useStep);
        previousStars = stars;
    }
    // A shorter chapter drops the surplus entries, while their objects stay in allButtons, hidden
    // until a longer chapter needs them.
    if (sParams.size() > stages.size()) sParams.resize(stages.size());
    for (size_t i = stages.size(); i < allButtons.size(); ++i) {
        if (allButtons[i]) allButtons[i]->SetActive(false);
    }
    if (::DataManager* data = GameInstance::DataManager()) data->SetStageCount(count);
    const float firstY = !sParams.empty() && sParams.front() ? sParams.front()->Owner()->Position().y : 0.0f;
    // Half the gap above the first button: on a screen 1920 high with the button at 1500 it is
    // 210.
    topMargin = (static_cast<float>(engine::Device::ScreenHeight()) - firstY) * 0.5f;
    lastHeight = stageroute::ScrollTop(firstY, minY);
}

// Bag space is checked before gold, so a player short of both hears about the bag first. Gold
// equal to the fee is enough, and nothing is paid here.
void StagePanel::SetStageSelected() {
    UIManager* hub = UIManager::instance.Get();
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user || !user->CheckUnitBagEmpty(1)) {
        if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::NotEnoughPlantBag);
        return;
    }
    ::DataManager* data = GameInstance::DataManager();
    const int32_t fee = GameUtil::CalAdventurePay(0);
    if (user->Gold() < fee) {
        if (data) data->CheckUserToken(TokenType::GOLD, fee, true);
        return;
    }
    if (ClickManager* input = listrows::SceneInput()) input->CancelScreenDrag();
    if (hub && hub->adventurePannel) {
        hub->adventurePannel->ShowPannel();
    } else {
        DebugUtil::LogError("StagePanel: the scene has no adventure ready dialog");
    }
}

void StagePanel::CancleStageSelect() {
    if (isTuto) return;
    // The layout reads the buttons' world positions, so a group left scrolled would shift the
    // scroll limit worked out on the next opening.
    if (stageGroup) stageGroup->SetPosition(originPos);
    if (ClickManager* input = listrows::SceneInput()) input->CancelScreenDrag();
    Owner()->SetActive(false);
}

void StagePanel::RunChapterPanel() {
    if (stageGroup) stageGroup->SetPosition(originPos);
    Owner()->SetActive(false);
    const ::DataManager* data = GameInstance::DataManager();
    // The map is already hidden at this point; outside adventure play no chapter map opens in its
    // place.
    if (!data || data->CurrentPlayType() != ZonePlayType::Adventure) return;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->chapterPanel) hub->chapterPanel->ShowChapterMap(false);
}
