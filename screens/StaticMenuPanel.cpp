#include "screens/StaticMenuPanel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ItemContents.h"
#include "engine/object/SceneObject.h"
#include "flow/FadeInOut.h"
#include "player/DataManager.h"
#include "player/PrefsSave.h"
#include "ui/UIManager.h"

namespace {

constexpr float kRefreshDelay = 1.5f;

}  // namespace

void StaticMenuPanel::RunWeeklyReward(int32_t shopId) {
    const bool second = shopId == kWeeklyShop2;
    if (!second && shopId != kWeeklyShop0) {
        Owner()->SetActive(false);
        return;
    }
    const std::string_view key = second ? "package2" : "package0";
    const bool offline = GameInstance::IsOffline();
    if (offline && !BeginOfflineClaim(key, shopId)) return;
    CalNextPackTime(key, shopId);
    if (!offline) return;
    // The granted pairs are already in the player state; the menu shows nothing of them.
    DataManager* data = GameInstance::DataManager();
    if (!data) return;
    data->GetWeeklyReward(second ? 2 : 0);
    UpdateWeeklyRewards();
}

// Offline nothing else dates the package: a claim pays once per period. The first claim,
// or one after the last period, starts the package's periods from now.
bool StaticMenuPanel::BeginOfflineClaim(std::string_view key, int32_t shopId) {
    std::vector<int32_t> pair = PrefsSave::GetIntArray(key, 0, 2);
    pair.resize(2, 0);
    const DataManager* data = GameInstance::DataManager();
    const int64_t now = data ? data->GetTimeNowUt() : 0;
    if (pair[1] > now) {
        DebugUtil::LogFormat("weekly package {0}: claimed for this period; the next from {1}", shopId, pair[1]);
        return false;
    }
    if (pair[0] > now) return true;
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = shops ? shops->GetContent(shopId) : nullptr;
    const int64_t span = row ? static_cast<int64_t>(row->payScheduleCount) * row->payScheduleTime : 0;
    pair[0] = static_cast<int32_t>(std::min<int64_t>(now + span, INT32_MAX));
    PrefsSave::SetIntArray(key, pair);
    return true;
}

int32_t StaticMenuPanel::CalNextPackTime(std::string_view key, int32_t shopId) {
    std::vector<int32_t> pair = PrefsSave::GetIntArray(key, 0, 2);
    pair.resize(2, 0);  // a short stored array reads as zeros past its end
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = shops ? shops->GetContent(shopId) : nullptr;
    const int64_t count = row ? row->payScheduleCount : 0;
    const int64_t period = row ? row->payScheduleTime : 0;
    const DataManager* data = GameInstance::DataManager();
    const int64_t now = data ? data->GetTimeNowUt() : 0;
    // 64-bit: a large period count times its length must not wrap before the compare.
    int64_t t = static_cast<int64_t>(pair[0]) - count * period;
    for (int64_t i = 0; i < count; ++i) {
        t += period;
        if (t > now) break;
    }
    pair[1] = static_cast<int32_t>(t);
    PrefsSave::SetIntArray(key, pair);
    return pair[1];
}

void StaticMenuPanel::UpdateWeeklyRewards() { Invoke("DelayUpdateUIResource", kRefreshDelay); }

void StaticMenuPanel::DelayUpdateUIResource() {
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateResourceItem();
}

void StaticMenuPanel::ReturnHome() {
    if (FadeInOut* fader = FadeInOut::OnMainCamera()) fader->GameOverOut();
}
