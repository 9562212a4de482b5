/*
 * Tests ClipPlayer by itself, without scene or host, by feeding it time steps and collecting the
 * events it reports. The first tests use a one-second attack clip with known event times. The last
 * one runs ClipPlayer beside PlainPlayer, a simple model that looks at every event on every step,
 * and demands the same events, times, loop counts and playing state after each step. The players
 * keep a pointer to the clip, so the clip has to outlive them.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace engine {
namespace {

// The shared sample: 1 s long, with one event at 0.4 s.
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
    // The added half rounds to the nearest frame count; the float quotient can land just under a
    // whole number, and truncating would lose a frame.
    int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int frame = 1; frame <= frames; ++frame) {
        fired.clear();
        // Speed scales the step given to the player, while the recorded time stays in real frames;
        // at speed 0.5 an event at 0.4 is therefore recorded near 0.8.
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
    // Added after the 0.4 s event although it is due earlier: the order of firing must follow
    // time, not the position in the list. An event at exactly 0 fires on the first step.
    once.events.push_back({0.0f, "SpawnEnd"});
    once.events.push_back({1.5f, "Late"});  // past the end: fires as the clip ends
    ClipPlayer player;
    player.Start(&once);
    std::vector<const AnimationEventInfo*> fired;
    // 100 steps make 2 s, twice the clip length, so this also shows that an ended clip fires
    // nothing more.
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
    // 2.5 s passes 0.4 in the first two loops and again in the half loop left over: three events,
    // two completed loops, 0.5 s into the third.
    player.Advance(2.5f, fired);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(player.Loops(), 2);
    EXPECT_NEAR(player.Time(), 0.5f, 1e-5f);
    AnimationClipInfo empty = clip;
    empty.length = 0.0f;
    player.Start(&empty);
    fired.clear();
    player.Advance(1.0f, fired);  // a zero-length loop plays once and stops
    // The event at 0.4 lies past the end of a clip of length zero and fires as the clip ends.
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(player.IsPlaying());
}

// Every event looked at on every step: what a player reports whatever it skips.
struct PlainPlayer {
    const AnimationClipInfo* clip = nullptr;
    float time = 0.0f;
    // True until a step ends inside the loop. It lets an event exactly at the start time fire
    // once, which a strict comparison would miss.
    bool atLoopStart = true;
    bool finished = false;
    int loops = 0;

    void Advance(float step, std::vector<const AnimationEventInfo*>& fired) {
        // Written as a negated comparison so that NaN is turned away together with zero and
        // negative steps.
        if (finished || !(step > 0.0f)) return;
        const float length = clip->length > 0.0f ? clip->length : 0.0f;
        int guard = 0;
        // At most 64 rounds in one call, which bounds the work for a long step over a very short
        // clip.
        while (step > 0.0f && guard++ < 64) {
            const float end = time + step;
            // Landing exactly on the length counts as reaching the end.
            const bool reachesEnd = !(end < length);
            for (const AnimationEventInfo& e : clip->events) {
                // After the loop start the comparison is strict, since an event exactly at the
                // current time has already fired in the step that ended there.
                const bool passed = atLoopStart ? e.time >= time : e.time > time;
                // When the end is reached, events placed beyond the length fire too.
                if (passed && (reachesEnd || e.time <= end)) fired.push_back(&e);
            }
            if (!reachesEnd) {
                time = end;
                atLoopStart = false;
            } else if (clip->loop && length > 0.0f) {
                // Uses up the rest of this loop and goes round again: at 0.7 of a 1 s clip a step
                // of 2.5 leaves 2.2. If nothing is left, events at time 0 wait for the next step.
                step -= length - time;
                time = 0.0f;
                atLoopStart = true;
                ++loops;
                continue;
            } else {
                time = length;
                finished = true;
            }
            return;
        }
    }
};

// Steps that reach no event go by without a look at the clip; over frame times short
// and long (several loops at once), frozen and backwards, the player reports the same
// events, times and loops as one that looks every time.
TEST(ClipPlayer, SkippingQuietStepsReportsWhatLookingEveryStepDoes) {
    // Events are named by position, so equal times, as in the clip with two at 0.5, remain
    // distinct.
    auto clip = [](float length, bool loop, std::vector<float> times) {
        AnimationClipInfo c;
        c.length = length;
        c.loop = loop;
        for (size_t i = 0; i < times.size(); ++i) c.events.push_back({times[i], "e" + std::to_string(i)});
        return c;
    };
    const std::vector<AnimationClipInfo> clips = {
        clip(1.0f, true, {}),
        clip(1.0f, true, {0.4f}),
        clip(1.0f, true, {0.0f, 0.5f, 0.5f, 1.0f}),
        clip(0.8f, false, {0.7f, 0.1f, 1.5f}),  // out of order, one past the end
        clip(2.0f, true, {1.999f, 0.001f}),
        clip(0.0f, true, {0.0f}),
        clip(-1.0f, false, {0.2f}),
        clip(0.3f, true, {0.3f, 0.15f, 0.0f}),
    };
    // Covers ordinary frames, a frozen and a backward step, a tiny one, and 2.5 s, which passes
    // the 0.3 s clip eight times in one call.
    const float steps[] = {0.02f, 0.016f, 0.033f, 0.0f, -0.02f, 0.4f, 1.0f, 2.5f, 1e-7f, 0.1f};
    // A fixed seed gives the same sequence in each run, so a failing frame number can be
    // reproduced.
    std::mt19937 random(76);
    for (size_t c = 0; c < clips.size(); ++c) {
        SCOPED_TRACE("clip " + std::to_string(c));
        ClipPlayer player;
        PlainPlayer plain;
        player.Start(&clips[c]);
        // Both players must point at the same clip object, because the fired events are compared
        // as pointers.
        plain.clip = &clips[c];
        for (int frame = 0; frame < 400; ++frame) {
            const float step = steps[random() % std::size(steps)];
            std::vector<const AnimationEventInfo*> got, want;
            player.Advance(step, got);
            plain.Advance(step, want);
            ASSERT_EQ(got, want) << "frame " << frame;
            // Compared exactly, not approximately: ClipPlayer has to add up its time with the same
            // float operations, or rounding would drift apart.
            ASSERT_EQ(player.Time(), plain.time) << "frame " << frame;
            ASSERT_EQ(player.Loops(), plain.loops);
            ASSERT_EQ(player.IsPlaying(), !plain.finished);
        }
    }
}

}  // namespace
}  // namespace engine
