/*
 * Sets up and refreshes the screen shown before a stage, then starts the stage. ShowReadyPanel
 * drives it: items first, then the button row is built or placed again, then the buttons are
 * filled from the current deck, and last the pass colour and cost are shown. InitLoad builds the
 * row once by copying a template, and isLoaded tells both the item pass and the row code whether
 * that has happened. StartBattle asks for the stamina, syncs the zone and hands the chosen stage
 * to the portal.
 */
#include "screens/BattleReadyPanel.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "screens/BattleReadyButton.h"
#include "stage/GameManager.h"
#include "stage/PortalTrigger.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

namespace {
// At most this many battle items are chosen.
constexpr int32_t kMaxBattleItemSelect = 3;
const glm::quat kUpright{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void BattleReadyPanel::InitLoad() {
    // Without a template isLoaded stays false, so a later call tries again.
    if (isLoaded || !battleUnitBase) return;
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    // The layout height is read before ResetPosition, which places the row half a step below it.
    // Measuring from the saved height keeps repeated placements from sinking the row further.
    originBaseY = battleUnitBase->Position().y;
    ResetPosition();
    battleUnitBase->SetPosition(btnPos[0]);
    allUnits = {battleUnitBase};
    for (int32_t i = 1; i < ButtonCount; ++i) {
        allUnits.emplace_back(CopyBase(i));
    }
    if (battlePassBtn) canPassC = battlePassBtn->color;
    if (portalGem) portalGemC = portalGem->color;
}

engine::SceneObject* BattleReadyPanel::CopyBase(int32_t j) {
    engine::SceneObject* copy = engine::Instantiate(battleUnitBase.Get(), btnPos[j], kUpright, battleUnitBase->Parent());
    // Named by index, as every copied row is, so a script can reach each button.
    copy->SetName(battleUnitBase->Name() + std::to_string(j));
    return copy;
}

void BattleReadyPanel::ResetPosition() {
    const int32_t width = engine::Device::ScreenWidth();
    // On a 1080 wide screen the step is 216 * 0.92 = 198.72. The first button sits two steps left
    // of the middle, at 540 - 397.44 = 142.56, and the fifth at 937.44, the same distance to the
    // right.
    const float a = static_cast<float>(width / 5) * 0.92f;
    const float z = battleUnitBase ? battleUnitBase->Position().z : 0.0f;
    btnPos.assign(ButtonCount, glm::vec3(0.0f));
    btnPos[0] = {static_cast<float>(width / 2) - 2.0f * a, originBaseY - 0.5f * a, z};
    for (int32_t j = 1; j < ButtonCount; ++j) btnPos[j] = btnPos[0] + glm::vec3(a * static_cast<float>(j), 0.0f, 0.0f);
}

void BattleReadyPanel::ResetButton() {
    if (!battleUnitBase) return;
    ResetPosition();
    for (int32_t j = 0; j < ButtonCount; ++j) {
        // With a full list this loop only moves and reactivates the buttons. A shorter list grows
        // here: an append makes the size equal to the next j, so the following round appends too.
        if (static_cast<int32_t>(allUnits.size()) == j) {
            allUnits.emplace_back(CopyBase(j));
        } else if (allUnits[j]) {
            allUnits[j]->SetPosition(btnPos[j]);
            allUnits[j]->SetActive(true);
        }
    }
    for (size_t j = ButtonCount; j < allUnits.size(); ++j) {
        if (allUnits[j]) allUnits[j]->SetActive(false);
    }
}

void BattleReadyPanel::InitbattleItems() {
    if (!isLoaded) {
        for (const auto& item : items) {
            if (item) item->PotionInit(true);
        }
    }
    for (const auto& item : items) {
        if (item && item->Owner()->ActiveSelf()) item->UpdatePotionNum(isLoaded);
    }
    DataManager* data = GameInstance::DataManager();
    if (data && !data->CheckIsAutoSelected()) AutoSelectItems();
}

void BattleReadyPanel::AutoSelectItems() {
    // The caller has checked that DataManager exists. Items already selected count towards the
    // limit: starting from 1, two more accepted items reach 3 and end the loop.
    int32_t count = GameInstance::DataManager()->GetSelectedBattleItemNum();
    if (count >= kMaxBattleItemSelect) return;
    for (const auto& item : items) {
        if (!item || !item->Owner()->ActiveSelf() || !item->CheckAutoSelect()) continue;
        if (++count >= kMaxBattleItemSelect) break;
    }
}

void BattleReadyPanel::ShowSupportPanel() {
    HidePanel();
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->supportPanel) hub->supportPanel->ShowSupportPanel();
}

void BattleReadyPanel::ShowStagePanel() {
    HidePanel();
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->stagePanel) hub->stagePanel->ShowStageMap();
}

void BattleReadyPanel::HidePanel() { Owner()->SetActive(false); }

void BattleReadyPanel::ShowReadyPanel() {
    // The item pass tells the first set-up by isLoaded, so it runs before InitLoad.
    InitbattleItems();
    if (!isLoaded) {
        InitLoad();
    } else {
        ResetButton();
    }
    ShowDeckUnits();
    ResetBattlePassButton();
    if (portalGem) portalGem->SetText(std::to_string(curFuelCost));
    Owner()->SetActive(true);
}

void BattleReadyPanel::ShowDeckUnits() {
    // The row shows the current deck's plants, the party the battle's deck bar will hold.
    ::UserDataManager* user = GameInstance::UserDataManager();
    const ::DataManager* data = GameInstance::DataManager();
    // A negative deck index falls back to deck 0.
    const DeckSet* deck = user && data ? user->GetDeck(std::max(data->curDeckIdx, 0)) : nullptr;
    for (size_t j = 0; j < allUnits.size() && j < static_cast<size_t>(ButtonCount); ++j) {
        BattleReadyButton* button = allUnits[j] ? allUnits[j]->GetComponent<BattleReadyButton>() : nullptr;
        // A missing deck, or one shorter than the row, gives id 0, which empties the button.
        if (button) button->InitParam(deck && j < deck->plants.size() ? deck->plants[j] : 0);
    }
}

void BattleReadyPanel::StartBattle() {
    UserDataManager* user = GameInstance::UserDataManager();
    ZoneManager* zones = GameInstance::ZoneManager();
    // UseStemina stands last so that it is not called when either manager is missing.
    if (!user || !zones || !user->UseStemina(curFuelCost)) return;
    zones->SyncCurrentZone();
    // Online as well: a start that stays in the lobby would leave the player nowhere.
    GameManager* world = GameManager::instance.Get();
    if (!world || !world->portal) {
        DebugUtil::LogError("BattleReadyPanel: the scene has no portal to start the stage");
        return;
    }
    world->portal->SetStage(zones->curSelectStage);
}

void BattleReadyPanel::ResetBattlePassButton() { isCanPass = ShowPassState(battlePassBtn.Get(), canPassC, blockPassC); }

bool BattleReadyPanel::ShowPassState(engine::Image* button, const glm::vec4& canPass, const glm::vec4& blockPass) {
    const ZoneManager* zones = GameInstance::ZoneManager();
    // No zone manager counts as not passable. A null button skips only the colouring; the answer
    // is still returned.
    const bool can = zones && zones->CheckCanBattlePass();
    if (button) button->color = can ? canPass : blockPass;
    return can;
}
