#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

AnimationClipInfo Attack(bool loop) {
    AnimationClipInfo clip;
    clip.name = "attack1_new";
    clip.length = 1.0f;
    clip.loop = loop;
    clip.events = {{0.4f, "AttackCalculate"}};
    return clip;
}

// Wall-clock times at which events fired, at a fixed frame time of 0.02 s.
std::vector<float> FireTimes(const AnimationClipInfo& clip, float speed, float seconds) {
    ClipPlayer player;
    player.Start(&clip);
    std::vector<float> times;
    std::vector<const AnimationEventInfo*> fired;
    int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int frame = 1; frame <= frames; ++frame) {
        fired.clear();
        player.Advance(0.02f * speed, fired);
        for (size_t i = 0; i < fired.size(); ++i) times.push_back(0.02f * static_cast<float>(frame));
    }
    return times;
}

TEST(ClipPlayer, EventFiresOncePerLoopAtItsTime) {
    auto times = FireTimes(Attack(true), 1.0f, 3.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.4f, 0.021f);
    EXPECT_NEAR(times[1], 1.4f, 0.021f);
    EXPECT_NEAR(times[2], 2.4f, 0.021f);
}

TEST(ClipPlayer, HalfSpeedFiresAtTwiceTheTime) {
    auto times = FireTimes(Attack(true), 0.5f, 4.0f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.8f, 0.021f);
    EXPECT_NEAR(times[1], 2.8f, 0.021f);
}

TEST(ClipPlayer, ZeroSpeedFreezesAndOneShotClipEnds) {
    EXPECT_TRUE(FireTimes(Attack(true), 0.0f, 2.0f).empty());
    AnimationClipInfo once = Attack(false);
    once.events.push_back({0.0f, "SpawnEnd"});
    once.events.push_back({1.5f, "Late"});  // past the end: fires as the clip ends
    ClipPlayer player;
    player.Start(&once);
    std::vector<const AnimationEventInfo*> fired;
    for (int i = 0; i < 100; ++i) player.Advance(0.02f, fired);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0]->functionName, "SpawnEnd");
    EXPECT_EQ(fired[1]->functionName, "AttackCalculate");
    EXPECT_EQ(fired[2]->functionName, "Late");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.Time(), 1.0f);
}

TEST(ClipPlayer, OneLongStepFiresEachLoopsEvents) {
    AnimationClipInfo clip = Attack(true);
    ClipPlayer player;
    player.Start(&clip);
    std::vector<const AnimationEventInfo*> fired;
    player.Advance(2.5f, fired);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(player.Loops(), 2);
    EXPECT_NEAR(player.Time(), 0.5f, 1e-5f);
    AnimationClipInfo empty = clip;
    empty.length = 0.0f;
    player.Start(&empty);
    fired.clear();
    player.Advance(1.0f, fired);  // a zero-length loop plays once and stops
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace engine
