/*
 * Checks how CameraControl works out its offset, follows a target, blends its aim toward a stage
 * entrance and shakes. The fixture fixes the frame at a sixtieth of a second, and the expected
 * positions rest on that step. The camera heads for the target's position minus the offset, so a
 * negative offset.y puts it above the target.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/loop/Random.h"
#include "engine/render/Camera.h"
#include "stage/CameraControl.h"
#include "tests/stage/StageFixture.h"

namespace stagetest {
namespace {

using engine::SceneObject;
using UseType = GameManager::UseType;

class CameraControlTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        host->SetFrameDelta(1.0f / 60.0f);
    }
    CameraControl& MakeCamera() {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        follow = cam->AddComponent<CameraControl>();
        return *follow;
    }
    CameraControl* follow = nullptr;
};

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// Each height is 45 times a factor for the scene, for example 1.2 for 54, and the height is
// multiplied in place. A second call therefore gives 54 * 54 / 45 = 64.8, while offset.z comes out
// the same both times.
TEST_F(CameraControlTest, TheOffsetDependsOnTheSceneAndCompoundsOnEveryCall) {
    struct Case {
        UseType use;
        ZonePlayType stage;
        float height;
        float z;
    };
    const Case cases[] = {
        {UseType::Test, ZonePlayType::None, 54.0f, 45.0f},
        {UseType::Lobby, ZonePlayType::None, 40.5f, 22.5f},
        {UseType::Main, ZonePlayType::Adventure, 54.0f, 49.5f},
        {UseType::Main, ZonePlayType::PlotStorm, 49.5f, 40.5f},
        {UseType::Main, ZonePlayType::None, 49.5f, 49.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.use) * 10 + static_cast<int>(c.stage));
        Data().SetCurrentPlayType(c.stage);
        MakeWorld(c.use);
        CameraControl& cam = MakeCamera();
        cam.offset.x = 3;
        cam.InitFollowCamera(nullptr);
        EXPECT_NEAR(cam.height, c.height, 1e-3f);
        ExpectNear(cam.offset, {3, -c.height, c.z});
        cam.InitFollowCamera(nullptr);
        EXPECT_NEAR(cam.height, c.height * c.height / 45.0f, 1e-3f);
        EXPECT_NEAR(cam.offset.z, c.z, 1e-3f);
        engine::DestroyNow(gm->Owner());
        engine::DestroyNow(cam.Owner());
    }
}

TEST_F(CameraControlTest, ATestSceneFollowsItsFixedTarget) {
    MakeWorld(UseType::Test);
    CameraControl& cam = MakeCamera();
    cam.fixTr = SceneObject::Create("fixed");
    // In a test scene the fixed object wins over the pointer passed in.
    cam.InitFollowCamera(SceneObject::Create("pointer"));
    EXPECT_EQ(cam.target.Get(), cam.fixTr.Get());
}

TEST_F(CameraControlTest, ThePlacementWaitsForATargetThenLooksAtItFromHalfAUnitHigher) {
    MakeWorld(UseType::Main);
    CameraControl& cam = MakeCamera();
    cam.InitFollowCamera(nullptr);
    host->RunFrames(3);
    EXPECT_EQ(cam.Owner()->Position(), glm::vec3(0.0f));
    SceneObject* pointer = SceneObject::Create("pointer");
    pointer->SetPosition({10, 100, 20});
    cam.target = pointer;
    // Speed 0 keeps the follow from moving the camera, so only the placement is measured: y is 100
    // + 54 = 154 and z is 20 - 49.5 = -29.5.
    cam.cameraSpeed = 0;
    host->RunFrame();
    // An Adventure stage: height 54, depth 49.5.
    ExpectNear(cam.Owner()->Position(), {10, 154, -29.5f});
    ExpectNear(cam.Owner()->Forward(), glm::normalize(glm::vec3(0, -54, 49.5f)));
    EXPECT_NEAR(cam.offset.y, -54.5f, 1e-3f);
}

// The share per frame is speed times frame time, 2 / 60. It applies to what is left, not to the
// whole way: x goes from 0 to 1, then to 1 + 29 / 30.
TEST_F(CameraControlTest, TheCameraCoversAThirtiethOfTheWayEachFrameAtSpeedTwo) {
    CameraControl& cam = MakeCamera();
    SceneObject* pointer = SceneObject::Create("pointer");
    pointer->SetPosition({30, 100, 60});
    cam.target = pointer;
    cam.offset = {0, -40, 20};
    const glm::vec3 goal{30, 140, 40};
    host->RunFrame();
    ExpectNear(cam.Owner()->Position(), goal / 30.0f);
    host->RunFrame();
    ExpectNear(cam.Owner()->Position(), goal / 30.0f + (goal - goal / 30.0f) / 30.0f);
}

// The blend moves x and y from the pointer toward the entrance and leaves z at the pointer's 30.
// Half a blend gives x = 5 and y = 102; an amp of 3 is held at 1.
TEST_F(CameraControlTest, TheStageLineBlendPullsTheAimTowardTheEntranceLine) {
    struct Case {
        float amp;
        glm::vec3 aim;
    };
    const Case cases[] = {{0.0f, {8, 104, 30}}, {1.0f, {2, 100, 30}}, {0.5f, {5, 102, 30}}, {3.0f, {2, 100, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amp);
        CameraControl& cam = MakeCamera();
        SceneObject* entrance = SceneObject::Create("entrance");
        entrance->SetPosition({2, 100, -5});
        SceneObject* pointer = SceneObject::Create("pointer");
        pointer->SetPosition({8, 104, 30});
        cam.target = pointer;
        cam.SetStageCamera(c.amp, entrance, true);
        EXPECT_EQ(cam.endPosition, glm::vec3(2, 100, -4));
        ExpectNear(cam.GetCameraPosition(), c.aim);
        // Not free: the follow aims at the blend.
        cam.isFreeCam = false;
        // 60 times a sixtieth of a second is the whole way, so one frame lands on the aim.
        cam.cameraSpeed = 60;
        host->RunFrame();
        ExpectNear(cam.Owner()->Position(), c.aim);
        engine::DestroyNow(cam.Owner());
    }
}

TEST_F(CameraControlTest, AShakeOfNoDurationMovesTheCameraOnce) {
    engine::ScriptedRandom scripted;
    engine::Random::SetSource(&scripted);
    CameraControl& cam = MakeCamera();
    cam.Owner()->SetPosition({1, 2, 3});
    // The unit-sphere draw: (0.5, 0.5, 0.5) from units in [0, 1].
    for (int i = 0; i < 3; ++i) scripted.PushUnit(0.75f);
    // The draw times -2 is (-1, -1, -1), which takes (1, 2, 3) to (0, 1, 2) within the call
    // itself, before a frame runs.
    cam.ShakeCamera(-2.0f, 0.0f);
    ExpectNear(cam.Owner()->Position(), {0, 1, 2});
    const glm::vec3 after = cam.Owner()->Position();
    host->RunFrames(5);
    EXPECT_EQ(cam.Owner()->Position(), after);
    EXPECT_FALSE(cam.IsRoutineRunning("Shake"));

    // A longer one moves it every frame until its time is up.
    cam.ShakeCamera(1.0f, 0.04f);
    glm::vec3 last = cam.Owner()->Position();
    int moves = 0;
    for (int i = 0; i < 6; ++i) {
        host->RunFrame();
        if (cam.Owner()->Position() != last) ++moves;
        last = cam.Owner()->Position();
    }
    // Frames end at about 0.017, 0.033 and 0.050 seconds, and only the first two lie inside 0.04.
    // The move made by the call itself is already in the starting value of last.
    EXPECT_EQ(moves, 2);
    // The scripted source is a local object, so the static pointer to it must be cleared before
    // the test returns.
    engine::Random::SetSource(nullptr);
}

}  // namespace
}  // namespace stagetest
