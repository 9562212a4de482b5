// Looping object motions, their countdowns and the shatter swap; the screen-edge
// finder; route lines; the resource bar.
#include <cmath>

#include "core/TimeManager.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "skills/ExplodeShatter.h"
#include "skills/SkillTypes.h"
#include "tests/ui/UiFixture.h"
#include "ui/BarControl.h"
#include "ui/DrawUILine.h"
#include "ui/FinderTool.h"
#include "ui/FractureControl.h"

namespace uitest {
namespace {

// Motions are built ready to run by MakeMotion and then stepped with a fixed frame time, so
// positions, scales and texts can be worked out by hand.
class LoopMotionsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterSkillTypes();
        // Expected values below count on this step: 20 frames make a second.
        host->SetFrameDelta(0.05f);
    }
    void TearDown() override {
        // The time scale outlives a test. Left at 0 by the pause test, it would freeze the tests
        // that run after it.
        engine::Time::SetTimeScale(1.0f);
        UiFixture::TearDown();
    }

    FractureControl* MakeMotion(FractureControl::LoopAction action, FractureControl::RotPole pole) {
        engine::SceneObject* object = engine::SceneObject::Create("arrow", canvas);
        // The place and the scale of 2 differ from the defaults on purpose, so that a motion which
        // forgets its starting values and works from 0 or 1 is caught.
        object->SetLocalPosition({10.0f, 20.0f, 0.0f});
        object->SetLocalScale(glm::vec3(2.0f));
        // Inactive until the fields are in, as a scene object wakes with its fields read.
        object->SetActive(false);
        auto* motion = object->AddComponent<FractureControl>();
        motion->loopAction = action;
        motion->rPole = pole;
        object->SetActive(true);
        return motion;
    }
};

// Two equal pulses differ only in when they are shown. The one shown before the pause stops with
// the game time; the one shown again during the pause takes the device tick as its step and goes
// on.
TEST_F(LoopMotionsTest, PausedPulseRunsOnTheDeviceTickOnlyWhenShownDuringThePause) {
    FractureControl* before = MakeMotion(FractureControl::LoopAction::Updown, FractureControl::RotPole::Z);
    FractureControl* during = MakeMotion(FractureControl::LoopAction::Updown, FractureControl::RotPole::Z);
    before->ShowObject(true);
    Frames(1);
    // Hidden before the pause, so that showing it afterwards happens while the time scale is
    // already 0.
    during->ShowObject(false);
    engine::Time::SetTimeScale(0.0f);
    during->ShowObject(true);
    EXPECT_FLOAT_EQ(during->fixedDeltaTime, TimeManager::DeviceTickFallback);
    Frames(1);
    const glm::vec3 stood = before->Owner()->LocalScale();
    const float pulsed = during->pumpTimer;
    Frames(3);
    EXPECT_EQ(before->Owner()->LocalScale(), stood);
    // The phase grows by 15 times the device tick in each frame, and three frames have run since
    // it was noted.
    EXPECT_FLOAT_EQ(during->pumpTimer, pulsed + 3 * 15.0f * TimeManager::DeviceTickFallback);
    // The pulse swings by a tenth around the starting scale, here between 1.8 and 2.2.
    EXPECT_FLOAT_EQ(during->Owner()->LocalScale().x, 2.0f * (1.0f + std::sin(during->pumpTimer) * 0.1f));
    // The bob goes by scaled time: it stands still during the pause.
    EXPECT_EQ(during->Owner()->LocalPosition(), glm::vec3(10.0f, 20.0f, 0.0f));
}

// The pole chooses the axis and the reach: Y bobs up and down by 0.2, X sideways by 0.3, and Z
// does not move.
TEST_F(LoopMotionsTest, BobTurnsBackAtItsBounds) {
    struct Case {
        FractureControl::RotPole pole;
        int axis;
        float bound;
    };
    for (const Case& c : {Case{FractureControl::RotPole::Y, 1, 0.2f}, Case{FractureControl::RotPole::X, 0, 0.3f},
                          Case{FractureControl::RotPole::Z, 0, 0.0f}}) {
        FractureControl* motion = MakeMotion(FractureControl::LoopAction::Updown, c.pole);
        const glm::vec3 centre = motion->Owner()->LocalPosition();
        float low = 0.0f, high = 0.0f;
        // At 0.05 a frame, a full swing on X takes 7 frames out and 14 back to the other side, so
        // 60 frames reach both bounds for each pole.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const float at = motion->Owner()->LocalPosition()[c.axis] - centre[c.axis];
            low = std::min(low, at);
            high = std::max(high, at);
        }
        // It turns on the first frame beyond the bound, one step past it.
        const float reach = c.bound == 0.0f ? 0.0f : c.bound + 0.05f;
        EXPECT_NEAR(low, -reach, 1e-4f) << c.axis;
        EXPECT_NEAR(high, reach, 1e-4f) << c.axis;
        motion->Owner()->SetActive(false);
    }
}

// Two short frames and one four times as long still give 3 * 10 = 30 degrees. The angle is a step
// per frame, not a speed.
TEST_F(LoopMotionsTest, SpinTurnsByItsAngleEachFrameWhateverTheFrameTime) {
    FractureControl* spin = MakeMotion(FractureControl::LoopAction::Rotation, FractureControl::RotPole::Z);
    spin->rotAngle = 10.0f;
    Frames(2);
    host->SetFrameDelta(0.2f);
    Frames(1);
    EXPECT_NEAR(spin->Owner()->LocalEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(LoopMotionsTest, SizeFixScalesThePulseBase) {
    FractureControl* motion = MakeMotion(FractureControl::LoopAction::Updown, FractureControl::RotPole::Z);
    // The base size is the scale of 2 taken when the object woke, and the fix multiplies it to 3.
    motion->SetOriginSizeFix(1.5f);
    EXPECT_EQ(motion->oriSize, glm::vec3(3.0f));
}

// The bullet is replaced by a copy of its shatter object. The explode and motion kinds remove
// their copy after the delay, while the change kind keeps it and lets the replacement child settle
// to its normal size.
TEST_F(LoopMotionsTest, ShatterSwapPlaysTheCopysReaction) {
    struct Case {
        ExplodeShatter::ReactionType type;
        bool copyStays;
    };
    for (const Case& c : {Case{ExplodeShatter::ReactionType::Explode, false},
                          Case{ExplodeShatter::ReactionType::Motion, false},
                          Case{ExplodeShatter::ReactionType::Change, true}}) {
        engine::SceneObject* shattered = engine::SceneObject::Create("shattered");
        auto* reaction = shattered->AddComponent<ExplodeShatter>();
        reaction->rType = c.type;
        reaction->destroyDelay = 0.5f;
        reaction->changeObj = engine::SceneObject::Create("replacement", shattered);
        // The template is inactive except around the spawn. It is switched on just before, so that
        // the copy comes out active, and off again after, so that the search below finds the copy
        // alone.
        shattered->SetActive(false);
        FractureControl* bullet = MakeMotion(FractureControl::LoopAction::None, FractureControl::RotPole::Y);
        bullet->Owner()->SetPosition({4.0f, 5.0f, 6.0f});
        bullet->fracturedObject = shattered;
        shattered->SetActive(true);
        // A reference that turns false once its object is destroyed, which is how the end of the
        // bullet is seen without touching freed memory.
        engine::Ref<engine::SceneObject> own = bullet->Owner();
        bullet->SpawnFracturedObject();
        shattered->SetActive(false);
        Frames(1);
        EXPECT_FALSE(own);
        std::vector<ExplodeShatter*> copies = engine::FindObjectsOfType<ExplodeShatter>();
        ASSERT_EQ(copies.size(), 1u);
        engine::Ref<engine::SceneObject> copy = copies[0]->Owner();
        EXPECT_EQ(copy->Position(), glm::vec3(4.0f, 5.0f, 6.0f));
        // One frame after the swap the replacement is still clearly larger than normal. The check
        // after the delay finds it back at exactly 1.
        if (c.type == ExplodeShatter::ReactionType::Change) {
            EXPECT_GT(copy->Child(0)->LocalScale().x, 1.2f);
        }
        // Twelve frames make 0.6 seconds, just beyond the delay of 0.5.
        Frames(12);
        EXPECT_EQ(static_cast<bool>(copy), c.copyStays);
        if (copy) {
            EXPECT_EQ(copy->Child(0)->LocalScale(), glm::vec3(1.0f));
            // The copy that stays is removed at once, because each case counts on finding exactly
            // one.
            engine::DestroyNow(copy.Get());
        }
        engine::DestroyNow(shattered);
    }
}

// The time left is given in seconds, and the state chooses the label in front. When state 2 runs
// out, the countdown goes on under the label of state 1 with a new time; when state 1 runs out, it
// stops with a text of its own.
TEST_F(LoopMotionsTest, StageCountdownTexts) {
    struct Case {
        int32_t state;
        int32_t vital;
        int seconds;
        std::string text;
        bool running;
    };
    // After one second 90 reads 1:29 and 3662 reads 1:01:01. From 3601 exactly 3600 are left,
    // shown as 60:00, so the form with hours starts only above one hour. State 2 with 2 seconds
    // passes to 4:00, still running.
    const Case cases[] = {
        {1, 90, 1, Label(1011204) + "  1:29", true},
        {2, 3662, 1, Label(1011206) + "  1:01:01", true},
        {2, 3601, 1, Label(1011206) + "  60:00", true},
        {2, 2, 2, Label(1011204) + "  4:00", true},
        {1, 2, 2, Label(1011205), false},
    };
    for (const Case& c : cases) {
        FractureControl* motion = MakeMotion(FractureControl::LoopAction::None, FractureControl::RotPole::Y);
        motion->vitalT = engine::SceneObject::Create("vitalT", motion->Owner())->AddComponent<engine::Text>();
        motion->vitalT->Owner()->SetActive(false);
        motion->ResetVital(c.state, c.vital);
        EXPECT_TRUE(motion->vitalT->Owner()->ActiveSelf());
        // The extra hundredth carries the run past the last whole second, so rounding in the frame
        // times cannot leave the text one tick behind.
        host->RunSeconds(static_cast<float>(c.seconds) + 0.01f);
        EXPECT_EQ(motion->vitalT->text, c.text) << c.vital;
        EXPECT_EQ(motion->isVital, c.running) << c.vital;
        motion->CancleRemainTime();
        EXPECT_FALSE(motion->vitalT->Owner()->ActiveSelf());
    }
}

// The marker stands at the screen edge in the direction of a target out of view, with its guide
// turned that way. For a target in view it is moved off the screen, not switched off.
TEST_F(LoopMotionsTest, FinderClampsToTheEdgeAndHidesWhileTheTargetIsOnScreen) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) camera = fader->Owner()->AddComponent<engine::Camera>();
    camera->Owner()->SetPosition(glm::vec3(0.0f));
    camera->Owner()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::SceneObject* target = engine::SceneObject::Create("target");
    engine::SceneObject* marker = engine::SceneObject::Create("finder", canvas);
    marker->AddComponent<engine::RectTransform>()->size = {100.0f, 100.0f};
    auto* finder = marker->AddComponent<FinderTool>();
    finder->finderImg = marker->AddComponent<engine::Image>();
    finder->guide = engine::SceneObject::Create("guide", marker);
    marker->SetActive(false);
    Frames(1);  // the game sets its screen size (720 x 1280) at its first frame
    // Must follow the frame above, since the bounds are taken from the screen size at this call.
    finder->InitFinder(target, 0.0f, FinderTool::FinderImage::Quest, false);
    EXPECT_TRUE(marker->ActiveSelf());
    // Half the marker's size of 100 is kept free at each edge, so it stays fully visible: 720 - 50
    // = 670 across and 1280 - 50 = 1230 up.
    EXPECT_FLOAT_EQ(finder->safeSize, 50.0f);
    EXPECT_FLOAT_EQ(finder->boundaryX, 670.0f);
    EXPECT_FLOAT_EQ(finder->boundaryY, 1230.0f);
    finder->SetIsOutGuide();

    struct Case {
        glm::vec3 at;
        bool out;
        glm::vec2 marker;
        float angle;
    };
    // In view, the marker waits one screen width to the left, at -720. Targets far to the right,
    // above and to the left put it at the middle of that edge, with the guide at 0, 90 and 180
    // degrees.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, false, {-720.0f, 0.0f}, 0.0f},
        {{100.0f, 0.0f, 10.0f}, true, {670.0f, 640.0f}, 0.0f},
        {{0.0f, 100.0f, 10.0f}, true, {360.0f, 1230.0f}, 90.0f},
        {{-100.0f, 0.0f, 10.0f}, true, {50.0f, 640.0f}, 180.0f},
    };
    for (const Case& c : cases) {
        target->SetPosition(c.at);
        Frames(1);
        EXPECT_EQ(finder->isOut, c.out) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(marker->Position().x, c.marker.x, 1e-2f);
        EXPECT_NEAR(marker->Position().y, c.marker.y, 1e-2f);
        // The engine may report an angle as negative, so it is brought into 0 to 360 first. With
        // the target in view the angle means nothing and is not checked.
        if (c.out) EXPECT_NEAR(std::fmod(finder->guide->EulerAngles().z + 360.0f, 360.0f), c.angle, 1e-2f);
    }
}

class DrawUILineTest : public LoopMotionsTest {
protected:
    // The pattern's children are the route points, 100 apart along x at height 50, so the end and
    // the length of each piece can be read from its index.
    DrawUILine* MakeRoute(int points) {
        engine::SceneObject* object = engine::SceneObject::Create("lines", canvas);
        auto* route = object->AddComponent<DrawUILine>();
        engine::SceneObject* piece = engine::SceneObject::Create("linePiece");
        piece->AddComponent<engine::RectTransform>();
        piece->AddComponent<engine::Image>();
        piece->AddComponent<LineBetweenObjects>();
        route->linePiece = piece;
        engine::SceneObject* pattern = engine::SceneObject::Create("pattern", canvas);
        for (int i = 0; i < points; ++i) {
            engine::SceneObject::Create("p" + std::to_string(i), pattern)
                ->SetPosition({100.0f * static_cast<float>(i), 50.0f, 0.0f});
        }
        route->patterns.emplace_back(pattern);
        return route;
    }
    static int Shown(const DrawUILine& route) {
        int shown = 0;
        // Pieces come from a pool and unused ones are only switched off, so the active ones are
        // counted and empty entries passed over.
        for (const auto& line : route.lines) shown += line && line->Owner()->ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(DrawUILineTest, PointsMakeOnePieceFewer) {
    DrawUILine* route = MakeRoute(6);
    struct Case {
        int max;
        int pieces;
    };
    // The lengths go up and down on purpose. After the route of 5 points, the one of 2 must hide
    // the three pieces it no longer needs, while the pool stays at 50.
    for (const Case& c : {Case{1, 0}, Case{5, 4}, Case{2, 1}, Case{6, 5}}) {
        const std::vector<glm::vec3> points = route->DrawLineSet(0, c.max);
        EXPECT_EQ(route->lines.size(), 50u);
        EXPECT_EQ(Shown(*route), c.pieces) << c.max;
        ASSERT_EQ(points.size(), static_cast<size_t>(c.max));
        EXPECT_EQ(points.back(), glm::vec3(100.0f * static_cast<float>(c.max - 1), 50.0f, 0.0f));
    }
    // The last route drawn had 6 points. Its first piece joins 0 and 100 on x, so its middle is at
    // 50 and it is 100 long.
    const LineBetweenObjects& first = *route->lines[0];
    EXPECT_EQ(first.Owner()->LocalPosition(), glm::vec3(50.0f, 50.0f, 0.0f));
    EXPECT_EQ(first.rectTransform->size, glm::vec2(100.0f, 4.0f));
}

// A route longer than its pattern draws the pieces it has points for, and a pattern index that
// does not exist gives only zero points. In both cases the returned list keeps the length asked
// for, and one error is logged.
TEST_F(DrawUILineTest, RoutesBeyondTheirPatternAreCutAndLogged) {
    DrawUILine* route = MakeRoute(3);
    engine::LogCapture capture;
    const std::vector<glm::vec3> points = route->DrawLineSet(0, 5);
    EXPECT_EQ(Shown(*route), 2);
    EXPECT_EQ(points.size(), 5u);
    EXPECT_TRUE(route->DrawLineSet(4, 2) == std::vector<glm::vec3>(2, glm::vec3(0.0f)));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

// The ends are sorted by x before the angle is taken, which keeps it between -90 and 90. From (10,
// 0) to (0, 10) the ends are swapped and the piece lies at -45 degrees, not 135.
TEST_F(DrawUILineTest, PieceLiesBetweenItsPointsOrderedByX) {
    struct Case {
        glm::vec3 one, two;
        glm::vec3 middle;
        float length, angle;
    };
    const Case cases[] = {
        {{5, 0, 0}, {5, 10, 0}, {5, 5, 0}, 10.0f, 90.0f},
        {{10, 0, 0}, {0, 10, 0}, {5, 5, 0}, std::sqrt(200.0f), -45.0f},
        {{0, 0, 0}, {8, 6, 0}, {4, 3, 0}, 10.0f, 36.8699f},
    };
    engine::SceneObject* object = engine::SceneObject::Create("piece", canvas);
    object->AddComponent<engine::RectTransform>();
    auto* piece = object->AddComponent<LineBetweenObjects>();
    for (const Case& c : cases) {
        piece->SetLocation(c.one, c.two, 3.0f);
        EXPECT_LE(piece->object1.x, piece->object2.x);
        EXPECT_EQ(object->LocalPosition(), c.middle);
        EXPECT_FLOAT_EQ(piece->rectTransform->size.x, c.length);
        EXPECT_FLOAT_EQ(piece->rectTransform->size.y, 3.0f);
        float z = object->LocalEulerAngles().z;
        // The engine may give -45 degrees as 315, so angles above 180 are turned back to their
        // negative form.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_NEAR(z, c.angle, 1e-3f);
    }
}

TEST_F(LoopMotionsTest, BarCountsUpAndPulsesWhenFull) {
    engine::SceneObject* object = engine::SceneObject::Create("bar", canvas);
    auto* bar = object->AddComponent<BarControl>();
    engine::SceneObject* front = engine::SceneObject::Create("barFront", object);
    // The height of 0.5 is there to show that filling the bar changes the width only.
    front->SetLocalScale({1.0f, 0.5f, 1.0f});
    bar->barFront = front->AddComponent<engine::Image>();
    bar->barOverT = engine::SceneObject::Create("barOverT", object)->AddComponent<engine::Text>();
    bar->barButton = engine::SceneObject::Create("barButton", object);
    auto* pulse = bar->barButton->AddComponent<FractureControl>();
    pulse->loopAction = FractureControl::LoopAction::Updown;
    bar->curCap = 10;
    // The count runs from the previous amount to the current one. Both are 5 at first, so the bar
    // stands still at half its capacity and the button does not pulse.
    bar->preVege = 5;
    bar->curVege = 5;
    Frames(1);
    EXPECT_EQ(bar->barOverT->text, "5/10");
    EXPECT_FALSE(pulse->IsEnabled());
    EXPECT_EQ(bar->barButton->LocalScale(), glm::vec3(1.0f));
    bar->curVege = 10;
    // The count is spread over one second from here, going from 5 to 10.
    bar->timer = 1.0f;
    bar->isRun = true;
    Frames(10);  // half a second
    // Halfway the amount is 7.5. The text drops the fraction and shows 7, while the width uses the
    // full value, 0.75 of the capacity.
    EXPECT_EQ(bar->barOverT->text, "7/10");
    EXPECT_FLOAT_EQ(front->LocalScale().y, 0.5f);
    EXPECT_NEAR(front->LocalScale().x, 0.75f, 1e-4f);
    EXPECT_FALSE(pulse->IsEnabled());
    // With these frames 1.05 seconds have passed, so the count has ended at the capacity. Only now
    // does the button start to pulse.
    Frames(11);
    EXPECT_FALSE(bar->isRun);
    EXPECT_EQ(bar->barOverT->text, "10/10");
    EXPECT_FLOAT_EQ(front->LocalScale().x, 1.0f);
    EXPECT_TRUE(pulse->IsEnabled());
}

}  // namespace
}  // namespace uitest
