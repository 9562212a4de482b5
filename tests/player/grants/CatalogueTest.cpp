/*
 * Checks the item manager's look-ups and running counters: battle earnings, potion stacks, icon
 * sprites, gift and roulette rows, and the notices for received items. SetUp writes small icon
 * sheets to a temporary folder, points the resource root there and then loads the item data, so
 * expected icon names trace back to a sheet in SetUp and table values to the JSON in
 * GrantsFixture.h. Several tests call the same manager repeatedly and expect results that build on
 * the earlier calls, so the order inside a test matters. Process-wide state (the resource root,
 * the loaded sheets and the random source) is put back after use.
 */
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/Files.h"
#include "engine/loop/Random.h"
#include "player/StructDataManager.h"
#include "screens/GiftParam.h"
#include "tests/player/grants/GrantsFixture.h"
#include "ui/ItemParams.h"

namespace grantstest {
namespace {

using Tip = MiniTip::ResouceType;

// Icon sheets in a resource folder of the test's own.
class CatalogueTest : public GrantsFixture {
protected:
    // The base SetUp runs first because Items() needs the application root it creates. The old
    // resource root is saved before it is replaced, and the sheets are on disk before the item
    // manager starts.
    void SetUp() override
    {
        GrantsFixture::SetUp();
        savedRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.Path());
        // Each sheet is a JSON list of sprite names. The item table gives item 86 the icon
        // missing_icon, which is in no sheet here, so its look-up finds nothing.
        Sheet("Icons/iconItem", R"(["item_43","item_84","league_sprout","league_wood","league_bronze",
                                   "league_silver","league_gold","energy01","energy02","energy03","energy04",
                                   "energy05","energy06","energy07","energy08"])");
        Sheet("Icons/charIcons", R"(["unknown","5","7"])");
        Sheet("Icons/unitIcons", R"(["1001"])");
        Sheet("Icons/goalIcons", R"(["7","31"])");
        Sheet("Icons/exIcons", R"(["newPot","12"])");
        Sheet("Icons/monIcons", R"(["31"])");
        Sheet("UI/actionIcon01", R"(["sleep"])");
        Sheet("Icons/finderBase", R"(["finder_new"])");
        Sheet("Icons/IconSkill", R"(["sk_7001"])");
        Sheet("Icons/elementIcons", R"(["fireBase","darkBase","fireLock","darkLock"])");
        Sheet("Icons/iconEquips", R"(["relic_11"])");
        // Sheets stay loaded across tests, so any that came from another root are dropped before
        // the first look-up reads the new folder.
        engine::SpriteSheet::UnloadAll();
        Items().Start();
        Items().LoadItemData();
    }
    // Undoes SetUp in reverse: the sheets and the root go back while the temporary folder still
    // exists, and the base class takes the application down last.
    void TearDown() override
    {
        engine::SpriteSheet::UnloadAll();
        engine::Resources::SetRoot(savedRoot);
        GrantsFixture::TearDown();
    }
    // The path may name a subfolder such as Icons or UI, which is created first because writing a
    // file needs its folder. The function returns void because ASSERT_TRUE leaves by a plain
    // return.
    void Sheet(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(folder.File(path + ".json")).parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(folder.File(path + ".json"), text));
    }
    std::string savedRoot;
};

// A pool is shared by running total, which keeps rounding from losing anything. Of 95 over 10
// parts, 3 parts give 28 (28.5 cut), the next 3 bring the total to 57 and so give 29. The last
// call asks for 10 with only 4 left and gets the rest, 38. Together that is exactly 95.
TEST_F(CatalogueTest, RaidShareReachesThePoolsExactly)
{
    std::vector<int32_t> got;
    Items().ResetEarnRush(10, 95, 1000);
    Items().GetEarnRushItem(3, got);
    EXPECT_EQ(got, (std::vector<int32_t>{28, 300}));
    Items().GetEarnRushItem(3, got);
    EXPECT_EQ(got, (std::vector<int32_t>{29, 300}));
    Items().GetEarnRushItem(10, got);
    EXPECT_EQ(got, (std::vector<int32_t>{38, 400}));
    // The counters have now gathered the whole of both pools, although the calls asked for 16
    // parts out of 10.
    EXPECT_EQ(Items().GetRushEarn().element, 95);
    EXPECT_EQ(Items().GetRushEarn().gold, 1000);
}

TEST_F(CatalogueTest, RaidShareOfLargePoolsDoesNotOverflow)
{
    // Half of the 2048 parts earns half of each pool: 2^30 x 1024 / 2048 = 2^29 = 536870912. The
    // second call brings the gold to the full 2^30, which still fits 32 bits.
    std::vector<int32_t> got;
    // 2^30 x 2^10 does not fit 32 bits.
    Items().ResetEarnRush(2048, 1073741824, 1073741824);
    Items().GetEarnRushItem(1024, got);
    EXPECT_EQ(got, (std::vector<int32_t>{536870912, 536870912}));
    Items().GetEarnRushItem(1024, got);
    EXPECT_EQ(Items().GetRushEarn().gold, 1073741824);

    // With zero parts there is nothing to divide by: the share is 0 and 0, and an error is logged.
    Items().ResetEarnRush(0, 5, 5);
    Items().GetEarnRushItem(1, got);
    EXPECT_EQ(got, (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no raid garden"));
}

// The pairs fit a factor of 1.25 rounded to the nearest whole number with halves going to the even
// one: 31.25 gives 31, 13.75 gives 14 and 12.5 gives 12. Experience is set anew before each call,
// since the bonus is written over the counter it is computed from.
TEST_F(CatalogueTest, FirstClearBonusInSinglePrecision)
{
    for (auto [exp, bonus] : {std::pair{25, 31}, std::pair{11, 14}, std::pair{0, 0}, std::pair{10, 12}}) {
        Items().EarnRewards().exp = exp;
        Items().ApplyFirstBonus();
        EXPECT_EQ(Items().GetEarnRewards().exp, bonus) << exp;
    }
}

// Resetting the earnings notes the gold and gems held at that moment as lastGold and lastGem, so
// the player's amounts must be set before the reset.
TEST_F(CatalogueTest, EarnedBoxesMimicsAndCaves)
{
    User().SetGold(77);
    User().SetGem(8);
    Items().ResetEarnRewards();
    EXPECT_EQ(Items().GetEarnRewards().lastGold, 77);
    EXPECT_EQ(Items().GetEarnRewards().lastGem, 8);
    Items().UpdateEarnBox(93);
    Items().UpdateEarnBox(43);
    Items().UpdateEarnResource(101, 4);
    EXPECT_EQ(Items().GetEarnRewards().box, 1);
    EXPECT_EQ(Items().GetEarnRewards().seed, 1);
    EXPECT_EQ(Items().GetEarnRewards().mChip, 4);
    EXPECT_EQ(Items().GetEarnRewards().source, 4);

    // The last argument caps what one item can gather, and the return value is what was really
    // added. The first 30 fit under 50, the second 30 are cut to the 20 left, and 80 of another
    // item are cut to 50.
    EXPECT_EQ(Items().UpdateEarnMimic(43, 30, 50), 30);
    EXPECT_EQ(Items().UpdateEarnMimic(43, 30, 50), 20);
    EXPECT_EQ(Items().UpdateEarnMimic(84, 80, 50), 50);
    // The mimic list gathered 50 of item 43, yet its row reads 12, the gold counter set here. The
    // row of item 84 keeps its own 50.
    Items().EarnRewards().gold = 12;
    const std::vector<NetItem>& mimic = Items().GetEarnMimic();
    EXPECT_EQ(mimic, (std::vector<NetItem>{{43, 12}, {84, 50}}));
}

// Taking a potion returns how many are left in its stack: the single 31 leaves 0, and the next try
// returns -1 because none is left. A stack of two leaves 1.
TEST_F(CatalogueTest, BattlePotionStacks)
{
    Items().GetBattlePotions() = {{31, 1}, {32, 2}};
    EXPECT_TRUE(Items().CheckBattlePotionNum(31));
    EXPECT_EQ(Items().GetNextBattlePotionNum(31), 0);
    EXPECT_EQ(Items().GetNextBattlePotionNum(31), -1);
    EXPECT_EQ(Items().GetNextBattlePotionNum(32), 1);
    EXPECT_EQ(Items().GetBattlePotion(1), nullptr);
    // Two buffs of 10 are set, and maxHpB reads 10 rather than 20, so they do not add up in that
    // field.
    Items().SetBattleBuffs(55, 10.0f);
    Items().SetBattleBuffs(58, 10.0f);
    EXPECT_FLOAT_EQ(Items().GetBattleBuffs().maxHpB, 10.0f);
}

// Ids fall into bands, and the cases sit on their edges: 10006 is the last of the lower band,
// while 11001 and 11013 are the two ends of the upper one. The ids just outside, 10007, 11000 and
// 11014, must give None.
TEST_F(CatalogueTest, StructureKinds)
{
    StructDataManager structs;
    const std::pair<int32_t, StructType> cases[] = {
        {10006, StructType::RankUpMix}, {10007, StructType::None},     {11000, StructType::None},
        {11001, StructType::OilDrilling}, {11013, StructType::SeedGeneratorDark}, {11014, StructType::None},
        {10001, StructType::Roulette},
    };
    for (const auto& [id, type] : cases) EXPECT_EQ(structs.GetStructType(id), type) << id;
}

TEST_F(CatalogueTest, ResourceTipsAndRankIcons)
{
    EXPECT_EQ(Items().GetResourceTipType(8), Tip::Unknown);
    EXPECT_EQ(Items().GetResourceTipType(12), Tip::Unknown);
    EXPECT_EQ(Items().GetResourceTipType(117), Tip::Unknown);
    EXPECT_EQ(Items().GetResourceTipType(43), Tip::Gold);
    EXPECT_EQ(Items().GetResourceTipType(116), Tip::PassMagic);
    // The rating picks the icon by thresholds, tested one point to each side: 599 and 600 part
    // sprout from wood, 2399 and 2400 part silver from gold.
    EXPECT_EQ(Items().LoadBattleRankIcon(599).Name(), "league_sprout");
    EXPECT_EQ(Items().LoadBattleRankIcon(600).Name(), "league_wood");
    EXPECT_EQ(Items().LoadBattleRankIcon(2399).Name(), "league_silver");
    EXPECT_EQ(Items().LoadBattleRankIcon(2400).Name(), "league_gold");
    // The flag decides whether the face may be shown: 5 is in the sheet but comes out as unknown
    // when it is false. 6 is not in the sheet and falls back to the same picture.
    EXPECT_EQ(Items().LoadCharacterIcon(5, true).Name(), "5");
    EXPECT_EQ(Items().LoadCharacterIcon(5, false).Name(), "unknown");
    EXPECT_EQ(Items().LoadCharacterIcon(6, true).Name(), "unknown");
    EXPECT_TRUE(Items().LoadItemIcon(0).IsNone());
    EXPECT_EQ(Items().LoadItemIcon(43).Name(), "item_43");
    std::array<engine::Sprite, 4> vegetables = Items().LoadVegetableIcon();
    EXPECT_EQ(vegetables[0].Name(), "item_43");
    // rfind with position 0 matches only at the start of the name, so this is a prefix test: any
    // energy icon will do in this place.
    EXPECT_EQ(vegetables[1].Name().rfind("energy", 0), 0u);
}

// Each look-up searches its own sheet by the exact name it builds; "" stands for none.
TEST_F(CatalogueTest, IconLookUpsByNameAndNumber)
{
    // The look-up is kept as a function and runs only in the loop below, where a mismatch is
    // reported under the row's own description.
    struct Case {
        const char* what;
        std::function<engine::Sprite()> load;
        const char* sprite;
    };
    const ItemDataManager& items = Items();
    // The numbers are chosen to tell the sheets apart: 1001 is in the unit sheet but not in the
    // goal sheet, so a look-up in the wrong one would show. Monster 2001 is found through its
    // table row, whose face is 31, while 2999 has no row. Elements run from 1 to 5, with 0 and 6
    // just outside.
    const Case cases[] = {
        {"unit", [&] { return items.LoadUnitIcon(1001); }, "1001"},
        {"unit 0", [&] { return items.LoadUnitIcon(0); }, ""},
        {"unit from the goal sheet", [&] { return items.LoadGoalIcon(1001); }, ""},
        {"goal", [&] { return items.LoadGoalIcon(7); }, "7"},
        {"goal 0", [&] { return items.LoadGoalIcon(0); }, ""},
        {"extra by number", [&] { return items.LoadExtentIcon(12); }, "12"},
        {"extra 0", [&] { return items.LoadExtentIcon(0); }, ""},
        {"extra by name", [&] { return items.LoadExtentIcon("newPot"); }, "newPot"},
        {"monster by its face", [&] { return items.LoadMonsterIcon(2001); }, "31"},
        {"monster 0", [&] { return items.LoadMonsterIcon(0); }, ""},
        {"monster without a row", [&] { return items.LoadMonsterIcon(2999); }, ""},
        {"emotion", [&] { return items.LoadEmotionIcon("sleep"); }, "sleep"},
        {"emotion missing", [&] { return items.LoadEmotionIcon("angry"); }, ""},
        {"finder", [&] { return items.LoadFinderSprite("finder_new"); }, "finder_new"},
        {"skill", [&] { return items.LoadSkillIcon("sk_", 7001); }, "sk_7001"},
        {"skill of another prefix", [&] { return items.LoadSkillIcon("ic_", 7001); }, ""},
        {"element 1", [&] { return items.LoadElementIcon(1); }, "fireBase"},
        {"element 5", [&] { return items.LoadElementIcon(5); }, "darkBase"},
        {"element 0", [&] { return items.LoadElementIcon(0); }, ""},
        {"element 6", [&] { return items.LoadElementIcon(6); }, ""},
        {"locked element 1", [&] { return items.LoadLockElementIcon(1); }, "fireLock"},
        {"locked element 5", [&] { return items.LoadLockElementIcon(5); }, "darkLock"},
        {"equipment by name", [&] { return items.LoadEquipIcon("relic_11"); }, "relic_11"},
        {"equipment empty name", [&] { return items.LoadEquipIcon(""); }, ""},
        {"equipment by id", [&] { return items.LoadEquipIcon(11); }, "relic_11"},
        {"equipment without icon", [&] { return items.LoadEquipIcon(12); }, ""},
        {"equipment without a row", [&] { return items.LoadEquipIcon(99); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.load().Name(), c.sprite) << c.what;

    engine::ScriptedRandom random;
    // The scripted source answers the next draw with 2, and the name counts from 01, so 2 gives
    // energy03.
    random.PushInt(2);
    engine::Random::SetSource(&random);
    EXPECT_EQ(Items().GetRandomElementIconString(), "energy03");
    // The source is held as a raw pointer to a local object, so it must be taken out before the
    // test returns. A failed EXPECT does not leave the test, so this line is still reached.
    engine::Random::SetSource(nullptr);
}

TEST_F(CatalogueTest, ItemDisplaysAndSystemPosts)
{
    engine::SceneObject* object = engine::SceneObject::Create("Item");
    ItemParams* param = object->AddComponent<ItemParams>();
    // The type and the icon are set beforehand so that the load of item 86 can be seen to leave
    // both alone while it fills in the name and the value.
    param->itemType = ItemParams::ItemType::Buff;
    param->iconImage = Items().LoadItemIcon(84);
    Items().LoadUseItemFromCSV(86, *param);
    EXPECT_EQ(param->itemName, "Stone");
    EXPECT_EQ(param->value, 3);
    EXPECT_EQ(param->itemType, ItemParams::ItemType::Buff);  // type 7 is not a display type
    EXPECT_EQ(param->iconImage.Name(), "item_84");            // an icon not in the sheet leaves it
    Items().LoadUseItemFromCSV(84, *param, "");
    EXPECT_TRUE(param->iconImage.IsNone());

    Items().LoadItemData();  // a second start of play does not repeat the templates
    // Each row comes from a mail item of the table. Item 1500 has value 2001, cap 4 and post type
    // 90, and all three are kept. Item 1501 has value 7, but its template carries 1001 and the
    // sender System.
    const std::vector<SystemPost> expected = {{1500, 2001, "Friend", 4, 90}, {1501, 1001, "System", 9, 3}};
    EXPECT_EQ(Items().SystemPosts(), expected);
}

// One slot is loaded again and again, so whatever a load does not set stays visible from the load
// before. Gift 1001 has item type 9, which is logged, and the sprite of item 84 from gift 1003
// remains.
TEST_F(CatalogueTest, DailyGiftSlotsAndRoulettePrizes)
{
    engine::SceneObject* object = engine::SceneObject::Create("Day");
    GiftParam* slot = object->AddComponent<GiftParam>();
    slot->itemImg = object->AddComponent<engine::Image>();
    slot->numTxt = engine::SceneObject::Create("Num", object)->AddComponent<engine::Text>();
    Items().LoadDailyGiftFromCSV(1003, *slot);
    EXPECT_EQ(slot->item, 84);
    EXPECT_EQ(slot->numTxt->text, "X7");
    EXPECT_EQ(slot->itemImg->sprite.Name(), "item_84");
    Items().LoadDailyGiftFromCSV(1001, *slot);
    EXPECT_EQ(slot->numTxt->text, "X1");
    EXPECT_EQ(slot->itemImg->sprite.Name(), "item_84");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "giftType: 9"));
    // In gift 1004 the number column holds the unit's id, 2001, not an amount, so the label must
    // read X1 and not X2001.
    Items().LoadDailyGiftFromCSV(1004, *slot);  // a unit gift: the unit's face, no item look-up
    EXPECT_EQ(slot->numTxt->text, "X1");
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "no row with id 10"));

    // Both lists are sized to six up front, one place for each prize. FriendPoint reads gift rows
    // 401 to 406, whose amounts run from 20 to 25.
    std::vector<int32_t> ids(6), nums(6);
    Items().LoadRouletteParam(RoulettePanel::RouletteType::FriendPoint, ids, nums, true);
    EXPECT_EQ(nums, (std::vector<int32_t>{20, 21, 22, 23, 24, 25}));
    Items().LoadRouletteParam(RoulettePanel::RouletteType::FriendPoint, ids, nums, false);
    EXPECT_EQ(ids, (std::vector<int32_t>{43, 84, 43, 84, 43, 86}));
    // The battle band is empty here: nothing is read past it.
    Items().LoadRouletteParam(RoulettePanel::RouletteType::LuckyBattle, ids, nums, false);
    // These are the amounts of gift rows 101 to 106. Had the call left the list alone, it would
    // still hold 20 to 25 from FriendPoint.
    EXPECT_EQ(nums, (std::vector<int32_t>{10, 11, 12, 13, 14, 15}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "six needed"));
}

// The notice for item 84 is built from text 1010761, "{0} x{1} received". For the pot, item 90,
// the popup's number is the item's id and not the count of 1.
TEST_F(CatalogueTest, ReceivedNoticesAndTipFlags)
{
    Items().NoticeGetItem(84, 3, false);
    EXPECT_EQ(Popup().curResult, MessagePanel::Result::AddItem);
    EXPECT_EQ(Popup().msgText, "Gem x3 received");
    Items().NoticeGetItem(90, 1, false);
    EXPECT_EQ(Popup().curResult, MessagePanel::Result::AddUnit);
    EXPECT_EQ(Popup().curNumber, 90);
    // With the flag set the popup's number becomes 0, so the 90 left by the notice before does not
    // linger.
    Items().NoticeGetItem(84, 3, true);
    EXPECT_EQ(Popup().curNumber, 0);

    // The check answers whether an id is still new: it is false for 7, which was just added, and
    // true for 8.
    Items().AddFirstChecker(7);
    EXPECT_FALSE(Items().CheckFirstChecker(7));
    EXPECT_TRUE(Items().CheckFirstChecker(8));
    // The rank-up tutorial counts as complete only once a source has been set, here 1002.
    EXPECT_FALSE(Items().CheckCompleteRankUpTuto());
    Items().SetRankUpTutoSource(1002);
    EXPECT_TRUE(Items().CheckCompleteRankUpTuto());
}

}  // namespace
}  // namespace grantstest
