// The result panel's other producers (the Adventure sweep, the workshop) and its
// level-up notice.
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/GardenContents.h"
#include "engine/object/SceneObject.h"
#include "garden/GridEditPanel.h"
#include "player/EarnItem.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "server/BattlePackets.h"
#include "stage/ZoneManager.h"
#include "ui/ClearPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

// What an answer's total adds to the player's; both are counts of 0 or more.
int32_t Gain(int32_t answer, int32_t now) { return answer > 0 ? answer - now : 0; }

// A tip's row shows "+n" only when n is above 0.
void ShowTip(const std::vector<engine::Ref<engine::Text>>& tips, size_t at, int64_t gain, bool always = false) {
    // A short or partly empty list of tips is allowed: the row is skipped, so callers don't check
    // the panel's layout.
    if (at >= tips.size() || !tips[at]) return;
    engine::Text* tip = tips[at].Get();
    // The whole row is switched, not just its number: that is the text's parent, or the text's own
    // object when it has none.
    engine::SceneObject* row = tip->Owner()->Parent() ? tip->Owner()->Parent() : tip->Owner();
    // With no gain the text is left alone, so a row shown through `always` keeps the words it
    // already has.
    if (gain > 0) tip->SetText("+" + std::to_string(gain));
    row->SetActive(always || gain > 0);
}

}  // namespace

// Fills the notice from the player's present level, so the new experience must be booked before
// the call. Rows 0 and 3 show the value at this level less the value one level below: a stamina
// cap of 60 after 58 gives "+2", and equal caps hide the row.
void ClearPanel::ShowLevelUpPannel() {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    const int32_t lv = user->UserLevel();
    if (levelUpNoticeT) levelUpNoticeT->SetText(DebugUtil::Format(PopupText(1010155), lv));
    ShowTip(levelUpTips, 0, int64_t{user->GetStaminaCap(lv)} - user->GetStaminaCap(lv - 1));
    ShowTip(levelUpTips, 1, 0, true);
    const GardenContents* gardens = ContentsManager::Gardens();
    ::UserDataManager* owner = GameInstance::UserDataManager();
    const FarmData* farm = owner ? owner->GetFarm() : nullptr;
    // Without garden contents or a farm the gain counts as 0, which hides the row.
    ShowTip(levelUpTips, 2, gardens && farm ? gardens->GetExpandGridNum(*farm, lv) : 0);
    ShowTip(levelUpTips, 3, int64_t{user->GetUnitCapacity(lv)} - user->GetUnitCapacity(lv - 1));
    if (levelUpPannel) levelUpPannel->SetActive(true);
}

void ClearPanel::Server_ShowBattlePassPanel(const WWWPacketAdventurePassRes& res) {
    if (!isLoaded) InitPanel();
    ::UserDataManager* user = GameInstance::UserDataManager();
    ::ItemDataManager* items = GameInstance::ItemDataManager();
    if (!user || !items) return;
    SetTitle(PopupText(1010152));
    EarnItem earn;
    // The answer carries new totals, not amounts won, so each gain is measured against the
    // player's total before UpdateEarnRewards runs: 120 chips answered to 100 held is a gain of
    // 20. A total of 0 gives no gain.
    earn.exp = Gain(res.exp, user->Exp());
    earn.mChip = Gain(res.chip, user->MagicChip());
    earn.element = Gain(res.el, user->Element());
    earn.gem = Gain(res.gem, user->Gem());
    // Kept before the rewards are booked, as the check at the end compares against it.
    lastLv = user->UserLevel();
    for (const NetNewPlant& plant : res.plants) {
        user->AddNewPlant(plant.id, plant.unit, plant.rank);
        earn.plants.push_back(plant.unit);
    }
    items->UpdateEarnRewards(earn);
    std::vector<StageRewardParams> list;
    if (::ZoneManager* zone = GameInstance::ZoneManager()) zone->LoadStageRewards(list);
    UIManager* hub = UIManager::instance.Get();
    if (hub) hub->UpdateUserInfo();
    // A sweep is no battle: its panel closes in place.
    isBattle = false;
    Present(list, false, false);
    // Runs after Present, and the notice appears even without a hub; only the grid refresh needs
    // one.
    if (user->UserLevel() > lastLv) {
        if (hub && hub->gridPanel) hub->gridPanel->ResetEnableGrids();
        ShowLevelUpPannel();
    }
}

void ClearPanel::ShowCraftResult(const std::vector<StageRewardParams>& list, bool isBonus) {
    // The title is chosen by the first line's reward type, so an empty list has to be turned away
    // before list[0] is read.
    if (list.empty()) {
        DebugUtil::LogError("workshop result: no lines to show");
        return;
    }
    if (!isLoaded) InitPanel();
    // 1010208 is also the garden menu's upgrade line; formatting keeps any placeholder empty.
    std::string title =
        DebugUtil::Format(PopupText(list[0].rewardType == ::RewardType::CraftStone ? 1010208 : 1010207));
    if (isBonus) title += "\n" + PopupText(1010209);
    SetTitle(title);
    isBattle = false;
    Present(list, false, false);
    if (SoundManager::instance) SoundManager::instance->PlayClearSound();
}
