/*
 * Runs a spin from the draw to the prize message. RunRotation draws rSelect and sets isRun; Update
 * then calls RotateRoulette each frame, which offers the stop button after about a second. Once
 * SetStop has set isStop, the wheel eases to the angle from GetTargetAngle and FinishSpin shows
 * the prize. Offline, SetRouletteReward runs as the spin starts; online, only LuckyLobby sends a
 * request, and Server_OnRouletteAds applies the answer.
 */
#include "screens/RoulettePanel.h"

#include <algorithm>
#include <cmath>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/loop/Time.h"
#include "engine/object/WhileAlive.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"
#include "ui/MessagePanel.h"
#include "ui/ResourceTip.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kDefaultBet = 30;
constexpr int32_t kChanceBet = 70;
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Both battle point prizes, 11 and 12, use the resource tip of this item.
constexpr int32_t kLeaguePoints = 114;

bool IsBattlePointPrize(int32_t item) { return item == 11 || item == 12; }
bool IsPercentPrize(int32_t item) { return IsBattlePointPrize(item) || (item >= 51 && item <= 57); }

// A long frame must not carry the wheel past its target, nor a negative one turn it back.
float FrameFraction() { return std::clamp(engine::Time::DeltaTime(), 0.0f, 1.0f); }

void SetButtonColor(engine::Button* button, const glm::vec4& c) {
    if (!button) return;
    if (auto* image = button->Owner()->GetComponent<engine::Image>()) image->color = c;
}

}  // namespace

void RoulettePanel::InitLoad(RouletteType type) {
    isLoaded = true;
    uType = type;
    SetRoulette();
    if (farmDefaultBtn) {
        // Read before SelectFarmRouletteType can turn the button grey, because this colour later
        // marks whichever farm button is chosen.
        if (const auto* image = farmDefaultBtn->Owner()->GetComponent<engine::Image>()) farmBtnC = image->color;
    }
}

void RoulettePanel::SetRoulette() {
    // The labels are collected once. Label i shows prize i, so their order under the board must
    // follow items and rotStep.
    if (blockNums.empty() && board) {
        for (engine::Text* t : board->GetComponentsInChildren<engine::Text>(true)) blockNums.push_back(t);
    }
    const ItemDataManager* catalogue = GameInstance::ItemDataManager();
    if (!catalogue) return;
    catalogue->LoadRouletteParam(uType, items, nums, isFarmDouble);
    for (size_t i = 0; i < blockNums.size() && i < items.size(); ++i) {
        engine::Text* label = blockNums[i].Get();
        if (!label) continue;
        label->SetText("+" + std::to_string(nums[i]) + (IsPercentPrize(items[i]) ? "%" : ""));
        engine::SceneObject* slot = label->Owner()->Parent();
        if (auto* image = slot ? slot->GetComponent<engine::Image>() : nullptr) {
            image->sprite = catalogue->LoadItemIcon(items[i]);
        }
        if (auto* tip = slot ? slot->GetComponent<ResourceTip>() : nullptr) {
            tip->resourceType = catalogue->GetResourceTipType(IsBattlePointPrize(items[i]) ? kLeaguePoints : items[i]);
        }
    }
}

void RoulettePanel::ShowRoulette(RouletteType type) {
    // The type is taken on the first show; later shows keep the stored uType.
    if (!isLoaded) InitLoad(type);
    if (stopBtn) stopBtn->Owner()->SetActive(false);
    isStop = false;
    isReadyStop = false;
    if (uType != RouletteType::FriendPoint) {
        if (friendP) friendP->SetText(uType == RouletteType::LuckyBattle ? PopupText(1030203) : std::string());
        if (rouletteBtn) rouletteBtn->SetInteractable(true);
        rotAngle = static_cast<float>(rotStep[static_cast<size_t>(CommonUtil::RandomInt(0, 5))]);
    }
    Owner()->SetActive(true);
}

void RoulettePanel::SelectFarmRouletteType(bool isDouble) {
    isFarmDouble = isDouble;
    SetButtonColor(isDouble ? farmDoubleBtn.Get() : farmDefaultBtn.Get(), farmBtnC);
    SetButtonColor(isDouble ? farmDefaultBtn.Get() : farmDoubleBtn.Get(), kGrey);
    if (farmNoticeT) {
        farmNoticeT->SetText(DebugUtil::Format(PopupText(1000051), isDouble ? kChanceBet : kDefaultBet));
    }
    // isFarmDouble is an input of LoadRouletteParam, so the prizes and their labels have to be
    // loaded again.
    SetRoulette();
}

void RoulettePanel::RunRotation() {
    const bool offline = GameInstance::IsOffline();
    if (!offline && uType == RouletteType::FriendPoint) return;
    if (isRun) return;
    // Degrees added per frame, fixed by the length of the frame in which the spin starts: 30 *
    // (1/60) * 10 gives 5.
    rotSpeed = startSpeed * FrameFraction() * 10.0f;
    rSelect = rndSeed[static_cast<size_t>(CommonUtil::RandomInt(0, 11))];
    targetAngle = static_cast<float>(rotStep[static_cast<size_t>(rSelect)]);
    timer = 0.0f;
    isRun = true;
    isPeak = false;
    ButtonActivate(false);
    const size_t prize = static_cast<size_t>(rSelect);
    if (!offline && uType == RouletteType::LuckyLobby) {
        WWWPacketRequester::RouletteAds(items[prize], nums[prize],
            engine::WhileAlive(this, &RoulettePanel::Server_OnRouletteAds));
    }
    if (offline) SetRouletteReward();
}

void RoulettePanel::SetRouletteReward() {
    if (uType == RouletteType::LuckyBattle) return;
    const size_t prize = static_cast<size_t>(rSelect);
    if (DataManager* data = GameInstance::DataManager()) data->GetRouletteReward(uType, items[prize], nums[prize]);
}

void RoulettePanel::SetStop() {
    if (!isReadyStop) return;
    isStop = true;
    if (stopBtn) stopBtn->Owner()->SetActive(false);
}

void RoulettePanel::ButtonActivate(bool act) {
    if (act) {
        isStop = false;
        isReadyStop = false;
    }
    const bool farm = uType == RouletteType::FriendPoint;
    // The button of a lucky wheel stays off after the spin until ShowRoulette turns it on again.
    // For FriendPoint it comes back as soon as the spin ends.
    if (rouletteBtn && (!act || farm)) rouletteBtn->SetInteractable(act);
    if (farm) {
        if (farmDefaultBtn) farmDefaultBtn->SetInteractable(act);
        if (farmDoubleBtn) farmDoubleBtn->SetInteractable(act);
    }
    for (auto& label : blockNums) {
        engine::SceneObject* slot = label ? label->Owner()->Parent() : nullptr;
        if (auto* button = slot ? slot->GetComponent<engine::Button>() : nullptr) button->SetInteractable(act);
    }
}

void RoulettePanel::GetTargetAngle() {
    const float m = std::fmod(rotAngle, 360.0f);
    // Starts two turns back and adds whole turns until at least 90 degrees lie ahead, so the wheel
    // does not turn backwards. From 400 to the slot at 60: 60 - 40 - 720 = -700, then -340, 20 and
    // 380. The target is 780, which is 60 after two full turns.
    float d = static_cast<float>(rotStep[static_cast<size_t>(rSelect)]) - m - 720.0f;
    while (d < 90.0f) d += 360.0f;
    // The offset stays within 15 degrees while the slots are 60 apart, so the target still lies
    // inside the drawn slot.
    targetAngle = rotAngle + d + static_cast<float>(CommonUtil::RandomInt(-15, 14));
}

void RoulettePanel::Update() {
    if (isRun) RotateRoulette();
}

void RoulettePanel::RotateRoulette() {
    if (board) board->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, rotAngle));
    const float dt = FrameFraction();
    if (timer <= 1.0f) {
        timer += dt;
    } else if (!isReadyStop && !isStop) {
        isReadyStop = true;
        if (stopBtn) stopBtn->Owner()->SetActive(true);
    }
    if (isStop && isReadyStop) {
        if (!isPeak) {
            // Worked out once per stop: a new target every frame would keep moving ahead of the
            // wheel.
            GetTargetAngle();
            isPeak = true;
        }
        rotAngle += (targetAngle - rotAngle) * dt;
        // Each step covers only a share of the remaining way, so the wheel would creep towards the
        // target for a long time; 10 degrees short counts as arrived.
        if (rotAngle >= targetAngle - 10.0f) FinishSpin();
        return;
    }
    rotAngle += rotSpeed;
    // 1800 is five full turns, so the wheel looks the same while the angle stays bounded: 3605
    // becomes 1805, both at 5 degrees.
    if (rotAngle > 3600.0f) rotAngle -= 1800.0f;
}

void RoulettePanel::FinishSpin() {
    isRun = false;
    ButtonActivate(true);
    const size_t prize = static_cast<size_t>(rSelect);
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) {
        hub->msgPanel->ShowRouletteResult(items[prize], nums[prize],
                                          uType == RouletteType::FriendPoint ? nullptr : this);
    }
}

void RoulettePanel::Server_OnRouletteAds(const std::string& json) {
    if (GameInstance::IsOffline() || uType != RouletteType::LuckyLobby) {
        DebugUtil::Assert(false, "roulette-ads: only the lobby roulette reports online");
        return;
    }
    const WWWPacketRouletteAdsRes res = NetUtil::GetPacket<WWWPacketRouletteAdsRes>(json, false);
    if (res.err != 0) return;
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user || !user->userData) return;
    // The answer's num replaces a balance and is not added to it. It is held to the 32-bit range
    // for the setters that take total; gold gets it unchanged.
    const int32_t total = static_cast<int32_t>(std::clamp<int64_t>(res.num, 0, INT32_MAX));
    // rSelect must still hold the spin that sent the request, as it decides which balance is
    // written.
    switch (items[static_cast<size_t>(rSelect)]) {
    case 43: user->SetGold(res.num); break;
    case 74: user->SetElement(total); break;
    case 84: user->SetGem(total); break;
    case 101: user->SetMagicChip(total); break;
    case 113: user->SetTimeStone(total); break;
    default: break;
    }
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateBuyResult();
}
