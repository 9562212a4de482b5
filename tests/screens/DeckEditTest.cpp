// The deck editor: pages per deck set, compaction and gap filling, "deck" only for a
// changed page, pages beyond the stored decks, the page as the current deck.
#include <string>
#include <vector>

#include "screens/DeckEditPannel.h"
#include "tests/ui/InfoPanelFixture.h"
#include "ui/SimpleBlink.h"
#include "ui/Slot.h"

namespace infotest {
namespace {

using Plants = std::vector<int64_t>;

// Builds the editor with ten places and six plants. The panel edits its own copy of the decks, so
// the tests compare three things: that copy through Page(), the stored decks through User(), and
// the "deck" requests through Sent().
class DeckEditTest : public InfoPanelFixture {
protected:
    void SetUp() override {
        InfoPanelFixture::SetUp();
        engine::SceneObject* object = Object("DeckEditPannel", hub->Owner());
        panel = object->AddComponent<DeckEditPannel>();
        hub->deckEditPannel = panel;
        panel->pageT = TextAt("pageT", object);
        panel->nextBtn = ButtonAt("nextBtn", object, [] {});
        panel->backBtn = ButtonAt("backBtn", object, [] {});
        panel->cancelBtn = BlinkingClose(object);
        // Places 0 to 4 show avatars and 5 to 9 the plants of the page, so plant k of a deck sits
        // in place 5 + k.
        for (int k = 0; k < 10; ++k) {
            engine::SceneObject* place = Object("allButtons" + std::to_string(k), object);
            place->AddComponent<SlotParam>();
            place->AddComponent<Slot>()->uType = Slot::UseType::Lobby;
            panel->allButtons.push_back(place);
        }
        object->SetActive(false);
        // Six plants for a page of five, which leaves one to be refused when the page is full.
        for (int64_t id = 501; id <= 506; ++id) Plant(id, 1101, 1);
        // Marks the first visit as done, so the party popup stays out of the other tests; the last
        // test clears the flag again.
        Data().SetFirstGuides(FirstCheck::FirstParty, true);
    }

    Slot& Place(int k) const { return *panel->allButtons[static_cast<size_t>(k)]->GetComponent<Slot>(); }
    // Pages count from 1 and decks from 0. This reads the panel's working copy, which can differ
    // from the stored deck until the page is left.
    const Plants& Page() const { return panel->decks[static_cast<size_t>(panel->curPage - 1)].plants; }
    size_t Sent() {
        Settle();
        return game.RequestsTo("deck").size();
    }

    DeckEditPannel* panel = nullptr;
};

TEST_F(DeckEditTest, AddsFillTheFirstGapAndRemovalsCompact) {
    User().deckSets = {DeckSet{0, {501, 0, 502, 0, 0}}, DeckSet{1, {}}, DeckSet{2, {}}};
    panel->ShowDeckEditPannel();
    EXPECT_TRUE(panel->UpdateDeckData(503, true));
    EXPECT_EQ(Page(), (Plants{501, 503, 502, 0, 0}));
    // Removing the second of three keeps the other two in order at the front.
    EXPECT_TRUE(panel->UpdateDeckData(503, false));
    EXPECT_EQ(Page(), (Plants{501, 502, 0, 0, 0}));
    // 0 marks a free place, so asking to remove it must not match one.
    EXPECT_FALSE(panel->UpdateDeckData(0, false));
    for (int64_t id : {503, 504, 505}) EXPECT_TRUE(panel->UpdateDeckData(id, true));
    EXPECT_FALSE(panel->UpdateDeckData(506, true));
    EXPECT_EQ(Page(), (Plants{501, 502, 503, 504, 505}));
    EXPECT_TRUE(Place(9).IsFilled());
    EXPECT_EQ(Place(9).slotParam->plantId, 505);
    // A filled place taps its plant out of the deck.
    Place(5).RemoveOnTheDeck();
    // Place 5 held 501, the first plant; the other four move forward and the last place falls
    // free.
    EXPECT_EQ(Page(), (Plants{502, 503, 504, 505, 0}));
    EXPECT_FALSE(Place(9).IsFilled());
}

TEST_F(DeckEditTest, OnlyAChangedPageIsSentAndStored) {
    User().deckSets = {DeckSet{0, {501, 502, 0, 0, 0}}, DeckSet{1, {0, 0, 0, 0, 0}}, DeckSet{2, {0, 0, 0, 0, 0}}};
    panel->ShowDeckEditPannel();
    EXPECT_EQ(panel->pageT->text, "(1/3)");
    EXPECT_FALSE(panel->backBtn->IsInteractable());
    EXPECT_TRUE(panel->nextBtn->IsInteractable());

    // Turning the page unchanged, and an add undone by a remove, send nothing.
    panel->SetNext();
    // Turning forward and back returns to page 1, so the add and remove below work on {501, 502,
    // 0, 0, 0} and end with the same content. Whether to send depends on the content, not on
    // whether an edit took place.
    panel->SetBack();
    EXPECT_TRUE(panel->UpdateDeckData(503, true));
    EXPECT_TRUE(panel->UpdateDeckData(503, false));
    panel->SetNext();
    EXPECT_EQ(Sent(), 0u);

    EXPECT_TRUE(panel->UpdateDeckData(504, true));
    panel->SetNext();
    ASSERT_EQ(Sent(), 1u);
    // The request carries the zero-based deck index, so page 2 is sent as 1, together with all
    // five places, zeros included.
    EXPECT_EQ(game.RequestsTo("deck")[0].body, R"({"idx":1,"plants":[504,0,0,0,0]})");
    EXPECT_EQ(User().GetDeck(1)->plants, (Plants{504, 0, 0, 0, 0}));
    EXPECT_EQ(panel->pageT->text, "(3/3)");
    EXPECT_FALSE(panel->nextBtn->IsInteractable());
    // Already on the last of three pages, so this turn must change nothing.
    panel->SetNext();
    EXPECT_EQ(panel->curPage, 3);

    // Offline a changed page is only stored.
    SetOffline(true);
    EXPECT_TRUE(panel->UpdateDeckData(505, true));
    panel->SetBack();
    // The count still stands at the one request sent online, while the deck itself has been
    // stored.
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(User().GetDeck(2)->plants, (Plants{505, 0, 0, 0, 0}));
}

TEST_F(DeckEditTest, PagesBeyondTheStoredDecksAreKeptOnceChanged) {
    struct Case {
        std::vector<DeckSet> stored;
        size_t pages;
    };
    // One stored deck and none at all: both are shown as three pages.
    const Case cases[] = {{{DeckSet{0, {501, 0, 0, 0, 0}}}, 3}, {{}, 3}};
    for (const Case& c : cases) {
        // Requests add up over a test, so each case starts its count afresh.
        game.ClearRequests();
        User().deckSets = c.stored;
        Data().curDeckIdx = 1;
        panel->ShowDeckEditPannel();
        EXPECT_EQ(panel->decks.size(), c.pages);
        EXPECT_EQ(panel->curPage, 2);
        panel->SetNext();
        panel->SetBack();
        // Looking at pages that have no stored deck must neither send nor store anything.
        EXPECT_EQ(Sent(), 0u) << c.stored.size();
        EXPECT_EQ(User().deckSets.size(), c.stored.size());
        EXPECT_TRUE(panel->UpdateDeckData(506, true));
        // Hiding the panel saves a changed page just as turning it does.
        panel->HidePannel();
        EXPECT_EQ(Sent(), 1u) << c.stored.size();
        ASSERT_NE(User().GetDeck(1), nullptr);
        EXPECT_EQ(User().GetDeck(1)->plants, (Plants{506, 0, 0, 0, 0}));
        // One changed page brings the stored list up to all three decks, even when it started
        // empty.
        EXPECT_EQ(User().deckSets.size(), 3u);
        if (!c.stored.empty()) {
            EXPECT_EQ(User().GetDeck(0)->plants, c.stored[0].plants);
        }
    }
}

TEST_F(DeckEditTest, ThePageLeftIsTheCurrentDeckAndShowsTheFirstFiveAvatars) {
    for (int32_t id = 101; id <= 103; ++id) Avatar(id, 1, 0);
    for (int32_t id = 1; id <= 3; ++id) User().AddAvatar(id);
    // Four stored decks give four pages, so three is a minimum and not a fixed number.
    User().deckSets = {DeckSet{0, {}}, DeckSet{1, {}}, DeckSet{2, {}}, DeckSet{3, {}}};
    Data().curDeckIdx = 0;
    panel->ShowDeckEditPannel();
    EXPECT_EQ(panel->pageT->text, "(1/4)");
    panel->SetNext();
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(panel->allButtons[static_cast<size_t>(k)]->ActiveSelf()) << k;
    // For the avatar places, plantId holds an avatar's id. The deck lists six avatars but the row
    // has room for five, so the last one is not shown.
    EXPECT_EQ(Place(4).slotParam->plantId, 2);
    EXPECT_EQ(panel->decks[1].avatars.size(), 6u);
    panel->HidePannel();
    EXPECT_EQ(Data().curDeckIdx, 1);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());

    // With fewer avatars than places the rest of the row is hidden.
    User().UserData()->avatars.resize(2);
    panel->ShowDeckEditPannel();
    // Page 2 again, because hiding the panel stored index 1 as the current deck.
    EXPECT_EQ(panel->curPage, 2);
    EXPECT_TRUE(panel->allButtons[1]->ActiveSelf());
    EXPECT_FALSE(panel->allButtons[2]->ActiveSelf());
}

TEST_F(DeckEditTest, AFirstVisitShowsThePartyPopupAndBlinksClose) {
    Data().SetFirstGuides(FirstCheck::FirstParty, false);
    panel->ShowDeckEditPannel();
    EXPECT_EQ(Popup().curState, MessagePanel::State::FirstParty);
    // Showing the panel sets the flag itself, so the popup belongs to the first visit.
    EXPECT_TRUE(Data().GetFirstGuides(FirstCheck::FirstParty));
    EXPECT_TRUE(panel->cancelBtn->GetComponent<SimpleBlink>()->IsEnabled());
}

}  // namespace
}  // namespace infotest
