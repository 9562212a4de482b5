/*
 * Runs frames through a Host and checks what Time, the hooks, the clock and Random report. Time
 * and Random are reached by static calls, so each scenario makes its own Host first, and the
 * expected frame counts rely on starting from zero. Tests that install a ScriptedRandom take it
 * out with SetSource(nullptr) while it is still alive, since Random is given only a pointer to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"

namespace {

using engine::Host;
using engine::Time;

TEST(TimeTest, DeltasScaleAndCounts) {
    Host host;
    host.SetFrameDelta(0.1f);
    host.RunFrames(3);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_NEAR(Time::SinceStart(), 0.3f, 1e-6f);
    Time::SetTimeScale(0.5f);
    host.RunFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // Three frames of 0.1 and one at half speed make 0.3 + 0.05 = 0.35, against 0.4 unscaled.
    EXPECT_NEAR(Time::SinceStart(), 0.35f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledSinceStart(), 0.4f, 1e-6f);
    engine::LogCapture log;
    engine::Log::SetStderr(false);
    // A negative scale is refused with one logged error, and the earlier 0.5 stays.
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST(TimeTest, RunSecondsAndRunUntil) {
    Host host;
    host.SetFrameDelta(0.02f);
    EXPECT_EQ(host.RunSeconds(1.0f), 50);
    int frames = 0;
    // The condition turns true on its sixth call, yet only five frames are added (50 + 5 = 55), so
    // it is asked before each frame, including the first.
    EXPECT_TRUE(host.RunUntil([&] { return ++frames > 5; }, 100));
    EXPECT_EQ(Time::FrameCount(), 55);
    EXPECT_FALSE(host.RunUntil([] { return false; }, 3));
    EXPECT_EQ(Time::FrameCount(), 58);
}

TEST(HostTest, HooksRunAtTheirPlaceInTheFrame) {
    Host host;
    // With fixed steps of 0.02, a frame of 0.05 holds two whole steps, hence "fixed" twice.
    host.SetFrameDelta(0.05f);
    std::vector<std::string> order;
    host.AddFrameStartHook([&] { order.push_back("start"); });
    auto fixed = host.AddFixedStepHook([&] { order.push_back("fixed"); });
    host.AddEndOfFrameHook([&] { order.push_back("end"); });
    host.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "fixed", "fixed", "end"}));
    order.clear();
    host.RemoveHook(fixed);
    host.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
}

// Scene-change hooks run only when a scene has changed, in the order they came; one
// added by a hook waits for the next change, and one that throws does not stop the rest.
TEST(HostTest, SceneChangeHooksRunOnEachChangeOutsideTheFrame) {
    Host host;
    engine::LogCapture log;
    engine::Log::SetStderr(false);
    std::vector<std::string> order;
    host.AddSceneChangeHook([&] {
        order.push_back("first");
        if (order.size() == 1) host.AddSceneChangeHook([&] { order.push_back("added"); });
    });
    host.AddSceneChangeHook([] { throw std::runtime_error("broken"); });
    auto last = host.AddSceneChangeHook([&] { order.push_back("last"); });
    host.RunFrames(2);
    // Frames alone do not run these hooks; that takes the explicit call below.
    EXPECT_TRUE(order.empty());
    host.RunSceneChangeHooks();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("a scene change hook"));
    order.clear();
    host.RemoveHook(last);
    host.RunSceneChangeHooks();
    // Clearing the list makes its size 1 again inside the first hook, so that hook adds another
    // one. "added" still appears once, because the new hook waits for the following change.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

// Frames of 1/60 s and fixed steps of 0.02 s: five steps in six frames, in a phase that
// follows the frame count; restarted, the steps keep the same frames after the restart.
TEST(HostTest, RestartedFixedStepsFollowTheRestartWhateverTheirPhase) {
    auto stepsAfterARestart = [](int framesBefore) {
        Host host;
        host.SetFrameDelta(1.0f / 60.0f);
        std::vector<int> frames;
        host.AddFixedStepHook([&] { frames.push_back(Time::FrameCount()); });
        host.RunFrames(framesBefore);
        Time::RestartFixedSteps();
        const int from = Time::FrameCount();
        // Drops the steps taken before the restart; the subtraction below then makes the frame
        // numbers relative to it.
        frames.clear();
        host.RunFrames(13);
        for (int& f : frames) f -= from;
        return frames;
    };
    const std::vector<int> steps = stepsAfterARestart(7);
    // After n frames, 5n/6 steps are due, rounded down: 0 after one frame, 1 after two, 5 after
    // both six and seven. So frames 1, 7 and 13 have no step.
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 4, 5, 6, 8, 9, 10, 11, 12}));
    // Steps repeat every six frames, so 7, 10 and 3 frames beforehand leave three different phases
    // (1, 4 and 3).
    EXPECT_EQ(stepsAfterARestart(10), steps);
    EXPECT_EQ(stepsAfterARestart(3), steps);
}

TEST(HostTest, RealTimeRunStopsAtItsLimitOrOnQuit) {
    Host host;
    engine::Device::SetTargetFrameRate(200);
    // At 200 frames a second about four frames fit in 0.02 s, but a busy machine may manage fewer,
    // so only one is required.
    EXPECT_GE(host.RunRealTime(0.02), 1);
    EXPECT_FALSE(host.HasQuit());
    host.AddEndOfFrameHook([] { engine::Device::Quit(); });
    // Quitting from an end-of-frame hook lets the current frame finish and count, so a run without
    // a limit returns 1.
    EXPECT_EQ(host.RunRealTime(), 1);
    EXPECT_TRUE(host.HasQuit());
}

TEST(ClockTest, ManualClockFollowsFramesAndCanBeSet) {
    Host host(std::make_unique<engine::ManualClock>(1000.0));
    host.SetFrameDelta(0.25f);
    EXPECT_EQ(engine::NowUt(), 1000);
    host.RunFrames(5);
    // Five frames of 0.25 bring the clock to 1001.25, and NowUt reports whole seconds.
    EXPECT_EQ(engine::NowUt(), 1001);
    // The cast is valid because this Host was constructed with a ManualClock.
    auto& clock = static_cast<engine::ManualClock&>(host.GetClock());
    clock.Set(5000.5);
    clock.SetFollowFrames(false);
    host.RunFrames(8);
    // Had the clock still followed the frames, eight of them would have added 2 s and given 5002.
    EXPECT_EQ(engine::NowUt(), 5000);
}

TEST(RandomTest, RangeRules) {
    Host host;
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    EXPECT_FLOAT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        // With the bounds reversed the first is still included and the second excluded, so the
        // results are 3, 4 or 5.
        int r = engine::Random::Range(5, 2);
        ASSERT_GT(r, 2);
        ASSERT_LE(r, 5);
        float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        glm::vec2 c = engine::Random::InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    }
    EXPECT_TRUE(sawLow);
}

TEST(RandomTest, SeededSequencesRepeatAndScriptsComeFirst) {
    Host host;
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(engine::Random::Range(0, 1000));
    engine::Random::InitState(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), first[static_cast<size_t>(i)]);

    engine::ScriptedRandom scripted;
    scripted.PushInt(2);
    scripted.PushUnit(1.0f);
    scripted.PushUnit(0.0f);
    engine::Random::SetSource(&scripted);
    // Scripted integers are returned as they are, while a scripted unit u is spread over the
    // range: 3 + 1 * (7 - 3) = 7 and 3 + 0 * 4 = 3.
    EXPECT_EQ(engine::Random::Range(0, 5), 2);
    // A float range includes both ends.
    EXPECT_FLOAT_EQ(engine::Random::Range(3.0f, 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(engine::Random::Range(3.0f, 7.0f), 3.0f);
    engine::LogCapture log;
    engine::Log::SetStderr(false);
    scripted.PushInt(9);
    // 9 is outside 0 to 4, so it is limited to the largest allowed value and one error is logged.
    EXPECT_EQ(engine::Random::Range(0, 5), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    engine::Random::SetSource(nullptr);
}

TEST(RandomTest, ARestartDependsOnlyOnTheSeedAndTheRestartsBefore) {
    Host host;
    // However many draws came before, the n-th restart after one seed draws the same.
    auto afterRestarts = [](int drawsBefore, int restarts) {
        // Seeding on every call keeps the compared runs independent of each other.
        engine::Random::InitState(7);
        std::vector<int> draws;
        for (int r = 0; r < restarts; ++r) {
            for (int i = 0; i < drawsBefore; ++i) engine::Random::Range(0, 1000);
            engine::Random::Restart();
        }
        for (int i = 0; i < 5; ++i) draws.push_back(engine::Random::Range(0, 1000));
        return draws;
    };
    EXPECT_EQ(afterRestarts(3, 1), afterRestarts(40, 1));
    EXPECT_EQ(afterRestarts(0, 2), afterRestarts(9, 2));
    // The number of restarts does matter: the second restart begins a different sequence from the
    // first.
    EXPECT_NE(afterRestarts(3, 1), afterRestarts(3, 2));
    // A scripted source stays in charge.
    engine::ScriptedRandom scripted;
    scripted.PushInt(4);
    engine::Random::SetSource(&scripted);
    engine::Random::Restart();
    EXPECT_EQ(engine::Random::Range(0, 5), 4);
    engine::Random::SetSource(nullptr);
}

TEST(RandomTest, PointDrawsFillTheAxesInOrder) {
    Host host;
    engine::ScriptedRandom scripted;
    // Each unit u becomes the coordinate 2u - 1, so 0.75, 0.25 and 0.5 give 0.5, -0.5 and 0. The
    // sphere takes the first three units as x, y and z, and the circle the last two.
    for (float u : {0.75f, 0.25f, 0.5f, 0.75f, 0.5f}) scripted.PushUnit(u);
    engine::Random::SetSource(&scripted);
    glm::vec3 p = engine::Random::InsideUnitSphere();
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, -0.5f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    glm::vec2 c = engine::Random::InsideUnitCircle();
    EXPECT_FLOAT_EQ(c.x, 0.5f);
    EXPECT_FLOAT_EQ(c.y, 0.0f);
    engine::Random::SetSource(nullptr);
}

}  // namespace
