/*
 * Drives a ConnectWait component frame by frame and checks when its cover and spinner are visible.
 * The fixture hangs the component on a main camera, gives it a cover with a circle beneath, and
 * fixes the frame step, so a number of frames stands for a known time. ShowScreen starts the wait,
 * the host's frames let it pass, and HideScreen ends it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "server/ConnectWait.h"

namespace {

class ConnectWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        host.SetFrameDelta(0.05f);
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        wait = camera->AddComponent<ConnectWait>();
        cover = engine::SceneObject::Create("cover", camera);
        circle = engine::SceneObject::Create("circle", cover);
        wait->cover = cover;
        wait->circle = circle;
        // The cover starts hidden, so in each test it is ShowScreen that raises it.
        cover->SetActive(false);
        host.RunFrame();
    }

    // Degrees the spinner has turned about its forward axis, as a count of 45-degree steps.
    int Steps() const {
        // Adding 0.5 before the cast rounds to the nearest step: 44.9 degrees gives 1, where plain
        // truncation would give 0.
        float angle = glm::degrees(glm::angle(circle->LocalRotation()));
        return static_cast<int>(angle / 45.0f + 0.5f);
    }

    engine::Host host;
    ConnectWait* wait = nullptr;
    engine::SceneObject* cover = nullptr;
    engine::SceneObject* circle = nullptr;
};

TEST_F(ConnectWaitTest, SpinnerShowsTwoSecondsAfterTheCoverAndTurnsInSteps) {
    EXPECT_EQ(ConnectWait::OnMainCamera(), wait);
    wait->ShowScreen();
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_FALSE(circle->ActiveSelf());
    EXPECT_TRUE(wait->isLoaded);
    host.RunFrames(39);  // 1.95 s
    EXPECT_FALSE(circle->ActiveSelf());
    // This makes 41 frames, or 2.05 s. Checking at 1.95 s and 2.05 s keeps float rounding at
    // exactly 2 s from deciding the result.
    host.RunFrames(2);
    EXPECT_TRUE(circle->ActiveSelf());
    // One step whenever more than 0.2 s have gathered: every fifth frame of 0.05 s.
    int before = Steps();
    host.RunFrames(5);
    EXPECT_EQ(Steps(), before + 1);
    glm::vec3 forward = circle->Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);  // turns about its own forward axis only
}

TEST_F(ConnectWaitTest, RaisingAgainHidesTheSpinnerAndRestartsTheWait) {
    wait->ShowScreen();
    // 45 frames are 2.25 s, enough to show the spinner before the cover is raised again.
    host.RunFrames(45);
    ASSERT_TRUE(circle->ActiveSelf());
    wait->ShowScreen();
    EXPECT_FALSE(circle->ActiveSelf());
    host.RunFrames(39);
    EXPECT_FALSE(circle->ActiveSelf());
    host.RunFrames(2);
    EXPECT_TRUE(circle->ActiveSelf());
}

TEST_F(ConnectWaitTest, HiddenCoverStopsTheClock) {
    wait->ShowScreen();
    host.RunFrames(10);
    wait->HideScreen();
    EXPECT_FALSE(cover->ActiveSelf());
    float timer = wait->timer;
    // 100 frames are 5 s, well past the two-second wait, so a clock still running would show up in
    // both checks below.
    host.RunFrames(100);
    EXPECT_EQ(wait->timer, timer);
    EXPECT_FALSE(circle->ActiveSelf());
}

}  // namespace
