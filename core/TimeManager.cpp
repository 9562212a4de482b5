/*
 * Runs the game's timed checks about once a second: Update calls UpdateOneSec, which does the
 * lobby work, the stamina display and, online, the session deadline. Init must come first, as it
 * sets the next midnight and the ad time; StartLobbyCheck and StartBattleCheck then switch the
 * lobby part on and off. Two clocks are in use: midnight and the session deadline follow
 * CommonUtil::NowUt, while ads, stamina and login age follow GameNowUt.
 */
#include "core/TimeManager.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/GameLinks.h"
#include "core/LocalPushManager.h"
#include "core/formulas/TimeDefine.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr const char* kLobbyAdTimeKey = "lobbyAdTime";
constexpr int kStaminaPush = 0;
constexpr int kOneDayPush = 1;

// Gives the midnight that began the current local day, so at 15:30 the result lies 15.5 hours
// back.
int32_t TodayLocalMidnight(int32_t nowUt) {
    std::tm local = engine::Device::LocalTime(nowUt);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    return CommonUtil::ToUnixTimestamp(local, false);
}

}  // namespace

int32_t TimeManager::GetLobbyAdTime() { return engine::Prefs::GetInt(kLobbyAdTimeKey, 0); }
void TimeManager::SetLobbyAdTime(int32_t value) { engine::Prefs::SetInt(kLobbyAdTimeKey, value); }

int32_t TimeManager::RandomLobbyAdDelay() { return engine::Random::Range(LobbyAdMin, LobbyAdMax); }

void TimeManager::Init() {
    int32_t now = CommonUtil::NowUt();
    nextMidnightUt = TodayLocalMidnight(now);
    // Today's midnight has normally passed, so the target moves on a day. Exactly at midnight it
    // stays, and the first lobby tick reports the new day.
    if (nextMidnightUt < now) nextMidnightUt += DaySeconds;
    int32_t stored = GetLobbyAdTime();
    // 0 means nothing stored. A stored time is kept, so restarting the game does not renew the
    // wait.
    if (stored != 0) {
        adTime = stored;
    } else {
        ResetLobbyADTime(RandomLobbyAdDelay());
    }
}

void TimeManager::StartLobbyCheck() {
    isLobby = true;
    GameLinks::Current().InitLobbyScene();
}

void TimeManager::StartBattleCheck() {
    isLobby = false;
    GameLinks::Current().InitBattleScene();
}

void TimeManager::ResetLobbyADTime(int seconds) {
    adTime = GameLinks::Current().GameNowUt() + seconds;
    SetLobbyAdTime(adTime);
}

bool TimeManager::CheckLobbyAdsLock() const { return GameLinks::Current().GameNowUt() < adTime; }

int32_t TimeManager::GetLoginMinutes(int32_t unixTime) const {
    // Without a valid time, a random number of minutes within a day stands in.
    if (unixTime <= 0) return engine::Random::Range(0, DaySeconds) / 60;
    return (GameLinks::Current().GameNowUt() - unixTime) / 60;
}

void TimeManager::InitStaminaParam(int32_t ut) {
    GameLinks& links = GameLinks::Current();
    staminaCap = links.StaminaCap();
    staminaUt = ut;
    isLoadStemina = true;
    LocalPushManager* push = GameInstance::PushManager();
    if (ut != 0) {
        // Server values: the products are taken in 64 bits so a wild base time cannot overflow.
        int64_t s = links.Stamina();
        int64_t e = static_cast<int64_t>(links.GameNowUt()) - ut;
        int64_t d = e / TimeDefine::TimeStaminaUnit;
        if (s + d < staminaCap) {
            // Time to full, less the part of the current unit already elapsed. With a unit of 300,
            // cap 10, stamina 4 and 700 seconds gone: d is 2, and (10 - 4 - 2) * 300 - 100 gives
            // 1100.
            int64_t seconds = (staminaCap - s - d) * TimeDefine::TimeStaminaUnit - e % TimeDefine::TimeStaminaUnit;
            if (push) push->SetPush(kStaminaPush, static_cast<int>(std::min<int64_t>(seconds, INT32_MAX)));
            return;
        }
    }
    // Reached with no base time or with stamina already full, when an earlier reminder no longer
    // applies.
    if (push) push->CancelPush(kStaminaPush);
}

void TimeManager::DayChanged() {
    if (!GameInstance::IsOffline()) return;
    GameLinks& links = GameLinks::Current();
    links.ResetDayContent();
    links.UnlockNextDailyGifts();
}

void TimeManager::Update() {
    float now = engine::Time::SinceStart();
    if (now - lastOneSecTime < 1.0f) return;
    UpdateOneSec();
    // Set to the current time, so a long frame gives one tick and missed seconds are not made up.
    lastOneSecTime = now;
}

void TimeManager::UpdateOneSec() {
    if (isLobby) {
        UpdateCurTime();
        UpdateLobbyTime();
    }
    if (isLoadStemina) UpdateSteminaTime();
    if (!GameInstance::IsOffline()) CheckSleepTime();
}

void TimeManager::UpdateCurTime() {
    if (CommonUtil::NowUt() < nextMidnightUt) return;
    // Moves one day per tick: after three missed midnights, three ticks in a row each report a day
    // change.
    nextMidnightUt += DaySeconds;
    DayChanged();
}

void TimeManager::UpdateLobbyTime() {
    GameLinks& links = GameLinks::Current();
    int32_t now = links.GameNowUt();
    if (adTime < now) links.ShowLobbyAdsButton(true);
    links.UpdateHarvestInfo(now);
}

void TimeManager::UpdateSteminaTime() {
    if (isLobby) GameLinks::Current().UpdateSteminaAmount(staminaCap, staminaUt);
}

void TimeManager::CheckSleepTime() {
    GameLinks& links = GameLinks::Current();
    int32_t deadline = links.LastSentUt();
    // Zero or less means no deadline is set.
    if (deadline <= 0 || deadline >= CommonUtil::NowUt()) return;
    if (links.HasHub()) {
        links.ShowReturnTitleConfirm();
        if (links.HubIsLobby()) {
            DebugUtil::Log("serverTime up: lobby");
            return;
        }
        links.StopBattleUnit();
        links.SetResultLock();
        DebugUtil::Log("serverTime up: battle");
    } else if (links.HasScreenFader()) {
        DebugUtil::Log("return: run camera route");
        links.ReturnToTile();
    }
}

void TimeManager::OnApplicationPause(bool paused) {
    LocalPushManager* push = GameInstance::PushManager();
    if (!push) return;
    if (paused) {
        push->SetPush(kOneDayPush, OneDayPushSeconds);
    } else {
        push->CancelPush(kOneDayPush);
    }
}
