// Folding the buff layers into a unit's numbers, on both sides.
#include <gtest/gtest.h>

#include <array>

#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "stage/BalanceReport.h"
#include "tests/units/LoadoutFixture.h"

namespace unittest {
namespace {

// Enters units with chosen base numbers, puts raises into one or more buff layers, folds them
// again and reads the result. Layers filled before Enter are already part of the first fold,
// because InitParams does one; layers changed later need ApplyInstanceBuffs or SetInstanceBuffs
// before the numbers move.
class BuffLayersTest : public LoadoutFixture {
protected:
    // Base numbers as the loaders leave them, then the combat set-up.
    template <class F>
    void Enter(F& f, int32_t atk, int32_t hp, float interval, float range, float move) {
        f.stats->atkPower = atk;
        f.stats->curHp = f.stats->maxHp = hp;
        f.stats->atkSpeed = interval;
        f.stats->attackRange = range;
        f.stats->moveSpeed = move;
        f.stats->hasOriginals = false;  // as a load leaves it
        f.stats->InitParams();
    }
    // A player-side unit and a monster entered with the same attack and hit points.
    std::array<CharacterParams*, 2> BothEntered(PlayerUnit& p, MonsterUnit& m, int32_t atk, int32_t hp) {
        // Both sides get the same numbers, so one loop can hold them to the same expectations.
        Enter(p, atk, hp, 1.0f, 1.5f, 0.0f);
        Enter(m, atk, hp, 1.0f, 1.5f, 0.0f);
        return {p.stats, m.stats};
    }
};

// 220 × 1.2 = 264 and 500 × 1.5 = 750. Folding from the current numbers instead of the loaded ones
// would raise attack again on each entry, to about 317 on the next.
TEST_F(BuffLayersTest, EveryEntryFoldsFromTheLoadedNumbers) {
    PlayerUnit p = Player();
    MonsterUnit m = Monster();
    for (CharacterParams* stats : BothEntered(p, m, 220, 500)) {
        stats->eBuffs.atkPowerB = 0.2f;
        stats->eBuffs.maxHpB = 0.5f;
        stats->SetInstanceBuffs();
        // Respawns from a pool: the layer stays set, the unit does not grow.
        for (int entry = 0; entry < 3; ++entry) {
            stats->EnterWorld();
            EXPECT_EQ(stats->atkPower, 264) << entry;
            EXPECT_EQ(stats->maxHp, 750) << entry;
            EXPECT_EQ(stats->curHp, 750) << entry;
        }
    }
}

// The player-side layers are summed before they are applied: 100 × (1 + 0.1 + 0.05) = 115, where
// multiplying them one by one would give 115.5 and round up to 116. The monster's 15.5% also makes
// 115.5, which is cut to 115.
TEST_F(BuffLayersTest, AttackRoundsUpOnThePlayerSideAndIsCutForMonsters) {
    Data().SetLeaderBuffs(1, 10.0f);
    PlayerUnit p = Player();
    Enter(p, 100, 500, 1.0f, 1.5f, 0.0f);
    p.stats->battleBuffs.atkPowerB = 0.05f;
    p.stats->ApplyInstanceBuffs();
    EXPECT_EQ(p.stats->atkPower, 115);

    MonsterUnit m = Monster();
    Enter(m, 100, 500, 1.0f, 1.5f, 0.0f);
    m.stats->CalElementBuffs(1, 0.155f);
    m.stats->ApplyInstanceBuffs();
    EXPECT_EQ(m.stats->atkPower, 115);

    // A monster's numbers ignore the player-side layers.
    m.stats->homeBuffs.atkPowerB = 1.0f;
    m.stats->battleBuffs.atkPowerB = 1.0f;
    m.stats->ApplyInstanceBuffs();
    EXPECT_EQ(m.stats->atkPower, 115);
}

TEST_F(BuffLayersTest, TheBattleLogNamesWhatTheLeadRaisedAndTheNumbersStayTheSame) {
    Data().SetLeaderBuffs(1, 10.0f);
    Data().SetLeaderBuffs(6, 20.0f);
    // The same unit with its own raise of 15% attack, entered with the log off and on.
    PlayerUnit quiet = Player();
    // Set before Enter, so that the first fold already includes it.
    quiet.stats->skillBuffs.atkPowerB = 0.15f;
    Enter(quiet, 100, 500, 1.0f, 1.5f, 0.0f);
    BalanceReport::SetBattleLog(true);
    engine::LogCapture capture;
    PlayerUnit logged = Player({1, 0, 2});
    logged.stats->skillBuffs.atkPowerB = 0.15f;
    Enter(logged, 100, 500, 1.0f, 1.5f, 0.0f);
    // The switch is static, so it is turned off before the checks and does not carry over into
    // later tests.
    BalanceReport::SetBattleLog(false);
    // The lead's 10% and the unit's own 15% add up to 125. Without the lead it would be 115, the
    // first number in the logged line; hit points go from 500 to 500 × 1.2 = 600.
    EXPECT_EQ(logged.stats->atkPower, 125);
    EXPECT_EQ(logged.stats->atkPower, quiet.stats->atkPower);
    EXPECT_EQ(logged.stats->maxHp, quiet.stats->maxHp);
    EXPECT_EQ(logged.stats->curHp, quiet.stats->curHp);
    // From the number without the lead (its own raise kept) to the one it fights with.
    EXPECT_TRUE(capture.Contains(
        " condition LeaderBuff on PlayerUnit at (1.00, 2.00), attack power 115 to 125, max hp 500 to 600"))
        << capture.Joined();
}

// 30 of 60 is half, so at a maximum of 120 the unit has 60. The second change starts from the
// loaded 60 again, not from 120, and gives 30; 1 of 120 would then be a quarter point and is
// lifted to 1.
TEST_F(BuffLayersTest, HitPointShareIsKeptWhenTheMaximumChanges) {
    PlayerUnit p = Player();
    MonsterUnit m = Monster();
    for (CharacterParams* stats : BothEntered(p, m, 100, 60)) {
        stats->curHp = 30;
        stats->eBuffs.maxHpB = 1.0f;
        stats->SetInstanceBuffs();
        EXPECT_EQ(stats->maxHp, 120);
        EXPECT_EQ(stats->curHp, 60);
        // Never below 1, whatever the share.
        stats->curHp = 1;
        stats->eBuffs.maxHpB = -0.5f;
        stats->SetInstanceBuffs();
        EXPECT_EQ(stats->maxHp, 30);
        EXPECT_EQ(stats->curHp, 1);
    }
}

// These layers hold whole points, not shares: the critical rate starts at 10 and gains 3 from the
// lead and 5 from the skill, and critical damage starts at 120. The miss value of 15.7 is cut to
// 15.
TEST_F(BuffLayersTest, CriticalPointsAndMissComeFromTheirLayers) {
    Data().SetLeaderBuffs(4, 3.0f);
    PlayerUnit p = Player();
    Enter(p, 100, 500, 1.0f, 1.5f, 0.0f);
    p.stats->CalSkillBuffs(4, 5);
    p.stats->CalSkillBuffs(7, 20);
    p.stats->CalElementBuffs(8, 15.7f);
    p.stats->ApplyInstanceBuffs();
    EXPECT_EQ(p.stats->criRate, 10 + 3 + 5);
    EXPECT_EQ(p.stats->criDam, 120 + 20);
    EXPECT_EQ(p.stats->missRate, 15);
}

TEST_F(BuffLayersTest, IntervalRangeAndSpeedGoToTheBehaviour) {
    // The first six numbers are a base value and its raise for interval, range and movement; the
    // want fields are what the behaviour should end up with.
    struct Case {
        const char* name;
        float interval, speedB, range, rangeB, move, moveB;
        float wantDelay, wantReach, wantSight, wantMove;
    };
    // A speed raise shortens the interval: 2.0 × (1 - 0.25) = 1.5, while 1.5 × (1 - 0.95) = 0.075
    // is lifted to 0.1. The ranged reach is 5 × 1.2 = 6 and pulls the sight up from 4. A base
    // movement of 0 stays 0 under a raise, and 2 × 1.5 = 3.
    const Case cases[] = {
        // The interval never drops below 0.1 s.
        {"floor", 1.5f, 0.95f, 1.5f, 0.0f, 0.0f, 0.0f, 0.1f, 1.5f, 4.0f, 0.0f},
        {"faster", 2.0f, 0.25f, 1.5f, 0.0f, 0.0f, 0.0f, 1.5f, 1.5f, 4.0f, 0.0f},
        // Melee reach stays whatever the range buffs.
        {"melee", 1.0f, 0.0f, 2.0f, 0.5f, 0.0f, 0.0f, 1.0f, 1.5f, 4.0f, 0.0f},
        // A ranged unit's sight follows a longer reach.
        {"ranged", 1.0f, 0.0f, 5.0f, 0.2f, 0.0f, 0.0f, 1.0f, 6.0f, 6.0f, 0.0f},
        {"standing", 1.0f, 0.0f, 1.5f, 0.0f, 0.0f, 0.5f, 1.0f, 1.5f, 4.0f, 0.0f},
        {"moving", 1.0f, 0.0f, 1.5f, 0.0f, 2.0f, 0.5f, 1.0f, 1.5f, 4.0f, 3.0f},
    };
    for (const Case& c : cases) {
        PlayerUnit p = Player();
        auto* agent = p.object->AddComponent<engine::NavAgent>();
        p.control->agent = agent;
        // Reach and sight start from these values. The melee case expects this 1.5 back, not the
        // 2.0 in its stats.
        p.control->attackDistance = 1.5f;
        p.control->sightDistance = 4.0f;
        Enter(p, 100, 500, c.interval, c.range, c.move);
        p.stats->eBuffs.atkSpeedB = c.speedB;
        p.stats->eBuffs.atkRangeB = c.rangeB;
        p.stats->eBuffs.moveSpeedB = c.moveB;
        p.stats->ApplyInstanceBuffs();
        EXPECT_FLOAT_EQ(p.control->attackDelay, c.wantDelay) << c.name;
        EXPECT_FLOAT_EQ(p.control->attackDistance, c.wantReach) << c.name;
        EXPECT_FLOAT_EQ(p.control->sightDistance, c.wantSight) << c.name;
        EXPECT_FLOAT_EQ(p.control->moveSpeed, c.wantMove) << c.name;
        if (c.move > 0.0f) EXPECT_FLOAT_EQ(agent->speed, c.wantMove) << c.name;
        // The stats keep the base values.
        EXPECT_FLOAT_EQ(p.stats->atkSpeed, c.interval) << c.name;
    }
}

TEST_F(BuffLayersTest, SkillBuffsAddInTheirUnits) {
    struct Case {
        int32_t type, value;
        float InstanceBuffs::*field;
        float want;
    };
    // Kinds 4 and 7 are kept as points, the others as hundredths, so 5 becomes 5.0 for kind 4 but
    // 0.05 for kind 1.
    const Case cases[] = {
        {1, 5, &InstanceBuffs::atkPowerB, 0.05f}, {2, 10, &InstanceBuffs::atkSpeedB, 0.1f},
        {3, 20, &InstanceBuffs::atkRangeB, 0.2f}, {4, 5, &InstanceBuffs::atkCriB, 5.0f},
        {5, 30, &InstanceBuffs::moveSpeedB, 0.3f}, {6, 50, &InstanceBuffs::maxHpB, 0.5f},
        {7, 25, &InstanceBuffs::criDamB, 25.0f},
    };
    for (const Case& c : cases) {
        PlayerUnit p = Player();
        p.stats->CalSkillBuffs(c.type, c.value);
        // Called twice on purpose: the second call has to add to the field, not replace it.
        p.stats->CalSkillBuffs(c.type, c.value);
        EXPECT_FLOAT_EQ(p.stats->skillBuffs.*c.field, 2.0f * c.want) << c.type;
    }
    PlayerUnit p = Player();
    // Kinds 0 and 8 have no skill field and must leave the layer empty, although CalElementBuffs
    // does take 8, for the miss rate.
    p.stats->CalSkillBuffs(8, 5);
    p.stats->CalSkillBuffs(0, 5);
    EXPECT_EQ(p.stats->skillBuffs, InstanceBuffs{});
}

// The lead's store is filled before the unit enters, and by the end of Enter its layer holds 20 as
// a share of 0.2 but 30 as plain points. That gives 500 × 1.2 = 600 hit points, with the unit
// still full, and 120 + 30 = 150 critical damage.
TEST_F(BuffLayersTest, HomeBattleAndLeaderLayersAreScaledFromTheirStores) {
    Data().SetLeaderBuffs(6, 20.0f);
    Data().SetLeaderBuffs(7, 30.0f);
    PlayerUnit p = Player();
    Enter(p, 100, 500, 1.0f, 1.5f, 0.0f);
    EXPECT_FLOAT_EQ(p.stats->leaderBuffs.maxHpB, 0.2f);
    EXPECT_FLOAT_EQ(p.stats->leaderBuffs.criDamB, 30.0f);
    EXPECT_EQ(p.stats->maxHp, 600);
    EXPECT_EQ(p.stats->curHp, 600);
    EXPECT_EQ(p.stats->criDam, 150);
}

TEST_F(BuffLayersTest, SizeKindsScaleTheBodyAndAResetRestoresIt) {
    PlayerUnit p = Player();
    host->RunFrame();  // the stats note the starting scale
    p.stats->RunElementBuffs(false, 2);
    EXPECT_FLOAT_EQ(p.object->LocalScale().x, 0.7f);
    // Still 0.7 and not 0.49: a second size kind does not compound with the first.
    p.stats->RunElementBuffs(false, 9);
    EXPECT_FLOAT_EQ(p.object->LocalScale().x, 0.7f);
    p.stats->RunElementBuffs(true, 0);
    EXPECT_FLOAT_EQ(p.object->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace unittest
