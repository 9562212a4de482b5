/*
 * Drives a FiniteStateHandler through a scripted walk and logs what fires. Awake registers the
 * states, then the transitions, then enters Idle; Start pushes inputs through Battle, Die, Climb,
 * Idle and Swim and ends in Down. From there Update feeds frame time to the handler, which updates
 * the Down action until its five seconds run out and it returns to Idle. Awake has to run before
 * Start and Update, because without a current state the handler refuses every input.
 */
#include "core/FSMTest.h"

#include "engine/loop/Time.h"

namespace {

int Id(FSMTest::State state) { return static_cast<int>(state); }
int Id(FSMTest::Input input) { return static_cast<int>(input); }

// Logs at most once per call and drops the overshoot: with steps of 0.4 s the timer reads 0.4,
// 0.8, 1.2, logs, and starts again from 0, not from 0.2.
void LogEachSecond(float& timer, float deltaSeconds, const char* line) {
    timer += deltaSeconds;
    if (timer >= 1.0f) {
        DebugUtil::Log(line);
        timer = 0.0f;
    }
}

}  // namespace

void FSMTest::Awake() {
    using S = State;
    using I = Input;
    stateHandler.AddState<FSMTest>(Id(S::Idle), this);
    stateHandler.AddState<FSMTest>(
        Id(S::Battle), this, [this] { OnBattleEnter(); }, [this] { OnBattleExit(); },
        [this](float dt) { OnBattleUpdate(dt); });
    stateHandler.AddState<FSMTest>(Id(S::Die), this, [this] { OnDieEnter(); }, [this] { OnDieExit(); });
    stateHandler.AddState<FSMTest, ClimbParam>(Id(S::Climb), this,
                                               [this](const ClimbParam& p) { OnClimbEnter(p); });
    stateHandler.AddStateWithAction<FSMTest, SwimParam, SwimAction>(Id(S::Swim), this);
    stateHandler.AddStateWithAction<DownAction>(Id(S::Down));

    const struct {
        S from;
        I input;
        S to;
    } transitions[] = {
        {S::Idle, I::StartBattle, S::Battle}, {S::Idle, I::StartDie, S::Die},   {S::Idle, I::StartSwim, S::Swim},
        {S::Battle, I::StartDie, S::Die},     {S::Die, I::StartClimb, S::Climb}, {S::Climb, I::StartIdle, S::Idle},
        {S::Swim, I::StartDown, S::Down},     {S::Down, I::StartIdle, S::Idle},
    };
    for (const auto& t : transitions) stateHandler.AddTransition(Id(t.from), Id(t.input), Id(t.to), 0.0f);
    // Must follow the transitions: AddTransition sets the source's duration to 0, and
    // SetStateDuration does nothing unless Down already has a transition for StartIdle.
    stateHandler.SetStateDuration(Id(S::Down), Id(I::StartIdle), 5.0f);
    stateHandler.SetState(Id(S::Idle));
}

void FSMTest::Start() {
    PrintCurrentState();
    ChangState(Input::StartBattle);
    ChangState(Input::StartDie);
    // The value is stored in the Climb action before the transition runs, so OnClimbEnter logs
    // 888.
    stateHandler.TransitStateWithParam<FSMTest, ClimbParam>(Id(Input::StartClimb), ClimbParam{888});
    PrintCurrentState();
    ChangState(Input::StartIdle);
    stateHandler.TransitStateWithParam<FSMTest, SwimParam>(Id(Input::StartSwim), SwimParam{999});
    PrintCurrentState();
    ChangState(Input::StartDown);
}

void FSMTest::Update() { stateHandler.UpdateState(engine::Time::DeltaTime()); }

void FSMTest::ChangState(Input input) {
    stateHandler.TransitState(Id(input));
    PrintCurrentState();
}

void FSMTest::PrintCurrentState() {
    static const char* const names[] = {"idle", "battle", "die", "climb", "swim"};
    int id = stateHandler.GetCurrentStateId();
    DebugUtil::LogFormat("current state: {0}", id >= 0 && id < 5 ? names[id] : "invalid");
}

void FSMTest::OnBattleEnter() { DebugUtil::Log("OnBattleEnter"); }
void FSMTest::OnBattleExit() { DebugUtil::Log("OnBattleExit"); }

void FSMTest::OnBattleUpdate(float deltaSeconds) { LogEachSecond(battleTimer, deltaSeconds, "OnBattleUpdate"); }

void FSMTest::OnDieEnter() { DebugUtil::Log("OnDieEnter"); }
void FSMTest::OnDieExit() { DebugUtil::Log("OnDieExit"); }
void FSMTest::OnClimbEnter(const ClimbParam& param) { DebugUtil::LogFormat("OnClimbEnter: param({0})", param.climb); }

// param is the base class's field, filled by TransitStateWithParam before entry. This override
// replaces the callback dispatch in FiniteStateAction.
void SwimAction::OnEnter() { DebugUtil::LogFormat("OnSwimEnter: param({0})", param.swim); }
void SwimAction::OnExit() { DebugUtil::Log("OnSwimExit"); }

void DownAction::OnEnter() { DebugUtil::Log("OnDownEnter"); }
void DownAction::OnExit() { DebugUtil::Log("OnDownExit"); }

void DownAction::OnUpdate(float deltaSeconds) { LogEachSecond(timer, deltaSeconds, "OnDownUpdate"); }
