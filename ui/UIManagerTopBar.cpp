// The top bar: the player's totals, name line, league and exp in the lobby, gold and
// stamina in a battle, and the lobby's ad button. Nothing observes the player state:
// whoever changes a total calls the matching refresh.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "core/AdsManager.h"
#include "core/CommonUtil.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/TimeDefine.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/ShopPanel.h"
#include "ui/UIManager.h"

namespace {

// Writes the player's totals, name, league and exp into the bar and controls the lobby ad button.
// UpdateUserInfo is the full refresh: in a battle hub it goes to the short gold and stamina form,
// elsewhere it calls the separate refreshes that can also be run alone. Most of them go through
// Player() and leave the old text in place while no user data is loaded. UpdateSteminaAmount works
// out regained stamina for display and keeps the result in curStamina without changing the
// player's stored amount.
constexpr int32_t kLeagueBand = 600;

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetColour(engine::Graphic* graphic, const glm::vec4& colour) {
    if (graphic) graphic->color = colour;
}

engine::SceneObject* ParentOf(engine::Component* component) {
    return component ? component->Owner()->Parent() : nullptr;
}

// Returns null unless the user data is loaded as well, so callers need one check before reading
// totals.
const ::UserDataManager* Player() {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    return user && user->userData ? user : nullptr;
}

}  // namespace

void UIManager::UpdateUserInfo() {
    if (uType == UseType::Main) {
        // The core block starts hidden and InitCoreHp shows it again, so this refresh belongs
        // before the cores are registered; run later, it would hide a bar in use.
        if (engine::SceneObject* block = ParentOf(coreBar.Get())) block->SetActive(false);
        UpdateBattleResource();
        return;
    }
    const ::UserDataManager* user = Player();
    if (!user) return;
    UpdateResourceItem();
    ResetPlayerFace();
    UpdateUserNameLevel(user->Nick());
    SetText(playerFarmSkill.Get(), "(" + std::to_string(user->GetUnitCapacity(user->UserLevel())) + "/20)");
    UpdateBattlePoint();
    UpdateUserBar();
}

void UIManager::ResetPlayerFace() {
    const ::UserDataManager* user = Player();
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    if (playerFace && user && items) playerFace->sprite = items->LoadUnitIcon(user->Face());
}

// The name is a parameter while the level comes from the player data. Level 1 and a placeholder
// name stand in when either is missing.
void UIManager::UpdateUserNameLevel(std::string_view uName) {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int level = user && user->userData ? user->UserLevel() : 1;
    SetText(userNameT.Get(), "Lv." + std::to_string(level) + " " + std::string(uName.empty() ? "UnknownUser" : uName));
}

glm::vec4 UIManager::GetBattleRankColor(int32_t point) const {
    // Without this check the upper clamp bound below would be -1; white leaves the widgets
    // untinted.
    if (rankC.empty()) return glm::vec4(1.0f);
    // Each 600 points move one colour up: 1,250 gives index 2. With five colours 9,000 is held at
    // index 4, and negative points stay at 0.
    const int32_t band = std::clamp<int32_t>(point / kLeagueBand, 0, static_cast<int32_t>(rankC.size()) - 1);
    return rankC[static_cast<size_t>(band)];
}

void UIManager::UpdateBattlePoint() {
    const ::UserDataManager* user = Player();
    if (!user) return;
    const int32_t points = user->BattlePoint();
    SetText(playerBattlePoint.Get(), std::to_string(points));
    if (battleRankIcon) {
        if (const ::ItemDataManager* items = GameInstance::ItemDataManager()) {
            battleRankIcon->sprite = items->LoadBattleRankIcon(points);
        }
    }
    // The name, face frame, points and rank frame share one colour, so they have to be set
    // together to agree on the league.
    const glm::vec4 colour = GetBattleRankColor(points);
    SetColour(userNameT.Get(), colour);
    SetColour(faceBack.Get(), colour);
    SetColour(playerBattlePoint.Get(), colour);
    SetColour(battleRankBack.Get(), colour);
}

void UIManager::UpdateUserBar() {
    const ::UserDataManager* user = Player();
    if (!user) return;
    // These defaults are what a player at the top level sees: a full bar, with no next level to
    // measure against.
    float fill = 1.0f;
    std::string text = "max / max";
    if (user->UserLevel() < GameDefine::MAX_USER_LEVEL) {
        // Entry 1 is the progress and entry 0 the amount needed: 30 of 120 reads "30 / 120" and
        // fills 0.25. A needed amount of 0 gives an empty bar instead of a division by zero.
        const std::array<int32_t, 2> bar = GameUtil::GetUserLevelBarInfo(user->Exp());
        text = std::to_string(bar[1]) + " / " + std::to_string(bar[0]);
        fill = bar[0] > 0 ? static_cast<float>(bar[1]) / static_cast<float>(bar[0]) : 0.0f;
    }
    SetText(playerExpBarT.Get(), text);
    if (playerExpBar) {
        engine::SceneObject* bar = playerExpBar->Owner();
        // Only the width changes; the height and depth set on the bar are kept.
        bar->SetLocalScale({fill, bar->LocalScale().y, bar->LocalScale().z});
    }
}

void UIManager::UpdateBattleResource() {
    const ::UserDataManager* user = Player();
    const ::DataManager* data = GameInstance::DataManager();
    if (!user) return;
    // The tutorial hides both blocks and skips the texts. This method does not show them again
    // afterwards.
    if (data && data->isTutoMode) {
        if (engine::SceneObject* block = ParentOf(playerGold.Get())) block->SetActive(false);
        if (engine::SceneObject* block = ParentOf(steminaT.Get())) block->SetActive(false);
        return;
    }
    SetText(playerGold.Get(), std::to_string(user->Gold()));
    SetText(steminaT.Get(), std::to_string(user->GetCurrentStamina()));
}

void UIManager::UpdateResourceItem() {
    const ::UserDataManager* user = Player();
    if (!user) return;
    SetText(playerGold.Get(), " " + std::to_string(user->Gold()));
    SetText(playerGem.Get(), " " + std::to_string(user->Gem()));
}

void UIManager::UpdateBuyResult() {
    // The totals are refreshed even when there is no shop panel to update.
    UpdateResourceItem();
    if (!shopPanel) return;
    if (ShopPanel* shop = shopPanel->GetComponent<ShopPanel>()) shop->UpdateShopComponent();
}

void UIManager::UpdateLuckboxRewardResult() { UpdateResourceItem(); }

void UIManager::UpdateSteminaAmount(int32_t cap, int32_t baseUt) {
    const ::UserDataManager* user = Player();
    const ::DataManager* data = GameInstance::DataManager();
    if (!user || !data) return;
    // Server times: the difference is taken in 64 bits; a clock behind the base time
    // brings nothing back.
    const int64_t elapsed = std::max<int64_t>(0, static_cast<int64_t>(data->GetTimeNowUt()) - baseUt);
    // Only whole units count. If a unit were 300, an elapsed 750 would bring 2 points and leave
    // 150 towards the next.
    const int64_t points = elapsed / TimeDefine::TimeStaminaUnit;
    int64_t shown = user->Stamina();
    // A stored total above the cap stays as it is until a point would be added.
    if (points > 0) shown = std::min<int64_t>(shown + points, cap);
    // Stored before the label check, so curStamina is up to date even on a hub without the label.
    curStamina = static_cast<int32_t>(std::clamp<int64_t>(shown, INT32_MIN, INT32_MAX));
    if (!steminaT) return;
    std::string text = std::to_string(curStamina) + "/" + std::to_string(cap);
    if (curStamina < cap) {
        // The time left runs from a full unit down to 1: right after a point is gained the
        // remainder is 0 and the whole unit is shown, never 0.
        const int32_t next = static_cast<int32_t>(TimeDefine::TimeStaminaUnit - elapsed % TimeDefine::TimeStaminaUnit);
        text += " (" + CommonUtil::GetTimeString(next) + ")";
    } else {
        text += " (max)";
    }
    steminaT->SetText(text);
}

void UIManager::ShowLobbyAdsButton(bool show) {
    if (!adBtn) return;
    if (!show) {
        adBtn->SetActive(false);
        // Hiding also starts a new random wait before the next ad, even if the button was already
        // hidden, so a needless call pushes the ad back.
        if (::TimeManager* time = GameInstance::TimeManager()) time->ResetLobbyADTime(engine::Random::Range(3600, 7200));
        return;
    }
    if (adBtn->ActiveSelf()) return;
    const ::AdsManager* ads = GameInstance::AdsManager();
    // When no ad is ready the button stays hidden and the wait is not reset, so a later call can
    // try again.
    if (ads && ads->CheckAdsReady()) adBtn->SetActive(true);
}

void UIManager::RunLobbyAds() {
    if (::AdsManager* ads = GameInstance::AdsManager()) ads->ShowAD(false);
}
