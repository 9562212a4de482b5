// The league ranking: "rank" answers drawn sorted with places and medals, the own row
// highlighted and scrolled to, tabs, and the made-up lists offline.
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/loop/Random.h"
#include "stage/DragScreenControl.h"
#include "screens/RankingPanel.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// The prefix ends in a slash, so a child's name can be appended as it is.
const std::string kPanel = "Canvas/UIManager/RankingPanel/";

// Makes one user record of the answer. The nick goes into the JSON unescaped, so it must hold no
// quote or backslash. The default exp of 0 is what the rows later show as "Lv.1".
std::string Ranked(const std::string& nick, int score, int exp = 0) {
    return R"({"exp":)" + std::to_string(exp) + R"(,"face":2003,"nick":")" + nick + R"(","score":)" +
           std::to_string(score) + "}";
}
// Joins the records into a whole answer with err 0. A comma is put in front of a record only once
// something has been joined, so one record gets no comma and an empty vector gives "users":[].
std::string Users(const std::vector<std::string>& users) {
    std::string joined;
    for (const std::string& u : users) joined += (joined.empty() ? "" : ",") + u;
    return R"({"err":0,"users":[)" + joined + "]}";
}

// Builds the panel by hand: two tabs, and a list holding one template row. The object names matter
// as much as the fields, because the tests find what is drawn by the paths from kPanel and Row().
// A typical test scripts the "rank" answer, calls ShowRankingBoard(), lets Sent() settle the
// exchange and then reads the drawn rows.
class RankingPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({});
        UserDataManager& user = User();
        // The own rows are told by this whole nick, number included. The first test adds
        // "Me#12345", which is drawn with the same name but is somebody else.
        user.userData->player.nick = "Me#1234";
        engine::SceneObject* object = Object("RankingPanel", hub->Owner());
        panel = object->AddComponent<RankingPanel>();
        hub->rankingPanel = panel;
        panel->emptyTag = Object("emptyTag", object);
        for (int i = 0; i < 2; ++i) {
            engine::Ref<RankingPanel> self(panel);
            // Tab 0 asks for the top list, sent as type 1, and tab 1 for the other list, sent as
            // type 0. The board opens on tab 1.
            const bool top = i == 0;
            panel->buttons.push_back(ButtonAt("buttons" + std::to_string(i), object, [self, top] {
                if (self) self->SelectRange(top);
            }));
        }
        engine::SceneObject* list = Object("list", object);
        engine::SceneObject* row = Object("baseBlock", list, {900.0f, 120.0f});
        row->SetLocalPosition({0.0f, 1600.0f, 0.0f});
        // Rows of other players are expected to keep this colour, so it must differ from the
        // own-row colour myC for the check to mean anything.
        row->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f, 1.0f};
        auto* button = row->AddComponent<RankingButton>();
        // The place text hangs under gradeFrame and the points under battleIcon, which is why
        // their paths have one more step than those of the other texts.
        engine::Image* frame = ImageAt("gradeFrame", row);
        button->gradeT = TextAt("gradeT", frame->Owner());
        button->gradeTagT = TextAt("gradeTagT", row);
        button->myTag = Object("myTag", row);
        button->face = ImageAt("face", row);
        button->lvNameT = TextAt("lvNameT", row);
        engine::Image* icon = ImageAt("battleIcon", row);
        button->farmPointT = TextAt("farmPointT", icon->Owner());
        button->battleBack = ImageAt("battleBack", row);
        panel->baseBlock = button;
        // The board starts closed, so a test that finds it shown knows that ShowRankingBoard()
        // opened it. This is also what lets the error test expect it to be still closed.
        object->SetActive(false);
    }

    // The first row is the template itself and has no number: Row(0) ends in "baseBlock/", Row(1)
    // in "baseBlock1/".
    std::string Row(int i) { return kPanel + "list/baseBlock" + (i == 0 ? "" : std::to_string(i)) + "/"; }
    // Settles before it reads the requests, so an answer has been handled by the time this
    // returns. Some tests call it for that alone and drop the result.
    std::vector<testsupport::ReceivedRequest> Sent() {
        Settle();
        return game.RequestsTo("rank");
    }

    RankingPanel* panel = nullptr;
};

TEST_F(RankingPanelTest, AnUnsortedAnswerIsDrawnSortedWithPlacesMedalsAndTheOwnRows) {
    // The order is neither rising nor falling, and the own nick comes twice, at 900 and at 200, so
    // both rows have to be marked. "Me#12345" at 950 would be marked wrongly by a comparison of
    // the shown name or of a prefix.
    game.Answer("rank", testsupport::ScriptedAnswer::Json(Users(
                            {Ranked("b#1", 300), Ranked("Me#1234", 900), Ranked("c#2", 1200), Ranked("d#3", 100),
                             Ranked("Me#1234", 200), Ranked("Me#12345", 950)})));
    panel->ShowRankingBoard();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].body, R"({"type":0})");
    ASSERT_TRUE(driver.IsShown(kPanel));
    EXPECT_FALSE(driver.IsShown(kPanel + "emptyTag"));
    struct Expect {
        std::string name, point, tag;
        bool my;
    };
    // The expected rows by falling score. The shown name stops before the "#", and the tag is
    // empty from the fourth place on, which the loop reads as a hidden medal text.
    const std::vector<Expect> rows = {
        {"Lv.1<c>", "1200", "1st", false}, {"Lv.1<Me>", "950", "2nd", false}, {"Lv.1<Me>", "900", "3rd", true},
        {"Lv.1<b>", "300", "", false},     {"Lv.1<Me>", "200", "", true},     {"Lv.1<d>", "100", "", false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const int r = static_cast<int>(i);
        EXPECT_EQ(Shown(Row(r) + "gradeFrame/gradeT"), "#" + std::to_string(i + 1));
        EXPECT_EQ(Shown(Row(r) + "lvNameT"), rows[i].name);
        EXPECT_EQ(Shown(Row(r) + "battleIcon/farmPointT"), rows[i].point);
        EXPECT_EQ(driver.IsShown(Row(r) + "gradeTagT"), !rows[i].tag.empty());
        if (!rows[i].tag.empty()) EXPECT_EQ(Shown(Row(r) + "gradeTagT"), rows[i].tag);
        EXPECT_EQ(driver.IsShown(Row(r) + "myTag"), rows[i].my);
        // The panel's blocks stand in drawn order, so blocks[i] is the row that Row(i) names.
        const glm::vec4 back = panel->blocks[i]->Owner()->GetComponent<engine::Image>()->color;
        EXPECT_EQ(back, rows[i].my ? panel->blocks[i]->myC : glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
    }
    EXPECT_EQ(panel->blocks[0]->gradeTagT->color, panel->blocks[0]->goldC);
    EXPECT_EQ(panel->blocks[2]->gradeTagT->color, panel->blocks[2]->bronzeC);
    // Six users fill rows 0 to 5, so a seventh row must not be seen.
    EXPECT_FALSE(driver.IsShown(Row(6)));
    // The first own row (place 3) is brought to the first row's place.
    const float rowY = panel->blocks[2]->Owner()->LocalPosition().y;
    // The list moves up by as much as the row lies below ogPos.y. With the row 240 below it, the
    // list would stand 240 above it.
    EXPECT_FLOAT_EQ(panel->baseBlock->Owner()->Parent()->LocalPosition().y, panel->ogPos.y + (panel->ogPos.y - rowY));
    EXPECT_EQ(panel->buttons[1]->Owner()->GetComponent<engine::Image>()->color, panel->selectC);
    EXPECT_EQ(panel->buttons[0]->Owner()->GetComponent<engine::Image>()->color, panel->ogC);
}

TEST_F(RankingPanelTest, MoreThanThirtyUsersShowTheFirstThirtyAfterSorting) {
    std::vector<std::string> users;
    // Scores rise from 100 to 134, so the best players come last in the answer. Cutting to thirty
    // before sorting would keep 100 to 129; sorting first keeps 134 down to 105, as the checks
    // below expect.
    for (int i = 0; i < 35; ++i) users.push_back(Ranked("p#" + std::to_string(i), 100 + i));
    game.Answer("rank", testsupport::ScriptedAnswer::Json(Users(users)));
    panel->ShowRankingBoard();
    Sent();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(driver.IsShown(Row(i))) << i;
    EXPECT_EQ(panel->blocks.size(), 30u);
    EXPECT_EQ(Shown(Row(0) + "battleIcon/farmPointT"), "134");
    EXPECT_EQ(Shown(Row(29) + "battleIcon/farmPointT"), "105");
    EXPECT_EQ(Shown(Row(29) + "gradeFrame/gradeT"), "#30");
}

TEST_F(RankingPanelTest, TheSelectedTabSendsNothingAndTheOtherAsksForItsList) {
    game.Answer("rank", testsupport::ScriptedAnswer::Json(Users({Ranked("a#1", 10)})));
    panel->ShowRankingBoard();
    ASSERT_EQ(Sent().size(), 1u);
    // Tab 1 is already selected when the board opens, so this click must leave the count at one
    // request.
    ASSERT_TRUE(driver.Click(kPanel + "buttons1"));
    EXPECT_EQ(Sent().size(), 1u);
    ASSERT_TRUE(driver.Click(kPanel + "buttons0"));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, R"({"type":1})");
    EXPECT_EQ(panel->buttons[0]->Owner()->GetComponent<engine::Image>()->color, panel->selectC);
    // The selection has moved to tab 0, so now this tab is the one that sends nothing.
    ASSERT_TRUE(driver.Click(kPanel + "buttons0"));
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(RankingPanelTest, AnEmptyListShowsTheEmptyTagAndAnErrorKeepsTheBoardClosed) {
    // Each answer is scripted for one request, so the error serves the first opening and the empty
    // list the second.
    game.AnswerOnce("rank", testsupport::ScriptedAnswer::Json(R"({"err":2})"));
    panel->ShowRankingBoard();
    Sent();
    EXPECT_FALSE(driver.IsShown(kPanel));
    game.AnswerOnce("rank", testsupport::ScriptedAnswer::Json(Users({})));
    panel->ShowRankingBoard();
    Sent();
    EXPECT_TRUE(driver.IsShown(kPanel + "emptyTag"));
    // With no users even the template row has to be hidden, since it doubles as the first row.
    EXPECT_FALSE(driver.IsShown(Row(0)));
}

TEST_F(RankingPanelTest, TheListScrollsOnTheSceneInputUntilTheBoardCloses) {
    // Offline the lists are made on the device, so the board is open as soon as ShowRankingBoard()
    // returns and nothing has to settle.
    SetOffline(true);
    ClickManager* input = MakeSceneInput();
    engine::SceneObject* list = panel->baseBlock->Owner()->Parent();
    auto* drag = panel->Owner()->AddComponent<DragScreenControl>();
    drag->targetGroup = list;
    // Taken before the board opens, because opening may scroll the list to the own row. Closing
    // has to bring it back here.
    const glm::vec3 home = list->Position();
    panel->ShowRankingBoard();
    EXPECT_EQ(input->cType, ClickManager::CheckType::Scroll);
    EXPECT_EQ(input->dragTarget.Get(), list);
    EXPECT_LT(panel->dragOffset, 0.0f);
    // The offset is negative, so subtracting it puts the upper limit above the middle of the
    // screen. With a height of 1920 and an offset of -100 that is 960 + 100 = 1060.
    EXPECT_FLOAT_EQ(input->topSwipePos.y, static_cast<float>(engine::Device::ScreenHeight() / 2) - panel->dragOffset);
    panel->HideRankingPanel();
    EXPECT_EQ(input->cType, ClickManager::CheckType::Main);
    EXPECT_EQ(list->Position(), home);
}

TEST_F(RankingPanelTest, OfflineListsAreMadeUpAroundTheOwnRank) {
    SetOffline(true);
    // A fixed seed makes the lists the same in each run.
    engine::Random::InitState(7);
    panel->ShowRankingBoard();
    EXPECT_TRUE(game.RequestsTo("rank").empty());
    ASSERT_EQ(panel->testMyGroup.size(), 30u);
    ASSERT_EQ(panel->testTopGroup.size(), 30u);
    int own = 0;
    for (size_t j = 0; j < 30; ++j) {
        const RankParam& mine = panel->testMyGroup[j];
        // Places run on without gaps from the first row's place, whatever that place is.
        EXPECT_EQ(mine.ranking, panel->testMyGroup[0].ranking + static_cast<int>(j));
        EXPECT_EQ(mine.nick.rfind("nick#", 0), 0u);
        // The flag counts as 0 or 1, so the sum is the number of own rows in the list.
        own += mine.isMy;
        EXPECT_EQ(panel->testTopGroup[j].ranking, static_cast<int>(j) + 1);
    }
    const int first = panel->testMyGroup[0].ranking;
    EXPECT_GE(first, 1);
    // The list starts at most half a list above the own rank, so it always holds it.
    EXPECT_EQ(own, 1);
    EXPECT_EQ(panel->testTopGroup[0].battlePoint - panel->testTopGroup[1].battlePoint, 3);
    EXPECT_TRUE(driver.IsShown(Row(29)));
}

// Every draw takes the top of its range, so the made-up lists show the highest values
// the ranges allow.
struct TopDraws : engine::RandomSource {
    // The upper bound is exclusive, as the real draws have it, so the highest value is hi - 1: a
    // bound of 1000 gives 999.
    int NextInt(int /*lo*/, int hi) override { return hi - 1; }
    float NextUnit() override { return 1.0f; }
};

TEST_F(RankingPanelTest, OfflineRanksAndPointsReachTheTopOfTheirRanges) {
    SetOffline(true);
    TopDraws draws;
    engine::Random::SetSource(&draws);
    panel->ShowRankingBoard();
    // The source is a local object that Random knows by pointer. It is taken out before the first
    // ASSERT, since a failed ASSERT leaves the function and would leave Random pointing at a dead
    // object.
    engine::Random::SetSource(nullptr);
    ASSERT_EQ(panel->testMyGroup.size(), 30u);
    ASSERT_EQ(panel->testTopGroup.size(), 30u);
    // Own rank 999 of 1 to 999; the top battle point 2999 of 1200 to 2999.
    EXPECT_EQ(panel->testMyGroup[0].ranking, 999 - 30 / 2);
    // The list starts at place 984, fifteen above the own one, so index 15 holds 984 + 15 = 999.
    EXPECT_TRUE(panel->testMyGroup[15].isMy);
    EXPECT_EQ(panel->testMyGroup[15].ranking, 999);
    EXPECT_EQ(panel->testTopGroup[0].battlePoint, 2999);
    EXPECT_EQ(panel->testTopGroup[0].nick, "nick#99998");
}

}  // namespace
}  // namespace screentest
