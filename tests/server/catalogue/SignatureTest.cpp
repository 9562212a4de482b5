// Every request and answer type of the catalogue against the wire layout written out
// by hand: path, field names, their order and their widths, nested records included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/AccountPackets.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"
#include "server/ShopPackets.h"
#include "tests/server/catalogue/Signature.h"

namespace {

// Checks the wire layout of each listed packet pair by comparing two Layouts: one computed from
// the C++ types, one typed by hand. Cases() builds the pairs, with Of() asking a request for its
// path and FieldSignature for the fields of both types. The comparison is on whole strings, so a
// renamed, moved, widened or dropped field all show up as a mismatch, and so does a stray space. A
// second test pins the failing state that an answer starts in before it is filled.
struct Layout {
    std::string apiPath;
    std::string request;
    std::string answer;
};

// Just the request is constructed, because its path comes from a method call; the two signatures
// need nothing but the types. A request without fields gives an empty string, which is why rows
// such as "load-user" expect "".
template <class TReq, class TRes>
Layout Of() {
    // The order here must follow the members of Layout. All three are strings, so a swap would
    // still compile.
    return {TReq{}.ApiPath(), FieldSignature<TReq>(), FieldSignature<TRes>()};
}

// TypeSignature puts braces round a nested record, so these shared pieces carry them. The "[]" of
// an array is added where the piece is used, since the same record can also stand alone, as the
// player does.
const std::string kNewPlant = "{id:long unit:int rank:sbyte}";
const std::string kToken = "{type:int num:long}";
const std::string kBattle = "{exp:int face:int nick:text robEl:int robGold:int robScore:int score:int uid:int}";
const std::string kScanUnit = "{buff:text exp:int rank:sbyte id:int}";
// This is the field list of a whole answer, and FieldSignature adds no braces at the top level.
// Four answers share it: register, login-google, change-google and dev-login.
const std::string kAccount = "err:int account:text password:text";
// The literals are joined as they stand, so the space that ends a line is the separator between
// two fields. Without it "face:int" and "farm:int" would run together and the comparison would
// fail.
const std::string kPlayer =
    "{nick:text gem:int gold:long exp:int magicStone:int magicChip:int timeStone:int element:int face:int "
    "farm:int bagSize:short stamina:int staminaUt:int productUt:int harvestUt:int harvestGold:long "
    "harvestEl:long giftStep:int giftUt:int deliveryUt:int midnightUt:int logoutUt:int}";
// The signature tells bool from byte: hold is a bool in this record but a byte in the unit-hold
// request, and both spellings are deliberate parts of the comparison.
const std::string kPlant =
    "{id:long unitId:int exp:int rank:sbyte buff:text hold:bool time:uint slots:byte[] relics:int[]}";

// A change to a packet's fields has to be repeated here by hand, in declaration order. Deriving
// the right-hand side from the types would make the test compare the code with itself.
std::vector<std::pair<Layout, Layout>> Cases() {
    using L = Layout;
    // Each row holds the computed layout first and the written one second. The test unpacks them
    // in that order, and as both are Layouts the compiler would not notice a swap.
    return {
        {Of<WWWPacketEnter, WWWPacketEnterRes>(),
         L{"enter2", "version:int", "err:int duration:int maintenance:byte market:text startUt:int url:text"}},
        {Of<WWWPacketRegister, WWWPacketRegisterRes>(),
         L{"register", "email:text currency:text nick:text os:byte token:text", kAccount}},
        {Of<WWWPacketLogin, WWWPacketLoginRes>(),
         L{"login", "account:text password:text", "err:int loginTime:int"}},
        {Of<WWWPacketLoadUser, WWWPacketLoadUserRes>(),
         L{"load-user", "",
           "err:int avatars:{id:short exp:int rank:sbyte buff:text}[] coupons:int[] decks:{idx:byte plants:long[]}[] "
           "farms:{id:int lv:sbyte}[] grids:{plants:long[] slots:byte[]} plants:" + kPlant + "[] player:" + kPlayer +
               " posts:{id:int idx:int item:int num:int}[] relics:{relic:int count:short}[] serverUt:int "
               "shops:{id:int count:int limitUt:int}[] zones:{idx:ushort easy:uint normal:uint hard:uint}[]"}},
        {Of<WWWPacketLoadLeague, WWWPacketLoadLeagueRes>(),
         L{"load-league", "",
           "err:int battles:" + kBattle + "[] harvestEl:long harvestGold:long productUt:int score:int"}},
        {Of<WWWPacketRegisterGoogle, WWWPacketRegisterGoogleRes>(),
         L{"register-google", "email:text token:text", "err:int"}},
        {Of<WWWPacketLoginGoogle, WWWPacketLoginGoogleRes>(), L{"login-google", "email:text", kAccount}},
        {Of<WWWPacketChangeGoogle, WWWPacketChangeGoogleRes>(),
         L{"change-google", "email:text guest:text type:int", kAccount}},
        {Of<WWWPacketDevLogin, WWWPacketDevLoginRes>(), L{"dev-login", "id:int", kAccount}},
        {Of<WWWPacketAdventure, WWWPacketAdventureRes>(),
         L{"adventure", "zoneId:int",
           "err:int dropChip:int dropEl:int dropExp:int dropGem:int dropGold:int dropTStone:int gold:long"}},
        {Of<WWWPacketAdventureClear, WWWPacketAdventureClearRes>(),
         L{"adventure-clear", "chip:int el:int exp:int gem:int mStone:int star:sbyte tStone:int",
           "err:int avatar:int chip:int el:int exp:int gem:int gold:long mStone:int plants:" + kNewPlant +
               "[] stamina:int tStone:int"}},
        {Of<WWWPacketAdventurePass, WWWPacketAdventurePassRes>(),
         L{"adventure-pass", "zoneId:int",
           "err:int chip:int el:int exp:int gem:int gold:long plants:" + kNewPlant + "[] stamina:int"}},
        {Of<WWWPacketBattle, WWWPacketBattleRes>(), L{"battle", "", "err:int stamina:int staminaUt:int"}},
        {Of<WWWPacketBattleClear, WWWPacketBattleClearRes>(),
         L{"battle-clear", "el:int gold:int", "err:int el:int gold:long score:int win:byte"}},
        {Of<WWWPacketScan, WWWPacketScanRes>(),
         L{"scan", "uid:int",
           "err:int avatars:" + kScanUnit +
               "[] exp:int face:int farm:short gold:long league:sbyte lootEl:int lootGold:int nick:text score:int "
               "uid:int units:" + kScanUnit + "[] grids:{idx:byte slot:byte}[]"}},
        {Of<WWWPacketRank, WWWPacketRankRes>(),
         L{"rank", "type:byte", "err:int users:{exp:int face:int nick:text score:int}[]"}},
        {Of<WWWPacketHarvest, WWWPacketHarvestRes>(),
         L{"harvest", "el:long gold:long",
           "err:int battles:" + kBattle +
               "[] el:int gold:long harvestEl:long harvestGold:long harvestUt:int productUt:int"}},
        {Of<WWWPacketDefense, WWWPacketDefenseRes>(),
         L{"defense", "addSlots:int[] addPlants:long[] delSlots:int[]", "err:int"}},
        {Of<WWWPacketDeck, WWWPacketDeckRes>(), L{"deck", "idx:int plants:long[]", "err:int"}},
        {Of<WWWPacketFarmLevel, WWWPacketFarmLevelRes>(), L{"farm-level", "", "err:int gold:long"}},
        {Of<WWWPacketFirstGift, WWWPacketFirstGiftRes>(), L{"first-gift", "", "err:int plant:long"}},
        {Of<WWWPacketLevelUp, WWWPacketLevelUpRes>(), L{"level-up", "id:long plants:long[]", "err:int exp:int"}},
        {Of<WWWPacketRankUp, WWWPacketRankUpRes>(),
         L{"rank-up", "id:long", "err:int buff:text gold:long magicStone:int"}},
        {Of<WWWPacketUnitHold, WWWPacketUnitHoldRes>(), L{"unit-hold", "plant:long hold:byte", "err:int"}},
        {Of<WWWPacketFace, WWWPacketFaceRes>(), L{"face", "unitId:int", "err:int"}},
        {Of<WWWPacketAvatarChange, WWWPacketAvatarChangeRes>(),
         L{"avatar-change", "avatarId:ushort", "err:int avatarId:ushort"}},
        {Of<WWWPacketSeedOpen, WWWPacketSeedOpenRes>(),
         L{"seed-open", "slot:int", "err:int rank:sbyte slot:int unitId:int"}},
        {Of<WWWPacketSeedSell, WWWPacketSeedSellRes>(), L{"seed-sell", "slot:int", "err:int slot:int gold:long"}},
        {Of<WWWPacketRevolutionizeSeed, WWWPacketRevolutionizeSeedRes>(),
         L{"revolutionize-seed", "slots:int[]", "err:int slots:int[] unitId:int buff:text magicStone:int"}},
        {Of<WWWPacketCraft, WWWPacketCraftRes>(),
         L{"craft", "craft:int count:int", "err:int items:int[] nums:long[]"}},
        {Of<WWWPacketSummon, WWWPacketSummonRes>(),
         L{"summon", "craft:int count:int",
           "err:int items:int[] nums:int[] plants:long[] ranks:sbyte[] units:int[]"}},
        {Of<WWWPacketShop, WWWPacketShopRes>(), L{"shop", "shopId:int", "err:int cost:long tokens:" + kToken + "[]"}},
        {Of<WWWPacketShopCheck, WWWPacketShopCheckRes>(), L{"shop-check", "shopId:int", "err:int"}},
        {Of<WWWPacketShopGoogle, WWWPacketShopGoogleRes>(),
         L{"shop-google", "shopId:int token:text", "err:int plants:" + kNewPlant + "[] tokens:" + kToken + "[]"}},
        {Of<WWWPacketShopDelivery, WWWPacketShopDeliveryRes>(),
         L{"shop-delivery", "shopId:int", "err:int tokens:" + kToken + "[]"}},
        {Of<WWWPacketDailyGift, WWWPacketDailyGiftRes>(), L{"daily-gift", "", "err:int token:long"}},
        {Of<WWWPacketRouletteAds, WWWPacketRouletteAdsRes>(),
         L{"roulette-ads", "token:int num:int", "err:int num:long"}},
        {Of<WWWPacketPostReward, WWWPacketPostRewardRes>(),
         L{"post-reward", "postId:int", "err:int tokens:" + kToken + "[]"}},
        {Of<WWWPacketCoupon, WWWPacketCouponRes>(), L{"coupon", "coupon:text", "err:int gem:int"}},
    };
}

// The checks are EXPECT rather than ASSERT, so one wrong packet does not hide the others and a
// single run lists each mismatch.
TEST(PacketLayouts, EveryRequestAndAnswerHasItsWireLayout) {
    auto cases = Cases();
    // Pins the number of rows: one lost or added in an edit fails here until the number is changed
    // with it.
    EXPECT_EQ(cases.size(), 39u);
    for (const auto& [actual, expected] : cases) {
        // All rows share the same three checks, so the path is what tells which packet failed.
        SCOPED_TRACE(expected.apiPath);
        EXPECT_EQ(actual.apiPath, expected.apiPath);
        // If idx in the deck request became a uint8_t, the computed text would read "idx:byte
        // plants:long[]" against the written "idx:int plants:long[]".
        EXPECT_EQ(actual.request, expected.request);
        EXPECT_EQ(actual.answer, expected.answer);
    }
}

// A default-built answer must read as failed, so one that was never filled in cannot pass for a
// success. The width tests lean on this too: they expect a refused answer to equal a fresh one.
TEST(PacketLayouts, AFreshAnswerIsAFailureUntilTheServerSaysOtherwise) {
    EXPECT_EQ(WWWPacketScanRes{}.err, -1);
    // Goes through IsValid() instead of err, so the validity check itself is covered along with
    // the default value.
    EXPECT_FALSE(WWWPacketLoadUserRes{}.IsValid());
    EXPECT_EQ(WWWPacketCouponRes{}.err, -1);
}

}  // namespace
