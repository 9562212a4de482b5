/*
 * Prepares the scan screen, starts the battle and keeps count of the loot during a raid.
 * SetScanPannel lays out the screen by play type. RunPlotStorm and RunAdventure go straight to
 * StartBattle when offline; online they send a request and leave the start to Server_OnBattle or
 * Server_OnAdventure. ApplyRushPool adds loot, refreshes the bars and ends the raid once both
 * pools are empty, and GetClearStarRush grades the same counters.
 */
#include "screens/ScanPannel.h"

#include <algorithm>
#include <optional>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/BattlePackets.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "stage/GameManager.h"
#include "stage/MainUpdate.h"
#include "stage/ZoneManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

// Scan modes for StartBattle: RunPlotStorm passes 1 and RunAdventure passes 3.
constexpr int32_t kRaidRunning = 1;
constexpr int32_t kBattleRunning = 3;
// Clear rule of a defeated enemy player: a won raid.
constexpr int32_t kRaidWon = 4;

// Percent of a pool taken, in 64 bits: a 32-bit product wraps above 21.4 M looted.
int64_t SharePercent(int64_t loot, int64_t pool) {
    // An empty pool counts as 0 percent, which also avoids a division by zero. The result below is
    // cut, not rounded: 799 of 1000 gives 79.
    if (pool == 0) return 0;
    return Rounding::SaturatingMul(loot, 100) / pool;
}

// "D2": at least two digits, the sign in front of them.
std::string TwoDigits(int32_t value) {
    // Widened first because the lowest 32-bit value has no positive counterpart in 32 bits. 5
    // becomes 05 and -5 becomes -05.
    const int64_t wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return wide < 0 ? "-" + digits : digits;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

float BarScale(int64_t left, int32_t cap) {
    // A cap of 0 gives an empty bar instead of a division by zero.
    return cap == 0 ? 0.0f : static_cast<float>(left) / static_cast<float>(cap);
}

void SetBarScale(engine::SceneObject* bar, float x) {
    if (!bar) return;
    glm::vec3 scale = bar->LocalScale();
    scale.x = x;
    bar->SetLocalScale(scale);
}

UIManager* Hub() { return UIManager::instance.Get(); }

}  // namespace

// d is the opponent's score minus the player's battle points, so a stronger opponent is worth
// more: 90 gives 90 / 45 + 10 = 12. From -450 down the gain is 0.
int32_t ScanPannel::WinPointFor(int32_t d) { return std::max(d / 45 + 10, 0); }

// The result is zero or negative. The division drops the fraction, so 90 gives 1 - 10 = -9; from
// 500 up nothing is lost.
int32_t ScanPannel::LosePointFor(int32_t d) { return std::min(d / 50 - 10, 0); }

void ScanPannel::SetScanPannel() {
    const ::DataManager* data = GameInstance::DataManager();
    const ZonePlayType type = data ? data->CurrentPlayType() : ZonePlayType::None;
    if (type == ZonePlayType::Adventure) {
        if (rescanBtn) rescanBtn->Owner()->SetActive(false);
        if (staminaT && staminaT->Owner()->Parent()) staminaT->Owner()->Parent()->SetActive(false);
        const ::ZoneManager* zones = GameInstance::ZoneManager();
        SetText(adventurePayT.Get(), std::to_string(GameUtil::CalAdventurePay(zones ? zones->CurrentZoneID() : 0)));
        // Adventure leaves here, so Init and ResetBlocks run for the other play types only.
        return;
    }
    if (type == ZonePlayType::PlotStorm && adventurePayT) {
        engine::SceneObject* group = adventurePayT->Owner()->Parent();
        if (group && group->Parent()) group->Parent()->SetActive(false);
    }
    if (!isLoaded) Init();
    ResetBlocks();
}

void ScanPannel::Init() {
    isLoaded = true;
    const GameManager* world = GameManager::instance.Get();
    const GridMainControl* blocks = world ? world->blockManager.Get() : nullptr;
    pvpLocs.clear();
    if (blocks) {
        // A missing location still takes a place as a zero vector, so that index i in pvpLocs
        // matches index i in allLocs.
        for (const auto& loc : blocks->allLocs) pvpLocs.push_back(loc ? loc->Position() : glm::vec3(0.0f));
        for (const auto& loc : blocks->outLocs) {
            if (loc) AddRock(loc->Position());
        }
    }
    monContainer = world ? world->monContainer : engine::Ref<engine::SceneObject>();
    ::DataManager* data = GameInstance::DataManager();
    if (tipBtn) {
        const bool seen = data && data->GetFirstGuides(FirstCheck::EnemyInfo);
        // The button is hidden during the tutorial and once EnemyInfoTip has recorded the guide as
        // seen.
        tipBtn->Owner()->SetActive(!(data && data->isTutoMode) && !seen);
    }
    engine::SceneObject* tagParent = battleTag ? battleTag->Owner()->Parent() : nullptr;
    battleTagBack = tagParent ? tagParent->GetComponent<engine::Image>() : nullptr;
}

void ScanPannel::SetLeaguePoints(int32_t score) {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int32_t d = score - (user ? user->BattlePoint() : 0);
    winPoint = WinPointFor(d);
    losePoint = LosePointFor(d);
    // The two texts read as one label: a difference of 90 shows (+12 / followed by -09).
    SetText(addPointT.Get(), "(+" + TwoDigits(winPoint) + " / ");
    SetText(minusPointT.Get(), TwoDigits(losePoint) + ")");
}

void ScanPannel::UpdateBarInfo() {
    const int64_t elLeft = elementPool - elementLoot;
    const int64_t goldLeft = goldPool - goldLoot;
    SetText(elNumT.Get(), std::to_string(elLeft));
    SetText(goldNumT.Get(), std::to_string(goldLeft));
    SetBarScale(elBar.Get(), BarScale(elLeft, lootCaps[0]));
    SetBarScale(goldBar.Get(), BarScale(goldLeft, lootCaps[1]));
}

void ScanPannel::ApplyRushPool(int32_t el, int32_t gold) {
    // Added in 64 bits and held to the int range, since a counter that wrapped would turn negative
    // and make the pool look full again.
    elementLoot = Rounding::SaturateToInt(static_cast<int64_t>(elementLoot) + el);
    goldLoot = Rounding::SaturateToInt(static_cast<int64_t>(goldLoot) + gold);
    UpdateBarInfo();
    // One empty pool is not enough to end the raid; both must be used up.
    if (elementPool - elementLoot <= 0 && goldPool - goldLoot <= 0) {
        if (GameManager* world = GameManager::instance.Get()) world->SetBattleComplete(kRaidWon);
    }
}

int8_t ScanPannel::GetClearStarRush() const {
    // The better of the two shares decides: 85 percent of the elements and 10 percent of the gold
    // give 85, which is 2 stars.
    const int64_t best = std::max(SharePercent(elementLoot, elementPool), SharePercent(goldLoot, goldPool));
    if (best >= 100) return 3;
    if (best >= 80) return 2;
    if (best >= 50) return 1;
    return 0;
}

void ScanPannel::StartBattle(int32_t scanMode) {
    UIManager* hub = Hub();
    if (!hub) return;
    hub->SetBattleScanMode(scanMode);
    if (hub->mu) hub->mu->StartBattleDelayCount();
}

void ScanPannel::RunPlotStorm() {
    // Offline play and isDebugSelf skip both the stamina check and the request.
    if (GameInstance::IsOffline() || isDebugSelf) {
        StartBattle(kRaidRunning);
        return;
    }
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user || user->GetCurrentStamina() < GameDefine::DEFAULT_STAMINA_AMOUNT) {
        UIManager* hub = Hub();
        if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::NotEnoughStamina);
        return;
    }
    WWWPacketRequester::Battle(engine::WhileAlive(this, &ScanPannel::Server_OnBattle));
}

void ScanPannel::Server_OnBattle(const std::string& text) {
    const std::optional<WWWPacketBattleRes> answer = ReadOnlineAnswer<WWWPacketBattleRes>(text, false);
    // Without a usable answer the stamina stays as it was and no battle starts.
    if (!answer) return;
    const WWWPacketBattleRes& res = *answer;
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (user && user->userData) {
        user->SetStamina(res.stamina);
        user->SetStaminaUt(res.staminaUt);
    }
    if (::TimeManager* time = GameInstance::TimeManager()) time->InitStaminaParam(res.staminaUt);
    StartBattle(kRaidRunning);
    if (UIManager* hub = Hub()) hub->UpdateBattleResource();
}

void ScanPannel::RunAdventure() {
    if (GameInstance::IsOffline()) {
        StartBattle(kBattleRunning);
        return;
    }
    // One request at a time: a second press while the first is out would charge twice.
    if (isSending) return;
    const ::ZoneManager* zones = GameInstance::ZoneManager();
    isSending = true;
    WWWPacketRequester::Adventure(zones ? zones->CurrentZoneID() : 0,
        engine::WhileAlive(this, &ScanPannel::Server_OnAdventure));
}

void ScanPannel::Server_OnAdventure(const std::string& text) {
    // Cleared before the answer is checked, so that a failed one also lets the player press again.
    isSending = false;
    const std::optional<WWWPacketAdventureRes> answer = ReadOnlineAnswer<WWWPacketAdventureRes>(text, false);
    // A gold of -1 is handled like a failed answer: the balance and the drop caps stay as they are
    // and no battle starts.
    if (!answer || answer->gold == -1) return;
    const WWWPacketAdventureRes& res = *answer;
    if (::UserDataManager* user = GameInstance::UserDataManager(); user && user->userData) user->SetGold(res.gold);
    if (::ZoneManager* zones = GameInstance::ZoneManager()) {
        // The drop caps from the answer are handed over before StartBattle.
        zones->Server_MakeZoneDropCap(res.dropChip, res.dropEl, res.dropExp, res.dropGem, res.dropGold,
                                      res.dropTStone);
    }
    StartBattle(kBattleRunning);
    if (UIManager* hub = Hub()) hub->UpdateBattleResource();
}

void ScanPannel::RunRescan() {
    UIManager* hub = Hub();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::SelectRescanMode);
}

void ScanPannel::EnemyInfoTip() {
    UIManager* hub = Hub();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::EnemyInfo);
    if (::DataManager* data = GameInstance::DataManager()) data->SetFirstGuides(FirstCheck::EnemyInfo, true);
    // Init decides the button's visibility only once, so recording the guide as seen would not
    // hide it on this screen.
    if (tipBtn) tipBtn->Owner()->SetActive(false);
}
