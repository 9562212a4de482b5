/*
 * Pins the type and the value of the constants that the game formulas share. Each row goes through
 * EXPECT_CONSTANT, which names the constant in the failure output and hands it to ExpectConstant
 * for the two checks. The tests need no fixture and no set-up, since they read nothing but
 * constants. Changing a constant on purpose means changing its row here too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "core/formulas/GameDefine.h"
#include "core/formulas/ItemDefine.h"
#include "core/formulas/StructDefine.h"
#include "core/formulas/TimeDefine.h"
#include "core/formulas/UnitDefine.h"

namespace {

// Width and value together: a constant with the right value but the wrong width
// changes how callers narrow and compare.
template <class Expected, class Actual>
void ExpectConstant(Actual value, long long expected)
{
    // The outer parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two. Actual is deduced from a by-value parameter, so a const on the
    // constant itself does not count as a difference.
    EXPECT_TRUE((std::is_same_v<std::remove_cv_t<Actual>, Expected>));
    // Widening lets one helper compare signed and unsigned constants without a mixed-sign
    // comparison, and makes a failure print a number where an 8-bit type could print as a
    // character.
    EXPECT_EQ(static_cast<long long>(value), expected);
}

// A failure inside ExpectConstant reports the helper's own line, the same for every row, so the
// trace adds the constant's name. The braces end that trace before the next row, and the type is
// given explicitly because it cannot be deduced from the value.
#define EXPECT_CONSTANT(type, constant, value)        \
    {                                                 \
        SCOPED_TRACE(#constant);                      \
        ExpectConstant<type>(constant, value);        \
    }

// The checks are EXPECT and not ASSERT, so one run lists every row that differs.
TEST(GameDefineTest, GameDefineWidthsAndValues)
{
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_UNIT_RANK, 5);
    EXPECT_CONSTANT(int32_t, GameDefine::MAX_USER_LEVEL, 50);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_ELEMENT_COUNT, 5);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_LOBBY_POT_COUNT, 50);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_STRUCT_COUNT, 30);
    EXPECT_CONSTANT(uint8_t, GameDefine::INIT_PLANT_BAG_SIZE, 20);
    // 150 is above 127, so this one would turn negative in an int8_t.
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_PLANT_BAG_SIZE, 150);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_LOBBY_DECO_COUNT, 50);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_HOME_BUFF_COUNT, 7);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_UNIT_COUNT, 50);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_BATTLE_UNIT_COUNT, 10);
    // 500 does not fit in eight bits, hence the wider type among its uint8_t neighbours.
    EXPECT_CONSTANT(int16_t, GameDefine::MAX_ZONE_COUNT, 500);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_DEF_STAGE_COUNT, 50);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_POT_BUFF_COUNT, 10);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_NEIGHBOR_COUNT, 50);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_POST_COUNT, 10);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_POST_UNREAD_COUNT, 50);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_BATTLEITEM_SELECT_COUNT, 3);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_BATTLEITEM_NUM_COUNT, 8);
    // The type has to be signed: stored in a uint8_t, -1 would become 255 and no longer equal an
    // int32_t of -1.
    EXPECT_CONSTANT(int32_t, GameDefine::INVALID_SLOT, -1);
    EXPECT_CONSTANT(int32_t, GameDefine::MAX_ADVENTURE_CHAPTER, 116);
    EXPECT_CONSTANT(uint8_t, GameDefine::MIN_SUPPORT_UNIT_NUM, 6);
    EXPECT_CONSTANT(uint8_t, GameDefine::MAX_SUPPORT_UNIT_NUM, 50);
    EXPECT_CONSTANT(int32_t, GameDefine::BASE_BATTLE_HOLE, 801);
    // One above the 116 of MAX_ADVENTURE_CHAPTER, so raising that maximum by even one makes the
    // two numbers meet.
    EXPECT_CONSTANT(int32_t, GameDefine::BASE_WEEK_ADVENTURE, 117);
    EXPECT_CONSTANT(int32_t, GameDefine::BASE_DEFENSE_TOWN, 601);
    EXPECT_CONSTANT(int32_t, GameDefine::PLAY_DEFENSE_COOLTIME_AMP, 2);
    EXPECT_CONSTANT(int32_t, GameDefine::PLAY_DEFENSE_MONSTERCOOL_AMP, 10);
    EXPECT_CONSTANT(int32_t, GameDefine::DECK_SLOT_SIZE, 5);
    EXPECT_CONSTANT(int32_t, GameDefine::DEFAULT_DECK_COUNT, 3);
    EXPECT_CONSTANT(int32_t, GameDefine::DEFAULT_STAMINA_AMOUNT, 2);
    EXPECT_CONSTANT(int32_t, GameDefine::DEFAULT_UNIT_COOLTIME, 3);
}

TEST(GameDefineTest, UserLevelFollowsUnitRank)
{
    // Ties the two constants together, 5 * 10 = 50, so raising the rank alone fails here even if
    // its own row is updated. The uint8_t is promoted to int before the multiplication, so the
    // product cannot wrap.
    EXPECT_EQ(GameDefine::MAX_USER_LEVEL, GameDefine::MAX_UNIT_RANK * 10);
}

TEST(GameDefineTest, UnitAndItemDefineWidthsAndValues)
{
    // Both values would fit an int8_t as well, 120 being under 127, so only the type check notices
    // a change of sign here.
    EXPECT_CONSTANT(uint8_t, UnitDefine::DefaultCriticalRate, 10);
    EXPECT_CONSTANT(uint8_t, UnitDefine::DefaultCriticalDamage, 120);

    EXPECT_CONSTANT(int32_t, ItemDefine::SEED_BASE, 91);
    // The point amounts are signed while the pot buffs below are unsigned; the rows keep that
    // difference, which the small values alone would not show.
    EXPECT_CONSTANT(int8_t, ItemDefine::HELP_POINT_POT, 5);
    EXPECT_CONSTANT(int8_t, ItemDefine::HELP_POINT_BATTLE, 2);
    EXPECT_CONSTANT(int8_t, ItemDefine::BLESSING_POINT_RESET, 3);
    EXPECT_CONSTANT(uint8_t, ItemDefine::POT_BUFF_SPEED, 30);
    EXPECT_CONSTANT(uint8_t, ItemDefine::POT_BUFF_POWER, 30);
    EXPECT_CONSTANT(uint8_t, ItemDefine::POT_BUFF_CHANCE, 2);
    EXPECT_CONSTANT(uint8_t, ItemDefine::POT_BUFF_GEMRATE, 10);
    EXPECT_CONSTANT(uint8_t, ItemDefine::POT_BUFF_SOULRATE, 7);
    EXPECT_CONSTANT(uint8_t, ItemDefine::POT_WATER_AMOUNT, 5);
    EXPECT_CONSTANT(uint8_t, ItemDefine::ROULETTE_DEFAULT_BET, 30);
    EXPECT_CONSTANT(uint8_t, ItemDefine::ROULETTE_CHANCE_BET, 70);
    EXPECT_CONSTANT(uint8_t, ItemDefine::LUCKYBOX_SPAWN_RATE, 32);
    EXPECT_CONSTANT(int8_t, ItemDefine::MAX_BATTLE_ITEM_LENGTH, 7);
}

TEST(GameDefineTest, StructAndTimeDefineWidthsAndValues)
{
    // The whole structure group is int8_t, so a level or count raised past 127 needs a wider type
    // first.
    EXPECT_CONSTANT(int8_t, StructDefine::MaxOfficeLevel, 25);
    EXPECT_CONSTANT(int8_t, StructDefine::MaxLabLevel, 25);
    EXPECT_CONSTANT(int8_t, StructDefine::MaxFactoryLevel, 20);
    EXPECT_CONSTANT(int8_t, StructDefine::MaxSiloLevel, 20);
    EXPECT_CONSTANT(int8_t, StructDefine::MaxCraftLevel, 10);
    EXPECT_CONSTANT(int8_t, StructDefine::MaxPotCount, 20);

    EXPECT_CONSTANT(uint16_t, TimeDefine::TimeAdventurePlay, 300);
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimePlotStormPlay, 180);
    // The only 8-bit entry in the time group. The others are 300 or more, the smallest already
    // past the 255 that a uint8_t can hold.
    EXPECT_CONSTANT(uint8_t, TimeDefine::TimeBattleDelayCount, 3);
    // 14400 fits a uint16_t, whose top is 65535, but a sum of five such spans, 72000, does not if
    // stored back in that type.
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimePotBuff, 14400);
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimeVitalBase, 14400);
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimePotConditionMin, 300);
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimePotConditionCap, 7200);
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimeRechargeFriendUnit, 14400);
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimeGrowPotionPower, 3600);
    EXPECT_CONSTANT(uint16_t, TimeDefine::TimeStaminaUnit, 600);
}

} // namespace
