// Hit-point and death triggers, heals, the death of a unit, its removal and revival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/World.h"
#include "skills/ExplodeShatter.h"
#include "skills/SkillHandler.h"
#include "tests/units/LoadoutFixture.h"
#include "units/ConditionHandler.h"

namespace unittest {
namespace {

// The helpers bring a unit to exact hit points or force its death, so a test reads the outcome
// from numbers it wrote itself. Slots go through ReadySkillAction first and a reset or re-entry
// second.
class UnitLifeTest : public LoadoutFixture {
protected:
    // A shield slot of kind 3 shows when it ran: it leaves its power on the stats.
    template <class F>
    static SkillHandler* ShieldSlot(F& f, SkillUse use, float rate, float power) {
        auto* s = f.object->template AddComponent<SkillHandler>();
        s->sType = SkillType::Shield;
        s->sUse = use;
        s->subIndex = 3;
        s->rate = rate;
        s->power = power;
        f.stats->ReadySkillAction(s);
        return s;
    }
    template <class F>
    static void HitTo(F& f, int32_t hp) {
        // Writing curHp skips the damage path; UpdateAfterReceiveAttack then reacts to the share
        // of maxHp that is left, for example 40 of 100 as 0.4.
        f.stats->curHp = hp;
        f.stats->UpdateAfterReceiveAttack();
    }
    template <class F>
    static void Kill(F& f) {
        // No attacker is given and curHp is not touched here, so unlike HitTo this death comes in
        // as a received attack.
        f.stats->SetEnemyAttack(CharacterParams::kForceKillDamage, CharacterParams::kSilentKillStatus, nullptr);
    }
    MonsterUnit Foe() {
        MonsterUnit m = Monster();
        m.control->uType = UnitFSM::UnitType::Monster;
        return m;
    }
    // An inactive shatter copy that bursts and goes half a second after it plays.
    static engine::SceneObject* ShatterTemplate() {
        engine::SceneObject* shatter = engine::CreateObject("Shatter");
        auto* reaction = shatter->AddComponent<ExplodeShatter>();
        reaction->rType = ExplodeShatter::ReactionType::Motion;
        reaction->destroyDelay = 0.5f;
        shatter->SetActive(false);
        return shatter;
    }
    static int StateOf(const UnitFSM& u) { return u.stateHandler->GetCurrentStateId(); }
    static int Dead() { return static_cast<int>(UnitFSM::State::Dead); }
};

TEST_F(UnitLifeTest, HitPointTriggersFireOnceEachBelowTheirShare) {
    PlayerUnit p = Player();
    p.stats->maxHp = 100;
    ShieldSlot(p, SkillUse::OnceLive, 0.5f, 0.5f);
    ShieldSlot(p, SkillUse::OnceLive, 0.3f, 0.3f);
    p.stats->ResetSkillAction();
    // Exactly half is not below half.
    HitTo(p, 50);
    EXPECT_FLOAT_EQ(p.stats->shieldPower, 0.0f);
    // 0.4 is below 0.5 but not below 0.3, so only the first slot fires and its entry turns to None
    // while the second keeps OnceLive.
    HitTo(p, 40);
    EXPECT_FLOAT_EQ(p.stats->shieldPower, 0.5f);
    EXPECT_EQ(p.stats->skUses, (std::vector<SkillUse>{SkillUse::None, SkillUse::OnceLive}));
    HitTo(p, 20);
    EXPECT_FLOAT_EQ(p.stats->shieldPower, 0.3f);
    // The shield is wiped by hand so that a second firing at 10, which is below both shares, would
    // show up as a non-zero power.
    p.stats->shieldPower = 0.0f;
    HitTo(p, 10);
    EXPECT_FLOAT_EQ(p.stats->shieldPower, 0.0f);
}

TEST_F(UnitLifeTest, DeathSkillsRunBeforeTheDeathEventAndLiveSkillsDoNot) {
    PlayerUnit p = Player();
    // At 0 hit points the unit is also below this slot's 0.9 share, so only its death keeps the
    // live slot from firing.
    ShieldSlot(p, SkillUse::OnceLive, 0.9f, 0.2f);
    ShieldSlot(p, SkillUse::OnceDead, 0.0f, 0.7f);
    p.stats->ResetSkillAction();
    // Starts at -1, a value no slot sets, so a listener that never ran cannot be mistaken for one
    // that saw 0.
    float seen = -1.0f;
    p.stats->deadEvent.AddListener([&] { seen = p.stats->shieldPower; });
    HitTo(p, 0);
    EXPECT_FLOAT_EQ(seen, 0.7f);
    EXPECT_TRUE(p.stats->isDead);
    EXPECT_EQ(p.stats->skUses, (std::vector<SkillUse>{SkillUse::OnceLive, SkillUse::None}));
}

TEST_F(UnitLifeTest, ALockedUnitsTriggersAreSpentWithoutActing) {
    PlayerUnit p = Player();
    p.stats->maxHp = 100;
    ShieldSlot(p, SkillUse::OnceLive, 0.5f, 0.5f);
    auto* dash = p.object->AddComponent<SkillHandler>();
    dash->sType = SkillType::Dash;
    dash->sUse = SkillUse::OnceDistance;
    p.stats->ReadySkillAction(dash);
    p.stats->ResetSkillAction();
    p.stats->SetSkillLock();
    // 10 of 100 is below the 0.5 share, so the slot's moment has come: it turns to None although
    // no shield is set.
    HitTo(p, 10);
    EXPECT_FLOAT_EQ(p.stats->shieldPower, 0.0f);
    p.stats->sightRange = 10.0f;
    // 5 lies between 2.5 and 10, where the next test has a dash fire, so the lock alone holds it
    // back. Unlike the hit-point slot, the distance slot is not spent and keeps OnceDistance.
    p.stats->UpdateRecieveDistance(5.0f);
    EXPECT_EQ(p.stats->skUses, (std::vector<SkillUse>{SkillUse::None, SkillUse::OnceDistance}));
    EXPECT_FALSE(p.control->isDash);
}

TEST_F(UnitLifeTest, DistanceTriggersFireWithinTheirBands) {
    struct Case {
        SkillType type;
        float distance;
        bool fires;
    };
    // The values sit on both sides of the limits. A dash still fails at 2.0, a little beyond the
    // attack range, and must start below the sight range of 10. TeleportDash fires below the
    // slot's range of 3, and SpawnCheckDistance below the attack range of 1.5; the upper limits
    // themselves do not fire.
    const Case cases[] = {
        {SkillType::Dash, 2.0f, false}, {SkillType::Dash, 2.5f, true}, {SkillType::Dash, 10.0f, false},
        {SkillType::TeleportDash, 2.9f, true}, {SkillType::TeleportDash, 3.0f, false},
        {SkillType::SpawnCheckDistance, 1.4f, true}, {SkillType::SpawnCheckDistance, 1.5f, false},
    };
    for (const Case& c : cases) {
        PlayerUnit p = Player();
        p.stats->sightRange = 10.0f;  // attack range 1.5
        auto* s = p.object->AddComponent<SkillHandler>();
        s->sType = c.type;
        s->sUse = SkillUse::OnceDistance;
        s->range = 3.0f;
        p.stats->ReadySkillAction(s);
        p.stats->ResetSkillAction();
        p.stats->UpdateRecieveDistance(c.distance);
        EXPECT_EQ(p.stats->skUses[0] == SkillUse::None, c.fires) << static_cast<int>(c.type) << " " << c.distance;
        EXPECT_EQ(p.control->isDash, c.fires && c.type == SkillType::Dash) << c.distance;
    }
}

TEST_F(UnitLifeTest, HealsAreCappedReportedAndNeverNegative) {
    PlayerUnit p = Player();
    p.stats->curHp = 990;  // of 1000
    // 990 + 50 would be 1040, so the cap at the maximum cuts the heal to 10.
    p.stats->SetHeal(50);
    EXPECT_EQ(p.stats->curHp, 1000);
    // At full hit points nothing more is healed or shown.
    p.stats->SetHeal(50);
    EXPECT_EQ(p.stats->curHp, 1000);

    // A heal blessing below -1 never takes hit points away.
    p.stats->curHp = 500;
    // The heal is scaled by 1 plus this value: 1 - 1.5 = -0.5 would turn a heal of 100 into -50,
    // and it is held at 0 instead.
    p.stats->SetAddHealPower(-1.5f);
    p.stats->SetHeal(100);
    EXPECT_EQ(p.stats->curHp, 500);
    // The new value replaces the old one: 100 × 1.5 = 150 takes 500 to 650. Added to the earlier
    // -1.5 it would leave a factor of 0 and no heal.
    p.stats->SetAddHealPower(0.5f);
    p.stats->SetHeal(100);
    EXPECT_EQ(p.stats->curHp, 650);

    p.stats->setType = 8;
    p.stats->SetHeal(100);
    EXPECT_EQ(p.stats->curHp, 650);
}

TEST_F(UnitLifeTest, HealFormulas) {
    PlayerUnit p = Player();
    p.stats->forcePower = 200;
    p.stats->curHp = 100;
    p.stats->HealCalculate(0.35f);
    EXPECT_EQ(p.stats->curHp, 170);
    // The 50 gained equals 5 percent of the 1000 maximum; 5 percent of forcePower would be 10.
    p.stats->ExtraHealCalculate(5);
    EXPECT_EQ(p.stats->curHp, 220);
}

TEST_F(UnitLifeTest, ReviveSlotRevivesAsOftenAsItsCount) {
    MonsterUnit m = Foe();
    m.object->AddComponent<ConditionHandler>();
    Ready(m);
    auto* revive = m.object->AddComponent<SkillHandler>();
    revive->sType = SkillType::Revive;
    revive->sUse = SkillUse::OnceDead;
    revive->count = 2;
    revive->power = 0.5f;
    revive->duration = 3.0f;
    m.stats->ReadySkillAction(revive);
    // Entering the world again loads the slot's count into reviveCount, which the deaths below
    // then use up.
    m.control->AddToWorldAgain();
    ASSERT_EQ(m.stats->reviveCount, 2);
    for (int round = 0; round < 2; ++round) {
        Kill(m);
        ASSERT_TRUE(m.control->isReviveLock) << round;
        EXPECT_EQ(StateOf(*m.control), Dead());
        // Called directly, so no time has to run. Hit points come back as power × maximum, 0.5 ×
        // 1000 = 500, in both rounds.
        m.control->RunRevive();
        EXPECT_FALSE(m.stats->isDead) << round;
        EXPECT_EQ(m.stats->curHp, 500) << round;
        EXPECT_EQ(StateOf(*m.control), static_cast<int>(UnitFSM::State::Idle));
    }
    EXPECT_EQ(m.stats->reviveCount, 0);
    EXPECT_EQ(m.stats->skUses[0], SkillUse::None);
    // A revive-locked monster dropped nothing.
    EXPECT_TRUE(items->drops.empty());
}

TEST_F(UnitLifeTest, ADeadMonsterDropsItsLootAndIsRemovedAfterTheDelay) {
    MonsterUnit m = Foe();
    m.stats->index = 2001;
    m.stats->dropStep = 2;
    engine::SceneObject* spawnerObject = engine::CreateObject("Spawner");
    auto* spawner = spawnerObject->AddComponent<RecordingSpawner>();
    m.control->SetRespawnObj(spawnerObject, 7, Spawner::SpawnType::Point);
    Ready(m);
    Kill(m);
    // The loot falls within the kill itself, before any frame runs. Removal waits 2 s, so 1.9 s
    // shows nothing and 2.1 s hands the spawner the number 7 given above.
    EXPECT_EQ(items->drops, std::vector<std::string>{"item 2001/2"});
    EXPECT_EQ(StateOf(*m.control), Dead());
    host->RunSeconds(1.9f);
    EXPECT_TRUE(spawner->removed.empty());
    host->RunSeconds(0.2f);
    EXPECT_EQ(spawner->removed, std::vector<int32_t>{7});
}

// The scenes' clearing leaves the unit as it is and only deactivates it after its delay.
TEST_F(UnitLifeTest, ClearingTheWorldDeactivatesAUnitAfterItsDelay) {
    MonsterUnit m = Foe();
    Ready(m);
    m.control->deadDelay = 0.5f;
    // A default id would mean that no routine was started, and the unit would then still be active
    // at 0.4 s for the wrong reason.
    EXPECT_NE(m.control->StartRoutine("ClearWorld"), engine::RoutineId{});
    host->RunSeconds(0.4f);
    EXPECT_TRUE(m.object->ActiveSelf());
    host->RunSeconds(0.2f);
    EXPECT_FALSE(m.object->ActiveSelf());
    EXPECT_FALSE(m.stats->isDead);
}

// A death explosion hits the units around the body; a bomb, which blows as it enters,
// three times as hard.
TEST_F(UnitLifeTest, DeathExplosionsHitAroundTheBodyAndABombTriples) {
    int32_t taken[2] = {0, 0};
    const SkillType kinds[2] = {SkillType::Explosion, SkillType::Bomb};
    for (int i = 0; i < 2; ++i) {
        // The rounds stand 20 apart, far beyond the blast range of 3, so neither blast reaches the
        // other round's units.
        const float x = 20.0f * static_cast<float>(i);
        MonsterUnit m = Foe();
        m.object->SetPosition({x, 0, 0});
        m.stats->forcePower = 100;
        PlayerUnit near = Player({x + 1.0f, 0, 0});
        Ready(m);
        Ready(near);
        auto* s = m.object->AddComponent<SkillHandler>();
        s->sType = kinds[i];
        s->sUse = SkillUse::OnceDead;
        s->count = 1;
        s->range = 3.0f;
        s->power = 0.2f;
        m.stats->ReadySkillAction(s);
        m.stats->ResetSkillAction();
        // A bomb goes off in the reset above, so the kill is needed just for the unit still alive.
        if (!m.stats->isDead) Kill(m);
        host->RunFrame();
        taken[i] = near.stats->maxHp - near.stats->curHp;
    }
    // Checked first, because two blasts that did nothing would also satisfy 0 = 3 × 0.
    EXPECT_GT(taken[0], 0);
    EXPECT_EQ(taken[1], 3 * taken[0]);
}

TEST_F(UnitLifeTest, ABossSlowsTheGameUntilItIsRemovedOrRevived) {
    MonsterUnit boss = Foe();
    boss.stats->isBoss = true;
    Ready(boss);
    Kill(boss);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    // The 2 s removal delay runs in slowed time.
    host->RunSeconds(9.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    host->RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    MonsterUnit again = Foe();
    again.stats->isBoss = true;
    Ready(again);
    again.control->SetRevieParam(0);
    Kill(again);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    again.control->RunRevive();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(UnitLifeTest, AShatteringUnitIsReplacedAtOnceAndNeverLiesDead) {
    MonsterUnit m = Foe();
    // The pieces go once their reaction has played, so a copy left in place never played.
    engine::SceneObject* shatter = ShatterTemplate();
    Ready(m);
    m.control->destructObj = shatter;  // as its template gives it after the first frame
    // A Ref turns false once its object is destroyed, while the plain pointer m.object would be
    // left dangling after the next frame.
    engine::Ref<engine::SceneObject> unit(m.object);
    Kill(m);
    EXPECT_NE(StateOf(*m.control), Dead());
    host->RunFrame();
    EXPECT_FALSE(unit);
    const std::vector<ExplodeShatter*> copies = engine::FindObjectsOfType<ExplodeShatter>();
    // One copy and not two: the inactive template is not found. The ASSERT keeps front() from
    // being called on an empty list.
    ASSERT_EQ(copies.size(), 1u);
    engine::Ref<engine::SceneObject> pieces(copies.front()->Owner());
    host->RunSeconds(0.6f);
    EXPECT_FALSE(pieces);
}

TEST_F(UnitLifeTest, AShatteringCoreStillLeavesTheCoreCount) {
    MonsterUnit m = Foe();
    engine::SceneObject* shatter = ShatterTemplate();
    Ready(m);
    m.control->SetRespawnObj(nullptr, -1, Spawner::SpawnType::Point);
    m.control->destructObj = shatter;
    engine::SceneObject* otherCore = engine::CreateObject("OtherCore");
    world->AddCoreSum(m.object);
    world->AddCoreSum(otherCore);
    Kill(m);
    // Counted out at once: with the other core gone too, the battle is won.
    EXPECT_EQ(world->allCoreNum, 1);
    ASSERT_EQ(world->coreTargets.size(), 1u);
    EXPECT_EQ(world->coreTargets.front().Get(), otherCore);
}

TEST_F(UnitLifeTest, ReEntryResetsTheLocksAndShowsTheUnit) {
    MonsterUnit m = Foe();
    Ready(m);
    // The flags checked below as false are first set to true and the object is hidden, so those
    // checks can pass only if AddToWorldAgain changed them.
    m.control->isLock = true;
    m.control->lockMove = true;
    m.control->isForceDeadLock = true;
    m.control->isGhost = true;
    m.object->SetActive(false);
    m.control->AddToWorldAgain();
    EXPECT_FALSE(m.control->isLock);
    EXPECT_FALSE(m.control->lockMove);
    EXPECT_FALSE(m.control->isForceDeadLock);
    EXPECT_FALSE(m.control->isGhost);
    EXPECT_TRUE(m.control->isReadyChase);
    EXPECT_TRUE(m.object->ActiveSelf());
}

}  // namespace
}  // namespace unittest
