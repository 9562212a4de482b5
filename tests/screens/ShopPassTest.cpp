// The period pass beside the top bar: the pass found from the stored records at lobby
// start, its countdown, the due delivery collected with "shop-delivery", and its end;
// the popup listing what a pass holds.
#include <string>

#include "core/CommonUtil.h"
#include "engine/log/Log.h"
#include "screens/PassRewardPannel.h"
#include "tests/screens/ShopFixture.h"

namespace screentest {
namespace {

// Equals the payScheduleTime of both pass rows; the expected delivery times below depend on that.
constexpr int32_t kDay = 86400;
const std::string kPass = "Canvas/UIManager/shopPass/";

// Each test seeds its records with SetPass, then calls StartLobby, whose frame lets the control
// pick a pass.
class ShopPassTest : public ShopFixture {
protected:
    // limitUt is the second at which the pass ends. A record is appended on each call, so one id
    // may occur twice.
    void SetPass(int32_t id, int32_t limitUt) {
        ShopData record;
        record.id = id;
        record.limitUt = limitUt;
        User().GetShotDatas().push_back(record);
    }
    // The lobby's first frame finds the pass.
    void StartLobby(int32_t deliveryUt) {
        // Has to be set before the frame, since that frame also decides whether a delivery is due.
        User().SetDeliveryUt(deliveryUt);
        Frames(1);
    }
    bool RewardShown() { return driver.IsShown(kPass + "passRewardBtn"); }
    bool ShieldShown() { return driver.IsShown(kPass + "shieldButton"); }
};

// Four records, of which two qualify: 20005 ends later than both but its row is not of the pass
// type, and the second 10004 ended five seconds ago.
TEST_F(ShopPassTest, OfTwoRunningPassesTheOneEndingLastIsShown) {
    const int32_t now = Now();
    SetPass(10004, now + 1000);
    SetPass(30004, now + 5000);
    SetPass(20005, now + 9000);  // not a pass
    SetPass(10004, now - 5);     // over
    // The delivery lies 500 seconds ahead, so the shield with the remaining time is shown and not
    // the reward button.
    StartLobby(now + 500);
    EXPECT_EQ(pass->passId, 30004);
    EXPECT_EQ(pass->passUt, now + 5000);
    EXPECT_TRUE(ShieldShown());
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(Shown(kPass + "shieldButton/passTimeT"), CommonUtil::GetTimeStringSimple(5000));
    EXPECT_EQ(pass->shieldButton->GetComponent<ResourceTip>()->resourceType, MiniTip::ResouceType::PassMagic);
    // Every pass of the shop is locked until its end, before the shop is first opened.
    for (const auto& product : shop->periodProds) EXPECT_EQ(product->endLockTime, now + 5000);
    OpenShop(0);
    EXPECT_TRUE(driver.IsShown(Product(10004) + "/lockCover"));
    // 5000 seconds are 1h 23m 20s; the seconds are left out once there are hours.
    EXPECT_EQ(Label(10004, "lockCover/lockBack/lockTimeT"), "#1016 1h 23m");
}

// The pass ended one second ago. Its delivery time of 0 is long past, yet without a running pass
// no reward is offered.
TEST_F(ShopPassTest, NoRunningPassHidesBothButtons) {
    SetPass(10004, Now() - 1);
    StartLobby(0);
    EXPECT_EQ(pass->passId, 0);
    EXPECT_FALSE(ShieldShown());
    EXPECT_FALSE(RewardShown());
}

TEST_F(ShopPassTest, ADeliveryDueAtLobbyStartIsCollectedAndTheShieldReturns) {
    const int32_t now = Now();
    // Three and a half periods left: the server's next delivery is half a period away.
    SetPass(10004, now + 3 * kDay + kDay / 2);
    StartLobby(now - 10);
    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(ShieldShown());
    // Until the server is asked, the next delivery is taken as the old one plus a period. The
    // stored time set after the answer is worked out differently.
    EXPECT_EQ(pass->nextUt, now - 10 + kDay);

    game.AnswerOnce("shop-delivery", testsupport::ScriptedAnswer::Json(
                                         R"({"err":0,"tokens":[{"type":43,"num":500},{"type":84,"num":105}]})"));
    ASSERT_TRUE(driver.Click(kPass + "passRewardBtn"));
    Settle();
    ASSERT_EQ(game.RequestsTo("shop-delivery").size(), 1u);
    // The request names the pass only; what is delivered comes from the answer's tokens.
    EXPECT_EQ(game.RequestsTo("shop-delivery")[0].body, R"({"shopId":10004})");
    EXPECT_EQ(User().Gold(), 500);
    EXPECT_EQ(User().Gem(), 105);
    // Counted back from the end of the pass in whole periods: 3.5 days minus 3 days leaves half a
    // day. Adding a day to the old delivery time would give a different result.
    EXPECT_EQ(User().DeliveryUt(), now + kDay / 2);
    EXPECT_TRUE(ShieldShown());
    EXPECT_FALSE(RewardShown());
}

// A failed collection must leave the delivery time as it was, so the player can try again.
TEST_F(ShopPassTest, AnErrorAnswerKeepsTheRewardButton) {
    const int32_t now = Now();
    SetPass(10004, now + 2 * kDay);
    // A delivery due at exactly this second already counts as due.
    StartLobby(now);
    // Good for one request. The second tap gets the game server's ordinary answer and succeeds.
    game.AnswerOnce("shop-delivery", testsupport::ScriptedAnswer::Json(R"({"err":6})"));
    ASSERT_TRUE(driver.Click(kPass + "passRewardBtn"));
    Settle();
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(User().DeliveryUt(), now);
    Popup().HideMessagePanel();
    ASSERT_TRUE(driver.Click(kPass + "passRewardBtn"));
    Settle();
    EXPECT_EQ(game.RequestsTo("shop-delivery").size(), 2u);
    EXPECT_FALSE(RewardShown());
}

// The delivery falls due after 2 seconds and the pass ends after 5, both without the lobby being
// started again.
TEST_F(ShopPassTest, ADeliveryFallsDueAndThePassEndsWhileTheLobbyIsOpen) {
    ClockFollowsFrames();
    const int32_t now = Now();
    SetPass(30004, now + 5);
    StartLobby(now + 2);
    EXPECT_TRUE(ShieldShown());
    // 3.1 seconds are past the delivery but short of the end.
    host->RunSeconds(3.1f);
    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(ShieldShown());
    // 6.6 seconds in all. The reward is still uncollected, and the end of the pass takes its
    // button away all the same.
    host->RunSeconds(3.5f);
    EXPECT_EQ(pass->passId, 0);
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(ShieldShown());
}

// The popup with three cards a step of 180 apart; the fixture's 30004 holds two entries.
class PassContentsTest : public ShopFixture {
protected:
    // The base SetUp has to run first, as it creates the hub that the popup is attached to.
    void SetUp() override {
        ShopFixture::SetUp();
        engine::SceneObject* object = Object("PassRewardPannel", hub->Owner());
        contents = object->AddComponent<PassRewardPannel>();
        contents->subjectT = TextAt("subjectT", object);
        contents->getT = TextAt("getT", object);
        group = Object("rewardGroup", object);
        group->SetLocalPosition({0.0f, 100.0f, 0.0f});
        for (int k = 0; k < 3; ++k) {
            engine::SceneObject* card = Object("rewards" + std::to_string(k), group);
            // Places the cards at -180, 0 and 180, so a full row of three is centred on the group.
            card->SetLocalPosition({180.0f * static_cast<float>(k - 1), 0.0f, 0.0f});
            auto* param = card->AddComponent<TreasureParam>();
            param->itemImg = ImageAt("itemImg", card);
            param->itemNumT = TextAt("itemNumT", card);
            param->coverBtn = Object("coverBtn", card);
            contents->rewards.push_back(param);
        }
        object->SetActive(false);
        // Remembers where the group stood before any opening; the tests measure its shift against
        // this.
        groupX = group->Position().x;
    }
    // Without a child name it gives the path of the card itself.
    std::string Card(int k, const std::string& child = "") {
        return kContents + "rewardGroup/rewards" + std::to_string(k) + (child.empty() ? "" : "/" + child);
    }

    const std::string kContents = "Canvas/UIManager/PassRewardPannel/";
    PassRewardPannel* contents = nullptr;
    engine::SceneObject* group = nullptr;
    float groupX = 0.0f;
};

// Opens the same popup for two passes in turn, so anything left over from the first would show in
// the second.
TEST_F(PassContentsTest, TwoEntriesSitCentredAndEachOpeningNamesItsPass) {
    contents->SetPannel(30004);
    ASSERT_TRUE(driver.IsShown(kContents));
    EXPECT_EQ(Shown(kContents + "subjectT"), "#1020026 contents");
    EXPECT_EQ(Shown(kContents + "getT"), "#1020027");
    EXPECT_EQ(Shown(Card(0, "itemNumT")), "x1");
    EXPECT_EQ(Shown(Card(1, "itemNumT")), "x3");
    EXPECT_FALSE(driver.IsShown(Card(2)));
    // With two entries the cards at -180 and 0 have their middle at -90, so the group moves right
    // by 90, half a step.
    EXPECT_FLOAT_EQ(group->Position().x, groupX + 90.0f);
    contents->GetReward();
    EXPECT_FALSE(driver.IsShown(kContents));

    // The other pass: its own name, all three entries, the group back in place.
    contents->SetPannel(10004);
    EXPECT_EQ(Shown(kContents + "subjectT"), "#1020025 contents");
    EXPECT_EQ(Shown(Card(2, "itemNumT")), "x5");
    EXPECT_TRUE(driver.IsShown(Card(2)));
    // The shift starts from the original place each time and does not add up over openings.
    EXPECT_FLOAT_EQ(group->Position().x, groupX);
    // Tokens open by themselves.
    Frames(30);
    EXPECT_TRUE(driver.IsShown(Card(1, "itemImg")));
    EXPECT_FALSE(driver.IsShown(Card(1, "coverBtn")));
}

// The capture must exist before SetPannel is called, or the error would not be counted. Exactly
// one is expected, and the popup stays hidden.
TEST_F(PassContentsTest, AnIdWithoutARowIsLoggedAndOpensNothing) {
    engine::LogCapture log;
    contents->SetPannel(99999);
    EXPECT_FALSE(driver.IsShown(kContents));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Joined();
}

}  // namespace
}  // namespace screentest
