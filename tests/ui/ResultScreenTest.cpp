// The result screen: the card grid by number of lines, the card texts and covers, the
// buttons, the stars, the count-up, the battle, sweep and workshop paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "player/ItemDataManager.h"
#include "server/BattlePackets.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/ClearPanel.h"
#include "ui/CountSupport.h"
#include "ui/ResourceTip.h"
#include "ui/TreasureParam.h"

namespace {

using engine::SceneObject;

// Adds the result screen's rows to the shared text table. The insertion point is two characters
// before the end, inside the closing brackets of the list and the object. The shared table must
// therefore end in exactly those two characters and already hold a row, because each added row
// starts with a comma.
std::string ResultTexts() {
    std::string table = uitest::TextTable();
    std::string rows;
    for (int32_t id : {1010150, 1010151, 1010152, 1010153, 1010207, 1010209}) {
        rows += R"(,{"id":)" + std::to_string(id) + R"(,"type":0,"value":["#)" + std::to_string(id) + R"("]})";
    }
    // These two rows take one argument: 1010155 filled with 5 reads "#1010155 5". The rows above
    // show their bare id, so a test can tell from the text which row was used.
    for (int32_t id : {1010154, 1010155}) {
        rows += R"(,{"id":)" + std::to_string(id) + R"(,"type":0,"value":["#)" + std::to_string(id) + R"( {0}"]})";
    }
    table.insert(table.size() - 2, rows);
    return table;
}

// Builds a token line whose two id and count pairs are equal. The tag picks the mark on the card
// and defaults to none.
StageRewardParams Token(int32_t id, int32_t num, int32_t tag = 0) { return {RewardType::Token, id, num, id, num, tag}; }

// Setup builds a result panel by hand with one template card and one template star, and hangs it
// on the hub. The tests open it through the workshop, battle or sweep entry, let time run on the
// host, and then read cards, title and buttons. The panel multiplies the templates itself, so the
// tests also check that reopening it reuses the copies and leaves their positions alone.
class ResultScreenTest : public screentest::ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/text_table_en", ResultTexts()}});
        MakeMiniTip(*hub);
        panel = MakePanel();
        hub->clearPanel = panel;
        // The unit of the card grid, a sixth of the screen width: 1080 gives 180. Expected
        // positions are written as multiples of it.
        step = static_cast<float>(engine::Device::ScreenWidth() / 6);
    }

    TreasureParam* MakeCard(SceneObject* group) {
        SceneObject* card = Object("packs0", group, {150.0f, 150.0f});
        // The template's height becomes the middle row of the grid. The top row stands 1.2 steps
        // above it, at -300 + 216 = -84 for a step of 180.
        card->SetLocalPosition({0.0f, -300.0f, 0.0f});
        auto* pack = card->AddComponent<TreasureParam>();
        SceneObject* icon = Object("itemImg", card);
        pack->itemImg = icon->AddComponent<engine::Image>();
        icon->AddComponent<ResourceTip>();
        // The icon starts hidden, so a test that finds it active knows the card has been opened.
        icon->SetActive(false);
        pack->itemNumT = TextAt("itemNumT", card);
        for (auto [field, name] : {std::pair{&pack->newTag, "newTag"}, {&pack->starTag, "starTag"},
                                   {&pack->bonusTag, "bonusTag"}, {&pack->backLight, "backLight"},
                                   {&pack->coverBtn, "coverBtn"}}) {
            *field = Object(name, card);
        }
        return pack;
    }

    ClearPanel* MakePanel() {
        SceneObject* object = Object("ClearPanel", hub->Owner(), {1080.0f, 1920.0f});
        auto* made = object->AddComponent<ClearPanel>();
        made->packGroup = Object("packGroup", object);
        // Half of 1080 to the left, which puts the grid's middle column at the centre: that column
        // stands at three steps, and -540 + 3 x 180 = 0.
        made->packGroup->SetLocalPosition({-540.0f, 0.0f, 0.0f});
        // One card is enough here, since the panel fills its grid up to 15 from this template.
        made->packs = {MakeCard(made->packGroup.Get())->Owner()};
        SceneObject* star = ImageAt("star", object)->Owner();
        star->SetLocalPosition({0.0f, 560.0f, 0.0f});
        star->AddComponent<ClearStarLoad>();
        // The star is a template too: further stars become copies of it in starCopies, and a
        // result without stars leaves it hidden.
        star->SetActive(false);
        made->star = star;
        made->subjectTxt = TextAt("subjectTxt", object);
        made->failNoticeT = TextAt("failNoticeT", object);
        made->allUnpackBtn = Object("allUnpackBtn", object);
        made->rewardBtn = Object("rewardBtn", object);
        made->closeBtn = Object("closeBtn", object);
        SceneObject* notice = Object("levelUpPannel", object);
        notice->SetActive(false);
        made->levelUpNoticeT = TextAt("levelUpNoticeT", notice);
        // Each value text gets a row object of its own as parent, because the panel shows or hides
        // the whole row and a test looks at that parent.
        for (int i = 0; i < 4; ++i) made->levelUpTips.push_back(TextAt("value", Object("tipRow", notice)));
        // Left inactive so that an active panel later proves that a result call opened it.
        object->SetActive(false);
        return made;
    }

    // Shown cards by index, and each one's count text.
    std::vector<int> ShownCards() const {
        std::vector<int> shown;
        for (size_t i = 0; i < panel->packs.size(); ++i) {
            if (panel->packs[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
    // The index is not checked, so it must be below packs.size(). Before the first result is shown
    // only card 0 exists.
    TreasureParam& Card(int i) const { return *panel->packs[static_cast<size_t>(i)]->GetComponent<TreasureParam>(); }
    // Lists the visible buttons in a fixed order, each followed by a space. Comparing the whole
    // string also proves that the other buttons are hidden, and expected values must keep the
    // trailing space.
    std::string Buttons() const {
        std::string shown;
        if (panel->allUnpackBtn->ActiveSelf()) shown += "open-all ";
        if (panel->rewardBtn->ActiveSelf()) shown += "collect ";
        if (panel->closeBtn->ActiveSelf()) shown += "close ";
        return shown;
    }

    ClearPanel* panel = nullptr;
    float step = 0.0f;
};

TEST_F(ResultScreenTest, CardsFillTheMiddleOfTheGridFirst) {
    struct Case {
        size_t lines;
        std::vector<int> shown;
        glm::vec2 shift;
    };
    // Shifts are in grid steps. Two lines use the cards at three and four steps, whose middle is
    // 3.5, so the group moves half a step left. A single row moves the group down one step, two
    // rows half a step and three rows not at all. The grid holds 15 cards, so the sixteenth line
    // gets none.
    const std::vector<Case> cases = {
        {1, {2}, {0.0f, -1.0f}},
        {2, {2, 3}, {-0.5f, -1.0f}},
        {6, {0, 1, 2, 3, 4, 5}, {0.0f, -0.5f}},
        {16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {0.0f, 0.0f}},
    };
    // Has to exist before the loop, because the error about too many lines is logged while the
    // last case is shown.
    engine::LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::vector<StageRewardParams> lines;
        // The count doubles as the line's number, so a card's text tells which line it received.
        for (size_t i = 0; i < c.lines; ++i) lines.push_back(Token(43, 100 + static_cast<int32_t>(i)));
        panel->ShowCraftResult(lines, false);
        EXPECT_EQ(ShownCards(), c.shown);
        const glm::vec3 group = panel->packGroup->LocalPosition();
        EXPECT_FLOAT_EQ(group.x, -540.0f + c.shift.x * step);
        EXPECT_FLOAT_EQ(group.y, c.shift.y * step);
        // Lines go to the shown cards row by row, left to right.
        EXPECT_EQ(Card(c.shown[0]).itemNumT->text, "x100");
        // With 6 lines the last card reads x105. With 16 lines it reads x114, because the line
        // counted 115 is dropped.
        EXPECT_EQ(Card(c.shown.back()).itemNumT->text, "x" + std::to_string(100 + c.shown.size() - 1));
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "16 reward lines"));
    // The grid: 5 columns bStep apart from x = bStep, rows 1.2 bStep apart.
    EXPECT_FLOAT_EQ(panel->packs[0]->LocalPosition().x, step);
    EXPECT_FLOAT_EQ(panel->packs[0]->LocalPosition().y, -300.0f + 1.2f * step);
    // Index 7 is row 1, column 2 with five cards a row: three steps across, at the template's
    // height.
    EXPECT_FLOAT_EQ(panel->packs[7]->LocalPosition().x, 3.0f * step);
    EXPECT_FLOAT_EQ(panel->packs[7]->LocalPosition().y, -300.0f);
    // Still 15 after four openings, so the cards are reused and not added again.
    EXPECT_EQ(panel->packs.size(), 15u);
    // A script finds each card by its index.
    EXPECT_EQ(panel->packs[7]->Name(), "packs7");
}

TEST_F(ResultScreenTest, TokenCardsReadTheirCountAndOpenThemselves) {
    const std::vector<StageRewardParams> lines = {Token(114, 25), Token(43, 120, 1), Token(92, 3, 2),
                                                  {RewardType::Unit, 1101, 1, 1101, 1, 3}};
    panel->ShowCraftResult(lines, false);
    ASSERT_EQ(ShownCards(), (std::vector<int>{1, 2, 3, 4}));
    // Token 114 is written with a plus sign and has a tip of its own, while token 43 gets an x
    // before its count.
    EXPECT_EQ(Card(1).itemNumT->text, "+25");
    EXPECT_EQ(Card(2).itemNumT->text, "x120");
    EXPECT_TRUE(Card(2).newTag->ActiveSelf());
    EXPECT_TRUE(Card(3).starTag->ActiveSelf());
    EXPECT_TRUE(Card(3).backLight->ActiveSelf());
    EXPECT_FALSE(Card(2).backLight->ActiveSelf());
    EXPECT_EQ(Card(1).itemImg->Owner()->GetComponent<ResourceTip>()->resourceType, MiniTip::ResouceType::BattlePoint);
    // The unit card waits for its tap; its tip opens the unit card.
    EXPECT_TRUE(Card(4).isUnit);
    EXPECT_TRUE(Card(4).bonusTag->ActiveSelf());
    EXPECT_TRUE(Card(4).IsCovered());
    EXPECT_EQ(Card(4).itemImg->Owner()->GetComponent<ResourceTip>()->resourceType, MiniTip::ResouceType::UnitType);
    host->RunSeconds(2.0f);
    EXPECT_FALSE(Card(1).IsCovered());
    EXPECT_TRUE(Card(1).itemImg->Owner()->ActiveSelf());
    // The covered unit card keeps the open-all button up even though the token cards have opened.
    EXPECT_EQ(Buttons(), "open-all ");
}

TEST_F(ResultScreenTest, UncoverAllThenTheButtonOfTheResult) {
    panel->ShowCraftResult({{RewardType::Unit, 1101, 1, 1101, 1, 0}, {RewardType::Relic, 1, 1, 1, 1, 0}}, false);
    EXPECT_EQ(Buttons(), "open-all ");
    // Opens both covered cards without a tap. The turn takes time, so the state is read two
    // seconds later, when the icon must rest at scale 1.15 and isUnpack must be false again.
    panel->AutoCheck();
    host->RunSeconds(2.0f);
    EXPECT_FALSE(Card(2).IsCovered());
    EXPECT_FALSE(Card(3).IsCovered());
    EXPECT_FLOAT_EQ(Card(2).itemImg->Owner()->LocalScale().x, 1.15f);
    EXPECT_FALSE(Card(2).isUnpack);
    EXPECT_EQ(Buttons(), "close ");
    // Without a card to open the button shows at once.
    panel->ShowCraftResult({Token(43, 1)}, false);
    // Card 2 is the one a single line uses. With it hidden there is nothing left to open, so
    // AutoCheck must bring the button at once, without a frame being run.
    panel->packs[2]->SetActive(false);
    panel->ResetButton(false);
    panel->AutoCheck();
    EXPECT_EQ(Buttons(), "close ");
}

TEST_F(ResultScreenTest, EmptyWorkshopResultShowsNothing) {
    engine::LogCapture capture;
    // An empty list must log an error and leave the panel closed.
    panel->ShowCraftResult({}, false);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "workshop result"));
    // The flag puts row 1010209 on a second title line. Stone cards keep their count text empty
    // even though the lines carry a count of 1.
    panel->ShowCraftResult({{RewardType::CraftStone, 86, 1, 86, 1, 0}, {RewardType::CraftStone, 86, 1, 86, 1, 3}}, true);
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    // The three bars are what remains of the first row's format when all four arguments are empty.
    EXPECT_EQ(panel->subjectTxt->text, "#1010208 |||\n#1010209");
    EXPECT_EQ(Card(2).itemNumT->text, "");
}

TEST_F(ResultScreenTest, LostAdventureStageShowsTheDefeatAtOnce) {
    // The play type has to be set before the result is shown, since it decides which title and
    // buttons appear.
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    hub->ShowClearResult(false);
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_EQ(panel->subjectTxt->text, "#1010151");
    EXPECT_TRUE(panel->failNoticeT->IsEnabled());
    EXPECT_FALSE(panel->star->ActiveSelf());
    EXPECT_TRUE(ShownCards().empty());
    // No card is waiting to be opened, so the collect button is there without any time passing.
    EXPECT_EQ(Buttons(), "collect ");
}

TEST_F(ResultScreenTest, StarsStampInAndStayInPlace) {
    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    hub->scanManager = Object("ScanPannel", hub->Owner())->AddComponent<ScanPannel>();
    hub->scanManager->goldPool = 100;
    // A loot of 85 from a pool of 100 earns two stars here: the template and one copy.
    hub->scanManager->goldLoot = 85;
    // Stars stand an eighth of the screen width apart, centred on the middle: 135 on a 1080
    // screen, so two stars are at -67.5 and 67.5.
    const float wStep = static_cast<float>(engine::Device::ScreenWidth() / 8);
    // The second round shows that reopening neither adds copies nor moves the stars from their
    // first positions, and that the stamp starts over with the copy's image off.
    for (int show = 0; show < 2; ++show) {
        hub->ShowClearResult(true);
        ASSERT_EQ(panel->starCopies.size(), 1u);
        EXPECT_FLOAT_EQ(panel->star->LocalPosition().x, -0.5f * wStep);
        EXPECT_FLOAT_EQ(panel->starCopies[0]->LocalPosition().x, 0.5f * wStep);
        auto* image = panel->starCopies[0]->GetComponent<engine::Image>();
        EXPECT_FALSE(image->IsEnabled());
        host->RunSeconds(0.6f);
        EXPECT_TRUE(image->IsEnabled());
        host->RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(panel->star->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(panel->starCopies[0]->LocalScale().x, 1.0f);
    }
    EXPECT_EQ(panel->subjectTxt->text, "#1010153");
    // Token cards open themselves: the collect button follows.
    EXPECT_EQ(Buttons(), "collect ");
}

TEST_F(ResultScreenTest, ResultStartsOnceWithTheMusicOfItsStars) {
    SceneObject* object = Object("Sound", nullptr);
    // The object stays inactive until its sources and clips are in place, and is switched on last.
    object->SetActive(false);
    object->AddComponent<engine::AudioSource>();
    auto* sound = object->AddComponent<SoundManager>();
    sound->sndBGM = Object("SoundBGM", nullptr)->AddComponent<engine::AudioSource>();
    for (const char* name : {"zone", "win", "lose", "lobby"}) {
        sound->bgms.push_back(std::make_shared<const engine::AudioClip>(engine::AudioClip{name, name, 4.0f}));
    }
    object->SetActive(true);
    SoundManager::instance = sound;
    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    hub->scanManager = Object("ScanPannel", hub->Owner())->AddComponent<ScanPannel>();
    hub->scanManager->goldPool = 100;
    struct Case {
        int32_t loot;
        int music;
    };
    // A loot of 85 must select music 4 and a loot of 10 music 5, both from a pool of 100.
    for (const Case c : {Case{85, 4}, Case{10, 5}}) {
        SCOPED_TRACE(c.loot);
        // showResult is the guard that lets a battle end once. Clearing it stands for a new
        // battle; without that the second case would be ignored.
        hub->showResult = false;
        hub->scanManager->goldLoot = c.loot;
        // Set to never so that the later check proves that ShowResult lifted it.
        engine::Device::SetSleepTimeout(engine::kSleepNever);
        hub->ShowResult();
        EXPECT_EQ(sound->curBgmType, c.music);
        EXPECT_NE(engine::Device::SleepTimeout(), engine::kSleepNever);
        // A second call in the same battle changes nothing.
        hub->scanManager->goldLoot = 100 - c.loot;
        hub->ShowResult();
        EXPECT_EQ(sound->curBgmType, c.music);
    }
    // The instance is static and would outlive this test, pointing at an object that belongs to
    // it.
    SoundManager::instance = nullptr;
}

TEST_F(ResultScreenTest, CollectReturnsToTheFarmOrEndsTheTutorial) {
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    hub->ShowClearResult(false);
    panel->GetClearReward();
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::None);
    EXPECT_FALSE(Popup().Owner()->ActiveSelf());

    // In tutorial mode the same button closes the panel and opens the popup for the finished
    // tutorial, with a callback stored for what follows. Outside it, no popup appears.
    Data().isTutoMode = true;
    panel->GetClearReward();
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    EXPECT_TRUE(Popup().Owner()->ActiveSelf());
    EXPECT_EQ(Popup().curState, MessagePanel::State::CompleteTutorial);
    EXPECT_TRUE(static_cast<bool>(Popup().callbackAction));
}

TEST_F(ResultScreenTest, SweepAppliesItsDifferences) {
    User().SetMagicChip(10);
    User().SetElement(100);
    const int32_t level = User().UserLevel();
    // The reply carries new totals, and the earnings are their difference from what the player
    // has: 25 chips against 10 give 15. A total of 0 counts as no change, so 100 elements do not
    // turn into a loss of 100.
    WWWPacketAdventurePassRes res;
    res.chip = 25;
    res.el = 0;
    res.gem = 130;
    res.exp = 40;
    res.plants = {{7001, 1102, 2}};
    // Must be read before the reply is applied, because that call replaces the player's total.
    const int32_t gem = User().Gem();
    panel->Server_ShowBattlePassPanel(res);
    const EarnItem& earn = GameInstance::ItemDataManager()->GetEarnRewards();
    EXPECT_EQ(earn.mChip, 15);
    EXPECT_EQ(earn.element, 0);
    EXPECT_EQ(earn.gem, 130 - gem);
    EXPECT_EQ(earn.gold, 0);
    // The earned list holds the plant's kind, 1102, while the player's own plant is looked up by
    // its id, 7001.
    EXPECT_EQ(earn.plants, std::vector<int32_t>{1102});
    ASSERT_NE(User().GetPlant(7001), nullptr);
    EXPECT_EQ(panel->lastLv, level);
    EXPECT_EQ(panel->subjectTxt->text, "#1010152");
    EXPECT_FALSE(panel->star->ActiveSelf());
    EXPECT_FALSE(panel->isBattle);
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
}

TEST_F(ResultScreenTest, LevelUpNoticeShowsTheLevelAndWhatGrew) {
    // The notice is a child of the result panel, so the panel is opened first.
    panel->ShowCraftResult({Token(43, 1)}, false);
    panel->ShowLevelUpPannel();
    EXPECT_TRUE(panel->levelUpPannel->ActiveSelf());
    EXPECT_EQ(panel->levelUpNoticeT->text, "#1010155 " + std::to_string(User().UserLevel()));
    // The fixed line always shows.
    EXPECT_TRUE(panel->levelUpTips[1]->Owner()->Parent()->ActiveSelf());
    panel->CloseLevelUpPannel();
    EXPECT_FALSE(panel->levelUpPannel->ActiveSelf());
}

// Puts the count-up on the hub with five labels of its own. Tests start a count and run the host
// until isRun drops.
class CountUpTest : public screentest::ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({});
        count = hub->Owner()->AddComponent<CountSupport>();
        for (auto* field : {&count->currentGold, &count->currentExp, &count->currentBox, &count->currentSource,
                            &count->playerGold}) {
            *field = TextAt("count", hub->Owner());
        }
    }
    CountSupport* count = nullptr;
};

TEST_F(CountUpTest, EndsOnTheGoldWithTheWholeTotal) {
    // Started before any frame ran: the frame time is 0 and the count still ends.
    count->StartCount({300, 50, 5000000000LL, 2, 1});
    host->RunSeconds(1.0f);
    EXPECT_TRUE(count->isRun);
    host->RunSeconds(3.0f);
    EXPECT_FALSE(count->isRun);
    EXPECT_EQ(count->playerGold->text, "5000000300");
    EXPECT_FALSE(count->currentExp->Owner()->ActiveSelf());
}

TEST_F(CountUpTest, NoGoldEndsOnTheFirstFrame) {
    // One frame is run first so that the count does not start with a frame time of 0, which the
    // test above covers.
    host->RunFrames(1);
    count->StartCount({0, 500, 1200, 0, 0});
    host->RunFrames(1);
    // With no gold to count, the first frame already finishes: the total stays 1200, the
    // experience label is hidden and cex still takes the full 500.
    EXPECT_FALSE(count->isRun);
    EXPECT_EQ(count->playerGold->text, "1200");
    EXPECT_FALSE(count->currentExp->Owner()->ActiveSelf());
    EXPECT_EQ(count->cex, 500);
}

}  // namespace
