#pragma once
// A developer component of the test scenes: walks a small state machine through
// every kind of state (plain callbacks, a parameter, a derived action with and
// without callbacks, an expiring state) and logs each step.
#include <string>

#include "core/FiniteStateHandler.h"
#include "engine/object/Component.h"

class FSMTest : public engine::Behaviour {
public:
    enum class State { Idle = 0, Battle = 1, Die = 2, Climb = 3, Swim = 4, Down = 5, Count = 6 };
    enum class Input { StartIdle = 0, StartBattle = 1, StartDie = 2, StartClimb = 3, StartSwim = 4, StartDown = 5 };
    struct ClimbParam {
        int climb = 0;
    };
    struct SwimParam {
        int swim = 0;
    };

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangState(Input input);
    void PrintCurrentState();

    void OnBattleEnter();
    void OnBattleExit();
    void OnBattleUpdate(float deltaSeconds);
    void OnDieEnter();
    void OnDieExit();
    void OnClimbEnter(const ClimbParam& param);

    FiniteStateHandler stateHandler{static_cast<uint32_t>(State::Count), ""};
    float battleTimer = 0.0f;
};

class SwimAction : public FiniteStateAction<FSMTest, FSMTest::SwimParam> {
public:
    explicit SwimAction(FSMTest* container) : FiniteStateAction(container) {}
    void OnEnter() override;
    void OnExit() override;
};

class DownAction : public FiniteStateActionBase {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(float deltaSeconds) override;

    float timer = 0.0f;
};
