/*
 * Loads units from the fixture's tables through the data manager and compares the filled parameter
 * structs with worked-out numbers. The caller first sets what the loader must know, such as the
 * kind of unit, and the loader adds the table row, the skills and the attack, force and hit points
 * of the formula. Monsters also need SetCurrentZoneSpec beforehand, because their level and rank
 * come from the zone. A refused player or monster load returns false and leaves name and hit
 * points unset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "tests/units/UnitFixture.h"
#include "units/MonsterParams.h"
#include "units/PlayerParams.h"

namespace {

using LoaderTest = unittest::UnitFixture;

// A failure is reported at these lines and not at the call, so the test's name is what tells the
// unit.
void ExpectSpec(const CharacterParams& p, int atk, int force, int hp)
{
    EXPECT_EQ(p.atkPower, atk);
    EXPECT_EQ(p.forcePower, force);
    EXPECT_EQ(p.maxHp, hp);
}

TEST_F(LoaderTest, MonsterTakesZoneLevelAndRankAndItsDecodedRow) {
    // Level 10 and rank 2 reach the monster from here; neither is set on the struct.
    Data().SetCurrentZoneSpec(10, 2);
    MonsterParams mon;
    ASSERT_TRUE(Data().LoadMonsterParamsFromCSV(2001, mon, false));
    EXPECT_EQ(mon.monName, "Slime");
    EXPECT_FLOAT_EQ(mon.spawnCool, 3.5f);
    EXPECT_EQ(mon.level, 10);
    EXPECT_EQ(mon.rank, 2);
    EXPECT_FLOAT_EQ(mon.attackRange, 0.8f);
    EXPECT_FLOAT_EQ(mon.sightRange, 6.0f);
    EXPECT_FLOAT_EQ(mon.atkSpeed, 1.0f);
    EXPECT_FLOAT_EQ(mon.moveSpeed, 18.7f);
    ExpectSpec(mon, 37, 33, 143);
    EXPECT_EQ(mon.setType, 1);
    EXPECT_EQ(mon.element, 1);
    EXPECT_EQ(mon.face.Name(), "2001");
    EXPECT_EQ(mon.atkCount, 1);
    EXPECT_FALSE(mon.noKnockback);
    EXPECT_EQ(mon.skills, std::vector<int>{6001});
    EXPECT_EQ(mon.skLevs, std::vector<int>{1});
    EXPECT_EQ(mon.sPrefab, "mon_0");
}

TEST_F(LoaderTest, NamedMonsterGrowsAndTakesItsRankedSkills) {
    struct NamedCase {
        int zoneRank;
        std::vector<int> skills;
        std::vector<int> levels;
    };
    // Ranked skills below position rank - 1 join; the 0 entry is skipped.
    const std::vector<NamedCase> cases = {
        {1, {6001, 6011}, {1, 2}},
        {3, {6001, 6011, 6003}, {1, 2, 1}},
        {4, {6001, 6011, 6003, 6004}, {1, 2, 1, 3}},
    };
    // Rank 1 takes no ranked entry. Rank 3 takes two, one of them the 0, so only 6003 joins; rank
    // 4 takes a third, 6004 at level 3. The levels stay in step with the skills, position by
    // position.
    for (const NamedCase& c : cases) {
        Data().SetCurrentZoneSpec(10, static_cast<int8_t>(c.zoneRank));
        MonsterParams boss;
        boss.isBoss = true;
        ASSERT_TRUE(Data().LoadMonsterParamsFromCSV(2001, boss, true)) << c.zoneRank;
        EXPECT_EQ(boss.skills, c.skills) << c.zoneRank;
        EXPECT_EQ(boss.skLevs, c.levels) << c.zoneRank;
        // These hold at each rank. The plain 2001 above can be knocked back, has setType 1 and
        // sees 6 far; the named one sees 1.5 times as far.
        EXPECT_TRUE(boss.noKnockback);
        EXPECT_EQ(boss.setType, 7);
        EXPECT_FLOAT_EQ(boss.sightRange, 9.0f);
    }
    // Size 4 in place of 1, 1.5 times the attack, 20 times the hit points.
    MonsterParams boss;
    boss.isBoss = true;
    Data().SetCurrentZoneSpec(10, 3);
    ASSERT_TRUE(Data().LoadMonsterParamsFromCSV(2001, boss, true));
    ExpectSpec(boss, 395, 153, 20160);
}

TEST_F(LoaderTest, BodyFlagsFromTheUnitValue) {
    struct FlagCase {
        int monId;
        bool flight;
        bool stealth;
        bool noSkillBomb;
    };
    // Plant 1101's unitV 211 gives all three (OwnPlantUsesItsRankForTheFormulaOnly).
    const std::vector<FlagCase> cases = {{2001, false, false, false}, {2002, false, true, true}};
    Data().SetCurrentZoneSpec(5, 1);
    for (const FlagCase& c : cases) {
        MonsterParams mon;
        ASSERT_TRUE(Data().LoadMonsterParamsFromCSV(c.monId, mon, false)) << c.monId;
        EXPECT_EQ(mon.isFlight, c.flight) << c.monId;
        EXPECT_EQ(mon.isStealth, c.stealth) << c.monId;
        EXPECT_EQ(mon.isNoSkillBomb, c.noSkillBomb) << c.monId;
    }
}

TEST_F(LoaderTest, NamedMonsterOfSpecType16KeepsItsSize) {
    Data().SetCurrentZoneSpec(10, 3);
    MonsterParams giant;
    giant.isBoss = true;
    ASSERT_TRUE(Data().LoadMonsterParamsFromCSV(2016, giant, true));
    // The zone is that of boss 2001 above, which went to size 4; these exact numbers hold only if
    // this monster's own size entered the formula.
    ExpectSpec(giant, 138, 120, 15120);
}

TEST_F(LoaderTest, OwnAvatarTakesItsLevelRankAndBuffSkills) {
    PlayerParams avatar;
    avatar.index = 1;
    ASSERT_TRUE(Data().LoadPlayerParamsFromCSV(avatar.index, avatar, 0));
    EXPECT_EQ(avatar.unitId, 1);
    EXPECT_EQ(avatar.unitName, "Farmer Mia");
    // Level 1 and rank 3 are the player's own, since the struct was handed over with just an
    // index. The table's skill 5001 comes first and the buff's 9031 is appended.
    EXPECT_EQ(avatar.level, 1);
    EXPECT_EQ(avatar.rank, 3);
    EXPECT_EQ(avatar.skills, (std::vector<int>{5001, 9031}));
    EXPECT_EQ(avatar.skLevs, (std::vector<int>{1, 1}));
    EXPECT_FLOAT_EQ(avatar.atkSpeed, 1.2f);
    EXPECT_EQ(avatar.unitFace.Name(), "1");
    ExpectSpec(avatar, 95, 59, 490);
}

TEST_F(LoaderTest, OwnPlantUsesItsRankForTheFormulaOnly) {
    PlayerParams plant;
    // Both values stay in the struct, but rank 9 does not enter the formula: the attack of 109 is
    // also what the support case of the next test gets with level 7 and rank 2.
    plant.level = 7;
    plant.rank = 9;
    ASSERT_TRUE(Data().LoadPlayerParamsFromCSV(5011, plant, 0));
    EXPECT_EQ(plant.unitId, 1101);
    EXPECT_EQ(plant.rank, 9);
    EXPECT_EQ(plant.level, 7);
    // The empty second slot stays as a 0 with level 0, so skills and levels keep matching
    // positions and the buffs follow behind it. A named monster's 0 entry is dropped instead.
    EXPECT_EQ(plant.skills, (std::vector<int>{5101, 0, 9041, 9051}));
    EXPECT_EQ(plant.skLevs, (std::vector<int>{1, 0, 1, 2}));
    ExpectSpec(plant, 109, 76, 740);
    EXPECT_FLOAT_EQ(plant.attackRange, 2.5f);
    EXPECT_FLOAT_EQ(plant.sightRange, 3.0f);
    EXPECT_FLOAT_EQ(plant.moveSpeed, 0.0f);
    EXPECT_TRUE(plant.isFlight && plant.isStealth && plant.isNoSkillBomb);
    EXPECT_FLOAT_EQ(plant.blindRange, 1.2f);
    EXPECT_EQ(plant.atkCount, 3);
    EXPECT_FLOAT_EQ(plant.atkImpact, 4.5f);
    EXPECT_TRUE(plant.noKnockback && plant.atkDirect);
    EXPECT_EQ(plant.shapeType, 3);
    EXPECT_EQ(plant.setType, 3);
}

TEST_F(LoaderTest, RankAndLevelByKindOfUnit) {
    struct KindCase {
        const char* name;
        int64_t index;
        int forceLevel;
        bool isSupport;
        bool isEnemyPlayer;
        GridParam cell;
        int atk;
        int level;
        std::vector<int> skills;
    };
    Data().SetCurrentZoneSpec(15, 1);
    GridParam cell;
    // The support plant and the opponent's unit get this same cell. The first ignores it and
    // reaches 109; the second takes its rank 3 and its buff text, which gives 227 and the skill
    // 9021.
    cell.rank = 3;
    cell.buff = "21";
    const std::vector<KindCase> cases = {
        // The plant's buff text is not read when the level is forced.
        {"forced level", 1101, 20, false, false, {}, 177, 20, {5101, 0}},
        // Table units above 500 come as support units, with their unit id as index.
        {"band 600 to 799 takes the zone level", 650, 0, true, false, {}, 30, 15, {}},
        {"band 500 to 599 keeps its level", 520, 0, true, false, {}, 22, 7, {}},
        {"band 800 to 999 keeps its level", 950, 0, true, false, {}, 22, 7, {}},
        {"support plant keeps its rank and skills", 1101, 0, true, false, cell, 109, 7, {5101, 0}},
        {"opponent's unit takes its cell", 1101, 0, false, true, cell, 227, 7, {5101, 0, 9021}},
        // A buff text of odd length is ignored; the plant's rank 4 still counts.
        {"own plant with a broken buff text", 5012, 0, false, false, {}, 137, 7, {}},
    };
    for (const KindCase& c : cases) {
        PlayerParams unit;
        unit.level = 7;
        unit.rank = 2;
        unit.isSupport = c.isSupport;
        unit.isEnemyPlayer = c.isEnemyPlayer;
        unit.gridParam = c.cell;
        ASSERT_TRUE(Data().LoadPlayerParamsFromCSV(c.index, unit, c.forceLevel)) << c.name;
        EXPECT_EQ(unit.atkPower, c.atk) << c.name;
        EXPECT_EQ(unit.level, c.level) << c.name;
        EXPECT_EQ(unit.rank, 2) << c.name;
        EXPECT_EQ(unit.skills, c.skills) << c.name;
    }
    // The broken text is an error in the log but no reason to refuse the unit, which loaded above
    // with no skills.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "buff text \"7\""));
}

TEST_F(LoaderTest, OpponentsAvatarIsRankOne) {
    PlayerParams avatar;
    avatar.isEnemyPlayer = true;
    avatar.rank = 5;
    avatar.gridParam.buff = "11";
    ASSERT_TRUE(Data().LoadPlayerParamsFromCSV(1, avatar, 0));
    // The caller's 5 is overwritten, unlike the rank of the plants above; the cell's text "11"
    // becomes skill 9011.
    EXPECT_EQ(avatar.rank, 1);
    EXPECT_EQ(avatar.skills, (std::vector<int>{5001, 9011}));
}

TEST_F(LoaderTest, UnknownIdsAndBadRanksMakeNoUnit) {
    struct BadCase {
        const char* name;
        int64_t index;
        bool isSupport;
        bool isEnemyPlayer;
        int8_t cellRank;
        const char* logged;
    };
    // 2^40 would become 0 if it were cut to 32 bits, so it has to be refused and not narrowed.
    // Rank 12 is the first value above the allowed 0 to 11.
    const std::vector<BadCase> cases = {
        {"scanned unit id without a row", 4242, false, true, 1, "4242"},
        {"plant id the player does not own", 7777, false, false, 1, "CompanionContents"},
        {"support index beyond 32 bits", int64_t{1} << 40, true, false, 1, "is not a unit id"},
        {"scanned rank above 11", 1101, false, true, 12, "rank 12 is outside 0 to 11"},
        {"scanned rank below 0", 1101, false, true, -3, "rank -3 is outside 0 to 11"},
    };
    for (const BadCase& c : cases) {
        // Cleared for each case, so a message left by an earlier one cannot satisfy the check at
        // the end.
        capture.Clear();
        PlayerParams unit;
        unit.isSupport = c.isSupport;
        unit.isEnemyPlayer = c.isEnemyPlayer;
        unit.gridParam.rank = c.cellRank;
        EXPECT_FALSE(Data().LoadPlayerParamsFromCSV(c.index, unit, 0)) << c.name;
        // A refusal must leave no half-filled unit: id, name and hit points are still at their
        // defaults.
        EXPECT_EQ(unit.unitId, 0) << c.name;
        EXPECT_TRUE(unit.unitName.empty()) << c.name;
        EXPECT_EQ(unit.maxHp, 0) << c.name;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.logged)) << c.name << "\n" << capture.Joined();
    }
    MonsterParams mon;
    EXPECT_FALSE(Data().LoadMonsterParamsFromCSV(9999, mon, false));
    Data().SetCurrentZoneSpec(10, 12);
    EXPECT_FALSE(Data().LoadMonsterParamsFromCSV(2001, mon, false));
    EXPECT_TRUE(mon.monName.empty());
    EXPECT_EQ(mon.maxHp, 0);
}

TEST_F(LoaderTest, VisitorGetsDisplayNumbersOnly) {
    PlayerParams visitor;
    ASSERT_TRUE(Data().LoadVisitorParamsFromCSV(1102, visitor));
    EXPECT_EQ(visitor.unitId, 1102);
    EXPECT_FLOAT_EQ(visitor.attackRange, 2.0f);
    EXPECT_FLOAT_EQ(visitor.sightRange, 3.0f);
    EXPECT_FLOAT_EQ(visitor.atkSpeed, 1.0f);
    EXPECT_FLOAT_EQ(visitor.moveSpeed, 15.0f);
    // The formula is not run for a visitor, so the hit points stay 0 although the load succeeded.
    EXPECT_EQ(visitor.maxHp, 0);
    PlayerParams still;
    ASSERT_TRUE(Data().LoadVisitorParamsFromCSV(1103, still));
    EXPECT_FLOAT_EQ(still.moveSpeed, 0.3f);
    EXPECT_FALSE(Data().LoadVisitorParamsFromCSV(4242, still));
}

}  // namespace
