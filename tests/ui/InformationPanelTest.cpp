// The unit information panel: the stat block by range and move speed, source cards and
// avatars, the harvest block with the league bonus, stars and equipment by rank and cap,
// the skill icons and their tips, the bar, the hold lock with the server, the sale close.
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "tests/ui/InfoPanelFixture.h"

namespace infotest {
namespace {

// The trailing slash lets each test append a child path directly. The sale test passes the prefix
// alone to ask whether the panel object itself is shown.
const std::string kPanel = "Canvas/UIManager/InformationPanel/";

// Most tests switch the mode with SetOffline, plant units under chosen ids, open the panel by id
// and then read labels through their scene paths. Where a path is not enough, such as icon
// positions, timers and star colours, they read the panel's fields directly.
class InformationPanelTest : public InfoPanelFixture {
protected:
    void SetUp() override {
        InfoPanelFixture::SetUp();
        panel = MakeInfoPanel();
    }
    // Reads the Button on the object that carries the lock image, with no null check, so that
    // object must have one. It asks about the button state only; whether the plant is held is
    // checked separately.
    bool LockPressable() const { return panel->lockImg->Owner()->GetComponent<engine::Button>()->IsInteractable(); }

    InformationPanel* panel = nullptr;
};

// The three units cover both ways of showing a stat. Unit 1101 has figures for range and movement,
// 1102 has a text for range only, and 1103 has texts for both. Attack speed is a figure in each
// case.
TEST_F(InformationPanelTest, SpecBlockShowsRangeAndMoveByTheirTextsOrTenths) {
    SetOffline(true);
    struct Case {
        int32_t unitId;
        std::string range, movement, atkSpeed;
    };
    const Case cases[] = {
        {1101, "2.1", "1.5", "1.2"},
        {1102, "#1010050", "2.0", "0.8"},
        {1103, "#1010052", "#1010051", "0.8"},
    };
    // Each case plants under its own id, 501 to 503, and the panel is not hidden in between.
    // Opening it on the next plant must therefore replace every text left by the previous one.
    int64_t id = 501;
    for (const Case& c : cases) {
        Plant(id, c.unitId, 1);
        // The postfix increment opens the panel on the id just planted and only then moves on to
        // the next.
        panel->ShowInfoPanel(id++, false);
        EXPECT_EQ(Shown(kPanel + "defaultSpecObj/range"), c.range) << c.unitId;
        EXPECT_EQ(Shown(kPanel + "defaultSpecObj/movement"), c.movement) << c.unitId;
        EXPECT_EQ(Shown(kPanel + "defaultSpecObj/atkSpeedT"), c.atkSpeed) << c.unitId;
        EXPECT_TRUE(driver.IsShown(kPanel + "defaultSpecObj")) << c.unitId;
        EXPECT_FALSE(driver.IsShown(kPanel + "sourceObj")) << c.unitId;
        EXPECT_EQ(Shown(kPanel + "subjectionT"), "#1010251");
    }
}

// A source card swaps the stat block for its own block but can still be locked. An avatar keeps
// the stat block, loses the harvest part of it and has a lock that takes no press.
TEST_F(InformationPanelTest, SourceCardShowsOnlyItsBlockAndAvatarHasNoHarvestNorLock) {
    SetOffline(true);
    Plant(501, 9150, 2);
    panel->ShowInfoPanel(501, false);
    EXPECT_FALSE(driver.IsShown(kPanel + "defaultSpecObj"));
    EXPECT_TRUE(driver.IsShown(kPanel + "sourceObj"));
    EXPECT_TRUE(LockPressable());

    Avatar(101, 1, 0);
    // The second argument is true only here, where the id comes from Avatar. Calls for ids made by
    // Plant pass false.
    panel->ShowInfoPanel(101, true);
    EXPECT_TRUE(driver.IsShown(kPanel + "defaultSpecObj"));
    EXPECT_FALSE(driver.IsShown(kPanel + "defaultSpecObj/harvest"));
    EXPECT_FALSE(LockPressable());
    // Click reports whether the press was taken, so this checks the refusal through the pointer
    // path as well as through the button's flag above.
    EXPECT_FALSE(driver.Click(kPanel + "lockImg"));
}

// Harvest values are held in hundredths and shown with one decimal, after the league factor is
// applied. A stored value of 250 would read 2.5 at 0 points and 3.0 at 600 points, where the
// factor is 1.2.
TEST_F(InformationPanelTest, HarvestBlockCarriesTheLeagueBonus) {
    SetOffline(true);
    Plant(501, 1101, 1);
    const auto [element, gold] = GameUtil::CalHarvestValues(1101);
    // With a harvest of zero both cases would print 0.0 and the bonus could not be seen, so the
    // test stops here.
    ASSERT_GT(element, 0);
    struct Case {
        int32_t points;
        float factor;
    };
    for (const Case& c : {Case{0, 1.0f}, Case{600, 1.2f}}) {
        // The points change while the plant stays the same, and the panel is opened again each
        // time. The bonus must therefore be worked out at every opening, not kept with the plant.
        User().SetLeague(c.points, {});
        panel->ShowInfoPanel(501, false);
        ASSERT_TRUE(driver.IsShown(kPanel + "defaultSpecObj/harvest")) << c.points;
        EXPECT_EQ(Shown(kPanel + "defaultSpecObj/harvest/elementLine/elementT"),
                  fmt::format("{:.1f}", c.factor * static_cast<float>(element) / 100.0f))
            << c.points;
        EXPECT_EQ(Shown(kPanel + "defaultSpecObj/harvest/goldLine/goldT"),
                  fmt::format("{:.1f}", c.factor * static_cast<float>(gold) / 100.0f))
            << c.points;
        // Compared with the panel's own counter, so this covers the label and not how the count
        // was reached.
        EXPECT_EQ(Shown(kPanel + "defaultSpecObj/harvest/count"), std::to_string(panel->battleCount));
    }
}

// The length of the white list is the unit's star cap, three for 1101 and five for 1102, and the
// number of true entries is the rank. Equipment slots follow the same pattern: free up to the
// rank, locked from there to the cap.
TEST_F(InformationPanelTest, StarsAndEquipmentFollowTheRankAndTheCap) {
    SetOffline(true);
    struct Case {
        int32_t unitId;
        int8_t rank;
        std::vector<bool> white;
        std::vector<std::string> equipment;
        // Slots missing from the full five. The group moves 50 to the right for each, so three
        // slots give 500 + 2 * 50 = 600 and five slots leave it at 500.
        float shift;
    };
    const Case cases[] = {
        {1101, 0, {false, false, false}, {"locked", "locked", "locked"}, 2.0f},
        {1101, 3, {true, true, true}, {"free", "free", "free"}, 2.0f},
        {1102, 2, {true, true, false, false, false}, {"free", "free", "locked", "locked", "locked"}, 0.0f},
    };
    int64_t id = 501;
    for (const Case& c : cases) {
        Plant(id, c.unitId, c.rank);
        panel->ShowInfoPanel(id++, false);
        std::vector<bool> white;
        for (int k = 0; k < 5; ++k) {
            const engine::Image& star = *panel->ratings[static_cast<size_t>(k)];
            // Stars above the cap are inactive. Skipping them makes the collected list as long as
            // the cap, so one comparison checks both cap and rank.
            if (!star.Owner()->ActiveSelf()) continue;
            white.push_back(star.color == glm::vec4(1.0f));
            // A star that is not white has to be exactly the dark colour; any other tint would
            // otherwise pass as unlit.
            if (!white.back()) EXPECT_EQ(star.color, panel->darkStar);
        }
        // The rank is an int8_t, which a stream prints as a character, hence the cast to int.
        EXPECT_EQ(white, c.white) << c.unitId << " rank " << int(c.rank);
        EXPECT_EQ(EquipShown(*panel), c.equipment) << c.unitId << " rank " << int(c.rank);
        EXPECT_FLOAT_EQ(panel->equipedDist, 50.0f);
        EXPECT_FLOAT_EQ(panel->equipGroup->Position().x, 500.0f + c.shift * 50.0f);
    }
}

TEST_F(InformationPanelTest, EquipmentStaysWithTheUnitAndGainsTheSlotsOfARankUp) {
    SetOffline(true);
    // The pointer is kept because the rank is raised through it later. The panel must see that
    // change when it next looks up plant 501.
    std::shared_ptr<PlantData> plant = Plant(501, 1102, 1);
    panel->ShowInfoPanel(501, false);
    ASSERT_EQ(EquipShown(*panel), (std::vector<std::string>{"free", "locked", "locked", "locked", "locked"}));
    // What the editor moved into the unit's own entries.
    (*panel->curEquipDatas)[0] = TestEquipData{1, 3};
    // The panel is closed before the rank rises, so the new slot can only come from the next
    // opening, which has to extend the existing entries instead of building fresh ones.
    panel->HideInfoPanel();
    plant->rank = 2;
    panel->ShowInfoPanel(501, false);
    // The first slot keeps its +3 and the second turns from locked to free, since the rank went
    // from 1 to 2.
    EXPECT_EQ(EquipShown(*panel), (std::vector<std::string>{"+3", "free", "locked", "locked", "locked"}));
    // A second plant of the same unit type starts with a bare slot. This shows that the equipment
    // belongs to the plant id and is not shared by unit id or left over in the panel.
    Plant(502, 1102, 1);
    panel->ShowInfoPanel(502, false);
    EXPECT_EQ(EquipShown(*panel), (std::vector<std::string>{"free", "locked", "locked", "locked", "locked"}));
}

// All fourteen icon objects exist even when the unit has no skill to show; the panel only switches
// them on and off. The notice takes their place when none is on.
TEST_F(InformationPanelTest, SkillIconsInTwoRowsOfSevenWithTheNoticeWhenThereAreNone) {
    SetOffline(true);
    Plant(501, 1102, 1);
    panel->ShowInfoPanel(501, false);
    ASSERT_EQ(panel->tips.size(), 14u);
    EXPECT_TRUE(SkillIconsShown(*panel).empty());
    EXPECT_TRUE(driver.IsShown(kPanel + "skills"));
    EXPECT_EQ(Shown(kPanel + "skills"), "#800000");
    const glm::vec3 first = panel->tips[0]->Owner()->Position();
    // Icons are 60 wide with a twentieth added, so the step is 63. Index 6 ends the first row, 378
    // to the right of the first icon. Index 8 is the second of the lower row, one step right and
    // one step down.
    const float step = 60.0f * 1.05f;
    EXPECT_FLOAT_EQ(panel->tips[6]->Owner()->Position().x, first.x + 6.0f * step);
    EXPECT_FLOAT_EQ(panel->tips[8]->Owner()->Position().x, first.x + step);
    EXPECT_FLOAT_EQ(panel->tips[8]->Owner()->Position().y, first.y - step);
    EXPECT_EQ(panel->tips[13]->Owner()->Name(), "tips13");

    // The buff is set after planting but before the panel opens, since the icon list is checked as
    // it stands at that opening.
    Plant(502, 1101, 1)->buff = "0312";
    panel->ShowInfoPanel(502, false);
    EXPECT_EQ(SkillIconsShown(*panel), (std::vector<int32_t>{9001, 9011, 101, 5001, 5002}));
    EXPECT_FALSE(driver.IsShown(kPanel + "skills"));
    // The panel never shows the new mark, even on the newest buff.
    EXPECT_FALSE(panel->tips[1]->backLight->ActiveSelf());
    EXPECT_EQ(panel->tips[1]->skillLvT->text, "+2");
    EXPECT_FALSE(panel->tips[2]->skillLvT->IsEnabled());
}

TEST_F(InformationPanelTest, SkillTipOpensBesideTheIconOnceWithinItsWait) {
    SetOffline(true);
    Plant(501, 1101, 1);
    panel->ShowInfoPanel(501, false);
    SkillTip& icon = *panel->tips[1];
    // Without a buff, skill 5001 is the second icon; in the previous test, with a buff set, it
    // came fourth. The check stops the test if the order shifts, because the tip text below
    // belongs to this skill.
    ASSERT_EQ(icon.id, 5001);
    icon.ShowTips();
    EXPECT_EQ(tip->comment->text, "skill905");
    EXPECT_TRUE(tip->tipScreen->ActiveSelf());
    // The tip opens towards the middle of the screen. An icon in the right half gets it 150 to the
    // left, one in the left half 150 to the right.
    const bool right = icon.Owner()->Position().x > static_cast<float>(engine::Device::ScreenWidth() / 2);
    EXPECT_FLOAT_EQ(tip->Owner()->Position().x, icon.Owner()->Position().x + (right ? -150.0f : 150.0f));
    // A marker text. If the second call wrote the tip again the marker would be gone, so its
    // survival proves that the call was ignored during the wait.
    tip->comment->SetText("hidden");
    icon.ShowTips();
    EXPECT_EQ(tip->comment->text, "hidden");
    // Running 0.4 seconds takes the icon past its wait, after which the same call writes the tip
    // again.
    host->RunSeconds(0.4f);
    icon.ShowTips();
    EXPECT_EQ(tip->comment->text, "skill905");
}

TEST_F(InformationPanelTest, BarShowsTheLevelSpanOrMax) {
    SetOffline(true);
    Plant(501, 1101, 3, ExpOfLevel(5) + 10);
    panel->ShowInfoPanel(501, false);
    // The helper returns the length of the level first and the progress second, while the label
    // shows them the other way round. The experience is ten points into level 5, so neither number
    // is trivial.
    const auto [span, into] = GameUtil::GetLevelBarInfo(ExpOfLevel(5) + 10);
    EXPECT_EQ(Shown(kPanel + "bar/barUnitT"), std::to_string(into) + " / " + std::to_string(span));
    EXPECT_FLOAT_EQ(panel->barUnit->Owner()->LocalScale().x, static_cast<float>(into) / static_cast<float>(span));
    EXPECT_EQ(Shown(kPanel + "rank"), "#1011005 30");
    EXPECT_EQ(Shown(kPanel + "nameLv"), " Lv.5 unit1101 (#53)");

    // The flag decides, not the amount: with 0 experience and the flag set the bar is full and
    // reads MAX, where a plain division would give an empty bar.
    panel->ApplyBar(0, true);
    EXPECT_EQ(Shown(kPanel + "bar/barUnitT"), "MAX");
    EXPECT_FLOAT_EQ(panel->barUnit->Owner()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->barUnit->Owner()->LocalScale().y, 1.0f);
}

// Offline the click itself changes the plant, with no frame run in between, and the button can be
// pressed again at once. The sprite names what the next press does, so a held plant shows
// "unlock".
TEST_F(InformationPanelTest, OfflineLockFlipsAndSavesThePlant) {
    SetOffline(true);
    Plant(501, 1101, 1);
    panel->ShowInfoPanel(501, false);
    EXPECT_FALSE(driver.IsShown(kPanel + "lockTag"));
    ASSERT_TRUE(driver.Click(kPanel + "lockImg"));
    EXPECT_TRUE(User().GetPlant(501)->hold);
    EXPECT_TRUE(driver.IsShown(kPanel + "lockTag"));
    EXPECT_EQ(panel->lockImg->sprite.Name(), "unlock");
    EXPECT_TRUE(LockPressable());
    ASSERT_TRUE(driver.Click(kPanel + "lockImg"));
    EXPECT_FALSE(User().GetPlant(501)->hold);
    EXPECT_EQ(panel->lockImg->sprite.Name(), "lock");
}

TEST_F(InformationPanelTest, ServerLockChangesOnTheAnswerAndRestsJustOverASecond) {
    SetOffline(false);
    Plant(501, 1101, 1);
    panel->ShowInfoPanel(501, false);
    // A quarter of a second adds up exactly in a float, which makes the comparisons with 1.0 and
    // 1.25 below reliable.
    host->SetFrameDelta(0.25f);
    ASSERT_TRUE(driver.Click(kPanel + "lockImg"));
    // The click only sends the request. The lock must not change before the server has answered.
    EXPECT_FALSE(panel->isHold);
    // Waits for the rest period, which begins with the answer. The limit keeps a lost answer from
    // hanging the test, and the assertion after it then fails.
    host->RunUntil([this] { return panel->isWait; }, 400);
    ASSERT_TRUE(panel->isHold);
    EXPECT_TRUE(User().GetPlant(501)->hold);
    ASSERT_EQ(game.RequestsTo("unit-hold").size(), 1u);
    EXPECT_EQ(game.RequestsTo("unit-hold")[0].body, R"({"plant":501,"hold":1})");
    // The timer still counts as waiting at exactly 1.0. In steps of 0.25 it goes on to 1.25, and
    // that frame ends the rest and frees the button.
    while (panel->isWait) {
        EXPECT_FALSE(LockPressable());
        EXPECT_LE(panel->waitTimer, 1.0f);
        Frames(1);
    }
    EXPECT_TRUE(LockPressable());
    EXPECT_FLOAT_EQ(panel->waitTimer, 1.25f);
}

TEST_F(InformationPanelTest, RefusedLockAnswerLeavesTheLock) {
    SetOffline(false);
    Plant(501, 1101, 1);
    panel->ShowInfoPanel(501, false);
    // The answer has to be scripted before the click, because the click sends the request.
    game.Answer("unit-hold", testsupport::ScriptedAnswer::Json(R"({"err":7})"));
    ASSERT_TRUE(driver.Click(kPanel + "lockImg"));
    Settle();
    EXPECT_FALSE(panel->isHold);
    // A refusal starts no rest period, so the button stays pressable. The popup then offers the
    // way back to the title.
    EXPECT_FALSE(panel->isWait);
    EXPECT_FALSE(User().GetPlant(501)->hold);
    EXPECT_TRUE(LockPressable());
    EXPECT_EQ(Popup().curState, MessagePanel::State::ReturnTitle);
}

TEST_F(InformationPanelTest, SaleAndCloseHideThePanelUnlessLocked) {
    SetOffline(true);
    Plant(501, 1101, 1);
    panel->ShowInfoPanel(501, false);
    // With the close lock set, the end of a sale leaves the panel open. The same call closes it
    // once the lock is off.
    panel->SetCloseLock(true);
    panel->EndSeedSell(100);
    EXPECT_TRUE(driver.IsShown(kPanel));
    panel->SetCloseLock(false);
    // Read before the second call to show that the amount passed to EndSeedSell does not change
    // the user's gold.
    const int64_t gold = User().Gold();
    panel->EndSeedSell(100);
    EXPECT_FALSE(driver.IsShown(kPanel));
    EXPECT_EQ(User().Gold(), gold);
}

// The mark is kept by unit id. Plants 501 and 502 share unit 1101, so opening either one clears it
// for both, while 1102 keeps its own.
TEST_F(InformationPanelTest, LookingAtOnePlantClearsTheNewMarkOfItsUnit) {
    SetOffline(true);
    Plant(501, 1101, 1);
    Plant(502, 1101, 1);
    Plant(503, 1102, 1);
    // The mark has to be set beforehand, or the check that it is cleared would prove nothing.
    ASSERT_TRUE(Data().CheckIsNewUnit(1101));
    panel->ShowInfoPanel(502, false);
    EXPECT_FALSE(Data().CheckIsNewUnit(1101));
    EXPECT_TRUE(Data().CheckIsNewUnit(1102));
}

}  // namespace
}  // namespace infotest
