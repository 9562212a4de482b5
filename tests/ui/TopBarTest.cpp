// The top bar's refreshes, the lobby ad button, the battle warning line, the small
// motions and the fly icons.
#include <limits>
#include <string>
#include <vector>

#include "core/AdsManager.h"
#include "core/TimeManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/device/Device.h"
#include "engine/loop/Random.h"
#include "engine/services/PhoneServices.h"
#include "tests/ui/UiFixture.h"
#include "ui/PotSeedItem.h"
#include "ui/UIMotions.h"

namespace uitest {
namespace {

// Builds a lobby hub whose text fields and bar are bare scene objects. Tests change the player's
// data, call one refresh of the hub and compare the resulting texts, colours and scales.
class TopBarTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameUtil::MakeSeed();
        MakeHub(UIManager::UseType::Lobby, nullptr, [this](UIManager& h) {
            // Every text gets a parent block of its own, because the bar hides a group through the
            // text's parent. With a shared parent, hiding one group would hide the others too.
            auto text = [&](const char* name) {
                return engine::SceneObject::Create(name, engine::SceneObject::Create("block", canvas))
                    ->AddComponent<engine::Text>();
            };
            h.userNameT = text("userNameT");
            h.playerGold = text("playerGold");
            h.playerGem = text("playerGem");
            h.steminaT = text("steminaT");
            h.playerBattlePoint = text("playerBattlePoint");
            h.playerFarmSkill = text("playerFarmSkill");
            // The bar and its text are siblings in one block. The text is not handed to the hub
            // here, yet the tests read it as playerExpBarT, so the hub must find it beside the
            // bar.
            engine::SceneObject* expBlock = engine::SceneObject::Create("expBlock", canvas);
            h.playerExpBar = engine::SceneObject::Create("playerExpBar", expBlock)->AddComponent<engine::Image>();
            engine::SceneObject::Create("expText", expBlock)->AddComponent<engine::Text>();
            // Three plain colours, red, green and blue, so that a league test can tell from the
            // colour which band was chosen.
            h.rankC = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        });
    }
    // The least exp of a player level.
    static int32_t ExpOfLevel(int32_t level) {
        // Counts up one point at a time from 0, so the result is the exact threshold whatever the
        // level table says. The level asked for must be reachable or the loop does not end.
        int32_t exp = 0;
        while (GameUtil::CalUserLevel(exp) < level) exp += 1;
        return exp;
    }
};

TEST_F(TopBarTest, NameLineShowsTheLevelAndAFallbackName) {
    User().userData->player.exp = ExpOfLevel(7);
    hub->UpdateUserNameLevel("");
    // An empty name is replaced by UnknownUser, while the level in front of it still comes from
    // the stored exp.
    EXPECT_EQ(hub->userNameT->text, "Lv.7 UnknownUser");
    hub->UpdateUserNameLevel("Farmer#12");
    // The name handed in is shown whole, with its "#12". The full lobby refresh further down shows
    // a stored nick without that part.
    EXPECT_EQ(hub->userNameT->text, "Lv.7 Farmer#12");
}

TEST_F(TopBarTest, StaminaCountsWholeUnitsWithTheCountdownToTheNext) {
    struct Case {
        int32_t stored;
        int32_t cap;
        int32_t elapsed;
        std::string text;
        int32_t shown;
    };
    // One unit comes back every 600 seconds. With 700 elapsed, 3 becomes 4 and 100 seconds already
    // count towards the next, leaving 500, or 8m 20s. With 599 no unit is added and one second
    // remains. With 6000, ten units would make 20, which the cap cuts to 12.
    const std::vector<Case> cases = {
        {3, 12, 700, "4/12 (8m 20s)", 4},
        {3, 12, 599, "3/12 (0m 1s)", 3},
        {10, 12, 6000, "12/12 (max)", 12},
        // A stored total above the cap stays until a point would be added.
        {15, 12, 300, "15/12 (max)", 15},
        {15, 12, 700, "12/12 (max)", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        User().userData->player.stamina = c.stored;
        // The second argument is the time of the last stamp, so taking the elapsed seconds from
        // kNow sets how long the player has been recovering.
        hub->UpdateSteminaAmount(c.cap, kNow - c.elapsed);
        EXPECT_EQ(hub->steminaT->text, c.text);
        // The number the hub reports must agree with the text it has just drawn, also when the
        // stored total lies above the cap.
        EXPECT_EQ(hub->CurrentStamina(), c.shown);
    }
}

TEST_F(TopBarTest, LeagueColourFollowsSixHundredPointBands) {
    // The points divided by 600 pick the colour: 599 gives index 0 and 600 gives 1. Both ends are
    // held inside the three colours: -40 takes the first, and 1800, which would be index 3, takes
    // the last.
    const std::vector<std::pair<int32_t, glm::vec4>> bands = {
        {599, {1, 0, 0, 1}}, {600, {0, 1, 0, 1}}, {-40, {1, 0, 0, 1}}, {1800, {0, 0, 1, 1}}, {99999, {0, 0, 1, 1}}};
    for (const auto& [points, colour] : bands) {
        SCOPED_TRACE(points);
        EXPECT_EQ(hub->GetBattleRankColor(points), colour);
    }
    User().SetLeague(600, {});
    hub->UpdateBattlePoint();
    EXPECT_EQ(hub->playerBattlePoint->text, "600");
    // The league colour is put on the name line, not on the points text.
    EXPECT_EQ(hub->userNameT->color, glm::vec4(0, 1, 0, 1));
}

TEST_F(TopBarTest, ExpBarShowsTheLevelsShareAndMaxAtTheCap) {
    User().userData->player.exp = ExpOfLevel(3) + 10;
    hub->UpdateUserBar();
    const std::array<int32_t, 2> bar = GameUtil::GetUserLevelBarInfo(User().Exp());
    // The first entry of the pair is what the level needs and the second what has been gained in
    // it, so the text prints them in reverse order.
    EXPECT_EQ(hub->playerExpBarT->text, std::to_string(bar[1]) + " / " + std::to_string(bar[0]));
    // The cast makes this a fraction; dividing the two integers would give 0 for a partly filled
    // level.
    EXPECT_FLOAT_EQ(hub->playerExpBar->Owner()->LocalScale().x, static_cast<float>(bar[1]) / bar[0]);
    // Level 50 is the cap. There is no next level to measure against, so the text says max and the
    // bar is full.
    User().userData->player.exp = ExpOfLevel(50);
    hub->UpdateUserBar();
    EXPECT_EQ(hub->playerExpBarT->text, "max / max");
    EXPECT_FLOAT_EQ(hub->playerExpBar->Owner()->LocalScale().x, 1.0f);
}

TEST_F(TopBarTest, LobbyTopBarDrawsEveryGroup) {
    // Far above what 32 bits hold, so a narrowing anywhere on the way to the text would show up
    // here.
    User().userData->player.gold = 1234567890123LL;
    User().userData->player.gem = 42;
    User().userData->player.exp = 0;
    // The nick is stored with a "#12" ending, and the name line is expected to drop it: "Lv.1
    // Farmer".
    User().SetNick("Farmer#12");
    hub->UpdateUserInfo();
    EXPECT_EQ(hub->playerGold->text, " 1234567890123");
    EXPECT_EQ(hub->playerGem->text, " 42");
    EXPECT_EQ(hub->userNameT->text, "Lv.1 Farmer");
    EXPECT_EQ(hub->playerFarmSkill->text, "(4/20)");
}

TEST_F(TopBarTest, BattleTopBarShowsGoldAndStaminaOrHidesThemInTheTutorial) {
    // A second hub of the battle kind, with just the three fields its bar needs. Each again sits
    // in its own block, since the checks below look at the parents.
    UIManager* battle = MakeHub(UIManager::UseType::Main, nullptr, [this](UIManager& h) {
        h.playerGold = engine::SceneObject::Create("g", engine::SceneObject::Create("goldBlock", canvas))->AddComponent<engine::Text>();
        h.steminaT = engine::SceneObject::Create("s", engine::SceneObject::Create("staminaBlock", canvas))->AddComponent<engine::Text>();
        h.coreBar = engine::SceneObject::Create("c", engine::SceneObject::Create("coreBlock", canvas))->AddComponent<engine::Image>();
    });
    User().userData->player.gold = 900;
    User().userData->player.stamina = 5;
    // Stamped with the present time, so no unit has come back and the stored 5 is shown unchanged.
    User().userData->player.staminaUt = kNow;
    battle->UpdateUserInfo();
    // The battle bar writes bare numbers: no leading space before the gold and no cap or countdown
    // after the stamina.
    EXPECT_EQ(battle->playerGold->text, "900");
    EXPECT_EQ(battle->steminaT->text, "5");
    // The core bar's block is hidden by this refresh even outside the tutorial.
    EXPECT_FALSE(battle->coreBar->Owner()->Parent()->ActiveSelf());
    Data().isTutoMode = true;
    battle->UpdateUserInfo();
    EXPECT_FALSE(battle->playerGold->Owner()->Parent()->ActiveSelf());
    EXPECT_FALSE(battle->steminaT->Owner()->Parent()->ActiveSelf());
}

TEST_F(TopBarTest, BattleWarningRisesFadesAndRestarts) {
    engine::SceneObject* line = engine::SceneObject::Create("bMessage", canvas);
    line->SetPosition({540.0f, 1200.0f, 0.0f});
    line->AddComponent<engine::Text>();
    auto* warning = line->AddComponent<BattleMessage>();
    // A fixed step makes the motion countable: five frames are half a second, in which the line
    // rises 15 units and loses half its alpha.
    host->SetFrameDelta(0.1f);
    warning->ShowBattleMessage(BattleMessage::MessageType::InvalidSpace);
    EXPECT_EQ(driver.ReadText("Canvas/bMessage"), "warning3");
    Frames(5);
    EXPECT_NEAR(line->Position().y, 1215.0f, 0.01f);
    EXPECT_NEAR(warning->comment->color.a, 0.5f, 0.01f);
    warning->ShowBattleMessage(BattleMessage::MessageType::NotEnoughUnit);
    EXPECT_EQ(driver.ReadText("Canvas/bMessage"), "warning1");
    // The second message starts from the original height at full alpha. Starting from the height
    // reached so far, 1215, would let the line creep upwards with every warning.
    EXPECT_FLOAT_EQ(line->Position().y, 1200.0f);
    EXPECT_FLOAT_EQ(warning->comment->color.a, 1.0f);
    warning->ShowBattleMessage(static_cast<BattleMessage::MessageType>(9));
    // A number without a message of its own leaves the last text in place.
    EXPECT_EQ(driver.ReadText("Canvas/bMessage"), "warning1");
    // Eleven frames are 1.1 seconds, just past the one second in which the alpha runs out, so the
    // line must have hidden itself.
    Frames(11);
    EXPECT_FALSE(driver.IsShown("Canvas/bMessage"));
}

TEST_F(TopBarTest, LoopingTextCyclesItsDotsOneStepPerFrame) {
    engine::SceneObject* object = engine::SceneObject::Create("waiting", canvas);
    // Kept inactive while it is put together, so that the decoration first wakes with its type and
    // its text already set.
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    text->SetText("Loading");
    auto* deco = object->AddComponent<UIDeco>();
    deco->currentType = UIDeco::UseType::TextDeco1_Auto_Loop;
    deco->textDeco1T = text;
    object->SetActive(true);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        seen.push_back(text->text);
    }
    // One dot more per frame up to four, then the bare text again, which is a cycle of five
    // frames. The dots must be added to the original text each time, or the sixth entry would not
    // be plain "Loading".
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading....",
                                              "Loading"}));
}

TEST_F(TopBarTest, LobbyAdButtonWaitsForAReadyAdvert) {
    engine::SceneObject* button = engine::SceneObject::Create("adBtn", canvas);
    button->SetActive(false);
    hub->adBtn = button;
    // Before the ads service has initialised no ad is ready.
    engine::PhoneServices::Launch(engine::PhoneServiceSettings{}, kNow);
    // Hooks the services to the host's frames. No frame has run yet, so the ads are still not
    // ready on the next line.
    engine::PhoneServices::PollEachFrame(*host);
    ASSERT_FALSE(GameInstance::AdsManager()->CheckAdsReady());
    hub->ShowLobbyAdsButton(true);
    // Asking for the button without a ready advert is not an error; it simply stays hidden.
    EXPECT_FALSE(button->ActiveSelf());
    // Frames are what let the ads service finish starting; three are enough here.
    Frames(3);
    ASSERT_TRUE(GameInstance::AdsManager()->CheckAdsReady());
    hub->ShowLobbyAdsButton(true);
    EXPECT_TRUE(button->ActiveSelf());
    // The reward hides it again and re-arms the timer one to two hours ahead.
    hub->ShowLobbyAdsButton(false);
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(TopBarTest, HarvestIconsCountAndFlyOffTheBottom) {
    // The icons leave over the bottom edge, so the screen size is fixed to keep their flight
    // within the frames run below.
    engine::Device::SetScreenSize(1080, 1920);
    engine::SceneObject* layer = engine::SceneObject::Create("iconLayer", canvas);
    // The new icons appear beside this finder, in the same layer, which is why the layer's
    // children are counted.
    hub->finders = {engine::SceneObject::Create("finders0", layer)};
    engine::SceneObject* templ = engine::SceneObject::Create("seedGold", canvas);
    templ->AddComponent<engine::Image>();
    templ->AddComponent<PotSeedItem>();
    // The template lies outside the layer and is inactive, so it neither flies nor counts as an
    // icon.
    templ->SetActive(false);
    hub->seedGold = templ;
    struct Case {
        int32_t el;
        int32_t gold;
        size_t icons;
    };
    // A huge harvest flies a burst of at most 40 icons of each kind.
    for (const Case& c : {Case{120, 900, 22}, Case{2000, 300000, 9 + 21},
                          Case{2000000000, std::numeric_limits<int32_t>::max(), 40 + 40}}) {
        SCOPED_TRACE(c.icons);
        // The harvest amounts set the number of icons, from 22 for the small one to 40 + 40 where
        // both amounts hit the limit. The largest case also checks that amounts near the 32-bit
        // limit do not upset the count.
        hub->SpawnHarvestIcon(c.el, c.gold, {{10, 10, 0}, {20, 20, 0}});
        // The extra 1 is the finder itself, which stays in the layer.
        EXPECT_EQ(static_cast<size_t>(layer->ChildCount()), 1 + c.icons);
        // Every icon lands below the screen and is gone.
        Frames(600);
        // Checked inside the loop, because the next case counts from an empty layer again.
        EXPECT_EQ(layer->ChildCount(), 1);
    }
}

TEST_F(TopBarTest, FlyIconPumpsItsTargetOnArrival) {
    engine::SceneObject* card = engine::SceneObject::Create("card", canvas);
    card->SetPosition({500.0f, 100.0f, 0.0f});
    engine::SceneObject* face = engine::SceneObject::Create("face", card);
    auto* deco = card->AddComponent<UIDeco>();
    // The decoration sits on the card but scales the face, so the checks read the face's scale.
    deco->targetIcon = face->AddComponent<engine::Image>();
    engine::SceneObject* icon = engine::SceneObject::Create("icon", canvas);
    icon->SetPosition({100.0f, 800.0f, 0.0f});
    icon->AddComponent<engine::Image>();
    auto* fly = icon->AddComponent<PotSeedItem>();
    fly->InitSeedMove({}, card, card->Position(), 7.0f);
    // The reference turns null once the icon is destroyed, whereas the raw pointer would dangle.
    // The 600 below bounds the wait, so an icon that never arrives fails the test instead of
    // hanging it.
    engine::Ref<engine::SceneObject> alive(icon);
    ASSERT_TRUE(host->RunUntil([&] { return !alive; }, 600));
    // Nothing in the test starts the pump: the icon switches the target's decoration on when it
    // arrives.
    EXPECT_EQ(deco->currentType, UIDeco::UseType::PumpScale_Custom_Once);
    Frames(1);
    // The pump starts at its largest, 1.2, on the first frame and shrinks back to 1. The
    // decoration then returns to None.
    EXPECT_FLOAT_EQ(face->LocalScale().x, 1.2f);
    Frames(30);
    EXPECT_EQ(deco->currentType, UIDeco::UseType::None);
    EXPECT_FLOAT_EQ(face->LocalScale().x, 1.0f);
}

TEST_F(TopBarTest, RewardIconsSkipZeroAndStillMakeMoreThanTwenty) {
    engine::SceneObject* container = engine::SceneObject::Create("rewardCon", canvas);
    engine::SceneObject* pass = engine::SceneObject::Create("shopPass", canvas);
    hub->shopPass = pass->AddComponent<ShopPassControl>();
    hub->shopPass->rewardCon = container;
    engine::SceneObject* templ = engine::SceneObject::Create("seedGold", canvas);
    templ->AddComponent<engine::Image>();
    templ->SetActive(false);
    hub->seedGold = templ;
    hub->SpawnRewardIcons(43, 0, {5, 5, 0});
    // An amount of 0 makes no icon, not even a single one.
    EXPECT_EQ(container->ChildCount(), 0);
    hub->SpawnRewardIcons(43, 25, {5, 5, 0});
    // One icon for each unit: 25 give 25, so this path has no limit at twenty.
    EXPECT_EQ(container->ChildCount(), 25);
    hub->SpawnMultyRewardsIcons({43, 84}, {30, 2}, {5, 5, 0});
    // No frame has run, so the earlier 25 are still there. The call with several rewards adds 8
    // for the 30 and 2 for the 2, so it thins out a larger amount while a small one keeps an icon
    // for each unit.
    EXPECT_EQ(container->ChildCount(), 25 + 8 + 2);
}

}  // namespace
}  // namespace uitest
