/*
 * Runs behaviour on top of a state graph: the machine decides where an input leads, and the slot
 * for that state id supplies the action to call. Slots are filled before transitions are added,
 * since both ends must already hold an action. Once SetState has picked a state, TransitState and
 * UpdateState work on currentAction, which has to follow the machine's current id.
 */
#include "core/FiniteStateHandler.h"

FiniteStateHandler::FiniteStateHandler(uint32_t stateCount, std::string name) : fsm(std::move(name)) {
    actionList.resize(stateCount);
}

FiniteStateActionBase* FiniteStateHandler::GetStateAction(int stateId) const {
    if (!IsValidStateId(stateId)) {
        DebugUtil::Assert(false);
        return nullptr;
    }
    return actionList[stateId];
}

bool FiniteStateHandler::CanFill(int stateId) const {
    if (!IsValidStateId(stateId) || actionList[stateId]) {
        DebugUtil::Assert(false);
        return false;
    }
    return true;
}

bool FiniteStateHandler::Place(int stateId, std::unique_ptr<FiniteStateActionBase> action) {
    // Taken before the move empties the pointer; the action keeps its heap address while
    // ownedActions grows.
    FiniteStateActionBase& placed = *action;
    ownedActions.push_back(std::move(action));
    return Place(stateId, placed);
}

bool FiniteStateHandler::Place(int stateId, FiniteStateActionBase& action) {
    actionList[stateId] = &action;
    fsm.AddState(stateId);
    return true;
}

bool FiniteStateHandler::AddKeptState(int stateId, FiniteStateActionBase& action) {
    if (!CanFill(stateId)) return false;
    return Place(stateId, action);
}

bool FiniteStateHandler::AddStateWithAction(int stateId, std::unique_ptr<FiniteStateActionBase> action) {
    if (!action || !CanFill(stateId)) return false;
    return Place(stateId, std::move(action));
}

bool FiniteStateHandler::AddTransition(int stateId, int inputEvent, int outputStateId, float duration) {
    if (!HasState(stateId) || !HasState(outputStateId)) {
        DebugUtil::Assert(false);
        return false;
    }
    // Every call resets the source's expiry: the last transition added decides it.
    actionList[stateId]->SetDuration(duration, inputEvent);
    return fsm.AddStateTransition(stateId, inputEvent, outputStateId);
}

void FiniteStateHandler::SetStateDuration(int stateId, int inputEvent, float duration) {
    const FiniteState* state = fsm.GetState(stateId);
    if (!HasState(stateId) || !state || !state->FindOutputState(inputEvent)) return;
    actionList[stateId]->SetDuration(duration, inputEvent);
}

bool FiniteStateHandler::SetCurrentStateAction(int stateId) {
    if (!HasState(stateId)) {
        DebugUtil::Assert(false);
        return false;
    }
    currentAction = actionList[stateId];
    return true;
}

// An input without a transition gives id -1, so GetStateAction asserts and returns null.
FiniteStateActionBase* FiniteStateHandler::FindStateAction(int inputEvent) const {
    return GetStateAction(fsm.FindOutputStateId(inputEvent));
}

// Forces the change: no transition is consulted and the old action's OnExit is not called. Machine
// and action both switch before OnEnter, so the callback already sees the new state.
void FiniteStateHandler::SetState(int stateId) {
    if (!SetCurrentStateAction(stateId)) return;
    fsm.SetCurrentState(stateId);
    currentAction->OnEnter();
}

void FiniteStateHandler::LogInvalidCurrentState() const {
    DebugUtil::LogErrorFormat("Invalid current state: {0}({1})", fsm.GetName(), fsm.GetCurrentStateId());
}

bool FiniteStateHandler::TransitState(int inputEvent) {
    if (!currentAction) {
        LogInvalidCurrentState();
        return false;
    }
    // A transition from a state to itself, say 3 to 3, zeroes the elapsed time and returns true,
    // but runs neither OnExit nor OnEnter.
    int before = fsm.GetCurrentStateId();
    if (!fsm.TransitState(inputEvent)) return false;
    int after = fsm.GetCurrentStateId();
    FiniteStateActionBase* left = currentAction;
    left->deltaSeconds = 0.0f;
    if (before != after) {
        // The machine has already moved: during OnExit the current id is the new state's.
        left->OnExit();
        // The exit callback may have changed state itself: enter whatever is current now.
        currentAction = GetStateAction(fsm.GetCurrentStateId());
        if (currentAction) currentAction->OnEnter();
    }
    return true;
}

void FiniteStateHandler::UpdateState(float deltaSeconds) {
    if (!currentAction) {
        LogInvalidCurrentState();
        return;
    }
    currentAction->deltaSeconds += deltaSeconds;
    if (currentAction->IsExpire()) {
        // Zeroed before the input is sent, so the count starts again even when the transition is
        // refused.
        currentAction->deltaSeconds = 0.0f;
        TransitState(currentAction->GetInputEvent());
        return;
    }
    currentAction->OnUpdate(deltaSeconds);
}
