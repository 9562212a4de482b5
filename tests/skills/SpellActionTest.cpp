// Area spells on a spell unit: tick timing and removal, the heal split, who a tick
// reaches, haste ticks, a replacing spell, and the start from the unit's skill slots.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/RenderState.h"
#include "skills/CircleProjection.h"
#include "skills/SkillHandler.h"
#include "skills/SpellAction.h"
#include "stage/MainUpdate.h"
#include "stage/UnitSpawner.h"
#include "ui/UIManager.h"
#include "tests/skills/ExecutorFixture.h"
#include "units/PlayerControl.h"

namespace skilltest {
namespace {

using Spell = SpellAction::SpellType;

// The caster stands at the origin with a spell and its ring, and a test places fighters around it.
// Hurt ones start 100 below the full 1000 hp, so a heal shows as the exact sum of its ticks.
class SpellActionTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        caster = Unit("Player", {0, 0, 0}, UnitFSM::UnitType::Player);
        spell = caster.object->AddComponent<SpellAction>();
        engine::SceneObject* ring = engine::CreateObject("circle", caster.object);
        ring->AddComponent<engine::DecalProjector>();
        spell->circleP = ring->AddComponent<CircleProjection>();
        spell->circleP->mtlRangeHeal = "heal";
        spell->circleP->mtlBuffSpeed = "speed";
        host->RunFrame();
    }
    Fighter Hurt(const std::string& tag, glm::vec3 at) {
        Fighter f = Unit(tag, at, UnitFSM::UnitType::Player);
        f.stats->curHp = 900;
        return f;
    }

    Fighter caster;
    SpellAction* spell = nullptr;
};

// The count divides both time and power: 3 s in 3 ticks is 1 s a tick. Rounding the share up makes
// the sum larger than asked, 3 x 4 = 12 for a power of 10. The Ref turns false once its object is
// destroyed, which is how the unit's end is seen.
TEST_F(SpellActionTest, TicksEverySecondThenTheUnitGoesASecondAfterTheLast) {
    Fighter ally = Hurt("Player", {1, 0, 0});
    engine::Ref<engine::SceneObject> body = caster.object;
    spell->SetSpell(Spell::RangeHeal, "Player", 3.0f, 3, 2.5f, 10.0f, 0.0f);
    EXPECT_EQ(spell->stepValue, 4);  // 10 / 3 rounded up
    EXPECT_FLOAT_EQ(spell->duTime, 1.0f);
    const CircleProjection* ring = spell->circleP.Get();
    EXPECT_TRUE(ring->Owner()->ActiveSelf());
    EXPECT_EQ(ring->circle->material, "heal");
    // The size is a diameter: twice the range of 2.5.
    EXPECT_EQ(ring->circle->size, glm::vec2(5.0f));

    // Looks just before and just after the ticks at about 1, 2 and 3 s. The gap grows from 0.1 to
    // 0.14 to 0.18 s, which leaves room for ticks that slip by a frame or two and add up.
    const struct {
        float until;
        int32_t hp;
    } timeline[] = {{0.96f, 900}, {1.06f, 904}, {1.96f, 904}, {2.1f, 908}, {2.96f, 908}, {3.14f, 912}};
    float now = 0.0f;
    for (const auto& step : timeline) {
        host->RunSeconds(step.until - now);
        now = step.until;
        EXPECT_EQ(ally.stats->curHp, step.hp) << "at " << now;
    }
    EXPECT_FALSE(spell->isRun);
    EXPECT_EQ(spell->count, 0);
    host->RunSeconds(3.96f - now);
    EXPECT_TRUE(body);
    host->RunSeconds(0.2f);
    EXPECT_FALSE(body);
    EXPECT_EQ(ally.stats->curHp, 912);  // 12 in all
}

// A tick of 5 reaches the ally with two colliders twice, hence 910. The others test the filters
// one by one: dead, at full health, of another tag, and 6 m away with a range of 3.
TEST_F(SpellActionTest, EveryColliderOfALivingAllyInRangeCounts) {
    Fighter twice = Hurt("Player", {1, 0, 0});
    auto* second = twice.object->AddComponent<engine::SphereCollider>();
    second->radius = 0.5f;
    Fighter dead = Hurt("Player", {0, 0, 1});
    dead.stats->isDead = true;
    Fighter full = Unit("Player", {-1, 0, 0}, UnitFSM::UnitType::Player);
    Fighter foe = Hurt("Enemy", {0, 0, -1});
    Fighter far = Hurt("Player", {6, 0, 0});
    host->RunFrame();

    spell->SetSpell(Spell::RangeHeal, "Player", 1.0f, 1, 3.0f, 5.0f, 0.0f);
    host->RunSeconds(1.1f);
    EXPECT_EQ(twice.stats->curHp, 910);
    EXPECT_EQ(dead.stats->curHp, 900);
    EXPECT_EQ(full.stats->curHp, 1000);
    EXPECT_EQ(foe.stats->curHp, 900);
    EXPECT_EQ(far.stats->curHp, 900);
    // The caster is of its own side and in its own range; at full health it gains nothing.
    EXPECT_EQ(caster.stats->curHp, 1000);
}

// Two ticks over 2 s put the first at 1 s, between the looks at 0.9 and 1.1 s. Health must stay at
// 900, as a haste tick does not heal.
TEST_F(SpellActionTest, HasteTicksGiveTheSelfSpeedCondition) {
    Fighter ally = Hurt("Player", {1, 0, 0});
    Fighter foe = Hurt("Enemy", {0, 0, 1});
    spell->SetSpell(Spell::RangeFast, "Player", 2.0f, 2, 3.0f, 0.3f, 4.0f);
    EXPECT_EQ(spell->circleP->circle->material, "speed");
    host->RunSeconds(0.9f);
    EXPECT_FALSE(ally.conditions->CheckSelfCondition());
    host->RunSeconds(0.2f);
    EXPECT_TRUE(ally.conditions->CheckSelfCondition());
    EXPECT_FALSE(foe.conditions->CheckSelfCondition());
    EXPECT_EQ(ally.stats->curHp, 900);
}

TEST_F(SpellActionTest, ALaterSpellRestartsTheCountingWithItsValues) {
    Fighter ally = Hurt("Player", {1, 0, 0});
    spell->SetSpell(Spell::RangeHeal, "Player", 2.0f, 2, 3.0f, 20.0f, 0.0f);
    host->RunSeconds(0.8f);
    spell->SetSpell(Spell::RangeHeal, "Player", 4.0f, 2, 3.0f, 6.0f, 0.0f);
    host->RunSeconds(1.9f);
    EXPECT_EQ(ally.stats->curHp, 900);
    host->RunSeconds(0.2f);
    EXPECT_EQ(ally.stats->curHp, 903);
    EXPECT_EQ(spell->count, 1);
}

// Time and power are divided by the count, so zero or less gives no usable tick.
TEST_F(SpellActionTest, ACountBelowOneIsRefused) {
    for (int32_t n : {0, -2}) {
        // Without this the first refusal's log line would answer for the second.
        capture.Clear();
        spell->SetSpell(Spell::RangeHeal, "Player", 3.0f, n, 3.0f, 10.0f, 0.0f);
        EXPECT_FALSE(spell->isRun) << n;
        EXPECT_TRUE(capture.Contains("refused")) << n;
    }
}

// A spell unit that falls mid-spell heals no more; its own death removes it.
TEST_F(SpellActionTest, AFallenSpellUnitCastsNoMore) {
    // A tick gives 30 / 3 = 10. The three seconds after the fall cover the two ticks left, which
    // would have made 930.
    Fighter ally = Hurt("Player", {1, 0, 0});
    spell->SetSpell(Spell::RangeHeal, "Player", 3.0f, 3, 2.5f, 30.0f, 0.0f);
    host->RunSeconds(1.1f);
    EXPECT_EQ(ally.stats->curHp, 910);
    caster.stats->isDead = true;
    host->RunSeconds(3.0f);
    EXPECT_EQ(ally.stats->curHp, 910);
    EXPECT_FALSE(spell->isRun);
}

// A spell set up before the battle's start ticks from the start on.
TEST_F(SpellActionTest, TheTicksWaitForTheBattlesStart) {
    // The hold is read through UIManager::instance and its clock; the hub object is inactive, so
    // its components serve as plain data. Held time is not saved up: the count stays at 2, and 1.1
    // s after the release one tick of 10 / 2 = 5 has come, not two.
    Fighter ally = Hurt("Player", {1, 0, 0});
    engine::SceneObject* hubObj = engine::CreateObject("UIManager");
    hubObj->SetActive(false);
    auto* hub = hubObj->AddComponent<UIManager>();
    auto* clock = hubObj->AddComponent<MainUpdate>();
    clock->isScanHold = true;
    hub->mu = clock;
    UIManager::instance = hub;
    spell->SetSpell(Spell::RangeHeal, "Player", 2.0f, 2, 2.5f, 10.0f, 0.0f);
    host->RunSeconds(3.0f);
    EXPECT_EQ(ally.stats->curHp, 900);
    EXPECT_EQ(spell->count, 2);
    clock->isScanHold = false;
    host->RunSeconds(1.1f);
    EXPECT_EQ(ally.stats->curHp, 905);
    // The pointer is static and the hub dies with this test's host, so it is cleared here.
    UIManager::instance = nullptr;
}

// A companion spell unit leaves its spawner and the world manager's list, and counts as
// gone for the battle, as a fallen companion does.
TEST_F(SpellActionTest, TheSpellUnitLeavesThroughItsOwnRemoval) {
    engine::SceneObject* unit = engine::CreateObject("spellUnit");
    unit->SetTag("Player");
    auto* control = unit->AddComponent<PlayerControl>();
    control->uType = UnitFSM::UnitType::Companion;
    control->spawnType = UnitSpawner::SpawnType::Companion;
    unit->AddComponent<CharacterParams>();
    auto* own = unit->AddComponent<SpellAction>();
    // Kept inactive so it does not set itself up; only its list is used.
    engine::SceneObject* spawnerObj = engine::CreateObject("spawner");
    spawnerObj->SetActive(false);
    auto* spawner = spawnerObj->AddComponent<UnitSpawner>();
    spawner->spawnType = UnitSpawner::SpawnType::Companion;
    spawner->companions.emplace_back(unit);
    control->myRespawnObj = spawnerObj;
    world->companions.emplace_back(unit);
    world->aliveUnitNum = 2;
    engine::Ref<engine::SceneObject> body = unit;
    host->RunFrame();

    // The tick at 1 s and the removal a second later both fall within 2.2 s. This unit was given
    // no ring, so the spell has to run without one.
    own->SetSpell(Spell::RangeHeal, "Player", 1.0f, 1, 3.0f, 5.0f, 0.0f);
    host->RunSeconds(2.2f);
    EXPECT_TRUE(spawner->companions.empty());
    EXPECT_TRUE(world->companions.empty());
    EXPECT_EQ(world->aliveUnitNum, 1);
    EXPECT_FALSE(body);
}

// A heal slot's power is scaled by forcePower and rounded up, 1.5 x 7 = 10.5 to 11, and then split
// over 3 ticks, 3.67 up to 4. The target tag is the caster's own.
TEST_F(SpellActionTest, SpellSlotsStartTheUnitsSpellAndTheLaterSlotWins) {
    caster.stats->forcePower = 7;
    const auto slot = [&](SkillType type, float power) {
        auto* s = caster.object->AddComponent<SkillHandler>();
        s->sType = type;
        s->tick = 3.0f;
        s->count = 3;
        s->range = 2.5f;
        s->power = power;
        s->duration = 4.0f;
        caster.stats->skhs.emplace_back(s);
        return s;
    };
    slot(SkillType::SpellHeal, 1.5f);
    caster.stats->ResetSkillAction();
    EXPECT_EQ(spell->curType, Spell::RangeHeal);
    EXPECT_FLOAT_EQ(spell->power, 11.0f);  // 1.5 x 7 rounded up
    EXPECT_EQ(spell->stepValue, 4);
    EXPECT_EQ(spell->tTag, "Player");
    EXPECT_FLOAT_EQ(spell->tickRange, 0.0f);

    // The heal slot is still there, so the haste wins by coming later. Its power is taken as
    // written, 0.4 and not 0.4 x 7, and the slot's duration becomes tickRange, which a heal leaves
    // at 0.
    slot(SkillType::SpellFast, 0.4f);
    caster.stats->ResetSkillAction();
    EXPECT_EQ(spell->curType, Spell::RangeFast);
    EXPECT_FLOAT_EQ(spell->power, 0.4f);
    EXPECT_FLOAT_EQ(spell->tickRange, 4.0f);
    EXPECT_FLOAT_EQ(spell->spRange, 2.5f);
    EXPECT_TRUE(spell->isRun);

    // A unit with a spell slot but no spell is logged and left alone.
    Fighter plain = Unit("Player", {5, 0, 0}, UnitFSM::UnitType::Player);
    auto* s = plain.object->AddComponent<SkillHandler>();
    s->sType = SkillType::SpellHeal;
    s->count = 1;
    plain.stats->skhs.emplace_back(s);
    capture.Clear();
    plain.stats->ResetSkillAction();
    EXPECT_TRUE(capture.Contains("no spell"));
}

}  // namespace
}  // namespace skilltest
