/*
 * Feeds touches and mouse events to a ClickManager and checks what a tap, a drag or a pinch does
 * in battle and in the lobby. A touch-down sets the kind of hold, movement beyond a threshold
 * turns it into a drag that shifts the moving pointer, and the lift either ends the drag or acts
 * as a tap. The tests tell these paths apart by lastClick, the hold type and the pointer's
 * position. Loops that build several scenes destroy the world, the input object and the camera
 * after each pass, so the next one starts with a single set.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "garden/GridEditPanel.h"
#include "ui/BattleMessage.h"
#include "ui/SubMenuPanel.h"
#include "units/PlayerParams.h"
#include "tests/stage/InputFixture.h"

namespace stagetest {
namespace {

using engine::SceneObject;
using Use = ClickManager::UseType;
using Hold = ClickManager::HoldType;

class ClickManagerTest : public InputFixture {};

void ExpectNearXZ(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 0.02f);
    EXPECT_NEAR(got.z, want.z, 0.02f);
}

// Player units can be tapped in the lobby only, so their layer is missing from the battle mask.
// Portals and the no-raycast layer are left out of both, and drags look at the ground alone.
TEST_F(ClickManagerTest, StartSetsTheThresholdAndTheTapLayersByUseType) {
    struct Case {
        Use use;
        bool playerTappable;
    };
    for (const Case c : {Case{Use::Battle, false}, Case{Use::Lobby, true}}) {
        SCOPED_TRACE(static_cast<int>(c.use));
        ClickManager& input = MakeScene(c.use);
        EXPECT_FLOAT_EQ(input.minSwipeDist, 38.4f);
        EXPECT_EQ((input.layerMask & engine::LayerBit(engine::kPlayerLayer)) != 0, c.playerTappable);
        EXPECT_EQ(input.layerMask & engine::LayerBit(engine::kPortalLayer), 0u);
        EXPECT_EQ(input.layerMask & engine::LayerBit(engine::kNoRaycastLayer), 0u);
        EXPECT_EQ(input.dragMask, engine::LayerBit(engine::kGroundLayer));
        engine::DestroyNow(gm->Owner());
        engine::DestroyNow(input.Owner());
        engine::DestroyNow(camera);
    }
}

// The threshold is 38.4, so a move of 38 is still a tap and 39 is a drag. The lift clears the hold
// type and clickPos in both cases.
TEST_F(ClickManagerTest, ATouchIsATapUpToTheThresholdAndADragBeyondIt) {
    struct Case {
        float move;
        bool drag;
    };
    for (const Case c : {Case{38.0f, false}, Case{39.0f, true}}) {
        SCOPED_TRACE(c.move);
        ClickManager& input = MakeScene(Use::Battle);
        const glm::vec2 lift = kCentre + glm::vec2(c.move, 0);
        Down(kCentre);
        EXPECT_EQ(input.curHoldType, Hold::Ground);
        MoveTo(lift);
        EXPECT_EQ(input.useDrag, c.drag);
        Up();
        EXPECT_FALSE(input.useDrag);
        EXPECT_EQ(input.curHoldType, Hold::None);
        EXPECT_EQ(input.clickPos, glm::vec3(0.0f));
        if (c.drag) {
            // A drag ends without a tap.
            EXPECT_EQ(input.lastClick, glm::vec3(0.0f));
            EXPECT_LT(Pointer().x, 0.0f);
        } else {
            // The tap counts where the finger lifts, not where it went down, and a ground tap
            // leaves the pointer in place.
            ExpectNearXZ(input.lastClick, GroundAt(lift));
            EXPECT_EQ(Pointer(), glm::vec3(0, 100, 0));
        }
        engine::DestroyNow(gm->Owner());
        engine::DestroyNow(input.Owner());
        engine::DestroyNow(camera);
    }
}

// dragOffsetPos is the gap between the pointer and the touch-down point on the ground. Each new
// position is worked out from that fixed start, so a frame without movement adds nothing and the
// pointer stays at 5 - moved.
TEST_F(ClickManagerTest, DraggingRightMovesThePointerLeftByTheSameGroundDistance) {
    ClickManager& input = MakeScene(Use::Battle);
    gm->movingPointer->SetPosition({5, 100, 7});
    Down(kCentre);
    const glm::vec3 first = GroundAt(kCentre);
    ExpectNearXZ(input.firstTouchPos, first);
    ExpectNearXZ(input.dragOffsetPos, glm::vec3(5, 0, 7) - first);
    MoveTo(kCentre + glm::vec2(100, 0));
    const float moved = GroundAt(kCentre + glm::vec2(100, 0)).x - first.x;
    ASSERT_GT(moved, 1.0f);
    ExpectNearXZ(Pointer(), {5 - moved, 100, 7});
    EXPECT_NEAR(Pointer().y, 100.0f, 0.01f);
    // Held still beyond the threshold, the drag goes on from the same touch-down.
    host->RunFrame();
    ExpectNearXZ(Pointer(), {5 - moved, 100, 7});
    Up();
    ExpectNearXZ(Pointer(), {5 - moved, 100, 7});
}

// The pointer may step onto a surface slightly above the ground, such as 100.2, but not onto one
// at 101, and an Obstacle tag refuses it even at an accepted height. A refused target leaves the
// pointer where it was.
TEST_F(ClickManagerTest, AGroundDragRefusesTargetsOffTheGroundBandOrOnAnObstacle) {
    struct Case {
        const char* name;
        float top;
        const char* tag;
        bool accepted;
    };
    const Case cases[] = {
        {"raised platform", 101.0f, "Untagged", false},
        {"obstacle in the band", 100.2f, "Obstacle", false},
        {"step in the band", 100.2f, "Untagged", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickManager& input = MakeScene(Use::Battle);
        // The pointer travels opposite to the finger, so a finger shift of this length puts the
        // drag's target at -moved, where the box is placed.
        const float moved = GroundAt(kCentre + glm::vec2(100, 0)).x - GroundAt(kCentre).x;
        // The drag's target lies under this box.
        SceneObject* box = Box(c.name, {-moved, c.top - 0.5f, 0}, {2, 1, 2}, c.tag, engine::kDefaultLayer);
        Down(kCentre);
        MoveTo(kCentre + glm::vec2(100, 0));
        if (c.accepted) {
            ExpectNearXZ(Pointer(), {-moved, 0, 0});
            EXPECT_NEAR(Pointer().y, c.top, 0.01f);
        } else {
            EXPECT_EQ(Pointer(), glm::vec3(0, 100, 0));
        }
        Up();
        engine::DestroyNow(gm->Owner());
        engine::DestroyNow(input.Owner());
        engine::DestroyNow(camera);
        engine::DestroyNow(box);
    }
}

TEST_F(ClickManagerTest, ALiftInsideTheSkipTimeIsNotProcessedAtAll) {
    ClickManager& input = MakeScene(Use::Battle);
    Down(kCentre);
    ASSERT_EQ(input.curHoldType, Hold::Ground);
    // The skip time starts between touch-down and lift, so the lift goes unseen and the hold and
    // clickPos keep their touch-down values.
    input.SetSkipTime();
    Up();
    // Neither a tap nor the end of the hold.
    EXPECT_EQ(input.lastClick, glm::vec3(0.0f));
    EXPECT_EQ(input.curHoldType, Hold::Ground);
    EXPECT_NE(input.clickPos, glm::vec3(0.0f));
}

TEST_F(ClickManagerTest, ATouchOverTheUiIgnoresTheNextTouchesForAFifthOfASecond) {
    ClickManager& input = MakeScene(Use::Battle);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    SceneObject* button = SceneObject::Create("Button", canvas);
    button->SetPosition({100, 100, 0});
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Image>();

    Down({100, 100});
    EXPECT_FLOAT_EQ(input.skipTimer, 0.2f);
    EXPECT_EQ(input.curHoldType, Hold::None);
    Up();
    // A touch-down inside the skip time is ignored, so its drag never starts.
    Down(kCentre);
    EXPECT_EQ(input.curHoldType, Hold::None);
    // A move of 200 is far beyond the threshold, but a drag needs the hold from an accepted
    // touch-down, and there is none.
    MoveTo(kCentre + glm::vec2(200, 0));
    EXPECT_FALSE(input.useDrag);
    EXPECT_EQ(Pointer(), glm::vec3(0, 100, 0));
    Up();
    EXPECT_EQ(input.lastClick, glm::vec3(0.0f));

    // Twelve frames outlast the skip time, after which a tap on the ground is accepted again.
    host->RunFrames(12);
    Down(kCentre);
    Up();
    ExpectNearXZ(input.lastClick, GroundAt(kCentre));
}

// In the lobby the ray stops at the unit: the pointer rises to the top of the box at 101 + 1 =
// 102, and lastClick stays unset because the ground was not hit.
TEST_F(ClickManagerTest, ABattleTapCannotHitAPlayerUnitButALobbyTapCan) {
    for (const Use use : {Use::Battle, Use::Lobby}) {
        SCOPED_TRACE(static_cast<int>(use));
        ClickManager& input = MakeScene(use);
        SceneObject* unit = Box("plant", {0, 101, 0}, {2, 2, 2}, "Player", engine::kPlayerLayer);
        Down(kCentre);
        Up();
        if (use == Use::Battle) {
            // The ray passes through to the ground under the unit.
            ExpectNearXZ(input.lastClick, GroundAt(kCentre));
            EXPECT_FALSE(input.isEditUnit);
            EXPECT_EQ(Pointer(), glm::vec3(0, 100, 0));
        } else {
            EXPECT_EQ(input.lastClick, glm::vec3(0.0f));
            EXPECT_TRUE(input.isEditUnit);
            EXPECT_NEAR(Pointer().y, 102.0f, 0.01f);
        }
        engine::DestroyNow(gm->Owner());
        engine::DestroyNow(input.Owner());
        engine::DestroyNow(camera);
        engine::DestroyNow(unit);
    }
}

// editStep decides whether the unit is offered: with 2 the editor takes it as targetBody, with 3
// the same tap leaves targetBody empty. The tap in between lands beside the unit and hides the sub
// menu.
TEST_F(ClickManagerTest, ALobbyTapOnAPlantedUnitOffersItBackAndTheNextTapClosesTheSubMenuInfo) {
    MakeScene(Use::Lobby, GameManager::UseType::Lobby);
    UIManager& h = MakeHub();
    auto* editor = SceneObject::Create("GridEditPanel")->AddComponent<GridEditPanel>();
    h.gridPanel = editor;
    SceneObject* menu = SceneObject::Create("SubMenuPanel");
    h.subMenu = menu->AddComponent<SubMenuPanel>();
    SceneObject* unit = Box("plant", {0, 101, 0}, {2, 2, 2}, "Player", engine::kPlayerLayer);
    auto* params = unit->AddComponent<PlayerParams>();
    params->editStep = 2;

    Down(kCentre);
    Up();
    EXPECT_EQ(editor->targetBody.Get(), unit);
    EXPECT_TRUE(menu->ActiveSelf());
    Down(kCentre + glm::vec2(300, 0));
    Up();
    EXPECT_FALSE(menu->ActiveSelf());

    // A downed plant is not offered for taking back.
    editor->targetBody = nullptr;
    params->editStep = 3;
    Down(kCentre);
    Up();
    EXPECT_EQ(editor->targetBody.Get(), nullptr);
}

// The player's avatar and a visitor stand in the lobby, not in the garden.
TEST_F(ClickManagerTest, ALobbyGroundTapSendsTheAvatarAndATapOnAVisitorTalksInsteadOfOfferingItBack) {
    ClickManager& input = MakeScene(Use::Lobby, GameManager::UseType::Lobby);
    UIManager& h = MakeHub();
    auto* editor = SceneObject::Create("GridEditPanel")->AddComponent<GridEditPanel>();
    h.gridPanel = editor;
    FakeUnit& avatar = MakeUnit("avatar", "Player");
    avatar.Owner()->SetPosition({10, 100, 10});
    avatar.isUserAvata = true;
    gm->AddCharacter(1, avatar.Owner());

    const glm::vec2 spot = kCentre + glm::vec2(-300, 200);
    Down(spot);
    Up();
    ExpectNearXZ(input.lastClick, GroundAt(spot));
    EXPECT_EQ(avatar.curTargetPos, input.lastClick);

    SceneObject* visitor = Box("visitor", {0, 101, 0}, {2, 2, 2}, "Player", engine::kPlayerLayer);
    visitor->AddComponent<PlayerParams>();
    auto* talker = visitor->AddComponent<FakeUnit>();
    // The visitor has PlayerParams too, but its editStep is left unset here. The tap makes it the
    // avatar's curGmic and leaves it in NoState, and the editor gets nothing.
    Down(kCentre);
    Up();
    EXPECT_EQ(editor->targetBody.Get(), nullptr);
    EXPECT_EQ(avatar.curGmic.Get(), visitor);
    EXPECT_EQ(talker->stateHandler->GetCurrentStateId(), static_cast<int>(UnitFSM::State::NoState));
}

// Even a registered avatar gets no target in battle, though the tap is still recorded in
// lastClick.
TEST_F(ClickManagerTest, ABattleGroundTapSendsNoOne) {
    ClickManager& input = MakeScene(Use::Battle);
    FakeUnit& avatar = MakeUnit("avatar", "Player");
    avatar.isUserAvata = true;
    gm->AddCharacter(1, avatar.Owner());
    Down(kCentre);
    Up();
    ExpectNearXZ(input.lastClick, GroundAt(kCentre));
    EXPECT_EQ(avatar.curTargetPos, glm::vec3(0.0f));
}

// Level and rank are shown only when the play type is PlotStorm and isRushReady is set; one
// without the other is not enough. In each row the enemy takes the tap, so no ground point is
// recorded.
TEST_F(ClickManagerTest, AnEnemyTapShowsTheUnitOnlyInAReadyRaid) {
    struct Case {
        ZonePlayType play;
        bool ready;
        bool shown;
    };
    const Case cases[] = {{ZonePlayType::PlotStorm, true, true}, {ZonePlayType::PlotStorm, false, false},
                          {ZonePlayType::Adventure, true, false}};
    for (const Case& c : cases) {
        Data().SetCurrentPlayType(c.play);
        UIManager& ui = MakeHub();
        // The message is a child of the hub's object, so destroying that object at the end of the
        // pass removes both.
        SceneObject* message = SceneObject::Create("bMessage", ui.Owner());
        engine::Text* text = message->AddComponent<engine::Text>();
        ui.bMessage = message->AddComponent<BattleMessage>();
        ClickManager& input = MakeScene(Use::Battle);
        gm->isRushReady = c.ready;
        SceneObject* enemy = Box("enemy", {0, 101, 0}, {2, 2, 2}, "Enemy", engine::kEnemyPlayerLayer);
        auto* unit = enemy->AddComponent<PlayerParams>();
        unit->level = 7;
        unit->rank = 3;
        Down(kCentre);
        Up();
        EXPECT_EQ(text->text.find("Lv.7") != std::string::npos, c.shown) << text->text;
        EXPECT_EQ(text->text.find("Rank:3") != std::string::npos, c.shown) << text->text;
        EXPECT_EQ(input.lastClick, glm::vec3(0.0f));
        engine::DestroyNow(gm->Owner());
        engine::DestroyNow(input.Owner());
        engine::DestroyNow(camera);
        engine::DestroyNow(enemy);
        engine::DestroyNow(ui.Owner());
    }
}

// The lock is tried on a full drag, the guard on a plain tap. The lock is lifted before the guard
// is set, so the second half shows that the guard alone is enough.
TEST_F(ClickManagerTest, AClickLockOrAClickGuardStopsTapsAndDrags) {
    ClickManager& input = MakeScene(Use::Battle);
    input.SetClickLock(true);
    Down(kCentre);
    MoveTo(kCentre + glm::vec2(100, 0));
    Up();
    EXPECT_EQ(Pointer(), glm::vec3(0, 100, 0));
    EXPECT_EQ(input.lastClick, glm::vec3(0.0f));

    input.SetClickLock(false);
    input.SetClickGuard(true);
    Down(kCentre);
    EXPECT_EQ(input.curHoldType, Hold::None);
    Up();
    EXPECT_EQ(input.lastClick, glm::vec3(0.0f));
}

// Press, move and release each get a frame of their own, so the hold and the drag can be checked
// in between. The release ends the drag and leaves lastClick unset.
TEST_F(ClickManagerTest, TheMouseTapsAndDragsLikeATouch) {
    engine::Input::SetPlatform(engine::Platform::Desktop);
    ClickManager& input = MakeScene(Use::Battle);
    engine::Input::FeedMousePosition(kCentre);
    engine::Input::FeedMouseButton(0, true);
    host->RunFrame();
    EXPECT_EQ(input.curHoldType, Hold::Ground);
    engine::Input::FeedMousePosition(kCentre + glm::vec2(100, 0));
    host->RunFrame();
    EXPECT_TRUE(input.useDrag);
    EXPECT_LT(Pointer().x, -1.0f);
    engine::Input::FeedMouseButton(0, false);
    host->RunFrame();
    EXPECT_EQ(input.lastClick, glm::vec3(0.0f));

    // A press and a release inside one frame is a tap.
    engine::Input::FeedMousePosition(kCentre + glm::vec2(0, 200));
    // Both events are fed before a single frame runs, so the press must not be lost although the
    // button is already up by then.
    engine::Input::FeedMouseButton(0, true);
    engine::Input::FeedMouseButton(0, false);
    host->RunFrame();
    ExpectNearXZ(input.lastClick, GroundAt(kCentre + glm::vec2(0, 200)));
}

// pinchFov follows the change of the squared finger distance and is held between 10 and 20. The
// camera does not jump there but covers a twelfth of the gap in the frame: 60 - 50 / 12 is about
// 55.83.
TEST_F(ClickManagerTest, APinchZoomsBetweenItsClampsAndEasesTheCamera) {
    ClickManager& input = MakeScene(Use::Battle);
    engine::Camera* cam = engine::Camera::Main();
    engine::Input::FeedTouchDown(0, {500, 960});
    engine::Input::FeedTouchDown(1, {580, 960});
    host->RunFrame();
    // Went down this frame: nothing moved yet.
    EXPECT_FLOAT_EQ(input.pinchFov, 15.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);

    // Apart: zoom in, down to 10.
    engine::Input::FeedTouchMove(0, {300, 960});
    engine::Input::FeedTouchMove(1, {780, 960});
    host->RunFrame();
    // The distance grew from 80 to 480, and (230400 - 6400) * 0.01 = 2240 is far more than the
    // range, so the clamp decides. The squared distance is kept as the base for the next frame.
    EXPECT_FLOAT_EQ(input.pinchFov, 10.0f);
    EXPECT_FLOAT_EQ(input.oldPinchDist, 480.0f * 480.0f);
    EXPECT_NEAR(cam->fieldOfView, 60.0f + (10.0f - 60.0f) / 12.0f, 1e-4f);
    // A pinch never drags the pointer nor taps.
    EXPECT_EQ(Pointer(), glm::vec3(0, 100, 0));

    // Together: zoom out, up to 20.
    engine::Input::FeedTouchMove(0, {520, 960});
    engine::Input::FeedTouchMove(1, {560, 960});
    host->RunFrame();
    EXPECT_FLOAT_EQ(input.pinchFov, 20.0f);

    // A small step moves the field of view by a hundredth of the squared distance change.
    engine::Input::FeedTouchMove(1, {570, 960});
    host->RunFrame();
    // From 40 to 50 the squares differ by 900, so the value drops by 9 to 11, which is inside the
    // clamps.
    EXPECT_NEAR(input.pinchFov, 20.0f - (50.0f * 50.0f - 40.0f * 40.0f) * 0.01f, 1e-4f);
}

}  // namespace
}  // namespace stagetest
