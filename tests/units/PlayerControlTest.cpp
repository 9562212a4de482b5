/*
 * Checks the strike of a player-side unit and the life around it: its blows and their timing,
 * misses, conditions, dashes and area hits, then its side, its action type, its removal and its
 * drops. The strike tests share one attacker and one victim, both locked so that nothing but the
 * hit frame acts. AttackCalculate uses the queued rolls in a fixed order, the critical first and
 * then those of the blows, so the pushes must follow that order. The first blow lands inside the
 * call and the others as the host runs, which is why damage is read both at once and after some
 * time. Tests of spawner kinds compare counters before and after a call, since the world keeps its
 * totals from row to row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Layers.h"
#include "tests/units/ControlFixture.h"
#include "units/UnitStrike.h"

namespace unittest {
namespace {

class PlayerControlTest : public ControlFixture {
protected:
    // A player-side attacker facing +z and a monster 1 ahead, both loaded.
    void SetUp() override {
        ControlFixture::SetUp();
        attacker = Player();
        victim = Monster({0, 0, 1});
        Ready(attacker);
        Ready(victim);
        // Only the strike is under test: neither unit takes decisions or flinches.
        attacker.control->isLock = true;
        victim.control->isLock = true;
        attacker.control->curEnemy = victim.object;
    }
    // Measured from the 1000 points the victim starts with. Loops that strike more than once put
    // the points back to 1000 first.
    int Taken() const { return 1000 - victim.stats->curHp; }
    // The hit frame: the critical roll (no critical) comes first.
    void HitFrame() {
        draws.PushInt(99);
        attacker.control->AttackCalculate();
    }
    // Attaches a condition to the attacker's stats, so it must be called before the hit frame that
    // is to use it. The rate is a percentage against which a roll must come out lower, and the
    // power scales the blows of a dash.
    std::shared_ptr<ConditionData> Condition(int rate, float power = 1.0f) {
        auto c = std::make_shared<ConditionData>();
        c->count = 1;
        c->rate = rate;
        c->power = power;
        attacker.stats->dd.cData = c;
        return c;
    }

    PlayerUnit attacker;
    MonsterUnit victim;
};

TEST_F(PlayerControlTest, ThreeBlowsComeATenthOfASecondApart) {
    // Cleared first, so that the true seen below can only come from the hit frame.
    attacker.control->isCompleteAttack = false;
    HitFrame();
    EXPECT_TRUE(attacker.control->isCompleteAttack);
    EXPECT_EQ(attacker.control->attackTimer, 0.0f);
    const int blow = attacker.control->dd.atkPower / 3;
    // Above 1 the minimum blow of one point plays no part. With a power of 2, for example, the
    // division here would give 0 while the blow itself would still deal 1.
    ASSERT_GT(blow, 1);
    EXPECT_EQ(Taken(), blow);
    // The checks fall at 0.06, 0.12 and 0.22 seconds, on either side of the second blow at 0.1 and
    // after the third at 0.2. The last half second shows that no fourth blow follows.
    host->RunSeconds(0.06f);
    EXPECT_EQ(Taken(), blow);
    host->RunSeconds(0.06f);
    EXPECT_EQ(Taken(), 2 * blow);
    host->RunSeconds(0.1f);
    EXPECT_EQ(Taken(), 3 * blow);
    host->RunSeconds(0.5f);
    EXPECT_EQ(Taken(), 3 * blow);
}

TEST_F(PlayerControlTest, BlowPowerIsAtLeastOne) {
    struct Case {
        int power, count, blow;
    };
    // 2 over 3 blows rounds down to 0 and is raised to 1, and 7 over 2 rounds down to 3. A count
    // of 0 gives 0 instead of dividing by zero.
    for (const Case& c : {Case{2, 3, 1}, Case{0, 3, 1}, Case{3, 1, 3}, Case{7, 2, 3}, Case{100, 0, 0}}) {
        EXPECT_EQ(strike::BlowPower(c.power, c.count), c.blow) << c.power << "/" << c.count;
    }
    // The first number fills the tens and the second the units, so 3 and 1 make 31. A miss is
    // minus ten, less its argument.
    EXPECT_EQ(strike::HitStatus(3, 1), 31);
    EXPECT_EQ(strike::HitStatus(5, 0), 50);
    EXPECT_EQ(strike::MissStatus(1), -11);
    EXPECT_EQ(strike::MissStatus(0), -10);
}

TEST_F(PlayerControlTest, ATargetChangeEndsTheBlows) {
    HitFrame();
    const int after = Taken();
    // The first blow has landed by now. The two still waiting are dropped once the unit no longer
    // has the same target.
    attacker.control->curEnemy = nullptr;
    host->RunSeconds(0.5f);
    EXPECT_EQ(Taken(), after);
}

TEST_F(PlayerControlTest, ReachIsTheAttackDistanceAndAHalf) {
    // Attack range 1.5: 2.0 is in reach, 2.01 is not.
    for (float z : {2.0f, 2.01f}) {
        victim.object->SetPosition({0, 0, z});
        victim.stats->curHp = 1000;
        // No time runs between the two distances, so each pass sees only the blow that lands
        // within the call, and one critical roll is enough for it.
        draws.PushInt(99);
        attacker.control->AttackCalculate();
        EXPECT_EQ(Taken() > 0, z <= 2.0f) << z;
    }
}

TEST_F(PlayerControlTest, AMissOnTheFirstBlowForfeitsTheCondition) {
    // At a rate of 100 the condition could not fail its own roll, so the empty list below is due
    // to the miss.
    Condition(100);
    // A roll below 50 is a miss: 10 misses and both 90s hit.
    attacker.stats->missRate = 50;
    draws.PushInt(99);  // critical
    draws.PushInt(10);  // blow 0 misses
    draws.PushInt(90);  // blow 1 hits
    draws.PushInt(90);  // blow 2 hits
    attacker.control->AttackCalculate();
    EXPECT_EQ(Taken(), attacker.control->dd.atkPower / 3);  // blow 1 followed at once
    host->RunSeconds(0.5f);
    // The missed blow is not made up for, so two of the three deal damage.
    EXPECT_EQ(Taken(), 2 * (attacker.control->dd.atkPower / 3));
    EXPECT_TRUE(attacker.skill->passives.empty());
    EXPECT_EQ(draws.PendingInts(), 0u);
}

TEST_F(PlayerControlTest, TheConditionRollsOnTheFirstBlowOnly) {
    Condition(30);
    draws.PushInt(99);  // critical
    draws.PushInt(29);  // below the rate
    attacker.control->AttackCalculate();
    host->RunSeconds(0.5f);
    ASSERT_EQ(attacker.skill->passives.size(), 1u);
    EXPECT_EQ(attacker.skill->passives[0].target, victim.object);
    EXPECT_FLOAT_EQ(attacker.skill->passives[0].knockRange, 1.5f);
    // Two rolls served the whole attack, the critical and the condition, so the later blows did
    // not roll for the condition again.
    EXPECT_EQ(draws.PendingInts(), 0u);
}

TEST_F(PlayerControlTest, ADashAddsSixtyPointsAndScalesEveryBlow) {
    // With a rate of 0 the condition can only come from the 60 points of the dash, and 59 is the
    // highest roll that still passes.
    Condition(0, 1.5f);
    attacker.stats->forceConditionStep = 2;
    draws.PushInt(99);  // critical
    draws.PushInt(59);  // below 0 + 60
    attacker.control->AttackCalculate();
    host->RunSeconds(0.5f);
    const int blow = attacker.control->dd.atkPower / 3;
    // Each blow is rounded up by itself, not the sum: a blow of 7 becomes 10.5 and then 11, which
    // makes 33 for three, while scaling the sum of 21 would give 32.
    EXPECT_EQ(Taken(), 3 * static_cast<int>(std::ceil(1.5f * static_cast<float>(blow))));
    EXPECT_EQ(attacker.skill->passives.size(), 1u);
    // The hit frame uses up the step, so the next attack gets no dash bonus.
    EXPECT_EQ(attacker.stats->forceConditionStep, 0);
}

// The avatar is no attacker: its hit frames strike nothing, save the one that ends its
// dash, which lands the blow and ends the dash.
TEST_F(PlayerControlTest, TheAvatarStrikesOnlyAtTheEndOfItsDash) {
    attacker.control->uType = UnitFSM::UnitType::Player;
    attacker.control->aType = UnitFSM::ActionType::None;
    // The plain pass goes first, so it cannot be affected by anything the dash leaves behind.
    for (bool dashing : {false, true}) {
        victim.stats->curHp = 1000;
        if (dashing) attacker.control->SetDash(true);
        HitFrame();
        host->RunSeconds(0.5f);
        EXPECT_EQ(Taken() > 0, dashing) << dashing;
        EXPECT_FALSE(attacker.control->isUnControl);
        EXPECT_EQ(attacker.control->curUnconType, UnitFSM::UnControlType::None);
    }
}

TEST_F(PlayerControlTest, AreaBlowsAreCentredAheadOfTheUnit) {
    // The area lies around a point in front of the attacker, unlike that of a monster, which is
    // centred on its target.
    attacker.stats->atkImpact = 1.0f;
    // Ahead at 1 (the target) and 1.4; behind the unit at -1.2: only the ones ahead are struck.
    MonsterUnit ahead = Monster({0, 0, 1.4f});
    MonsterUnit behind = Monster({0, 0, -1.2f});
    Ready(ahead);
    Ready(behind);
    HitFrame();
    host->RunSeconds(0.5f);
    const int volleys = 3 * (attacker.control->dd.atkPower / 3);
    EXPECT_EQ(Taken(), volleys);
    EXPECT_EQ(1000 - ahead.stats->curHp, volleys);
    EXPECT_EQ(behind.stats->curHp, 1000);
}

TEST_F(PlayerControlTest, AnEffectAttackGoesToTheExecutor) {
    // A prefab name in the stats sends the attack to the skill executor with the target, and the
    // unit lands no blows of its own.
    attacker.stats->sPrefab = "missing_effect";
    HitFrame();
    EXPECT_EQ(attacker.skill->defaults, std::vector<engine::SceneObject*>{victim.object});
    EXPECT_EQ(Taken(), 0);
}

TEST_F(PlayerControlTest, TheEnemyPlayersUnitChangesSide) {
    PlayerUnit raider = Player({5, 0, 0});
    // The flag must be set before Ready, since that is where the unit takes its type, tag, layer
    // and target tag.
    raider.stats->isEnemyPlayer = true;
    raider.stats->atkImpact = 2.0f;
    Ready(raider);
    EXPECT_EQ(raider.control->uType, UnitFSM::UnitType::Monster);
    EXPECT_TRUE(raider.object->CompareTag("Enemy"));
    EXPECT_EQ(raider.object->Layer(), engine::kEnemyPlayerLayer);
    EXPECT_EQ(raider.control->tTag, "Player");
    // The unit also keeps the place where it was set up.
    EXPECT_EQ(raider.control->keepPos, glm::vec3(5, 0, 0));
    EXPECT_EQ(attacker.control->tTag, "Enemy");
    // Its area blows strike the player's units around the point ahead, not the monsters.
    PlayerUnit own = Player({5, 0, 1});
    // This monster is 0.2 from the raider's target, well inside the radius of 2, so only its side
    // spares it.
    MonsterUnit monster = Monster({5, 0, 1.2f});
    Ready(own);
    Ready(monster);
    raider.control->curEnemy = own.object;
    draws.PushInt(99);
    raider.control->AttackCalculate();
    host->RunSeconds(0.5f);
    EXPECT_LT(own.stats->curHp, 1000);
    EXPECT_EQ(monster.stats->curHp, 1000);
}

TEST_F(PlayerControlTest, ActionTypeByPlayType) {
    struct Case {
        PlayerParams::PlayType play;
        float range;
        UnitFSM::ActionType action;
    };
    using P = PlayerParams::PlayType;
    using A = UnitFSM::ActionType;
    // The two Struct rows differ only in range: with reach the unit is an attacker, with none a
    // shielder.
    for (const Case& c : {Case{P::Dummy, 1, A::Dummy}, Case{P::Struct, 1, A::Attacker}, Case{P::Struct, 0, A::Shielder},
                          Case{P::Attack, 1, A::Attacker}, Case{P::None, 1, A::None}}) {
        attacker.stats->pType = c.play;
        attacker.stats->attackRange = c.range;
        attacker.control->SetActionType();
        EXPECT_EQ(attacker.control->aType, c.action) << static_cast<int>(c.play);
    }
    // Read after the whole table, so the value also has to survive the rows that follow the
    // dummy's.
    EXPECT_EQ(attacker.control->toughRate, 0);  // the dummy flinches at every hit
}

TEST_F(PlayerControlTest, RemovalBySpawnType) {
    using T = UnitSpawner::SpawnType;
    struct Case {
        T type;
        bool toSpawner;
        bool destroyed;
        int coresLost;
    };
    // The first four kinds are handed back to the spawner and stay alive. A dummy is destroyed
    // without a report, a tower costs a core, and an NPC does none of these.
    for (const Case& c : {Case{T::Player, true, false, 0}, Case{T::Companion, true, false, 0},
                          Case{T::Simple, true, false, 0}, Case{T::Servant, true, false, 0},
                          Case{T::Dummy, false, true, 0}, Case{T::Tower, false, false, 1},
                          Case{T::NPC, false, false, 0}}) {
        PlayerUnit u = Player({9, 0, 9});
        Ready(u);
        // A new spawner for each row starts with an empty record, so its size is the count for
        // this row alone.
        auto* spawner = engine::CreateObject("Spawner")->AddComponent<RecordingUnitSpawner>();
        u.control->SetRespawnObj(spawner->Owner(), c.type);
        const int cores = world->allCoreNum;
        engine::Ref<engine::SceneObject> alive = u.object;
        u.control->RemoveMe();
        host->RunFrame();
        EXPECT_EQ(spawner->removed.size(), c.toSpawner ? 1u : 0u) << static_cast<int>(c.type);
        EXPECT_EQ(!alive, c.destroyed) << static_cast<int>(c.type);
        EXPECT_EQ(cores - world->allCoreNum, c.coresLost) << static_cast<int>(c.type);
        if (alive) engine::DestroyNow(alive.Get());
    }
}

TEST_F(PlayerControlTest, WithoutASpawnerTheUnitIsDestroyed) {
    // With a spawner a companion would be handed back and live on, so it is the missing spawner
    // that leads to destruction here.
    attacker.control->SetRespawnObj(nullptr, UnitSpawner::SpawnType::Companion);
    engine::Ref<engine::SceneObject> alive = attacker.object;
    attacker.control->RemoveMe();
    host->RunFrame();
    EXPECT_FALSE(alive);
}

TEST_F(PlayerControlTest, OnlyTheEnemyPlayersUnitsDrop) {
    struct Case {
        bool enemyPlayer;
        UnitSpawner::SpawnType type;
        bool drops;
    };
    using T = UnitSpawner::SpawnType;
    // Both conditions are needed: the first row fails on the side, the last two on the kind.
    for (const Case& c : {Case{false, T::Companion, false}, Case{true, T::Companion, true}, Case{true, T::Simple, false},
                          Case{true, T::Servant, false}}) {
        items->drops.clear();
        const int removed = world->removeEnemyNum;
        attacker.stats->isEnemyPlayer = c.enemyPlayer;
        attacker.stats->unitId = 1101;
        attacker.control->spawnType = c.type;
        attacker.control->DropItem();
        EXPECT_EQ(items->drops, c.drops ? std::vector<std::string>{"rush 1101"} : std::vector<std::string>{});
        EXPECT_EQ(world->removeEnemyNum - removed, c.drops ? 1 : 0);
    }
}

TEST_F(PlayerControlTest, SpawnIdAndTheBattleStopCount) {
    // While this is set, each SetRespawnObj adds one to the battle stop count, so the three calls
    // below add 3.
    world->isCheckEndCount = true;
    const int before = world->allBattleStopNum;
    // 7 is neither of the ids assigned below, so it shows that a dummy keeps its id, while a tower
    // takes -1 and an NPC 0.
    attacker.control->spawnID = 7;
    attacker.control->SetRespawnObj(nullptr, UnitSpawner::SpawnType::Dummy);
    EXPECT_TRUE(attacker.control->isDummy);
    EXPECT_EQ(attacker.control->spawnID, 7);
    attacker.control->SetRespawnObj(nullptr, UnitSpawner::SpawnType::Tower);
    EXPECT_EQ(attacker.control->spawnID, -1);
    attacker.control->SetRespawnObj(nullptr, UnitSpawner::SpawnType::NPC);
    EXPECT_EQ(attacker.control->spawnID, 0);
    EXPECT_EQ(world->allBattleStopNum - before, 3);
    EXPECT_EQ(attacker.stats->isBattleStopStep, 1);
}

TEST_F(PlayerControlTest, EngagingAskTheTargetOnceAndIgnoresRepeats) {
    attacker.control->curEnemy = nullptr;
    // Set so that the engagement has something to clear.
    attacker.control->isReadyChase = true;
    attacker.control->AttackEnemy(victim.object, false);
    EXPECT_EQ(attacker.control->curEnemy.Get(), victim.object);
    EXPECT_EQ(attacker.control->curEnemyParams.Get(), victim.stats);
    EXPECT_FALSE(attacker.control->isReadyChase);
    EXPECT_TRUE(attacker.control->CheckStateMove());
    // A dead enemy is not engaged.
    MonsterUnit dead = Monster({0, 0, 3});
    Ready(dead);
    dead.stats->isDead = true;
    attacker.control->AttackEnemy(dead.object, false);
    EXPECT_EQ(attacker.control->curEnemy.Get(), victim.object);
    // The refused call leaves the old enemy in place but not its parameters, so code that reads
    // curEnemyParams must allow for null even while curEnemy is set.
    EXPECT_EQ(attacker.control->curEnemyParams.Get(), nullptr);
}

TEST_F(PlayerControlTest, ADeadTargetAtTheHitFrameIsDropped) {
    victim.stats->isDead = true;
    // No critical roll is queued, because the dead target is dropped before the strike begins.
    attacker.control->AttackCalculate();
    EXPECT_FALSE(attacker.control->curEnemy);
    EXPECT_EQ(Taken(), 0);
}

}  // namespace
}  // namespace unittest
