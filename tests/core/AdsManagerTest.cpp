/*
 * Drives the ads manager against a scripted ads service and checks which reward calls reach the
 * links. Start relaunches the app with the chosen ads settings; a test then asks for an ad, runs a
 * few frames so that load, show and result can follow, and compares the recorded calls and log
 * lines. The flag given to ShowAD picks the reward: false for the lobby roulette, true for the
 * rescan.
 */
#include <string>
#include <vector>

#include "core/AdsManager.h"
#include "tests/core/ServicesFixture.h"

namespace {

using engine::LogLevel;
using Calls = std::vector<std::string>;

class AdsManagerTest : public ServicesFixture {
protected:
    // The order matters. The settings are in place before the relaunch, and the static results are
    // cleared before the root starts, as they outlive a manager. The hub is switched on and the
    // calls are cleared only after the first frames, so the list holds just what the test causes.
    void Start(engine::AdsConfig ads) {
        settings.ads = ads;
        Relaunch(settings);
        AdsManager::initResult.clear();
        capture.Clear();
        AdsManager::isLoaded = false;
        StartRoot();
        host->RunFrames(2);
        links.hub = true;
        links.calls.clear();
        // Fetched anew at each start, because the relaunch leaves an earlier pointer out of date.
        ads_ = GameInstance::AdsManager();
    }
    AdsManager* ads_ = nullptr;
};

TEST_F(AdsManagerTest, EveryResultPaysTheChosenReward) {
    struct Case {
        engine::AdShowResult result;
        const char* log;
    };
    const Case cases[] = {
        {engine::AdShowResult::Finished, "the ad was successfully shown"},
        {engine::AdShowResult::Skipped, "the ad was skipped before reaching the end"},
        {engine::AdShowResult::Failed, "the ad failed to be shown"},
    };
    for (const Case& c : cases) {
        Start({.showResult = c.result});
        EXPECT_EQ(ads_->myPlacementId, "Rewarded_Android");
        EXPECT_EQ(AdsManager::initResult, "Ads Success");
        ads_->ShowAD(false);
        // Logged at once, before a frame has run; the load and the result need the frames below.
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "Show AD"));
        host->RunFrames(3);
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "Ads loaded: Rewarded_Android"));
        EXPECT_TRUE(capture.Contains(LogLevel::Info, c.log)) << c.log;
        // The lobby reward is two calls in this order, the same for a finished, a skipped and a
        // failed ad.
        EXPECT_EQ(links.calls, (Calls{"ShowLobbyRoulette", "ShowLobbyAdsButton false"})) << c.log;
        EXPECT_TRUE(AdsManager::isLoaded);

        links.calls.clear();
        ads_->ShowAD(true);
        host->RunFrames(3);
        EXPECT_EQ(links.calls, (Calls{"RunRescan true"})) << c.log;
        // Renews the fixture by hand for the next case. The last SetUp is matched by the TearDown
        // that the test framework runs.
        TearDown();
        SetUp();
    }
}

TEST_F(AdsManagerTest, AFailedLoadPaysNothing) {
    // Here the load itself fails, so no ad result ever comes, unlike a failed show, which still
    // pays.
    Start({.fill = false});
    ads_->ShowAD(false);
    host->RunFrames(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Ads load failed: Rewarded_Android NO_FILL no ad available"));
    EXPECT_TRUE(links.calls.empty());
    EXPECT_FALSE(AdsManager::isLoaded);
}

TEST_F(AdsManagerTest, AFailedInitialisationIsKeptAndLoggedAtEachRequest) {
    Start({.initFails = true});
    const std::string failure = "Ads initialiization failed: INTERNAL_ERROR the ads service could not be reached";
    EXPECT_EQ(AdsManager::initResult, failure);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, failure));
    // Cleared so that the next match can only come from the request, which repeats the kept text
    // at info level rather than as an error.
    capture.Clear();
    ads_->ShowAD(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, failure));
    host->RunFrames(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Ads load failed: Rewarded_Android INITIALIZE_FAILED"));
    EXPECT_TRUE(links.calls.empty());
    EXPECT_FALSE(ads_->CheckAdsReady());
}

TEST_F(AdsManagerTest, TwoRequestsBeforeTheFirstEndsFollowTheSecondFlag) {
    Start({});
    ads_->ShowAD(false);
    ads_->ShowAD(true);
    host->RunFrames(4);
    // Both ads pay, yet both as a rescan: the flag is one shared value, read when an ad ends, and
    // the second request has overwritten it by then.
    EXPECT_EQ(links.calls, (Calls{"RunRescan true", "RunRescan true"}));
}

TEST_F(AdsManagerTest, ReadyOnlyWhereSupported) {
    Start({});
    EXPECT_TRUE(ads_->CheckAdsReady());
    TearDown();
    SetUp();
    Start({.supported = false});
    EXPECT_FALSE(ads_->CheckAdsReady());
}

TEST_F(AdsManagerTest, WithoutAHubTheRewardReachesNothing) {
    Start({});
    links.hub = false;
    ads_->ShowAD(false);
    host->RunFrames(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "the ad was successfully shown"));
    // The ad ran to its end, as the log shows, but the links have no hub to pass the reward to.
    EXPECT_TRUE(links.calls.empty());
}

TEST_F(AdsManagerTest, TheWaitingRoutineLoadsOnceTheServiceIsReady) {
    Start({});
    ads_->StartRoutine(ads_->Show());
    host->RunFrames(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Ads loaded: Rewarded_Android"));
    // Two calls, as for the lobby reward; the rescan would give one. The routine is started
    // directly, without ShowAD setting the flag first.
    EXPECT_EQ(links.calls.size(), 2u);
}

}  // namespace
