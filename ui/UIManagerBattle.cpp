// The battle side of the UI hub: the core bar and the start of the result.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/ConfigManager.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/GameManager.h"
#include "stage/Inventory.h"
#include "stage/MainUpdate.h"
#include "ui/ClearPanel.h"
#include "ui/CountSupport.h"
#include "ui/StageClearStar.h"
#include "ui/UIManager.h"

// Tracks the shared health of the battle's cores and runs the end-of-battle steps. InitCoreHp adds
// each core to one pooled total, UpdateCoreHp moves the current value, and both redraw the bar,
// while RemoveCoreCount handles the counter alone. Cores must be registered before damage arrives,
// because each registration refills the current value to the new total. ShowResult runs once and
// settles win or loss from the stars; ShowClearResult then takes the outcome from its caller.
void UIManager::InitCoreHp(int32_t hp, const engine::Sprite& face) {
    // The face follows the toughest core so far: with lastHp at 0, cores of 100, 300 and 200 set
    // it twice and leave the second one showing.
    if (hp > lastHp) {
        if (coreBar && coreBar->Owner()->Parent()) coreBar->Owner()->Parent()->SetActive(true);
        if (coreFace) coreFace->sprite = face;
        lastHp = hp;
    }
    ++allCoreNum;
    if (coreNumT) coreNumT->SetText("X" + std::to_string(allCoreNum));
    allCoreHp += hp;
    curCoreHp = allCoreHp;
    DrawCoreBar();
}

void UIManager::RemoveCoreCount() {
    --allCoreNum;
    if (allCoreNum <= 0) {
        if (killMark) killMark->SetActive(true);
        if (coreNumT) coreNumT->Owner()->SetActive(false);
    } else if (coreNumT) {
        coreNumT->SetText("X" + std::to_string(allCoreNum));
    }
}

void UIManager::UpdateCoreHp(int32_t delta) {
    // The sum is taken in 64 bits so it cannot wrap before the clamp; 50 with a delta of -80 ends
    // at 0.
    const int64_t hp = static_cast<int64_t>(curCoreHp) + delta;
    curCoreHp = static_cast<int32_t>(std::clamp<int64_t>(hp, 0, INT32_MAX));
    DrawCoreBar();
}

// Raid stars come from the scan panel, others from the stage; a missing source gives 0, which
// ShowResult treats as a loss.
int8_t UIManager::GetBattleClearStars() const {
    const ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    if (data && data->CurrentPlayType() == ZonePlayType::PlotStorm) {
        return scanManager ? scanManager->GetClearStarRush() : 0;
    }
    return GameManager::instance ? GameManager::instance->GetClearStar() : 0;
}

void UIManager::HideAllMiniTip() {
    if (miniTip) miniTip->HidePanel();
    if (guideTip) guideTip->HidePanel();
}

void UIManager::ShowResult() {
    if (showResult) return;
    showResult = true;
    const int8_t stars = GetBattleClearStars();
    if (SoundManager::instance) SoundManager::instance->InitSound(stars > 0 ? 4 : 5);
    HideStageClearStars();
    if (mu) mu->SetOver();
    if (inven) inven->SetClearResult(stars > 0);
    if (::ConfigManager* config = GameInstance::ConfigManager()) config->SetSleepTimeout(false);
}

void UIManager::ShowClearResult(bool win) {
    clearResult = win;
    if (coreFace && coreFace->Owner()->Parent()) {
        engine::SceneObject* block = coreFace->Owner()->Parent();
        block->SetPosition(block->Position() + glm::vec3(0.0f, static_cast<float>(engine::Device::ScreenWidth()), 0.0f));
    }
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    // Without the item manager the rewards are a default EarnItem, so the count below still
    // starts.
    const EarnItem earn = items ? items->GetEarnRewards() : EarnItem{};
    const ::DataManager* data = GameInstance::DataManager();
    const ZonePlayType play = data ? data->CurrentPlayType() : ZonePlayType::None;
    if (clearPanel && play == ZonePlayType::Adventure) clearPanel->ShowClearPanel(ClearPanel::RewardType::Adventure, win);
    if (clearPanel && play == ZonePlayType::PlotStorm) clearPanel->ShowClearPanel(ClearPanel::RewardType::PlotStorm, win);
    if (auto* count = Owner()->GetComponent<CountSupport>()) {
        count->StartCount({earn.gold, earn.exp, earn.lastGold, earn.box, earn.source});
    }
}
