/*
 * Checks the point searches and target searches of GameUtil in a small world built in code. SetUp
 * lays the ground and one deploy block and builds the navigation mesh; the tests add units through
 * Unit, which also syncs physics so that overlap queries find them at once. Random draws are
 * either seeded, where only a range is checked, or scripted, where the exact point or the number
 * of draws matters. A failed point search shows by its fallback point and by the message in the
 * captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsScene.h"
#include "tests/stage/StageFixture.h"
#include "units/ConditionHandler.h"
#include "units/UnitFSM.h"

namespace stagetest {
namespace {

using engine::SceneObject;

// About 1.772. The searches divide their distance bounds by it, so a distance of 4 gives a radius
// of about 2.257.
const float kRootPi = std::sqrt(3.14159265f);

// Leaves height out, because a point found on the navigation mesh may lie slightly above or below
// the ground.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A zone: a 20 x 20 field "Terrain" on layer "Ground" with its top at y = 100 and a
// navigation mesh over it, and a 4 x 4 deploy block tagged "GridBlock" lying on it
// around (5, 100, 5).
class SpatialQueriesTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        SceneObject* ground = SceneObject::Create("Terrain");
        ground->SetTag("Terrain");
        ground->SetLayer(engine::kGroundLayer);
        // The box is 1 high, so a centre at 99.5 puts its top at exactly 100.
        ground->SetPosition({0, 99.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
        ground->AddComponent<engine::NavMeshArea>();
        SceneObject* block = SceneObject::Create("block");
        block->SetTag("GridBlock");
        block->SetLayer(engine::kGridBlockLayer);
        // Spans x and z from 3 to 7 and heights from 100 to 100.1, so a probe from above meets the
        // block before the terrain.
        block->SetPosition({5, 100.05f, 5});
        block->AddComponent<engine::BoxCollider>()->size = {4, 0.1f, 4};
        // Comes last because the mesh is built from the objects already in the scene.
        ASSERT_TRUE(engine::NavScene::For(World()).BuildFromScenes());
    }
    void TearDown() override {
        // Scripted sources are locals of the tests, so the shared random has to let go of them
        // before anything draws again.
        engine::Random::SetSource(nullptr);
        StageFixture::TearDown();
    }
    engine::World& World() { return host->GetWorld(); }

    // A unit with a sphere collider of radius 0.5 at that point.
    FakeUnit& Unit(const std::string& name, const std::string& tag, glm::vec3 at, int32_t hp = 100,
                   int32_t maxHp = 100) {
        FakeUnit& u = MakeUnit(name, tag);
        u.Owner()->SetPosition(at);
        u.Owner()->AddComponent<engine::SphereCollider>();
        auto* params = u.Owner()->GetComponent<CharacterParams>();
        params->curHp = hp;
        params->maxHp = maxHp;
        // Brings the new position into the physics scene, so a query made without running a frame
        // finds the unit where it now stands.
        engine::Physics::SyncTransforms();
        return u;
    }
    CharacterParams& Params(FakeUnit& u) { return *u.Owner()->GetComponent<CharacterParams>(); }
    // Directions of (0, 0): every attempt probes the same point.
    void ScriptAttempts(engine::ScriptedRandom& draws, float radiusUnit, int attempts) {
        // The radius is drawn once, then two values per attempt give the direction. A unit draw u
        // becomes 2u - 1, so 0.5 gives 0 and 0.8 gives 0.6.
        draws.PushUnit(radiusUnit);
        for (int i = 0; i < 2 * attempts; ++i) draws.PushUnit(0.5f);
        engine::Random::SetSource(&draws);
    }

    const glm::vec3 centre{0, 100, 0};
};

TEST_F(SpatialQueriesTest, NavmeshPointRadiusIsDrawnOncePerQueryBetweenTheBoundsOverRootPi) {
    // Radius bounds: min/sqrt(pi) to dist/sqrt(pi), not min to dist.
    engine::Random::InitState(7);
    // Starts above any radius this query can give, so the first point replaces it.
    float lowest = 100, highest = 0;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 p = GameUtil::GetPositionInNavmesh(centre, 2, 4);
        const float r = Flat(p, centre);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        EXPECT_NEAR(p.y, 100.0f, 0.3f);
    }
    // The bounds are about 1.128 and 2.257; 0.05 is slack for the fit to the mesh. The check that
    // the highest exceeds 2 shows that the draws really reach towards the upper bound.
    EXPECT_GE(lowest, 2 / kRootPi - 0.05f);
    EXPECT_LE(highest, 4 / kRootPi + 0.05f);
    EXPECT_GT(highest, 2.0f);

    // The top of the draw, along the diagonal (0.6, 0.6) made unit length: sqrt(16 / pi).
    engine::ScriptedRandom draws;
    draws.PushUnit(1.0f);
    draws.PushUnit(0.8f);
    draws.PushUnit(0.8f);
    engine::Random::SetSource(&draws);
    const glm::vec3 top = GameUtil::GetPositionInNavmesh(centre, 2, 4);
    EXPECT_NEAR(Flat(top, centre), 4 / kRootPi, 0.05f);
    EXPECT_NEAR(top.x, top.z, 0.05f);
    // One radius and two direction values were used up, so the first attempt succeeded and nothing
    // else was drawn.
    EXPECT_EQ(draws.PendingUnits(), 0u);

    // A flat point needs no ground.
    draws.PushUnit(0.0f);
    draws.PushUnit(0.8f);
    draws.PushUnit(0.8f);
    const glm::vec3 flat = GameUtil::GetPositionInRadius({100, 7, 100}, 3, 5);
    // The point lies far outside the field, yet it is returned with the given height of 7. The
    // radius draw of 0 gives the lower bound, 3 / 1.772 or about 1.693.
    EXPECT_FLOAT_EQ(flat.y, 7.0f);
    EXPECT_NEAR(Flat(flat, {100, 7, 100}), 3 / kRootPi, 1e-4f);
}

TEST_F(SpatialQueriesTest, PointQueriesFallBackAfterElevenMisses) {
    // The field ends at 10 on both axes, so there is no ground or mesh near this point.
    const glm::vec3 off{60, 100, 60};
    struct Case {
        const char* name;
        glm::vec3 at;
        glm::vec3 (*query)(glm::vec3, float, float);
        glm::vec3 fallback;
    };
    // With both bounds 0 and a zero direction each attempt probes the point itself. The navmesh
    // search falls back to the point asked for, the two tagged searches to zero: the revenge
    // search refuses a grid block and the avatar search refuses plain terrain.
    const Case cases[] = {
        {"navmesh off the ground", off, &GameUtil::GetPositionInNavmesh, off},
        {"revenge off the ground", off, &GameUtil::GetPositionForRevenge, {0, 0, 0}},
        {"revenge on a grid block", {5, 100, 5}, &GameUtil::GetPositionForRevenge, {0, 0, 0}},
        {"avatar on the terrain", {-5, 100, -5}, &GameUtil::GetPositionForAvatar, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.Clear();
        engine::ScriptedRandom draws;
        // Queues one attempt more than the search makes: 1 + 24 values, of which 1 + 22 are used.
        // Ten attempts would leave 4 and twelve would leave none, so a changed limit shows either
        // way.
        ScriptAttempts(draws, 0.0f, 12);
        EXPECT_EQ(c.query(c.at, 0, 0), c.fallback);
        // Eleven attempts of two draws each, after the one radius draw.
        EXPECT_EQ(draws.PendingUnits(), 2u);
        // The message comes once for the whole query, not once for each miss.
        EXPECT_EQ(capture.Count(engine::LogLevel::Info), 1) << capture.Joined();
        EXPECT_TRUE(capture.Contains("Do not earn Position"));
    }
}

TEST_F(SpatialQueriesTest, TaggedGroundIsFoundWhereTheTagMatches) {
    // With both bounds 0 the radius is 0, so the direction drawn does not matter and no script is
    // needed.
    const glm::vec3 revenge = GameUtil::GetPositionForRevenge({-5, 100, -5}, 0, 0);
    EXPECT_NEAR(Flat(revenge, {-5, 100, -5}), 0.0f, 0.05f);
    // The same spot that the revenge search refuses above: the two searches accept opposite tags.
    const glm::vec3 avatar = GameUtil::GetPositionForAvatar({5, 100, 5}, 0, 0);
    EXPECT_NEAR(Flat(avatar, {5, 100, 5}), 0.0f, 0.05f);
    EXPECT_NEAR(avatar.y, 100.0f, 0.3f);
}

TEST_F(SpatialQueriesTest, ForwardPointIsBesideTheHeadingOnOneSide) {
    SceneObject* unit = SceneObject::Create("unit");
    unit->SetPosition({0, 100, 0});
    unit->SetEulerAngles({0, 90, 0});
    engine::ScriptedRandom draws;
    draws.PushUnit(0.0f);  // radius 2 / sqrt(pi) with bounds 2 and 4
    draws.PushInt(0);      // side -1
    draws.PushInt(60);
    engine::Random::SetSource(&draws);
    const glm::vec3 p = GameUtil::GetForwardInNavmesh(unit, 2, 4);
    // The unit faces 90 degrees, and side -1 with a draw of 60 turns that to 30. With a radius of
    // about 1.128 the point is about 0.564 along x and 0.977 along z.
    const float a = (90.0f - 60.0f) * 0.017453292f;
    const float r = 2 / kRootPi;
    EXPECT_NEAR(p.x, r * std::sin(a), 0.05f);
    EXPECT_NEAR(p.z, r * std::cos(a), 0.05f);

    // Off the mesh the search returns the unit's own position along with the message.
    unit->SetPosition({60, 100, 60});
    capture.Clear();
    EXPECT_EQ(GameUtil::GetForwardInNavmesh(unit, 2, 4), glm::vec3(60, 100, 60));
    EXPECT_TRUE(capture.Contains("Error! Do not earn Position."));
}

TEST_F(SpatialQueriesTest, TerrainProbeSeesTheGroundLayerOnly) {
    SceneObject* roof = SceneObject::Create("roof");
    roof->SetPosition({-3, 105, -3});
    // Spans heights from 104.5 to 105.5, between the probe's start at 108 and the ground. It is
    // not on the ground layer, so a probe that took any collider would stop at 105.5.
    roof->AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
    engine::Physics::SyncTransforms();
    const glm::vec3 p = GameUtil::GetPositionAtTerrain({-3, 108, -3});
    EXPECT_NEAR(p.y, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.x, -3.0f);

    EXPECT_EQ(GameUtil::GetPositionAtTerrain({60, 100, 60}), glm::vec3(60, 100, 60));
    EXPECT_TRUE(capture.Contains("Do not earn Position"));
}

TEST_F(SpatialQueriesTest, GimmickAreaSpreadsOverTheDiscAndIsBoundedOffTheGround) {
    EXPECT_TRUE(GameUtil::GetPositionGimmickArea(centre, 3, 0).empty());
    engine::Random::InitState(11);
    const auto points = GameUtil::GetPositionGimmickArea(centre, 3, 6);
    ASSERT_EQ(points.size(), 6u);
    // The upper bound is twice the radius argument over root pi: 6 / 1.772, about 3.385.
    for (const glm::vec3& p : points) EXPECT_LE(Flat(p, centre), 6 / kRootPi + 0.05f);

    capture.Clear();
    const auto lost = GameUtil::GetPositionGimmickArea({60, 100, 60}, 3, 2);
    // The list keeps the length asked for: each point that finds no ground becomes the centre, and
    // each logs its own message.
    EXPECT_EQ(lost, (std::vector<glm::vec3>{{60, 100, 60}, {60, 100, 60}}));
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 2);
}

TEST_F(SpatialQueriesTest, NearTargetByOwnPositionWithTiesKeptByOverlapOrder) {
    FakeUnit& first = Unit("first", "Enemy", {3, 100, 0});
    Unit("tie", "Enemy", {0, 100, 3});
    FakeUnit& ghost = Unit("ghost", "Enemy", {1, 100, 0});
    ghost.isGhost = true;
    Unit("ally", "Player", {0.5f, 100, 0});
    Unit("rim", "Enemy", {0, 100, 5.4f});  // its collider touches a radius of 5

    // Both units at distance 3 qualify and the first made wins. The ghost at 1 and the ally at 0.5
    // are nearer but skipped, and the rim unit's own distance of 5.4 is outside although its
    // collider begins at 4.9.
    EXPECT_EQ(GameUtil::SelectNearTarget(centre, 5, "Enemy", 0), first.Owner());
    EXPECT_EQ(GameUtil::SelectNearTarget(centre, 2, "Enemy", 0), nullptr);
    // The lower bound of 3.5 drops the pair at 3, which leaves the unit at 5.4.
    EXPECT_EQ(GameUtil::SelectNearTarget(centre, 10, "Enemy", 3.5f)->Name(), "rim");
    // A candidate exactly at bdist counts; one exactly at _dist does not.
    EXPECT_EQ(GameUtil::SelectNearTarget(centre, 6, "Enemy", 3), first.Owner());
    EXPECT_EQ(GameUtil::SelectNearTarget(centre, 3, "Enemy", 0), nullptr);
}

// The near-target search walks the grid's cells as they come; it must choose what the
// walk over the overlap list in creation order chose. Units stand on a 1 m lattice over
// several cells (many equal distances), created in a scrambled order, some of them
// ghosts or of the other side; each layout is searched around several centres.
TEST_F(SpatialQueriesTest, NearTargetFromTheCellsIsTheOrderedWalksChoiceOverLayoutsWithTies) {
    struct Layout {
        uint32_t seed;
        int units;
        float radius;
        float bdist;
    };
    const Layout layouts[] = {{1, 30, 5, 0}, {2, 60, 9, 0}, {3, 60, 9, 2}, {4, 90, 4, 1}, {5, 120, 12, 0},
                              {6, 12, 20, 3}};
    // The reference choice: a plain walk over the overlap list. Best starts at the radius and the
    // comparison is strict, so a unit exactly at the radius is out and the earlier of two equal
    // distances stays.
    const auto ordered = [](glm::vec3 at, float radius, float bdist) {
        SceneObject* choice = nullptr;
        float best = radius;
        for (engine::Collider* c : engine::Physics::OverlapSphere(at, radius)) {
            SceneObject* o = c->Owner();
            const auto* unit = o->GetComponent<UnitFSM>();
            if (!o->CompareTag("Enemy") || (unit && unit->isGhost)) continue;
            const float d = glm::distance(at, o->Position());
            if (d < bdist || d >= best) continue;
            best = d;
            choice = o;
        }
        return choice;
    };
    int chosen = 0;
    for (const Layout& layout : layouts) {
        uint32_t state = layout.seed;
        // A small generator with a fixed seed, so each run builds the same layouts. The low 8 bits
        // are dropped because in a generator that wraps at a power of two they repeat after short
        // cycles.
        const auto next = [&state](uint32_t n) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        std::vector<SceneObject*> made;
        for (int i = 0; i < layout.units; ++i) {
            // Whole coordinates from -8 to 8, which keeps units inside the field and makes equal
            // distances frequent.
            const glm::vec3 at{static_cast<float>(next(17)) - 8.0f, 100, static_cast<float>(next(17)) - 8.0f};
            FakeUnit& u = Unit("u" + std::to_string(i), next(5) == 0 ? "Player" : "Enemy", at);
            u.isGhost = next(7) == 0;
            made.push_back(u.Owner());
        }
        // The first two centres lie on the lattice; the third lies midway between four lattice
        // points, all about 0.707 away.
        for (const glm::vec3 at : {glm::vec3{0, 100, 0}, glm::vec3{-3, 100, 2}, glm::vec3{4.5f, 100, -4.5f}}) {
            SCOPED_TRACE("seed " + std::to_string(layout.seed));
            SceneObject* expected = ordered(at, layout.radius, layout.bdist);
            EXPECT_EQ(GameUtil::SelectNearTarget(at, layout.radius, "Enemy", layout.bdist), expected);
            // Two searches that both find nothing also agree, so the final check asks that more
            // than 10 of the 18 searches had a real choice.
            if (expected) ++chosen;
        }
        // Removes this layout's units and syncs physics, so the next layout is searched without
        // them.
        for (SceneObject* o : made) World().DestroyNow(o);
        engine::Physics::SyncTransforms();
    }
    EXPECT_GT(chosen, 10);
}

TEST_F(SpatialQueriesTest, LikeTargetNeedsTheSetTypeAndAnotherTag) {
    FakeUnit& own = Unit("own", "Player", {1, 100, 0});
    FakeUnit& wrongType = Unit("wrongType", "Enemy", {2, 100, 0});
    FakeUnit& match = Unit("match", "Enemy", {3, 100, 0});
    // The nearest object of all and rightly tagged, but without character data it has no set type
    // to match and must be passed over.
    SceneObject* bare = SceneObject::Create("bare");
    bare->SetTag("Enemy");
    bare->SetPosition({0.5f, 100, 0});
    bare->AddComponent<engine::SphereCollider>();
    engine::Physics::SyncTransforms();
    Params(own).setType = 4;
    Params(wrongType).setType = 2;
    Params(match).setType = 4;
    EXPECT_EQ(GameUtil::SelectLikeTarget(centre, 10, "Player", 0, 4), match.Owner());
    EXPECT_EQ(GameUtil::SelectLikeTarget(centre, 10, "Player", 0, 5), nullptr);
}

TEST_F(SpatialQueriesTest, WeakestTargetAndHealCheckSkipWhatIsNeverHealed) {
    FakeUnit& full = Unit("full", "Player", {1, 100, 0}, 100, 100);
    FakeUnit& dead = Unit("dead", "Player", {1.5f, 100, 0}, 10, 100);
    Params(dead).isDead = true;
    FakeUnit& decoy = Unit("decoy", "Player", {2, 100, 0}, 5, 100);
    decoy.isDummy = true;
    FakeUnit& eight = Unit("eight", "Player", {2.5f, 100, 0}, 5, 100);
    Params(eight).setType = 8;
    // Each of the four is left out for a different reason: full health, dead, a dummy, or set type
    // 8. The last three have low hit points, so losing one of these filters would change the
    // result.
    EXPECT_EQ(GameUtil::GetWeakestTarget(centre, 10, "Player", nullptr), nullptr);
    EXPECT_FALSE(GameUtil::CheckHealTarget(centre, 10, "Player", nullptr));

    FakeUnit& hurt = Unit("hurt", "Player", {3, 100, 0}, 40, 100);
    FakeUnit& sameHurt = Unit("sameHurt", "Player", {3.5f, 100, 0}, 40, 100);
    EXPECT_EQ(GameUtil::GetWeakestTarget(centre, 10, "Player", nullptr), hurt.Owner());
    // The last argument excludes a unit; without the first hurt one, the other with the same 40
    // hit points is chosen.
    EXPECT_EQ(GameUtil::GetWeakestTarget(centre, 10, "Player", hurt.Owner()), sameHurt.Owner());
    EXPECT_EQ(GameUtil::GetWeakestTarget(centre, 10, "Enemy", nullptr), nullptr);
    EXPECT_TRUE(GameUtil::CheckHealTarget(centre, 10, "Player", full.Owner()));
    // The hurt unit at 3 has its collider starting at 2.5, just outside a radius of 2.4.
    EXPECT_FALSE(GameUtil::CheckHealTarget(centre, 2.4f, "Player", nullptr));

    // Hit points of 100000 and more are never the weakest.
    Params(hurt).curHp = 100000;
    // The maximum is raised as well, so both units still lack hit points and only the limit on
    // current ones rules them out.
    Params(hurt).maxHp = 200000;
    Params(sameHurt).curHp = 150000;
    Params(sameHurt).maxHp = 200000;
    EXPECT_EQ(GameUtil::GetWeakestTarget(centre, 10, "Player", nullptr), nullptr);
}

TEST_F(SpatialQueriesTest, NextSkillTargetIsNeverThePreviousOne) {
    SceneObject* launcher = SceneObject::Create("launcher");
    launcher->SetPosition(centre);
    FakeUnit& only = Unit("only", "Enemy", {0, 100, 4});
    EXPECT_EQ(GameUtil::SelectNextSkillTarget(launcher, "Enemy", 5, nullptr), only.Owner());
    EXPECT_EQ(GameUtil::SelectNextSkillTarget(launcher, "Enemy", 5, only.Owner()), nullptr);
    // Nearest to the point 0.8 of the distance ahead, not to the launcher.
    FakeUnit& behind = Unit("behind", "Enemy", {0, 100, -0.5f});
    FakeUnit& ahead = Unit("ahead", "Enemy", {0, 100, 5});
    // The point lies 4 ahead, 0.8 of 5. The unit at 5 is 1 away from it and the one at -0.5 is 4.5
    // away, although the latter is much nearer to the launcher.
    EXPECT_EQ(GameUtil::SelectNextSkillTarget(launcher, "Enemy", 5, only.Owner()), ahead.Owner());
    Params(ahead).isDead = true;
    EXPECT_EQ(GameUtil::SelectNextSkillTarget(launcher, "Enemy", 5, only.Owner()), behind.Owner());
}

TEST_F(SpatialQueriesTest, RandomSkillTargetsPutTheTargetFirstAndLeaveTheTailEmpty) {
    FakeUnit& target = Unit("target", "Enemy", centre);
    EXPECT_TRUE(GameUtil::SelectRandomSkillTargets(target.Owner(), "Enemy", 5, 0).empty());
    EXPECT_EQ(GameUtil::SelectRandomSkillTargets(target.Owner(), "Enemy", 5, 1),
              engine::KeptList<SceneObject*>{target.Owner()});

    FakeUnit& a = Unit("a", "Enemy", {1, 100, 0});
    FakeUnit& dead = Unit("dead", "Enemy", {2, 100, 0});
    Params(dead).isDead = true;
    Unit("ally", "Player", {0, 100, 1});
    engine::Random::InitState(3);
    const auto picked = GameUtil::SelectRandomSkillTargets(target.Owner(), "Enemy", 5, 4);
    // The list has the four places asked for. Only one other living enemy is in reach, so its
    // place is fixed whatever the seed, and the rest stay null.
    EXPECT_EQ(picked, (engine::KeptList<SceneObject*>{target.Owner(), a.Owner(), nullptr, nullptr}));
}

TEST_F(SpatialQueriesTest, AlarmReachesTaggedAlliesOnlyWhenThereIsAnEnemy) {
    FakeUnit& ally = Unit("ally", "Player", {1, 100, 0});
    FakeUnit& other = Unit("other", "Enemy", {2, 100, 0});
    FakeUnit& far = Unit("far", "Player", {9, 100, 0});
    GameUtil::CastBattle(centre, 4, "Player", nullptr);
    EXPECT_TRUE(ally.alerts.empty());
    // Only the ally at 1 is told: the other unit in reach has the wrong tag, and the far one at 9
    // is beyond 4.
    GameUtil::CastBattle(centre, 4, "Player", other.Owner());
    EXPECT_EQ(ally.alerts, std::vector<SceneObject*>{other.Owner()});
    EXPECT_TRUE(other.alerts.empty());
    EXPECT_TRUE(far.alerts.empty());
}

TEST_F(SpatialQueriesTest, ReadinessChecksLookForTheirCondition) {
    FakeUnit& enemy = Unit("enemy", "Enemy", {2, 100, 0});
    auto* conditions = enemy.Owner()->AddComponent<ConditionHandler>();
    EXPECT_TRUE(GameUtil::CheckValidAttackSight(centre, 4, "Enemy"));
    // The enemy at 2 has its collider starting at 1.5, so a radius of 1 does not touch it.
    EXPECT_FALSE(GameUtil::CheckValidAttackSight(centre, 1, "Enemy"));
    EXPECT_FALSE(GameUtil::CheckValidDespellSkill(centre, 4, "Enemy"));
    EXPECT_FALSE(GameUtil::CheckValidBreakBuffSkill(centre, 4, "Enemy"));
    // The passive action alone satisfies the despell check; the buff check stays false until the
    // self action is set below.
    conditions->lastPassiveAction = SkillHandler::ReturnAction::Burn;
    EXPECT_TRUE(GameUtil::CheckValidDespellSkill(centre, 4, "Enemy"));
    EXPECT_FALSE(GameUtil::CheckValidBreakBuffSkill(centre, 4, "Enemy"));
    conditions->lastSelfAction = static_cast<SkillType>(302);
    EXPECT_TRUE(GameUtil::CheckValidBreakBuffSkill(centre, 4, "Enemy"));
    // The conditions stay set, but a dead enemy no longer counts as a target in sight.
    Params(enemy).isDead = true;
    EXPECT_FALSE(GameUtil::CheckValidAttackSight(centre, 4, "Enemy"));
}

}  // namespace
}  // namespace stagetest
