// When a timed skill trigger fires, with a fixed frame time: the first fire about a
// second after set-up whatever the period, then every period; a stop and a resume.
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Time.h"
#include "skills/SkillRepeat.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {
namespace {

// A unit that notes when its ghost skill is asked for.
class TimedUnit : public UnitFSM {
public:
    void RunGhostSkill() override { fires.push_back(engine::Time::SinceStart() - startedAt); }
    std::vector<float> fires;
    float startedAt = 0.0f;
};

class SkillRepeatTest : public ExecutorFixture {
protected:
    std::pair<TimedUnit*, SkillRepeat*> Trigger(float period) {
        engine::SceneObject* o = engine::CreateObject("unit");
        auto* unit = o->AddComponent<TimedUnit>();
        auto* trigger = o->AddComponent<SkillRepeat>();
        host->RunFrame();
        trigger->SetRepeatInit(0, period, UnitFSM::UnitSkillType::Ghost);
        unit->startedAt = engine::Time::SinceStart();
        return {unit, trigger};
    }
    static void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, float period) {
        ASSERT_EQ(got.size(), want.size()) << period;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.011f) << period << " #" << i;
    }
};

TEST_F(SkillRepeatTest, FirstFireComesAboutASecondAfterSetUpThenEveryPeriod) {
    struct Case {
        float period;
        float run;
        std::vector<float> fires;
    };
    // At 0.02 s a frame a period ends on the first frame whose count passes it: 5 s
    // counts land on it exactly and take a frame more, 0.5 s ones pass it by a rounding.
    for (const Case& c : {Case{5.0f, 12.0f, {1.02f, 6.04f, 11.06f}}, Case{0.5f, 2.7f, {1.0f, 1.5f, 2.0f, 2.5f}}}) {
        auto [unit, trigger] = Trigger(c.period);
        host->RunSeconds(c.run);
        ExpectNear(unit->fires, c.fires, c.period);
    }
}

// A ghost row of no period: its unit turns ghostly again on every frame it stands or walks.
TEST_F(SkillRepeatTest, ATriggerOfNoPeriodFiresEveryFrameFromTheFirstSecond) {
    auto [unit, trigger] = Trigger(0.0f);
    host->RunSeconds(0.9f);
    EXPECT_TRUE(unit->fires.empty());
    host->RunSeconds(0.5f);
    ASSERT_GE(unit->fires.size(), 19u);
    for (size_t i = 1; i < unit->fires.size(); ++i) EXPECT_NEAR(unit->fires[i] - unit->fires[i - 1], 0.02f, 1e-3f);
}

TEST_F(SkillRepeatTest, AStoppedTriggerResumesAPeriodAndASecondLater) {
    auto [unit, trigger] = Trigger(5.0f);
    host->RunSeconds(2.0f);  // fired once, at 1 s
    trigger->SetStop();
    host->RunSeconds(10.0f);
    EXPECT_EQ(unit->fires.size(), 1u);
    trigger->ResetRun();
    unit->fires.clear();
    unit->startedAt = engine::Time::SinceStart();
    host->RunSeconds(6.5f);
    ExpectNear(unit->fires, {6.02f}, 5.0f);
}

}  // namespace
}  // namespace skilltest

namespace skilltest {
namespace {

// A unit that notes when a trigger makes it fire a skill. Its own state updates do not
// run (an immobile unit in Idle drops its enemy after a second), so it keeps its enemy,
// and its sight reaches it.
class FiringUnit : public UnitFSM {
public:
    void Update() override {}
    void SkillCalculate(int id) override {
        (void)id;
        fires.push_back(engine::Time::SinceStart() - startedAt);
    }
    bool CheckAttackSight(float) override { return true; }
    std::vector<float> fires;
    float startedAt = 0.0f;
};

class SkillRetryTest : public ExecutorFixture {};

// The triggers that hold back, on a 5 s period whose first check comes at 1 s and is
// refused: a buff checks again about a second later; a nova or ranged attack of a unit
// under rush control one to three seconds later, as the draw says; a distance buff fires
// only at an enemy farther than 3.0. Free, each fires at the first check.
TEST_F(SkillRetryTest, EachHeldTriggerRetriesAsItsKindSays) {
    using K = UnitFSM::UnitSkillType;
    using C = UnitFSM::UnControlType;
    struct Case {
        const char* what;
        K kind;
        int32_t atkType;
        bool locked;
        C control;
        float draw;
        float enemyAt;
        std::vector<float> fires;
    };
    const Case cases[] = {
        {"a refused buff", K::Buff, 0, true, C::None, 0.0f, 5.0f, {2.04f}},
        {"a buff", K::Buff, 0, false, C::None, 0.0f, 5.0f, {1.02f}},
        {"a nova in knockback", K::AttackNova, 1, false, C::Knockback, 0.5f, 5.0f, {3.04f}},
        {"a ranged attack in a rush", K::AttackRange, 2, false, C::Rush, 1.0f, 5.0f, {4.04f}},
        {"a ranged attack at its least retry", K::AttackRange, 2, false, C::Knockback, 0.0f, 5.0f, {2.04f}},
        {"a nova", K::AttackNova, 1, false, C::None, 0.0f, 5.0f, {1.02f}},
        {"an attack in knockback", K::Attack, 0, false, C::Knockback, 0.0f, 5.0f, {1.02f}},
        {"a dash buff at a near enemy", K::RepeatDistance, 0, false, C::None, 0.0f, 2.0f, {}},
        {"a dash buff at a far enemy", K::RepeatDistance, 0, false, C::None, 0.0f, 5.0f, {1.02f}},
    };
    for (const Case& c : cases) {
        engine::SceneObject* o = engine::CreateObject("unit");
        auto* unit = o->AddComponent<FiringUnit>();
        auto* executor = o->AddComponent<SkillDefault>();
        auto* trigger = o->AddComponent<SkillRepeat>();
        Fighter enemy = Unit("Enemy", {c.enemyAt, 0, 0});
        host->RunFrame();
        AddBuffParam entry;
        entry.type = SkillType::Shield;
        executor->SetAddBuffParam(entry);
        RepeatSkillData r;
        r.isBuff = c.kind == K::Buff || c.kind == K::RepeatDistance;
        r.buffStep = 0;
        r.atkType = c.atkType;
        unit->repeatDatas.push_back(r);
        unit->curEnemy = enemy.object;
        unit->isLock = c.locked;
        unit->curUnconType = c.control;
        draws.PushUnit(c.draw);
        trigger->SetRepeatInit(0, 5.0f, c.kind);
        unit->startedAt = engine::Time::SinceStart();
        // Held over the first check only.
        host->RunSeconds(1.1f);
        unit->isLock = false;
        unit->curUnconType = C::None;
        host->RunSeconds(3.5f);
        ASSERT_EQ(unit->fires.size(), c.fires.size()) << c.what;
        for (size_t i = 0; i < c.fires.size(); ++i) EXPECT_NEAR(unit->fires[i], c.fires[i], 0.03f) << c.what;
        engine::Destroy(o);
        engine::Destroy(enemy.object);
        host->RunFrame();
    }
}

}  // namespace
}  // namespace skilltest
