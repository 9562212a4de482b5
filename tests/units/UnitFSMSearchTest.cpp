#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/units/BattleZoneFixture.h"

namespace unittest {
namespace {

using State = UnitFSM::State;

class UnitFSMSearchTest : public BattleZoneFixture {
protected:
    MonsterUnit Foe(glm::vec3 at) {
        MonsterUnit u = Monster(at);
        u.control->uType = UnitFSM::UnitType::Monster;
        Arm(u, 8.0f, 0.0f, false);
        u.control->isLock = true;  // a target that stays put
        return u;
    }
};

TEST_F(UnitFSMSearchTest, TargetTagsSetTheSightMask) {
    PlayerUnit p = Companion(At(-10, -10));
    EXPECT_EQ(p.control->tTag, "Enemy");
    EXPECT_EQ(p.control->layerMask & engine::LayerBit(engine::kPlayerLayer), 0u);
    EXPECT_NE(p.control->layerMask & engine::LayerBit(engine::kEnemyLayer), 0u);
    EXPECT_EQ(p.control->layerMask & engine::LayerBit(engine::kNoRaycastLayer), 0u);
    p.control->SetTargetTag("Player");
    EXPECT_EQ(p.control->layerMask & engine::LayerBit(engine::kEnemyLayer), 0u);
    EXPECT_NE(p.control->layerMask & engine::LayerBit(engine::kPlayerLayer), 0u);
    const uint32_t before = p.control->layerMask;
    p.control->SetTargetTag("Gimmick");
    EXPECT_EQ(p.control->layerMask, before);
}

// The attack-range sight test on the current target 8 ahead, with range 9: across the
// wall's row (z = 0) or an open row (z = 15).
TEST_F(UnitFSMSearchTest, AttackSightOnTheCurrentTarget) {
    struct Case {
        const char* name;
        float row;
        bool blocker, blockerDead, direct;
        bool seen, switched;
    };
    const Case cases[] = {
        {"wall", 0, false, false, false, false, false},
        {"wall, direct attacker", 0, false, false, true, true, false},
        {"clear line", 15, false, false, false, true, false},
        {"live blocker", 15, true, false, false, true, true},
        {"dead blocker", 15, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerUnit p = Companion(At(-4, c.row));
        p.control->attackDistance = 9.0f;
        p.stats->atkDirect = c.direct;
        MonsterUnit target = Foe(At(4, c.row));
        MonsterUnit blocker;
        if (c.blocker) {
            blocker = Foe(At(0, c.row));
            blocker.stats->isDead = c.blockerDead;
        }
        p.control->curEnemy = target.object;
        EXPECT_EQ(p.control->CheckAttackSight(0.0f), c.seen);
        EXPECT_EQ(p.control->curEnemy.Get(), c.switched ? blocker.object : target.object);
        // The form with a given unit never switches.
        p.control->curEnemy = target.object;
        EXPECT_EQ(p.control->CheckAttackSight(0.0f, target.object), c.seen);
        EXPECT_EQ(p.control->curEnemy.Get(), target.object);
        for (engine::SceneObject* o : {p.object, target.object, blocker.object}) {
            if (o) engine::DestroyNow(o);
        }
    }
}

TEST_F(UnitFSMSearchTest, RangeBlindRangeAndTouch) {
    PlayerUnit p = Companion(At(-10, 15));
    p.control->attackDistance = 5.0f;
    p.control->blindDistance = 2.0f;
    MonsterUnit target = Foe(At(-10, 15));
    struct Case {
        float dz;
        bool seen;
    };
    for (const Case& c : {Case{1.5f, false}, Case{2.5f, true}, Case{5.0f, true}, Case{5.5f, false}}) {
        target.object->SetPosition(At(-10, 15 + c.dz));
        p.control->curEnemy = target.object;
        EXPECT_EQ(p.control->CheckAttackSight(0.0f), c.seen) << c.dz;
        EXPECT_EQ(p.control->CheckAttackSight(target.object), c.seen) << c.dz;
    }
    // Nothing inside the blind range is picked either.
    target.object->SetPosition(At(-10, 16.5f));
    p.control->curEnemy = nullptr;
    EXPECT_FALSE(p.control->CheckAround(false));
    // Closer than 1 no line is needed.
    p.control->blindDistance = 0.0f;
    engine::SceneObject* crate = engine::CreateObject("Crate");
    crate->SetPosition(At(-10, 15.45f) + glm::vec3(0, 0.6f, 0));
    crate->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    target.object->SetPosition(At(-10, 15.9f));
    p.control->curEnemy = target.object;
    EXPECT_TRUE(p.control->CheckAttackSight(0.0f));
}

// An opponent's garden unit stands on layer 10, which its own sight mask keeps: the
// line starts inside its own body and must not stop there.
TEST_F(UnitFSMSearchTest, ALineOfSightNeverStopsAtTheCaster) {
    PlayerUnit raider = Player(At(-10, -15));
    raider.stats->isEnemyPlayer = true;
    raider.control->uType = UnitFSM::UnitType::Companion;
    raider.stats->attackRange = 6.0f;
    Arm(raider, 8.0f, 0.0f, false);
    ASSERT_EQ(raider.object->Layer(), engine::kEnemyPlayerLayer);
    ASSERT_NE(raider.control->layerMask & engine::LayerBit(engine::kEnemyPlayerLayer), 0u);
    PlayerUnit defender = Companion(At(-10, -11));
    defender.control->isLock = true;
    raider.control->curEnemy = defender.object;
    EXPECT_TRUE(raider.control->CheckAttackSight(0.0f));
    EXPECT_TRUE(raider.control->CheckRushSight(defender.object));
    EXPECT_TRUE(raider.control->CheckStrait(defender.object->Position()));
}

TEST_F(UnitFSMSearchTest, TwoSearchesInARowEngageOnce) {
    PlayerUnit p = Companion(At(-10, 15), 8.0f, 3.0f);
    p.control->isLock = true;  // no searches but the test's own
    MonsterUnit m = Foe(At(-10, 19));
    EXPECT_TRUE(p.control->CheckAround(false));
    EXPECT_EQ(p.control->curEnemy.Get(), m.object);
    EXPECT_FALSE(p.control->CheckAround(false));
}

TEST_F(UnitFSMSearchTest, AnImmobileUnitDropsATargetItCannotSee) {
    PlayerUnit p = Companion(At(-2, 0));
    p.control->attackDistance = 6.0f;
    MonsterUnit m = Foe(At(2, 0));
    p.control->curEnemy = m.object;
    host->RunSeconds(1.0f);
    EXPECT_EQ(p.control->curEnemy.Get(), nullptr);
    // And the search keeps refusing it: it needs a line of sight.
    host->RunSeconds(1.0f);
    EXPECT_EQ(p.control->curEnemy.Get(), nullptr);
}

// Search skills: the sought set type first, with its boost; types 2, 3, 8 and 9 fall
// back to the nearest enemy and drop the boost, any other type hunts only its own.
TEST_F(UnitFSMSearchTest, SearchSkillsBoostAndFallBack) {
    struct Case {
        int8_t type;
        float moveB, hpB, atkB, scale, aniSpeed;
        bool fallsBack;
    };
    const Case cases[] = {
        {2, 0.5f, 0, 0, 1.0f, 1.5f, true},   {3, 0, 0.5f, 0.5f, 1.15f, 1.0f, true},
        {8, 0, 0.5f, 0, 1.3f, 1.0f, true},   {9, 0.5f, 0, 0.5f, 1.0f, 1.5f, true},
        {4, 0, 0, 0, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayerUnit p = Companion(At(-10, 15), 8.0f, 3.0f);
        p.control->searchType = c.type;
        p.control->searchPower = 0.5f;
        MonsterUnit plain = Foe(At(-10, 18));
        MonsterUnit sought = Foe(At(-10, 22));
        sought.stats->setType = c.type;
        EXPECT_EQ(p.control->SearchSetType(8.0f), sought.object);
        EXPECT_FLOAT_EQ(p.stats->eBuffs.moveSpeedB, c.moveB);
        EXPECT_FLOAT_EQ(p.stats->eBuffs.maxHpB, c.hpB);
        EXPECT_FLOAT_EQ(p.stats->eBuffs.atkPowerB, c.atkB);
        EXPECT_FLOAT_EQ(p.object->LocalScale().x, c.scale);
        sought.stats->setType = 0;
        EXPECT_EQ(p.control->SearchSetType(8.0f), c.fallsBack ? plain.object : nullptr);
        EXPECT_EQ(p.stats->eBuffs, InstanceBuffs{});
        EXPECT_FLOAT_EQ(p.object->LocalScale().x, 1.0f);
        EXPECT_FALSE(p.control->isSearchSelected);
        for (engine::SceneObject* o : {p.object, plain.object, sought.object}) engine::DestroyNow(o);
    }
}

// A monster with a decoy as its target calls the side within 10 units when it is
// engaged, then turns on its attacker; the avatar does neither.
TEST_F(UnitFSMSearchTest, AnEngagedUnitAlertsItsSideAndTheAvatarNeverReacts) {
    // Every unit is locked: only the engagement under test decides anything.
    MonsterUnit engaged = Foe(At(-10, 10));
    MonsterUnit near = Foe(At(-10, 19));
    MonsterUnit far = Foe(At(-10, -1));
    PlayerUnit decoy = Companion(At(-12, 10));
    decoy.control->isLock = true;
    decoy.control->aType = UnitFSM::ActionType::Dummy;
    PlayerUnit avatar = Player(At(-8, 10));
    Arm(avatar, 8.0f, 0.0f, false);
    avatar.control->isLock = true;
    engaged.control->curEnemy = decoy.object;
    engaged.control->CheckCurTargetAgressive();

    avatar.control->AttackEnemy(engaged.object, false);
    EXPECT_EQ(near.control->curEnemy.Get(), decoy.object);
    EXPECT_EQ(far.control->curEnemy.Get(), nullptr);
    EXPECT_EQ(engaged.control->curEnemy.Get(), avatar.object);

    // The avatar neither turns on a new attacker nor calls its side.
    PlayerUnit friendly = Companion(At(-8, 12));
    friendly.control->isLock = true;
    friendly.control->curEnemy = decoy.object;
    far.control->AttackEnemy(avatar.object, false);
    EXPECT_EQ(avatar.control->curEnemy.Get(), engaged.object);
    EXPECT_EQ(friendly.control->curEnemy.Get(), decoy.object);
}

TEST_F(UnitFSMSearchTest, MovesToTheTargetAndAttacksAroundTheWall) {
    PlayerUnit p = Companion(At(-5, 0), 12.0f, 4.0f);
    MonsterUnit m = Foe(At(5, 0));
    bool crossedWall = false;
    const bool attacked = host->RunUntil(
        [&] {
            const glm::vec3 at = p.object->Position();
            crossedWall |= std::fabs(at.x) < 0.5f && std::fabs(at.z) < 6.0f;
            return StateOf(p.control) == Id(State::Attack);
        },
        1500);
    ASSERT_TRUE(attacked);
    EXPECT_FALSE(crossedWall);
    EXPECT_EQ(p.control->curEnemy.Get(), m.object);
    EXPECT_LT(glm::distance(p.object->Position(), m.object->Position()), p.control->attackDistance);
}

TEST_F(UnitFSMSearchTest, MoveToOnABlockedUnitChangesNothing) {
    struct Case {
        const char* name;
        bool dead, lockMove, uncontrolledAvatar, moves;
    };
    for (const Case& c : {Case{"free", false, false, false, true}, Case{"dead", true, false, false, false},
                          Case{"lockMove", false, true, false, false},
                          Case{"uncontrolled avatar", false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        PlayerUnit p = Companion(At(-10, 10), 8.0f, 3.0f);
        p.control->isLock = true;
        MonsterUnit m = Foe(At(-10, 14));
        p.control->curEnemy = m.object;
        if (c.dead) p.control->stateHandler->SetState(Id(State::Dead));
        p.control->lockMove = c.lockMove;
        if (c.uncontrolledAvatar) {
            p.control->uType = UnitFSM::UnitType::Player;
            p.control->isUnControl = true;
        }
        p.control->MoveTo(At(-10, 5));
        EXPECT_EQ(p.control->curTargetPos == At(-10, 5), c.moves);
        EXPECT_EQ(p.control->curEnemy.Get(), c.moves ? nullptr : m.object);
        EXPECT_EQ(StateOf(p.control) == Id(State::Move), c.moves);
        for (engine::SceneObject* o : {p.object, m.object}) engine::DestroyNow(o);
    }
}

// A moving companion without a target heads for the first live core, and the world
// manager hears when it counts as engaged or idle.
TEST_F(UnitFSMSearchTest, IdleHeadsForTheFirstLiveCoreAndReportsItsBattleStop) {
    MonsterUnit deadCore = Foe(At(10, -15));
    deadCore.stats->isDead = true;
    MonsterUnit core = Foe(At(15, -15));
    world->coreTargets = {deadCore.object, core.object};
    PlayerUnit p = Companion(At(-15, -15), 4.0f, 3.0f);
    p.stats->isBattleStopStep = 2;
    p.control->idleWaitTimer = 0.0f;
    world->allBattleStopNum = 1;
    host->RunSeconds(2.9f);
    EXPECT_EQ(StateOf(p.control), Id(State::Idle));
    EXPECT_EQ(p.stats->isBattleStopStep, 2);
    host->RunSeconds(0.2f);
    EXPECT_EQ(StateOf(p.control), Id(State::Move));
    EXPECT_EQ(p.control->curTargetPos, core.object->Position());

    p.control->stateHandler->SetState(Id(State::Idle));
    MonsterUnit m = Foe(p.object->Position() + glm::vec3(0, 0, 3));
    EXPECT_EQ(p.control->curEnemy.Get(), m.object);
    EXPECT_EQ(p.stats->isBattleStopStep, 1);
    EXPECT_EQ(world->allBattleStopNum, 2);
}

// A one-shot bomb strikes the first unit it finds and takes no more decisions.
TEST_F(UnitFSMSearchTest, ABombGoesOffAtItsFirstTarget) {
    PlayerUnit bomb = Companion(At(-10, 15), 8.0f, 3.0f);
    bomb.stats->isNoSkillBomb = true;
    bomb.control->isLock = true;
    MonsterUnit m = Foe(At(-10, 17));
    bomb.control->isCompleteAttack = false;
    EXPECT_TRUE(bomb.control->CheckAround(false));
    EXPECT_EQ(bomb.control->curEnemy.Get(), m.object);
    EXPECT_TRUE(bomb.control->isCompleteAttack);
    EXPECT_TRUE(bomb.control->isLock);
}

// The engaged enemy is checked every frame from stats kept between frames: the answer
// still follows a death, another enemy, stats destroyed and stats added again.
TEST_F(UnitFSMSearchTest, AValidEnemyFollowsItsStatsThroughEveryChange) {
    PlayerUnit p = Companion(At(-10, 15));
    engine::SceneObject* a = engine::CreateObject("EnemyA");
    engine::SceneObject* b = engine::CreateObject("EnemyB");
    CharacterParams* aStats = a->AddComponent<CharacterParams>();
    b->AddComponent<CharacterParams>();
    const auto valid = [&](engine::SceneObject* unit) { return p.control->IsVaildEnemy(unit); };
    EXPECT_TRUE(valid(a));
    aStats->isDead = true;
    EXPECT_FALSE(valid(a));
    EXPECT_TRUE(valid(b));
    EXPECT_FALSE(valid(a));
    // Without stats a unit never dies; new stats answer for themselves.
    engine::DestroyNow(aStats);
    EXPECT_TRUE(valid(a));
    a->AddComponent<CharacterParams>()->isDead = true;
    EXPECT_FALSE(valid(a));
    EXPECT_FALSE(valid(nullptr));
    EXPECT_TRUE(valid(b));
}

}  // namespace
}  // namespace unittest
