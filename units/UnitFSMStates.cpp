// The unit's ten-state machine: states, transitions, enter and exit actions, the
// animation numbers, and what runs when the unit is created, loaded, on its first
// frame and every frame.
#include <array>
#include <initializer_list>

#include "core/GameInstance.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "skills/ExplodeShatter.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "stage/MainUpdate.h"
#include "units/CharacterParams.h"
#include "units/UnitAni.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"
#include "units/UnitInfo.h"

namespace {

using State = UnitFSM::State;
using Input = UnitFSM::Input;

// Sizes the transition table, the placeholder actions and the constructor's row table alike. A new
// state needs an entry in each; an omitted one is value-initialized and still compiles.
constexpr int kStateCount = static_cast<int>(State::Count);
constexpr float kNpcWaitMin = 5.0f;
constexpr float kNpcWaitMax = 15.0f;

struct Transitions {
    State state;
    // Does not own its elements. The braces in the static table below keep them alive as long as
    // the table; a list pointing at a function's temporaries would dangle.
    std::initializer_list<Input> accepted;
};

// Input i leads to state i; every input a state does not list is refused.
const std::array<Transitions, kStateCount>& TransitionTable()
{
    // Only AttackWait lists StartAttack, so an idle unit goes Idle, AttackWait, Attack. No row
    // lists an input for Stun, Freeze, Skill or NoState. Order inside a list matters at its end:
    // the constructor hands the last input to SetDuration.
    static const std::array<Transitions, kStateCount> table{{
        {State::Idle, {Input::StartIdle, Input::StartMove, Input::StartKnockback, Input::StartAttackWait, Input::StartDead}},
        {State::Move, {Input::StartIdle, Input::StartMove, Input::StartAttackWait, Input::StartKnockback, Input::StartDead}},
        {State::Knockback, {Input::StartIdle, Input::StartMove, Input::StartKnockback, Input::StartDead}},
        {State::Attack, {Input::StartIdle, Input::StartMove, Input::StartKnockback, Input::StartAttackWait, Input::StartDead}},
        {State::AttackWait, {Input::StartIdle, Input::StartMove, Input::StartKnockback, Input::StartAttack, Input::StartDead}},
        {State::Stun, {Input::StartIdle, Input::StartMove}},
        {State::Freeze, {Input::StartIdle, Input::StartMove}},
        {State::Skill, {Input::StartIdle, Input::StartMove, Input::StartKnockback, Input::StartAttackWait, Input::StartDead}},
        {State::Dead, {Input::StartIdle}},
        {State::NoState, {}},
    }};
    return table;
}

int Id(State s) { return static_cast<int>(s); }
int Id(Input i) { return static_cast<int>(i); }

// No state of a unit expires by itself.
constexpr float kNoExpiry = 0.0f;

// Every unit's states and transitions, built once; the units only read them.
const FiniteStateHandler& SharedTransitions()
{
    // These actions belong to no unit and only fill the shared model; each unit registers its own
    // in its constructor. Declared before the model, they are also destroyed after it.
    static std::array<FiniteStateActionBase, kStateCount> placeholders;
    static FiniteStateHandler model(kStateCount, "");
    // The initializer of a static runs once, so the first call fills the model and later calls
    // return it as it is.
    static const bool built = [] {
        for (int s = 0; s < kStateCount; ++s) model.AddKeptState(s, placeholders[static_cast<size_t>(s)]);
        for (const Transitions& t : TransitionTable()) {
            // The input's number is passed twice, as the input and as the target state, so Input
            // and State must keep the same order.
            for (Input input : t.accepted) model.AddTransition(Id(t.state), Id(input), Id(input), kNoExpiry);
        }
        return true;
    }();
    (void)built;
    return model;
}

}  // namespace

UnitFSM::UnitFSM()
{
    using Row = StateAction::Row;
    // One row per state, in State's order (enter, exit, update).
    static constexpr std::array<Row, kStateCount> rows{{
        {&UnitFSM::IdleEnter, nullptr, &UnitFSM::UpdateIdle},
        {&UnitFSM::MoveEnter, &UnitFSM::StopAgent, &UnitFSM::UpdateMove},
        {&UnitFSM::EnterWithAnimation<0>, nullptr, &UnitFSM::UpdateKnockback},
        {&UnitFSM::AttackEnter, nullptr, &UnitFSM::UpdateAttack},
        {&UnitFSM::EnterWithAnimation<3>, nullptr, &UnitFSM::UpdateAttackWait},
        {&UnitFSM::EnterWithAnimation<0>, nullptr, nullptr},
        {&UnitFSM::EnterWithAnimation<7>, nullptr, nullptr},
        {&UnitFSM::EnterWithAnimation<6>, nullptr, nullptr},
        {&UnitFSM::EnterWithAnimation<4>, nullptr, nullptr},
        {&UnitFSM::EnterWithAnimation<0>, nullptr, nullptr},
    }};
    FiniteStateHandler& h = *stateHandler;
    // The transitions come from the shared model, while the actions added below are this unit's
    // own, because they call back into it.
    h.ShareTransitions(SharedTransitions());
    for (int s = 0; s < kStateCount; ++s) {
        StateAction& action = stateActions[static_cast<size_t>(s)];
        // A raw back pointer: the action is usable only while this unit lives at the same address.
        action.unit = this;
        // The rows are static, so this pointer outlives the constructor and is the same for all
        // units.
        action.row = &rows[static_cast<size_t>(s)];
        h.AddKeptState(s, action);
    }
    // As adding the transitions would: the last one a state accepts is its expiry's.
    for (const Transitions& t : TransitionTable()) {
        // NoState accepts nothing; without this skip, the step back from end() would leave an
        // empty list.
        if (t.accepted.size() == 0) continue;
        // For Idle this is StartDead, for Stun it is StartMove.
        const Input last = *(t.accepted.end() - 1);
        stateActions[static_cast<size_t>(Id(t.state))].SetDuration(kNoExpiry, Id(last));
    }
    h.SetState(Id(State::Idle));
}

void UnitFSM::StateAction::OnEnter()
{
    // Null means nothing to run. The outer parentheses are required, since a call binds tighter
    // than the member-pointer operator.
    if (row->enter) (unit->*row->enter)();
}

void UnitFSM::StateAction::OnExit()
{
    // Only Move has an exit action: it stops the agent when the unit leaves the state.
    if (row->exit) (unit->*row->exit)();
}

void UnitFSM::StateAction::OnUpdate(float deltaSeconds)
{
    // Stun, Freeze, Skill, Dead and NoState have no update, so they do no work of their own per
    // frame.
    if (row->update) (unit->*row->update)(deltaSeconds);
}

// Not in the constructor: a template's copy of the unit must not raise the game root.
void UnitFSM::Awake()
{
    // Without a data manager the unit counts as not in a garden.
    const DataManager* data = GameInstance::DataManager();
    isGarden = data && data->CurrentPlayType() == ZonePlayType::PlotStorm;
}

UnitFSM::~UnitFSM() = default;

// Reports nothing back; a caller that must know whether the input was accepted has to query the
// state afterwards.
void UnitFSM::ChangeState(Input input) { stateHandler->TransitState(Id(input)); }

bool UnitFSM::CheckStateDead() const { return stateHandler->GetCurrentStateId() == Id(State::Dead); }
bool UnitFSM::CheckStateMove() const { return stateHandler->GetCurrentStateId() == Id(State::Move); }
bool UnitFSM::CheckStateAttack() const { return stateHandler->GetCurrentStateId() == Id(State::Attack); }

void UnitFSM::ChangeAnimation(int aniNumber)
{
    // A hit plays without being recorded, so currentAni still names the animation that was set
    // before it.
    if (aniNumber != UnitAni::HIT) currentAni = aniNumber;
    if (myAni) myAni->ChangeAni(aniNumber);
}

bool UnitFSM::GetisRushControl() const
{
    return curUnconType == UnControlType::Knockback || curUnconType == UnControlType::Rush;
}

void UnitFSM::IdleEnter()
{
    // A unit still under an uncontrol effect gets that effect's action again instead of idling:
    // the agent stays as it is and no wait is drawn.
    if (isUnControl) {
        SetUncontrolAction();
        return;
    }
    engine::NavAgent* nav = agent.Get();
    // Switches a disabled agent back on, but only for a chaser that can move; one with speed 0
    // keeps it off.
    if (nav && !nav->IsEnabled() && moveType == MoveType::Chase && moveSpeed > 0.0f) nav->SetEnabled(true);
    ChangeAnimation(UnitAni::IDLE);
    // A negative timer means no wait is pending. The check keeps a running wait from being redrawn
    // when the unit comes back to Idle.
    if (isLobby && !isUserAvata && npcWaitTimer < 0.0f) npcWaitTimer = engine::Random::Range(kNpcWaitMin, kNpcWaitMax);
}

void UnitFSM::MoveEnter()
{
    // A duration of exactly 0 marks that no flight is planned; a flight already planned is kept.
    if ((moveType == MoveType::Hover || moveType == MoveType::Jump) && jParam.flightDuration == 0.0f) PlanFlight();
    ChangeAnimation(UnitAni::WALK);
}

void UnitFSM::AttackEnter()
{
    // Cleared on entry so that the previous attack's progress and completion do not carry over.
    completeTimer = 0.0f;
    isCompleteAttack = false;
    ChangeAnimation(UnitAni::ATTACK);
}

void UnitFSM::LoadStatus()
{
    engine::SceneObject* self = Owner();
    // Fetched first, because the dust check and the edit step below read it.
    myParam = self->GetComponent<CharacterParams>();
    if (auto* nav = self->GetComponent<engine::NavAgent>()) {
        agent = nav;
        nav->speed = moveSpeed;
        dustEffect = uEffect ? uEffect->foot : nullptr;
        if (dustEffect && myParam && myParam->moveSpeed == 0.0f) dustEffect->Stop();
    }
    const GameManager* world = GameManager::instance.Get();
    isLobby = world && world->CheckLobby();
    BindCircles();
    if (myParam && myParam->editStep > 0) SetEditUnit();
    // Stops the hit particles and hides the selection mark.
    InitGUI();
    if (uType == UnitType::Monster && world) originCore = world->GetMainTarget();
}

void UnitFSM::BindCircles()
{
    const UnitInfo* info = Info();
    const engine::SceneObject* holder = info ? info->circleProjection.Get() : nullptr;
    if (!holder) return;
    for (CircleProjection* circle : holder->GetComponentsInChildren<CircleProjection>(true)) {
        // Any type but BaseRange lands in blindCircle, and if several circles share a kind the
        // last one found wins.
        if (circle->curType != CircleProjection::Type::BaseRange) {
            blindCircle = circle;
        } else {
            rangeCircle = circle;
        }
    }
}

void UnitFSM::Start()
{
    engine::SceneObject* self = Owner();
    const auto* capsule = self->GetComponent<engine::CapsuleCollider>();
    // Raises the damage position to the capsule's height; without a capsule it stays at 0.
    dmgPosOffset.y = capsule ? capsule->height : 0.0f;
    if (bodyMats.empty()) InitBodyMaterials();
    huddleMask = engine::LayerBit(engine::NameToLayer("Water"));
    if (destructObj && (uType == UnitType::Monster || uType == UnitType::Companion)) {
        const char* folder = uType == UnitType::Monster ? "Monsters/" : "Companions/";
        // Replaces the reference with the template of the same name from the unit's folder: an
        // object X on a monster becomes "Monsters/X". A failed load leaves it null.
        destructObj = engine::Templates::Load(folder + destructObj->Name());
        const ExplodeShatter* reaction = destructObj ? destructObj->GetComponent<ExplodeShatter>() : nullptr;
        if (reaction) BalanceReport::Slot(ExplodeShatter::ReactionName(reaction->rType), *self);
    }
    engine::NavAgent* nav = agent.Get();
    if (nav && nav->IsActiveAndEnabled()) nav->Warp(self->Position());
    if (uEffect) uEffect->SetHuddleEffect(isLobby);
}

void UnitFSM::Update()
{
    // The field stands still until the start is confirmed.
    if (MainUpdate::HoldsForStart()) return;
    const float dt = engine::Time::DeltaTime();
    // Runs before the attack timer advances, so the state sees the value from the previous frame.
    stateHandler->UpdateState(dt);
    // It stops growing once the delay is reached.
    if (attackTimer < attackDelay) attackTimer += dt;
    if (!(myParam && myParam->isFlight)) CheckHuddleArea();
    if (!isLock) CheckAroundTimer();
}

void UnitFSM::SetUncontrol(bool run, UnControlType type)
{
    if (myParam && myParam->isDead) return;
    // A knockback cannot be replaced by another effect: a Rush requested during Knockback returns
    // here, while a Knockback requested during Rush goes through. A release passes, since run then
    // differs from isUnControl.
    if (run == isUnControl && (type == curUnconType || curUnconType == UnControlType::Knockback)) return;
    isUnControl = run;
    if (run) {
        curUnconType = type;
        SetUncontrolAction();
        return;
    }
    // isUnControl is already false here, so IdleEnter takes its normal path instead of repeating
    // the uncontrol action.
    curUnconType = UnControlType::None;
    // This also cuts short a knockback still in the air.
    stateHandler->SetState(Id(State::Idle));
}

