/*
 * Checks the scene's manager as the shared register of a battle or lobby: which manager is the
 * instance, what its lists accept, and which points and targets it answers with. MakeWorld builds
 * a manager of a given use type, and that type decides what the first frame sets up, so tests of
 * the scene start run a frame before they look. The fake units, spawners and blocks record the
 * calls they receive. Loops that build several managers destroy each one before the next, since
 * the first living manager keeps the instance place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/loop/Random.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "player/ItemDataManager.h"
#include "stage/BattleUnitDeck.h"
#include "stage/CameraControl.h"
#include "stage/NPCSpawner.h"
#include "tests/stage/StageFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "units/CharacterParams.h"

namespace stagetest {
namespace {

using engine::SceneObject;
using UseType = GameManager::UseType;

class GameManagerTest : public StageFixture {};

TEST_F(GameManagerTest, FirstManagerIsInstanceUntilItsObjectIsDestroyed) {
    GameManager& first = MakeWorld(UseType::Main);
    // This one is created while the place is taken, so it must not replace the first.
    auto* second = SceneObject::Create("second")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance.Get(), &first);

    // Destroying the first manager empties the place but does not promote the second, which is
    // still alive. The place stays free until another manager is created.
    engine::DestroyNow(first.Owner());
    EXPECT_FALSE(GameManager::instance);
    // The handle tests as absent, so the next scene's manager takes the place.
    auto* third = SceneObject::Create("third")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance.Get(), third);
    EXPECT_NE(GameManager::instance.Get(), second);
}

TEST_F(GameManagerTest, SecondRegistrationIsRefusedWithItsText) {
    GameManager& world = MakeWorld(UseType::Main);
    SceneObject* body = SceneObject::Create("body");
    auto* spawner = SceneObject::Create("spawner")->AddComponent<FakeSpawner>();
    auto* unitSpawner = SceneObject::Create("unitSpawner")->AddComponent<FakeUnitSpawner>();
    struct Case {
        const char* text;
        std::function<void()> add;
        std::function<size_t()> count;
    };
    // Every register goes through the same steps: the first add is silent, the second logs the
    // register's own text and leaves one entry. The same body goes into both monsters and
    // companions without an error, because a duplicate only counts within one list.
    const std::vector<Case> cases = {
        {"Same monster has been already added", [&] { world.AddNewMonsters(body); },
         [&] { return world.monsters.size(); }},
        {"Same companion has been already added", [&] { world.AddNewCompanions(body); },
         [&] { return world.companions.size(); }},
        {"Same spawner has been already added", [&] { world.AddNewSpawners(spawner); },
         [&] { return world.spawners.size(); }},
        {"Same unit spawner has been already added", [&] { world.AddNewUnitSpawners(unitSpawner); },
         [&] { return world.uSpawners.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        capture.Clear();
        c.add();
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, c.text));
        c.add();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.text)) << capture.Joined();
        EXPECT_EQ(c.count(), 1u);
    }
}

TEST_F(GameManagerTest, RemovalsKeepTheOrderOfTheRest) {
    GameManager& world = MakeWorld(UseType::Main);
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* c = SceneObject::Create("c");
    for (SceneObject* o : {a, b, c}) world.AddNewMonsters(o);
    world.RemoveMonster(b);
    // Removing an object that is no longer listed changes nothing.
    world.RemoveMonster(b);
    ASSERT_EQ(world.monsters.size(), 2u);
    EXPECT_EQ(world.monsters[0].Get(), a);
    EXPECT_EQ(world.monsters[1].Get(), c);
}

TEST_F(GameManagerTest, MonsterPacksCountMembersInOrderOfFirstRegistration) {
    GameManager& world = MakeWorld(UseType::Main);
    // The return value is the member's number within its pack, so three calls for pack 7 give 1,
    // 2, 3. A null object still counts as a member but adds no gimmick.
    EXPECT_EQ(world.AddMonToPack(7, nullptr), 1);
    EXPECT_EQ(world.AddMonToPack(7, nullptr), 2);
    EXPECT_EQ(world.AddMonToPack(7, nullptr), 3);
    EXPECT_TRUE(world.gimmicks.empty());

    SceneObject* box = SceneObject::Create("box");
    EXPECT_EQ(world.AddMonToPack(9, box), 1);
    ASSERT_EQ(world.gimmicks.size(), 1u);
    EXPECT_EQ(world.gimmicks[0].Get(), box);
    // The two lists run in parallel: entry i of the counts belongs to entry i of the ids, here
    // three members for pack 7 and one for pack 9.
    EXPECT_EQ(world.GetPackIds(), (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(world.GetEarnNums(), (std::vector<int32_t>{3, 1}));
}

TEST_F(GameManagerTest, CharactersKeepTheFirstBodyAndReenterByAvatarId) {
    GameManager& world = MakeWorld(UseType::Lobby);
    FakeUnit& first = MakeUnit("first", "Player");
    FakeUnit& other = MakeUnit("other", "Player");
    world.AddCharacter(101, first.Owner());
    // The id is taken already, so this body is not kept and must not be the one that re-enters.
    world.AddCharacter(101, other.Owner());
    world.AddAvata(101);
    // No character has id 102, and the call has to pass over that without touching the others.
    world.AddAvata(102);
    EXPECT_EQ(first.reentries, 1);
    EXPECT_EQ(other.reentries, 0);
}

TEST_F(GameManagerTest, ClearEmptiesCompanionsAndClearsEveryUnitSpawner) {
    GameManager& world = MakeWorld(UseType::Main);
    world.AddNewCompanions(SceneObject::Create("plant"));
    auto* spawner = SceneObject::Create("spawner")->AddComponent<FakeUnitSpawner>();
    world.AddNewUnitSpawners(spawner);
    world.Clear();
    EXPECT_TRUE(world.companions.empty());
    EXPECT_EQ(spawner->clears, 1);
}

TEST_F(GameManagerTest, LeavingTheBattleSceneClearsTheWorldManagerFirst) {
    GameManager& world = MakeWorld(UseType::Main);
    world.AddNewCompanions(SceneObject::Create("plant"));
    auto* spawner = SceneObject::Create("spawner")->AddComponent<FakeUnitSpawner>();
    world.AddNewUnitSpawners(spawner);
    host->RunFrame();
    // No frame runs between starting the routine and the checks, so the clearing has to happen
    // before the routine's first wait.
    world.StartRoutine(GameInstance::UnloadAssets());
    EXPECT_TRUE(world.companions.empty());
    EXPECT_EQ(spawner->clears, 1);
}

// The main camera with its follow camera.
CameraControl& MakeMainCamera() {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    return *cam->AddComponent<CameraControl>();
}

TEST(BattleUnitDeckTest, TenEmptyPlacesAndClearEmptiesThemAgain) {
    BattleUnitDeck deck;
    EXPECT_EQ(deck.plants.size(), 10u);
    EXPECT_EQ(std::count(deck.plants.begin(), deck.plants.end(), 0), 10);
    // Zero marks an empty place. Filling the first and the last place makes Clear prove itself at
    // both ends of the deck.
    deck.plants[0] = 501;
    deck.plants[9] = 777;
    deck.Clear();
    EXPECT_EQ(std::count(deck.plants.begin(), deck.plants.end(), 0), 10);
}

TEST_F(GameManagerTest, SceneStartDependsOnTheUseType) {
    struct Case {
        UseType type;
        bool edit;
        bool followsPointer;
        bool recordsOrigin;
        bool initialisesBattleItems;
    };
    // Only the lobby turns editing on, makes the camera follow the pointer and resets the battle
    // items. Lobby and main scenes record the pointer's origin, while the test scene records none
    // and drops the camera's target.
    const Case cases[] = {
        {UseType::Lobby, true, true, true, true},
        {UseType::Main, false, false, true, false},
        {UseType::Test, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CameraControl& follow = MakeMainCamera();
        // With a target set beforehand, an empty one in the test scene shows that the start
        // cleared it.
        follow.target = SceneObject::Create("earlier target");
        // A value other than zero tells an initialised item store from one left alone.
        GameInstance::ItemDataManager()->battleGoldAmp = 30;
        GameManager& world = MakeWorld(c.type);
        // The flag starts as the opposite of what is expected, so the check passes only if the
        // scene start writes it.
        world.clkm->isEdit = !c.edit;
        // The pointer has to stand here before the first frame, because that frame records its
        // origin.
        world.movingPointer->SetPosition({4, 100, 6});
        host->RunFrame();

        EXPECT_EQ(world.clkm->isEdit, c.edit);
        EXPECT_EQ(follow.target.Get() == world.movingPointer.Get(), c.followsPointer);
        if (c.type == UseType::Test) EXPECT_FALSE(follow.target);
        EXPECT_EQ(world.GetOriginMovingPosition(), c.recordsOrigin ? glm::vec3(4, 100, 6) : glm::vec3(0.0f));
        EXPECT_EQ(GameInstance::ItemDataManager()->battleGoldAmp == 0, c.initialisesBattleItems);

        // Only a recorded origin brings the pointer back.
        world.SetMovingPointer({9, 100, 9});
        EXPECT_TRUE(world.isSetPointer);
        world.SetOriginPosition();
        // With a recorded origin the pointer returns from (9, 100, 9) to (4, 100, 6). Without one
        // it stays put and is not sent to zero.
        EXPECT_EQ(world.GetMovingPointerPosition(), c.recordsOrigin ? glm::vec3(4, 100, 6) : glm::vec3(9, 100, 9));

        engine::DestroyNow(world.Owner());
        // Otherwise the next round would find two objects tagged as main camera.
        engine::DestroyNow(follow.Owner());
    }
}

TEST_F(GameManagerTest, WaitSetPlayerEndsOnceTheInputManagerIsSet) {
    GameManager& world = MakeWorld(UseType::Main);
    // With no input manager the wait has nothing to end on, so it must still be running after
    // three frames. Once the handle is filled, two frames are enough for it to finish.
    world.clkm = nullptr;
    host->RunFrame();
    const engine::RoutineId wait = world.StartRoutine(world.WaitSetPlayer());
    host->RunFrames(3);
    EXPECT_TRUE(world.IsRoutineRunning(wait));
    world.clkm = SceneObject::Create("clicks")->AddComponent<ClickManager>();
    host->RunFrames(2);
    EXPECT_FALSE(world.IsRoutineRunning(wait));
}

TEST_F(GameManagerTest, GatePointIsTheNearestWithinTheLimitThatLiesNearerTheTarget) {
    GameManager& world = MakeWorld(UseType::Main);
    const glm::vec3 unit(0, 0, 0), target(10, 0, 0);
    // Without any gate the answer is the zero vector, which also stands for "no suitable gate"
    // below.
    EXPECT_EQ(world.GetFindGatePoint(unit, target, 100), glm::vec3(0.0f));

    // The unit is 10 from the target. The gates at (0, 0, 4) and (0, 0, -4) are about 10.8 from it
    // and drop out, although they are as near the unit as (4, 0, 0). Of the two left, (4, 0, 0)
    // beats (6, 0, 0). With a limit of 3.5 only (-3, 0, 0) is within reach, and it is 13 from the
    // target, so nothing is left.
    world.SetGatePoints({{-3, 0, 0}, {6, 0, 0}, {4, 0, 0}, {0, 0, 4}, {0, 0, -4}});
    struct Case {
        float limit;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {100, {4, 0, 0}},  // (-3,0,0) lies farther from the target than the unit does
        {3.5f, {0, 0, 0}},  // every gate is beyond the limit
        {5, {4, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(world.GetFindGatePoint(unit, target, c.limit), c.expected) << c.limit;

    // Equal distances: the earlier point stays.
    world.SetGatePoints({{0, 0, 4}, {0, 0, -4}});
    // Seen from this target only the first gate is an advance: it is about 6.1 away against the
    // unit's 10.0, while the other is about 14.0 away.
    EXPECT_EQ(world.GetFindGatePoint(unit, {1, 0, 10}, 100), glm::vec3(0, 0, 4));
    // Both gates now qualify, each 5 from the unit and about 8.1 from the target, so only their
    // order in the list decides.
    world.SetGatePoints({{3, 0, 4}, {3, 0, -4}});
    EXPECT_EQ(world.GetFindGatePoint(unit, target, 100), glm::vec3(3, 0, 4));
}

TEST_F(GameManagerTest, NextCoreSkipsDeadCoresAtTheFront) {
    GameManager& world = MakeWorld(UseType::Main);
    // With no cores at all the answer is zero.
    EXPECT_EQ(world.GetNextCoreLocation(), glm::vec3(0.0f));
    auto core = [&](glm::vec3 at, bool dead) {
        SceneObject* o = SceneObject::Create("core");
        o->SetPosition(at);
        o->AddComponent<CharacterParams>()->isDead = dead;
        world.coreTargets.emplace_back(o);
    };
    core({1, 0, 0}, true);
    core({2, 0, 0}, true);
    core({3, 0, 0}, false);
    core({4, 0, 0}, false);
    // Two dead cores in a row make the search go on past the first one, and the live core at (4,
    // 0, 0) shows that it stops at the first live one.
    EXPECT_EQ(world.GetNextCoreLocation(), glm::vec3(3, 0, 0));
}

TEST_F(GameManagerTest, WanderingPointDrawsUntilItDiffersFromTheStep) {
    GameManager& world = MakeWorld(UseType::Lobby);
    FakeUnit& visitor = MakeUnit("visitor", "Player");
    auto* npcs = SceneObject::Create("npcs")->AddComponent<NPCSpawner>();
    world.SetNpcPosition({{0, 100, 0}, {5, 100, 0}, {0, 100, 5}}, npcs);
    EXPECT_EQ(world.GetNPCSpawner(), npcs);

    engine::ScriptedRandom draws;
    // The visitor is at step 1, so both draws of 1 are rejected and the 2 is taken, which is the
    // third point. No number left over proves that exactly these three draws were made.
    draws.PushInt(1);
    draws.PushInt(1);
    draws.PushInt(2);
    engine::Random::SetSource(&draws);
    EXPECT_EQ(world.GetWanderingPoint(1, &visitor), glm::vec3(0, 100, 5));
    EXPECT_EQ(visitor.curNpcStep, 2);
    EXPECT_EQ(draws.PendingInts(), 0u);
    // The source is a local object, so it has to be unhooked before it goes out of scope.
    engine::Random::SetSource(nullptr);
}

TEST_F(GameManagerTest, WanderingPointWithoutAnotherPointIsLoggedInsteadOfLoopingForEver) {
    GameManager& world = MakeWorld(UseType::Lobby);
    FakeUnit& visitor = MakeUnit("visitor", "Player");
    // Step 0 is the list's only point, so no draw could ever differ from it. The method has to
    // notice this, log it and answer with that same point.
    visitor.curNpcStep = 0;
    world.SetNpcPosition({{7, 100, 7}}, nullptr);
    EXPECT_EQ(world.GetWanderingPoint(0, &visitor), glm::vec3(7, 100, 7));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No other wandering point")) << capture.Joined();
    // A step that is no point of the list takes the only one.
    EXPECT_EQ(world.GetWanderingPoint(-1, &visitor), glm::vec3(7, 100, 7));

    world.SetNpcPosition({}, nullptr);
    // An empty list has no point to fall back on, so the answer is zero.
    EXPECT_EQ(world.GetWanderingPoint(-1, &visitor), glm::vec3(0.0f));
}

TEST_F(GameManagerTest, BlockFieldIsLaidOutOutsideTheLobbyOnly) {
    for (UseType type : {UseType::Lobby, UseType::Main}) {
        GameManager& world = MakeWorld(type);
        SceneObject* field = SceneObject::Create("blocks");
        // The field, the pointer and the layout all stand at different places, so the checks can
        // tell which of them a position came from.
        field->SetPosition({20, 100, 20});
        auto* blocks = field->AddComponent<FakeBlocks>();
        world.blockManager = blocks;
        world.movingPointer->SetPosition({1, 100, 1});
        const std::vector<glm::vec3> layout = {{10, 100, 12}, {11, 100, 12}};
        world.SetMainBlockInitialize(layout);
        if (type == UseType::Lobby) {
            // In the lobby the layout is ignored: no block is set up, and both the centre and the
            // pointer stay as they were.
            EXPECT_TRUE(blocks->inits.empty());
            EXPECT_EQ(world.blockCenterPos, glm::vec3(0.0f));
            EXPECT_EQ(world.GetMovingPointerPosition(), glm::vec3(1, 100, 1));
        } else {
            ASSERT_EQ(blocks->inits.size(), 1u);
            EXPECT_EQ(blocks->inits[0], layout);
            // The centre is the position of the field's own object and not of a layout point,
            // while the pointer moves to the first point of the layout.
            EXPECT_EQ(world.blockCenterPos, glm::vec3(20, 100, 20));
            EXPECT_EQ(world.GetMovingPointerPosition(), layout[0]);
        }
        engine::DestroyNow(world.Owner());
    }
}

TEST_F(GameManagerTest, NearTargetPrefersMovingOrAttackingEnemies) {
    GameManager& world = MakeWorld(UseType::Main);
    SceneObject* player = SceneObject::Create("player");
    auto enemy = [&](const char* name, float x, bool busy) {
        FakeUnit& u = MakeUnit(name, "Enemy");
        u.Owner()->SetPosition({x, 0, 0});
        u.Owner()->AddComponent<engine::SphereCollider>();
        u.attacking = busy;
        // The search is called without a frame in between, so the new collider's place is passed
        // to physics at once.
        engine::Physics::SyncTransforms();
        return u.Owner();
    };
    EXPECT_EQ(world.SelectNearTarget(player, 10), nullptr);
    SceneObject* idleNear = enemy("idleNear", 2, false);
    EXPECT_EQ(world.SelectNearTarget(player, 10), idleNear);
    SceneObject* busyFar = enemy("busyFar", 6, true);
    // A busy enemy does not win by being busy alone: at 6 it is farther than the idle one at 2,
    // which stays the answer.
    EXPECT_EQ(world.SelectNearTarget(player, 10), idleNear);
    // An idle enemy found after a busy one no longer counts; the busy one is still
    // compared with the answer so far.
    engine::DestroyNow(idleNear);
    enemy("idleNearer", 1, false);
    // The idle enemy at 1 is much nearer than the busy one at 6, yet the busy one is returned, so
    // distance alone does not decide either.
    EXPECT_EQ(world.SelectNearTarget(player, 10), busyFar);
}

}  // namespace
}  // namespace stagetest
