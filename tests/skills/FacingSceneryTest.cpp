// Objects turned toward the main camera and scenery that moves by itself.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "skills/AutoBillboardReposition.h"
#include "skills/Billboard.h"
#include "skills/MovingUvSelf.h"
#include "stage/CameraControl.h"
#include "tests/skills/SkillsFixture.h"

namespace skilltest {
namespace {

// Compares by distance, so one tolerance of 1e-4 covers all three components together. A miss
// prints the vector that was found and lets the test run on.
void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << what << " (" << got.x << ", " << got.y << ", " << got.z
                                                        << ")";
}

// The camera is both pitched and turned, so a billboard that copied just one of the two angles
// would not match it. It stands at height 40, which the reposition test uses to get a level line
// of sight.
class FacingTest : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        eye = engine::CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        follow = eye->AddComponent<CameraControl>();
        eye->SetPosition({0, 40, -40});
        eye->SetEulerAngles({45, 20, 0});
    }
    engine::SceneObject* eye = nullptr;
    CameraControl* follow = nullptr;
};

TEST_F(FacingTest, ABillboardFacesTheWayTheCameraLooks) {
    engine::SceneObject* sprite = engine::CreateObject("sprite");
    // The sprite stands off the camera's line of sight. Copying the camera's turn and pointing at
    // the camera's position therefore give different directions here, and the checks expect the
    // copy.
    sprite->SetPosition({5, 0, 3});
    sprite->AddComponent<Billboard>();
    host->RunFrame();
    ExpectNear(sprite->Forward(), eye->Forward(), "forward");
    ExpectNear(sprite->Up(), eye->Up(), "up");
    // Turning the camera after the first match shows that the turn is followed later on and not
    // just taken at the start.
    eye->SetEulerAngles({10, -70, 0});
    host->RunFrame();
    ExpectNear(sprite->Forward(), eye->Forward(), "forward after the camera turned");
}

TEST_F(FacingTest, AStartTurnIsFixedOrWorkedOutFromTheCamera) {
    engine::SceneObject* plain = engine::CreateObject("plain");
    auto* fixed = plain->AddComponent<BillboardStart>();
    fixed->billboardRot = engine::EulerToQuat({30, 0, 0});
    engine::SceneObject* own = engine::CreateObject("own");
    auto* mine = own->AddComponent<BillboardStart>();
    mine->mainPlayer = true;
    // These two numbers give the worked-out turn: 30 down for 40 forward, which normalizes to (0,
    // -0.6, 0.8).
    follow->height = 30.0f;
    follow->dist = 40.0f;
    host->RunFrame();
    ExpectNear(plain->Forward(), engine::EulerToQuat({30, 0, 0}) * engine::kForward, "fixed turn");
    host->RunFrame();
    ExpectNear(mine->billboardRot * engine::kForward, glm::normalize(glm::vec3(0, -30, 40)), "worked out");
    // With mainPlayer set the turn is stored in billboardRot but not applied, so the object still
    // looks along kForward.
    ExpectNear(own->Forward(), engine::kForward, "the main player's object keeps its turn");
}

TEST_F(FacingTest, ARepositionedCopyIsPlacedOnce) {
    engine::SceneObject* strike = engine::CreateObject("claw");
    strike->SetPosition({0, 40, 0});
    // The distance is handed over before the first frame, so it is known by the time the copy is
    // placed. The second object gets none and ends up moved by 1.
    strike->AddComponent<AutoBillboardReposition>()->SetReposition(2.0f);
    engine::SceneObject* own = engine::CreateObject("own");
    own->SetPosition({0, 40, 0});
    own->AddComponent<AutoBillboardReposition>();
    // Three frames tell one move from repeated ones: a step of 2 in each frame would end at z -6
    // instead of -2. Both objects share the camera's height, so the way to the camera is straight
    // along -z.
    host->RunFrames(3);
    ExpectNear(strike->Position(), {0, 40, -2}, "placed by its maker");
    ExpectNear(own->Position(), {0, 40, -1}, "placed at its start");
    ExpectNear(strike->Forward(), {0, 0, -1}, "faces the camera");
}

class SceneryTest : public SkillsFixture {
protected:
    // The kind is set before any frame runs. The renderer is left in the fixture's field, so a
    // second call would replace the one a test is reading.
    MovingUvSelf* Scenery(MovingUvSelf::UseType type) {
        engine::SceneObject* o = engine::CreateObject("scenery");
        renderer = o->AddComponent<engine::MeshRenderer>();
        auto* uv = o->AddComponent<MovingUvSelf>();
        uv->useType = type;
        return uv;
    }
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(SceneryTest, ACloudScrollsAThousandthPerSecondAndWraps) {
    MovingUvSelf* cloud = Scenery(MovingUvSelf::UseType::Cloud);
    host->RunSeconds(1.0f);
    EXPECT_NEAR(renderer->mainTextureOffset.x, 0.001f, 1e-6f);
    EXPECT_NEAR(renderer->mainTextureOffset.y, 0.001f, 1e-6f);
    // Starts just below the wrap. One more second adds 0.001, so the counter reads 1.0005 while
    // the texture receives just the fraction, 0.0005.
    cloud->tileOffsetX = 0.9995f;
    host->RunSeconds(1.0f);
    EXPECT_NEAR(cloud->tileOffsetX, 1.0005f, 1e-5f);
    EXPECT_NEAR(renderer->mainTextureOffset.x, 0.0005f, 1e-5f);
    EXPECT_EQ(renderer->mainTextureOffset, cloud->tileOffset);
}

TEST_F(SceneryTest, AForestSwaysBetweenPlusAndMinusThree) {
    MovingUvSelf* forest = Scenery(MovingUvSelf::UseType::Forest);
    host->RunFrame();
    float high = 0.0f;
    float low = 0.0f;
    int turns = 0;
    // Sampled after the first frame, so whatever the start does to windDir is not counted as a
    // turn.
    float lastDir = forest->windDir;
    for (int frame = 0; frame < 3000; ++frame) {
        host->RunFrame();
        high = std::max(high, forest->timeTick);
        low = std::min(low, forest->timeTick);
        // A change of sign marks a turn. The new speed is between 1 and 4 in size and points back
        // toward the middle, and it is set once timeTick has passed 3 on that side.
        if ((forest->windDir > 0.0f) != (lastDir > 0.0f)) {
            ++turns;
            if (forest->windDir < 0.0f) {
                EXPECT_GT(forest->timeTick, 3.0f);
                EXPECT_GE(forest->windDir, -4.0f);
                EXPECT_LE(forest->windDir, -1.0f);
            } else {
                EXPECT_LT(forest->timeTick, -3.0f);
                EXPECT_GE(forest->windDir, 1.0f);
                EXPECT_LE(forest->windDir, 4.0f);
            }
        }
        lastDir = forest->windDir;
    }
    EXPECT_GE(turns, 4);
    // The limit is noticed after it is crossed, so one step of overshoot is allowed: at most 4 x
    // 0.02 = 0.08, giving 3.08.
    EXPECT_LE(high, 3.0f + 4.0f * 0.02f);
    EXPECT_GE(low, -3.0f - 4.0f * 0.02f);
    // Offset and scale all come from the same sine of timeTick. At its peak of 1 the offset is
    // 0.001 and the scale 20.1 by 20.06.
    const float a = std::sin(forest->timeTick);
    EXPECT_FLOAT_EQ(renderer->mainTextureOffset.x, a * 0.1f * 0.01f);
    EXPECT_FLOAT_EQ(forest->Owner()->LocalScale().x, 20.0f + 0.1f * a);
    EXPECT_FLOAT_EQ(forest->Owner()->LocalScale().y, 20.0f + 0.06f * a);
}

TEST_F(SceneryTest, ABackLightPlaneSpinsAboutItsOwnZ) {
    engine::SceneObject* plane = engine::CreateObject("backLight");
    plane->SetEulerAngles({90, 0, 0});
    plane->AddComponent<RotateBackLightPlane>();
    const glm::vec3 axis = plane->Forward();
    host->RunSeconds(0.5f);
    ExpectNear(plane->Forward(), axis, "the spin axis stays");
    // Pitched by 90 degrees, the plane starts with its up along world z, so the angle to that axis
    // is the spin so far: 30 degrees in half a second. The arc cosine does not tell which way it
    // turned.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(plane->Up(), glm::vec3(0, 0, 1)))), 30.0f, 0.05f);
}

}  // namespace
}  // namespace skilltest
