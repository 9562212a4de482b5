/*
 * Steps the battle clock frame by frame and checks its countdown, its remaining time and what it
 * reports to the deck. MakeClock builds hub, world and clock for a play type;
 * StartBattleDelayCount then releases a held clock, and NextTick moves it on by one tick. The
 * first four ticks belong to the countdown, and only later ones take a second off the battle time.
 * The deck records the delays, the ready call and the battle results, which the tests read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "tests/stage/StageFixture.h"

namespace stagetest {
namespace {

using engine::SceneObject;

// A battle hub with its clock; frames of 0.25 s, so a tick every fifth frame.
class MainUpdateTest : public StageFixture {
protected:
    MainUpdate& MakeClock(MainUpdate::UseType type, ZonePlayType play) {
        // The play type has to be set before the frame below, since the clock takes its starting
        // time from it: 5:00 for Adventure, 3:00 for PlotStorm, 0:00 for None.
        Data().SetCurrentPlayType(play);
        MakeHub();
        MakeWorld(GameManager::UseType::Main);
        SceneObject* o = SceneObject::Create("MainUpdate", hub->Owner());
        clock = o->AddComponent<MainUpdate>();
        clock->uType = type;
        clock->battleTxt = SceneObject::Create("battleTxt", o)->AddComponent<engine::Text>();
        clock->startDelayCountT = SceneObject::Create("startDelayCountT", o)->AddComponent<engine::Text>();
        // An alpha of 0.8 differs from the full 1.0 a wave warning sets, so the warning test can
        // tell that alpha was changed while red and green were kept.
        clock->startDelayCountT->color = {1.0f, 0.5f, 0.0f, 0.8f};
        host->RunFrame();
        return *clock;
    }
    engine::Text& Count() { return *clock->startDelayCountT; }
    bool CountShown() { return Count().Owner()->ActiveSelf(); }
    std::string Time() { return clock->battleTxt->text; }
    // Frames until the next tick has run.
    void NextTick() {
        const int before = ticks;
        // A tick shows as the timer falling back. The limit of ten frames, twice the length of a
        // tick, ends the loop when the clock is held or over; no tick is counted then.
        for (int i = 0; i < 10 && ticks == before; ++i) {
            const float timer = clock->timer;
            host->RunFrame();
            ++frames;
            if (clock->timer < timer) ++ticks;
        }
    }

    MainUpdate* clock = nullptr;
    int ticks = 0;
    int frames = 0;
};

TEST_F(MainUpdateTest, HeldUntilTheStartIsConfirmed) {
    MakeClock(MainUpdate::UseType::Main, ZonePlayType::Adventure);
    EXPECT_EQ(hub->mu.Get(), clock);
    EXPECT_EQ(Time(), "5:00");
    EXPECT_EQ(Count().text, "3");
    EXPECT_FALSE(CountShown());
    // Even 100 seconds leave the timer at zero, so waiting before the confirmation costs neither
    // countdown nor battle time.
    host->RunSeconds(100);
    EXPECT_EQ(clock->timer, 0.0f);
    EXPECT_EQ(clock->startDelayCount, 3);
    EXPECT_EQ(Time(), "5:00");
    EXPECT_TRUE(deck->slotDelays.empty());
}

TEST_F(MainUpdateTest, CountdownThenDeckReadyOnTheFourthTickThenTimeRunsOut) {
    MakeClock(MainUpdate::UseType::Main, ZonePlayType::Adventure);
    clock->StartBattleDelayCount();
    EXPECT_TRUE(CountShown());
    // The card slots get one delay of 4 seconds, matching the four ticks until the deck is ready.
    EXPECT_EQ(deck->slotDelays, std::vector<float>{4.0f});

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        NextTick();
        shown.push_back(Count().text);
        EXPECT_EQ(deck->deckReady, 0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "GO!"}));
    EXPECT_EQ(Time(), "5:00");

    NextTick();
    EXPECT_EQ(deck->deckReady, 1);
    EXPECT_FALSE(CountShown());
    EXPECT_FLOAT_EQ(Count().Owner()->LocalScale().x, 0.5f);
    EXPECT_TRUE(GameManager::instance->isRushReady);
    EXPECT_EQ(Time(), "5:00");
    // About four seconds of frames: every tick takes five frames of 0.25 s.
    EXPECT_EQ(frames, 4 * 5);

    NextTick();
    EXPECT_EQ(Time(), "4:59");
    // From 4:59, which is 299 seconds, 298 more ticks leave one second.
    for (int i = 0; i < 298; ++i) NextTick();
    EXPECT_EQ(Time(), "0:01");
    EXPECT_TRUE(deck->results.empty());
    NextTick();
    EXPECT_EQ(Time(), "0:00");
    EXPECT_TRUE(clock->isOver);
    EXPECT_TRUE(capture.Contains("clearType: time end"));
    // Running out of time is reported once, as a defeat.
    EXPECT_EQ(deck->results, std::vector<bool>{false});
    EXPECT_EQ(hub->mu.Get(), clock);
}

TEST_F(MainUpdateTest, RaidStartsAtThreeMinutesAndEndsTheRushReadyWithTheDeck) {
    MakeClock(MainUpdate::UseType::Main, ZonePlayType::PlotStorm);
    EXPECT_EQ(Time(), "3:00");
    clock->StartBattleDelayCount();
    // In a raid the rush is ready only during the countdown. The fourth tick, which readies the
    // deck, ends it, whereas in an adventure it is still set after that tick.
    for (int i = 0; i < 3; ++i) {
        NextTick();
        EXPECT_TRUE(GameManager::instance->isRushReady);
    }
    NextTick();
    EXPECT_EQ(deck->deckReady, 1);
    EXPECT_FALSE(GameManager::instance->isRushReady);
}

TEST_F(MainUpdateTest, TimeScaleZeroHoldsTheClock) {
    MakeClock(MainUpdate::UseType::Main, ZonePlayType::Adventure);
    clock->StartBattleDelayCount();
    engine::Time::SetTimeScale(0);
    host->RunSeconds(20);
    EXPECT_EQ(Count().text, "3");
    EXPECT_EQ(clock->timer, 0.0f);
    engine::Time::SetTimeScale(1);
    // Nothing was saved up during the pause, so the next tick takes the count just one step down,
    // from 3 to 2.
    NextTick();
    EXPECT_EQ(Count().text, "2");
}

TEST_F(MainUpdateTest, AfterSetOverTheTimeStandsStill) {
    MakeClock(MainUpdate::UseType::Main, ZonePlayType::Adventure);
    clock->StartBattleDelayCount();
    // Four of the six ticks are the countdown, so two seconds are gone: 5:00 becomes 4:58.
    for (int i = 0; i < 6; ++i) NextTick();
    EXPECT_EQ(Time(), "4:58");
    clock->SetOver();
    for (int i = 0; i < 5; ++i) NextTick();
    EXPECT_EQ(Time(), "4:58");
    // SetOver only stops the clock; it does not report a result to the deck.
    EXPECT_TRUE(deck->results.empty());
}

TEST_F(MainUpdateTest, WaveWarningBlinksWithTheSineOfTheSecondsLeftThenHides) {
    MakeClock(MainUpdate::UseType::Main, ZonePlayType::Adventure);
    clock->StartBattleDelayCount();
    // The warning uses the same text as the countdown, so the countdown is finished first.
    for (int i = 0; i < 4; ++i) NextTick();
    clock->ShowWaveWarning();
    EXPECT_EQ(Count().text, "A big wave is coming!");
    EXPECT_TRUE(CountShown());
    EXPECT_FLOAT_EQ(Count().color.a, 1.0f);
    EXPECT_FLOAT_EQ(Count().color.r, 1.0f);
    EXPECT_FLOAT_EQ(Count().color.g, 0.5f);
    for (int frame = 1; frame <= 15; ++frame) {
        host->RunFrame();
        ASSERT_TRUE(clock->isWaveWarn);
        // The sine is written to alpha without clamping, so it can be negative: after the first
        // frame, sin(37.5) is about -0.2.
        EXPECT_NEAR(Count().color.a, std::sin(10.0f * clock->warnTimer), 1e-6f);
        EXPECT_FLOAT_EQ(clock->warnTimer, 4.0f - 0.25f * static_cast<float>(frame));
    }
    // After 15 frames 4.0 - 15 * 0.25 = 0.25 seconds are left. The next frame reaches zero, and
    // the second leaves room for the hiding.
    host->RunFrames(2);
    EXPECT_FALSE(clock->isWaveWarn);
    EXPECT_FALSE(CountShown());
}

TEST_F(MainUpdateTest, LobbyClockNeverEndsABattle) {
    MakeClock(MainUpdate::UseType::Lobby, ZonePlayType::None);
    EXPECT_EQ(hub->mu.Get(), clock);
    EXPECT_FALSE(clock->isMain);
    // This is longer than the 300 seconds of an adventure, so a clock that counted down would have
    // ended by now.
    host->RunSeconds(400);
    EXPECT_FALSE(capture.Contains("clearType"));
    EXPECT_TRUE(deck->results.empty());
}

// Without a play type there is no hold and no time to play, so the battle ends without
// StartBattleDelayCount. The lobby clock has the same play type and differs only in its use type.
TEST_F(MainUpdateTest, BattleClockWithoutAPlayTypeEndsAtItsFirstTick) {
    MakeClock(MainUpdate::UseType::Main, ZonePlayType::None);
    EXPECT_FALSE(clock->isScanHold);
    EXPECT_EQ(Time(), "0:00");
    NextTick();
    EXPECT_TRUE(clock->isOver);
    EXPECT_TRUE(capture.Contains("clearType: time end"));
}

}  // namespace
}  // namespace stagetest
