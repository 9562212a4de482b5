// The buff entries of the executor on a small battlefield of mixed-element allies and
// enemies with a boss, a full-hp ally and a never-healed ally: the target choice, the
// dispatch, each group play's filter, cap and circle, the element heal and the drawn
// durations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderState.h"
#include "skills/CircleProjection.h"
#include "skills/SpawnServant.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {
namespace {

// Takes in the units placed 1 or 2 away from the caster and leaves out those at 10.
constexpr float kRange = 3.0f;
// Durations are drawn as a share of this period, so the expected spans further down are multiples
// of 4.
constexpr float kCycle = 4.0f;

// Caster (water, melee) at the origin; in range: a water ally, a fire ally, a full-hp
// fire ally, a set-type-8 fire ally, two enemies and a boss; out of range: one of each.
struct Field {
    Fighter caster, water, fire, full, set8, farAlly, e1, e2, boss, farEnemy;
    // The order matters: the group test's lists of permitted units are matched to this one by
    // index, so a unit added or moved here shifts every list there.
    std::vector<Fighter*> All() {
        return {&caster, &water, &fire, &full, &set8, &farAlly, &e1, &e2, &boss, &farEnemy};
    }
};

// A test builds a field, registers an entry with Add and plays it with Fire, which passes the
// entry's index in a hit. The outcome is read from the units' stats and conditions and from the
// circles collected in the container. A test that builds more than one field tears the old one
// down first, or its units and circles would count in the next.
class SkillBuffsTest : public ExecutorFixture {
protected:
    // A hurt unit stands at 500 of 1000 hp. The reach decides which blessing a unit can get: 1.5
    // counts as melee, 4 as ranged.
    Fighter Member(const std::string& tag, glm::vec3 at, int32_t el, bool hurt, float reach) {
        Fighter f = Unit(tag, at);
        f.stats->element = el;
        f.stats->attackRange = reach;
        if (hurt) f.stats->curHp = 500;
        return f;
    }
    Field Build() {
        Field f;
        f.caster = Attacker();
        f.caster.stats->element = 2;
        f.caster.stats->attackRange = 1.5f;
        // Reaches the enemies at distance 2 but not the one at 10, which the servant test depends
        // on.
        f.caster.stats->sightRange = 6.0f;
        f.caster.stats->forcePower = 100;
        f.water = Member("Player", {1, 0, 0}, 2, true, 1.5f);
        f.fire = Member("Player", {-1, 0, 0}, 1, true, 4.0f);
        f.full = Member("Player", {0, 0, 1}, 1, false, 1.5f);
        // Like the fire ally in element, reach and wounds, so a heal that passes it over does so
        // because of its set type.
        f.set8 = Member("Player", {0, 0, -1}, 1, true, 4.0f);
        f.set8.stats->setType = 8;
        f.farAlly = Member("Player", {10, 0, 0}, 2, true, 1.5f);
        f.e1 = Member("Enemy", {2, 0, 0}, 1, true, 1.5f);
        f.e2 = Member("Enemy", {-2, 0, 0}, 3, true, 1.5f);
        f.boss = Member("Enemy", {0, 0, 2}, 1, true, 1.5f);
        f.boss.stats->isBoss = true;
        f.farEnemy = Member("Enemy", {0, 0, 10}, 1, true, 1.5f);
        WireCircles(f.caster);
        // Lets the new components start before a test uses them.
        host->RunFrame();
        return f;
    }
    void TearDownField(Field& f) {
        // Units go first, then the circles. The loop below ends because DestroyNow takes a child
        // out at once, so the count falls with each pass.
        for (Fighter* u : f.All()) engine::DestroyNow(u->object);
        while (container->ChildCount() > 0) engine::DestroyNow(container->Child(0));
    }
    // One-shot circles whose material names their kind.
    static void WireCircles(const Fighter& u) {
        // The range circle holds an inactive template, and the executor reaches it through the
        // unit's fsm. The inner circle must stay the template's first child, because Circles()
        // looks for the projector there.
        auto* range = engine::CreateObject("range", u.object)->AddComponent<CircleProjection>();
        engine::SceneObject* shot = engine::CreateObject("localProjection", u.object);
        shot->SetActive(false);
        auto* inner = engine::CreateObject("circle", shot)->AddComponent<CircleProjection>();
        inner->Owner()->AddComponent<engine::DecalProjector>();
        inner->mtlRangeHeal = "RangeHeal";
        inner->mtlCursePower = "CursePower";
        inner->mtlBuffSpeed = "BuffSpeed";
        inner->mtlAntiBuff = "AntiBuff";
        inner->mtlAntiMeze = "AntiMeze";
        range->localProjection = shot;
        u.fsm->rangeCircle = range;
    }
    // The kinds of the circles shown so far.
    std::vector<std::string> Circles() const {
        // Each child of the container is one shown circle. The list keeps their order and repeats
        // a kind shown twice, so comparing it with a single name also proves that one circle
        // appeared.
        std::vector<std::string> out;
        for (int i = 0; i < container->ChildCount(); ++i) {
            out.push_back(container->Child(i)->Child(0)->GetComponent<engine::DecalProjector>()->material);
        }
        return out;
    }
    // The group and target heals use the flat 15, while the other kinds work with the power, a
    // fraction. What the sub id means depends on the type: a variant of the heal, the element of a
    // ring, or the state a despell breaks. The index returned is that of the entry just added.
    static int32_t Add(Fighter& caster, SkillType type, int32_t sub, int32_t targetNum, float power = 0.2f) {
        AddBuffParam e;
        e.type = type;
        e.buffSubId = sub;
        e.healPower = 15;
        e.buffPower = power;
        e.buffRange = kRange;
        e.castCycle = kCycle;
        e.targetNum = targetNum;
        caster.skill->SetAddBuffParam(e);
        return caster.skill->GetCurrentBuffIndex();
    }
    // Takes the path of a real hit: SetBuffTarget looks up the entry, chooses whom to centre on
    // and plays it.
    static void Fire(Fighter& caster, int32_t step, int32_t effectId = -1) {
        DamageData dd;
        dd.buffStep = step;
        caster.skill->SetBuffTarget(dd, effectId);
    }
    // Meant for units that began at 500 of 1000 hp: 515 - (1000 - 500) = 15. A unit at full hp
    // would read 500, so that one is checked with Lost().
    static int Healed(const Fighter& f) { return f.stats->curHp - (f.stats->maxHp - 500); }
};

TEST_F(SkillBuffsTest, GroupHealHealsEveryAllyByElementAndAlwaysShowsItsCircle) {
    Field f = Build();
    // A target number of 0 lifts the cap for this heal, so every hurt ally in range is healed.
    Fire(f.caster, Add(f.caster, SkillType::RangeHeal, 1, 0));
    EXPECT_EQ(Healed(f.water), 15);
    EXPECT_EQ(Healed(f.fire), 8);  // ceil(0.5 x 15) off-element
    EXPECT_EQ(Lost(f.full), 0);
    EXPECT_EQ(Healed(f.set8), 0);
    EXPECT_EQ(Healed(f.farAlly), 0);
    // This enemy is hurt and in range as well, so the 0 shows that the heal goes by side.
    EXPECT_EQ(Healed(f.e1), 0);
    EXPECT_EQ(Circles(), std::vector<std::string>{"RangeHeal"});
    TearDownField(f);

    // Nobody to heal: the circle still shows.
    Field healthy = Build();
    for (Fighter* u : healthy.All()) u->stats->curHp = u->stats->maxHp;
    Fire(healthy.caster, Add(healthy.caster, SkillType::RangeHeal, 1, 0));
    EXPECT_EQ(Circles(), std::vector<std::string>{"RangeHeal"});
}

TEST_F(SkillBuffsTest, CountHealTakesDamagedAlliesInQueryOrderUpToTheCap) {
    struct Case {
        int32_t targetNum;
        int water, fire;
    };
    // With a cap of 1 the water ally uses it up. With 2 the fire ally gets its off-element share
    // of 8 as well.
    for (const Case& c : {Case{1, 15, 0}, Case{2, 15, 8}}) {
        Field f = Build();
        Fire(f.caster, Add(f.caster, SkillType::RangeHeal, 1, c.targetNum));
        EXPECT_EQ(Healed(f.water), c.water) << c.targetNum;
        EXPECT_EQ(Healed(f.fire), c.fire) << c.targetNum;
        EXPECT_EQ(Circles(), std::vector<std::string>{"RangeHeal"});
        TearDownField(f);
    }
    Field healthy = Build();
    for (Fighter* u : healthy.All()) u->stats->curHp = u->stats->maxHp;
    Fire(healthy.caster, Add(healthy.caster, SkillType::RangeHeal, 1, 2));
    // Unlike the uncapped heal, the capped one shows no circle when there is nobody to heal.
    EXPECT_TRUE(Circles().empty());
}

TEST_F(SkillBuffsTest, TargetHealPicksTheWeakestAllyOrFallsBackToTheCaster) {
    Field f = Build();
    f.fire.stats->curHp = 100;
    // The caster is the weakest of all at 50, so the two kinds must choose differently: kind 3
    // heals the fire ally from 100 to 108, kind 2 the caster from 50 to 65.
    f.caster.stats->curHp = 50;
    // Kind 3 passes over the caster, kind 2 may pick it.
    Fire(f.caster, Add(f.caster, SkillType::RangeHeal, 3, 1));
    EXPECT_EQ(f.fire.stats->curHp, 108);
    EXPECT_EQ(f.caster.stats->curHp, 50);
    Fire(f.caster, Add(f.caster, SkillType::RangeHeal, 2, 1));
    EXPECT_EQ(f.caster.stats->curHp, 65);
    EXPECT_TRUE(Circles().empty());
    TearDownField(f);

    Field alone = Build();
    for (Fighter* u : alone.All()) u->stats->curHp = u->stats->maxHp;
    // The one hurt unit is the caster, which kind 3 passes over when it searches, so a heal here
    // has to come from the fallback.
    alone.caster.stats->curHp = 50;
    Fire(alone.caster, Add(alone.caster, SkillType::RangeHeal, 3, 1));
    EXPECT_EQ(alone.caster.stats->curHp, 65);
}

TEST_F(SkillBuffsTest, GroupPlaysFilterCapAndCircleOnlyWhenAnyoneWasTouched) {
    using Touched = std::function<bool(const Fighter&)>;
    // Each play leaves its own mark on the units it reaches. The tests below read these marks and
    // need not know how the units were chosen.
    const Touched debuffed = [](const Fighter& u) { return u.conditions->lastSelfAction == SkillType::RangeDebuff; };
    const Touched buffed = [](const Fighter& u) { return u.conditions->lastSelfAction == SkillType::RangeBuff; };
    const Touched ringed = [](const Fighter& u) { return u.conditions->ringBuffStep != 0; };
    const Touched shielded = [](const Fighter& u) { return u.conditions->isShield; };
    const Touched blessed = [](const Fighter& u) { return u.conditions->isBless; };
    struct Case {
        const char* name;
        SkillType type;
        int32_t sub, targetNum;
        float power;
        Touched touched;
        // Of caster, water, fire, full, set8, farAlly, e1, e2, boss, farEnemy.
        std::vector<bool> may;
        // The exact number of units touched, while the list above says which ones are permitted.
        // With a cap below the number of candidates, the choice among them is left open: one
        // debuff may land on e1 or e2.
        int count;
        const char* circle;
    };
    const std::vector<bool> enemiesNoBoss{0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
    const std::vector<bool> allies{1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    // A cap of 0 means one unit for the debuff and the buff but no limit for the blessing. A ring
    // reaches allies of its own element, so the holy ring, element 4, finds nobody here and shows
    // no circle. The curse ring takes enemies of any element and the boss too, whom the debuff
    // leaves out. Blessing 3 goes to melee units and 4 to ranged ones, and a negative power turns
    // the blessing against the enemies.
    const Case cases[] = {
        {"debuff cap 0", SkillType::RangeDebuff, 1, 0, 0.2f, debuffed, enemiesNoBoss, 1, "CursePower"},
        {"debuff cap 5", SkillType::RangeDebuff, 1, 5, 0.2f, debuffed, enemiesNoBoss, 2, "CursePower"},
        {"buff cap 0", SkillType::RangeBuff, 1, 0, 0.2f, buffed, allies, 1, "BuffSpeed"},
        {"buff cap 9", SkillType::RangeBuff, 1, 9, 0.2f, buffed, allies, 5, "BuffSpeed"},
        {"fire ring", SkillType::ElementAttackBuff, 1, 9, 0.2f, ringed, {0, 0, 1, 1, 1, 0, 0, 0, 0, 0}, 3, "AntiBuff"},
        {"holy ring", SkillType::ElementAttackBuff, 4, 9, 0.2f, ringed, allies, 0, nullptr},
        {"curse ring", SkillType::ElementDefenseCurse, 1, 9, 0.2f, ringed, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 3,
         "CursePower"},
        {"shield", SkillType::Shield, 3, 9, 0.4f, shielded, allies, 5, "AntiMeze"},
        {"ranged blessing", SkillType::Bless, 4, 0, 0.2f, blessed, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0}, 2, "AntiMeze"},
        {"melee blessing", SkillType::Bless, 3, 0, 0.2f, blessed, {1, 1, 0, 1, 0, 0, 0, 0, 0, 0}, 3, "AntiMeze"},
        {"blessing cap 1", SkillType::Bless, 3, 1, 0.2f, blessed, {1, 1, 0, 1, 0, 0, 0, 0, 0, 0}, 1, "AntiMeze"},
        {"curse", SkillType::Bless, 3, 0, -0.2f, blessed, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 3, "AntiMeze"},
    };
    for (const Case& c : cases) {
        // A fresh field for each case, since the marks of one play would be counted in the next.
        Field f = Build();
        Fire(f.caster, Add(f.caster, c.type, c.sub, c.targetNum, c.power));
        const std::vector<Fighter*> units = f.All();
        int count = 0;
        for (size_t i = 0; i < units.size(); ++i) {
            if (!c.touched(*units[i])) continue;
            ++count;
            EXPECT_TRUE(c.may[i]) << c.name << ": unit " << i;
        }
        EXPECT_EQ(count, c.count) << c.name;
        const std::vector<std::string> none;
        EXPECT_EQ(Circles(), c.circle ? std::vector<std::string>{c.circle} : none) << c.name;
        if (c.type == SkillType::Shield) {
            EXPECT_FLOAT_EQ(f.water.stats->shieldPower, 0.4f);
        }
        TearDownField(f);
    }
}

TEST_F(SkillBuffsTest, DespellsBreakOnlyWhatRuns) {
    struct Case {
        const char* name;
        int32_t sub;
        const char* circle;
    };
    for (const Case& c : {Case{"despell", 1, "AntiMeze"}, Case{"anti-buff", 2, "AntiBuff"},
                          Case{"anti-shield", 3, "AntiMeze"}, Case{"anti-regeneration", 4, "AntiMeze"}}) {
        Field f = Build();
        // The water ally is held; e1 and the boss carry a buff, a shield and regeneration.
        f.water.conditions->isUncontrol = true;
        // The boss carries the same states as e1, so any difference afterwards comes from its
        // being a boss. All the states are set in every case, whichever one the despell is aimed
        // at.
        for (Fighter* u : {&f.e1, &f.boss}) {
            u->conditions->isBuff = true;
            u->conditions->isShield = true;
            u->conditions->shieldTimer = 5.0f;
            u->conditions->isRegen = true;
            u->conditions->healCount = 3;
        }
        Fire(f.caster, Add(f.caster, SkillType::RangeDespell, c.sub, 9));
        EXPECT_EQ(Circles(), std::vector<std::string>{c.circle}) << c.name;
        switch (c.sub) {
        case 1: EXPECT_FALSE(f.water.conditions->isUncontrol); break;
        case 2:
            EXPECT_FALSE(f.e1.conditions->isBuff);
            EXPECT_TRUE(f.boss.conditions->isBuff);
            break;
        case 3:
            // A broken shield ends at the next frame.
            EXPECT_LT(f.e1.conditions->shieldTimer, 0.0f);
            EXPECT_FLOAT_EQ(f.boss.conditions->shieldTimer, 5.0f);
            break;
        default:
            // Regeneration is broken by using up its remaining heals. The boss keeps its 3.
            EXPECT_EQ(f.e1.conditions->healCount, 0);
            EXPECT_EQ(f.boss.conditions->healCount, 3);
            break;
        }
        TearDownField(f);

        // Nothing to break: no circle.
        Field calm = Build();
        Fire(calm.caster, Add(calm.caster, SkillType::RangeDespell, c.sub, 9));
        EXPECT_TRUE(Circles().empty()) << c.name;
        TearDownField(calm);
    }
}

TEST_F(SkillBuffsTest, DurationsSpanTheirShareOfTheCastingPeriod) {
    // Each type keeps its remaining time in a field of its own, and the ring timer serves as the
    // default.
    const auto timerOf = [](SkillType type, const Fighter& u) {
        switch (type) {
        case SkillType::RangeBuff: return u.conditions->eTick;
        case SkillType::Shield: return u.conditions->shieldTimer;
        case SkillType::Bless: return u.conditions->blessTimer;
        default: return u.conditions->ringBuffTimer;
        }
    };
    struct Span {
        SkillType type;
        int32_t sub;
        float lo, hi;
    };
    // With a period of 4, the first three kinds last between half and three quarters of it, 2 to 3
    // s, and the ring between one and one and a half periods, 4 to 6 s. The ring has sub id 2
    // because the water ally's element is 2 and another ring would pass it over.
    for (const Span& s : {Span{SkillType::RangeBuff, 1, 2.0f, 3.0f}, Span{SkillType::Shield, 1, 2.0f, 3.0f},
                          Span{SkillType::Bless, 1, 2.0f, 3.0f}, Span{SkillType::ElementAttackBuff, 2, 4.0f, 6.0f}}) {
        for (float unit : {0.0f, 1.0f}) {
            Field f = Build();
            AddBuffParam e;
            e.type = s.type;
            e.buffSubId = s.sub;
            e.buffPower = 0.2f;
            // Centred on the water ally, the circle holds it alone.
            e.buffRange = 0.5f;
            e.castCycle = kCycle;
            e.targetNum = 1;
            f.caster.skill->SetAddBuffParam(e);
            // Queued before the play that draws it: 0 gives the short end of the span and 1 the
            // long end.
            draws.PushUnit(unit);
            // Goes straight to the play with a chosen centre, so the choice of target plays no
            // part here.
            f.caster.skill->SetBuffSkill(f.caster.skill->GetCurrentBuffIndex(), f.water.object);
            EXPECT_FLOAT_EQ(timerOf(s.type, f.water), unit == 0.0f ? s.lo : s.hi)
                << static_cast<int>(s.type) << " at " << unit;
            TearDownField(f);
        }
    }
}

TEST_F(SkillBuffsTest, AnElementCurseOnABossLastsThreeTenthsAsLong) {
    Field f = Build();
    // One draw for each of the three enemies in range, all at the long end. That gives 4 x 1.5 = 6
    // s, and 6 x 0.3 = 1.8 s for the boss.
    for (int i = 0; i < 3; ++i) draws.PushUnit(1.0f);
    Fire(f.caster, Add(f.caster, SkillType::ElementDefenseCurse, 1, 9));
    EXPECT_FLOAT_EQ(f.e1.conditions->ringBuffTimer, 6.0f);
    EXPECT_FLOAT_EQ(f.e2.conditions->ringBuffTimer, 6.0f);
    EXPECT_FLOAT_EQ(f.boss.conditions->ringBuffTimer, 1.8f);
}

TEST_F(SkillBuffsTest, SelfKindsActOnTheCasterAndARushIsNotRestarted) {
    Field f = Build();
    f.caster.stats->curHp = 500;
    Fire(f.caster, Add(f.caster, SkillType::Heal, 1, 0, 0.3f));
    EXPECT_EQ(f.caster.stats->curHp, 530);  // force 100 x 0.3

    Fire(f.caster, Add(f.caster, SkillType::Rush, 1, 3, 0.5f));
    // For a rush the target number is the count of rushes, so the 7 in the second entry would show
    // up here if it restarted.
    EXPECT_EQ(f.caster.fsm->rushCount, 3);
    EXPECT_EQ(f.caster.conditions->lastSelfAction, SkillType::Rush);
    // Already rushing: a second rush entry changes nothing.
    f.caster.conditions->isUncontrol = true;
    Fire(f.caster, Add(f.caster, SkillType::Rush, 1, 7, 0.5f));
    EXPECT_EQ(f.caster.fsm->rushCount, 3);

    // Released again so that the dash is tried on a caster that is free to act.
    f.caster.conditions->isUncontrol = false;
    Fire(f.caster, Add(f.caster, SkillType::AddAttackDash, 1, 0, 0.5f));
    EXPECT_EQ(f.caster.stats->forceConditionStep, 2);
    EXPECT_EQ(f.caster.conditions->lastSelfAction, SkillType::AddAttackDash);
}

TEST_F(SkillBuffsTest, ServantsComeOnlyWithAnEnemyInSight) {
    RegisterStageTypes();
    Field f = Build();
    auto* servants = f.caster.object->AddComponent<SpawnServant>();
    servants->Init(2001, 8, 1, 4, 1.7f, false, false);
    // The servants take their level and rank from the caster when they are called, which the last
    // two checks confirm.
    f.caster.stats->level = 3;
    f.caster.stats->rank = 2;
    const int32_t step = Add(f.caster, SkillType::SpawnServant, 0, 0);
    // Dead enemies do not count as being in sight, so with all four dead the entry does nothing.
    // The same entry is fired again after each change, and the change alone makes the difference.
    for (Fighter* u : {&f.e1, &f.e2, &f.boss, &f.farEnemy}) u->stats->isDead = true;
    Fire(f.caster, step);
    EXPECT_FALSE(servants->isLoaded);
    // Alive again but 10 away, while the caster sees 6. The enemy revived after it stands at
    // distance 2.
    f.farEnemy.stats->isDead = false;
    Fire(f.caster, step);
    EXPECT_FALSE(servants->isLoaded);  // beyond the caster's sight
    f.e1.stats->isDead = false;
    Fire(f.caster, step);
    EXPECT_TRUE(servants->isLoaded);
    EXPECT_EQ(servants->spawnLv, 3);
    EXPECT_EQ(servants->spawnRank, 2);
}

TEST_F(SkillBuffsTest, UnknownEntriesAreLoggedAndSkipped) {
    Field f = Build();
    Add(f.caster, SkillType::RangeHeal, 1, 0);
    // One entry exists, so 1 is the first step past the end, and -1 and 99 lie well outside on
    // either side.
    for (int32_t step : {-1, 1, 99}) {
        // Cleared for each step, so a message from an earlier one cannot satisfy the checks.
        capture.Clear();
        Fire(f.caster, step);
        EXPECT_TRUE(capture.Contains("has no buff entry")) << step;
        // The play checks the step for itself, since it can be called without going through the
        // target choice.
        f.caster.skill->SetBuffSkill(step, f.caster.object);
        EXPECT_TRUE(capture.Contains("play skipped")) << step;
    }
    EXPECT_EQ(Healed(f.water), 0);
    EXPECT_TRUE(Circles().empty());
    // An actor's hit carries the entry and centres the play on the unit it hit.
    f.caster.skill->PlaySkillAttack(1, f.farAlly.object, DamageData{});
    // This ally is 10 away from the caster, beyond the range of 3, so it can be healed just
    // because the circle is centred on it.
    EXPECT_EQ(Healed(f.farAlly), 15);
    EXPECT_EQ(f.caster.skill->curTarget.Get(), f.farAlly.object);
}

}  // namespace
}  // namespace skilltest
