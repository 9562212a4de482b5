/*
 * Checks the lookups that answer a single question about a unit, such as its body, range, element
 * or size, without loading all its parameters. An id without a row gives an empty or fallback
 * value, or leaves the given parameter unchanged. The random skill level is tested with a scripted
 * source put in place of the engine's random numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Random.h"
#include "garden/ChangeParam.h"
#include "stage/AutoSpawnParam.h"
#include "tests/units/UnitFixture.h"

namespace {

using LookupsTest = unittest::UnitFixture;

TEST_F(LookupsTest, BodyFolderFollowsTheElementValue) {
    struct BodyCase {
        int unitId;
        const char* body;
    };
    const std::vector<BodyCase> cases = {
        {1, "Avatar_01"},          // elValue 1: the plain name
        {1101, "Melee/Sprout_1"},  // 13
        {1102, "Cannon/Cactus_2"}, // 21
        {1103, ""},                // 16: no folder for shape 6
        {4242, ""},                // no row
    };
    // 13 splits into element 1 and shape 3, and the shape picks the folder Melee; 21 gives element
    // 2 and shape 1, hence Cannon. Without a folder the whole result is empty, not just the folder
    // part.
    for (const BodyCase& c : cases) EXPECT_EQ(Data().LoadPlayerBodyFromCSV(c.unitId), c.body) << c.unitId;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "4242"));
}

TEST_F(LookupsTest, AutomaticSpawnRange) {
    struct RangeCase {
        int64_t index;
        bool isMove;
        float range;
    };
    const std::vector<RangeCase> cases = {
        // From 500 up the index is a plant id: 5011 is unit 1101, 5012 unit 1102, 5013 unit 1103.
        {5011, false, 25 * 0.07f},  // standing, rangeV 25 × 10000 + 30
        {5013, false, 30 * 0.05f},  // standing, rangeV 20 × 10000 + 30
        {5012, true, 30 * 0.09f},   // moving: the sight part
        {1, true, 80 * 0.09f},      // an avatar's own id
    };
    // rangeV holds two numbers, so 25 × 10000 + 30 is read as 25 and 30. Plant 5011 uses the
    // first, 25 × 0.07 = 1.75, and 5013 the second, 30 × 0.05 = 1.5.
    for (const RangeCase& c : cases) {
        AutoSpawnParam param;
        Data().LoadAutoParamRange(c.index, param);
        EXPECT_EQ(param.isMove, c.isMove) << c.index;
        EXPECT_FLOAT_EQ(param.attackRange, c.range) << c.index;
    }
    AutoSpawnParam untouched;
    // A value no row produces here; it survives because 1101 is a unit id and not a plant id.
    untouched.attackRange = 9.0f;
    Data().LoadAutoParamRange(1101, untouched);  // no plant with that id
    EXPECT_FLOAT_EQ(untouched.attackRange, 9.0f);
}

TEST_F(LookupsTest, CompanionAndMonsterRows) {
    EXPECT_EQ(Data().LoadPlayerSpawnFromCSV(1101), "spawn_plant");
    EXPECT_EQ(Data().LoadPlayerSkillsFromCSV(1101), (std::vector<int>{5101, 0}));
    EXPECT_EQ(Data().LoadCompanionElement(1102), 2);
    // A unit without a row fights as element 3.
    EXPECT_EQ(Data().LoadCompanionElement(4242), 3);
    EXPECT_EQ(Data().LoadCompanionName(1101), "Fire Sprout");
    EXPECT_EQ(Data().LoadPlayerFaceFromCSV(1).Name(), "1");
    ChangeParam change;
    Data().LoadChangeParamFromCSV(1102, change);
    EXPECT_TRUE(change.isMovable);
    EXPECT_EQ(change.element, 2);
    // The same struct is loaded again, so false has to be written over the true left by unit 1102.
    Data().LoadChangeParamFromCSV(1101, change);
    EXPECT_FALSE(change.isMovable);

    EXPECT_EQ(Data().LoadMonsterBodyFromCSV(2001), "Mon_Slime");
    EXPECT_EQ(Data().LoadMonsterSpawnFromCSV(2001), "spawn_smoke");
    EXPECT_EQ(Data().LoadChangeMonsterFromCSV(2002), 2001);
    EXPECT_EQ(Data().GetMonsterElement(2002).Name(), "darkBase");
    // Sizes 1, 3 and 1 again; an unknown id counts nothing.
    EXPECT_EQ(Data().GetMonsterSize({2001, 2002, 2001, 9999}), 5);
    EXPECT_EQ(Data().LoadMonsterBodyFromCSV(9999), "");
    EXPECT_EQ(Data().LoadChangeMonsterFromCSV(9999), 0);
}

TEST_F(LookupsTest, RandomSkillLevel) {
    engine::ScriptedRandom scripted;
    engine::Random::SetSource(&scripted);
    EXPECT_EQ(DataManager::GetSkillLev(0), 1);
    EXPECT_EQ(DataManager::GetSkillLev(-3), 1);
    EXPECT_EQ(scripted.PendingInts(), 0u);
    // 35 is the last draw that raises the level; 36 ends the roll.
    for (int draw : {35, 36}) scripted.PushInt(draw);
    // The argument caps the number of rolls, and each draw up to 35 adds one level to the starting
    // 1. Here 35 raises it to 2 and 36 stops, with three rolls unused.
    EXPECT_EQ(DataManager::GetSkillLev(5), 2);
    scripted.PushInt(0);
    EXPECT_EQ(DataManager::GetSkillLev(1), 2);
    scripted.PushInt(99);
    EXPECT_EQ(DataManager::GetSkillLev(1), 1);
    for (int i = 0; i < 3; ++i) scripted.PushInt(10);
    EXPECT_EQ(DataManager::GetSkillLev(3), 4);
    EXPECT_EQ(scripted.PendingInts(), 0u);
    // The scripted source is a local object, so it is taken out before it goes out of scope.
    engine::Random::SetSource(nullptr);
}

}  // namespace
