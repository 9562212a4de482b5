// The executor's rush legs and death explosion on a small battlefield, the looping
// actors' bookkeeping, and servant summoning through one reused spawner.
#include <gtest/gtest.h>

#include "skills/BulletAction.h"
#include "skills/SpawnServant.h"
#include "stage/SpawnerKinds.h"
#include "stage/UnitSpawnerKinds.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {
namespace {

// An executor that counts the on-hit conditions it applies.
class CountingExecutor : public SkillDefault {
public:
    // Stands in for the condition step without applying anything, so an effect seen on a victim in
    // these tests comes from elsewhere in the explosion. A knockRange of -1 means that no call was
    // made or that the damage carried no condition record.
    void SetPassiveAction(engine::SceneObject* target, const DamageData& dd) override {
        passives.push_back(target);
        knockRange = dd.cData ? dd.cData->knockRange : -1.0f;
    }
    std::vector<engine::SceneObject*> passives;
    float knockRange = -1.0f;
};

class SkillRushTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        RegisterStageTypes();
    }
    // A player-side unit that a blow can move.
    Fighter Knockable(glm::vec3 at) {
        Fighter f = Unit("Player", at);
        f.stats->moveSpeed = 2.0f;
        f.fsm->LoadStatus();
        return f;
    }
    // A player-side rusher at the origin with capsule radius 0.5 and the given attack.
    Fighter Rusher(int32_t atk) {
        Fighter a = Unit("Player", {0, 0, 0}, UnitFSM::UnitType::Player);
        a.object->GetComponent<engine::CapsuleCollider>()->radius = 0.5f;
        a.stats->atkPower = atk;
        a.stats->atkCount = 1;
        a.skill = a.object->AddComponent<SkillDefault>();
        host->RunFrame();
        a.skill->Init(UnitFSM::UnitType::Player);
        return a;
    }
    // A monster whose death blows up around a point, `blows` passes per explosion.
    CountingExecutor* Bomber(int32_t blows) {
        Fighter a = Unit("Enemy", {0, 0, 0});
        a.stats->atkCount = blows;
        auto* executor = a.object->AddComponent<CountingExecutor>();
        host->RunFrame();
        executor->Init(UnitFSM::UnitType::Monster);
        return executor;
    }
    // The condition record is made even for a count of 0, so that case tests an empty condition
    // and not a null one.
    static DamageData Blast(int32_t power, float range, int32_t condCount) {
        DamageData dd;
        dd.atkPower = power;
        dd.impRange = range;
        dd.cData = std::make_shared<ConditionData>();
        dd.cData->count = condCount;
        dd.cData->rate = 100;
        return dd;
    }
};

// The roll is halved as an integer and raised to at least one: 7 gives 3, and 1 gives 0, which
// becomes 1. The two enemies stand 0.05 on either side of the 0.9 reach, and the ally stands well
// inside it, so its side alone spares it.
TEST_F(SkillRushTest, RushHitsHalfTheRollAtLeastOneInTheCapsuleReach) {
    struct Case {
        int32_t atk, perHit;
    };
    for (const Case& c : {Case{7, 3}, Case{1, 1}}) {
        Fighter a = Rusher(c.atk);
        // Reach 1.2 x 0.5 = 0.6 plus the victims' own radius 0.3.
        Fighter inReach = Unit("Enemy", {0.85f, 0, 0});
        Fighter beyond = Unit("Enemy", {0, 0, 0.95f});
        Fighter ally = Unit("Player", {0, 0, 0.5f});
        host->RunFrame();
        // The first hit lands inside this call, before a frame runs. The 0.36 s that follow cover
        // one 0.35 s interval, hence twice the damage.
        a.skill->PlayRushAttack();
        EXPECT_TRUE(a.skill->isRush);
        EXPECT_EQ(a.skill->hitStatus, 21);  // a player's even hit
        EXPECT_EQ(Lost(inReach), c.perHit) << c.atk;
        host->RunSeconds(0.36f);
        EXPECT_EQ(Lost(inReach), 2 * c.perHit) << c.atk;
        EXPECT_EQ(Lost(beyond), 0);
        EXPECT_EQ(Lost(ally), 0);
        a.skill->StopRushAttack();
        host->RunSeconds(1.0f);
        EXPECT_EQ(Lost(inReach), 2 * c.perHit) << c.atk;
        // Gone at once, so that the next case's units, placed at the same spots, do not share the
        // field with these.
        engine::DestroyNow(a.object);
        engine::DestroyNow(inReach.object);
        engine::DestroyNow(beyond.object);
        engine::DestroyNow(ally.object);
    }
}

TEST_F(SkillRushTest, EveryLegAddsARoutineUntilTheRushEnds) {
    Fighter a = Rusher(7);
    Fighter victim = Unit("Enemy", {0.5f, 0, 0});
    Fighter strong = Unit("Enemy", {-0.5f, 0, 0});
    strong.stats->setType = 4;
    // The 0.5 is a bonus on top of the normal hit for victims whose setType matches the 4 given
    // here; the other victim keeps 3 a hit.
    a.skill->SetStrongType(4, 0.5f);
    host->RunFrame();
    // Three legs 0.1 s apart: in the third leg three routines hit every 0.35 s.
    for (int leg = 0; leg < 3; ++leg) {
        // A call during a rush hits at once and starts another routine beside those running. The
        // hits fall at about 0, 0.1 and 0.2 s, and the check comes at 0.3 s, before the first
        // routine's second hit at 0.35 s.
        a.skill->PlayRushAttack();
        host->RunSeconds(0.1f);
    }
    EXPECT_EQ(Lost(victim), 3 * 3);
    EXPECT_EQ(Lost(strong), 3 * 5);  // ceil(1.5 x 3)
    // From 0.3 to 0.65 s the three routines hit once more each, at about 0.35, 0.45 and 0.55 s;
    // the next hit would come at 0.7 s.
    host->RunSeconds(0.35f);
    EXPECT_EQ(Lost(victim), 6 * 3);
    a.skill->StopRushAttack();
    host->RunSeconds(1.0f);
    EXPECT_EQ(Lost(victim), 6 * 3);
}

TEST_F(SkillRushTest, RushOfADeadOrHiddenUnitStops) {
    Fighter a = Rusher(7);
    Fighter victim = Unit("Enemy", {0.5f, 0, 0});
    host->RunFrame();
    a.skill->PlayRushAttack();
    EXPECT_EQ(Lost(victim), 3);
    // Death takes effect at the routine's next turn: the hit due at 0.35 s does no damage, and
    // isRush is cleared without a StopRushAttack call.
    a.stats->isDead = true;
    host->RunSeconds(0.5f);
    EXPECT_EQ(Lost(victim), 3);
    EXPECT_FALSE(a.skill->isRush);

    // Alive again, so that the inactive object is the one reason for the refusal. No frame runs
    // after the call, which shows that the immediate first hit is withheld too.
    a.stats->isDead = false;
    a.object->SetActive(false);
    a.skill->PlayRushAttack();
    EXPECT_FALSE(a.skill->isRush);
    EXPECT_EQ(Lost(victim), 3);
}

TEST_F(SkillRushTest, ExplosionSharesThePowerByCountAndConditionsOnlyTheFirstPass) {
    CountingExecutor* bomber = Bomber(2);
    Fighter near = Unit("Player", {1, 0, 0});
    Fighter knockable = Knockable({0, 0, 1});
    Fighter far = Unit("Player", {4, 0, 0});
    Fighter sameSide = Unit("Enemy", {0, 0, -1});
    host->RunFrame();
    bomber->PlayExplosionAttack({0, 0, 0}, 4, Blast(30, 1.5f, 1));
    // 30 / 4 = 7, not divided by the blows.
    EXPECT_EQ(Lost(near), 7);
    // The counting override applies nothing, so this knockback comes from the explosion itself and
    // not from the condition.
    EXPECT_EQ(knockable.fsm->curUnconType, UnitFSM::UnControlType::Knockback);
    EXPECT_EQ(bomber->passives.size(), 2u);
    EXPECT_FLOAT_EQ(bomber->knockRange, 1.5f);
    host->RunSeconds(0.16f);
    EXPECT_EQ(Lost(near), 14);
    // Still the two entries of the first pass, one for near and one for knockable, though the
    // second pass has dealt its 7.
    EXPECT_EQ(bomber->passives.size(), 2u);
    host->RunSeconds(1.0f);
    EXPECT_EQ(Lost(near), 14);
    EXPECT_EQ(Lost(far), 0);
    EXPECT_EQ(Lost(sameSide), 0);
}

TEST_F(SkillRushTest, ExplosionWithoutConditionStillKnocksBack) {
    CountingExecutor* bomber = Bomber(1);
    Fighter knockable = Knockable({0, 0, 1});
    host->RunFrame();
    // A count of 0 in the condition record skips SetPassiveAction, while the damage of 5 / 1 = 5
    // and the knockback go ahead.
    bomber->PlayExplosionAttack({0, 0, 0}, 1, Blast(5, 1.5f, 0));
    EXPECT_TRUE(bomber->passives.empty());
    EXPECT_EQ(knockable.fsm->curUnconType, UnitFSM::UnControlType::Knockback);
    EXPECT_EQ(Lost(knockable), 5);
}

TEST_F(SkillRushTest, ExplosionIsRefusedWhenHiddenOrOfNoCount) {
    CountingExecutor* bomber = Bomber(1);
    Fighter near = Unit("Player", {1, 0, 0});
    host->RunFrame();
    // The count divides the power, so 0 has to be turned away before the share is worked out. The
    // victim at distance 1 is inside the range of 2, so distance does not explain its zero loss.
    bomber->PlayExplosionAttack({0, 0, 0}, 0, Blast(30, 2.0f, 0));
    EXPECT_TRUE(capture.Contains("explosion of count 0 skipped"));
    bomber->Owner()->SetActive(false);
    bomber->PlayExplosionAttack({0, 0, 0}, 1, Blast(30, 2.0f, 0));
    host->RunSeconds(0.5f);
    EXPECT_EQ(Lost(near), 0);
}

TEST_F(SkillRushTest, LoopActorsEndWithTheUnit) {
    Fighter a = Rusher(1);
    const auto actor = [](const char* name) {
        engine::SceneObject* o = engine::CreateObject(name);
        return o->AddComponent<BulletAction>();
    };
    BulletAction* firstProtect = actor("protectA");
    BulletAction* protect = actor("protectB");
    BulletAction* buff = actor("buff");
    BulletAction* removed = actor("removed");
    a.skill->AddLoopActor(firstProtect->Owner(), false);
    a.skill->AddLoopActor(protect->Owner(), false);
    // A new protect actor ends the one before.
    EXPECT_FLOAT_EQ(firstProtect->duTime, 0.0f);
    EXPECT_EQ(a.skill->loopProtect.Get(), protect->Owner());
    a.skill->AddLoopActor(buff->Owner(), true);
    a.skill->AddLoopActor(removed->Owner(), true);
    // Removal forgets the actor without touching its duTime, so AllLoopStop below no longer
    // reaches it and it keeps its time.
    a.skill->RemoveLoopActor(removed->Owner());
    EXPECT_EQ(a.skill->loopBuffs.size(), 1u);
    a.skill->AllLoopStop();
    EXPECT_FLOAT_EQ(protect->duTime, 0.0f);
    EXPECT_FLOAT_EQ(buff->duTime, 0.0f);
    EXPECT_GT(removed->duTime, 0.0f);
    // AllLoopStop ends the actors by zeroing duTime but leaves the list as it was; RemoveLoopActor
    // is what takes an entry out.
    EXPECT_EQ(a.skill->loopBuffs.size(), 1u);
    a.skill->RemoveLoopActor(protect->Owner());
    EXPECT_EQ(a.skill->loopProtect.Get(), nullptr);
}

TEST_F(SkillRushTest, MonsterSummonerMakesOneServantSpawner) {
    Fighter summoner = Unit("Enemy", {2, 0, 3});
    auto* servants = summoner.object->AddComponent<SpawnServant>();
    servants->Init(7001, 8, 1, 4, 1.7f, true, false);
    servants->RunSpawn(3, 2);
    // Reuses the spawner of the first call instead of making a second one; the level 3 and rank 2
    // of that first call stay as well.
    servants->RunSpawn(5, 4);
    ASSERT_EQ(summoner.object->ChildCount(), 1);
    engine::SceneObject* made = summoner.object->Child(0);
    EXPECT_EQ(servants->spawner.Get(), made);
    EXPECT_EQ(made->Position(), glm::vec3(2, 0, 3));
    const auto* spawner = made->GetComponent<ServantSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->monsterIndexs, std::vector<int32_t>{7001});
    // A monster spawner gets the cap of 8 as its number, where the unit spawner in the next test
    // gets 4. The jump distance is twice the radius: 2 x 1.7 = 3.4.
    EXPECT_EQ(spawner->spawnNumber, 8);
    EXPECT_FLOAT_EQ(spawner->jumpStartDist, 3.4f);
    EXPECT_EQ(servants->spawnLv, 3);
    EXPECT_EQ(servants->spawnRank, 2);
}

TEST_F(SkillRushTest, UnitSummonerKeepsTheFirstLevelAndRank) {
    Fighter summoner = Unit("Enemy", {0, 0, 0}, UnitFSM::UnitType::Companion);
    auto* servants = summoner.object->AddComponent<SpawnServant>();
    servants->Init(2001, 8, 1, 4, 1.7f, false, true);
    servants->RunSpawn(3, 2);
    // A level-up and a rank-up later: the servants keep what the first summon had.
    servants->RunSpawn(6, 5);
    ASSERT_EQ(summoner.object->ChildCount(), 1);
    const auto* spawner = summoner.object->Child(0)->GetComponent<ServantUnitSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->bEnemy);
    EXPECT_EQ(spawner->spawnCap, 8);
    EXPECT_EQ(spawner->spawnNumber, 4);
    EXPECT_EQ(spawner->simpleLev, 3);
    EXPECT_EQ(spawner->compRank, 2);
    EXPECT_FLOAT_EQ(spawner->simpleRadius, 1.7f);
    EXPECT_EQ(spawner->compUnit, 2001);
}

}  // namespace
}  // namespace skilltest
