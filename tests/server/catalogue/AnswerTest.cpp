// The answer types against the loopback game server's default answers, and the widths
// of their fields against answers that do not fit them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/AccountPackets.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "tests/server/catalogue/CatalogueHelpers.h"

namespace {

using testsupport::DefaultAnswer;
using testsupport::kBigPlantId;
using testsupport::kHugePlantId;

// One row of the answer table. The request and answer types are known only inside the closures,
// which lets rows for unrelated packet types share one vector and one loop.
struct AnswerCase {
    std::string path;
    std::function<void(WWWResponseDelegate)> send;
    // Reads the answer text and compares it with the default, field for field.
    std::function<void(const std::string& text, const std::string& baseUrl)> check;
    // Names of the fields the default leaves at their defaults on purpose.
    std::vector<std::string> unset;
    // Both lists come from the same answer type, so index i names the same field in each and they
    // can be compared by position.
    std::function<std::vector<std::pair<std::string, std::string>>()> defaultFields;
    std::function<std::vector<std::pair<std::string, std::string>>()> freshFields;
};

// Builds a row from a request type and its answer type. The types must be given explicitly, since
// no argument carries them, and nothing is sent or parsed until a closure is called.
template <class TReq, class TRes>
AnswerCase Case(std::string path, std::vector<std::string> unset = {}, bool isDev = false) {
    AnswerCase c;
    c.path = std::move(path);
    c.send = [isDev](WWWResponseDelegate del) {
        // The enter request goes through PreRequestPost, which takes neither of the flags
        // RequestPost does, so isDev has no effect on that row.
        if constexpr (std::is_same_v<TReq, WWWPacketEnter>) {
            HttpManager::PreRequestPost(TReq{}, std::move(del));
        } else {
            HttpManager::RequestPost(TReq{}, std::move(del), true, isDev);
        }
    };
    c.check = [](const std::string& text, const std::string& baseUrl) {
        TRes expected = DefaultAnswer<TRes>();
        // The enter answer carries the address of the running server, which the fixed default
        // cannot know, so the expected copy is patched before the comparison.
        if constexpr (std::is_same_v<TRes, WWWPacketEnterRes>) expected.url = baseUrl;
        TRes read = NetUtil::GetPacket<TRes>(text, true);
        EXPECT_TRUE(read.IsValid());
        // Comparing name and text pairs, rather than whole packets, makes a failure show which
        // field differs.
        EXPECT_EQ(FieldTexts(read), FieldTexts(expected));
    };
    c.unset = std::move(unset);
    c.defaultFields = [] { return FieldTexts(DefaultAnswer<TRes>()); };
    c.freshFields = [] { return FieldTexts(TRes{}); };
    return c;
}

// Holds one row for each path, paired with the fields that are meant to stay empty. A new default
// answer needs a row here, or the size check in the read-back test fails; a field that is normally
// empty must also be named in its row, or the test of set fields fails.
std::vector<AnswerCase> AllAnswers() {
    return {
        // The login chain's normal case: no maintenance, no newer client.
        Case<WWWPacketEnter, WWWPacketEnterRes>("enter2", {"maintenance", "market"}),
        Case<WWWPacketRegister, WWWPacketRegisterRes>("register"),
        Case<WWWPacketLogin, WWWPacketLoginRes>("login"),
        Case<WWWPacketLoadUser, WWWPacketLoadUserRes>("load-user"),
        Case<WWWPacketLoadLeague, WWWPacketLoadLeagueRes>("load-league"),
        Case<WWWPacketRegisterGoogle, WWWPacketRegisterGoogleRes>("register-google"),
        // No account linked to the address; the current account is the linked one.
        Case<WWWPacketLoginGoogle, WWWPacketLoginGoogleRes>("login-google", {"account", "password"}),
        Case<WWWPacketChangeGoogle, WWWPacketChangeGoogleRes>("change-google", {"account", "password"}),
        Case<WWWPacketDevLogin, WWWPacketDevLoginRes>("dev-login", {}, true),
        Case<WWWPacketAdventure, WWWPacketAdventureRes>("adventure"),
        Case<WWWPacketAdventureClear, WWWPacketAdventureClearRes>("adventure-clear"),
        Case<WWWPacketAdventurePass, WWWPacketAdventurePassRes>("adventure-pass"),
        Case<WWWPacketBattle, WWWPacketBattleRes>("battle"),
        Case<WWWPacketBattleClear, WWWPacketBattleClearRes>("battle-clear"),
        Case<WWWPacketScan, WWWPacketScanRes>("scan"),
        Case<WWWPacketRank, WWWPacketRankRes>("rank"),
        Case<WWWPacketHarvest, WWWPacketHarvestRes>("harvest"),
        Case<WWWPacketDefense, WWWPacketDefenseRes>("defense"),
        Case<WWWPacketDeck, WWWPacketDeckRes>("deck"),
        Case<WWWPacketFarmLevel, WWWPacketFarmLevelRes>("farm-level"),
        Case<WWWPacketFirstGift, WWWPacketFirstGiftRes>("first-gift"),
        Case<WWWPacketLevelUp, WWWPacketLevelUpRes>("level-up"),
        Case<WWWPacketRankUp, WWWPacketRankUpRes>("rank-up"),
        Case<WWWPacketUnitHold, WWWPacketUnitHoldRes>("unit-hold"),
        Case<WWWPacketFace, WWWPacketFaceRes>("face"),
        Case<WWWPacketAvatarChange, WWWPacketAvatarChangeRes>("avatar-change"),
        Case<WWWPacketSeedOpen, WWWPacketSeedOpenRes>("seed-open"),
        Case<WWWPacketSeedSell, WWWPacketSeedSellRes>("seed-sell"),
        Case<WWWPacketRevolutionizeSeed, WWWPacketRevolutionizeSeedRes>("revolutionize-seed"),
        Case<WWWPacketCraft, WWWPacketCraftRes>("craft"),
        Case<WWWPacketSummon, WWWPacketSummonRes>("summon"),
        Case<WWWPacketShop, WWWPacketShopRes>("shop"),
        Case<WWWPacketShopCheck, WWWPacketShopCheckRes>("shop-check"),
        Case<WWWPacketShopGoogle, WWWPacketShopGoogleRes>("shop-google"),
        Case<WWWPacketShopDelivery, WWWPacketShopDeliveryRes>("shop-delivery"),
        Case<WWWPacketDailyGift, WWWPacketDailyGiftRes>("daily-gift"),
        Case<WWWPacketRouletteAds, WWWPacketRouletteAdsRes>("roulette-ads"),
        Case<WWWPacketPostReward, WWWPacketPostRewardRes>("post-reward"),
        Case<WWWPacketCoupon, WWWPacketCouponRes>("coupon"),
    };
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AnswerTest : public CatalogueFixture {};

TEST_F(AnswerTest, EveryDefaultAnswerReadsBackFieldForField) {
    std::vector<AnswerCase> cases = AllAnswers();
    // Without this count, a default answer that has no row would go untested and the loop would
    // still pass.
    ASSERT_EQ(cases.size(), testsupport::DefaultGameAnswers().size());
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text;
        bool answered = false;
        // The callback writes to locals of this loop pass, so the wait below has to see the answer
        // before the pass ends.
        c.send([&](const std::string& body) {
            text = body;
            answered = true;
        });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        c.check(text, game.BaseAddress());
        // Requests go out one at a time, each waiting for its answer, so the last one recorded
        // belongs to this row.
        EXPECT_EQ(game.Requests().back().path, RoutePath(c.path));
    }
    // A read can fill the fields and still log a complaint, so the log is checked as well, once
    // for the whole run.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

// A default that left a field at its type's default would let a reader that never
// fills that field pass the read-back.
TEST(DefaultAnswers, SetEveryFieldButTheNormalEmptyOnes) {
    // Needs no server: it compares each default answer with a newly constructed one of the same
    // type.
    for (const AnswerCase& c : AllAnswers()) {
        auto set = c.defaultFields();
        auto fresh = c.freshFields();
        ASSERT_EQ(set.size(), fresh.size());
        for (size_t i = 0; i < set.size(); ++i) {
            bool meantUnset = std::find(c.unset.begin(), c.unset.end(), set[i].first) != c.unset.end();
            // The check works both ways. In the "login-google" row, account must equal its fresh
            // text because it is listed, while a field that is not listed must differ. A listed
            // field that later gains a value therefore fails too, which keeps the lists up to
            // date.
            EXPECT_EQ(set[i].second == fresh[i].second, meantUnset) << c.path << " " << set[i].first;
        }
    }
}

// A double holds whole numbers exactly up to 2^53, and just above that only even ones. The ids
// here are odd, such as 9007199254740993, so a reader that went through a double would change
// them.
TEST(DefaultAnswers, PlantIdsAbove2Pow53KeepEveryDigit) {
    auto clear = NetUtil::GetPacket<WWWPacketAdventureClearRes>(testsupport::DefaultAnswerBody("adventure-clear"), true);
    // ASSERT rather than EXPECT, because the next lines index the vector and must not run if it is
    // short.
    ASSERT_EQ(clear.plants.size(), 2u);
    EXPECT_EQ(clear.plants[0].id, kBigPlantId);
    EXPECT_EQ(clear.plants[1].id, kHugePlantId);
    // A trip through a double would have turned 2^53 + 1 into 2^53.
    EXPECT_NE(static_cast<int64_t>(static_cast<double>(kBigPlantId)), kBigPlantId);
    auto gift = NetUtil::GetPacket<WWWPacketFirstGiftRes>(testsupport::DefaultAnswerBody("first-gift"), true);
    // The offsets 2 and 4 keep the ids odd, 9007199254740995 and 9007199254740997, so these also
    // cannot survive a double.
    EXPECT_EQ(gift.plant, kBigPlantId + 2);
    auto summon = NetUtil::GetPacket<WWWPacketSummonRes>(testsupport::DefaultAnswerBody("summon"), true);
    EXPECT_EQ(summon.plants, (std::vector<int64_t>{kBigPlantId, kBigPlantId + 4, kHugePlantId}));
    auto user = NetUtil::GetPacket<WWWPacketLoadUserRes>(testsupport::DefaultAnswerBody("load-user"), true);
    ASSERT_EQ(user.plants.size(), 1u);
    EXPECT_EQ(user.plants[0].id, kBigPlantId);
    // The same id is read again from a list inside a nested record, so nested arrays are held to
    // the same precision as top-level fields.
    EXPECT_EQ(user.grids.plants, (std::vector<int64_t>{kBigPlantId}));
}

}  // namespace
