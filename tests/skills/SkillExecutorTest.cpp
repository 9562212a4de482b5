// The executor's hit routines on a small battlefield: the damage split, misses, the
// forced step, the strong-type bonus, the area radii and the on-hit passive actions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "tests/skills/ExecutorFixture.h"
#include "tests/ui/NumberPool.h"
#include "ui/NumbersRenderer.h"

namespace skilltest {
namespace {

using A = SkillHandler::ReturnAction;

// Runs attacks through the real executor and reads the health lost. A test places its fighters,
// runs a frame, stores the power with Launch, starts the hit with PlayDefaultAttack and lets a
// second pass so that the later blows land too. Random rolls are queued in `draws` beforehand, so
// they must be pushed in the order the attack uses them.
class SkillExecutorTest : public ExecutorFixture {
protected:
    // Gives the executor a launch of `power` at the target, as the unit's hit frame does.
    static void Launch(Fighter& a, engine::SceneObject* target, int32_t power) {
        // The power travels this way, through SetDefaultAttack; the DamageData later passed to
        // PlayDefaultAttack mostly holds defaults or just a condition.
        DamageData dd;
        dd.atkPower = power;
        a.skill->SetDefaultAttack(target, 1.0f, dd);
    }
    // Builds damage that carries only a condition. `rate` is its chance in points, which the
    // forced step can raise. The record sits behind a shared pointer, so what the executor writes
    // into it can be read back through the caller's own DamageData.
    static DamageData Condition(A type, float power, int32_t count, int32_t rate) {
        DamageData dd;
        dd.buffStep = -1;
        dd.cData = std::make_shared<ConditionData>();
        dd.cData->addType = type;
        dd.cData->power = power;
        dd.cData->count = count;
        dd.cData->rate = rate;
        dd.cData->duration = 3.0f;
        return dd;
    }
    // The colours of the numbers showing now.
    std::vector<glm::vec4> ShownColours() const {
        std::vector<glm::vec4> out;
        // The pool may hold empty slots and idle blocks; only active ones are showing.
        for (const auto& b : numbers->dBlocks) {
            if (b && b->ActiveSelf()) out.push_back(b->GetComponent<NumbersRenderer>()->blockC);
        }
        return out;
    }
    // Asks a throwaway renderer for the colour of a status code, so the tests compare against the
    // renderer itself and hold no colour values. The object is destroyed at once and cannot be
    // taken for a shown number.
    static glm::vec4 ColourOf(int32_t status) {
        engine::SceneObject* o = engine::CreateObject("reference");
        auto* n = o->AddComponent<NumbersRenderer>();
        n->Init({0, 0, 0}, 0, status);
        const glm::vec4 c = n->blockC;
        engine::DestroyNow(o);
        return c;
    }

    // Null until a test makes the pool; ShownColours reads through it, so the pool has to come
    // first.
    ObjectManager* numbers = nullptr;
};

TEST_F(SkillExecutorTest, PerHitDamageIsSplitOverTheLaunchAndTheBlows) {
    struct Case {
        int32_t power, actors, blows, lost;
    };
    // Power is divided by the actors and then by the blows, dropping fractions: 10 / 3 / 2 gives 1
    // a blow, so two blows take 2. Power 1 would give 0, but a blow takes at least 1, so it also
    // costs 2. With no actors or no blows nothing is dealt, and neither zero may end in a
    // division.
    for (const Case& c : {Case{10, 3, 2, 2}, Case{1, 3, 2, 2}, Case{100, 1, 2, 100}, Case{100, 0, 2, 0},
                          Case{100, 2, 0, 0}}) {
        Fighter a = Attacker();
        Fighter t = Unit("Enemy", {3, 0, 0});
        host->RunFrame();
        a.skill->dmgCount = c.blows;
        Launch(a, t.object, c.power);
        a.skill->PlayDefaultAttack(c.actors, t.object, DamageData{});
        host->RunSeconds(1.0f);
        EXPECT_EQ(Lost(t), c.lost) << c.power << "/" << c.actors << "/" << c.blows;
    }
}

TEST_F(SkillExecutorTest, MissesShowTheSidesMissCodeWithoutPausing) {
    numbers = uitest::MakeNumberPool(8);
    struct Case {
        UnitFSM::UnitType side;
        const char* victimTag;
        int32_t status;
    };
    for (const Case& c : {Case{UnitFSM::UnitType::Player, "Enemy", -11}, Case{UnitFSM::UnitType::Monster, "Player", -10}}) {
        host->RunSeconds(1.5f);  // earlier numbers run out
        Fighter a = Attacker(c.side);
        a.stats->missRate = 100;
        Fighter t = Unit(c.victimTag, {3, 0, 0});
        host->RunFrame();
        Launch(a, t.object, 100);
        // One roll for each of the two blows, from both ends of the range: with a miss rate of 100
        // even 99 has to miss.
        draws.PushInt(99);
        draws.PushInt(0);
        a.skill->PlayDefaultAttack(1, t.object, DamageData{});
        // Both blows missed in the frame of the hit.
        EXPECT_EQ(ShownColours(), std::vector<glm::vec4>(2, ColourOf(c.status))) << c.status;
        // The colours were read before any time passed. This second gives a blow that was wrongly
        // delayed the chance to show up as lost health.
        host->RunSeconds(1.0f);
        EXPECT_EQ(Lost(t), 0);
    }
    // Without this the check above would prove nothing, as equal colours would match either side's
    // code.
    EXPECT_NE(ColourOf(-11), ColourOf(-10));
}

TEST_F(SkillExecutorTest, ForcedStepScalesTheNextAttackFromItsFirstLandedHit) {
    struct Case {
        int32_t draw;
        bool conditioned;
    };
    // Chance 0 plus the 60 points of the forced step.
    for (const Case& c : {Case{59, true}, Case{60, false}}) {
        Fighter a = Attacker();
        Fighter t = Unit("Enemy", {3, 0, 0});
        host->RunFrame();
        a.stats->forceConditionStep = 2;
        Launch(a, t.object, 30);
        // The roll has to be below the chance: 59 lands against 60 points, 60 does not. The
        // doubled damage does not depend on it, so both cases lose 60.
        draws.PushInt(c.draw);
        a.skill->PlayDefaultAttack(1, t.object, Condition(A::Stun, 2.0f, 1, 0));
        host->RunSeconds(1.0f);
        EXPECT_EQ(Lost(t), 60) << c.draw;  // 15 per blow, doubled
        EXPECT_EQ(a.stats->forceConditionStep, 0);
        EXPECT_EQ(t.conditions->CheckPassiveCondition(), c.conditioned) << c.draw;

        // The attack after it is back to normal: 15 a blow, the plain chance of 0.
        Fighter u = Unit("Enemy", {-3, 0, 0});
        host->RunFrame();
        Launch(a, u.object, 30);
        // Zero is the lowest roll, and it must still fail against a chance of 0. A leftover forced
        // step would let it land.
        draws.PushInt(0);
        a.skill->PlayDefaultAttack(1, u.object, Condition(A::Stun, 2.0f, 1, 0));
        host->RunSeconds(1.0f);
        EXPECT_EQ(Lost(u), 30);
        EXPECT_FALSE(u.conditions->CheckPassiveCondition());
    }
}

TEST_F(SkillExecutorTest, StrongTypeRoundsTheBonusUp) {
    Fighter a = Attacker();
    // Units whose setType is 3 take half as much again. The rounding is done for each blow: 22.5
    // becomes 23, so two blows cost 46, where rounding the sum would give 45.
    a.skill->SetStrongType(3, 0.5f);
    Fighter strong = Unit("Enemy", {3, 0, 0});
    strong.stats->setType = 3;
    Fighter plain = Unit("Enemy", {-3, 0, 0});
    host->RunFrame();
    for (Fighter* t : {&strong, &plain}) {
        Launch(a, t->object, 30);
        a.skill->PlayDefaultAttack(1, t->object, DamageData{});
        // Lets the first attack finish before the next launch; overlapping attacks affect each
        // other, as the last part of this test shows.
        host->RunSeconds(1.0f);
    }
    EXPECT_EQ(Lost(strong), 46);  // ceil(1.5 x 15) twice
    EXPECT_EQ(Lost(plain), 30);

    // A hit arriving mid-attack moves the running routine's later blows to its unit.
    Launch(a, strong.object, 30);
    a.skill->PlayDefaultAttack(1, strong.object, DamageData{});
    Launch(a, plain.object, 30);
    a.skill->PlayDefaultAttack(1, plain.object, DamageData{});
    host->RunSeconds(1.0f);
    // The first attack's opening blow of 23 had already landed here. Its second blow went to the
    // plain unit at the plain 15, on top of that unit's own 30.
    EXPECT_EQ(Lost(strong), 46 + 23);
    EXPECT_EQ(Lost(plain), 30 + 15 + 30);
}

TEST_F(SkillExecutorTest, GroupHitsStayAroundWhereTheTargetStood) {
    // The 2.0 given here ends up as a search radius of 3.0, which knockRange confirms below. Seen
    // from the target's spot at x = 5, `near` stands 2.6 away and `far` 3.5.
    Fighter a = Attacker(UnitFSM::UnitType::Player, 2.0f);
    Fighter t = Unit("Enemy", {5, 0, 0});
    Fighter near = Unit("Enemy", {7.6f, 0, 0});  // its capsule within 3.0 of the spot
    Fighter far = Unit("Enemy", {8.5f, 0, 0});
    Fighter ally = Unit("Player", {5, 0, 1});
    host->RunFrame();
    Launch(a, t.object, 100);
    // The slot's one condition record: the hits write their knockback data into it.
    const DamageData dd = Condition(A::Knockback, 1.0f, 1, 100);
    draws.PushInt(0);
    draws.PushInt(0);
    a.skill->PlayDefaultAttack(1, t.object, dd);
    // Moved after the first blow but before the clock runs, so the second pass searches a spot the
    // target has left.
    t.object->SetPosition({20, 0, 0});
    host->RunSeconds(1.0f);
    EXPECT_EQ(Lost(t), 50);  // only the first pass found it
    EXPECT_EQ(Lost(near), 100);
    EXPECT_EQ(Lost(far), 0);
    EXPECT_EQ(Lost(ally), 0);
    EXPECT_FLOAT_EQ(dd.cData->knockRange, 3.0f);
    // The knockback centre is the old spot too, not (20, 0, 0).
    EXPECT_EQ(dd.cData->knockPos, glm::vec3(5, 0, 0));
}

TEST_F(SkillExecutorTest, PointHitsUseTheRadiusAsGiven) {
    Fighter a = Attacker();
    Fighter in = Unit("Enemy", {11.5f, 0, 0});
    Fighter out = Unit("Enemy", {12.5f, 0, 0});  // within 3.0 but not 2.0
    host->RunFrame();
    DamageData dd;
    dd.atkPower = 100;
    // Used without widening: from x = 10 the first unit is 1.5 away and the second 2.5, so a
    // radius grown to 3.0 would wrongly catch both.
    dd.impRange = 2.0f;
    dd.buffStep = -1;  // a skill's damage, as its launch carries it
    a.skill->PlaySkillLocalAttack(1, {10, 0, 0}, dd);
    host->RunSeconds(1.0f);
    EXPECT_EQ(Lost(in), 100);
    EXPECT_EQ(Lost(out), 0);
}

TEST_F(SkillExecutorTest, PassiveActionsByKind) {
    Fighter a = Attacker();
    a.stats->curHp = 50;
    a.stats->maxHp = 100;
    DamageData drain = Condition(A::DrainBlood, 0.3f, 1, 0);
    // The drain heals by a share of this power: 45 x 0.3 is 13.5, and 50 + 13.5 is cut to 63.
    drain.power = 45;
    a.skill->SetPassiveAction(a.object, drain);
    EXPECT_EQ(a.stats->curHp, 63);

    struct Case {
        A type;
        float victimRange;
        bool conditioned;
    };
    // NearSight passes over a victim with an attack range of 2.5 and takes one with 3.0. Burn at
    // range 1.0 shows that this limit does not hold for every condition.
    for (const Case& c : {Case{A::NearSight, 2.5f, false}, Case{A::NearSight, 3.0f, true}, Case{A::Burn, 1.0f, true}}) {
        Fighter t = Unit("Enemy", {3, 0, 0});
        t.stats->attackRange = c.victimRange;
        host->RunFrame();
        // The rate is 0 and the condition can still land, so this call does not depend on the
        // chance; that is settled before it.
        a.skill->SetPassiveAction(t.object, Condition(c.type, 0.5f, 2, 0));
        EXPECT_EQ(t.conditions->CheckPassiveCondition(), c.conditioned) << static_cast<int>(c.type) << " " << c.victimRange;
    }

    Fighter t = Unit("Enemy", {3, 0, 0});
    host->RunFrame();
    a.skill->SetPassiveAction(t.object, Condition(A::DefenseDown, 0.2f, 1, 0));
    // The reduction is stored as a negative share, so a power of 0.2 reads as -0.2 on a fresh
    // unit.
    EXPECT_FLOAT_EQ(t.stats->defensePower, -0.2f);
}

}  // namespace
}  // namespace skilltest
