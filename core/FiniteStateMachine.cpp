#include "core/FiniteStateMachine.h"

#include "core/DebugUtil.h"

bool FiniteState::AddTransition(int inputEvent, int outputStateId) {
    if (FindOutputState(inputEvent)) {
        DebugUtil::Assert(false);
        return false;
    }
    transitionMap.emplace(inputEvent, outputStateId);
    return true;
}

bool FiniteState::GetOutputState(int inputEvent, int& outputStateId) const {
    auto it = transitionMap.find(inputEvent);
    outputStateId = it == transitionMap.end() ? INVALID_STATE_ID : it->second;
    return it != transitionMap.end();
}

FiniteState* FiniteStateMachine::GetState(int stateId) const {
    auto it = stateMap.find(stateId);
    return it == stateMap.end() ? nullptr : it->second.get();
}

FiniteState* FiniteStateMachine::AddState(int stateId) {
    auto& slot = stateMap[stateId];
    if (!slot) slot = std::make_shared<FiniteState>(stateId);
    return slot.get();
}

bool FiniteStateMachine::AddStateTransition(int stateId, int inputEvent, int outputStateId) {
    return AddState(stateId)->AddTransition(inputEvent, outputStateId);
}

void FiniteStateMachine::DeleteStateTransition(int stateId, int inputEvent) {
    FiniteState* state = GetState(stateId);
    if (!state) {
        DebugUtil::Assert(false);
        return;
    }
    state->DeleteTransition(inputEvent);
    if (state->GetStateCounts() == 0) stateMap.erase(stateId);
}

bool FiniteStateMachine::CanTransitState(int stateId, int inputEvent) const {
    FiniteState* state = GetState(stateId);
    if (!state) {
        DebugUtil::Assert(false);
        return false;
    }
    return state->FindOutputState(inputEvent);
}

bool FiniteStateMachine::SetCurrentState(int stateId) {
    auto it = stateMap.find(stateId);
    if (it == stateMap.end()) {
        DebugUtil::LogWarningFormat("({0}) cannot find state({1})", name, stateId);
        return false;
    }
    currentState = it->second;
    currentStateId = currentState->GetStateId();
    return true;
}

bool FiniteStateMachine::TransitState(int inputEvent) {
    if (!currentState) {
        DebugUtil::LogWarningFormat("{0} current state is null", name);
        return false;
    }
    int output = FiniteState::INVALID_STATE_ID;
    if (!currentState->GetOutputState(inputEvent, output)) {
        DebugUtil::LogWarningFormat("{0}({1}) cannot find output state for input({2})", name,
                                    currentState->GetStateId(), inputEvent);
        return false;
    }
    return SetCurrentState(output);
}

int FiniteStateMachine::GetCurrentStateId() const {
    if (!currentState) {
        DebugUtil::Assert(false);
        return FiniteState::INVALID_STATE_ID;
    }
    return currentStateId;
}

int FiniteStateMachine::FindOutputStateId(int inputEvent) const {
    int currentId = currentState ? currentState->GetStateId() : FiniteState::INVALID_STATE_ID;
    if (!currentState || !GetState(currentId)) {
        DebugUtil::LogWarningFormat("({0}) cannot find state({1})", name, currentId);
        return FiniteState::INVALID_STATE_ID;
    }
    int output = FiniteState::INVALID_STATE_ID;
    currentState->GetOutputState(inputEvent, output);
    return output;
}
