/*
 * Declares the unit's states and inputs together with the handler that links them. State values
 * index the handler's action slots, so Count has to stay one above the highest state. The effects
 * and the animation relay are listed in FIELDS, while agent is fetched from the owner by
 * LoadStatus.
 */
#pragma once
// A developer component of the test scenes: the smallest walking unit on the state
// machine, with a navigation agent, an animation relay and three effects.
#include <cstdint>

#include <glm/vec3.hpp>

#include "core/FiniteStateHandler.h"
#include "engine/json/Fields.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "units/UnitAni.h"

class FSMUnit : public engine::Behaviour {
public:
    enum class State {
        Idle = 0, Move = 1, Patrol = 2, Attack = 3, AttackWait = 4, Stun = 5, Freeze = 6, Skill = 7, Dead = 8,
        NoState = 9, Count = 10
    };
    // Same numbers as State but a separate set of keys: the handler takes both as plain int, so a
    // mix-up after the cast still compiles.
    enum class Input {
        StartIdle = 0, StartMove = 1, StartPatrol = 2, StartAttack = 3, StartAttackWait = 4, StartStun = 5,
        StartFREEZE = 6, StartSkill = 7, StartDead = 8, StartNoState = 9
    };
    struct MoveParam {
        int move = 0;
    };

    static constexpr float kHitDelay = 0.15f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeState(Input input);
    void MoveTo(const glm::vec3& target);
    void MoveToDestination();
    void ChangeAnimation(int32_t number);
    void LoadStatus();
    void TestHit();
    engine::Routine HitState();
    void TestStun();

    // Invoke, InvokeRepeating and StartRoutine are given these names as strings, so a rename has
    // to reach both places.
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("TestHit", &FSMUnit::TestHit);
        t.Add("TestStun", &FSMUnit::TestStun);
        t.Add("HitState", &FSMUnit::HitState);
    }

    FiniteStateHandler stateHandler{static_cast<uint32_t>(State::Count), ""};
    float battleTimer = 0.0f;
    float stunTimer = 0.0f;
    float hitTimer = 0.0f;
    int32_t curAni = 0;
    engine::Ref<engine::ParticleSystem> stunEff;
    engine::Ref<engine::ParticleSystem> footstepEff;
    engine::Ref<engine::ParticleSystem> hitEffect;
    engine::Ref<engine::NavAgent> agent;
    // Copied to the agent by LoadStatus and again at the end of a hit, so a change in between does
    // not reach the agent at once.
    float moveSpeed = 1.0f;
    glm::vec3 curTargetPos{0.0f};
    engine::Ref<UnitAni> myAni;

    FIELDS(stunEff, footstepEff, hitEffect, myAni)

private:
    void AddStates();
    void AddTransitions();
    // Needs a current state, which Awake sets; GetCurrentStateId asserts without one.
    bool IsIn(State state) const { return stateHandler.GetCurrentStateId() == static_cast<int>(state); }
};
