/*
 * Checks the camera's projection maths in both directions, world to screen and screen to world,
 * and the angle and rotation interpolation helpers. The camera tests share one pitched view whose
 * expected results can be worked out by hand, then check that the two directions undo each other
 * at random points.
 */
#include "engine/render/CameraView.h"
#include "engine/render/Math3D.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// Forward is +z, so a 45 degree turn about x points it along (0, -0.71, 0.71). From (0, 10, -10)
// that line meets the origin after sqrt(200), about 14.14 units.
CameraView PitchedCamera() {
    CameraView view;
    view.position = {0, 10, -10};
    view.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));  // looks down at the origin
    return view;
}

TEST(CameraView, PointAheadLandsMidScreenAtItsDepth) {
    CameraView view = PitchedCamera();
    glm::vec3 s = view.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 540.0f, 1e-2f);
    EXPECT_NEAR(s.y, 960.0f, 1e-2f);
    EXPECT_NEAR(s.z, std::sqrt(200.0f), 1e-3f);
    // Right of the camera is +x on screen, farther up the ground is higher on screen.
    EXPECT_GT(view.WorldToScreenPoint({2, 0, 0}).x, 540.0f);
    EXPECT_GT(view.WorldToScreenPoint({0, 0, 3}).y, 960.0f);
    EXPECT_LT(view.WorldToScreenPoint({0, 20, -20}).z, 0.0f);  // behind the camera
}

TEST(CameraView, ScreenRayAndWorldToScreenAgree) {
    CameraView view = PitchedCamera();
    view.screenWidth = 720;
    view.screenHeight = 1280;
    view.fieldOfView = 40.0f;
    Ray centre = view.ScreenPointToRay({360, 640, 0});
    EXPECT_NEAR(glm::length(centre.direction - view.rotation * glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    // A fixed seed repeats the same points on each run, so a failure can be reproduced.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(0, 720), y(0, 1280), d(1, 80);
    for (int i = 0; i < 50; ++i) {
        glm::vec3 screen(x(rng), y(rng), 0);
        Ray ray = view.ScreenPointToRay(screen);
        glm::vec3 back = view.WorldToScreenPoint(ray.GetPoint(d(rng)));
        EXPECT_NEAR(back.x, screen.x, 0.05f);
        EXPECT_NEAR(back.y, screen.y, 0.05f);
        // The z given here is depth along the camera's forward axis, not distance along the ray,
        // so it comes back as 7 for off-centre pixels too.
        glm::vec3 world = view.ScreenToWorldPoint({screen.x, screen.y, 7.0f});
        EXPECT_NEAR(view.WorldToScreenPoint(world).z, 7.0f, 1e-3f);
    }
    // Rays start on the near plane. Just the centre ray starts exactly nearClip away; others start
    // farther out.
    EXPECT_NEAR(glm::length(view.ScreenPointToRay({360, 640, 0}).origin - view.position), view.nearClip, 1e-5f);
}

TEST(Math3D, AnglesInterpolateTheShorterWay) {
    // The difference is +20 degrees, so halfway is 360: the result isn't wrapped back to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0.0f, 90.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 270.0f), -90.0f);
    // 900 degrees apart reduces to a half turn, which is reported as +180, not -180.
    EXPECT_FLOAT_EQ(DeltaAngle(-720.0f, 180.0f), 180.0f);
}

TEST(Math3D, SlerpClampsItsFraction) {
    // A dot product of 1 between unit quaternions means the same rotation. Unclamped, a fraction
    // of 2 would reach 180 degrees instead of b's 90.
    glm::quat a(1, 0, 0, 0), b = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::dot(SlerpClamped(a, b, 2.0f), b), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(SlerpClamped(a, b, -1.0f), a), 1.0f, 1e-6f);
    glm::quat half = SlerpClamped(a, b, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
    // The short way even when the target's sign is flipped.
    EXPECT_NEAR(glm::degrees(glm::angle(SlerpClamped(a, -b, 0.5f) * glm::inverse(half))), 0.0f, 0.05f);
}

}  // namespace
}  // namespace engine
