/*
 * Runs the battle clock on game time. For Adventure and PlotStorm, Start holds the field and sets
 * up the numbers, StartBattleDelayCount lifts the hold, and from then on Update gathers frame time
 * into ticks of about a second. A tick goes to the countdown while isStartWait is set and to the
 * time limit afterwards. isScanHold ties the steps together: it freezes Update, answers
 * HoldsForStart and marks that the navigation still has to be released.
 */
#include "stage/MainUpdate.h"

#include <cmath>

#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/formulas/TimeDefine.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavScene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "player/DataManager.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "stage/Inventory.h"
#include "ui/UIManager.h"

namespace {

std::string LoadText(int32_t id) {
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

// "{0}:{1:00}": minutes, then seconds with at least two digits (a minus sign
// before them when negative).
std::string MinutesAndSeconds(int32_t sum) {
    // Integer division truncates toward zero, so the sign stays on the remainder: 125 gives "2:05"
    // and -5 gives "0:-05".
    const int32_t minutes = sum / 60;
    const int32_t seconds = sum % 60;
    const int32_t abs = seconds < 0 ? -seconds : seconds;
    return std::to_string(minutes) + ":" + (seconds < 0 ? "-" : "") + (abs < 10 ? "0" : "") + std::to_string(abs);
}

ZonePlayType PlayType() {
    const ::DataManager* data = GameInstance::DataManager();
    return data ? data->CurrentPlayType() : ZonePlayType::None;
}

Inventory* DeckPanel() {
    UIManager* hub = UIManager::instance.Get();
    return hub ? hub->inven.Get() : nullptr;
}

// While the start is awaited the field's navigation stands, as its units do.
void HoldNavigation(engine::SceneObject& self, bool on) {
    engine::World& world = self.GetWorld();
    // A release only looks the navigation up, so a world that has none is left alone.
    if (engine::NavScene* nav = on ? &engine::NavScene::For(world) : engine::NavScene::Find(&world)) nav->Hold(on);
}

}  // namespace

void MainUpdate::Awake() {
    if (GameInstance* root = GameInstance::Instance()) root->InitMain();
}

void MainUpdate::Start() {
    if (UIManager::instance) UIManager::instance->mu = this;
    if (startDelayCountT) {
        ShowCountText(false);
        // Kept now because the wave warning reuses this text and changes its alpha.
        warnTextColor = startDelayCountT->color;
        warnStr = LoadText(1020);
    }
    if (uType != UseType::Main) {
        isMain = false;
        return;
    }
    const ZonePlayType play = PlayType();
    if (play == ZonePlayType::Adventure || play == ZonePlayType::PlotStorm) {
        isScanHold = true;
        HoldNavigation(*Owner(), true);
        battleTimeSum = play == ZonePlayType::Adventure ? TimeDefine::TimeAdventurePlay : TimeDefine::TimePlotStormPlay;
        startDelayCount = TimeDefine::TimeBattleDelayCount;
        // Written while the text is still hidden; StartBattleDelayCount then only has to show it.
        if (startDelayCountT) startDelayCountT->SetText(std::to_string(startDelayCount));
        isStartWait = true;
    }
    ShowBattleTime();
    isMain = true;
}

bool MainUpdate::HoldsForStart() {
    // The clock is reached through the link its Start puts on the UI manager, so without that link
    // the answer is "not held".
    const UIManager* hub = UIManager::instance.Get();
    const MainUpdate* clock = hub ? hub->mu.Get() : nullptr;
    return clock && clock->isScanHold;
}

void MainUpdate::OnDestroy() {
    // A scene left before the start is confirmed must still lift its hold; once the start has
    // come, isScanHold is false and nothing is released twice.
    if (isScanHold) HoldNavigation(*Owner(), false);
}

void MainUpdate::StartBattleDelayCount() {
    // Until here the field stood still (units, their slots and conditions, the spawners,
    // the navigation); the battle's draws and its fixed steps begin here, from the run's
    // seed, not after however many frames the server's answer took.
    engine::Random::Restart();
    engine::Time::RestartFixedSteps();
    if (isScanHold) HoldNavigation(*Owner(), false);
    BalanceReport::Start();
    ShowCountText(true);
    isScanHold = false;
    // One more than the count, because the countdown takes that many ticks: from 3 it shows 2, 1
    // and the go text, then frees the deck on the fourth.
    if (Inventory* deck = DeckPanel()) deck->SetAllSlotDelay(static_cast<float>(TimeDefine::TimeBattleDelayCount + 1));
}

void MainUpdate::Update() {
    if (isScanHold) return;
    // One tick at most per frame; the tick frame's delta is not gathered.
    if (timer < 1.0f) {
        timer += engine::Time::DeltaTime();
    } else {
        // Subtracting instead of zeroing keeps the overshoot: a timer at 1.02 goes on from 0.02.
        timer -= 1.0f;
        Tick();
    }
    if (isWaveWarn) BlinkWaveWarning();
}

void MainUpdate::Tick() {
    if (isStartWait) {
        CountDown();
    } else {
        CheckBattleTime();
    }
}

void MainUpdate::CountDown() {
    --startDelayCount;
    // Zero still shows the go text for a whole tick; the battle opens on the next one, at -1.
    if (startDelayCount < 0) {
        isStartWait = false;
        if (startDelayCountT) {
            ShowCountText(false);
            // Runs once, as isStartWait is now false; wave warnings later share this text at half
            // its countdown size.
            startDelayCountT->Owner()->SetLocalScale(startDelayCountT->Owner()->LocalScale() * 0.5f);
        }
        if (Inventory* deck = DeckPanel()) deck->SetBattleStartDeck();
        // The stage's lucky box, when its roll chose one, comes out with the battle.
        GameManager* world = GameManager::instance.Get();
        GimmickControl* box = world && world->luckyBox ? world->luckyBox->GetComponent<GimmickControl>() : nullptr;
        if (box) box->SpawnLuckBox();
        if (PlayType() == ZonePlayType::PlotStorm && GameManager::instance) GameManager::instance->isRushReady = false;
    } else if (!startDelayCountT) {
        return;
    } else if (startDelayCount == 0) {
        startDelayCountT->SetText(LoadText(1019));
    } else {
        startDelayCountT->SetText(std::to_string(startDelayCount));
    }
}

void MainUpdate::CheckBattleTime() {
    if (!isMain || isOver) return;
    --battleTimeSum;
    ShowBattleTime();
    if (battleTimeSum > 0) return;
    // Set before the call, so later ticks cannot end the battle again. SetOver raises the same
    // flag to stop the clock from outside.
    isOver = true;
    if (GameManager::instance) GameManager::instance->SetBattleComplete(1);
}

void MainUpdate::ShowWaveWarning() {
    if (!startDelayCountT) return;
    startDelayCountT->SetText(warnStr);
    // Alpha goes back to 1 because the blink of an earlier warning leaves it at an arbitrary
    // value.
    startDelayCountT->color = glm::vec4(warnTextColor.r, warnTextColor.g, warnTextColor.b, 1.0f);
    ShowCountText(true);
    isWaveWarn = true;
    warnTimer = 4.0f;
    if (UIManager* hub = UIManager::instance.Get()) hub->ShowWarningScreen(true);
}

void MainUpdate::BlinkWaveWarning() {
    warnTimer -= engine::Time::DeltaTime();
    if (warnTimer < 0.0f) {
        ShowCountText(false);
        isWaveWarn = false;
        if (UIManager* hub = UIManager::instance.Get()) hub->ShowWarningScreen(false);
    } else if (startDelayCountT) {
        // One cycle lasts 2π/10, about 0.63 seconds, so the four seconds hold roughly six blinks;
        // alpha is below zero for half of each.
        startDelayCountT->color.a = std::sin(10.0f * warnTimer);
    }
}

void MainUpdate::ShowCountText(bool shown) {
    if (startDelayCountT) startDelayCountT->Owner()->SetActive(shown);
}

void MainUpdate::ShowBattleTime() {
    if (battleTxt) battleTxt->SetText(MinutesAndSeconds(battleTimeSum));
}
