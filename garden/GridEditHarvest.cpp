// The harvest stores: the tick that shows them against the caps, the hourly harvest
// and its answer.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/LocalPushManager.h"
#include "core/formulas/Rounding.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Controls.h"
#include "garden/GridEditPanel.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/GardenPackets.h"
#include "server/NetUtil.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "ui/FractureControl.h"
#include "ui/UIManager.h"

namespace {

// Stores count in ten-thousandths of a resource while caps are whole: a store of 25000 is 2.5.
constexpr int64_t kStoreUnit = 10000;
constexpr int32_t kHarvestCooldown = 3600;
constexpr int32_t kHarvestPush = 2;
constexpr size_t kHarvestIconBodies = 8;
const glm::vec4 kReadyTint{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kWaitTint{1.0f, 1.0f, 1.0f, 0.5f};

// Near the ends of the range the float rounds past them, so it is held at the ends.
int64_t FloorOfFloat(int64_t value) {
    // A float holds 24 significant bits, so large values snap: 16777217 comes back as 16777216.
    // The range checks must come before the cast, since casting a float outside the range of
    // int64_t is undefined.
    const float floored = std::floor(static_cast<float>(value));
    constexpr float kTop = 9223372036854775808.0f;  // 2^63
    if (floored >= kTop) return std::numeric_limits<int64_t>::max();
    if (floored < -kTop) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(floored);
}

// "100/100" at the cap, else the store with one decimal.
std::string StoreText(int64_t store, int32_t cap, float amp) {
    const int32_t shownCap = static_cast<int32_t>(std::floor(amp * static_cast<float>(cap)));
    // The whole-number division makes a store from 1000000 to 1009999 count as full at cap 100.
    // Below that, 255000 with an amp of 1 reads "25.5/100".
    if (cap == store / kStoreUnit) return DebugUtil::Format("{0}/{0}", shownCap);
    const float value = static_cast<float>(store) * 0.0001f * amp;
    return DebugUtil::Format("{0:.1f}/{1}", value, shownCap);
}

void SetBar(const engine::Ref<engine::Image>& bar, int64_t store, int32_t cap) {
    // A cap of 0 would divide by zero below. A store of 500000 at cap 100 gives a scale of 0.5.
    if (!bar || cap == 0) return;
    engine::SceneObject* object = bar->Owner();
    glm::vec3 scale = object->LocalScale();
    scale.x = static_cast<float>(store) * 0.0001f / static_cast<float>(cap);
    object->SetLocalScale(scale);
}

int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int64_t GridEditPanel::Growth(int32_t rate, int32_t now) const {
    // Both factors are widened first so the product can't overflow int32_t. A rate of 12 over 600
    // seconds gives 7200; a now before harvestUt gives a negative result when the rate is
    // positive.
    return static_cast<int64_t>(rate) * (static_cast<int64_t>(now) - harvestUt);
}

int64_t GridEditPanel::ShownStore(int64_t store, int32_t rate, int32_t now, int32_t cap) const {
    return std::min(FloorOfFloat(Rounding::SaturatingAdd(store, Growth(rate, now))), cap * kStoreUnit);
}

// The amount sent to the server, held between 0 and the cap, unlike ShownStore, which has no lower
// bound.
int64_t GridEditPanel::HarvestedStore(int64_t store, int32_t rate, int32_t now, int32_t cap) const {
    const float value = static_cast<float>(Rounding::SaturatingAdd(store, FloorOfFloat(Growth(rate, now))));
    return static_cast<int64_t>(std::clamp(value, 0.0f, static_cast<float>(cap * kStoreUnit)));
}

// A store already over the cap is kept, not cut: at cap 100, 1200000 stays there and further
// growth is ignored, while 990000 plus 20000 stops at 1000000. Growth alone goes through float
// here, so the store's own low digits survive.
int64_t GridEditPanel::SettledStore(int64_t store, int32_t rate, int32_t now, int32_t cap) const {
    const int64_t grown = Rounding::SaturatingAdd(store, FloorOfFloat(Growth(rate, now)));
    return std::min(grown, std::max(store, cap * kStoreUnit));
}

void GridEditPanel::UpdateHarvestInfo(int32_t now) {
    if (!isRun) return;
    // The bonus shows in the information text; the stores and caps here never carry it.
    harvestAmp = 1.0f;
    const int64_t el = ShownStore(elementHarvest, elPerSec, now, harvestCaps[0]);
    const int64_t gold = ShownStore(goldHarvest, goldPerSec, now, harvestCaps[1]);
    if (elNumT) elNumT->SetText(StoreText(el, harvestCaps[0], harvestAmp));
    if (goldNumT) goldNumT->SetText(StoreText(gold, harvestCaps[1], harvestAmp));
    // Despite its name lastHarvestUt is the time the next harvest opens: Server_OnHarvest sets it
    // to now plus the cooldown, so a harvest at 1000 stores 4600. isWaitStep remembers the look
    // last set, 2 for waiting and 1 for ready, so SetWaitLook runs on a change and not on each
    // tick.
    if (now < lastHarvestUt) {
        if (waitTimeT) waitTimeT->SetText(CommonUtil::GetTimeStringSimple(lastHarvestUt - now));
        if (isWaitStep != 2) SetWaitLook(true);
    } else if (isWaitStep != 1) {
        SetWaitLook(false);
    }
    SetBar(barElement, el, harvestCaps[0]);
    SetBar(barGold, gold, harvestCaps[1]);
}

void GridEditPanel::SetWaitLook(bool waiting) {
    isWaitStep = waiting ? 2 : 1;
    if (harvestImg) {
        engine::SceneObject* button = harvestImg->Owner()->Parent();
        if (auto* control = button ? button->GetComponent<engine::Button>() : nullptr) control->SetInteractable(!waiting);
        harvestImg->color = waiting ? kWaitTint : kReadyTint;
        if (waiting) harvestImg->Owner()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* shake = harvestImg->Owner()->GetComponent<FractureControl>()) shake->SetEnabled(!waiting);
    }
    if (waitTimeT) waitTimeT->Owner()->SetActive(waiting);
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->harvestTag) hub->harvestTag->SetActive(!waiting);
}

// Nothing changes locally here: balances, stores and the cooldown move in Server_OnHarvest, so a
// request without a usable answer leaves them as they were.
void GridEditPanel::HarvestResources() {
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "no harvest offline");
        return;
    }
    const DataManager* data = GameInstance::DataManager();
    const int32_t now = data ? data->GetTimeNowUt() : 0;
    const int64_t el = HarvestedStore(elementHarvest, elPerSec, now, harvestCaps[0]);
    const int64_t gold = HarvestedStore(goldHarvest, goldPerSec, now, harvestCaps[1]);
    WWWPacketRequester::Harvest(gold, el, Answer(&GridEditPanel::Server_OnHarvest));
}

void GridEditPanel::Server_OnHarvest(const std::string& text) {
    const std::optional<WWWPacketHarvestRes> answer = ReadOnlineAnswer<WWWPacketHarvestRes>(text, true);
    if (!answer) return;
    const WWWPacketHarvestRes& res = *answer;
    // A total of -1 in either field drops the whole answer before any balance or time is touched.
    if (res.gold == -1 || res.el == -1) {
        DebugUtil::Assert(false, "harvest: a total of -1");
        return;
    }
    UserDataManager* user = GameInstance::UserDataManager();
    const DataManager* data = GameInstance::DataManager();
    if (!user || !data) return;
    // The old balances must be read before the new totals go in, as the icons are given the gain:
    // 500 to 620 gives 120.
    const int64_t oldEl = user->Element();
    const int64_t oldGold = user->Gold();
    const int32_t now = data->GetTimeNowUt();
    user->SetElement(res.el);
    user->SetGold(res.gold);
    lastHarvestUt = now + kHarvestCooldown;
    user->SetHarvestUt(lastHarvestUt);
    harvestUt = now;
    user->SetProductUt(now);
    elementHarvest = res.harvestEl;
    goldHarvest = res.harvestGold;
    user->SetHarvestStores(elementHarvest, goldHarvest);
    // Shuffling varies which plants throw icons, at most eight of them. Reordering editBodys
    // doesn't disturb RunReplacePlant, which finds a body by identity.
    CommonUtil::ShuffleList(editBodys);
    std::vector<glm::vec3> positions;
    for (const auto& body : editBodys) {
        if (positions.size() == kHarvestIconBodies) break;
        if (body) positions.push_back(body->Position());
    }
    UIManager* hub = UIManager::instance.Get();
    if (hub && !positions.empty()) {
        hub->SpawnHarvestIcon(ClampToInt(res.el - oldEl), ClampToInt(res.gold - oldGold), positions);
    }
    // Runs after the new stores and times are set, so while isRun holds the countdown shows at
    // once.
    UpdateHarvestInfo(now);
    if (hub) hub->UpdateResourceItem();
    user->SetBattleData(res.battles);
    UpdateRobDataAtHarvest();
    UpdateCurrentResource();
    if (LocalPushManager* push = GameInstance::PushManager()) push->SetPush(kHarvestPush, kHarvestCooldown);
}
