// The mailbox through its controls: cards filled from the mail list and the post table,
// one claim at a time with "post-reward", offline grants.
#include <string>
#include <vector>

#include <algorithm>

#include "engine/event/BoundCall.h"
#include "player/UserData.h"
#include "screens/PostPanel.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

using uitest::kOk;

// One row for each kind of goods the tests need; a mail points to its row by id. Row 3 names
// package 7 in its item field, rows 4 and 5 show no goods, and row 6 shows a face without a count.
const char* kPosts = R"({"posts":[
  {"id":1,"type":0,"hostId":1010555,"hostface":2003,"item":43,"num":500,"messageId":1010556},
  {"id":2,"type":1,"hostId":1010555,"hostface":2003,"item":0,"num":0,"messageId":1010557},
  {"id":3,"type":10,"hostId":1010555,"hostface":2003,"item":7,"num":0,"messageId":1010558},
  {"id":4,"type":11,"hostId":1010555,"hostface":2003,"item":43,"num":9,"messageId":1010559},
  {"id":5,"type":12,"hostId":1010555,"hostface":2003,"item":43,"num":9,"messageId":1010560},
  {"id":6,"type":0,"hostId":1010555,"hostface":2003,"item":9,"num":2003,"messageId":1010561}]})";
// The package holds four goods while a card has three slots, so the tests can tell what is shown
// from what is granted.
const char* kPackages = R"({"packages":[{"id":7,"type":0,"items":[43,84,86,90],"nums":[10,20,30,40]}]})";

const std::string kPanel = "Canvas/UIManager/PostPanel/";

// Builds a small mailbox by hand under the fixture's hub, with its own post and package tables.
// Tests fill the user's mail list, show the panel and claim through the buttons, then compare the
// cards, the mail list and the requests sent.
class PostPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({{"tables/post_table", kPosts}, {"tables/package_table", kPackages}});
        engine::SceneObject* object = Object("PostPanel", hub->Owner());
        panel = object->AddComponent<PostPanel>();
        hub->postPanel = panel;
        panel->emptyTxt = Object("emptyTxt", object);
        panel->supportGroup = Object("supportGroup", object);
        // The only card built here. The panel makes the others from it, so everything a card needs
        // must be attached before the panel is shown.
        engine::SceneObject* card = Object("basePost", panel->supportGroup.Get(), {800.0f, 200.0f});
        card->SetLocalPosition({0.0f, 1500.0f, 0.0f});
        auto* post = card->AddComponent<PostCard>();
        post->postFace = ImageAt("postFace", card);
        post->postNameT = TextAt("postNameT", card);
        post->postMessage = TextAt("postMessage", card);
        for (int i = 0; i < 3; ++i) {
            engine::Image* slot = ImageAt("rItems" + std::to_string(i), card);
            TextAt("num", slot->Owner());
            // The order of pushing is the slot order: rItems0 takes the first good, rItems1 the
            // second.
            post->rItems.push_back(slot);
        }
        // A named call, as the scene has it: a copied card's button calls its own card.
        ButtonAt("claimBtn", card, [] {})->onClick.AddBoundListener(
            engine::BoundCall{engine::Ref<engine::Object>(post), "CheckPostItem", {}});
        panel->basePost = post;
        // The mailbox starts closed, so a test has to call ShowPostPanel before it clicks
        // anything.
        object->SetActive(false);
    }

    // Mails get the ids 100, 101 and so on, all pointing to the same table row. Their own two
    // goods fields stay 0, since row 1 brings its goods from the table.
    void SetMail(int count, int idx = 1) {
        std::vector<PostData> posts;
        for (int i = 0; i < count; ++i) posts.push_back(PostData{100 + i, idx, 0, 0});
        User().SetPosts(posts);
    }
    // The first card carries no number: Card(0) ends in basePost/, Card(3) in basePost3/.
    std::string Card(int i) { return kPanel + "supportGroup/basePost" + (i == 0 ? "" : std::to_string(i)) + "/"; }
    std::vector<int32_t> MailIds() {
        std::vector<int32_t> ids;
        for (const PostData& p : User().Posts()) ids.push_back(p.id);
        return ids;
    }
    // Presses the card's button and confirms. Online the answer may still be pending on return, so
    // call Answered before looking at the result.
    void Claim(int card) {
        ASSERT_TRUE(driver.Click(Card(card) + "claimBtn"));
        ASSERT_TRUE(driver.Click(kOk));
        // The confirm pump runs before the claim.
        Frames(20);
    }
    // Lets open requests finish, then counts every claim sent since the test began, so a second
    // claim gives 2. Some tests call it only for the waiting.
    int Answered() {
        Settle();
        return static_cast<int>(game.RequestsTo("post-reward").size());
    }

    PostPanel* panel = nullptr;
};

// Card i starts with mail 100 + i. Removing 103 moves the later mails up by one: card 3 then shows
// 104, and card 9 shows 110, which had no card before.
TEST_F(PostPanelTest, ElevenMailsShowTenCardsAndAClaimLetsTheEleventhIn) {
    SetMail(11);
    panel->ShowPostPanel();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(driver.IsShown(Card(i))) << i;
    EXPECT_FALSE(driver.IsShown(kPanel + "emptyTxt"));
    EXPECT_EQ(panel->postCards[9]->postUt, 109);

    game.AnswerOnce("post-reward", testsupport::ScriptedAnswer::Json(R"({"err":0,"tokens":[{"type":43,"num":777}]})"));
    Claim(3);
    ASSERT_EQ(Answered(), 1);
    EXPECT_EQ(game.RequestsTo("post-reward")[0].body, R"({"postId":103})");
    EXPECT_EQ(User().Gold(), 777);
    EXPECT_EQ(User().PostCount(), 10);
    const std::vector<int32_t> left = MailIds();
    EXPECT_EQ(std::count(left.begin(), left.end(), 103), 0);
    // -1 means that no claim is selected any more.
    EXPECT_EQ(panel->selectedIndex, -1);
    EXPECT_EQ(panel->postCards[9]->postUt, 110);
    EXPECT_EQ(panel->postCards[3]->postUt, 104);
}

TEST_F(PostPanelTest, AMissingRowIsSkippedAndTheClaimRemovesTheMailByItsId) {
    // Mail 11 points to row 99, which the table doesn't have, so it gets no card and mail 12 moves
    // to card 1. From there on, card positions and list positions differ.
    User().SetPosts({PostData{10, 1, 0, 0}, PostData{11, 99, 0, 0}, PostData{12, 2, 84, 5}});
    panel->ShowPostPanel();
    EXPECT_EQ(panel->postCards[0]->postUt, 10);
    EXPECT_EQ(panel->postCards[1]->postUt, 12);
    EXPECT_FALSE(driver.IsShown(Card(2)));
    Claim(1);
    Answered();
    // The card's position (1) in the mail list is the unreadable mail 11.
    EXPECT_EQ(MailIds(), (std::vector<int32_t>{10, 11}));
    EXPECT_FALSE(driver.IsShown(Card(1)));
}

TEST_F(PostPanelTest, ASecondClaimBeforeTheAnswerSendsNothing) {
    SetMail(3);
    panel->ShowPostPanel();
    // The answer is held back before the first claim, so the second one is made while that claim
    // is still open. Only one request may be counted after the release.
    game.Hold("post-reward");
    Claim(0);
    Frames(2);
    Claim(1);
    Frames(2);
    game.Release("post-reward");
    EXPECT_EQ(Answered(), 1);
    EXPECT_EQ(MailIds(), (std::vector<int32_t>{101, 102}));
    // With the answer in, the next claim goes out.
    Claim(0);
    EXPECT_EQ(Answered(), 2);
    EXPECT_EQ(MailIds(), (std::vector<int32_t>{102}));
}

TEST_F(PostPanelTest, AnErrorAnswerKeepsTheMailAndTheNextClaimGoesOut) {
    SetMail(2);
    panel->ShowPostPanel();
    game.AnswerOnce("post-reward", testsupport::ScriptedAnswer::Json(R"({"err":5})"));
    Claim(0);
    EXPECT_EQ(Answered(), 1);
    EXPECT_EQ(MailIds(), (std::vector<int32_t>{100, 101}));
    // After an error the selection stays on the failed card, unlike the -1 after a success. It
    // must not block the claim on the next card.
    EXPECT_EQ(panel->selectedIndex, 0);
    Claim(1);
    EXPECT_EQ(Answered(), 2);
    EXPECT_EQ(MailIds(), (std::vector<int32_t>{100}));
}

TEST_F(PostPanelTest, TheListScrollsOnTheSceneInputAndADragBlocksClaims) {
    // The scene input has to exist before the panel opens, because opening is what switches it to
    // scrolling and hands it the card group as its drag target.
    ClickManager* input = MakeSceneInput();
    SetMail(12);
    panel->ShowPostPanel();
    EXPECT_EQ(input->cType, ClickManager::CheckType::Scroll);
    EXPECT_EQ(input->dragTarget.Get(), panel->supportGroup.Get());
    EXPECT_GT(panel->lastHeight, 0.0f);
    EXPECT_FLOAT_EQ(input->topSwipePos.y, panel->lastHeight);
    // With the guard set, the button still takes the click but no question appears; once it is
    // cleared, the same click asks for confirmation.
    input->swipeBtnGuard = true;
    ASSERT_TRUE(driver.Click(Card(0) + "claimBtn"));
    EXPECT_FALSE(driver.IsShown(kOk));
    input->swipeBtnGuard = false;
    ASSERT_TRUE(driver.Click(Card(0) + "claimBtn"));
    EXPECT_TRUE(driver.IsShown(kOk));
    panel->ClosePostPanel();
    EXPECT_EQ(input->cType, ClickManager::CheckType::Main);
}

TEST_F(PostPanelTest, NoMailShowsTheEmptyText) {
    panel->ShowPostPanel();
    EXPECT_TRUE(driver.IsShown(kPanel + "emptyTxt"));
    EXPECT_FALSE(driver.IsShown(Card(0)));
    // With no cards there is nothing to scroll, so the height stays zero.
    EXPECT_EQ(panel->lastHeight, 0.0f);
}

TEST_F(PostPanelTest, GoodsOfEachPostType) {
    struct Case {
        int idx;
        std::vector<std::string> counts;  // shown slots' count texts
    };
    const std::vector<Case> cases = {
        {1, {"500"}},
        {2, {"5"}},                // the mail's own goods
        {3, {"10", "20", "30"}},   // a package, up to the slots there are
        {4, {}},
        {5, {}},
        {6, {""}},                 // a unit: its face and no count
    };
    // The same panel is filled again for each case, so slots left over from the case before must
    // disappear: three are shown for row 3 and none for row 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idx);
        // Every mail carries item 84 with count 5, but only row 2 uses it and shows "5". Row 1
        // ignores it and shows its own 500.
        User().SetPosts({PostData{1, c.idx, 84, 5}});
        panel->ShowPostPanel();
        EXPECT_EQ(Shown(Card(0) + "postNameT"), "#1010555 {0}|{1}|{2}|{3}");
        for (int i = 0; i < 3; ++i) {
            const std::string slot = Card(0) + "rItems" + std::to_string(i);
            const bool has = i < static_cast<int>(c.counts.size());
            EXPECT_EQ(driver.IsShown(slot), has) << i;
            if (has) EXPECT_EQ(Shown(slot + "/num"), c.counts[static_cast<size_t>(i)]);
        }
    }
}

TEST_F(PostPanelTest, OfflineClaimGrantsEveryGoodAndRemovesTheMail) {
    SetOffline(true);
    // Starting from zero makes the gold check exact: the 10 can come only from the package.
    User().userData->player.gold = 0;
    User().SetPosts({PostData{1, 3, 0, 0}, PostData{2, 1, 0, 0}});
    panel->ShowPostPanel();
    Claim(0);
    Frames(1);
    EXPECT_EQ(User().Gold(), 10);
    EXPECT_EQ(User().Gem(), 20);
    EXPECT_EQ(MailIds(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(game.RequestsTo("post-reward").empty());
    // With mail 1 gone, mail 2 moves up to the first card without the panel being opened again.
    EXPECT_EQ(panel->postCards[0]->postUt, 2);
}

}  // namespace
}  // namespace screentest
