// Every seed and every input that once broke the client, replayed through the fuzz
// harnesses; under the sanitizer build this is how CI keeps them found.
#include <gtest/gtest.h>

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

TEST(HarnessReplay, AnswerSeeds) {
    for (const fuzzing::SeedInput& seed : fuzzing::AnswerSeeds()) {
        SCOPED_TRACE(seed.name);
        fuzzing::FuzzAnswers(seed.data);
    }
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

TEST(HarnessReplay, ARelicHoardIsRefusedWhole) {
    engine::LogCapture capture;
    for (const fuzzing::SeedInput& seed : fuzzing::AnswerSeeds()) {
        if (seed.name == "load-user-relic-hoard") fuzzing::FuzzAnswers(seed.data);
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "WWWPacketLoadUserRes refused: 65534000 relic records"));
    EXPECT_TRUE(GameInstance::UserDataManager()->UserData()->relics.size() < 100u);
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
