/*
 * Stores states by id, each with its own table from input to output id, and moves the current
 * state along them. Lookups read a graph that several machines may share, while every change to it
 * goes through OwnGraph, which separates this machine first. A move needs a current state, a
 * transition for the input and a target present in the graph.
 */
#include "core/FiniteStateMachine.h"

#include "core/DebugUtil.h"

bool FiniteState::AddTransition(int inputEvent, int outputStateId) {
    // The first transition for an input wins: after 2 to 5, adding 2 to 7 is refused and 5 stays.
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

// Call before any write to the graph. With two machines sharing, the count is 2 and the first to
// write gets a copy; the other is then sole holder and writes in place.
FiniteStateMachine::Graph& FiniteStateMachine::OwnGraph() {
    if (!graph) {
        graph = std::make_shared<Graph>();
    } else if (graph.use_count() > 1) {
        // Others read this graph: change a copy, with the current state moved to its copy.
        auto own = std::make_shared<Graph>();
        for (const auto& [id, state] : *graph) {
            // The map holds pointers, so each state is copied too; otherwise both graphs would
            // still share transition tables.
            auto copy = std::make_shared<FiniteState>(*state);
            if (state == currentState) currentState = copy;
            own->emplace_hint(own->end(), id, std::move(copy));
        }
        graph = std::move(own);
    }
    return *graph;
}

const FiniteState* FiniteStateMachine::GetState(int stateId) const {
    if (!graph) return nullptr;
    auto it = graph->find(stateId);
    return it == graph->end() ? nullptr : it->second.get();
}

const FiniteState* FiniteStateMachine::AddState(int stateId) {
    // Returning a known state before OwnGraph keeps a shared graph shared.
    if (const FiniteState* state = GetState(stateId)) return state;
    auto& slot = OwnGraph()[stateId];
    slot = std::make_shared<FiniteState>(stateId);
    return slot.get();
}

bool FiniteStateMachine::AddStateTransition(int stateId, int inputEvent, int outputStateId) {
    AddState(stateId);
    return OwnGraph()[stateId]->AddTransition(inputEvent, outputStateId);
}

void FiniteStateMachine::DeleteStateTransition(int stateId, int inputEvent) {
    if (!GetState(stateId)) {
        DebugUtil::Assert(false);
        return;
    }
    Graph& own = OwnGraph();
    FiniteState& state = *own[stateId];
    state.DeleteTransition(inputEvent);
    // A state left without outgoing transitions is dropped from the graph; if it is current,
    // currentState still keeps it alive.
    if (state.GetStateCounts() == 0) own.erase(stateId);
}

bool FiniteStateMachine::CanTransitState(int stateId, int inputEvent) const {
    const FiniteState* state = GetState(stateId);
    if (!state) {
        DebugUtil::Assert(false);
        return false;
    }
    return state->FindOutputState(inputEvent);
}

bool FiniteStateMachine::SetCurrentState(int stateId) {
    // Without a graph the iterator is only a placeholder, and the test below stops before
    // comparing it.
    const auto it = graph ? graph->find(stateId) : Graph::iterator{};
    if (!graph || it == graph->end()) {
        DebugUtil::LogWarningFormat("({0}) cannot find state({1})", name, stateId);
        return false;
    }
    currentState = it->second;
    currentStateId = currentState->GetStateId();
    return true;
}

// On every failure the current state stays as it was.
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

// Previews where an input would lead without moving; -1 when there is no transition.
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
