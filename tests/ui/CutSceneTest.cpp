// The dialogue cut-scene player over the fixture's talk table: the fades by the fixed
// step, taps during a pop-in, the gaps around system lines, replay, pictures, and the
// tutorial going on after talk 101.
#include <string>

#include "engine/loop/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/SpriteSheet.h"
#include "ui/CutSceneControl.h"
#include "ui/TalkParam.h"
#include "ui/TutoManager.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Creates an object with a sized rectangle. The 100 by 100 default matters: the picture test works
// out its height steps from a face of 100.
engine::SceneObject* Child(engine::SceneObject* parent, const char* name, glm::vec2 size = {100.0f, 100.0f}) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->size = size;
    return object;
}

// Lays out the cut-scene panel with one talk block, from which the player clones more when a talk
// has more lines. Tests open a talk with ShowCutScene, advance it with SetNext and watch two
// flags: isFadeOut once the opening cover has gone, and isReady once the current line has popped
// in.
class CutSceneTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeHub(UIManager::UseType::Lobby);
        panel = Child(canvas, "CutSceneControl", {1080.0f, 1920.0f});
        panel->SetActive(false);
        control = panel->AddComponent<CutSceneControl>();
        // The speed multiplies the fade step, so the cover loses 0.01 x 2 = 0.02 of its alpha per
        // frame.
        control->speed = 2.0f;
        group = Child(panel, "blockGroup");
        engine::SceneObject* block = Child(group, "allBlocks0", {500.0f, 200.0f});
        block->SetPosition({300.0f, 1500.0f, 0.0f});
        auto* talk = block->AddComponent<TalkParam>();
        talk->face = Child(block, "face")->AddComponent<engine::Image>();
        talk->photo = Child(block, "photo")->AddComponent<engine::Image>();
        talk->commentL = Child(Child(block, "bubbleL"), "commentL")->AddComponent<engine::Text>();
        talk->commentR = Child(Child(block, "bubbleR"), "commentR")->AddComponent<engine::Text>();
        // The background of the right bubble. System lines tint this image, so it must exist for
        // the colour checks.
        talk->commentR->Owner()->Parent()->AddComponent<engine::Image>();
        talk->leftTip = Child(block, "leftTip");
        talk->rightTip = Child(block, "rightTip");
        talk->myControl = control;
        block->SetActive(false);
        control->allBlocks.emplace_back(talk);
        control->blockGroup = group;
        control->staticMenu = Child(panel, "staticMenu");
        engine::SceneObject* cover = Child(panel, "cover");
        control->cover = cover->AddComponent<engine::Image>();
        cover->SetActive(false);
        control->bottomImg = Child(panel, "bottomImg")->AddComponent<engine::Image>();
        hub->cutScenePanel = control;
        Frames(1);
    }
    void TearDown() override {
        // The director instance and the time scale are static and outlive a test. Several tests
        // end while a talk still holds time at 0, which would otherwise leave the next test
        // standing still.
        TutoManager::instance = nullptr;
        engine::Time::SetTimeScale(1.0f);
        UiFixture::TearDown();
    }

    TalkParam* Block(size_t i) { return control->allBlocks[i].Get(); }
    // Waits for both flags, because isFadeOut comes first and the line is still popping in at that
    // moment. The wait is limited to 600 frames.
    void UntilReady() { host->RunUntil([&] { return control->isFadeOut && control->isReady; }, 600); }
    // Plays a talk up to its first line, settled.
    void Open(int32_t type) {
        control->ShowCutScene(type);
        UntilReady();
    }

    engine::SceneObject* panel = nullptr;
    engine::SceneObject* group = nullptr;
    CutSceneControl* control = nullptr;
};

TEST_F(CutSceneTest, OpeningFadeStepsByTheFallbackTickWithTimeStopped) {
    control->ShowCutScene(101);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // With the time scale at 0 there is no scaled frame time to step by, so the fade uses a fixed
    // tick instead.
    EXPECT_FLOAT_EQ(control->tick, CutSceneControl::kTickFallback);
    EXPECT_FLOAT_EQ(control->cover->color.a, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(control->cover->color.a, 1.0f - 0.01f * 2.0f);
    // The talk has more lines than the panel had blocks: two were cloned.
    ASSERT_EQ(control->allBlocks.size(), 3u);
    EXPECT_EQ(Block(2)->Owner()->Parent(), group);
    // The lines are already assigned to their blocks while the cover is still fading, before any
    // of them is shown.
    EXPECT_EQ(Block(1)->GetCurrentSideType(), TalkParam::System);
    // At 0.02 per frame the cover needs about 50 frames to clear, well within the 200 allowed.
    host->RunUntil([&] { return control->isFadeOut; }, 200);
    EXPECT_FALSE(control->cover->Owner()->ActiveSelf());
    EXPECT_TRUE(Block(0)->Owner()->ActiveSelf());
    // curStep counts the lines shown so far, so step 1 means that block 0 is up.
    EXPECT_EQ(control->curStep, 1);
    EXPECT_EQ(Block(0)->curText->text, Label(1070101));
}

TEST_F(CutSceneTest, TapsDuringAPopInAreIgnoredAndTheEndResumesTimeAndTheTutorial) {
    auto* director = engine::SceneObject::Create("TutoManager")->AddComponent<TutoManager>();
    director->lobbyStep = 4;
    Frames(1);
    control->ShowCutScene(101);
    host->RunUntil([&] { return control->isFadeOut; }, 200);
    ASSERT_FALSE(control->isReady);
    control->SetNext();
    EXPECT_EQ(control->curStep, 1);
    EXPECT_FALSE(Block(1)->Owner()->ActiveSelf());
    UntilReady();
    EXPECT_FLOAT_EQ(Block(0)->Owner()->LocalScale().x, 1.0f);
    control->SetNext();
    EXPECT_EQ(control->curStep, 2);
    UntilReady();
    control->SetNext();
    UntilReady();
    EXPECT_EQ(control->curStep, 3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Each line's block goes by its index.
    for (size_t i = 0; i < control->allBlocks.size(); ++i) EXPECT_EQ(Block(i)->Owner()->Name(), "allBlocks" + std::to_string(i));

    // A tap after the last line starts the closing, which has a fixed order. The cover comes back,
    // then time resumes with the blocks and the bottom image switched off, and then the panel
    // itself goes off.
    control->SetNext();
    EXPECT_TRUE(control->cover->Owner()->ActiveSelf());
    host->RunUntil([&] { return engine::Time::TimeScale() == 1.0f; }, 200);
    EXPECT_TRUE(control->isOut);
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_FALSE(control->bottomImg->IsEnabled());
    EXPECT_TRUE(panel->ActiveSelf());
    // Time is running again but the panel is still up, and the director has not been asked yet.
    // Its step comes with the end of the panel.
    EXPECT_FALSE(Data().GetFirstGuides(FirstCheck::NpcGuide1));
    host->RunUntil([&] { return !panel->ActiveSelf(); }, 200);
    // Talk 101's end asked the director for its next step (step 4 sets the flag).
    EXPECT_TRUE(Data().GetFirstGuides(FirstCheck::NpcGuide1));
    EXPECT_EQ(director->lobbyStep, 5);
}

TEST_F(CutSceneTest, OtherTalksEndWithoutATutorialStepAndATalkWithoutLinesClosesAtOnce) {
    auto* director = engine::SceneObject::Create("TutoManager")->AddComponent<TutoManager>();
    Frames(1);
    // Both talks run on the same control, so the second also shows that a finished talk can be
    // followed by another. Talk 102 needs one tap to end; 999 has no lines and closes without a
    // tap.
    for (int32_t type : {102, 999}) {
        SCOPED_TRACE(type);
        control->ShowCutScene(type);
        host->RunUntil([&] { return control->isFadeOut; }, 200);
        if (type == 102) {
            UntilReady();
            control->SetNext();
        }
        host->RunUntil([&] { return !panel->ActiveSelf(); }, 400);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    // The director exists throughout, so an unchanged step means that neither talk asked it to go
    // on.
    EXPECT_EQ(director->lobbyStep, 0);
}

TEST_F(CutSceneTest, SystemLinesLeaveAGapBeforeAndAfterThemselves) {
    Open(102);
    const float plain = control->nextY;
    const float h = static_cast<float>(Block(0)->GetCurrentHeightStep());
    // A plain line takes its own height plus a margin of 0.4, in units of hStep: a height of 2
    // would give 2.4 steps.
    EXPECT_NEAR(plain, control->hStep * (h + 0.4f), 1e-3);
    // Switches the panel off directly instead of playing talk 102 to its end, which is enough for
    // the next talk to open.
    control->Owner()->SetActive(false);

    Open(101);
    // Line 1 comes before a system line, line 2 is one.
    EXPECT_NEAR(control->nextY, plain + 1.5f * control->hStep, 1e-3);
    const float y1 = Block(0)->Owner()->LocalPosition().y;
    control->SetNext();
    EXPECT_NEAR(Block(1)->Owner()->LocalPosition().y, y1 - plain - 1.5f * control->hStep, 1e-3);
    const float h1 = static_cast<float>(Block(1)->GetCurrentHeightStep());
    // nextY is a running distance from basePos, not the height of one line. Hence the block's own
    // offset is added to its height, the margin and the gap after the system line.
    EXPECT_NEAR(control->nextY, control->basePos.y - Block(1)->Owner()->LocalPosition().y +
                                    control->hStep * (h1 + 0.4f + 1.5f), 1e-3);
    // The grey bubble without its tail and face; the right line keeps them.
    EXPECT_FALSE(Block(1)->rightTip->ActiveSelf());
    EXPECT_FALSE(Block(1)->face->Owner()->ActiveSelf());
    EXPECT_EQ(Block(1)->commentR->Owner()->Parent()->GetComponent<engine::Image>()->color, Block(1)->systemBlockC);
    EXPECT_TRUE(Block(2)->rightTip->ActiveSelf());
    EXPECT_EQ(Block(2)->commentR->Owner()->Parent()->GetComponent<engine::Image>()->color, glm::vec4(1.0f));
}

TEST_F(CutSceneTest, ReplayStartsAgainAtTheFirstLineWithTheContainerBack) {
    // Taken before the talk opens, as the place the container must return to.
    const glm::vec3 start = group->Position();
    Open(101);
    control->SetNext();
    // Moves the container as a scrolled talk would, so that the replay has something to put back.
    group->SetPosition(start + glm::vec3(0.0f, 300.0f, 0.0f));
    // Even in the middle of a pop-in.
    control->RepeatCutScene();
    EXPECT_EQ(control->curStep, 1);
    EXPECT_EQ(group->Position(), start);
    EXPECT_FALSE(Block(1)->Owner()->ActiveSelf());
    EXPECT_TRUE(Block(0)->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(Block(1)->Owner()->LocalPosition().y, control->basePos.y);
    UntilReady();
    // The pop-in cut short by the replay must not leave taps blocked: the next one advances as
    // usual.
    control->SetNext();
    EXPECT_EQ(control->curStep, 2);
}

TEST_F(CutSceneTest, PicturesComeFromTheBackCutsByNumber) {
    control->backCuts = {engine::Sprite("UI/cutBacks", "back1", 400.0f, 300.0f)};
    EXPECT_EQ(control->LoadCutSceneBackImage(1).Name(), "back1");
    // A number without a picture gives an empty sprite instead of failing.
    EXPECT_TRUE(control->LoadCutSceneBackImage(9).IsNone());
    Open(103);
    TalkParam* picture = Block(0);
    EXPECT_TRUE(picture->CheckIsSystemTalk());
    EXPECT_FALSE(picture->face->Owner()->ActiveSelf());
    EXPECT_FALSE(picture->commentL->Owner()->Parent()->ActiveSelf());
    EXPECT_EQ(picture->photo->sprite.Name(), "back1");
    // The 400 by 300 picture is enlarged by 1.5 in both directions, so it keeps its proportions.
    EXPECT_EQ(picture->photo->Owner()->GetComponent<engine::RectTransform>()->size, glm::vec2(600.0f, 450.0f));
    // 300 / a face of 100, rounded up; a picture first moves down by two block heights.
    EXPECT_EQ(picture->GetCurrentHeightStep(), 3);
    EXPECT_NEAR(picture->Owner()->LocalPosition().y, control->basePos.y - 2.0f * control->hStep, 1e-3);
    // Centred: half the screen less the template's x.
    EXPECT_NEAR(picture->Owner()->Position().x, static_cast<float>(engine::Device::ScreenWidth() / 2), 1e-3);
    // The next line has no picture of its own, and the sprite of block 0 must not carry over to
    // it.
    EXPECT_TRUE(Block(1)->photo->sprite.IsNone());
}

}  // namespace
}  // namespace uitest
