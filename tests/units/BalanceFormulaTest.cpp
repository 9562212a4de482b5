/*
 * Pins the numbers that DataManager works out from balance tables and packed columns. InitBaseSpec
 * takes a spec with level, size, interval, modifier and side filled in, adjusts it by rank and
 * writes attack, force and hit points back into the same spec. The cases hold exact results, so a
 * change in rounding or in the order of steps shows up here. Bad input has to be refused with a
 * logged error. The static decoders and the buff text parser are checked the same way, from
 * literal input to expected fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugUtil.h"
#include "engine/log/Log.h"
#include "player/DataManager.h"
#include "tests/units/UnitFixture.h"
#include "units/CharacterParams.h"

namespace {

using BaseSpec = DataManager::BaseSpec;

// 1 + column × 0.1 in single precision, as the loaders build it.
float Modifier(int column) { return 1.0f + static_cast<float>(column) * 0.1f; }

// One row of the table: the fields up to isElite go into the spec or the rank argument, and the
// last three are the expected results.
struct FormulaCase {
    const char* name;
    int lev;
    int size;
    float aspd;
    float modify;
    int rank;
    bool isMon;
    bool isNamed;
    bool isElite;
    int atk;
    int force;
    int hp;
};

class BalanceFormulaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // Seventeen equal rows make types 0 to 16 valid, which is why 17 is the first type refused
        // below.
        data.specs.specParams.assign(17, unittest::PlainRow());
    }
    DataManager data;
    engine::LogCapture log;
};

TEST_F(BalanceFormulaTest, TableOfCases) {
    // Hit points show the factors most plainly. Rank 0 gives 240 × 0.7 = 168, and size 2 with
    // modifier 1.3 gives 240 × 2 × 1.3 = 624. A monster has 90, so an elite of size 4 has 90 × 4 ×
    // 5 = 1800 and a boss 90 × 4 × 20 = 7200. Attack rounds up: at interval 2, 32 × 1.6 = 51.2
    // becomes 52.
    const std::vector<FormulaCase> cases = {
        // Level 10, rank 1: attack 2 × 2 + 10 + 5 = 19, × 1.5 up to 29, + 3.
        {"rank 1", 10, 1, 1.0f, 1.0f, 1, false, false, false, 32, 30, 240},
        // Same effective level as rank 1; the modifier drops to 0.7.
        {"rank 0", 10, 1, 1.0f, 1.0f, 0, false, false, false, 20, 21, 168},
        {"rank 2 adds 11 levels", 10, 1, 1.0f, 1.0f, 2, false, false, false, 54, 43, 346},
        {"rank 3 adds 34 levels", 10, 1, 1.0f, 1.0f, 3, false, false, false, 101, 69, 564},
        {"rank 11 adds 1010 levels", 10, 1, 1.0f, 1.0f, 11, false, false, false, 2153, 1106, 10340},
        {"modifier above 1", 10, 2, 1.0f, Modifier(3), 1, false, false, false, 78, 60, 624},
        {"modifier below 1", 10, 2, 1.0f, Modifier(-2), 1, false, false, false, 45, 37, 384},
        {"attack interval 0", 10, 1, 0.0f, 1.0f, 1, false, false, false, 0, 30, 240},
        {"interval 0 lifted to 1 by the rank 0 drop", 10, 1, 0.0f, 1.0f, 0, false, false, false, 1, 21, 168},
        {"interval 2 hits 1.6 times", 10, 1, 2.0f, 1.0f, 1, false, false, false, 52, 30, 240},
        {"monster side", 10, 1, 1.0f, 1.0f, 1, true, false, false, 22, 23, 90},
        {"elite: 5 times the hit points", 10, 4, 1.0f, 1.0f, 1, true, true, true, 119, 57, 1800},
        {"boss: 20 times the hit points", 10, 4, 1.0f, 1.0f, 1, true, true, false, 119, 57, 7200},
        {"boss after its modifier", 10, 4, 1.0f, Modifier(5), 2, true, true, false, 314, 134, 17160},
    };
    for (const FormulaCase& c : cases) {
        // A fresh spec for each case, because InitBaseSpec writes its results into the one it is
        // given.
        BaseSpec spec;
        spec.lev = c.lev;
        spec.size = c.size;
        spec.aspd = c.aspd;
        spec.modify = c.modify;
        spec.isMon = c.isMon;
        spec.isNamed = c.isNamed;
        spec.isElite = c.isElite;
        ASSERT_TRUE(data.InitBaseSpec(spec, static_cast<int8_t>(c.rank))) << c.name;
        EXPECT_EQ(spec.atk, c.atk) << c.name;
        EXPECT_EQ(spec.force, c.force) << c.name;
        EXPECT_EQ(spec.hp, c.hp) << c.name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

// 1.2f is about 1.20000005. Times 100 that stays above 120 even in single precision, so rounding
// up gives 121. Times 10 it falls exactly halfway between 12 and the next float, and the tie goes
// to 12. Computing the hit points in double would keep the excess and round up to 13.
TEST_F(BalanceFormulaTest, SinglePrecisionModifierRoundsUpPastTheWholeNumber) {
    // A monster row giving exactly 100 attack: 1.2f × 100 is a little above 120.
    data.specs.specParams = {SpecParam{0, 1, 0, 97, 0, 1, 0, 10}};
    BaseSpec spec;
    spec.lev = 5;
    spec.size = 1;
    spec.aspd = 1.0f;
    spec.modify = Modifier(2);
    spec.isMon = true;
    ASSERT_TRUE(data.InitBaseSpec(spec, 1));
    EXPECT_EQ(spec.atk, 121);
    // log1.3(100) + 50 = 67.55, up to 68, then × 1.2 up to 82.
    EXPECT_EQ(spec.force, 82);
    // 1.2f × 10 rounds back to exactly 12 in single precision.
    EXPECT_EQ(spec.hp, 12);
}

TEST_F(BalanceFormulaTest, OutOfRangeRankOrTypeIsRefusedAndChangesNothing) {
    struct Bad {
        int type;
        int rank;
        const char* logged;
    };
    const std::vector<Bad> cases = {
        {0, -1, "rank -1 is outside 0 to 11"},
        {0, 12, "rank 12 is outside 0 to 11"},
        {17, 1, "spec type 17 has no row"},
        {-1, 1, "spec type -1 has no row"},
    };
    for (const Bad& c : cases) {
        // Cleared for each case, so a message from an earlier one cannot satisfy the check.
        log.Clear();
        BaseSpec spec;
        spec.type = c.type;
        spec.lev = 10;
        spec.size = 1;
        spec.aspd = 1.0f;
        // A marker value: still finding 7 afterwards, and the modifier still at 1, shows that the
        // refusal came before anything was written.
        spec.atk = 7;
        EXPECT_FALSE(data.InitBaseSpec(spec, static_cast<int8_t>(c.rank))) << c.logged;
        EXPECT_EQ(spec.atk, 7) << c.logged;
        EXPECT_EQ(spec.modify, 1.0f) << c.logged;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << log.Joined();
    }
}

TEST_F(BalanceFormulaTest, EmptyTableOrZeroDivisorIsRefused) {
    BaseSpec spec;
    spec.size = 1;
    spec.aspd = 1.0f;
    data.specs.specParams.clear();
    EXPECT_FALSE(data.InitBaseSpec(spec, 1));
    // The only 0 in this row is its second value, the step divisor.
    data.specs.specParams = {SpecParam{100, 0, 2, 5, 300, 5, 10, 40}};
    EXPECT_FALSE(data.InitBaseSpec(spec, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "step divisor of 0 or less"));
}

// Read from the right: the units digit is atkDirect, the tens digit noKnockback, the next two
// digits the impact in tenths, the next one the count, and whatever is above that the blind range
// in tenths. So 1234567 splits into 12, 3, 45, 6 and 7, and 30500 gives count 3 and impact 0.5.
TEST(PackedColumnsTest, AttackValueDigitsDecode) {
    struct AtkCase {
        int atkV;
        float blind;
        int count;
        float impact;
        bool noKnockback;
        bool direct;
    };
    const std::vector<AtkCase> cases = {
        {1234567, 1.2f, 3, 4.5f, true, true},
        {10000, 0.0f, 1, 0.0f, false, false},
        {30500, 0.0f, 3, 0.5f, false, false},
        {10, 0.0f, 0, 0.0f, true, false},
    };
    for (const AtkCase& c : cases) {
        CharacterParams param;
        DataManager::SetAtkValue(param, c.atkV);
        EXPECT_FLOAT_EQ(param.blindRange, c.blind) << c.atkV;
        EXPECT_EQ(param.atkCount, c.count) << c.atkV;
        EXPECT_FLOAT_EQ(param.atkImpact, c.impact) << c.atkV;
        EXPECT_EQ(param.noKnockback, c.noKnockback) << c.atkV;
        EXPECT_EQ(param.atkDirect, c.direct) << c.atkV;
    }
}

// Level 1 is the base, and each level above it adds 0.0256, so level 11 gives 1.256.
TEST(PackedColumnsTest, LevelAmplifier) {
    EXPECT_EQ(DataManager::CalLevelAmp(1), 1.0f);
    EXPECT_EQ(DataManager::CalLevelAmp(11), 1.0f + 10.0f * 0.0256f);
}

// In each pair the first digit picks the skill, 9001 + 10 × digit, and the second is its level:
// 0259 gives 9001 at level 2 and 9051 at level 9. An odd length or a character that is not a digit
// refuses the whole text and leaves both lists as they were, while an empty text is accepted and
// adds nothing.
TEST_F(BalanceFormulaTest, BuffTextAddsOneSkillPerDigitPair) {
    struct BuffCase {
        std::string text;
        bool ok;
        std::vector<int> skills;
        std::vector<int> levels;
    };
    const std::vector<BuffCase> cases = {
        {"31", true, {5, 9031}, {1, 1}},
        {"", true, {5}, {1}},
        {"0259", true, {5, 9001, 9051}, {1, 2, 9}},
        {"315", false, {5}, {1}},
        {"3a", false, {5}, {1}},
        {"-1", false, {5}, {1}},
    };
    for (const BuffCase& c : cases) {
        std::vector<int> skills{5};
        std::vector<int> levels{1};
        EXPECT_EQ(data.AddBuffSkills(c.text, skills, levels), c.ok) << c.text;
        EXPECT_EQ(skills, c.skills) << c.text;
        EXPECT_EQ(levels, c.levels) << c.text;
    }
    // One error for each of the three refused texts, and none for the accepted ones.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << log.Joined();
}

}  // namespace
