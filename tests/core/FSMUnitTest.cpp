/*
 * Checks the battle unit's state machine together with the parts its states drive: effects,
 * animator and navigation agent. States are entered either by force through the state handler or
 * by an input that needs a transition. Most tests run one frame after building the unit, then move
 * time forward and read the state, the effects and the animator value. The tests with an agent
 * build the ground first, because the agent needs a navigation mesh to walk on.
 */
#include "core/FSMUnit.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavScene.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "tests/core/RootFixture.h"

namespace {

using S = FSMUnit::State;
using I = FSMUnit::Input;

class FSMUnitTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        // Steps of 0.02 seconds are fine enough for checks just before and just after a time
        // limit.
        host->SetFrameDelta(0.02f);
    }
    // A unit with its three effects and a model whose animator reads "aniName".
    FSMUnit* MakeUnit(bool withAgent) {
        engine::SceneObject* o = engine::SceneObject::Create("unit");
        o->SetPosition({-5, 0, 0});
        // Added before the unit, so the agent is already on the object when the unit component
        // arrives.
        if (withAgent) o->AddComponent<engine::NavAgent>();
        FSMUnit* unit = o->AddComponent<FSMUnit>();
        auto effect = [o](const char* name) {
            auto* fx = engine::SceneObject::Create(name, o)->AddComponent<engine::ParticleSystem>();
            // Off, so that an effect plays only when a state starts it.
            fx->playOnAwake = false;
            return fx;
        };
        unit->stunEff = effect("stun");
        unit->footstepEff = effect("footstep");
        unit->hitEffect = effect("hit");
        engine::SceneObject* model = engine::SceneObject::Create("model", o);
        // Kept in the fixture for Ani(), which therefore needs MakeUnit to have run first.
        animator = model->AddComponent<engine::Animator>();
        unit->myAni = model->AddComponent<UnitAni>();
        return unit;
    }
    // The box is one unit high and centred at -0.5, so its top lies at height 0. It reaches from
    // -20 to 20 on x and z, which covers the start at -5 and the targets at 5 and 15.
    void Ground() {
        engine::SceneObject* g = engine::SceneObject::Create("ground");
        g->SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
        g->AddComponent<engine::NavMeshArea>();
        ASSERT_TRUE(engine::NavScene::For(World()).BuildFromScenes());
    }
    static int Id(S s) { return static_cast<int>(s); }
    int Ani() const { return animator->GetInteger("aniName"); }

    engine::Animator* animator = nullptr;
};

// A case whose end state equals its start is an input that must be refused, such as StartStun from
// Idle or StartMove from Dead.
TEST_F(FSMUnitTest, InputsFollowTheTransitionsAndNothingLeadsIntoStun) {
    FSMUnit* unit = MakeUnit(false);
    host->RunFrame();
    struct Case {
        S from;
        I input;
        S to;
    };
    const Case cases[] = {
        {S::Idle, I::StartAttack, S::Attack},     {S::Idle, I::StartStun, S::Idle},
        {S::Move, I::StartAttackWait, S::Move},   {S::Attack, I::StartAttackWait, S::AttackWait},
        {S::AttackWait, I::StartDead, S::Dead},   {S::Dead, I::StartMove, S::Dead},
        {S::Dead, I::StartIdle, S::Idle},         {S::Freeze, I::StartMove, S::Freeze},
        {S::Skill, I::StartAttackWait, S::AttackWait}, {S::Stun, I::StartMove, S::Stun},
    };
    for (const Case& c : cases) {
        // Forcing the state needs no transition, so the cases do not depend on one another and
        // even Stun can be a starting point.
        unit->stateHandler.SetState(Id(c.from));
        unit->ChangeState(c.input);
        EXPECT_EQ(unit->stateHandler.GetCurrentStateId(), Id(c.to))
            << Id(c.from) << " + " << static_cast<int>(c.input);
    }
}

TEST_F(FSMUnitTest, StunPlaysItsEffectForFiveSecondsThenTheUnitIdles) {
    FSMUnit* unit = MakeUnit(false);
    host->RunFrame();
    unit->stateHandler.SetState(Id(S::Stun));
    EXPECT_TRUE(unit->stunEff->IsPlaying());
    // At 4.9 seconds the stun still holds; 0.2 more passes the limit of 5, which stops the effect
    // and sets the timer back to 0.
    host->RunSeconds(4.9f);
    EXPECT_EQ(unit->stateHandler.GetCurrentStateId(), Id(S::Stun));
    host->RunSeconds(0.2f);
    EXPECT_EQ(unit->stateHandler.GetCurrentStateId(), Id(S::Idle));
    EXPECT_FALSE(unit->stunEff->IsPlaying());
    EXPECT_EQ(unit->stunTimer, 0.0f);
}

TEST_F(FSMUnitTest, MoveWalksToTheTargetAndIdlesThere) {
    Ground();
    FSMUnit* unit = MakeUnit(true);
    host->RunFrame();
    EXPECT_EQ(unit->agent->speed, 1.0f);
    unit->agent->speed = 4.0f;
    // Both speeds are raised because the unit gives moveSpeed back to the agent after a hit, and
    // one comes about two seconds into the walk.
    unit->moveSpeed = 4.0f;
    unit->MoveTo({5, 0, 0});
    EXPECT_EQ(unit->stateHandler.GetCurrentStateId(), Id(S::Move));
    EXPECT_TRUE(unit->footstepEff->IsPlaying());
    EXPECT_EQ(Ani(), UnitAni::WALK);
    // Ten units at speed 4 take about 2.5 seconds, or 125 frames; 400 frames leave room for
    // turning, braking and a hit on the way.
    ASSERT_TRUE(host->RunUntil([&] { return unit->stateHandler.GetCurrentStateId() == Id(S::Idle); }, 400));
    EXPECT_LT(glm::distance(unit->Owner()->Position(), glm::vec3(5, 0, 0)), 1.0f);
    EXPECT_FALSE(unit->footstepEff->IsPlaying());
    EXPECT_FALSE(unit->agent->HasPath());
    EXPECT_EQ(Ani(), UnitAni::IDLE);
}

TEST_F(FSMUnitTest, MoveWhileStunnedOrDeadChangesNothing) {
    FSMUnit* unit = MakeUnit(false);
    host->RunFrame();
    for (S state : {S::Stun, S::Dead}) {
        unit->stateHandler.SetState(Id(state));
        unit->MoveTo({3, 0, 3});
        EXPECT_EQ(unit->stateHandler.GetCurrentStateId(), Id(state));
        // The refused move does not store its target either, so the position keeps its initial
        // zero.
        EXPECT_EQ(unit->curTargetPos, glm::vec3(0.0f));
    }
}

TEST_F(FSMUnitTest, HitsComeEveryTwoSecondsAndTheStunTestFindsNoWay) {
    Ground();
    FSMUnit* unit = MakeUnit(true);
    host->RunFrame();
    // Twenty units at the agent's speed of 1 take far longer than the 5.2 seconds run here, so the
    // unit is still walking throughout.
    unit->MoveTo({15, 0, 0});
    capture.Clear();
    host->RunSeconds(2.0f);
    // The hit shows over the walk, stops the agent and hands the walk back after it.
    EXPECT_EQ(Ani(), UnitAni::HIT);
    // The hit shows only in the animator; curAni keeps the walk, which is what comes back
    // afterwards.
    EXPECT_EQ(unit->curAni, UnitAni::WALK);
    EXPECT_EQ(unit->agent->speed, 0.0f);
    EXPECT_TRUE(unit->hitEffect->IsPlaying());
    host->RunSeconds(0.2f);
    EXPECT_EQ(unit->agent->speed, unit->moveSpeed);
    EXPECT_EQ(Ani(), UnitAni::WALK);
    // 2.0, 0.2 and 1.8 seconds make 4.0, the time of the second hit.
    host->RunSeconds(1.8f);
    EXPECT_EQ(Ani(), UnitAni::HIT);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);
    host->RunSeconds(1.2f);
    // The single warning comes between 4.0 and 5.2 seconds: the attempt to stun finds no
    // transition, and the state does not become Stun.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    EXPECT_NE(unit->stateHandler.GetCurrentStateId(), Id(S::Stun));
}

}  // namespace
