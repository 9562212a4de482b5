// The news card carousel: the forced read-through, the card kinds and the two card
// fillers of the data manager.
#include <string>
#include <vector>

#include "screens/FeedbackPanel.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

using Type = FeedParam::FeedbackType;
using uitest::Fmt;
using uitest::Label;

// Sets the kind and name and leaves the other texts unset, which lets a test check what the panel
// does without them.
FeedParam Card(Type type, std::string name) {
    FeedParam card;
    card.type = type;
    card.name = std::move(name);
    return card;
}

// Builds the panel from single objects. Tests hand it cards through SetFeedbacks(), turn pages by
// calling the panel directly, and then read its texts and button states.
class FeedbackPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({});
        engine::SceneObject* object = Object("FeedbackPanel", hub->Owner());
        panel = object->AddComponent<FeedbackPanel>();
        panel->face = ImageAt("face", object);
        panel->nameT = TextAt("nameT", object);
        panel->levelT = TextAt("levelT", object);
        panel->unlockT = TextAt("unlockT", object);
        // Each spec text sits under a parent object of its own. The panel shows or hides a line
        // through that parent, so the tests check the parent's state and not the text's.
        panel->atkT = TextAt("atkT", Object("atkSpr", object));
        panel->hpT = TextAt("hpT", Object("hpSpr", object));
        panel->growCountT = TextAt("growCountT", Object("countSpr", object));
        // The handlers are empty because the tests call MoveNext() and MoveBack() themselves; just
        // the state of the buttons matters here.
        panel->backBtn = ButtonAt("backBtn", object, [] {});
        panel->nextBtn = ButtonAt("nextBtn", object, [] {});
        panel->closeBtn = ButtonAt("closeBtn", object, [] {});
        panel->card = Object("card", object);
        // The face expected on Zone cards, which bring no picture of their own.
        panel->mapSpr = engine::Sprite("sheet", "map", 1.0f, 1.0f);
        object->SetActive(false);
    }

    bool BackOn() { return panel->backBtn->interactable; }
    bool NextOn() { return panel->nextBtn->interactable; }
    bool CloseShown() { return panel->closeBtn->Owner()->ActiveSelf(); }
    // One page turn and the frames its pump takes.
    void Turn(bool next) {
        // A turn made during the pump is ignored, so the 60 frames must outlast it or the next
        // Turn() would do nothing.
        next ? panel->MoveNext() : panel->MoveBack();
        Frames(60);
    }

    FeedbackPanel* panel = nullptr;
};

TEST_F(FeedbackPanelTest, ThreeCardsMustBeReadThroughBeforeTheCloseButtonShows) {
    // Several cards start a forced reading: the close button stays hidden until the last card, at
    // step 2, has been reached.
    panel->SetFeedbacks({Card(Type::Avata, "a"), Card(Type::Companion, "b"), Card(Type::User, "c")});
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_FALSE(BackOn());
    EXPECT_TRUE(NextOn());
    EXPECT_FALSE(CloseShown());

    Turn(true);
    EXPECT_EQ(panel->nameT->text, "b");
    EXPECT_TRUE(BackOn());
    EXPECT_FALSE(CloseShown());

    Turn(true);
    EXPECT_FALSE(NextOn());
    EXPECT_TRUE(BackOn());
    EXPECT_TRUE(CloseShown());
    // Reaching the last card ends the forced reading, so paging back and forth afterwards does not
    // start it again.
    EXPECT_FALSE(panel->isForce);

    Turn(false);
    Turn(false);
    EXPECT_FALSE(BackOn());
    EXPECT_TRUE(NextOn());
    Turn(false);  // before the first card: nothing
    EXPECT_EQ(panel->curStep, 0);
    Turn(true);
    Turn(true);
    EXPECT_TRUE(CloseShown());
}

TEST_F(FeedbackPanelTest, OneCardIsNotForcedAndShowsNoPaging) {
    // An empty name is drawn as "Unknown".
    panel->SetFeedbacks({Card(Type::User, "")});
    EXPECT_FALSE(panel->isForce);
    EXPECT_FALSE(panel->nextBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(panel->backBtn->Owner()->ActiveSelf());
    EXPECT_EQ(panel->nameT->text, "Unknown");
}

TEST_F(FeedbackPanelTest, PageTurnsWaitForThePumpAndHidingEndsIt) {
    panel->SetFeedbacks({Card(Type::User, "a"), Card(Type::User, "b"), Card(Type::User, "c")});
    panel->MoveNext();
    EXPECT_FLOAT_EQ(panel->card->LocalScale().x, 1.2f);
    // The step stays at 1 and the second call is dropped, not queued: after the pump the panel is
    // still on the second card.
    panel->MoveNext();  // during the pump
    EXPECT_EQ(panel->curStep, 1);
    Frames(60);
    EXPECT_FALSE(panel->isPumping);
    EXPECT_FLOAT_EQ(panel->card->LocalScale().x, 1.0f);

    // Closes the panel in the middle of a pump, with the step at 2. The next SetFeedbacks() must
    // clear both: a pump left running would swallow the following turn, and a step left over would
    // not end at 1.
    panel->MoveNext();
    panel->CloseFeedbacks();
    panel->SetFeedbacks({Card(Type::User, "a"), Card(Type::User, "b")});
    EXPECT_FALSE(panel->isPumping);
    panel->MoveNext();
    EXPECT_EQ(panel->curStep, 1);
}

TEST_F(FeedbackPanelTest, CardKindsPickFaceAndSpecLines) {
    FeedParam lab = Card(Type::Lab, "Lab");
    lab.face = engine::Sprite("sheet", "lab", 1.0f, 1.0f);
    lab.lvS = "Lv.3";
    FeedParam unit = Card(Type::Companion, "Sprout");
    unit.atkS = "12";
    unit.hpS = "80";
    unit.countS = "3";
    // Three kinds in a row on the same texts, so a value left over from the previous card would
    // show up.
    panel->SetFeedbacks({lab, unit, Card(Type::Zone, "Map")});
    EXPECT_EQ(panel->face->sprite.Name(), "lab");
    EXPECT_EQ(panel->levelT->text, "Lv.3");
    EXPECT_FALSE(panel->atkT->Owner()->Parent()->ActiveSelf());
    // The card has no unlock text, so the text component is switched off.
    EXPECT_FALSE(panel->unlockT->IsEnabled());

    Turn(true);
    EXPECT_EQ(panel->atkT->text, "12");
    EXPECT_EQ(panel->growCountT->text, "3");
    EXPECT_TRUE(panel->atkT->Owner()->Parent()->ActiveSelf());
    EXPECT_TRUE(panel->growCountT->Owner()->Parent()->ActiveSelf());

    Turn(true);
    EXPECT_EQ(panel->face->sprite.Name(), "map");
    // The level text is emptied for a card without one.
    EXPECT_EQ(panel->levelT->text, "");
    EXPECT_FALSE(panel->hpT->Owner()->Parent()->ActiveSelf());

    // Replaces the three cards with this single one, which also removes the paging buttons.
    panel->ShowLabFeedback(Card(Type::Avata, "Office"));  // drawn as a structure all the same
    EXPECT_EQ(panel->feedbacks.size(), 1u);
    EXPECT_FALSE(panel->nextBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(panel->atkT->Owner()->Parent()->ActiveSelf());
}

TEST_F(FeedbackPanelTest, FillersWriteChapterAndHelpCards) {
    FeedParam chapter;
    // The chapter ids are turned into names, listed in the given order below the heading.
    Data().LoadChapterFeedbackParam(chapter, {101, 102});
    EXPECT_EQ(chapter.type, Type::Zone);
    EXPECT_EQ(*chapter.name, Label(1011008));
    EXPECT_EQ(*chapter.unlockS, Label(1011009) + "\n\n<Chapter101>\n\n<Chapter102>");

    struct Case {
        int pots, battles;
        std::string expected;
    };
    // The battles line comes first, then the pots line, then a fixed last line; a zero count drops
    // its line. The blank line before the last one stays even with nothing above it, so {0, 0}
    // starts with two line breaks.
    const std::vector<Case> cases = {
        {0, 0, "\n\n" + Label(1011015)},
        {4, 0, Fmt(1011014, "4") + "\n\n" + Label(1011015)},
        {4, 2, Fmt(1011013, "2") + "\n\n" + Fmt(1011014, "4") + "\n\n" + Label(1011015)},
    };
    for (const Case& c : cases) {
        FeedParam help;
        Data().LoadHelpFeedbackParam(help, c.pots, c.battles);
        EXPECT_EQ(help.type, Type::Help);
        EXPECT_EQ(*help.unlockS, c.expected) << c.pots << " " << c.battles;
    }
}

}  // namespace
}  // namespace screentest
