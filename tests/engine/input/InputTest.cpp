/*
 * Tests how input fed between frames turns into the state seen during a frame. The Feed calls
 * collect touches, buttons and scrolling, and Input::BeginFrame makes them visible and moves
 * phases on, so a test feeds first, begins a frame and then reads. The state is static, so the
 * fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace {

using engine::Input;
using engine::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        Input::Reset();
    }
};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::FeedTouchDown(1, {10, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedTouchMove(1, {14, 7});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the move since the frame before: (14, 7) less (10, 10) gives (4, -3).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(4, -3));
    Input::FeedTouchUp(1);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended shows for a single frame; the next one drops the touch. Asking for touch 0 after that
    // is out of range and logs one error.
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    engine::LogCapture log;
    Input::GetTouch(0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(InputTest, TapWithinOneFrameIsStillSeen) {
    Input::FeedTouchDown(3, {1, 1});
    Input::FeedTouchUp(3);
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
    Input::BeginFrame();
    // A touch has one phase a frame, so a tap that began and ended between frames shows Began now
    // and keeps Ended for the next frame. A mouse button has separate down and up flags, and both
    // are set at once.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseHeldAndPlatform) {
    Input::FeedMousePosition({5, 6});
    Input::FeedMouseButton(1, true);
    Input::BeginFrame();
    // The second frame has no new input: the button still reads as held, but its down flag lasted
    // only for the first.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(5, 6));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(Input::GetPlatform(), engine::Platform::Android);
    Input::SetPlatform(engine::Platform::Desktop);
    EXPECT_FALSE(Input::IsMobilePlatform());
}

TEST_F(InputTest, ScrollAddsUpUntilTheNextFrameTakesIt) {
    Input::FeedMouseScroll({0, 1});
    Input::FeedMouseScroll({0.5f, 2});
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
    Input::BeginFrame();
    // Both feeds add up, (0, 1) and (0.5, 2) giving (0.5, 3). The sum shows for one frame and then
    // goes back to zero, so scrolling isn't counted twice.
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0.5f, 3));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
}

}  // namespace
