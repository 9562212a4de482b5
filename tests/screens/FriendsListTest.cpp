// The friends and supporters lists: a row filled from a supporter record (its plant
// count by the friend's level and the unit's size, name, stars, last login), the list's
// 50 rows, tabs, empty text and scrolling, and the battle-ready button's filler.
#include <string>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "screens/BattleReadyButton.h"
#include "screens/FriendParam.h"
#include "screens/SupportPanel.h"
#include "ui/Slot.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/ProductionLinks.h"

namespace screentest {
namespace {

// Sizes (weight % 100) 4, 40 and 0; names are texts id + 100000.
constexpr const char* kUnits = R"({"companions":[
  {"id":1201,"weight":104,"face":31,"elValue":21,"rankCap":5,"subNum":1},
  {"id":1202,"weight":140,"face":32,"elValue":31,"rankCap":5,"subNum":1},
  {"id":1203,"weight":100,"face":33,"elValue":11,"rankCap":5,"subNum":1}]})";

// The new entries go in just before the table's last two characters, so the base table must end in
// exactly its closing bracket and brace, with no newline after them. The inserted text starts with
// a comma, so the base table must also hold at least one entry already; otherwise the result is
// not valid JSON.
std::string Texts() {
    std::string table = uitest::TextTable();
    table.insert(table.size() - 2, R"(,{"id":101201,"type":0,"value":["Rose"]},{"id":101202,"type":0,"value":["Oak"]})"
                                   R"(,{"id":101203,"type":0,"value":["Moss"]})");
    return table;
}

// Each test builds its row or list under the hub from bare scene objects, so a field that MakeRow
// leaves unset stays unset for the whole test. The unit and text tables are replaced before the
// session goes offline, and the expected names and counts below come from those tables.
class FriendsListTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/companion_table", kUnits}, {"tables/text_table_en", Texts()}});
        SetOffline(true);
    }

    // Builds the row by hand with the parts these tests read. It hangs below the given parent: the
    // hub's object when a test needs one row, or the list's group when the row is the pattern for
    // fifty.
    FriendParam* MakeRow(engine::SceneObject* parent) {
        engine::SceneObject* object = Object("friendBtn", parent, {900.0f, 100.0f});
        object->SetPosition({540.0f, 1500.0f, 0.0f});
        // The image gets an uneven colour of its own, so the later check on ogC can tell a colour
        // read from this image from a default one.
        object->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.8f, 1.0f};
        auto* row = object->AddComponent<FriendParam>();
        row->face = ImageAt("face", object);
        row->eleImg = ImageAt("eleImg", object);
        row->friendTxt = TextAt("friendTxt", object);
        row->plantTxt = TextAt("plantTxt", object);
        row->dateTxt = TextAt("dateTxt", object);
        row->remainT = TextAt("remainT", object);
        row->remainImg = ImageAt("remainImg", object);
        row->sleepTag = Object("sleepTag", object);
        row->newFriendTag = Object("newFriendTag", object);
        row->addBtn = Object("addBtn", object);
        // The label is a child of the add button and no field points to it. The row test finds it
        // by searching the button's children for a text, inactive ones included.
        TextAt("label", row->addBtn.Get());
        // Five stars are made, matching the five flags that the row test compares against the
        // rank.
        for (int k = 0; k < 5; ++k) row->ranks.push_back(ImageAt("ranks" + std::to_string(k), object));
        return row;
    }

    // The record carries two levels. The parameter is the friend's own level, which drives the
    // plant count, while the lent unit's level is fixed at 12, which is why the expected lines
    // start with "Lv.12".
    static SupportParam Supporter(int32_t unit, int32_t level, int8_t rank, int32_t date) {
        SupportParam p;
        p.userName = "lee#1234";
        p.level = level;
        p.unit = unit;
        p.unitLv = 12;
        p.rank = rank;
        p.date = date;
        return p;
    }

    testsupport::ProductionLinks links;
};

TEST_F(FriendsListTest, RowShowsTheLentPlantsByLevelAndSize) {
    FriendParam* row = MakeRow(hub->Owner());
    // Worked through with integer division: unit 1201 has size 104 % 100 = 4, so level 20 gives
    // (10 + 18) / 4 + 1 = 8 and level 1 gives (0 + 18) / 4 + 1 = 5. Unit 1202 has size 40, so 28 /
    // 40 is 0 and one plant is left. Unit 1203 has size 0, which must not reach the division.
    struct Case {
        int32_t unit;
        int32_t level;
        int32_t plants;
        const char* line;
    };
    // (level / 2 + 18) / size + 1; a unit without a size lends one.
    for (const Case& c : {Case{1201, 20, 8, "Lv.12 Rose x 8"}, Case{1202, 20, 1, "Lv.12 Oak x 1"},
                          Case{1203, 20, 1, "Lv.12 Moss x 1"}, Case{1201, 1, 5, "Lv.12 Rose x 5"}}) {
        SCOPED_TRACE(c.unit);
        // The same row is filled again for each case, so a call has to overwrite what the case
        // before it left behind.
        row->Server_InitParam(3, 0, false, Supporter(c.unit, c.level, 3, uitest::kNow));
        EXPECT_EQ(row->plantNum, c.plants);
        EXPECT_EQ(row->plantTxt->text, c.line);
    }
    // From here on the row holds the last case, unit 1201 with friend level 1. The name loses its
    // part from "#" on and is followed by that level in brackets.
    EXPECT_EQ(row->friendTxt->text, "lee (1)");
    // Face 31 is the table's value for unit 1201, and its elValue of 21 is expected to come out as
    // element 2.
    EXPECT_EQ(row->sParam.faceId, 31);
    EXPECT_EQ(row->sParam.element, 2);
    // The active flags are gathered into one vector so that a failure prints the whole star row.
    // Rank 3 must light the first three and switch the other two off.
    std::vector<bool> stars;
    for (const auto& star : row->ranks) stars.push_back(star->Owner()->ActiveSelf());
    EXPECT_EQ(stars, (std::vector<bool>{true, true, true, false, false}));
    // Texts appear here as "#" and their id, so the check pins which text was chosen and not its
    // wording.
    EXPECT_EQ(row->addBtn->GetComponentInChildren<engine::Text>(true)->text, "+#1000100");
    EXPECT_EQ(row->ogC, glm::vec4(0.9f, 0.9f, 0.8f, 1.0f));
}

TEST_F(FriendsListTest, LastLoginReadsInMinutesHoursAndDays) {
    FriendParam* row = MakeRow(hub->Owner());
    // The cases sit on both sides of each limit: 4 and 5 minutes, 59 and 60 minutes, 1439 and 1440
    // minutes. Hours and days are rounded down, so 1439 minutes is 23 hours and 4000 minutes is 2
    // days (4000 / 1440 = 2.8).
    struct Case {
        int32_t minutesAgo;
        std::string shown;
    };
    for (const Case& c : {Case{0, "#1000103"}, Case{4, "#1000103"}, Case{5, "#1000104"}, Case{59, "#1000104"},
                          Case{60, "1#1000105"}, Case{1439, "23#1000105"}, Case{1440, "1#1000106"},
                          Case{4000, "2#1000106"}}) {
        // Dates are in seconds, hence the factor 60, and are measured back from the fixture's
        // fixed time.
        EXPECT_EQ(row->MakeDate(uitest::kNow - 60 * c.minutesAgo), c.shown) << c.minutesAgo;
    }
    // A request row names its kind, a battle supporter shows no date.
    row->Server_InitParam(0, 1, false, Supporter(1201, 20, 1, uitest::kNow - 60 * 90));
    // 90 minutes is one whole hour, so the usual "1#1000105" follows the text that names the
    // request.
    EXPECT_EQ(row->dateTxt->text, "#1000140 1#1000105");
    EXPECT_TRUE(row->isRequest);
    row->Server_InitParam(0, 0, true, Supporter(1201, 20, 1, uitest::kNow));
    EXPECT_EQ(row->dateTxt->text, "");
    // Offline the loaders have no source: the row shows an empty record.
    row->Client_InitParam(2, FriendParam::FriendType::Request, false, false);
    // The row held unit 1201 until now, so these checks also show that the old record does not
    // stay behind when nothing could be loaded.
    EXPECT_EQ(row->curSupportType, 1);
    EXPECT_EQ(row->sParam.unit, 0);
    // The two spaces are the gap left by an empty name between "Lv.0 " and " x 1". The count is
    // still 1, as for a unit without a size.
    EXPECT_EQ(row->plantTxt->text, "Lv.0  x 1");
}

TEST_F(FriendsListTest, CooldownCoverCountsDownOnceASecond) {
    FriendParam* row = MakeRow(hub->Owner());
    // The remaining and full times are set to match the share passed next: 3 of 4 seconds is 0.75.
    // The later fill is worked out from the same pair.
    row->rTime = 3.0f;
    row->rechageTime = 4.0f;
    row->SetRemainCover(0.75f);
    EXPECT_TRUE(row->sleepTag->ActiveSelf());
    EXPECT_EQ(row->remainT->text, "00:00:03");
    // The extra 0.05 seconds carries the run safely past the one-second tick. One tick leaves 2 of
    // 4 seconds, hence the fill of 0.5.
    host->RunSeconds(1.05f);
    EXPECT_EQ(row->remainT->text, "00:00:02");
    EXPECT_FLOAT_EQ(row->remainImg->fillAmount, 0.5f);
    // The total is now 3.15 seconds, past the third tick. With no time left, the tag and the cover
    // are hidden and the countdown stops itself.
    host->RunSeconds(2.1f);
    EXPECT_FALSE(row->sleepTag->ActiveSelf());
    EXPECT_FALSE(row->remainImg->Owner()->ActiveSelf());
    EXPECT_FALSE(row->isRun);
}

TEST_F(FriendsListTest, ListBuildsFiftyRowsWithTabsEmptyTextAndItsPlace) {
    engine::SceneObject* object = Object("SupportPanel", hub->Owner());
    auto* list = object->AddComponent<SupportPanel>();
    engine::SceneObject* group = Object("supportGroup", object);
    group->SetPosition({540.0f, 960.0f, 0.0f});
    list->supportGroup = group;
    list->upperBar = Object("upperBar", object);
    list->upperBar->SetPosition({540.0f, 1600.0f, 0.0f});
    // This single row is the pattern that the list's fifty rows are made from, and its height of
    // 1500 is where the first of them stands.
    list->friendBtn = MakeRow(group);
    list->emptyTxt = TextAt("emptyTxt", object);
    list->neighborBtn = ButtonAt("neighborBtn", object, [] {});
    // Only this tab gets a colour. The request tab is later expected to wear it when chosen, which
    // shows that the list takes its chosen colour from the neighbour button.
    list->neighborBtn->Owner()->GetComponent<engine::Image>()->color = {0.2f, 0.8f, 0.2f, 1.0f};
    list->requestBtn = ButtonAt("requestBtn", object, [] {});
    // The panel starts hidden so that the next check proves ShowSupportPanel turns it on.
    object->SetActive(false);

    list->ShowSupportPanel();
    EXPECT_TRUE(object->ActiveSelf());
    // A hard stop is needed here because the lines below index row 49.
    ASSERT_EQ(list->allBtns.size(), 50u);
    // Rows a row height (over the canvas scale) x 1.2 apart.
    const float step = list->btnHeight;
    EXPECT_GT(step, 0.0f);
    // Rows run downwards from the pattern, so the last one is 49 steps below the first, not 50.
    EXPECT_FLOAT_EQ(list->allBtns[49]->Owner()->Position().y, 1500.0f - 49 * step);
    EXPECT_EQ(list->allBtns[49]->Owner()->Name(), "friendBtn49");
    EXPECT_FLOAT_EQ(list->sizeMargin, 100.0f);

    // With false the request tab is the chosen one. It stops taking clicks and gets the chosen
    // colour, while the other tab becomes clickable and gets offC.
    list->SetPageButton(false);
    EXPECT_TRUE(list->neighborBtn->interactable);
    EXPECT_FALSE(list->requestBtn->interactable);
    EXPECT_EQ(list->requestBtn->Owner()->GetComponent<engine::Image>()->color, glm::vec4(0.2f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(list->neighborBtn->Owner()->GetComponent<engine::Image>()->color, list->offC);
    // The count decides whether the text is seen: 0 rows shows it, 3 rows hides it.
    list->SetEmptyText(false, 0);
    EXPECT_EQ(list->emptyTxt->text, "#1000110");
    EXPECT_TRUE(list->emptyTxt->Owner()->ActiveSelf());
    list->SetEmptyText(true, 3);
    EXPECT_FALSE(list->emptyTxt->Owner()->ActiveSelf());

    // The swipe lifts the group by 100, from 960 to 1060, and hiding the panel must put it back,
    // so that the next opening starts from the same place.
    list->SetSwipePanel();
    EXPECT_FLOAT_EQ(group->Position().y, 1060.0f);
    list->HidePanel();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Position().y, 960.0f);
}

TEST_F(FriendsListTest, BattleReadyButtonShowsThePlantsLevelCapacityAndRank) {
    // Experience 0 is the lowest case and must read as level 1, not level 0.
    User().AddNewPlant(7001, 1201, 2)->exp = 0;
    engine::SceneObject* object = Object("BattleReadyButton", hub->Owner());
    auto* button = object->AddComponent<BattleReadyButton>();
    button->face = ImageAt("face", object);
    button->element = ImageAt("element", object);
    button->numBase = Object("numBase", object);
    // The number base and the level text start switched off, so the checks after loading prove
    // that the filler turns them on.
    button->numBase->SetActive(false);
    button->lvTxt = TextAt("lvTxt", object);
    button->lvTxt->SetEnabled(false);
    Data().LoadBattleUnitInfo(7001, *button);
    EXPECT_TRUE(button->numBase->ActiveSelf());
    EXPECT_TRUE(button->lvTxt->IsEnabled());
    EXPECT_EQ(button->lvTxt->text, "Lv.1");
    EXPECT_EQ(button->rank, 2);
    // The capacity is compared with what the data manager gives for the unit id, so the test does
    // not depend on the number itself.
    EXPECT_EQ(button->cap, Data().GetCapacityNum(1201));
}

TEST_F(FriendsListTest, CardFaceAndLevelComeFromThePlant) {
    User().AddNewPlant(7001, 1201, 2)->exp = 5000;
    const int32_t level = GameUtil::CalLevel(5000);
    // Without a level above 1 here, the "Lv.1" expected for the missing plant at the end could
    // just be the earlier text left in place.
    ASSERT_GT(level, 1);
    engine::SceneObject* cardObject = Object("card", hub->Owner());
    auto* card = cardObject->AddComponent<Slot>();
    card->faceImg = ImageAt("faceImg", cardObject);
    card->unitLevel = TextAt("unitLevel", cardObject);
    Data().LoadExtendSlotInfo(*card, 7001);
    EXPECT_EQ(card->unitLevel->text, "Lv." + std::to_string(level));
    // A plant that is gone leaves no face of an earlier one behind.
    card->faceImg->sprite = engine::Sprite("Icons/unit", "old", 64, 64);
    // No plant 7999 was added, so this takes the path without a plant: the sprite is emptied and
    // the level falls back to 1.
    Data().LoadExtendSlotInfo(*card, 7999);
    EXPECT_TRUE(card->faceImg->sprite.Name().empty());
    EXPECT_EQ(card->unitLevel->text, "Lv.1");
}

}  // namespace
}  // namespace screentest
