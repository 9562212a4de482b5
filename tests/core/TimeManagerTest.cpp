/*
 * Tests the one-second tick of TimeManager and the times it keeps: stamina reminder, lobby ad,
 * local midnight and idle deadline. Most tests set fields on the recorded links, let the host run
 * some seconds or call UpdateOneSec directly, and then read links.calls to see what the tick
 * reached. Time comes from a clock the tests can set, and random draws are scripted where a result
 * depends on them. The last fixture replaces the recorded links with the real server client and UI
 * hub, to show that sending a request sets the deadline the tick checks.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/TimeManager.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/http/HttpRequest.h"
#include "engine/prefs/Prefs.h"
#include "server/HttpManager.h"
#include "server/WWWPacketRequester.h"
#include "tests/support/GameServer.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "tests/core/ServicesFixture.h"

namespace {

using engine::LogLevel;

class TimeManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        StartRoot();
        time = GameInstance::TimeManager();
    }
    // The scheduled stamina reminder's seconds from now, or -1.
    int64_t StaminaPushIn() {
        // A scheduled record holds the time and a push holds the identifier, so the two lists are
        // joined by id.
        for (const auto& record : engine::PhoneServices::Notifications().Scheduled()) {
            for (const auto& push : Push().Pushes()) {
                if (push.id == record.id && push.identifier == LocalPushManager::RechargeStamina) {
                    return record.notification.fireTimeUt - Now();
                }
            }
        }
        return -1;
    }
    TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, StaminaReminderIsScheduledUntilFullOrCancelled) {
    struct Case {
        const char* name;
        // baseAgo is how many seconds before now the stamina count was taken.
        int32_t stamina, cap, baseAgo;
        // Passes a base time of 0 instead of one worked out from baseAgo.
        bool zeroBase;
        int64_t expected;
    };
    // A point takes 600 s, and the reminder is due when the cap is reached. In the first case 1000
    // s give one point and 400 s towards the next, so 3 becomes 4, ten points are missing and 10 *
    // 600 - 400 = 5600. In the third case 13 plus one point is already the cap of 14, so nothing
    // is left to wait for.
    const Case cases[] = {
        {"one point regenerated, 400 s into the next", 3, 14, 1000, false, 5600},
        {"fresh base", 0, 10, 0, false, 6000},
        {"full by regeneration", 13, 14, 600, false, -1},
        {"already above the cap", 15, 14, 10, false, -1},
        {"no base time", 3, 14, 0, true, -1},
    };
    for (const Case& c : cases) {
        // Each case starts from a reminder already scheduled, so a cancel shows.
        Push().SetPush(0, 99);
        links.stamina = c.stamina;
        links.staminaCap = c.cap;
        time->InitStaminaParam(c.zeroBase ? 0 : Now() - c.baseAgo);
        EXPECT_EQ(StaminaPushIn(), c.expected) << c.name;
        EXPECT_EQ(time->staminaCap, c.cap) << c.name;
        EXPECT_TRUE(time->isLoadStemina);
        int stamina = 0;
        // Counted by identifier, so an old reminder left beside the new one would be caught.
        for (const auto& push : Push().Pushes()) stamina += push.identifier == LocalPushManager::RechargeStamina;
        EXPECT_EQ(stamina, c.expected < 0 ? 0 : 1) << c.name;
    }
}

TEST_F(TimeManagerTest, AWildBaseTimeDoesNotOverflow) {
    // 2000000014 missing points at 600 s each come to about 1.2 million million seconds, far
    // beyond 32 bits. The delay is held at INT32_MAX instead of wrapping round.
    links.stamina = -2000000000;
    links.staminaCap = 14;
    time->InitStaminaParam(Now());
    EXPECT_EQ(StaminaPushIn(), INT32_MAX);
}

TEST_F(TimeManagerTest, StaminaDisplayRefreshesOnlyInTheLobby) {
    links.hub = true;
    time->InitStaminaParam(0);
    host->RunSeconds(2.0f);
    // A hub alone is not enough, because isLobby is still false.
    EXPECT_EQ(links.Count("UpdateSteminaAmount 10 0"), 0);
    time->isLobby = true;
    host->RunSeconds(2.0f);
    EXPECT_GE(links.Count("UpdateSteminaAmount 10 0"), 1);
}

TEST_F(TimeManagerTest, TicksOncePerScaledSecondAndPausesAtTimeScaleZero) {
    links.hub = true;
    time->StartLobbyCheck();
    EXPECT_EQ(links.Count("InitLobbyScene"), 1);
    // Counts ticks by their UpdateHarvestInfo calls, then empties the record so that the next
    // count starts at zero. The call carries a time after its name, so only the start of the text
    // is compared, which is what rfind with position 0 does.
    auto ticks = [&] {
        int n = 0;
        for (const auto& call : links.calls) n += call.rfind("UpdateHarvestInfo", 0) == 0;
        links.calls.clear();
        return n;
    };
    // Throws away the calls made so far, before the counting begins.
    ticks();
    host->RunSeconds(4.0f);
    EXPECT_EQ(ticks(), 4);
    engine::Time::SetTimeScale(0.0f);
    host->RunSeconds(5.0f);
    EXPECT_EQ(ticks(), 0);
    engine::Time::SetTimeScale(1.0f);
    // Seconds spent at time scale zero are not made up for: one tick comes, not six.
    host->RunSeconds(1.0f);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(TimeManagerTest, LobbyAdTimerAndHarvestDisplay) {
    links.hub = true;
    links.gameOffset = 50;
    time->StartLobbyCheck();
    // Sets the ad time 3 s ahead and stores it. The lock holds until then, so the button is absent
    // after 2 s and must have appeared after 5 s.
    time->ResetLobbyADTime(3);
    EXPECT_EQ(engine::Prefs::GetInt("lobbyAdTime"), time->adTime);
    EXPECT_TRUE(time->CheckLobbyAdsLock());
    links.calls.clear();
    host->RunSeconds(2.0f);
    EXPECT_EQ(links.Count("ShowLobbyAdsButton true"), 0);
    host->RunSeconds(3.0f);
    EXPECT_GE(links.Count("ShowLobbyAdsButton true"), 1);
    EXPECT_FALSE(time->CheckLobbyAdsLock());
    // The harvest display gets the game clock.
    EXPECT_EQ(links.calls.back(), "UpdateHarvestInfo " + std::to_string(Now() + 50));

    // Without a hub the lobby steps reach nothing.
    links.hub = false;
    links.calls.clear();
    host->RunSeconds(2.0f);
    EXPECT_TRUE(links.calls.empty());
}

TEST_F(TimeManagerTest, InitTakesTheStoredAdTimeOrDrawsANewOne) {
    engine::ScriptedRandom random;
    engine::Random::SetSource(&random);
    // Nothing is stored yet, so Init draws 5000 and stores now plus 5000.
    random.PushInt(5000);
    time->Init();
    EXPECT_EQ(time->adTime, Now() + 5000);
    EXPECT_EQ(engine::Prefs::GetInt("lobbyAdTime"), time->adTime);
    // A stored time is taken as it is, even one long past.
    engine::Prefs::SetInt("lobbyAdTime", 1234);
    time->Init();
    EXPECT_EQ(time->adTime, 1234);
    // The source is a local variable, so it must be taken out before the test returns.
    engine::Random::SetSource(nullptr);
}

class MidnightTest : public TimeManagerTest {
protected:
    void SetUp() override {
        // Local midnight depends on TZ, so the zone is set before the base SetUp starts the root.
        // The old value is copied into a string because setenv may invalidate the pointer from
        // getenv.
        const char* tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        TimeManagerTest::SetUp();
    }
    void TearDown() override {
        TimeManagerTest::TearDown();
        // An unset TZ and an empty one are different settings, which is why hadTz is kept beside
        // the text.
        if (hadTz) {
            setenv("TZ", savedTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // Two seconds before a local midnight, in the lobby.
    int32_t NearMidnight() {
        int32_t midnight = 1767312000;  // 2026-01-02 00:00 UTC
        Clock().Set(midnight - 2);
        // Init works out the next midnight from the clock, so the clock has to be set before it.
        time->Init();
        time->StartLobbyCheck();
        return midnight;
    }
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(MidnightTest, OfflineTheDayContentIsResetOnce) {
    int32_t midnight = NearMidnight();
    EXPECT_EQ(time->nextMidnightUt, midnight);
    // The midnight that began the current day, one day of 86400 s before the next.
    EXPECT_EQ(time->GetDayPassedMidnightUt(), midnight - 86400);
    // The fixture starts online; this switches to offline, where the tick itself resets the day's
    // content.
    GameInstance::ToggleNetworkMode();
    // Five seconds from two before midnight cross it once. The next midnight moves on by a day at
    // that tick, which keeps the remaining ticks from resetting again.
    host->RunSeconds(5.0f);
    EXPECT_EQ(links.Count("ResetDayContent"), 1);
    EXPECT_EQ(links.Count("UnlockNextDailyGifts"), 1);
    EXPECT_EQ(time->nextMidnightUt, midnight + 86400);
}

TEST_F(MidnightTest, OnlineOnlyTheMidnightMoves) {
    int32_t midnight = NearMidnight();
    host->RunSeconds(5.0f);
    EXPECT_EQ(links.Count("ResetDayContent"), 0);
    EXPECT_EQ(links.Count("UnlockNextDailyGifts"), 0);
    EXPECT_EQ(time->nextMidnightUt, midnight + 86400);
}

TEST_F(MidnightTest, AtMostOneDayPerTick) {
    int32_t midnight = NearMidnight();
    GameInstance::ToggleNetworkMode();
    // The clock now stands 2 s before midnight plus three days. The first tick moves the next
    // midnight by one day with one reset, and the two ticks after it bring it to three days.
    Clock().Advance(3 * 86400);
    host->RunSeconds(1.0f);
    EXPECT_EQ(time->nextMidnightUt, midnight + 86400);
    EXPECT_EQ(links.Count("ResetDayContent"), 1);
    host->RunSeconds(2.0f);
    EXPECT_EQ(time->nextMidnightUt, midnight + 3 * 86400);
}

TEST_F(TimeManagerTest, IdleDeadline) {
    struct Case {
        const char* name;
        bool hub, lobby, fader;
        std::vector<std::string> calls;
        // Null when no log line is checked.
        const char* log;
    };
    // With a hub the player is asked before going back to the title, and in battle two more calls
    // follow. Without a hub a fader leads back with no question, and with neither of them nothing
    // is called.
    const Case cases[] = {
        {"lobby", true, true, false, {"ShowReturnTitleConfirm"}, "serverTime up: lobby"},
        {"battle", true, false, false, {"ShowReturnTitleConfirm", "StopBattleUnit", "SetResultLock"},
         "serverTime up: battle"},
        {"no hub, a fader", false, false, true, {"ReturnToTile"}, "return: run camera route"},
        {"no hub, no fader", false, false, false, {}, nullptr},
    };
    for (const Case& c : cases) {
        links.hub = c.hub;
        links.lobbyHub = c.lobby;
        links.fader = c.fader;
        // The tick treats this value as the idle deadline, passed once it is below now.
        links.lastSentUt = Now() - 1;
        links.calls.clear();
        capture.Clear();
        time->UpdateOneSec();
        EXPECT_EQ(links.calls, c.calls) << c.name;
        if (c.log) EXPECT_TRUE(capture.Contains(LogLevel::Info, c.log)) << c.name;
        // The deadline stays passed, so the next second does it again.
        links.calls.clear();
        time->UpdateOneSec();
        EXPECT_EQ(links.calls, c.calls) << c.name;
    }
}

TEST_F(TimeManagerTest, NoIdleCheckWithoutAPassedDeadlineOrOffline) {
    links.hub = true;
    links.lobbyHub = true;
    // 0 and -5 lie before now as well but count as no deadline, and a deadline equal to now has
    // not passed yet.
    for (int32_t deadline : {0, -5, Now(), Now() + 100}) {
        links.lastSentUt = deadline;
        time->UpdateOneSec();
    }
    EXPECT_EQ(links.Count("ShowReturnTitleConfirm"), 0);
    links.lastSentUt = Now() - 1;
    // The deadline set above has passed, yet offline it is ignored.
    GameInstance::ToggleNetworkMode();
    time->UpdateOneSec();
    EXPECT_EQ(links.Count("ShowReturnTitleConfirm"), 0);
}

TEST_F(TimeManagerTest, SmallReadings) {
    EXPECT_FLOAT_EQ(time->GetDeviceTick(), 0.01f);
    time->SetDeviceTick(0.016f);
    EXPECT_FLOAT_EQ(time->GetDeviceTick(), 0.016f);

    // 659 s are 10.98 minutes, and the fraction is dropped.
    EXPECT_EQ(time->GetLoginMinutes(Now() - 659), 10);
    engine::ScriptedRandom random;
    engine::Random::SetSource(&random);
    // For a login time of 0 a number of seconds is drawn instead: 86399 / 60 gives 1439, the last
    // minute of a day.
    random.PushInt(86399);
    EXPECT_EQ(time->GetLoginMinutes(0), 1439);
    engine::Random::SetSource(nullptr);

    time->StartLobbyCheck();
    time->StartBattleCheck();
    EXPECT_FALSE(time->isLobby);
    EXPECT_EQ(links.Count("InitBattleScene"), 1);
    time->StartLobbyCheck();
    time->SetTitleTime();
    EXPECT_FALSE(time->isLobby);
}

TEST_F(TimeManagerTest, PauseSchedulesTheOneDayReminderAndResumeCancelsIt) {
    host->SetPaused(true);
    host->RunFrame();
    auto scheduled = engine::PhoneServices::Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    // The clock may move on during the frame, so a difference of one second is allowed.
    EXPECT_NEAR(static_cast<double>(scheduled[0].notification.fireTimeUt - Now()), 86400.0, 1.0);
    ASSERT_EQ(Push().Pushes().size(), 1u);
    EXPECT_EQ(Push().Pushes()[0].identifier, LocalPushManager::WaitOneDay);
    host->SetPaused(false);
    host->RunFrame();
    EXPECT_TRUE(engine::PhoneServices::Notifications().Scheduled().empty());
    EXPECT_TRUE(Push().Pushes().empty());
}

}  // namespace

namespace {

// The tick over the game's own server client and a real UI hub.
class IdleDeadlineOverServerTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        HttpManager::ResetForNewRun();
        // The wait leaves time for the loopback answer to arrive before it is polled for.
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        engine::HttpClient::Shared().PollEachFrame(*host);
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
        ASSERT_NE(GameInstance::Instance(), nullptr);
        host->RunFrames(2);
    }
    void TearDown() override {
        RootFixture::TearDown();
        HttpManager::ResetForNewRun();
    }
    // Builds a hub with its message panel on a child object and connects the two by hand. The
    // panel is returned because its state shows what the tick did.
    MessagePanel* AddHub(UIManager::UseType type) {
        engine::SceneObject* object = engine::SceneObject::Create("UIManager");
        auto* panel = engine::SceneObject::Create("MessagePanel", object)->AddComponent<MessagePanel>();
        auto* hub = object->AddComponent<UIManager>();
        hub->msgPanel = panel;
        hub->uType = type;
        return panel;
    }
    testsupport::LoopbackGameServer game;
};

TEST_F(IdleDeadlineOverServerTest, TheLobbyOffersTheTitleOnceTheDeadlinePasses) {
    MessagePanel* panel = AddHub(UIManager::UseType::Lobby);
    host->RunFrame();
    TimeManager* time = GameInstance::TimeManager();
    // No request has been sent yet, so there is no passed deadline and the panel stays closed.
    time->UpdateOneSec();
    EXPECT_EQ(panel->curState, MessagePanel::State::Close);

    // The request sets a deadline that still lies ahead, so the tick after its answer changes
    // nothing.
    WWWPacketRequester::Rank(true, [](const std::string&) {});
    ASSERT_TRUE(host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000));
    time->UpdateOneSec();
    EXPECT_EQ(panel->curState, MessagePanel::State::Close);

    // After 1801 s the deadline has passed, so it was set no more than 1800 s ahead. The cast is
    // to a reference and throws if the host runs on another kind of clock.
    dynamic_cast<engine::ManualClock&>(host->GetClock()).Advance(1801);
    time->UpdateOneSec();
    EXPECT_EQ(panel->curState, MessagePanel::State::ReturnTitle);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "serverTime up: lobby"));
}

}  // namespace
