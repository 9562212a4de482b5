// The settlement of a finished battle with the game server: what is sent by play type
// and outcome, and how the answers write the new totals and the battle's earnings.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/ScanPannel.h"
#include "server/BattlePackets.h"
#include "server/NetUtil.h"
#include "server/WWWPacketRequester.h"
#include "stage/GameManager.h"
#include "stage/Inventory.h"
#include "ui/ClearPanel.h"
#include "ui/UIManager.h"

namespace {

// The one plant a tutorial raid lists among its earnings.
constexpr int32_t kTutorialRaidPlant = 1301;

void ShowClear(bool win) {
    if (UIManager* hub = UIManager::instance.Get()) hub->ShowClearResult(win);
}

// A difference of two totals for a 32-bit counter; one that does not fit is logged
// and counts as nothing.
int32_t Difference(int64_t now, int64_t before, const char* what) {
    // Both totals are 64-bit, so they may lie far beyond 32 bits as long as the gap fits:
    // 5,000,000,000 after 4,999,999,000 gives 1,000.
    const int64_t d = now - before;
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
        DebugUtil::LogError(std::string("settlement: the ") + what + " difference does not fit its counter");
        return 0;
    }
    return static_cast<int32_t>(d);
}

// Taking the difference to zero reuses the same range check, so an amount of 3,000,000,000 is
// logged and becomes 0 instead of wrapping.
int32_t ToCounter(int64_t v, const char* what) { return Difference(v, 0, what); }

// Offline there is no answer to read; an error answer has been reported by the parser.
template <class Res>
bool ReadAnswer(const std::string& text, const char* what, Res& res) {
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, std::string(what) + ": no answer offline");
        return false;
    }
    res = NetUtil::GetPacket<Res>(text, false);
    // The managers are tested here as well, which lets both answer handlers use them without a
    // check of their own once this returns true.
    return res.err == 0 && GameInstance::UserDataManager() && GameInstance::ItemDataManager();
}

// The result panel's level-up notice compares with the level before the exp.
void KeepLevelBeforeRewards() {
    const UserDataManager* user = GameInstance::UserDataManager();
    UIManager* hub = UIManager::instance.Get();
    if (user && hub && hub->clearPanel) hub->clearPanel->SetLastUserLevel(user->UserLevel());
}

// Offline no server settles the battle and no answer would ever open the result: the
// battle's earnings are granted on the device.
void GrantOffline(ItemDataManager& items, EarnItem earned, bool win) {
    KeepLevelBeforeRewards();
    // The earnings come in as a copy, so they don't change under this call even though the caller
    // read them from the same manager.
    items.UpdateEarnRewards(earned);
    ShowClear(win);
}

}  // namespace

// Decides by play type whether the result can be shown at once or has to wait for the server. On
// the paths that send a request nothing is shown here; the answer handler opens the result.
void Inventory::SetClearResult(bool win) {
    const ::DataManager* data = GameInstance::DataManager();
    ItemDataManager* items = GameInstance::ItemDataManager();
    if (!data || !items) return;
    const EarnItem& earn = items->GetEarnRewards();
    switch (data->CurrentPlayType()) {
    case ZonePlayType::Adventure: {
        // A lost adventure sends nothing to the server, so the result opens right away.
        if (!win) {
            ShowClear(false);
            return;
        }
        if (GameInstance::IsOffline()) {
            GrantOffline(*items, items->GetEarnRewards(), true);
            return;
        }
        const GameManager* world = GameManager::instance.Get();
        // With no GameManager in the scene the win still counts with one star.
        const int8_t stars = world ? world->GetClearStar() : int8_t{1};
        // The callback holds this object, so the Inventory has to live until the answer arrives.
        WWWPacketRequester::AdventureClear(earn.mChip, earn.element, earn.exp, earn.gem, earn.tStone, stars,
                                           [this](const std::string& text) { Server_OnAdventureClear(text); });
        return;
    }
    case ZonePlayType::PlotStorm: {
        const ScanPannel* scan = UIManager::instance ? UIManager::instance->scanManager.Get() : nullptr;
        const int64_t goldLoot = scan ? scan->goldLoot : 0;
        const int32_t elementLoot = scan ? scan->elementLoot : 0;
        // Tested before the offline case: a tutorial raid sends no request on any connection,
        // writes its loot straight into the recorded earnings and shows a win whatever the caller
        // passed.
        if (data->isTutoMode) {
            EarnItem& tuto = items->EarnRewards();
            tuto.gold = ToCounter(goldLoot, "gold");
            tuto.element = elementLoot;
            tuto.plants = {kTutorialRaidPlant};
            ShowClear(true);
            return;
        }
        if (GameInstance::IsOffline()) {
            // A copy is changed here, so the loot reaches the recorded earnings only through
            // UpdateEarnRewards in GrantOffline.
            EarnItem loot = items->GetEarnRewards();
            loot.gold = ToCounter(goldLoot, "gold");
            loot.element = elementLoot;
            GrantOffline(*items, loot, win);
            return;
        }
        // The win argument is not sent; online, the outcome shown is the one in the answer.
        WWWPacketRequester::BattleClear(ToCounter(goldLoot, "gold"), elementLoot,
                                        [this](const std::string& text) { Server_OnBattleClear(text); });
        return;
    }
    default:
        return;
    }
}

// The answer carries new totals, not gains, and -1 marks a total to leave alone. Each gain is
// worked out before the new total is stored, because afterwards the old one is gone: 1,200 gold
// held and 1,500 answered records 300.
void Inventory::Server_OnBattleClear(const std::string& text) {
    WWWPacketBattleClearRes res;
    if (!ReadAnswer(text, "battle-clear", res)) return;
    UserDataManager* user = GameInstance::UserDataManager();
    EarnItem& earn = GameInstance::ItemDataManager()->EarnRewards();
    if (res.gold != -1) {
        earn.gold = Difference(res.gold, user->Gold(), "gold");
        user->SetGold(res.gold);
    }
    if (res.el != -1) {
        earn.element = Difference(res.el, user->Element(), "element");
        user->SetElement(res.el);
    }
    if (res.score != -1) user->SetBattlePoint(res.score);
    ShowClear(res.win == 1);
}

// Here a total below 1 means no change. Gold, exp, chips and element are zeroed first, so an
// unanswered one shows no gain, while gem and time stone keep what the battle had recorded.
void Inventory::Server_OnAdventureClear(const std::string& text) {
    WWWPacketAdventureClearRes res;
    if (!ReadAnswer(text, "adventure-clear", res)) return;
    UserDataManager* user = GameInstance::UserDataManager();
    EarnItem& earn = GameInstance::ItemDataManager()->EarnRewards();
    earn.gold = 0;
    if (res.gold >= 1) {
        earn.gold = Difference(res.gold, user->Gold(), "gold");
        user->SetGold(res.gold);
    }
    // Has to run before AddUserExp below, which may raise the level the panel compares against.
    KeepLevelBeforeRewards();
    earn.exp = 0;
    if (res.exp >= 1) {
        // The server sends the exp total but AddUserExp takes a gain, so the difference is passed
        // on.
        earn.exp = Difference(res.exp, user->Exp(), "exp");
        user->AddUserExp(earn.exp);
    }
    earn.mChip = 0;
    if (res.chip >= 1) {
        earn.mChip = Difference(res.chip, user->MagicChip(), "magic chip");
        user->SetMagicChip(res.chip);
    }
    earn.element = 0;
    if (res.el >= 1) {
        earn.element = Difference(res.el, user->Element(), "element");
        user->SetElement(res.el);
    }
    if (res.gem >= 1) {
        earn.gem = Difference(res.gem, user->Gem(), "gem");
        user->SetGem(res.gem);
    }
    if (res.tStone >= 1) {
        earn.tStone = Difference(res.tStone, user->TimeStone(), "time stone");
        user->SetTimeStone(res.tStone);
    }
    if (res.stamina >= 1) {
        user->SetStamina(res.stamina);
        user->SetStaminaUt(0);
        if (TimeManager* clock = GameInstance::TimeManager()) clock->InitStaminaParam(0);
    }
    if (res.mStone >= 1) user->SetMagicStone(res.mStone);
    if (res.avatar != 0) {
        earn.avatar = res.avatar;
        user->AddAvatar(res.avatar);
    }
    // Replaces the whole list, so an answer without plants leaves it empty. The account gets id,
    // unit and rank; the earnings list keeps just the unit.
    earn.plants.assign(res.plants.size(), 0);
    for (size_t i = 0; i < res.plants.size(); ++i) {
        const NetNewPlant& p = res.plants[i];
        user->AddNewPlant(p.id, p.unit, p.rank);
        earn.plants[i] = p.unit;
    }
    // A win without asking the answer, since SetClearResult sends this request only for won
    // adventures.
    ShowClear(true);
}
