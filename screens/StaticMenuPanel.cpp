#include "screens/StaticMenuPanel.h"

#include <vector>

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
    int32_t kind = 0;
    if (shopId == kWeeklyShop2) {
        CalNextPackTime("package2", shopId);
        kind = 2;
    } else if (shopId == kWeeklyShop0) {
        CalNextPackTime("package0", shopId);
        kind = 0;
    } else {
        Owner()->SetActive(false);
        return;
    }
    if (!GameInstance::IsOffline()) return;
    // The granted pairs are already in the player state; the menu shows nothing of them.
    if (DataManager* data = GameInstance::DataManager()) data->GetWeeklyReward(kind);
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
