/*
 * Checks lookups over the reward, talk, supporter and garden tables, and how player and neighbour
 * records are read and written. Each test parses a small inline table whose ids sit on or next to
 * the limits under test. Many lookups depend on how ids are built, such as thousands for a talk or
 * farm and the remainder for a line or level.
 */
#include <gtest/gtest.h>

#include "core/content/GameDataContents.h"
#include "core/content/GardenContents.h"
#include "core/content/PostContents.h"
#include "engine/json/Fields.h"
#include "tests/core/content/TableFixture.h"

namespace {

using tablefixture::Parse;
using Ids = std::vector<int32_t>;

TEST(PostContentsTest, LevelUpSendsTheFirstPostOfThatLevel) {
    // Rows 11 and 12 share level 5 in cap, so row order decides and 11 wins.
    auto posts = Parse<PostContents>(
        R"({"posts":[{"id":11,"cap":5,"item":84,"num":30},{"id":12,"cap":5,"item":43,"num":9},{"id":13,"cap":7}]})");
    ASSERT_TRUE(posts);
    std::optional<PostData> post = posts->CheckLevelUpSystemPost(5, 1700000000);
    ASSERT_TRUE(post.has_value());
    // The second argument becomes the id of the new post, while the table row's id is kept in idx.
    EXPECT_EQ(post->id, 1700000000);
    EXPECT_EQ(post->idx, 11);
    EXPECT_EQ(post->item, 84);
    EXPECT_EQ(post->num, 30);
    EXPECT_FALSE(posts->CheckLevelUpSystemPost(6, 1700000000).has_value());
}

TEST(GiftContentsTest, RouletteSizesAndCoupons) {
    // Ids 200, 201, 300, 301, 400 and 401 probe the band edges: 201, 250 and 300 count for the
    // battle roulette, 301 and 400 for the lobby box, and 200 and 401 for neither.
    auto gifts = Parse<GiftContents>(R"({"gifts":[
        {"id":200},{"id":201},{"id":250},{"id":300},{"id":301},{"id":400},{"id":401},
        {"id":501,"type":0,"couponStr":"FREE"},{"id":502,"type":100,"couponStr":"FREE"},
        {"id":503,"type":100,"couponStr":"FREE"}]})");
    ASSERT_TRUE(gifts);
    EXPECT_EQ(gifts->GetBattleRouletteItemSize(), 3);
    EXPECT_EQ(gifts->GetLobbyLuckyItemSize(), 2);
    ASSERT_NE(gifts->GetCouponContent("FREE"), nullptr);
    EXPECT_EQ(gifts->GetCouponContent("FREE")->id, 502);  // the first coupon row, not the type-0 row
    // Codes are compared with case, and an empty code finds nothing even though many rows carry
    // none.
    EXPECT_EQ(gifts->GetCouponContent("free"), nullptr);
    EXPECT_EQ(gifts->GetCouponContent(""), nullptr);
}

TEST(TalkContentsTest, LengthCountsTheTalksLines) {
    // A line belongs to talk id / 1000, so 2001 to 2003 are the three lines of talk 2.
    auto talks = Parse<TalkContents>(R"({"talks":[{"id":2001},{"id":2002},{"id":2003},{"id":3001}]})");
    EXPECT_EQ(talks->GetTalkLength(2), 3);
    EXPECT_EQ(talks->GetTalkLength(3), 1);
    EXPECT_EQ(talks->GetTalkLength(4), 0);
}

TEST(SupporterContentsTest, HandsOutACopyOfTheRows) {
    auto sup = Parse<SupporterContents>(R"({"supporters":[{"id":1,"name":"Hana"},{"id":2,"name":"Yui"}]})");
    EXPECT_EQ(sup->GetSupportNum(), 2);
    std::vector<SupporterContent> out;
    sup->GetSupporters(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].name, "Yui");
}

// Garden rows have the id farm * 1000 + level: farm 1 has levels 1 to 5 and farm 2 has level 1.
// Each row lists the cells that its level adds, and pay is the price of one cell.
class GardenContentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gardens = Parse<GardenContents>(R"({"gardens":[
            {"id":1001,"grids":[1,2]},
            {"id":1002,"grids":[11,12,13],"pay":50},
            {"id":1003,"grids":[21,22,23,24],"pay":100},
            {"id":1004,"grids":[31],"pay":200},
            {"id":1005,"grids":[41],"pay":300},
            {"id":2001,"grids":[91,92]}]})");
        ASSERT_TRUE(gardens);
    }
    static Ids Concat(std::initializer_list<Ids> parts) {
        Ids all;
        for (const Ids& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    std::unique_ptr<GardenContents> gardens;
};

TEST_F(GardenContentsTest, FirstRowAlwaysHoldsTheCentreBlock) {
    // The parsed cells 1 and 2 of the first row are replaced by the 25 fixed ones; later rows keep
    // what the table says.
    EXPECT_EQ(gardens->gardens.front().grids, GardenContents::FirstGrids());
    EXPECT_EQ(GardenContents::FirstGrids().size(), 25u);
    EXPECT_EQ(gardens->GetContent(2001)->grids, (Ids{91, 92}));
}

TEST_F(GardenContentsTest, CellsOfAFarmByLevel) {
    const Ids first = GardenContents::FirstGrids();
    // Farm 1 at level 2. Its valid cells are those of rows 1001 and 1002 together.
    FarmData farm{1, 2};
    EXPECT_EQ(gardens->GetValidGrids(farm), Concat({first, {11, 12, 13}}));
    // With a player level of 5, only the next row, 1003, is added, not the ones up to level 5.
    EXPECT_EQ(gardens->GetEnableGrids(farm, 5), Concat({first, {11, 12, 13}, {21, 22, 23, 24}}));
    ASSERT_NE(gardens->GetExpandGridIndexs(farm), nullptr);
    EXPECT_EQ(*gardens->GetExpandGridIndexs(farm), (Ids{21, 22, 23, 24}));
    EXPECT_EQ(gardens->GetCurrentGridCapacity(farm, 4), 25 + 3 + 4 + 1);

    struct Case { int32_t level; int32_t num; int64_t pay; };
    // The price is cell count times pay: 4 * 100 = 400 for level 3 and 3 * 50 = 150 for level 2.
    // Levels without a row give 0 for both.
    for (Case c : {Case{3, 4, 400}, Case{2, 3, 150}, Case{9, 0, 0}, Case{0, 0, 0}}) {
        EXPECT_EQ(gardens->GetExpandGridNum(farm, c.level), c.num) << c.level;
        EXPECT_EQ(gardens->GetExpandGridPay(farm, c.level), c.pay) << c.level;
    }
}

TEST_F(GardenContentsTest, FarmAtThePlayersLevelEnablesNoMore) {
    FarmData farm{1, 5};
    EXPECT_EQ(gardens->GetEnableGrids(farm, 5), gardens->GetValidGrids(farm));
    // Level 6 of farm 1 has no row, and the next row in the table, 2001, must not be taken for it.
    EXPECT_EQ(gardens->GetExpandGridIndexs(farm), nullptr);
}

TEST_F(GardenContentsTest, MissingEndRowRunsIntoTheNextFarm) {
    // The rows must cover every level: level 7 has no row, so the scan reaches farm 2.
    EXPECT_EQ(gardens->GetValidGrids(FarmData{1, 7}).size(), 25u + 3 + 4 + 1 + 1 + 2);
    // A scan for farm 2 begins at its own first row, so nothing from farm 1 is included.
    EXPECT_EQ(gardens->GetValidGrids(FarmData{2, 1}), (Ids{91, 92}));
}

TEST(GameDataContentsTest, AbsentMembersKeepTheirZeroValues) {
    auto data = Parse<GameDataContents>(R"({"userData":{"player":{"nick":"a#1","gold":9007199254740993},
        "plants":[{"id":5000000000,"unitId":1101}]}})");
    ASSERT_TRUE(data);
    const UserData& u = data->userData;
    EXPECT_EQ(u.player.nick, "a#1");
    EXPECT_EQ(u.player.gold, 9007199254740993LL);  // exact beyond a double's integers
    EXPECT_EQ(u.player.gem, 0);
    EXPECT_EQ(u.player.bagSize, 0);
    ASSERT_EQ(u.plants.size(), 1u);
    // Plant ids go past 32 bits, so a narrower type would cut this value.
    EXPECT_EQ(u.plants[0].id, 5000000000LL);
    EXPECT_TRUE(u.plants[0].equips.empty());
    EXPECT_FALSE(u.plants[0].hold);
    EXPECT_TRUE(u.avatars.empty());
    EXPECT_EQ(u.gift.step, 0);
}

TEST(GameDataContentsTest, NewPlantWritesAnEmptyEquipArray) {
    const std::string json = engine::json::Write(PlantData{});
    // An empty list has to be written as an array, not left out or written as null.
    EXPECT_NE(json.find("\"equips\":[]"), std::string::npos) << json;
}

TEST(SystemNeighbourContentsTest, RecordArraysRead) {
    auto users = Parse<SystemUserContents>(R"({"users":[{"nick":"Hana","level":3,"avatar":1}],
        "pots":[{"index":0,"pot_set":[{"potIndex":2,"unitId":1101,"level":4,"rank":-1}]}],
        "structs":[{"index":0,"struct_set":[{"gIndex":34,"checkIndex":10001,"level":1,"state":255}]}]})");
    ASSERT_TRUE(users);
    EXPECT_EQ(users->users[0].nick, "Hana");
    EXPECT_EQ(users->pots[0].pot_set[0].rank, -1);
    EXPECT_EQ(users->structs[0].struct_set[0].state, 255);
    // The JSON has no decos member, which reads as an empty list rather than failing.
    EXPECT_TRUE(users->decos.empty());
    EXPECT_EQ(users->GetContentType(), ContentIndex::SYSTEM_USER);
    EXPECT_EQ(SystemMentoContents().GetContentType(), ContentIndex::SYETEM_MENTO);
}

}  // namespace
