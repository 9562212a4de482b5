#pragma once
// The driver owners talk to: one machine, one action per state slot. Changes
// come from inputs along declared transitions (TransitState), by force
// (SetState), or from a state's expiry during UpdateState.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugUtil.h"
#include "core/FiniteStateAction.h"
#include "core/FiniteStateMachine.h"

class FiniteStateHandler {
public:
    FiniteStateHandler(uint32_t stateCount, std::string name);
    // The actions hold their owner: a handler is never copied with it.
    FiniteStateHandler(const FiniteStateHandler&) = delete;
    // Deleting the copies also leaves no implicit move, so callbacks that captured their owner
    // stay with it.
    FiniteStateHandler& operator=(const FiniteStateHandler&) = delete;

    int GetStateCount() const { return static_cast<int>(actionList.size()); }
    bool IsValidStateId(int stateId) const { return stateId >= 0 && stateId < GetStateCount(); }
    bool HasState(int stateId) const { return IsValidStateId(stateId) && actionList[stateId] != nullptr; }
    FiniteStateActionBase* GetStateAction(int stateId) const;

    template <class T>
    bool AddState(int stateId, T* container, FSMDelegate onEnter = nullptr, FSMDelegate onExit = nullptr,
                  FSMDelegateWithFloatParam onUpdate = nullptr) {
        if (!CanFill(stateId)) return false;
        return Place(stateId, std::make_unique<FiniteStateAction<T, FiniteStateNoneParam>>(
                                  container, std::move(onEnter), std::move(onExit), std::move(onUpdate)));
    }

    // P cannot be deduced from a lambda, so the caller has to name it; that is also what selects
    // this overload.
    template <class T, class P>
    bool AddState(int stateId, T* container, typename FiniteStateAction<T, P>::FSMDelegateWithParam onEnterWithParam,
                  FSMDelegate onExit = nullptr, FSMDelegateWithFloatParam onUpdate = nullptr) {
        if (!CanFill(stateId)) return false;
        return Place(stateId, std::make_unique<FiniteStateAction<T, P>>(container, std::move(onEnterWithParam),
                                                                        std::move(onExit), std::move(onUpdate)));
    }

    bool AddStateWithAction(int stateId, std::unique_ptr<FiniteStateActionBase> action);
    // An action its owner keeps (next to the handler, for one visit less per update);
    // it must live while the handler runs states (the handler's end never reads it).
    bool AddKeptState(int stateId, FiniteStateActionBase& action);

    template <class ACTION>
    bool AddStateWithAction(int stateId) {
        if (!CanFill(stateId)) return false;
        return Place(stateId, std::make_unique<ACTION>());
    }

    // ACTION needs a constructor taking T*. P is not used in the body but precedes ACTION, so
    // callers have to name it.
    template <class T, class P, class ACTION>
    bool AddStateWithAction(int stateId, T* container) {
        if (!CanFill(stateId)) return false;
        return Place(stateId, std::make_unique<ACTION>(container));
    }

    bool AddTransition(int stateId, int inputEvent, int outputStateId, float duration);
    // The states and transitions of `model`, a handler built alike, read instead of a graph
    // of this handler's own; before the actions are placed, so that placing them adds none.
    // The actions' expiry is not taken: set it as the transitions would have.
    void ShareTransitions(const FiniteStateHandler& model) { fsm.ShareGraph(model.fsm); }
    void SetStateDuration(int stateId, int inputEvent, float duration);
    bool SetCurrentStateAction(int stateId);
    FiniteStateActionBase* GetCurrentStateAction() const { return GetStateAction(fsm.GetCurrentStateId()); }
    int GetCurrentStateId() const { return fsm.GetCurrentStateId(); }
    FiniteStateActionBase* FindStateAction(int inputEvent) const;

    void SetState(int stateId);
    bool TransitState(int inputEvent);

    template <class T, class P>
    bool TransitStateWithParam(int inputEvent, const P& param) {
        // The parameter goes in before the transition because OnEnter reads it: from Die,
        // StartClimb finds the Climb action, stores 888, and the entry logs it. If the target's
        // action takes another P, nothing is stored and the transition still goes ahead.
        if (auto* action = dynamic_cast<FiniteStateAction<T, P>*>(FindStateAction(inputEvent))) {
            action->SetParam(param);
        }
        return TransitState(inputEvent);
    }

    void UpdateState(float deltaSeconds);

private:
    bool CanFill(int stateId) const;
    bool Place(int stateId, std::unique_ptr<FiniteStateActionBase> action);
    bool Place(int stateId, FiniteStateActionBase& action);
    void LogInvalidCurrentState() const;

    // First: the one member a frame's update reads.
    FiniteStateActionBase* currentAction = nullptr;
    FiniteStateMachine fsm;
    // One slot per state id; null for an empty slot.
    std::vector<FiniteStateActionBase*> actionList;
    // The actions the handler made or was given to own.
    std::vector<std::unique_ptr<FiniteStateActionBase>> ownedActions;
};
