/*
 * Checks what a monster takes from the spawner it is bound to, how its hit frames strike, and what
 * its removal and its drops report. SetUp places a monster with a live target one unit away and a
 * spawner that records calls; a test binds the two with SetRespawnObj when the spawner kind
 * matters. Random rolls come from the queue in draws, so they have to be pushed before the call
 * that uses them. A hit frame lands its later blows over time, so the strike tests run the host
 * for half a second before they read the damage. Removal and drops are read from the counters of
 * world, items and the spawner.
 */
#include <gtest/gtest.h>

#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "stage/ZoneManager.h"
#include "tests/units/ControlFixture.h"
#include "units/UnitInfo.h"

namespace unittest {
namespace {

class MonsterControlTest : public ControlFixture {
protected:
    // The monster is not bound to the spawner here. Tests that need a kind or a spawn id call
    // SetRespawnObj themselves, because that call also changes rates and flags.
    void SetUp() override {
        ControlFixture::SetUp();
        monster = Monster();
        target = Player({0, 0, 1});
        Ready(monster);
        Ready(target);
        monster.control->curEnemy = target.object;
        spawner = engine::CreateObject("Spawner")->AddComponent<RecordingSpawner>();
    }
    // Counts down from the 1000 points a unit starts with, so it holds only while nothing heals
    // the unit or resets its points.
    int Taken(const PlayerUnit& u) const { return 1000 - u.stats->curHp; }

    MonsterUnit monster;
    PlayerUnit target;
    RecordingSpawner* spawner = nullptr;
};

TEST_F(MonsterControlTest, NamedRatesBySpawnerKind) {
    using T = Spawner::SpawnType;
    struct Case {
        T type;
        int unitId;
        int cri, tough;
        bool boss, elite, mark;
    };
    // The three Fixed rows differ only in unitId: the rates stay the same, while the mark shows
    // for 90001 and not for 2001 or 91001. For Boss and Elite the mark shows with an ordinary id.
    for (const Case& c : {Case{T::Boss, 2001, 25, 80, true, false, true}, Case{T::Elite, 2001, 15, 65, true, true, true},
                          Case{T::Fixed, 2001, 10, 25, false, false, false},
                          Case{T::Fixed, 90001, 10, 25, false, false, true},
                          Case{T::Fixed, 91001, 10, 25, false, false, false}}) {
        MonsterUnit u = Monster();
        // MakeInfo works on a TestUnit, so this one borrows the monster's object just to have the
        // info built. The info must be in the stats before SetRespawnObj for the mark to be read
        // afterwards.
        TestUnit parts;
        parts.object = u.object;
        MakeInfo(parts);
        u.stats->uInfo = parts.info;
        // 40 differs from the three expected rates, so a match proves that SetRespawnObj wrote the
        // value.
        u.stats->criRate = 40;
        u.stats->unitId = c.unitId;
        u.control->SetRespawnObj(spawner->Owner(), 0, c.type);
        EXPECT_EQ(u.stats->criRate, c.cri) << static_cast<int>(c.type) << " " << c.unitId;
        EXPECT_EQ(u.control->toughRate, c.tough) << static_cast<int>(c.type);
        EXPECT_EQ(u.stats->isBoss, c.boss) << static_cast<int>(c.type);
        EXPECT_EQ(u.stats->isElite, c.elite) << static_cast<int>(c.type);
        EXPECT_EQ(u.stats->uInfo->bossMark->ActiveSelf(), c.mark) << static_cast<int>(c.type) << " " << c.unitId;
    }
}

TEST_F(MonsterControlTest, ViolenceAndGuardsBySpawnerKind) {
    ZoneManager* zones = GameInstance::ZoneManager();
    ASSERT_NE(zones, nullptr);
    // A roll below this value makes the monster violent: 29 does and 30 does not, which fixes the
    // border for the Point and Simple rows.
    zones->SetCurViolent(30);
    using T = Spawner::SpawnType;
    struct Case {
        T type;
        int draw;  // -1: nothing drawn
        bool violent, servant;
    };
    for (const Case& c : {Case{T::Point, 29, true, false}, Case{T::Simple, 30, false, false},
                          Case{T::Spot, -1, false, false}, Case{T::Wave, -1, true, false},
                          Case{T::Guard, -1, false, true}, Case{T::Rush, -1, true, false}}) {
        MonsterUnit u = Monster();
        u.control->isViolent = c.type == T::Spot || c.type == T::Rush;  // Spot clears it, Rush keeps it
        if (c.draw >= 0) draws.PushInt(c.draw);
        u.control->SetRespawnObj(spawner->Owner(), 1, c.type);
        EXPECT_EQ(u.control->isViolent, c.violent) << static_cast<int>(c.type);
        EXPECT_EQ(u.control->isServant, c.servant) << static_cast<int>(c.type);
        // An empty queue shows that the Point and Simple rows really used their roll.
        EXPECT_EQ(draws.PendingInts(), 0u);
    }
}

TEST_F(MonsterControlTest, AreaBlowsAreCentredOnTheTarget) {
    // With a radius of 1 around the target at z 1, the unit at 1.8 is struck at a distance of 0.8.
    // The ally at 1.5 is nearer still, so it is spared for its side and not for its distance.
    monster.stats->atkImpact = 1.0f;
    monster.stats->attackRange = 1.0f;
    // Behind the target, beyond the monster's own reach, and a monster beside it.
    PlayerUnit behind = Player({0, 0, 1.8f});
    MonsterUnit ally = Monster({0, 0, 1.5f});
    Ready(behind);
    Ready(ally);
    draws.PushInt(99);
    monster.control->AttackCalculate();
    host->RunSeconds(0.5f);
    // The power is divided before it is multiplied because each blow drops its own remainder: a
    // power of 20 gives three blows of 6, 18 in all.
    const int volleys = 3 * (monster.control->dd.atkPower / 3);
    EXPECT_EQ(Taken(target), volleys);
    EXPECT_EQ(Taken(behind), volleys);
    EXPECT_EQ(ally.stats->curHp, 1000);
}

// The hit frame that ends a dash lands the dash's blows, and the battle log names them so;
// the next attack's blows are plain ones.
TEST_F(MonsterControlTest, TheBlowsThatEndADashAreTheDashs) {
    world->uType = GameManager::UseType::Test;
    engine::LogCapture log;
    const auto dashBlows = [&] {
        int n = 0;
        // Both fragments must be in the same entry, so a line that names the dash without a hit is
        // not counted.
        for (const engine::LogEntry& e : log.Entries()) n += e.text.find(" hit ") != std::string::npos &&
                                                             e.text.find(", skill Dash") != std::string::npos;
        return n;
    };
    // Only the strike is under test: neither unit takes decisions or flinches.
    monster.control->isLock = true;
    target.control->isLock = true;
    monster.control->SetDash(false);
    draws.PushInt(99);
    monster.control->AttackCalculate();
    host->RunSeconds(0.5f);
    EXPECT_FALSE(monster.control->isDash);
    EXPECT_GT(Taken(target), 0);
    // Equality with atkCount means that all the blows of the attack carry the name, not just the
    // first.
    EXPECT_EQ(dashBlows(), monster.stats->atkCount) << log.Joined();
    log.Clear();
    draws.PushInt(99);
    monster.control->AttackCalculate();
    host->RunSeconds(0.5f);
    // Without this check, an attack that struck nothing would also pass the count of zero dash
    // blows below.
    EXPECT_TRUE(log.Contains(" hit ")) << log.Joined();
    EXPECT_EQ(dashBlows(), 0) << log.Joined();
}

TEST_F(MonsterControlTest, AnUnarmedMonsterDoesNothingAtItsHitFrame) {
    // An attack speed of zero is what makes the monster unarmed. No critical roll is queued,
    // because the hit frame ends before it strikes.
    monster.stats->atkSpeed = 0.0f;
    monster.control->AttackCalculate();
    host->RunSeconds(0.5f);
    EXPECT_EQ(Taken(target), 0);
    EXPECT_EQ(draws.PendingInts(), 0u);
}

TEST_F(MonsterControlTest, RemovalBySpawnId) {
    using T = Spawner::SpawnType;
    struct Case {
        int id;
        T type;
        bool forgotten, destroyed;
        int coresLost;
        std::vector<int32_t> toSpawner;
    };
    // Id -2 destroys the unit and drops it from the list without telling the spawner. Id -1 costs
    // a core and is reported, as are Mimic and Spot with ordinary ids. A Point monster with an
    // ordinary id is only reported.
    for (const Case& c : {Case{-2, T::Wave, true, true, 0, {}}, Case{-1, T::Point, false, false, 1, {-1}},
                          Case{3, T::Mimic, false, false, 1, {3}}, Case{4, T::Spot, false, false, 1, {4}},
                          Case{5, T::Point, false, false, 0, {5}},
                          // The core wave's named elite is not the spawner's to count.
                          Case{MonsterControl::kWaveCoreNamedId, T::Elite, false, false, 0, {}}}) {
        spawner->removed.clear();
        MonsterUnit u = Monster({9, 0, 9});
        Ready(u);
        u.control->SetRespawnObj(spawner->Owner(), c.id, c.type);
        // The unit has to be in the world's list first, or the check that it was forgotten would
        // pass for nothing.
        world->AddNewMonsters(u.object);
        const int cores = world->allCoreNum;
        // The reference turns null when the object is destroyed, so it can still be tested after
        // the frame, where a raw pointer would dangle.
        engine::Ref<engine::SceneObject> alive = u.object;
        u.control->RemoveMe();
        host->RunFrame();
        // The test on alive keeps a destroyed unit from matching some other null reference in the
        // list.
        const bool listed = std::any_of(world->monsters.begin(), world->monsters.end(),
                                        [&](const auto& r) { return r.Get() == alive.Get() && alive; });
        EXPECT_EQ(!listed, c.forgotten) << c.id;
        EXPECT_EQ(!alive, c.destroyed) << c.id;
        EXPECT_EQ(cores - world->allCoreNum, c.coresLost) << c.id;
        EXPECT_EQ(spawner->removed, c.toSpawner) << c.id;
        // Units that outlive their removal are taken out by hand, so that they do not carry over
        // into the next row.
        if (alive) {
            world->RemoveMonster(alive.Get());
            engine::DestroyNow(alive.Get());
        }
    }
}

TEST_F(MonsterControlTest, ABossRestoresTheTimeScale) {
    engine::Time::SetTimeScale(0.2f);
    monster.control->SetRespawnObj(spawner->Owner(), 0, Spawner::SpawnType::Boss);
    monster.control->RemoveMe();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(MonsterControlTest, DropsByKindAndStep) {
    using T = Spawner::SpawnType;
    struct Case {
        T type;
        int dropStep;
        std::vector<std::string> drops;
        int counted;
    };
    // A mimic drops even at step 0, while a Point monster needs a step above zero. The recorded
    // text holds the index, and for an item also the step, as in 7/2.
    for (const Case& c : {Case{T::Mimic, 0, {"mimic 7"}, 1}, Case{T::Point, 2, {"item 7/2"}, 1},
                          Case{T::Point, 0, {}, 0}, Case{T::Point, -1, {}, 0}}) {
        items->drops.clear();
        const int removed = world->removeEnemyNum;
        monster.stats->index = 7;
        monster.stats->dropStep = c.dropStep;
        // The kind is written directly, which leaves out the other effects of SetRespawnObj.
        monster.control->spawnType = c.type;
        monster.control->DropItem();
        EXPECT_EQ(items->drops, c.drops) << static_cast<int>(c.type) << " " << c.dropStep;
        EXPECT_EQ(world->removeEnemyNum - removed, c.counted);
    }
}

TEST_F(MonsterControlTest, CoreReportsAndTheSpawnerLock) {
    // Id -1 marks a core monster, which locks its spawner in CheckCore. The second monster, with
    // id 2, must leave the spawner unlocked.
    monster.control->SetRespawnObj(spawner->Owner(), -1, Spawner::SpawnType::Point);
    monster.control->CheckCore();
    EXPECT_TRUE(spawner->isLocked);
    monster.control->CheckBaseFirstAttack();
    EXPECT_EQ(spawner->baseAttacks, 1);
    MonsterUnit plain = Monster();
    plain.control->SetRespawnObj(spawner->Owner(), 2, Spawner::SpawnType::Point);
    spawner->isLocked = false;
    plain.control->CheckCore();
    EXPECT_FALSE(spawner->isLocked);
}

TEST_F(MonsterControlTest, BossMoveOnlyForNamedKinds) {
    engine::SceneObject* goal = engine::CreateObject("Goal");
    world->mainTarget = goal;
    monster.control->SetRespawnObj(spawner->Owner(), 0, Spawner::SpawnType::Point);
    // Cleared after SetRespawnObj, because a Point spawner rolls for violence and could have set
    // it already.
    monster.control->isViolent = false;
    monster.control->originCore = nullptr;
    monster.control->SetBossMove();
    EXPECT_FALSE(monster.control->isViolent);
    monster.control->SetRespawnObj(spawner->Owner(), 0, Spawner::SpawnType::Elite);
    monster.control->SetBossMove();
    EXPECT_TRUE(monster.control->isViolent);
    EXPECT_EQ(monster.control->originCore.Get(), goal);
}

TEST_F(MonsterControlTest, RepeatSkillsByKind) {
    struct Case {
        bool buff;
        int effectId, atkType;
        std::string launched;
    };
    // A buff record launches by its buffStep. The other three share an effectId, so atkType alone
    // decides what is launched.
    for (const Case& c : {Case{true, 4, 0, "buff 2"}, Case{false, 1, 0, "A"}, Case{false, 1, 1, "self"},
                          Case{false, 1, 2, "range"}}) {
        monster.skill->launched.clear();
        RepeatSkillData r;
        r.isBuff = c.buff;
        r.buffStep = 2;
        r.effectId = c.effectId;
        r.atkType = c.atkType;
        monster.control->repeatDatas = {r};
        // Only the records that are not buffs roll for a critical, so a roll queued for the buff
        // would be left for the next row.
        if (!c.buff) draws.PushInt(99);
        monster.control->SkillCalculate(0);
        EXPECT_EQ(monster.skill->launched, std::vector<std::string>{c.launched}) << c.launched;
    }
    // An index outside the records does nothing.
    monster.skill->launched.clear();
    // There is one record, so 1 is the first index past the end and -1 lies before the start.
    monster.control->SkillCalculate(1);
    monster.control->SkillCalculate(-1);
    EXPECT_TRUE(monster.skill->launched.empty());
}

}  // namespace
}  // namespace unittest
