#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavJoinHold.h"
#include "engine/nav/NavScene.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A 40 x 40 ground (top at y = 0) with a wall from z = -6 to z = 6 at x = 0.
class NavField : public ::testing::Test {
protected:
    NavField() {
        Log::SetStderr(false);
        host.SetFrameDelta(0.02f);
        Part("ground", {0, -0.5f, 0}, {40, 1, 40}, true);
        Part("wall", {0, 1, 0}, {1, 2, 12}, false);
        EXPECT_TRUE(NavScene::For(host.GetWorld()).BuildFromScenes());
    }
    void Part(const char* name, glm::vec3 at, glm::vec3 size, bool walkable) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<NavMeshArea>()->walkable = walkable;
    }
    NavAgent* Unit(glm::vec3 at) {
        SceneObject* o = SceneObject::Create("unit");
        o->SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    bool Arrived(NavAgent* a) { return !a->PathPending() && !a->HasPath(); }
    Host host;
};

TEST_F(NavField, AgentWalksAroundTheWallFacingItsWay) {
    NavAgent* agent = Unit({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    bool touchedWall = false, facedItsWay = false;
    SceneObject* o = agent->Owner();
    bool arrived = host.RunUntil(
        [&] {
            glm::vec3 p = o->Position();
            touchedWall |= std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f;
            glm::vec3 v = agent->Velocity();
            if (glm::length(v) > 1.0f) facedItsWay |= glm::dot(o->Forward(), glm::normalize(v)) > 0.95f;
            return Arrived(agent);
        },
        1500);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(touchedWall);
    EXPECT_TRUE(facedItsWay);
    EXPECT_NEAR(o->Position().x, 5.0f, 0.1f);
    EXPECT_NEAR(o->Position().z, 0.0f, 0.1f);
    EXPECT_NEAR(o->Position().y, 0.0f, 1e-4f);  // on the ground, not on Detour's raised point
}

TEST_F(NavField, StopHaltsAndResumeWalksOn) {
    NavAgent* agent = Unit({-15, 0, -10});
    ASSERT_TRUE(agent->SetDestination({15, 0, -10}));
    host.RunFrames(60);
    agent->SetIsStopped(true);
    glm::vec3 halted = agent->Owner()->Position();
    host.RunFrames(30);
    EXPECT_NEAR(glm::length(agent->Owner()->Position() - halted), 0.0f, 1e-3f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    agent->SetIsStopped(false);
    EXPECT_TRUE(host.RunUntil([&] { return Arrived(agent); }, 1500));
    EXPECT_NEAR(agent->Owner()->Position().x, 15.0f, 0.1f);
}

// Two bodies on one spot and one on its way: a held crowd moves none of them, however
// long the hold; a teleport is still followed, and once let go they walk and part.
TEST_F(NavField, AHeldCrowdMovesNoAgentUntilLetGo) {
    NavAgent* walker = Unit({-15, 0, -10});
    ASSERT_TRUE(walker->SetDestination({15, 0, -10}));
    NavAgent* a = Unit({10, 0, 10});
    NavAgent* b = Unit({10, 0, 10.1f});
    NavScene& nav = NavScene::For(host.GetWorld());
    nav.Hold(true);
    host.RunFrames(40);
    EXPECT_EQ(walker->Owner()->Position(), glm::vec3(-15, 0, -10));
    EXPECT_EQ(b->Owner()->Position(), glm::vec3(10, 0, 10.1f));
    a->Owner()->SetPosition({12, 0, 10});
    host.RunFrames(1);
    EXPECT_EQ(a->Owner()->Position(), glm::vec3(12, 0, 10));
    b->Owner()->SetPosition({12, 0, 10.1f});
    nav.Hold(false);
    host.RunFrames(30);
    EXPECT_GT(walker->Owner()->Position().x, -14.0f);
    EXPECT_GT(glm::length(a->Owner()->Position() - b->Owner()->Position()), 0.5f);
}

TEST_F(NavField, StoppingDistanceEndsTheWalkEarly) {
    NavAgent* agent = Unit({-15, 0, -10});
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({-5, 0, -10}));
    EXPECT_TRUE(host.RunUntil([&] { return Arrived(agent); }, 1500));
    host.RunFrames(20);
    EXPECT_NEAR(agent->Owner()->Position().x, -7.0f, 0.3f);
    EXPECT_NEAR(agent->RemainingDistance(), 2.0f, 0.3f);
}

TEST_F(NavField, WarpMovesAtOnce) {
    NavAgent* agent = Unit({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_GT(agent->RemainingDistance(), 9.0f);  // no path yet: the straight way, not 0
    host.RunFrames(5);
    ASSERT_TRUE(agent->Warp({8, 0, 8}));
    EXPECT_EQ(agent->Owner()->Position(), glm::vec3(8, 0, 8));
    EXPECT_FALSE(agent->HasPath());
    host.RunFrames(10);
    EXPECT_NEAR(glm::length(agent->Owner()->Position() - glm::vec3(8, 0, 8)), 0.0f, 1e-3f);
    // Game code moving the object takes the agent along.
    agent->Owner()->SetPosition({-8, 0, 8});
    ASSERT_TRUE(agent->SetDestination({-8, 0, 12}));
    host.RunFrames(1);
    EXPECT_LT(glm::length(agent->Owner()->Position() - glm::vec3(-8, 0, 8)), 0.1f);
}

TEST_F(NavField, AgentOffTheMeshIsReportedAndReenablingSnapsOn) {
    LogCapture capture;
    NavAgent* lost = Unit({100, 0, 100});
    EXPECT_FALSE(lost->IsOnNavMesh());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no navigation mesh near"));
    EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
    EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
    // Reported once when placed, not at every call.
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 1);
    host.RunFrames(3);
    EXPECT_EQ(lost->Owner()->Position(), glm::vec3(100, 0, 100));

    lost->SetEnabled(false);
    lost->Owner()->SetPosition({0.2f, 0, 3});  // inside the wall
    lost->SetEnabled(true);
    EXPECT_TRUE(lost->IsOnNavMesh());
    EXPECT_GT(lost->Owner()->Position().x, 0.9f);
    EXPECT_LT(lost->Owner()->Position().x, 1.3f);
}

// A crowd sized below its fight grows as agents come (never "crowd is full"): the
// walkers already in it keep their goals, and a new mesh makes room for all there are.
TEST_F(NavField, AFullCrowdGrowsAndItsWalkersKeepTheirGoals) {
    SceneObject::Create("settings")->AddComponent<NavMeshSettings>()->maxAgents = 2;
    NavScene& nav = NavScene::For(host.GetWorld());
    ASSERT_TRUE(nav.BuildFromScenes());
    EXPECT_EQ(nav.Crowd()->Capacity(), 2);
    LogCapture capture;
    const int capacityAfter[] = {2, 2, 4, 4, 8};
    std::vector<NavAgent*> walkers;
    for (int i = 0; i < 5; ++i) {
        const float z = -12.0f + 6.0f * static_cast<float>(i);
        walkers.push_back(Unit({-15, 0, z}));
        ASSERT_TRUE(walkers.back()->IsOnNavMesh()) << i;
        ASSERT_TRUE(walkers.back()->SetDestination({-5, 0, z}));
        EXPECT_EQ(nav.Crowd()->Capacity(), capacityAfter[i]) << i;
        EXPECT_EQ(nav.Crowd()->ActiveCount(), i + 1);
        host.RunFrames(10);
    }
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "crowd is full"));
    EXPECT_TRUE(host.RunUntil([&] { return std::all_of(walkers.begin(), walkers.end(), [&](NavAgent* a) { return Arrived(a); }); }, 1500));
    for (NavAgent* a : walkers) EXPECT_NEAR(a->Owner()->Position().x, -5.0f, 0.1f);
    ASSERT_TRUE(nav.BuildFromScenes());
    EXPECT_EQ(nav.Crowd()->Capacity(), 5);
    EXPECT_EQ(nav.Crowd()->ActiveCount(), 5);
}

TEST_F(NavField, SamplingFindsNearestWalkablePointWithinTrueDistance) {
    auto inWall = Navigation::SamplePosition({-0.2f, 0, 2}, 3.0f);
    ASSERT_TRUE(inWall);
    EXPECT_LT(inWall->x, -0.9f);
    EXPECT_NEAR(inWall->z, 2.0f, 0.3f);
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 2}, 0.5f));
    EXPECT_FALSE(Navigation::SamplePosition({60, 0, 60}, 5.0f));
}

TEST_F(NavField, AgentWalkingToASampledPointArrivesOnIt) {
    // "Closer than 0.1" in 3D is how the game tells arrival: the sampled point must be
    // where the agent will stand, not on the mesh floating above the ground.
    std::optional<glm::vec3> goal = Navigation::SamplePosition({-8, 0.7f, 9}, 2.0f);
    ASSERT_TRUE(goal);
    EXPECT_NEAR(goal->y, 0.0f, 1e-4f);
    NavAgent* agent = Unit({-8, 0, -9});
    ASSERT_TRUE(agent->SetDestination(*goal));
    SceneObject* o = agent->Owner();
    EXPECT_TRUE(host.RunUntil([&] { return glm::length(o->Position() - *goal) < 0.01f; }, 1500));
}

TEST_F(NavField, MeshFollowsAreasComingAndGoing) {
    NavScene& nav = NavScene::For(host.GetWorld());
    int built = nav.MeshVersion();
    host.RunFrames(2);
    EXPECT_EQ(nav.MeshVersion(), built);  // nothing changed: no rebuild
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 3}, 0.3f));
    host.GetWorld().Find("wall")->SetActive(false);
    host.RunFrames(1);
    EXPECT_EQ(nav.MeshVersion(), built + 1);
    EXPECT_TRUE(Navigation::SamplePosition({0, 0, 3}, 0.3f));
}

TEST_F(NavField, TheLastAreaLeavingClearsTheMeshWithoutAnError) {
    NavScene& nav = NavScene::For(host.GetWorld());
    NavAgent* unit = Unit({-5, 0, 0});
    host.RunFrames(1);
    LogCapture capture;
    SceneObject* ground = host.GetWorld().Find("ground");
    ground->SetActive(false);
    host.GetWorld().Find("wall")->SetActive(false);
    host.RunFrames(2);
    EXPECT_FALSE(nav.Mesh().IsBuilt());
    EXPECT_EQ(nav.Crowd(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_FALSE(unit->SetDestination({5, 0, 0}));  // the agent has left the mesh
    ground->SetActive(true);
    host.RunFrames(1);
    EXPECT_TRUE(nav.Mesh().IsBuilt());
}

// The lobby's ground leaves before the stage's arrives: no mesh in between, no error.
TEST_F(NavField, NoGroundLeftIsNoMeshAndNewGroundBuildsOne) {
    NavAgent* agent = Unit({-8, 0, 0});
    ASSERT_TRUE(agent->IsOnNavMesh());
    LogCapture capture;
    host.GetWorld().Find("ground")->SetActive(false);
    host.GetWorld().Find("wall")->SetActive(false);
    host.RunFrames(1);
    EXPECT_FALSE(NavScene::For(host.GetWorld()).Mesh().IsBuilt());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(Navigation::SamplePosition({-8, 0, 0}, 1.0f));
    Part("stage", {0, -0.5f, 0}, {20, 1, 20}, true);
    host.RunFrames(1);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

TEST_F(NavField, AgentsEnabledDuringAHoldJoinWhenItEnds) {
    LogCapture capture;
    NavAgent* pooled = nullptr;
    NavAgent* kept = nullptr;
    {
        NavJoinHold hold(host.GetWorld());
        pooled = Unit({100, 0, 100});  // made off the mesh and put away at once
        pooled->Owner()->SetActive(false);
        kept = Unit({-8, 0, 0});
        EXPECT_FALSE(kept->IsOnNavMesh());
    }
    EXPECT_TRUE(kept->IsOnNavMesh());
    EXPECT_FALSE(capture.Contains("no navigation mesh near"));
    pooled->Owner()->SetPosition({8, 0, 0});
    pooled->Owner()->SetActive(true);
    EXPECT_TRUE(pooled->IsOnNavMesh());
}

// A wide field cut in two by a wall with a gate; the gate falls mid-walk.
TEST(NavScene, DestroyedGateRebuildsOnlyItsTilesAndAgentsWalkOn) {
    Log::SetStderr(false);
    Host host;
    host.SetFrameDelta(0.02f);
    auto part = [](const char* name, glm::vec3 at, glm::vec3 size, bool walkable) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<NavMeshArea>()->walkable = walkable;
        return o;
    };
    part("ground", {0, -0.5f, 0}, {120, 1, 120}, true);
    part("wallSouth", {0, 1, -32}, {1, 2, 56}, false);
    part("wallNorth", {0, 1, 32}, {1, 2, 56}, false);
    SceneObject* gate = part("gate", {0, 1, 0}, {1, 2, 8}, false);
    NavScene& nav = NavScene::For(host.GetWorld());
    ASSERT_TRUE(nav.BuildFromScenes());
    const NavMesh& mesh = nav.Mesh();
    ASSERT_GT(mesh.TileCount(), 100);
    std::optional<glm::vec3> farAway = Navigation::SamplePosition({-50, 0, 50}, 1.0f);

    SceneObject* unit = SceneObject::Create("unit");
    unit->SetPosition({-20, 0, 0});
    NavAgent* agent = unit->AddComponent<NavAgent>();
    ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
    host.RunFrames(20);
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, 0.3f));  // in the gate

    Destroy(gate);
    host.RunFrame();  // the sweep ends the gate's area
    LogCapture log;
    glm::vec3 before = unit->Position();
    int rebuilt = nav.RebuildChanged();  // what the next frame would do
    EXPECT_GE(rebuilt, 1);
    EXPECT_LE(rebuilt, 4);
    host.RunFrame();
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.Joined();
    EXPECT_TRUE(Navigation::SamplePosition({0, 0, 0}, 0.3f));
    EXPECT_EQ(Navigation::SamplePosition({-50, 0, 50}, 1.0f), farAway);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_LT(glm::length(unit->Position() - before), 0.2f);  // walked on, did not jump
    EXPECT_EQ(nav.RebuildChanged(), 0);  // nothing more changed

    // Through the open gate, not around the walls' far ends at z = +-60.
    float widest = 0.0f;
    bool arrived = host.RunUntil(
        [&] {
            widest = std::max(widest, std::fabs(unit->Position().z));
            return glm::length(unit->Position() - glm::vec3(20, 0, 0)) < 0.1f;
        },
        3000);
    EXPECT_TRUE(arrived);
    EXPECT_LT(widest, 5.0f);
}

TEST(NavScene, SceneAreasBuildTheMeshAtTheNextFrame) {
    Host host;
    SceneObject* ground = SceneObject::Create("ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
    ground->AddComponent<NavMeshArea>();
    NavAgent* agent = SceneObject::Create("unit")->AddComponent<NavAgent>();
    EXPECT_FALSE(agent->IsOnNavMesh());
    host.RunFrames(1);
    EXPECT_TRUE(NavScene::For(host.GetWorld()).Mesh().IsBuilt());
    EXPECT_TRUE(agent->IsOnNavMesh());  // joined the new mesh where it stood
}

// Loaded and unloaded by the scene manager, a scene's ground is in the mesh (or out of
// it) by the time its load or unload is done, so no frame after the scene shows builds it.
TEST(NavScene, ASceneLoadOrUnloadBuildsTheMeshBeforeItIsDone) {
    Log::SetStderr(false);
    RegisterPhysicsTypes();
    RegisterNavTypes();
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("nav_scene_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes/Ground.json") << R"({"objects": [{"id": 1, "name": "Ground",
        "transform": {"position": [0, -0.5, 0]}, "components": [
        {"type": "BoxCollider", "id": 2, "fields": {"size": [10, 1, 10]}},
        {"type": "NavMeshArea", "id": 3, "fields": {"walkable": true}}]}]})";
    Resources::SetRoot(root.string());
    {
        Host host;
        host.AddFrameStartHook(&SceneManager::Tick);
        NavScene& nav = NavScene::For(host.GetWorld());
        bool builtWhenLoaded = false, clearedWhenUnloaded = false;
        SceneManager::LoadSceneAsync("Ground", LoadSceneMode::Additive)->OnCompleted([&](AsyncOperation& op) {
            builtWhenLoaded = op.Succeeded() && nav.Mesh().IsBuilt();
        });
        host.RunFrame();
        EXPECT_TRUE(builtWhenLoaded);
        const int version = nav.MeshVersion();
        host.RunFrames(2);
        EXPECT_EQ(nav.MeshVersion(), version);  // nothing left for the frames after
        SceneManager::UnloadSceneAsync("Ground")->OnCompleted([&](AsyncOperation& op) {
            clearedWhenUnloaded = op.Succeeded() && !nav.Mesh().IsBuilt();
        });
        host.RunFrame();
        EXPECT_TRUE(clearedWhenUnloaded);
    }
    SceneManager::Reset();
    Resources::SetRoot("");
    std::filesystem::remove_all(root);
}

// Over a low step and back down: every frame the agent's object stands where a ray from
// just above meets the ground, and its body's collider is where the object is for the
// first query after the move (the write-back leaves the sync to that query).
TEST_F(NavField, WalkingAgentStandsWhereARayFromAboveMeetsTheGround) {
    Part("step", {-10, 0.15f, 10}, {6, 0.3f, 6}, true);
    NavScene::For(host.GetWorld()).RebuildChanged();
    NavAgent* agent = Unit({-16, 0, 10});
    SceneObject* o = agent->Owner();
    auto* body = o->AddComponent<SphereCollider>();
    body->radius = 0.3f;
    body->center = {0, 1.5f, 0};
    ASSERT_TRUE(agent->SetDestination({-4, 0, 10}));
    host.RunFrame();  // the body's offset reaches the physics at a frame's start
    bool onStep = false;
    bool arrived = host.RunUntil(
        [&] {
            glm::vec3 p = o->Position();
            Aabb bounds = body->Bounds();
            EXPECT_LT(glm::length((bounds.min + bounds.max) * 0.5f - (p + body->center)), 1e-5f);
            PhysicsHit hit;
            EXPECT_TRUE(Physics::Raycast(p + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit, 1.5f, LayerBit(kDefaultLayer),
                                         QueryTriggers::Ignore));
            EXPECT_NEAR(hit.point.y, p.y, 1e-5f);  // rays from other heights round apart
            onStep |= std::fabs(p.y - 0.3f) < 1e-5f;
            return Arrived(agent);
        },
        1500);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(onStep);
    EXPECT_NEAR(o->Position().y, 0.0f, 1e-5f);
}

// A unit standing still on the same point keeps its height only while nothing under it
// changed: a plate slid under it, moved, made a trigger or solid again, moved to another
// layer, switched off or destroyed (still there, but no longer hit) is stood on or off at
// the next frame.
TEST_F(NavField, StandingAgentFollowsEveryChangeOfTheGroundUnderIt) {
    using Change = void (*)(SceneObject& plate, BoxCollider& box);
    struct Step {
        const char* what;
        Change change;
        float y;
    };
    struct Case {
        int layer;
        bool trigger;
        float y;  // once the plate (top at 0.2) is under the unit
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {kDefaultLayer, false, 0.2f,
         {{"lowered", [](SceneObject& p, BoxCollider&) { p.SetPosition(p.Position() - glm::vec3(0, 0.1f, 0)); }, 0.1f},
          {"a trigger", [](SceneObject&, BoxCollider& b) { b.isTrigger = true; }, 0.0f},
          {"solid again", [](SceneObject&, BoxCollider& b) { b.isTrigger = false; }, 0.1f},
          {"another layer", [](SceneObject& p, BoxCollider&) { p.SetLayer(kPlayerLayer); }, 0.0f},
          {"back", [](SceneObject& p, BoxCollider&) { p.SetLayer(kDefaultLayer); }, 0.1f},
          {"switched off", [](SceneObject& p, BoxCollider&) { p.SetActive(false); }, 0.0f},
          {"on", [](SceneObject& p, BoxCollider&) { p.SetActive(true); }, 0.1f},
          {"destroyed", [](SceneObject& p, BoxCollider&) { Destroy(&p); }, 0.0f}}},
        {kGroundLayer, false, 0.2f,
         {{"destroyed", [](SceneObject& p, BoxCollider&) { Destroy(&p); }, 0.0f}}},
        {kDefaultLayer, true, 0.0f,
         {{"solid", [](SceneObject&, BoxCollider& b) { b.isTrigger = false; }, 0.2f}}},
        {kPlayerLayer, false, 0.0f,
         {{"to the ground's layer", [](SceneObject& p, BoxCollider&) { p.SetLayer(kGroundLayer); }, 0.2f}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const glm::vec3 at(-16.0f + 6.0f * static_cast<float>(i), 0.0f, 12.0f);
        SceneObject* o = Unit(at)->Owner();
        host.RunFrame();
        ASSERT_NEAR(o->Position().y, 0.0f, 1e-5f) << i;
        const glm::vec3 stands = o->Position();
        SceneObject* plate = SceneObject::Create("plate");
        plate->SetLayer(c.layer);
        plate->SetPosition({stands.x, 0.1f, stands.z});
        auto* box = plate->AddComponent<BoxCollider>();
        box->size = {1.0f, 0.2f, 1.0f};
        box->isTrigger = c.trigger;
        host.RunFrame();
        EXPECT_NEAR(o->Position().y, c.y, 1e-5f) << i << " slid under";
        for (const Step& step : c.steps) {
            step.change(*plate, *box);
            host.RunFrame();
            EXPECT_NEAR(o->Position().y, step.y, 1e-5f) << i << " " << step.what;
            EXPECT_EQ(o->Position().x, stands.x) << i << " " << step.what;  // the same probe point
            EXPECT_EQ(o->Position().z, stands.z) << i << " " << step.what;
        }
        host.RunFrame();  // a destroyed plate has left the world by now
        EXPECT_NEAR(o->Position().y, c.steps.back().y, 1e-5f) << i << " after";
    }
}

// Several settings in the world: the first in the world's order sets the build, also
// one enabled after the navigation was made, and when it goes the next one does.
TEST(NavScene, TheFirstSettingsInTheWorldsOrderSetTheBuild) {
    Log::SetStderr(false);
    Host host;
    NavScene& nav = NavScene::For(host.GetWorld());
    SceneObject* ground = SceneObject::Create("ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
    ground->AddComponent<NavMeshArea>();
    SceneObject* later = SceneObject::Create("later");
    later->AddComponent<NavMeshSettings>()->cellSize = 0.25f;
    SceneObject* first = SceneObject::Create("first");
    first->SetSiblingIndex(0);
    first->AddComponent<NavMeshSettings>()->cellSize = 0.3f;
    ASSERT_TRUE(nav.BuildFromScenes());
    EXPECT_EQ(nav.Mesh().Settings().cellSize, 0.3f);
    first->SetActive(false);
    ASSERT_TRUE(nav.BuildFromScenes());
    EXPECT_EQ(nav.Mesh().Settings().cellSize, 0.25f);
    later->SetActive(false);
    ASSERT_TRUE(nav.BuildFromScenes());
    EXPECT_EQ(nav.Mesh().Settings().cellSize, NavBuildSettings{}.cellSize);
}

}  // namespace
}  // namespace engine
