#pragma once
// The transition graph of a state machine and its current state, without behaviour.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class FiniteState {
public:
    static constexpr int INVALID_STATE_ID = -1;

    explicit FiniteState(int stateId) : stateId(stateId) {}

    int GetStateId() const { return stateId; }

    bool AddTransition(int inputEvent, int outputStateId);
    void DeleteTransition(int inputEvent) { transitionMap.erase(inputEvent); }
    bool FindOutputState(int inputEvent) const { return transitionMap.count(inputEvent) != 0; }
    bool GetOutputState(int inputEvent, int& outputStateId) const;
    // Counts outgoing transitions, not states; at zero DeleteStateTransition drops the state.
    int GetStateCounts() const { return static_cast<int>(transitionMap.size()); }

private:
    // Fixed at creation: the machine keeps a copy of the current one.
    int stateId;
    // Keyed by input, with the target state's id as the value.
    std::unordered_map<int, int> transitionMap;
};

class FiniteStateMachine {
public:
    explicit FiniteStateMachine(std::string name) : name(std::move(name)) {}

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const FiniteState* GetState(int stateId) const;
    const FiniteState* AddState(int stateId);
    bool AddStateTransition(int stateId, int inputEvent, int outputStateId);
    void DeleteStateTransition(int stateId, int inputEvent);
    bool CanTransitState(int stateId, int inputEvent) const;
    bool SetCurrentState(int stateId);
    bool TransitState(int inputEvent);
    int GetCurrentStateId() const;
    int FindOutputStateId(int inputEvent) const;
    bool HasCurrentState() const { return currentState != nullptr; }
    // Reads the states and transitions of `model` instead of its own: machines built alike
    // share one graph, and one that changes it first takes a copy of its own.
    void ShareGraph(const FiniteStateMachine& model) { graph = model.graph; }

private:
    using Graph = std::map<int, std::shared_ptr<FiniteState>>;
    Graph& OwnGraph();

    std::string name;
    // Shared so that a state removed from the map while current stays readable.
    std::shared_ptr<FiniteState> currentState;
    // currentState's id, read without a visit to the state.
    int currentStateId = FiniteState::INVALID_STATE_ID;
    // Null until a state is added.
    std::shared_ptr<Graph> graph;
};
