/*
 * Checks how the server's sign-in answer ends up in the player state. Answer() parses JSON text
 * into a packet, ApplyLoadUser() sets the server clock and hands the packet's parts to the
 * UserDataManager setters, and ApplyLoadLeague() adds score, battles and harvest before
 * PostInit(). The tests then compare two views of the same state: the UserData tree and
 * dictionaries such as plants, grids and zoneClearStars. InitUserData() comes before an answer is
 * applied, because it clears what an earlier sign-in left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "player/PrefsSave.h"
#include "server/AccountPackets.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/Nicknames.h"

namespace playertest {
namespace {

// A "load-user" answer as the server sends it; the cases below change single members.
constexpr const char* kLoadUser = R"({"err":0,
  "avatars":[{"id":2001,"exp":10,"rank":1,"buff":"3:50"},{"id":2002,"exp":0,"rank":2,"buff":""}],
  "coupons":[11,12],
  "decks":[{"idx":0,"plants":[9007199254740993,0,0,0,0]},{"idx":1,"plants":[0,0,7,0,0]}],
  "farms":[{"id":9001,"lv":2}],
  "grids":{"plants":[9007199254740993,7],"slots":[14,3]},
  "plants":[{"id":9007199254740993,"unitId":1101,"exp":40,"rank":2,"buff":"9001","hold":true,"time":5,
             "slots":[0,2],"relics":[33554449,16777228]},
            {"id":7,"unitId":1201,"exp":0,"rank":1,"buff":"","hold":false,"time":0,"slots":[],"relics":[]}],
  "player":{"nick":"kim#1234","gem":50,"gold":6000000000,"exp":720,"face":2001,"farm":9001,"bagSize":30,
            "giftStep":4,"giftUt":1700003600,"midnightUt":1700050000},
  "posts":[{"id":1700000001,"idx":3,"item":43,"num":500}],
  "relics":[{"relic":33554449,"count":3},{"relic":12,"count":0}],
  "serverUt":1700000020,
  "shops":[{"id":101,"count":1,"limitUt":1700086400}],
  "zones":[{"idx":2,"easy":2147483649,"normal":34,"hard":1}]})";

// harvestGold -1 means no change while harvestEl 250000 is taken over, so the two amounts are
// handled separately. The ';' and '#' in the raider's nick have to come through unsplit, unlike in
// the player's own nick.
constexpr const char* kLoadLeague = R"({"err":0,
  "battles":[{"exp":100,"face":3,"nick":"raider;1#9","robEl":4,"robGold":500,"robScore":3,"score":900,"uid":44}],
  "harvestEl":250000,"harvestGold":-1,"productUt":0,"score":1500})";

class LoadUserTest : public PlayerFixture {
protected:
    // The base SetUp has to run first because it creates the root that SetOffline() writes to.
    void SetUp() override {
        PlayerFixture::SetUp();
        SetOffline(false);
    }

    // EXPECT instead of ASSERT, since a gtest ASSERT returns without a value and so needs a void
    // function. After a failed read the test therefore continues with whatever the packet holds.
    static WWWPacketLoadUserRes Answer(const std::string& text = kLoadUser) {
        WWWPacketLoadUserRes answer;
        engine::json::ReadResult read = engine::json::Read(text, answer);
        EXPECT_TRUE(read.ok) << read.error;
        return answer;
    }

    // What the sign-in's answer handlers do, in their order.
    void ApplyLoadUser(const WWWPacketLoadUserRes& a) {
        // The gift step is worked out from the game clock, so the server time has to be in place
        // before the data that depends on it.
        Data().SetServerTime(a.serverUt);
        UserDataManager& u = User();
        u.SetPlayerData(a.player);
        // With true the setter replaces the owned list, with false it appends to it.
        u.SetAvatarData(a.avatars, true);
        u.SetCoupon(a.coupons);
        u.SetDecks(a.decks);
        u.SetFarms(a.farms);
        u.SetGrids(a.grids);
        u.SetPlants(a.plants, true);
        u.SetNetPost(a.posts, true);
        u.SetNetRelic(a.relics);
        u.SetShopData(a.shops);
        u.SetNetZone(a.zones);
    }
    void ApplyLoadLeague(const std::string& text = kLoadLeague) {
        WWWPacketLoadLeagueRes a;
        ASSERT_TRUE(engine::json::Read(text, a).ok);
        User().SetLeague(a.score, a.battles);
        User().StolenHarvest(a.productUt, a.harvestGold, a.harvestEl);
        // PostInit() reads the nick back out of the tree, so the player data has to be applied
        // before it.
        User().PostInit();
    }
    void SignIn(const WWWPacketLoadUserRes& a) {
        User().InitUserData();
        ApplyLoadUser(a);
        ApplyLoadLeague();
    }
};

TEST_F(LoadUserTest, TheAnswerFillsTheTreeAndTheDictionaries) {
    User().InitUserData();
    ApplyLoadUser(Answer());
    ApplyLoadLeague();
    const UserData& tree = *User().UserData();
    EXPECT_EQ(tree.player.gold, 6000000000);
    EXPECT_EQ(tree.avatars.size(), 2u);
    EXPECT_EQ(tree.coupons, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(tree.farms.size(), 1u);
    ASSERT_EQ(tree.posts.size(), 1u);
    EXPECT_EQ(tree.shops[0].limitUt, 1700086400);
    EXPECT_EQ(User().Nick(), "kim");
    EXPECT_EQ(User().GetUIFarmTag(), "#1234");

    ASSERT_EQ(User().plants.Count(), 2);
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. An id that passed
    // through floating point would come out as 9007199254740992 and this lookup would miss.
    const PlantData& big = *User().plants[9007199254740993];
    EXPECT_EQ(big.unitId, 1101);
    EXPECT_TRUE(big.hold);
    ASSERT_EQ(big.equips.size(), 2u);
    EXPECT_EQ(big.equips[0].slot, 0);
    // A packed relic is level * 2^24 + relic number: 33554449 = 2 * 16777216 + 17 gives relic 17
    // at level 2, and 16777228 = 16777216 + 12 gives relic 12 at level 1.
    EXPECT_EQ(big.equips[0].relic, 17);
    EXPECT_EQ(big.equips[0].level, 2);
    EXPECT_EQ(big.equips[1].relic, 12);
    EXPECT_EQ(big.equips[1].level, 1);
    // The garden is keyed by slot with the plant id as value. The two arrays pair up by position,
    // so the first plant goes to slot 14 and plant 7 to slot 3.
    EXPECT_EQ(User().grids[14], 9007199254740993);
    EXPECT_EQ(User().grids[3], 7);
    // Units seen for the first time are marked new.
    EXPECT_EQ(PrefsSave::GetIntArray("newUnits"), (std::vector<int32_t>{1101, 1201}));

    EXPECT_EQ(User().BattlePoint(), 1500);
    ASSERT_NE(User().BattleData(), nullptr);
    EXPECT_EQ(User().BattleData()->at(0).nick, "raider;1#9");
    EXPECT_EQ(tree.player.harvestEl, 250000);
    EXPECT_EQ(tree.player.harvestGold, 0);  // -1: unchanged
    User().ClearBattleData();
    // Cleared battles read as a null pointer, not as an empty list, so callers have to test for
    // null.
    EXPECT_EQ(User().BattleData(), nullptr);
}

// The bound is inclusive: at giftUt itself the step moves from 4 to 5 while used stays 4, and one
// second earlier nothing moves. 1700090000 is 86400 seconds past giftUt and still gives 5, so a
// longer wait does not skip steps.
TEST_F(LoadUserTest, GiftDayFollowsTheGameClock) {
    struct Case {
        int32_t serverUt;
        int32_t step, used;
    };
    // giftStep 4, giftUt 1700003600.
    const Case cases[] = {{1700003599, 4, 4}, {1700003600, 5, 4}, {1700090000, 5, 4}};
    for (const Case& c : cases) {
        User().InitUserData();
        WWWPacketLoadUserRes a = Answer();
        a.serverUt = c.serverUt;
        ApplyLoadUser(a);
        const GiftData& gift = User().UserData()->gift;
        EXPECT_EQ(gift.type, 1) << c.serverUt;
        EXPECT_EQ(gift.step, c.step) << c.serverUt;
        EXPECT_EQ(gift.used, c.used) << c.serverUt;
        EXPECT_EQ(Data().GetTimeNowUt(), c.serverUt);
    }
}

// One record covers 32 zones, so idx 2 starts at table index 2 * 32 = 64 and the bit number is
// added to it. easy 2147483649 = 2^31 + 1 sets bits 0 and 31, normal 34 sets bits 1 and 5, hard 1
// sets bit 0. The stars follow the hardest clear: 1 for easy, 2 for normal, 3 for hard.
TEST_F(LoadUserTest, ZoneClearValuesAndTheLastClearedZone) {
    User().InitUserData();
    ApplyLoadUser(Answer());
    // Bit 0: easy and hard -> 3; bit 1: normal -> 2; bit 2 none; bit 3 (11701): not set;
    // bit 31: easy, but no zone has that key.
    EXPECT_EQ(User().zoneClearStars[10101], 3);
    EXPECT_EQ(User().zoneClearStars[10102], 2);
    EXPECT_FALSE(User().zoneClearStars.Contains(10201));
    EXPECT_EQ(User().zoneClearStars.Count(), 2);
    EXPECT_EQ(Data().LastClearZone(), 10102);

    struct Case {
        uint32_t easy;
        int32_t last;
    };
    // Only 101 (below 992) and the weekly 11701 cleared: 991.
    const Case cases[] = {{0, 991}, {1u << 3, 991}, {(1u << 3) | (1u << 2), 10201}};
    // The last clear is worked out afresh on each call: the first pass brings it down from 10102
    // to 991. 1u << 3 is index 67, zone 11701, which does not count; adding 1u << 2 clears index
    // 66, zone 10201, which does.
    for (const Case& c : cases) {
        NetZone low;
        low.idx = 0;
        low.easy = 1;
        NetZone high;
        high.idx = 2;
        high.easy = c.easy;
        User().SetNetZone({low, high});
        EXPECT_EQ(Data().LastClearZone(), c.last) << c.easy;
    }
    // Zone 101 does not raise the last clear, yet its star is still recorded.
    EXPECT_EQ(User().zoneClearStars[101], 1);
}

TEST_F(LoadUserTest, DecksAlwaysHoldTheDefaultThree) {
    User().InitUserData();
    ApplyLoadUser(Answer());
    // The answer holds only decks 0 and 1; the third is filled up with five empty places.
    ASSERT_EQ(User().deckSets.size(), 3u);
    EXPECT_EQ(User().deckSets[0].plants, (std::vector<int64_t>{9007199254740993, 0, 0, 0, 0}));
    EXPECT_EQ(User().deckSets[1].plants, (std::vector<int64_t>{0, 0, 7, 0, 0}));
    EXPECT_EQ(User().deckSets[2].plants, (std::vector<int64_t>(5, 0)));

    std::vector<NetDeck> decks(5);
    // The indexes run from 4 down to 0, so decks[0] is deck 4. A setter that went by list position
    // instead of idx would put its plants into deck 0.
    for (size_t i = 0; i < decks.size(); ++i) decks[i].idx = static_cast<uint8_t>(4 - i);
    decks[0].plants = {1, 2, 3, 4, 5, 6};  // one more than a deck holds
    User().SetDecks(decks);
    ASSERT_EQ(User().deckSets.size(), 5u);
    EXPECT_EQ(User().deckSets[4].index, 4);
    // The sixth plant is dropped and reported, while the first five are kept.
    EXPECT_EQ(User().deckSets[4].plants, (std::vector<int64_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "deck 4 has 6 plants"));

    // An index without a deck stops the rest of the answer.
    NetDeck unknown;
    // Two sent decks bring the list back to the default three, so only indexes 0 to 2 exist. Deck
    // 2 is valid but comes after the bad index 7, and therefore stays empty.
    unknown.idx = 7;
    NetDeck later;
    later.idx = 2;
    later.plants = {9, 9, 9, 9, 9};
    User().SetDecks({unknown, later});
    ASSERT_EQ(User().deckSets.size(), 3u);
    EXPECT_EQ(User().deckSets[2].plants, (std::vector<int64_t>(5, 0)));
}

TEST_F(LoadUserTest, RelicsAreOneRecordPerPiece) {
    User().InitUserData();
    ApplyLoadUser(Answer());
    const std::vector<UserRelicData>& relics = User().UserData()->relics;
    // Count 3 of the first relic gives three equal records and count 0 of the second gives none.
    ASSERT_EQ(relics.size(), 3u);
    for (const UserRelicData& relic : relics) {
        EXPECT_EQ(relic.relic, 17);
        EXPECT_EQ(relic.level, 2);
    }
}

// A caller may hand the appliers the tree's own lists.
TEST_F(LoadUserTest, AppliersTakeTheTreesOwnLists) {
    User().InitUserData();
    ApplyLoadUser(Answer());
    UserData& tree = *User().UserData();
    // These have to be copies: the setters rewrite the lists inside the tree, so references would
    // be compared with themselves. A setter that cleared its target before reading the argument
    // would leave both lists empty.
    const std::vector<AvatarData> avatars = tree.avatars;
    const std::vector<PostData> posts = tree.posts;
    User().SetAvatarData(tree.avatars, true);
    User().SetNetPost(tree.posts, true);
    EXPECT_EQ(tree.avatars, avatars);
    EXPECT_EQ(tree.posts, posts);
    // Appending a vector to itself can reallocate the storage that is being read. Two avatars have
    // to become four and one post two, with the last entry intact.
    User().SetAvatarData(tree.avatars, false);
    User().SetNetPost(tree.posts, false);
    ASSERT_EQ(tree.avatars.size(), 2 * avatars.size());
    ASSERT_EQ(tree.posts.size(), 2 * posts.size());
    EXPECT_EQ(tree.avatars.back(), avatars.back());
    EXPECT_EQ(tree.posts.back(), posts.back());
}

TEST_F(LoadUserTest, RelicsPastTheBoundLeaveTheOwnedListAlone) {
    User().InitUserData();
    ApplyLoadUser(Answer());
    NetRelic full;
    full.relic = 12;
    // Four entries of 32767 make 131068 records, above the bound of 100000. The answer is refused
    // as a whole, so the three relics from the sign-in stay instead of a partly filled list.
    full.count = 32767;
    User().SetNetRelic(std::vector<NetRelic>(4, full));
    EXPECT_EQ(User().UserData()->relics.size(), 3u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "SetNetRelic: 131068 relic records, more than 100000"));
}

TEST_F(LoadUserTest, MismatchedParallelArraysAreRefused) {
    User().InitUserData();
    WWWPacketLoadUserRes a = Answer();
    // The two mismatches end differently. Two plants for one slot leave the whole garden empty,
    // while two equip slots for one relic keep the single pair that matches.
    a.grids.slots = {14};
    a.plants[0].relics = {33554449};
    ApplyLoadUser(a);
    EXPECT_EQ(User().grids.Count(), 0);
    ASSERT_EQ(User().plants[9007199254740993]->equips.size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "2 slots for 1 relics"));
}

TEST_F(LoadUserTest, NicknameTags) {
    User().InitUserData();
    struct Case {
        const char* nick;
        const char* name;
        const char* tag;
    };
    // The name is the text before the first '#', and a tag needs exactly one '#': "a#b#c" still
    // gives the name "a" but no valid tag.
    std::vector<Case> cases = {{"kim#1234", "kim", "#1234"}, {"plain", "plain", "Tag Error"},
                               {"a#b#c", "a", "Tag Error"}, {"", "", "Tag Error"}};
    for (const testsupport::NicknameCase& c : testsupport::kNicknameCases) cases.push_back({c.nick, c.name, c.tag});
    for (const Case& c : cases) {
        User().SetNick(c.nick);
        EXPECT_EQ(User().Nick(), c.name) << c.nick;
        EXPECT_EQ(User().GetUIFarmTag(), c.tag) << c.nick;
        // The tree keeps the full text with its tag; only Nick() is cut.
        EXPECT_EQ(User().UserData()->player.nick, c.nick);
        // PostInit hands SetNick the tree's own text.
        User().PostInit();
        EXPECT_EQ(User().Nick(), c.name) << c.nick;
        EXPECT_EQ(User().UserData()->player.nick, c.nick);
    }
}

TEST_F(LoadUserTest, TheStartDataTableIsNeverChanged) {
    // A copy is needed because Start() returns a reference, which would always equal itself.
    const UserData before = Start();
    User().InitUserData();
    User().SetNick("early#1");
    User().SetLastLogoutNow();
    // Plant 1001 comes from the start data, so a tree that shared its plants with the table would
    // show the changed exp there.
    User().plants[1001]->exp = 999;
    User().StolenHarvest(5, 6, 7);
    EXPECT_EQ(Start(), before);
    EXPECT_NE(User().UserData(), &Start());
    EXPECT_EQ(User().UserData()->player.logoutUt, kNow);
}

TEST_F(LoadUserTest, ASecondSignInShowsNothingOfTheFirst) {
    SignIn(Answer());
    ASSERT_EQ(User().grids.Count(), 2);

    // Another account: no garden, no zones, no plants, no decks, no league entries.
    std::string other = R"({"err":0,"player":{"nick":"lee#5","giftUt":1800000000},"serverUt":1700000500})";
    // The second sign-in is spelled out instead of using SignIn(), so that the state can be
    // checked between the reset and the new answer.
    User().InitUserData();
    EXPECT_EQ(User().grids.Count(), 0);
    EXPECT_EQ(User().zoneClearStars.Count(), 0);
    EXPECT_EQ(User().BattleData(), nullptr);
    EXPECT_EQ(User().BattlePoint(), 0);
    EXPECT_TRUE(User().deckSets.empty());
    // Lists absent from the JSON arrive empty, and the setters have to take that as nothing owned.
    // Otherwise the start data's plants 1001 and 1002 would remain in the new account.
    ApplyLoadUser(Answer(other));

    const UserData& tree = *User().UserData();
    EXPECT_EQ(tree.player.nick, "lee#5");
    EXPECT_TRUE(tree.avatars.empty());
    EXPECT_TRUE(tree.posts.empty());
    EXPECT_TRUE(tree.relics.empty());
    EXPECT_EQ(User().plants.Count(), 0);
    EXPECT_EQ(User().grids.Count(), 0);
    EXPECT_EQ(User().zoneClearStars.Count(), 0);
    EXPECT_EQ(Data().LastClearZone(), 991);
    ASSERT_EQ(User().deckSets.size(), 3u);
    for (const DeckSet& deck : User().deckSets) EXPECT_EQ(deck.plants, (std::vector<int64_t>(5, 0)));
}

}  // namespace
}  // namespace playertest
