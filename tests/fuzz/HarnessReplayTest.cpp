// Every seed and every input that once broke the client, replayed through the fuzz
// harnesses; under the sanitizer build this is how CI keeps them found.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "fuzz/AnswerHarness.h"
#include "fuzz/FuzzSeeds.h"
#include "fuzz/OfflineFileHarness.h"
#include "fuzz/ScriptHarness.h"
#include "player/UserDataManager.h"
#include "tests/support/Nicknames.h"

namespace {

TEST(HarnessReplay, EveryAnswerPathHasASeed) {
    std::vector<fuzzing::SeedInput> seeds = fuzzing::AnswerSeeds();
    for (const std::string& path : fuzzing::AnswerPaths()) {
        bool found = false;
        for (const fuzzing::SeedInput& seed : seeds) found = found || seed.name == "answer-" + path;
        EXPECT_TRUE(found) << path;
    }
}

// Every seed runs through its handlers, each of its answers handled, with the objects
// left alive within the bound: what a sanitizer run would stop on, every build checks.
TEST(HarnessReplay, AnswerSeeds) {
    for (const fuzzing::SeedInput& seed : fuzzing::AnswerSeeds()) {
        SCOPED_TRACE(seed.name);
        const fuzzing::AnswerOutcome outcome = fuzzing::FuzzAnswers(seed.data);
        EXPECT_EQ(outcome.answers, static_cast<size_t>(std::count(seed.data.begin(), seed.data.end(), '\0')) + 1);
        EXPECT_TRUE(outcome.Bounded()) << outcome.mostBehaviours << " behaviours";
        EXPECT_TRUE(outcome.playerWhole);
    }
}

// A screen's answer reaches its screen in the shipped scene, not the reader alone.
TEST(HarnessReplay, ScreenAnswersReachTheirHandlers) {
    engine::LogCapture capture;
    fuzzing::FuzzAnswers(fuzzing::AnswerRecord("harvest", R"({"err":0,"battles":[],"el":2000000000,"gold":5000000000,"harvestEl":0,"harvestGold":0,"harvestUt":1,"productUt":1})"));
    EXPECT_EQ(GameInstance::UserDataManager()->Element(), 2000000000);
    fuzzing::FuzzAnswers(fuzzing::AnswerRecord("adventure", R"({"err":0,"gold":100,"dropGem":2000000000})"));
    EXPECT_EQ(GameInstance::UserDataManager()->Gold(), 100);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "WWWPacketAdventureRes cut: drop boxes"));
}

// The login chain reads the nickname back out of the tree on its last answer.
TEST(HarnessReplay, LoginChainKeepsALongNickname) {
    const testsupport::NicknameCase& longest = testsupport::kNicknameCases[std::size(testsupport::kNicknameCases) - 1];
    for (const fuzzing::SeedInput& seed : fuzzing::AnswerSeeds()) {
        if (seed.name != "login-chain-nick-" + std::to_string(longest.bytes)) continue;
        fuzzing::FuzzAnswers(seed.data);
        EXPECT_EQ(GameInstance::UserDataManager()->Nick(), longest.name);
        return;
    }
    FAIL() << "no login chain seed for the longest nickname";
}

TEST(HarnessReplay, HoardsAreRefusedWhole) {
    struct Case {
        const char* seed;
        const char* line;
    };
    const Case cases[] = {
        {"load-user-relic-hoard", "WWWPacketLoadUserRes refused: 65534000 relic records"},
        {"load-user-20000-plants", "WWWPacketLoadUserRes refused: 20000 plants, more than 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        engine::LogCapture capture;
        for (const fuzzing::SeedInput& seed : fuzzing::AnswerSeeds()) {
            if (seed.name == c.seed) fuzzing::FuzzAnswers(seed.data);
        }
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.line));
        EXPECT_LT(GameInstance::UserDataManager()->UserData()->relics.size(), 100u);
        EXPECT_LT(GameInstance::UserDataManager()->UserData()->plants.size(), 100u);
    }
}

TEST(HarnessReplay, OfflineFileSeeds) {
    for (const fuzzing::SeedInput& seed : fuzzing::OfflineFileSeeds()) {
        SCOPED_TRACE(seed.name);
        fuzzing::FuzzOfflineFile(seed.data);
        if (seed.name.starts_with("nick-")) {
            EXPECT_NE(GameInstance::UserDataManager()->Nick(), "");
        }
    }
}

TEST(HarnessReplay, ScriptSeeds) {
    for (const fuzzing::SeedInput& seed : fuzzing::ScriptSeeds()) {
        SCOPED_TRACE(seed.name);
        fuzzing::FuzzScript(seed.data);
    }
}

}  // namespace
