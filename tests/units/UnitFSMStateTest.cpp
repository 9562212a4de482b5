/*
 * Tests how a unit changes state and how it takes hold of its parts. Requests go through
 * ChangeState, which follows a transition table and may refuse; stateHandler->SetState bypasses
 * that table, so tests use it to put a unit into a chosen state first. Results are read back as
 * the state id, currentAni, the timers and the captured log. The later tests start from the parts
 * fixture's complete unit and call LoadStatus before the frame or state change they examine.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "skills/CircleProjection.h"
#include "stage/GameManager.h"
#include "tests/units/UnitPartsFixture.h"
#include "units/UnitAni.h"
#include "units/UnitFSM.h"

namespace {

using State = UnitFSM::State;
using Input = UnitFSM::Input;

// State and Input ids both run from 0 to 9, and an accepted input leads to the state with the same
// number. That is why one constant bounds both loops and both tables.
constexpr int kStates = 10;
// Lies outside the values in the enter table (0 to 7), so finding it still in currentAni proves
// that no enter ran.
constexpr int kNoAnimation = 99;

// The animation each state's enter sets.
constexpr std::array<int, kStates> kEnterAnimation{0, 1, 0, 2, 3, 0, 7, 6, 4, 0};

// Accepted inputs by state, one character per input 0..9: x accepted, . refused.
constexpr std::array<const char*, kStates> kAccepted{
    "xxx.x...x.",  // Idle
    "xxx.x...x.",  // Move
    "xxx.....x.",  // Knockback
    "xxx.x...x.",  // Attack
    "xxxx....x.",  // AttackWait
    "xx........",  // Stun
    "xx........",  // Freeze
    "xxx.x...x.",  // Skill
    "x.........",  // Dead
    "..........",  // NoState
};

// Works on units that carry nothing but a UnitFSM; a test that needs an animator or a model adds
// it itself.
class UnitFSMStateTest : public ::testing::Test {
protected:
    // The table test provokes a warning for 66 of its 100 pairs. They are counted through the
    // capture, so printing them would just bury real failures.
    void SetUp() override { engine::Log::SetStderr(false); }

    UnitFSM* MakeUnit() {
        engine::SceneObject* o = engine::CreateObject("Unit");
        return o->AddComponent<UnitFSM>();
    }
    static int Current(const UnitFSM& u) { return u.stateHandler->GetCurrentStateId(); }

    engine::Host host;
    engine::LogCapture log;
};

// The attack timer counts up towards attackDelay, so a start value of 10 leaves no wait for delays
// up to 10.
TEST_F(UnitFSMStateTest, CreatedInIdleWithTheFirstAttackFree) {
    UnitFSM* u = MakeUnit();
    EXPECT_EQ(Current(*u), static_cast<int>(State::Idle));
    EXPECT_TRUE(u->isCompleteAttack);
    EXPECT_EQ(u->attackTimer, 10.0f);
}

// Walks through the 100 state and input pairs with a new unit for each, so nothing carries over
// from the pair before. Example: state 4 with input 3 is accepted and gives state 3 and animation
// 2; state 0 with input 3 is refused, stays in 0, keeps 99 and logs one warning.
TEST_F(UnitFSMStateTest, RequestedTransitionsFollowTheTable) {
    for (int from = 0; from < kStates; ++from) {
        for (int input = 0; input < kStates; ++input) {
            UnitFSM* u = MakeUnit();
            // The start state has to be forced: no row accepts inputs 5, 6, 7 or 9, so those
            // states can't be reached by request.
            u->stateHandler->SetState(from);
            // The forced enter has just set an animation. The marker and the cleared log must come
            // after it, so that what is measured belongs to the request alone.
            u->currentAni = kNoAnimation;
            log.Clear();
            u->ChangeState(static_cast<Input>(input));
            const bool accepted = kAccepted[from][input] == 'x';
            const std::string where = "state " + std::to_string(from) + " input " + std::to_string(input);
            EXPECT_EQ(Current(*u), accepted ? input : from) << where;
            // A request into the same state runs no callback; a refused one runs none either.
            const int animation = accepted && input != from ? kEnterAnimation[input] : kNoAnimation;
            EXPECT_EQ(u->currentAni, animation) << where;
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), accepted ? 0 : 1) << where;
        }
    }
}

// Unlike a request, a forced state runs its enter even if the unit is already there. The first
// SetState gets the unit into the state, and the second must overwrite the marker.
TEST_F(UnitFSMStateTest, ForcedStatesRunTheirEnterEvenWhenCurrent) {
    for (int state = 0; state < kStates; ++state) {
        UnitFSM* u = MakeUnit();
        u->stateHandler->SetState(state);
        u->currentAni = kNoAnimation;
        u->stateHandler->SetState(state);
        EXPECT_EQ(u->currentAni, kEnterAnimation[state]) << state;
    }
    // Out of NoState only by force.
    UnitFSM* u = MakeUnit();
    u->stateHandler->SetState(static_cast<int>(State::NoState));
    u->stateHandler->SetState(static_cast<int>(State::Idle));
    EXPECT_EQ(Current(*u), static_cast<int>(State::Idle));
}

TEST_F(UnitFSMStateTest, AttackEnterStartsAFreshAttack) {
    UnitFSM* u = MakeUnit();
    // Seeded with a nonzero value so that the reset by the Attack enter is visible.
    u->completeTimer = 3.0f;
    u->stateHandler->SetState(static_cast<int>(State::Attack));
    EXPECT_EQ(u->completeTimer, 0.0f);
    EXPECT_FALSE(u->isCompleteAttack);
    EXPECT_TRUE(u->CheckStateAttack());
    // Attack accepts the death input, but Dead accepts nothing except input 0, so the move request
    // below is refused.
    u->ChangeState(Input::StartDead);
    EXPECT_TRUE(u->CheckStateDead());
    // A target chosen by a late callback cannot move a dead unit.
    u->ChangeStateMove();
    EXPECT_TRUE(u->CheckStateDead());
    EXPECT_FALSE(u->CheckStateMove());
}

// Freeze sets the animator speed to 0 instead of picking a clip: the clips are numbered 0 to 6,
// while its animation number is 7. The next animation change has to set the speed back to 1, or
// the unit would stay frozen in its new state.
TEST_F(UnitFSMStateTest, FreezeStopsTheAnimatorAndTheNextAnimationRestoresIt) {
    UnitFSM* u = MakeUnit();
    engine::SceneObject* model = engine::CreateObject("Model", u->Owner());
    auto* animator = model->AddComponent<engine::Animator>();
    for (int v = 0; v < 7; ++v) animator->clips.push_back({"clip" + std::to_string(v), 1.0f, true, v, {}});
    u->myAni = model->AddComponent<UnitAni>();
    host.RunFrame();
    u->stateHandler->SetState(static_cast<int>(State::Freeze));
    EXPECT_EQ(animator->speed, 0.0f);
    EXPECT_EQ(u->currentAni, 7);
    u->ChangeState(Input::StartIdle);
    EXPECT_EQ(animator->speed, 1.0f);
    EXPECT_EQ(animator->GetInteger("aniName"), 0);
    // The flinch plays without becoming the animation to return to.
    u->ChangeAnimation(UnitAni::HIT);
    EXPECT_EQ(u->currentAni, 0);
    EXPECT_EQ(animator->GetInteger("aniName"), UnitAni::HIT);
}

TEST_F(UnitFSMStateTest, AttackTimerGrowsUntilTheDelay) {
    UnitFSM* u = MakeUnit();
    u->attackDelay = 1.0f;
    // A new unit starts at 10, so the timer is set back to 0 to watch it grow.
    u->attackTimer = 0.0f;
    host.SetFrameDelta(0.25f);
    host.RunFrames(3);
    EXPECT_FLOAT_EQ(u->attackTimer, 0.75f);
    // Ten more frames of 0.25 would bring the sum to 3.25; the timer stops at the delay of 1.0.
    host.RunFrames(10);
    EXPECT_FLOAT_EQ(u->attackTimer, 1.0f);
}

TEST(UnitFSMRecordsTest, ClearingAFlightZeroesIt) {
    UnitFSM::JumpParam flight{1.0f, 2.0f, 3.0f, 4.0f, {5.0f, 6.0f, 7.0f}};
    flight.Clear();
    EXPECT_EQ(flight.flightDuration, 0.0f);
    EXPECT_EQ(flight.targetPos, glm::vec3(0.0f));
}

}  // namespace


namespace {

class UnitFSMLoadTest : public unittest::UnitPartsFixture {};

// Starts with a null myParam, an unbound agent and playing foot dust, so the checks pass only if
// LoadStatus does the work.
TEST_F(UnitFSMLoadTest, LoadingBindsTheUnitsPartsAndTheFirstFrameFitsThem) {
    unittest::TestUnit u = MakeUnit({0, 0, 0}, 2.5f, 0.5f);
    auto* nav = u.object->AddComponent<engine::NavAgent>();
    engine::SceneObject* holder = u.info->circleProjection.Get();
    auto* range = engine::CreateObject("range", holder)->AddComponent<CircleProjection>();
    engine::SceneObject* blindObject = engine::CreateObject("blind", holder);
    auto* blind = blindObject->AddComponent<CircleProjection>();
    // The two circles are told apart by curType. The blind one is also inactive, so the lookup has
    // to find components on inactive objects.
    blind->curType = CircleProjection::Type::BlindRange;
    blindObject->SetActive(false);
    u.fsm->myParam = nullptr;
    // The two speeds differ on purpose: the agent takes its speed from the state machine's 2.5,
    // while the 0 in the stats decides that the dust stops.
    u.fsm->moveSpeed = 2.5f;
    u.stats->moveSpeed = 0.0f;
    u.effector->foot->Play();

    u.fsm->LoadStatus();
    EXPECT_EQ(u.fsm->myParam.Get(), u.stats);
    EXPECT_EQ(u.fsm->agent.Get(), nav);
    EXPECT_FLOAT_EQ(nav->speed, 2.5f);
    // A unit whose stats do not move keeps its foot dust still.
    EXPECT_EQ(u.fsm->dustEffect.Get(), u.effector->foot.Get());
    EXPECT_FALSE(u.effector->foot->IsPlaying());
    EXPECT_EQ(u.fsm->rangeCircle.Get(), range);
    EXPECT_EQ(u.fsm->blindCircle.Get(), blind);
    EXPECT_FALSE(u.fsm->isLobby);

    host->RunFrame();
    EXPECT_FLOAT_EQ(u.fsm->dmgPosOffset.y, 2.5f);
    EXPECT_EQ(u.fsm->huddleMask, static_cast<int32_t>(engine::LayerBit(engine::kWaterLayer)));
}

}  // namespace

namespace {

// Covers the extra work of the Idle enter: it enables the agent again and, in the lobby, draws a
// new wait.
TEST_F(UnitFSMLoadTest, ForcedIdleAgainEnablesTheAgentAndDrawsTheLobbyWait) {
    unittest::TestUnit u = MakeUnit();
    auto* nav = u.object->AddComponent<engine::NavAgent>();
    u.fsm->LoadStatus();
    host->RunFrame();
    engine::ScriptedRandom scripted;
    engine::Random::SetSource(&scripted);
    nav->SetEnabled(false);
    u.fsm->moveSpeed = 2.0f;
    u.fsm->isLobby = true;
    u.fsm->npcWaitTimer = -1.0f;
    // One value is queued for one expected draw; 0.5 yields a wait of 10.
    scripted.PushUnit(0.5f);
    // A request into the current state runs nothing; forcing it runs the enter again.
    u.fsm->ChangeState(UnitFSM::Input::StartIdle);
    EXPECT_FALSE(nav->IsEnabled());
    u.fsm->stateHandler->SetState(static_cast<int>(UnitFSM::State::Idle));
    EXPECT_TRUE(nav->IsEnabled());
    EXPECT_FLOAT_EQ(u.fsm->npcWaitTimer, 10.0f);
    // The user's avatar and a unit under a forced state draw nothing.
    u.fsm->npcWaitTimer = -1.0f;
    u.fsm->isUserAvata = true;
    u.fsm->stateHandler->SetState(static_cast<int>(UnitFSM::State::Idle));
    EXPECT_FLOAT_EQ(u.fsm->npcWaitTimer, -1.0f);
    EXPECT_EQ(scripted.PendingUnits(), 0u);
    // The scripted source is a local variable, so it must be uninstalled before it goes out of
    // scope, or later draws would use a dead object.
    engine::Random::SetSource(nullptr);
}

}  // namespace

namespace {

TEST_F(UnitFSMLoadTest, MonstersHeadForTheWorldManagersMainTarget) {
    engine::SceneObject* target = engine::CreateObject("Core");
    auto* world = engine::CreateObject("GameManager")->AddComponent<GameManager>();
    world->mainTarget = target;
    host->RunFrame();
    // The two units differ in uType alone. The companion must end up without a core although the
    // world manager offers one.
    for (UnitFSM::UnitType kind : {UnitFSM::UnitType::Monster, UnitFSM::UnitType::Companion}) {
        unittest::TestUnit u = MakeUnit();
        u.fsm->uType = kind;
        u.fsm->LoadStatus();
        const bool monster = kind == UnitFSM::UnitType::Monster;
        EXPECT_EQ(u.fsm->originCore.Get(), monster ? target : nullptr);
    }
    // The instance is static and outlives the test, so it is cleared to keep this manager out of
    // the tests that follow.
    GameManager::instance = nullptr;
}

}  // namespace
