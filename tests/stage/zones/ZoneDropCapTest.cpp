/*
 * Tests the step that turns a zone row, a star count and scripted random draws into experience,
 * element and chip caps and a list of box items. Each test calls MakeZoneDropCap and reads the
 * results from the public fields of the shared zone state. Scripted draws are consumed in order,
 * so they must be queued in the order in which the code asks for them. Draws still pending
 * afterwards show which rolls were not made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "stage/ZoneManager.h"

namespace {

using Ints = std::vector<int32_t>;

constexpr const char* kZones = R"({"zones":[
  {"id":10101,"coverage":20,"coverRank":2},
  {"id":991,"coverage":1,"coverRank":1}]})";

// The root's zone state over a small zone table, with the random draws scripted.
class ZoneDropCapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        GameInstance::ResetForNewRun();
        host = std::make_unique<engine::Host>();
        GameInstance* root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/zone_table") return std::string(kZones);
            return std::nullopt;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        GameUtil::MakeSeed();
        engine::Random::SetSource(&random);
        zones = GameInstance::ZoneManager();
        // The element and chip caps follow the stage picked on the map.
        zones->curSelectStage = 10101;
        // Drops lines logged during setup, so that the log checks see what the test itself caused.
        capture.Clear();
    }
    void TearDown() override {
        // The global source points at a member of this fixture, so it has to be detached before
        // the fixture is destroyed.
        engine::Random::SetSource(nullptr);
        host.reset();
        GameInstance::ResetForNewRun();
    }

    std::unique_ptr<engine::Host> host;
    engine::ScriptedRandom random;
    ZoneManager* zones = nullptr;
    engine::LogCapture capture;
};

TEST_F(ZoneDropCapTest, StageCapsScaleByTheirOwnDrawAndRollTheBoxes) {
    // c (chips) at the top of [1, 1.4], then e (element) at the bottom.
    random.PushUnit(1.0f);
    random.PushUnit(0.0f);
    // Seven gem chances below 700, then three time-stone chances below 100.
    for (int roll : {699, 700, 0, 9999, 5000, 100, 699, 99, 100, 0}) random.PushInt(roll);
    zones->MakeZoneDropCap(10101, 2, nullptr);

    EXPECT_EQ(zones->curDropZone, 10101);
    EXPECT_EQ(zones->curZoneStar, 2);
    EXPECT_EQ(zones->dropExpCap, GameUtil::CalAdventureExpCap(20, 2));
    EXPECT_EQ(zones->dropElCap, GameUtil::CalDropElementCap());
    // 1.4 x 39 = 54.6, rounded up.
    EXPECT_EQ(GameUtil::CalDropMagicChipCap(), 39);
    EXPECT_EQ(zones->dropChipCap, 55);
    // Both limits are exclusive: of the gem rolls 699, 0, 100 and 699 pass, giving four 84s, and
    // of the time-stone rolls 99 and 0 pass, giving two 113s.
    EXPECT_EQ(zones->dropBoxs, (Ints{84, 84, 84, 84, 113, 113}));
    EXPECT_EQ(random.PendingInts(), 0u);
}

TEST_F(ZoneDropCapTest, TutorialCapsFixTheExpAndDropNoChipsOrBoxes) {
    // Experience is taken from the second entry. The element cap also ends at 25, but through its
    // own draw.
    const Ints tutoCap{300, 25};
    random.PushUnit(0.5f);
    random.PushUnit(0.5f);
    random.PushInt(0);
    // A box left from an earlier zone, which the call has to clear.
    zones->dropBoxs = {84};
    zones->MakeZoneDropCap(991, 0, &tutoCap);

    EXPECT_EQ(zones->curDropZone, 991);
    EXPECT_EQ(zones->curZoneStar, 0);
    EXPECT_EQ(zones->dropExpCap, 25);
    EXPECT_EQ(zones->dropChipCap, 0);
    // The element cap keeps its draw: 1.1 x 22 = 24.2, rounded up.
    EXPECT_EQ(zones->dropElCap, 25);
    EXPECT_TRUE(zones->dropBoxs.empty());
    // The queued roll is still there because the tutorial caps roll for no boxes.
    EXPECT_EQ(random.PendingInts(), 1u);
}

TEST_F(ZoneDropCapTest, BadInputGivesNoDropsAndALogLine) {
    const Ints shortCap{300};
    zones->MakeZoneDropCap(991, 0, &shortCap);
    EXPECT_EQ(zones->dropExpCap, 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "tutorial caps need two entries"));

    zones->dropBoxs = {84, 113};
    // Zone 4242 has no row in kZones. The zone and star are still recorded, but the preset boxes
    // are cleared and the caps are 0.
    zones->MakeZoneDropCap(4242, 3, nullptr);
    EXPECT_EQ(zones->curDropZone, 4242);
    EXPECT_EQ(zones->curZoneStar, 3);
    EXPECT_EQ(zones->dropExpCap, 0);
    EXPECT_EQ(zones->dropElCap, 0);
    EXPECT_EQ(zones->dropChipCap, 0);
    EXPECT_TRUE(zones->dropBoxs.empty());
}

}  // namespace
