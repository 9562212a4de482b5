/*
 * Runs a unit whose behaviour sits in callbacks registered on a FiniteStateHandler. Awake builds
 * the graph and enters Idle, Start picks up the navigation agent and schedules the test calls, and
 * Update passes frame time to the current state. MoveTo sets the destination and fires StartMove,
 * after which MoveToDestination checks for arrival each frame and fires StartIdle. Hits run beside
 * the states: TestHit halts the agent, and HitState later restores its speed and the animation
 * kept in curAni.
 */
#include "core/FSMUnit.h"

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"

namespace {

int Id(FSMUnit::State state) { return static_cast<int>(state); }
int Id(FSMUnit::Input input) { return static_cast<int>(input); }

void Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect) effect->Play();
}

void Stop(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect) effect->Stop();
}

}  // namespace

void FSMUnit::Awake() {
    // States come first, since AddTransition asserts and fails when either end is missing.
    AddStates();
    AddTransitions();
    // Runs Idle's enter callback at once, before Start has fetched the agent.
    stateHandler.SetState(Id(State::Idle));
}

// Patrol and NoState have no state; an empty callback is kept where the unit has one.
void FSMUnit::AddStates() {
    using S = State;
    auto nothing = [] {};
    auto noUpdate = [](float) {};
    stateHandler.AddState<FSMUnit>(Id(S::Idle), this, [this] {
        Stop(footstepEff);
        ChangeAnimation(0);
    });
    stateHandler.AddState<FSMUnit>(
        Id(S::Move), this,
        [this] {
            Play(footstepEff);
            ChangeAnimation(1);
        },
        [this] {
            Stop(footstepEff);
            if (agent) agent->ResetPath();
        },
        [this](float) { MoveToDestination(); });
    stateHandler.AddState<FSMUnit>(Id(S::Attack), this, nothing, nothing, [this](float dt) { battleTimer += dt; });
    stateHandler.AddState<FSMUnit>(Id(S::AttackWait), this, nothing, nullptr, noUpdate);
    stateHandler.AddState<FSMUnit>(Id(S::Dead), this, nothing, nothing);
    stateHandler.AddState<FSMUnit>(Id(S::Skill), this, nothing, nothing);
    stateHandler.AddState<FSMUnit>(
        Id(S::Stun), this,
        [this] {
            Play(stunEff);
            ChangeAnimation(0);
        },
        [this] {
            Stop(stunEff);
            // Leaving through a transition clears the count, so a later stun gets its full five
            // seconds.
            stunTimer = 0.0f;
        },
        [this](float dt) {
            stunTimer += dt;
            if (stunTimer >= 5.0f) ChangeState(Input::StartIdle);
        });
    stateHandler.AddState<FSMUnit>(Id(S::Freeze), this, nothing, nothing, noUpdate);
}

void FSMUnit::AddTransitions() {
    using S = State;
    using I = Input;
    // Move to Move is listed so that a new target is accepted on the way. The handler runs no exit
    // or enter for it, so the ResetPath in Move's exit callback does not discard the destination
    // MoveTo has just set.
    const struct {
        S from;
        I input;
        S to;
    } transitions[] = {
        {S::Idle, I::StartMove, S::Move},         {S::Idle, I::StartAttackWait, S::AttackWait},
        {S::Idle, I::StartAttack, S::Attack},     {S::Idle, I::StartDead, S::Dead},
        {S::Move, I::StartIdle, S::Idle},         {S::Move, I::StartMove, S::Move},
        {S::Move, I::StartAttack, S::Attack},     {S::Move, I::StartDead, S::Dead},
        {S::AttackWait, I::StartIdle, S::Idle},   {S::AttackWait, I::StartMove, S::Move},
        {S::AttackWait, I::StartAttack, S::Attack}, {S::AttackWait, I::StartDead, S::Dead},
        {S::Attack, I::StartIdle, S::Idle},       {S::Attack, I::StartMove, S::Move},
        {S::Attack, I::StartAttackWait, S::AttackWait}, {S::Attack, I::StartDead, S::Dead},
        {S::Dead, I::StartIdle, S::Idle},         {S::Stun, I::StartIdle, S::Idle},
        {S::Freeze, I::StartIdle, S::Idle},       {S::Skill, I::StartIdle, S::Idle},
        {S::Skill, I::StartMove, S::Move},        {S::Skill, I::StartAttack, S::Attack},
        {S::Skill, I::StartAttackWait, S::AttackWait}, {S::Skill, I::StartDead, S::Dead},
    };
    for (const auto& t : transitions) stateHandler.AddTransition(Id(t.from), Id(t.input), Id(t.to), 0.0f);
}

void FSMUnit::Start() {
    LoadStatus();
    Invoke("TestStun", 5.0f);
    InvokeRepeating("TestHit", 2.0f, 2.0f);
}

void FSMUnit::Update() { stateHandler.UpdateState(engine::Time::DeltaTime()); }

void FSMUnit::ChangeState(Input input) { stateHandler.TransitState(Id(input)); }

void FSMUnit::MoveTo(const glm::vec3& target) {
    // Returns before anything is stored, so a stunned or dead unit keeps its old target.
    if (IsIn(State::Stun) || IsIn(State::Dead)) return;
    curTargetPos = target;
    if (agent) agent->SetDestination(target);
    ChangeState(Input::StartMove);
}

// Runs from Move's update callback. Without an agent it returns before the arrival check, so the
// unit stays in Move until another input comes.
void FSMUnit::MoveToDestination() {
    if (!agent) return;
    if (agent->IsStopped()) agent->SetIsStopped(false);
    // Height counts too: offsets of 0.6 on x and z give a distance of about 0.85, which is an
    // arrival, while a further 0.6 on y makes it about 1.04, which is not.
    if (glm::distance(Owner()->Position(), curTargetPos) < 1.0f) ChangeState(Input::StartIdle);
}

void FSMUnit::ChangeAnimation(int32_t number) {
    // The hit animation is played over the current one, which comes back after it.
    if (number != UnitAni::HIT) curAni = number;
    if (myAni) myAni->ChangeAni(number);
}

void FSMUnit::LoadStatus() {
    agent = Owner()->GetComponent<engine::NavAgent>();
    if (agent) agent->speed = moveSpeed;
}

void FSMUnit::TestHit() {
    // Goes to the relay directly and leaves curAni as the animation to return to.
    if (myAni) myAni->ChangeAni(UnitAni::HIT);
    Play(hitEffect);
    if (agent) agent->speed = 0.0f;
    StartRoutine("HitState");
}

// Plays whatever curAni holds when the delay ends: a unit hit in Idle that starts moving within
// the 0.15 s comes back to animation 1, not 0.
engine::Routine FSMUnit::HitState() {
    co_await engine::Seconds(kHitDelay);
    if (agent) agent->speed = moveSpeed;
    ChangeAnimation(curAni);
}

void FSMUnit::TestStun() { ChangeState(Input::StartStun); }
