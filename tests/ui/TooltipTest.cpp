// The tooltip panel and its anchors: placement beside the anchor, the texts of each tip
// kind, the re-open wait, the first-look dot, the buff row and hiding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "player/ItemDataManager.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/BattleBuffPanel.h"
#include "ui/GuideTips.h"
#include "ui/MiniTip.h"
#include "ui/ResourceTip.h"

namespace {

using Tip = MiniTip::ResouceType;

// Builds the text table of these tests: the fixture's own table with extra rows spliced in before
// its last two characters. The base table must therefore end in exactly its two closing
// characters, with no trailing newline, and already hold a row, because each added row starts with
// a comma.
std::string TipTexts() {
    std::string table = uitest::TextTable();
    std::string rows;
    const auto add = [&rows](int32_t id, const std::string& value) {
        rows += R"(,{"id":)" + std::to_string(id) + R"(,"type":0,"value":[")" + value + R"("]})";
    };
    // These texts echo their own id, so an expected string such as "#1041001" shows which id the
    // tip looked up.
    for (int32_t id : {1040001, 1040010, 1040012, 1040100, 1040102, 1041001, 1041013, 1041014, 1041043, 1041044}) {
        add(id, "#" + std::to_string(id));
    }
    // These four carry a {0} for a number. The leading bar sets them apart from the headings, so a
    // whole tip can be compared as one string: 1040002 with 12 reads "|1040002:12".
    for (int32_t id : {1040002, 1040006, 1040007, 1040011}) add(id, "|" + std::to_string(id) + ":{0}");
    for (int32_t id : {1005, 1010}) add(id, uitest::Label(id));
    table.insert(table.size() - 2, rows);
    return table;
}

// Gives each test a hub with a tip built on it and reads results from the tip's comment text.
// Tests either tap an anchor, which picks side and subject and obeys the wait, or call the tip
// directly, which skips both.
class TooltipTest : public screentest::ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/text_table_en", TipTexts()}});
        tip = MakeMiniTip(*hub);
        // Parked far off the screen first. The tests for guide type 0 and for hiding compare
        // against this x of -1000.
        tip->Owner()->SetPosition({-1000.0f, -1000.0f, 0.0f});
    }

    // Puts a 40 by 40 icon at height 300 under the hub. The dot is set only on request, and Init
    // is left to the caller, since the dot tests need to choose when it is read.
    ResourceTip* Anchor(float x, Tip type, bool withDot = false) {
        engine::SceneObject* object = Object("icon", hub->Owner(), {40.0f, 40.0f});
        object->SetPosition({x, 300.0f, 0.0f});
        auto* anchor = object->AddComponent<ResourceTip>();
        anchor->resourceType = type;
        if (withDot) anchor->redDot = ImageAt("redDot", object);
        return anchor;
    }

    std::string Comment() const { return tip->comment->text; }

    MiniTip* tip = nullptr;
};

TEST_F(TooltipTest, TipOpensTowardsTheMiddleOfTheScreen) {
    // The halving is an integer division done before the cast, so on an odd width the middle is
    // rounded down.
    const float half = static_cast<float>(engine::Device::ScreenWidth() / 2);
    struct Case {
        float x;
        float tipX;
    };
    // Half the frame width (300) away from the anchor; exactly half the screen opens right.
    for (const Case& c : {Case{100.0f, 250.0f}, Case{half, half + 150.0f}, Case{half + 1.0f, half - 149.0f}}) {
        // A fresh anchor for each case: the wait belongs to the anchor, so a reused one would
        // ignore the second tap, as no time passes in this loop.
        ResourceTip* anchor = Anchor(c.x, Tip::Gold);
        anchor->ShowTips();
        // At x 100 the tip goes right, 100 + 150 = 250. One unit past the middle it goes left,
        // half + 1 - 150 = half - 149.
        EXPECT_FLOAT_EQ(tip->Owner()->Position().x, c.tipX) << c.x;
        EXPECT_FLOAT_EQ(tip->Owner()->Position().y, 300.0f);
        EXPECT_TRUE(tip->tipScreen->ActiveSelf());
    }
}

TEST_F(TooltipTest, ResourceTipTextsBySubject) {
    struct Case {
        Tip type;
        std::string shown;
    };
    // The stat pair is crossed: range reads 1041044, hp 1041043.
    for (const Case& c : {Case{Tip::Gold, "#1041001"}, Case{Tip::BattlePoint, "#1041013"},
                          Case{Tip::SpecAtkRange, "#1041044"}, Case{Tip::SpecMaxHp, "#1041043"},
                          Case{Tip::FarmSkill, "#1041014"}}) {
        // The home buffs are all at 0 here, which is why the FarmSkill text is its heading alone.
        tip->ShowResourceTips(c.type, {100.0f, 100.0f, 0.0f}, false);
        EXPECT_EQ(Comment(), c.shown) << static_cast<int>(c.type);
    }
    // A subject without a text of its own keeps the last one, at the new anchor.
    tip->ShowResourceTips(Tip::Fertilizer, {500.0f, 120.0f, 0.0f}, true);
    // FarmSkill was the last case of the loop, so its text is the one left standing.
    EXPECT_EQ(Comment(), "#1041014");
    // True as the last argument puts the tip on the left: 500 - 150 = 350.
    EXPECT_FLOAT_EQ(tip->Owner()->Position().x, 350.0f);
    EXPECT_FLOAT_EQ(tip->Owner()->Position().y, 120.0f);
}

TEST_F(TooltipTest, FarmSkillTipListsTheHomeBuffsAboveZero) {
    Data().hBuffs.atkPowerB = 12.5f;
    Data().hBuffs.maxHpB = 3.0f;
    tip->ShowResourceTips(Tip::FarmSkill, {100.0f, 100.0f, 0.0f}, false);
    // Each buff above zero adds a line of its own with two decimals, so 12.5 reads +12.50%. The
    // buffs left at 0 add nothing.
    EXPECT_EQ(Comment(), "#1041014\n#1005: +12.50%\n#1010: +3.00%");
}

TEST_F(TooltipTest, SecondTapWithinTheWaitIsIgnored) {
    ResourceTip* anchor = Anchor(100.0f, Tip::Gold);
    anchor->ShowTips();
    ASSERT_EQ(Comment(), "#1041001");
    // A marker text: a tap that really opens the tip writes "#1041001" over it, an ignored one
    // leaves it.
    tip->comment->SetText("other");
    host->RunSeconds(0.2f);
    anchor->ShowTips();
    EXPECT_EQ(Comment(), "other");
    // This makes 0.4 seconds since the first tap but only 0.2 since the ignored one. The third tap
    // opens, so an ignored tap must not start the wait again.
    host->RunSeconds(0.2f);
    anchor->ShowTips();
    EXPECT_EQ(Comment(), "#1041001");
}

TEST_F(TooltipTest, AnchorHiddenDuringItsWaitOpensAgainWhenShown) {
    ResourceTip* anchor = Anchor(100.0f, Tip::Gold);
    anchor->ShowTips();
    anchor->Owner()->SetActive(false);
    // Longer than the 0.4 seconds that suffice for a visible anchor. A wait left standing by the
    // hide would swallow the next tap and keep "other" on show.
    host->RunSeconds(0.5f);
    anchor->Owner()->SetActive(true);
    tip->comment->SetText("other");
    anchor->ShowTips();
    EXPECT_EQ(Comment(), "#1041001");
}

TEST_F(TooltipTest, RedDotMarksASubjectUntilItsFirstLook) {
    ResourceTip* first = Anchor(100.0f, Tip::BattlePoint, true);
    // Init decides whether the dot shows, so it has to run after the dot and the subject are set.
    first->Init();
    EXPECT_TRUE(first->redDot->Owner()->ActiveSelf());
    first->ShowTips();
    EXPECT_FALSE(first->redDot->Owner()->ActiveSelf());
    EXPECT_FALSE(GameInstance::ItemDataManager()->CheckFirstChecker(static_cast<int32_t>(Tip::BattlePoint)));
    // A second anchor with the same subject starts without its dot: the first look is stored by
    // subject number, not by anchor. Gold, not looked at yet, still shows its dot below.
    ResourceTip* later = Anchor(100.0f, Tip::BattlePoint, true);
    later->Init();
    EXPECT_FALSE(later->redDot->Owner()->ActiveSelf());
    ResourceTip* other = Anchor(100.0f, Tip::Gold, true);
    other->Init();
    EXPECT_TRUE(other->redDot->Owner()->ActiveSelf());
}

TEST_F(TooltipTest, RelicAnchorOpensTheRelicTip) {
    ResourceTip* anchor = Anchor(100.0f, Tip::Gold);
    anchor->SetRelicIndex(1);
    anchor->ShowTips();
    EXPECT_EQ(Comment(), "<relic1>\n");
    // The relic index wins over the Gold type the anchor was made with.
    EXPECT_EQ(anchor->resourceType, Tip::RelicType);
}

TEST_F(TooltipTest, GuideTipsByNumber) {
    engine::SceneObject* button = Object("guideBtn", hub->Owner());
    button->SetPosition({900.0f, 200.0f, 0.0f});
    auto* guide = button->AddComponent<GuideTips>();
    guide->guideTipBase = tip;
    // Type 0 neither moves nor shows the tip.
    guide->ShowGuideTip(0);
    EXPECT_FALSE(tip->tipScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(tip->Owner()->Position().x, -1000.0f);
    // The number can be stored first and shown later by a call without arguments; 3 leads to text
    // 1040102.
    guide->SetCurrentGuideType(3);
    guide->ShowGuideTipCurrentType();
    EXPECT_EQ(Comment(), "#1040102");
    EXPECT_TRUE(tip->tipScreen->ActiveSelf());
    // Beyond the guide numbers the previous text shows beside the new anchor.
    button->SetPosition({100.0f, 200.0f, 0.0f});
    guide->ShowGuideTip(7);
    EXPECT_EQ(Comment(), "#1040102");
    // The tip did move to the new anchor, 100 + 150 = 250, although its text stayed.
    EXPECT_FLOAT_EQ(tip->Owner()->Position().x, 250.0f);
}

TEST_F(TooltipTest, HidingByTipKind) {
    tip->ShowResourceTips(Tip::Gold, {100.0f, 100.0f, 0.0f}, false);
    hub->HideAllMiniTip();
    // A resource tip keeps its object active and is only moved away with its screen off. A buff
    // tip, below, has the object itself switched off.
    EXPECT_TRUE(tip->Owner()->ActiveSelf());
    EXPECT_FALSE(tip->tipScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(tip->Owner()->Position().x, -1000.0f);

    tip->tipType = MiniTip::TipType::BuffTip;
    tip->ShowBuffTips({});
    EXPECT_TRUE(tip->Owner()->ActiveSelf());
    tip->HidePanel();
    EXPECT_FALSE(tip->Owner()->ActiveSelf());
    EXPECT_FALSE(tip->tipScreen->ActiveSelf());
}

TEST_F(TooltipTest, BuffTipHeadings) {
    struct Case {
        MiniTip::BuffValues vars;
        std::string shown;
    };
    // The braces zero every entry, so only the entries set below can add a line.
    MiniTip::BuffValues leader{}, item{}, both{};
    leader[0] = 12;
    leader[4] = -3;
    item[11] = 5;
    item[13] = 7;
    both[6] = 2;
    both[7] = 9;
    // Entries 0 to 6 come under heading 1040001, those from 7 on under 1040010, and both halves
    // use the same texts: 6 and 13 give 1040006, 0 and 7 give 1040002. The first heading stands
    // even with no values, the second needs a value in its half. The -3 at entry 4 adds no line.
    for (const Case& c : {Case{{}, "#1040001"}, Case{leader, "#1040001|1040002:12"},
                          Case{item, "#1040001#1040010|1040007:5|1040006:7"},
                          Case{both, "#1040001|1040006:2#1040010|1040002:9"}}) {
        tip->ShowBuffTips(c.vars);
        EXPECT_EQ(Comment(), c.shown);
    }
}

class BuffRowTest : public TooltipTest {
protected:
    void SetUp() override {
        TooltipTest::SetUp();
        tip->tipType = MiniTip::TipType::BuffTip;
        engine::SceneObject* row = Object("buffPanel", hub->Owner());
        // The tests never assign the panel's slots or button: it finds them in its row, so they
        // are made before the panel.
        for (int k = 0; k < 2; ++k) ImageAt("slot" + std::to_string(k), row);
        ButtonAt("tipBtn", row, [] {});
        panel = row->AddComponent<BattleBuffPanel>();
        panel->tipPanel = tip;
        for (int k = 0; k < 7; ++k) panel->allLeadSprites.emplace_back("lead", "lead" + std::to_string(k), 1.0f, 1.0f);
    }

    // Reads the name of the sprite a slot shows; the slot object must carry an image.
    std::string SlotSprite(int k) const {
        return panel->allBuffs[static_cast<size_t>(k)]->GetComponent<engine::Image>()->sprite.Name();
    }

    BattleBuffPanel* panel = nullptr;
};

TEST_F(BuffRowTest, NoBuffHidesTheTipButton) {
    panel->UpdateBuffsInfo();
    EXPECT_FALSE(panel->tipBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(panel->allBuffs[0]->ActiveSelf());
    // A link of -1 marks a free slot; otherwise it holds the index of the buff shown there.
    EXPECT_EQ(panel->links, (std::vector<int32_t>{-1, -1}));
}

TEST_F(BuffRowTest, BuffsTakeTheFreeSlotsAndKeepThem) {
    panel->CheckSlot(0, 12.7f);
    // The fraction is cut off, not rounded: 12.7 is kept as 12.
    EXPECT_EQ(panel->tipVars[0], 12);
    EXPECT_EQ(SlotSprite(0), "lead0");
    panel->CheckSlot(8, 4.0f);
    // No slot is left: the value is still recorded for the tip.
    panel->CheckSlot(3, 6.0f);
    EXPECT_EQ(panel->links, (std::vector<int32_t>{0, 8}));
    EXPECT_EQ(panel->tipVars[3], 6);
    panel->ShowTips();
    // The 4 and the 6 add no text of their own here, but the value at 8 still brings the second
    // heading.
    EXPECT_EQ(Comment(), "#1040001|1040002:12#1040010");
    // A buff gone to 0 keeps its icon and its last value.
    panel->UpdateBuffsInfo();
    EXPECT_TRUE(panel->allBuffs[0]->ActiveSelf());
    EXPECT_EQ(panel->tipVars[0], 12);
    // Both slots stay with buffs 0 and 8, so a further index cannot push either of them out.
    panel->CheckSlot(14, 1.0f);
    EXPECT_EQ(panel->links, (std::vector<int32_t>{0, 8}));
}

}  // namespace
