/*
 * Takes an ads service through initialization, loading and showing, and compares the callbacks it
 * makes with expected lines of text. One journal object implements the three listener interfaces,
 * so the order between their callbacks is checked along with their content. The fixture
 * configures, registers and initializes in one helper; another does a load and, if that worked, a
 * show. Requests are answered only during Poll, so the helpers poll after each step before they
 * look at the state or the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/services/Ads.h"

using namespace engine;

namespace {

// Every callback of the three listener kinds as one line, in arrival order.
struct Journal : AdsInitListener, AdsLoadListener, AdsListener {
    std::vector<std::string> lines;

    void OnInitializationComplete() override { lines.push_back("init complete"); }
    // The message goes last, so a test can compare the fixed front of the line and leave the
    // wording open.
    void OnInitializationFailed(AdsInitError error, const std::string& message) override {
        lines.push_back("init failed " + std::string(AdsInitErrorName(error)) + " " + message);
    }
    void OnAdLoaded(const std::string& placement) override { lines.push_back("loaded " + placement); }
    // The message is dropped here, so an expected line holds only the placement and the error
    // name.
    void OnAdFailedToLoad(const std::string& placement, AdsLoadError error, const std::string&) override {
        lines.push_back("load failed " + placement + " " + std::string(AdsLoadErrorName(error)));
    }
    void OnAdsReady(const std::string& placement) override { lines.push_back("ready " + placement); }
    void OnAdsError(const std::string&) override { lines.push_back("error"); }
    void OnAdsStart(const std::string& placement) override { lines.push_back("start " + placement); }
    void OnAdsFinish(const std::string& placement, AdShowResult result) override {
        // Indexed by the numeric value of the result, so the order must match the enum: 0 is
        // failed, 1 skipped, 2 finished. A further enum value would need its own entry, or the
        // lookup would read past the end.
        static const char* names[] = {"failed", "skipped", "finished"};
        lines.push_back("finish " + placement + " " + names[static_cast<int>(result)]);
    }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }

    // The journal goes in twice: as a raw pointer for the general callbacks and as a shared
    // pointer for the answer to Initialize. After the Poll it already holds an init line.
    void Start(AdsConfig config) {
        service.Configure(config);
        service.AddListener(journal.get());
        service.Initialize("1234567", true, true, journal);
        service.Poll();
    }
    // Loads, and when the load worked shows; the lines of both.
    std::vector<std::string> LoadAndShow(const std::string& placement) {
        // Drops the init line and those of earlier rounds, so the result covers this placement
        // only.
        journal->lines.clear();
        service.Load(placement, journal);
        service.Poll();
        // Known only after the Poll above; asked before it, a good load would look like a failed
        // one and the show would be left out.
        if (service.IsLoaded(placement)) {
            service.Show(placement);
            service.Poll();
        }
        return journal->lines;
    }

    // Declared before the service, so it is destroyed after it and the raw pointer given to
    // AddListener stays valid for the service's whole life.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    AdsService service;
};

TEST_F(AdsTest, EachShowResultReachesTheGeneralListener) {
    struct Case {
        AdShowResult result;
        std::vector<std::string> lines;
    };
    // The general listener's ready comes before the load listener's loaded. A failed show has no
    // start line: error stands in its place, and finish still follows.
    const Case cases[] = {
        {AdShowResult::Finished, {"ready Rewarded_Android", "loaded Rewarded_Android", "start Rewarded_Android", "finish Rewarded_Android finished"}},
        {AdShowResult::Skipped, {"ready Rewarded_Android", "loaded Rewarded_Android", "start Rewarded_Android", "finish Rewarded_Android skipped"}},
        {AdShowResult::Failed, {"ready Rewarded_Android", "loaded Rewarded_Android", "error", "finish Rewarded_Android failed"}},
    };
    for (const Case& c : cases) {
        AdsConfig config;
        config.showResult = c.result;
        // Runs again on the same service with the same journal. The expected lists hold each line
        // once, so adding a listener a second time must not double its callbacks, and the new
        // configuration must replace the old one.
        Start(config);
        EXPECT_TRUE(service.IsReady());
        EXPECT_EQ(LoadAndShow("Rewarded_Android"), c.lines);
        EXPECT_FALSE(service.IsLoaded("Rewarded_Android"));  // a shown ad is used up
    }
}

TEST_F(AdsTest, AnswersArriveOnlyWhenPolled) {
    service.AddListener(journal.get());
    service.Initialize("1234567", false, true, journal);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(journal->lines.empty());
    service.Poll();
    EXPECT_EQ(journal->lines, std::vector<std::string>{"init complete"});
    EXPECT_FALSE(service.IsTestMode());
}

TEST_F(AdsTest, UnsupportedDeviceFailsInitialisationAndEveryLoad) {
    AdsConfig config;
    config.supported = false;
    Start(config);
    EXPECT_FALSE(service.IsSupported());
    EXPECT_FALSE(service.IsReady());
    ASSERT_EQ(journal->lines.size(), 1u);
    // A find at position 0 means the line begins with this text; the message after it may vary.
    EXPECT_EQ(journal->lines[0].rfind("init failed INTERNAL_ERROR", 0), 0u) << journal->lines[0];
    EXPECT_EQ(LoadAndShow("Rewarded_Android"), std::vector<std::string>{"load failed Rewarded_Android INITIALIZE_FAILED"});
}

TEST_F(AdsTest, NoFillFailsTheLoadAndShowWithoutLoadFails) {
    AdsConfig config;
    config.fill = false;
    Start(config);
    EXPECT_FALSE(service.IsReady());
    EXPECT_EQ(LoadAndShow("Rewarded_Android"), std::vector<std::string>{"load failed Rewarded_Android NO_FILL"});

    journal->lines.clear();
    // Nothing is loaded at this point, yet the show is still answered with the same two lines as a
    // show that fails.
    service.Show("Rewarded_Android");
    service.Poll();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"error", "finish Rewarded_Android failed"}));
}

TEST_F(AdsTest, GoneListenersMissTheirAnswers) {
    Start({});
    service.RemoveListener(journal.get());
    std::weak_ptr<Journal> gone;
    {
        // The block holds the only owner of this listener and ends before the Poll. That it has
        // expired afterwards shows the service does not keep a load listener alive, while the load
        // itself still completes.
        auto temporary = std::make_shared<Journal>();
        gone = temporary;
        service.Load("Rewarded_Android", temporary);
    }
    service.Poll();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(service.IsLoaded("Rewarded_Android"));
    journal->lines.clear();
    service.Show("Rewarded_Android");
    service.Poll();
    EXPECT_TRUE(journal->lines.empty());
}

}  // namespace
