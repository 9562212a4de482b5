// The lobby tutorial's director (its step sequences, the focus and release of the main
// buttons, the guide arrow), the speech tip and the battle zone's trigger objects.
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "player/UserData.h"
#include "stage/GameManager.h"
#include "stage/Spawner.h"
#include "ui/FractureControl.h"
#include "ui/SimpleBlink.h"
#include "ui/TutoManager.h"
#include "ui/TutoTrigger.h"
#include "ui/TutorialTip.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// The director addresses the buttons by index, and these tests focus numbers up to 7, so fewer
// than eight would make some steps fail.
constexpr int kButtons = 8;

// Stands up a director over eight blinking buttons. Tests set the last cleared zone and the guide
// flags, ask for the next lobby step, and read from the buttons which one was singled out, where
// it stands and whether it blinks.
class TutoManagerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Round numbers for the checks: the middle is (300, 600) and a sixth of the width, the
        // arrow's distance, is 100.
        engine::Device::SetScreenSize(600, 1200);
        SetOffline(true);
        MakeHub(UIManager::UseType::Main);
        for (int i = 0; i < kButtons; ++i) {
            engine::SceneObject* button = engine::SceneObject::Create("main" + std::to_string(i), canvas);
            button->AddComponent<engine::Image>();
            button->AddComponent<SimpleBlink>()->bType = SimpleBlink::BlinkType::Image;
            // Each button has a place of its own, 100 times its index, so a wrong return after a
            // focus is noticed: button 6 belongs at (600, 50).
            button->SetPosition({100.0f * static_cast<float>(i), 50.0f, 0.0f});
            buttons.push_back(button);
        }
        engine::SceneObject* object = engine::SceneObject::Create("TutoManager", canvas);
        director = object->AddComponent<TutoManager>();
        // The use type and the buttons have to be set before the frame below, in which the
        // director starts and sees the buttons at their home places.
        director->uType = TutoManager::UseType::Lobby;
        for (engine::SceneObject* b : buttons) director->mainButtons.emplace_back(b);
        Frames(1);
    }
    void TearDown() override {
        // The instance and the time scale are static and outlive the test. A paused scale left
        // behind by a guide step would stop time for whichever test runs next.
        TutoManager::instance = nullptr;
        engine::Time::SetTimeScale(1.0f);
        UiFixture::TearDown();
    }

    // The one main button left shown, or -1 when all or several are.
    int Focused() const {
        int shown = -1;
        for (int i = 0; i < kButtons; ++i) {
            if (!buttons[i]->ActiveSelf()) continue;
            // A second active button means that nothing is singled out.
            if (shown >= 0) return -1;
            shown = i;
        }
        // With no button active at all this is -1 as well, so a test that needs all of them shown
        // must also look at each one.
        return shown;
    }
    bool Blinking(int i) const { return buttons[i]->GetComponent<SimpleBlink>()->isRun; }
    bool Flag(FirstCheck f) { return Data().GetFirstGuides(f); }

    std::vector<engine::SceneObject*> buttons;
    TutoManager* director = nullptr;
};

TEST_F(TutoManagerTest, FirstSequencePresentsThreeButtonsThenTheTalkThenTheStageButton) {
    engine::LogCapture log;
    // Zone 0 means nothing has been cleared, which together with the unset flags makes the first
    // sequence due.
    Data().SetLastClearZone(0);
    const glm::vec3 centre{300.0f, 600.0f, 0.0f};
    struct Step {
        int focused;
        float scale;
    };
    // The order is 6, 3, 7. Each call brings one button to the middle at one and a half times its
    // size and hides the others.
    for (const Step& s : {Step{6, 1.5f}, Step{3, 1.5f}, Step{7, 1.5f}}) {
        SCOPED_TRACE(s.focused);
        // False means that the call had a step to play; true means that the tutorial is over.
        EXPECT_FALSE(director->SetNextLobbyStep());
        EXPECT_EQ(Focused(), s.focused);
        EXPECT_TRUE(Blinking(s.focused));
        EXPECT_EQ(buttons[s.focused]->Position(), centre);
        EXPECT_FLOAT_EQ(buttons[s.focused]->LocalScale().x, s.scale);
    }
    // The others went back to their places at scale 1.
    EXPECT_EQ(buttons[6]->Position(), glm::vec3(600.0f, 50.0f, 0.0f));
    EXPECT_FLOAT_EQ(buttons[6]->LocalScale().x, 1.0f);

    // Step 3 plays talk 101; this hub has no player, which is logged.
    EXPECT_FALSE(director->SetNextLobbyStep());
    // A missing player does not stop the sequence: the error is logged and the next call moves on.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no cut scene player for talk 101"));
    // The talk alone does not set the flag. It is set by the step after it, so a player who leaves
    // during the talk has not finished the sequence.
    EXPECT_FALSE(Flag(FirstCheck::NpcGuide1));

    EXPECT_FALSE(director->SetNextLobbyStep());
    EXPECT_TRUE(Flag(FirstCheck::NpcGuide1));
    EXPECT_EQ(Focused(), 1);
    // The stage button is the exception: it stands 120 below the middle, at (300, 480), and keeps
    // its normal size.
    EXPECT_EQ(buttons[1]->Position(), centre - glm::vec3(0.0f, 120.0f, 0.0f));
    EXPECT_FLOAT_EQ(buttons[1]->LocalScale().x, 1.0f);

    // NpcGuide1 is set now: the sequence is over and nothing else is due.
    EXPECT_TRUE(director->SetNextLobbyStep());
    // Asked twice, because the answer must stay true and not start the sequence over.
    EXPECT_TRUE(director->SetNextLobbyStep());
}

// One director runs through all the cases. Each sets the inputs that decide the stretch and
// compares both the answer and the focused button.
TEST_F(TutoManagerTest, WhichStretchRunsFollowsTheLastClearedZoneAndTheFlags) {
    struct Case {
        const char* name;
        int32_t lastZone;
        bool npc1;
        bool failed;
        bool firstAnswer;
        int focused;
    };
    // Zone 10001 is the border: having cleared it skips the first sequence, and 9999 does not. In
    // the last case the sequence is done but a battle was lost, so button 4 is focused and the
    // answer is false.
    const Case cases[] = {
        {"a cleared 10001 skips the first sequence", 10001, false, false, true, -1},
        {"9999 still runs it", 9999, false, false, false, 6},
        {"a lost battle singles out the unit button", 10001, true, true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the director finished, partway through its steps or with
        // one button focused. All three are put back, and -1 releases the buttons without naming
        // one.
        director->isTutoOver = false;
        director->lobbyStep = 0;
        director->ResetMainButtons(-1);
        Data().SetLastClearZone(c.lastZone);
        Data().GetFirstGuides(FirstCheck::NpcGuide1);
        Data().SetFirstGuides(FirstCheck::NpcGuide1, c.npc1);
        Data().IsLastFailed = c.failed;
        EXPECT_EQ(director->SetNextLobbyStep(), c.firstAnswer);
        EXPECT_EQ(Focused(), c.focused);
    }
}

TEST_F(TutoManagerTest, SecondTalkPlaysOnceAfterZone10116) {
    engine::LogCapture log;
    Data().SetLastClearZone(10116);
    Data().GetFirstGuides(FirstCheck::NpcGuide1);
    Data().SetFirstGuides(FirstCheck::NpcGuide1, true);
    EXPECT_FALSE(director->SetNextLobbyStep());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "talk 102"));
    // Unlike the first talk, this one sets its flag in the same call, even though no player was
    // there to show it.
    EXPECT_TRUE(Flag(FirstCheck::NpcGuide2));
    EXPECT_TRUE(director->SetNextLobbyStep());
    // The next farm visit's director recomputes from the flags: still over.
    director->isTutoOver = false;
    // Only the director's own mark was cleared, so this answer has to come from the stored flags.
    EXPECT_TRUE(director->SetNextLobbyStep());
}

TEST_F(TutoManagerTest, LostBattleGuideEndsWithTheFirstUpgrade) {
    Data().SetLastClearZone(10001);
    Data().IsLastFailed = true;
    EXPECT_FALSE(director->SetNextLobbyStep());
    EXPECT_EQ(Focused(), 4);
    EXPECT_TRUE(Blinking(4));
    // Showing the guide uses up the mark of the lost battle, so one loss brings it up once.
    EXPECT_FALSE(Data().IsLastFailed);

    // The upgrade panel's first close.
    Data().GetFirstGuides(FirstCheck::FirstUpgrade);
    Data().SetFirstGuides(FirstCheck::FirstUpgrade, true);
    // Releases the button the guide had singled out. This must bring back the hidden ones too, not
    // just move number 4 home.
    director->ResetMainButtons(4);
    EXPECT_EQ(Focused(), -1);
    // Each button is checked, since Focused also answers -1 when none is shown.
    for (int i = 0; i < kButtons; ++i) {
        EXPECT_TRUE(buttons[i]->ActiveSelf());
        EXPECT_EQ(buttons[i]->Position(), glm::vec3(100.0f * static_cast<float>(i), 50.0f, 0.0f));
    }
    EXPECT_FALSE(Blinking(4));
    // The blink changes the image's alpha, so stopping it must also restore full alpha, or the
    // button could stay half faded.
    EXPECT_FLOAT_EQ(buttons[4]->GetComponent<engine::Image>()->color.a, 1.0f);

    // A later loss no longer brings the guide back.
    director->isTutoOver = false;
    Data().IsLastFailed = true;
    // The loss is marked again, but FirstUpgrade is already set and takes precedence.
    EXPECT_TRUE(director->SetNextLobbyStep());
}

TEST_F(TutoManagerTest, MissingMainButtonIsLoggedAndLeavesTheLobbyAsItIs) {
    engine::LogCapture log;
    // Leaves indices 0 to 4, so the first step's button 6 is missing. The fixture's own list still
    // holds all eight for the check below.
    director->mainButtons.resize(5);
    Data().SetLastClearZone(0);
    EXPECT_FALSE(director->SetNextLobbyStep());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no main button 6"));
    // The missing button is noticed before anything is hidden; otherwise the lobby would be left
    // without a button to press.
    for (int i = 0; i < kButtons; ++i) EXPECT_TRUE(buttons[i]->ActiveSelf());
}

TEST_F(TutoManagerTest, GuideArrowCopiesItsTemplatesOnceThenFollowsEachTarget) {
    // Makes an inactive template with the FractureControl that the copies need.
    auto templ = [&](const char* name) {
        engine::SceneObject* o = engine::SceneObject::Create(name, canvas);
        o->AddComponent<FractureControl>();
        o->SetActive(false);
        return o;
    };
    engine::SceneObject* arrowTemplate = templ("uiArrow");
    engine::SceneObject* quadTemplate = templ("uiQuad");
    director->uiArrow = arrowTemplate;
    director->uiQuad = quadTemplate;
    engine::SceneObject* first = engine::SceneObject::Create("first", canvas);
    first->SetPosition({300.0f, 400.0f, 0.0f});
    // The first call swaps the director's two fields from the templates to copies, so the arrow
    // and the quad are fetched only after it.
    director->SetUIArrow(first, 0, true);
    ASSERT_TRUE(director->isArrowReady);
    engine::SceneObject* arrow = director->uiArrow.Get();
    engine::SceneObject* quad = director->uiQuad.Get();
    EXPECT_NE(arrow, arrowTemplate);
    EXPECT_EQ(arrow->Parent(), first);
    EXPECT_EQ(quad->Parent(), first);
    EXPECT_TRUE(arrow->ActiveSelf() && quad->ActiveSelf());
    // The template itself must stay hidden and where it was.
    EXPECT_FALSE(arrowTemplate->ActiveSelf());
    // A sixth of the screen width above the target.
    EXPECT_NEAR(arrow->Position().y, 400.0f + 100.0f, 1e-3);
    EXPECT_EQ(quad->Position(), first->Position());

    struct Case {
        int dir;
        glm::vec3 offset;
        float angle;
    };
    engine::SceneObject* second = engine::SceneObject::Create("second", canvas);
    second->SetPosition({600.0f, 900.0f, 0.0f});
    // Direction 0 put the arrow above the target. Direction 1 puts it on the left, turned by 90
    // degrees, and 2 on the right, turned by -90.
    for (const Case& c : {Case{1, {-100.0f, 0.0f, 0.0f}, 90.0f}, Case{2, {100.0f, 0.0f, 0.0f}, -90.0f}}) {
        SCOPED_TRACE(c.dir);
        director->SetUIArrow(second, c.dir, true);
        // The same copy is moved to the new parent; a new one for every target would leave arrows
        // behind.
        EXPECT_EQ(director->uiArrow.Get(), arrow);
        EXPECT_EQ(arrow->Parent(), second);
        EXPECT_NEAR(glm::distance(arrow->Position(), second->Position() + c.offset), 0.0f, 1e-3);
        // The motion's centre has to move along with the arrow, in local coordinates, since the
        // parent has changed.
        EXPECT_NEAR(glm::distance(arrow->GetComponent<FractureControl>()->centerPos, arrow->LocalPosition()), 0.0f,
                    1e-3);
        const float z = arrow->EulerAngles().z;
        // A turn of -90 may be read back as 270. Then 270 + 90 + 720 = 1080, a whole number of
        // turns, so the remainder is 0 for either form.
        EXPECT_NEAR(std::fmod(z - c.angle + 720.0f, 360.0f), 0.0f, 1e-3);
    }
    // Hiding needs no target, so null is accepted when the last argument is false.
    director->SetUIArrow(nullptr, 0, false);
    EXPECT_FALSE(arrow->ActiveSelf() || quad->ActiveSelf());
}

TEST_F(TutoManagerTest, BattleGuideStepsPauseTimeAndLiftTheFirstCompanionSpawner) {
    engine::SceneObject* world = engine::SceneObject::Create("GameManager");
    world->AddComponent<GameManager>();
    engine::SceneObject* spawner = engine::SceneObject::Create("comp");
    // The guide acts on the first entry of this list, so the spawner must be in it before the
    // steps run.
    director->comps.emplace_back(spawner->AddComponent<CompanionSpawner>());
    engine::SceneObject* arrow = engine::SceneObject::Create("arrow", canvas);
    arrow->SetActive(false);
    director->uiArrow = arrow;
    Frames(1);

    director->SetNextStep(static_cast<int32_t>(TutoTrigger::TutoType::GuideTarget));
    // The target guide is the contrast to the next one: it neither stops time nor shows the arrow.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(arrow->ActiveSelf());

    director->SetNextStep(static_cast<int32_t>(TutoTrigger::TutoType::GuideUseItem));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(arrow->ActiveSelf());
    // The item guide leaves the spawner alone; only the unit button guide lifts it, from 0 to
    // 1000.
    EXPECT_FLOAT_EQ(spawner->Position().y, 0.0f);

    director->SetNextStep(static_cast<int32_t>(TutoTrigger::TutoType::GuideUnitButton));
    EXPECT_FLOAT_EQ(spawner->Position().y, 1000.0f);
    // The fixture clears only the director's instance, so this one is cleared by the test that
    // made it.
    GameManager::instance = nullptr;
}

class TutorialTipTest : public TutoManagerTest {};

TEST_F(TutorialTipTest, TipShowsItsLineAndFaceAndPumpsWhilePaused) {
    engine::SceneObject* panel = engine::SceneObject::Create("TutorialTip", canvas);
    panel->AddComponent<engine::RectTransform>()->size = {800.0f, 200.0f};
    // Placed away from the middle on purpose, so that keeping the place and moving to the centre
    // give different results.
    panel->SetPosition({500.0f, 1300.0f, 0.0f});
    auto* tip = panel->AddComponent<TutorialTip>();
    engine::SceneObject* line = engine::SceneObject::Create("comment", panel);
    tip->comment = line->AddComponent<engine::Text>();
    engine::SceneObject* face = engine::SceneObject::Create("face", panel);
    tip->face = face->AddComponent<engine::Image>();
    panel->SetActive(false);
    hub->tutoTip = tip;

    // With time stopped, a motion driven by scaled time would never end. The tip has to fall back
    // on its fixed kPausedTick.
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    // The first 0 leaves the panel where it is and the second shows no face. The later call with 1
    // and 101 centres the panel and shows the speaker.
    hub->ShowTutorialTip(TutorialTip::TipType::FindFootStep, 0, 0);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(face->ActiveSelf());
    EXPECT_FLOAT_EQ(tip->tick, TutorialTip::kPausedTick);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.2f);
    EXPECT_EQ(panel->Position(), glm::vec3(500.0f, 1300.0f, 0.0f));
    // The fixture's table has no tip texts: the line is empty, never a crash.
    EXPECT_EQ(tip->comment->text, "");
    Frames(1);
    EXPECT_NEAR(tip->RemainDelay(), 0.98f, 1e-6);
    // The scale starts at 1.2 and shrinks by three percent in a frame, to 1.164.
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.2f * 0.97f);
    // The limit of 100 keeps a stuck motion from hanging the test. At the end the scale must be
    // exactly 1 again, not just close to where the shrinking stopped.
    host->RunUntil([&] { return !tip->isRun; }, 100);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);

    // The middle of the screen, with the speaker's face.
    hub->ShowTutorialTip(TutorialTip::TipType::StartTutoRush, 1, 101);
    EXPECT_TRUE(face->ActiveSelf());
    EXPECT_EQ(panel->Position(), glm::vec3(300.0f, 600.0f, 0.0f));
    // The type None closes the panel and also stops its motion.
    hub->ShowTutorialTip(TutorialTip::TipType::None, 0, 0);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(tip->isRun);
}

class TutoTriggerTest : public TutoManagerTest {};

TEST_F(TutoTriggerTest, MineGuideHidesOnceClearedAndClearingIsSavedWithThePlayer) {
    // The kind is set before any frame runs, because the trigger reads it when it starts.
    auto mine = [&] {
        engine::SceneObject* o = engine::SceneObject::Create("mine");
        o->AddComponent<TutoTrigger>()->tType = TutoTrigger::TutoType::GuideMine;
        return o;
    };
    engine::SceneObject* fresh = mine();
    Frames(1);
    EXPECT_TRUE(fresh->ActiveSelf());
    fresh->GetComponent<TutoTrigger>()->ClearTuto();
    EXPECT_TRUE(User().EventCheck().tutoMine);
    // A new trigger, as on a later visit: it finds the saved mark when it starts and hides itself.
    // The first one had to start before the mark was set.
    engine::SceneObject* later = mine();
    Frames(1);
    EXPECT_FALSE(later->ActiveSelf());
}

TEST_F(TutoTriggerTest, TriggerKindsSetUpTheirCheckAndTheTargetWaitsForItsGuide) {
    engine::SceneObject* holder = engine::SceneObject::Create("target");
    auto* trigger = holder->AddComponent<TutoTrigger>();
    trigger->tType = TutoTrigger::TutoType::GuideTarget;
    auto* helper = holder->AddComponent<TutoHelper>();
    engine::SceneObject* spawnerObject = engine::SceneObject::Create("spawner");
    auto* spawner = spawnerObject->AddComponent<Spawner>();
    helper->guideSpawner = spawner;
    engine::SceneObject* cover = engine::SceneObject::Create("cover");
    cover->SetPosition({1.0f, 2.0f, 3.0f});
    helper->guideCover = cover;
    engine::SceneObject* effect = engine::SceneObject::Create("upEffect");
    effect->SetActive(false);
    helper->upEffect = effect;
    engine::SceneObject* item = engine::SceneObject::Create("item");
    auto* itemTrigger = item->AddComponent<TutoTrigger>();
    itemTrigger->tType = TutoTrigger::TutoType::GuideUseItem;
    // The frame runs the starts of both objects. Afterwards the triggers check for collisions and
    // the helper's spawner is held back as a late spawn.
    Frames(1);
    EXPECT_TRUE(trigger->isCheckCollision && itemTrigger->isCheckCollision);
    EXPECT_TRUE(spawner->isLateSpawn);
    // The spawner's own start made no base from the empty test data; give it one.
    engine::SceneObject* base = engine::SceneObject::Create("base", spawnerObject);
    base->SetActive(false);
    spawner->baseObject = base;

    // The helper waits for its own guide: another number leaves the cover in place.
    helper->SetAction(static_cast<int32_t>(TutoTrigger::TutoType::GuidePot));
    EXPECT_TRUE(cover->ActiveSelf());
    helper->SetAction(static_cast<int32_t>(TutoTrigger::TutoType::GuideTarget));
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_TRUE(base->ActiveSelf());
    // Its own guide removes the cover, shows the base and ends the holding back, all in one call.
    EXPECT_FALSE(spawner->isLateSpawn);
    engine::SceneObject* copy = engine::World::Current()->Find("upEffect");
    ASSERT_NE(copy, nullptr);
    // The effect appears half a unit above the cover, 2 + 0.5 = 2.5. The template was never moved,
    // so this place also proves that a copy was found.
    EXPECT_EQ(copy->Position(), glm::vec3(1.0f, 2.5f, 3.0f));
    EXPECT_FLOAT_EQ(copy->LocalScale().x, 2.0f);
}

TEST_F(TutoTriggerTest, RunningATriggerWithoutAnActionIsLoggedAndHarmless) {
    engine::LogCapture log;
    engine::SceneObject* holder = engine::SceneObject::Create("gimmick");
    auto* trigger = holder->AddComponent<TutoTrigger>();
    engine::SceneObject* guide = engine::SceneObject::Create("guide");
    trigger->guideObj = guide;
    // No action is set yet. The call must only warn, naming the object so that it can be found in
    // the scene.
    trigger->RunTuto();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"gimmick\" has no action to run"));
    int runs = 0;
    trigger->tAction = [&runs] { ++runs; };
    trigger->RunTuto();
    // Exactly one run: the earlier call without an action was dropped, not kept for later.
    EXPECT_EQ(runs, 1);
    trigger->HideGuide();
    EXPECT_FALSE(guide->ActiveSelf());
}

}  // namespace
}  // namespace uitest
