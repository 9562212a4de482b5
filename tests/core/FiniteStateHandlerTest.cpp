/*
 * Checks the state handler, which keeps one action per slot and runs its enter, exit and update
 * callbacks, and the state machine, whose graph says where an input leads. TransitState follows
 * the graph and can be refused, SetState forces a state, and UpdateState advances the current
 * state's clock and fires its expiry input. Callbacks write themselves to a list, so the tests
 * compare both what ran and in which order. The later tests use the machine alone and then let
 * several machines or handlers share one graph.
 */
#include "core/FiniteStateHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

// Empty is a valid slot that SetUp gives no action. Slots is the number of slots, and so also the
// first id out of range.
enum State { A = 0, B = 1, C = 2, Empty = 3, Slots = 4 };
enum Input { ToA = 0, ToB = 1, ToC = 2, Stay = 3 };

// The default of 0 shows in the call list when C is entered without a parameter ever having been
// sent.
struct Param {
    int value = 0;
};

// States A, B with plain callbacks, C with a parameter; slot 3 stays empty.
class FsmFixture : public ::testing::Test {
protected:
    // Refused calls assert in a debug build, so the flag is turned off to let the tests see the
    // return values and log lines.
    void SetUp() override {
        engine::Log::SetStderr(false);
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        // The update entry holds the time step in tenths, cut to a whole number: 0.25 is listed as
        // 2 and 0.5 as 5.
        for (int s : {A, B}) {
            std::string n(1, static_cast<char>('A' + s));
            handler.AddState<FsmFixture>(
                s, this, [this, n] { calls.push_back("enter " + n); }, [this, n] { calls.push_back("exit " + n); },
                [this, n](float dt) { calls.push_back("update " + n + " " + std::to_string(static_cast<int>(dt * 10))); });
        }
        // C has no update callback, so updates while it is current leave no entry.
        handler.AddState<FsmFixture, Param>(
            C, this, [this](const Param& p) { calls.push_back("enter C " + std::to_string(p.value)); },
            [this] { calls.push_back("exit C"); }, nullptr);
        // Each row is from-state, input, to-state and expiry time, where 0 means no expiry. Tests
        // rely on the gaps too: A has no way out for ToC and B none for ToB.
        handler.AddTransition(A, ToB, B, 0);
        handler.AddTransition(A, Stay, A, 0);
        handler.AddTransition(B, ToA, A, 0);
        handler.AddTransition(B, ToC, C, 0);
        handler.AddTransition(C, ToA, A, 0);
    }
    void TearDown() override { DebugUtil::SetDebugBuild(savedDebug); }

    // Hands over the list and empties it, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    FiniteStateHandler handler{Slots, ""};
    std::vector<std::string> calls;
    engine::LogCapture capture;
    bool savedDebug = false;
};

using Calls = std::vector<std::string>;

TEST_F(FsmFixture, RequestedForcedAndRefusedChanges) {
    // There is no earlier state to leave, so only the enter callback runs.
    handler.SetState(A);
    EXPECT_EQ(Take(), Calls{"enter A"});

    EXPECT_TRUE(handler.TransitState(ToB));
    EXPECT_EQ(Take(), (Calls{"exit A", "enter B"}));
    EXPECT_EQ(handler.GetCurrentStateId(), B);

    // B has no transition for ToB: refused with the machine's warning, nothing runs.
    EXPECT_FALSE(handler.TransitState(ToB));
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "(1) cannot find output state for input(1)"));
    EXPECT_EQ(handler.GetCurrentStateId(), B);

    // Forcing skips the transitions and the old state's exit; forcing the current
    // state enters it again.
    handler.SetState(C);
    EXPECT_EQ(Take(), Calls{"enter C 0"});
    handler.SetState(C);
    EXPECT_EQ(Take(), Calls{"enter C 0"});

    // A forced change into an empty slot or outside the slots changes nothing.
    handler.SetState(Empty);
    handler.SetState(9);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(handler.GetCurrentStateId(), C);

    // A transition back to the same state restarts its clock and runs no callback.
    handler.SetState(A);
    Take();
    handler.UpdateState(0.5f);
    EXPECT_TRUE(handler.TransitState(Stay));
    EXPECT_EQ(Take(), Calls{"update A 5"});
    // The half second counted by the update above is gone after the transition to the same state.
    EXPECT_EQ(handler.GetCurrentStateAction()->deltaSeconds, 0.0f);
}

// C's action keeps the last parameter it was given. The second, plain transition to C therefore
// enters with 888 again, and so does the one whose int does not match Param.
TEST_F(FsmFixture, ParameterReachesEnterAndStays) {
    handler.SetState(B);
    EXPECT_TRUE((handler.TransitStateWithParam<FsmFixture, Param>(ToC, Param{888})));
    EXPECT_TRUE(handler.TransitState(ToA));
    handler.SetState(B);
    EXPECT_TRUE(handler.TransitState(ToC));
    EXPECT_EQ(Take(), (Calls{"enter B", "exit B", "enter C 888", "exit C", "enter A", "enter B", "exit B",
                             "enter C 888"}));
    // A parameter of another kind is not delivered; the transition still runs.
    handler.SetState(B);
    EXPECT_TRUE((handler.TransitStateWithParam<FsmFixture, int>(ToC, 5)));
    EXPECT_EQ(Take(), (Calls{"enter B", "exit B", "enter C 888"}));
}

// Three steps of 0.25 bring the clock to 0.75. The fourth reaches the limit of 1.0, which already
// counts as expired, so ToB fires in place of A's update. The fifth step is B's first update.
TEST_F(FsmFixture, ExpiryFiresItsInputAndSkipsThatUpdate) {
    handler.SetStateDuration(A, ToB, 1.0f);
    handler.SetState(A);
    for (int i = 0; i < 5; ++i) handler.UpdateState(0.25f);
    EXPECT_EQ(Take(), (Calls{"enter A", "update A 2", "update A 2", "update A 2", "exit A", "enter B",
                             "update B 2"}));
    EXPECT_EQ(handler.GetCurrentStateId(), B);
}

// Forcing another state does not reset the clock of the state being left. A keeps its 0.5, stands
// at 0.75 after the first step back in it, and expires at 1.0.
TEST_F(FsmFixture, ExpiryClockSurvivesForcedLeave) {
    handler.SetStateDuration(A, ToB, 1.0f);
    handler.SetState(A);
    handler.UpdateState(0.5f);
    handler.SetState(B);
    handler.SetState(A);
    handler.UpdateState(0.25f);
    EXPECT_EQ(handler.GetCurrentStateId(), A);
    handler.UpdateState(0.25f);
    EXPECT_EQ(handler.GetCurrentStateId(), B);
}

TEST_F(FsmFixture, ZeroDurationNeverExpires) {
    handler.SetState(A);
    for (int i = 0; i < 100; ++i) handler.UpdateState(10.0f);
    EXPECT_EQ(handler.GetCurrentStateId(), A);
}

// A has no transition for ToC, so the duration is not taken on and two seconds pass without an
// expiry.
TEST_F(FsmFixture, SetStateDurationNeedsATransition) {
    handler.SetStateDuration(A, ToC, 1.0f);
    handler.SetState(A);
    handler.UpdateState(2.0f);
    EXPECT_EQ(handler.GetCurrentStateId(), A);
}

TEST_F(FsmFixture, ExpiryWithoutTransitionWarnsAndRepeats) {
    // Set on the action directly, which goes around the check that the input has a transition.
    handler.GetStateAction(A)->SetDuration(1.0f, ToC);
    handler.SetState(A);
    handler.UpdateState(1.0f);
    handler.UpdateState(0.5f);
    handler.UpdateState(0.5f);
    // The first update reaches 1.0, is refused with a warning and starts the clock again. The
    // second therefore runs as a normal update at 0.5, and the third reaches 1.0 and warns once
    // more.
    EXPECT_EQ(Take(), (Calls{"enter A", "update A 5"}));
    EXPECT_EQ(handler.GetCurrentStateId(), A);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
}

// A state has a single expiry, and each AddTransition with a time replaces it. After the three
// calls it is input 8 at 2.0 seconds, so 1.5 is an ordinary update and the next 0.5 expires.
TEST_F(FsmFixture, LastAddTransitionDecidesExpiry) {
    FiniteStateHandler h(2, "");
    int updates = 0;
    h.AddState<FsmFixture>(0, this, nullptr, nullptr, [&](float) { ++updates; });
    h.AddState<FsmFixture>(1, this);
    h.AddTransition(0, 7, 1, 1.0f);
    h.AddTransition(0, 8, 1, 1.0f);
    EXPECT_FALSE(h.AddTransition(0, 8, 0, 2.0f));  // refused, but its expiry replaces the old one
    h.SetState(0);
    h.UpdateState(1.5f);
    EXPECT_EQ(h.GetCurrentStateId(), 0);
    EXPECT_EQ(updates, 1);
    h.UpdateState(0.5f);
    EXPECT_EQ(h.GetCurrentStateId(), 1);  // through the first transition for input 8
}

// Refused are a taken slot, an id equal to the slot count, a negative id, a null action and a
// transition into an empty slot. GetStateCount gives the number of slots, 4, though only three are
// filled here.
TEST_F(FsmFixture, AddingStates) {
    EXPECT_FALSE(handler.AddState<FsmFixture>(A, this));
    EXPECT_FALSE(handler.AddState<FsmFixture>(Slots, this));
    EXPECT_FALSE(handler.AddState<FsmFixture>(-1, this));
    EXPECT_FALSE(handler.AddStateWithAction(Empty, nullptr));
    EXPECT_FALSE(handler.AddTransition(A, ToC, Empty, 0));
    EXPECT_EQ(handler.GetStateCount(), Slots);
    EXPECT_TRUE(handler.HasState(C));
    EXPECT_FALSE(handler.HasState(Empty));
    EXPECT_TRUE(handler.AddStateWithAction<FiniteStateActionBase>(Empty));
    EXPECT_TRUE(handler.HasState(Empty));
}

// An action its owner keeps runs like one the handler owns and is left to its owner.
TEST_F(FsmFixture, KeptActionRunsAndStaysItsOwners) {
    struct Kept : FiniteStateActionBase {
        Calls* seen = nullptr;
        void OnEnter() override { seen->push_back("enter"); }
        void OnExit() override { seen->push_back("exit"); }
        void OnUpdate(float) override { seen->push_back("update"); }
    };
    Calls seen;
    Kept kept;
    kept.seen = &seen;
    {
        // The handler lives in its own block so that it is destroyed before the last checks, which
        // then read the kept action and show it was not deleted along with it.
        FiniteStateHandler h(2, "");
        EXPECT_TRUE(h.AddKeptState(0, kept));
        EXPECT_FALSE(h.AddKeptState(0, kept));
        EXPECT_FALSE(h.AddKeptState(2, kept));
        h.AddState<FsmFixture>(1, this);
        h.AddTransition(0, 1, 1, 0.0f);
        h.SetState(0);
        EXPECT_EQ(h.GetCurrentStateAction(), &kept);
        h.UpdateState(0.5f);
        EXPECT_FLOAT_EQ(kept.deltaSeconds, 0.5f);
        EXPECT_TRUE(h.TransitState(1));
        EXPECT_EQ(h.GetCurrentStateId(), 1);
    }
    EXPECT_EQ(seen, (Calls{"enter", "update", "exit"}));
    EXPECT_EQ(kept.deltaSeconds, 0.0f);
}

// Before any SetState the current id is -1. Both a transition and an update then log an error and
// change nothing, hence the count of two.
TEST_F(FsmFixture, NoCurrentState) {
    EXPECT_FALSE(handler.TransitState(ToB));
    handler.UpdateState(1.0f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Invalid current state: (-1)"));
    EXPECT_EQ(handler.GetCurrentStateId(), -1);
}

TEST_F(FsmFixture, DebugBuildStopsAtTheAssertions) {
    DebugUtil::SetDebugBuild(true);
    EXPECT_THROW(handler.SetState(Empty), DebugUtil::AssertException);
    EXPECT_THROW(handler.TransitState(ToB), DebugUtil::AssertException);
    // The assertion throws before the error would be logged, so the message seen in the test above
    // must be absent.
    EXPECT_FALSE(capture.Contains("Invalid current state"));
    EXPECT_THROW(handler.AddState<FsmFixture>(A, this), DebugUtil::AssertException);
}

// The exit callback forces state 2 in the middle of the change to 1, which enters 2 at once. The
// transition then carries on and enters whichever state is current, so 2 is entered twice and 1 is
// never entered.
TEST_F(FsmFixture, ExitCallbackMayForceAnotherState) {
    FiniteStateHandler h(3, "");
    Calls seen;
    h.AddState<FsmFixture>(0, this, nullptr, [&] { h.SetState(2); });
    h.AddState<FsmFixture>(1, this, [&] { seen.push_back("enter 1"); });
    h.AddState<FsmFixture>(2, this, [&] { seen.push_back("enter 2"); });
    h.AddTransition(0, 1, 1, 0);
    h.SetState(0);
    EXPECT_TRUE(h.TransitState(1));
    EXPECT_EQ(seen, (Calls{"enter 2", "enter 2"}));
    EXPECT_EQ(h.GetCurrentStateId(), 2);
}

TEST(FiniteStateMachineTest, GraphOperations) {
    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    FiniteStateMachine m("m");
    EXPECT_FALSE(m.SetCurrentState(4));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "(m) cannot find state(4)"));
    EXPECT_FALSE(m.TransitState(0));
    EXPECT_TRUE(capture.Contains("m current state is null"));
    EXPECT_EQ(m.FindOutputStateId(0), -1);
    EXPECT_TRUE(m.AddStateTransition(1, 5, 2));
    EXPECT_EQ(m.GetState(2), nullptr);  // the output state is not created
    EXPECT_TRUE(m.SetCurrentState(1));
    EXPECT_EQ(m.FindOutputStateId(5), 2);
    EXPECT_EQ(m.FindOutputStateId(6), -1);
    EXPECT_TRUE(m.CanTransitState(1, 5));
    int out = 0;
    // A failed lookup also overwrites the output argument, so the 0 put in beforehand does not
    // survive.
    EXPECT_FALSE(m.GetState(1)->GetOutputState(6, out));
    EXPECT_EQ(out, FiniteState::INVALID_STATE_ID);
    // This was state 1's only transition, and a state goes from the graph together with its last
    // one.
    m.DeleteStateTransition(1, 5);
    EXPECT_EQ(m.GetState(1), nullptr);
    EXPECT_EQ(m.GetCurrentStateId(), 1);  // the removed state stays current
}

// Machines reading one graph: a change by any of them, the model included, stays its own,
// and a machine that changes the graph keeps its current state and its transitions.
TEST(FiniteStateMachineTest, SharedGraphIsCopiedByTheMachineThatChangesIt) {
    engine::Log::SetStderr(false);
    FiniteStateMachine model("model");
    // The shared graph leads from 1 by input 5 to 2 and by 6 back to 1, and from 2 by 7 to 1.
    // Input 6 keeps state 1 in the graph when a case deletes input 5.
    model.AddStateTransition(1, 5, 2);
    model.AddStateTransition(1, 6, 1);
    model.AddState(2);
    model.AddStateTransition(2, 7, 1);
    struct Case {
        const char* name;
        void (*change)(FiniteStateMachine& changer);
        int changedOutput;  // input 5's output for the changer
        int changedWay;     // input 8's output for the changer
    };
    // The third case adds its transition to a new state 3, so from state 1 the changer still sees
    // 5 lead to 2 and nothing for 8.
    const Case cases[] = {
        {"a transition taken away", [](FiniteStateMachine& m) { m.DeleteStateTransition(1, 5); }, -1, -1},
        {"a transition added", [](FiniteStateMachine& m) { m.AddStateTransition(1, 8, 2); }, 2, 2},
        {"a state added", [](FiniteStateMachine& m) { m.AddStateTransition(3, 8, 1); }, 2, -1},
    };
    for (const Case& c : cases) {
        FiniteStateMachine changer("changer"), reader("reader");
        changer.ShareGraph(model);
        reader.ShareGraph(model);
        // The current state is chosen before the change, so the changer's private copy has to
        // carry it over.
        ASSERT_TRUE(changer.SetCurrentState(1)) << c.name;
        ASSERT_TRUE(reader.SetCurrentState(1)) << c.name;
        c.change(changer);
        EXPECT_EQ(changer.GetCurrentStateId(), 1) << c.name;
        EXPECT_EQ(changer.FindOutputStateId(5), c.changedOutput) << c.name;
        EXPECT_EQ(changer.FindOutputStateId(8), c.changedWay) << c.name;
        EXPECT_EQ(changer.FindOutputStateId(6), 1) << c.name;
        for (FiniteStateMachine* other : {&reader, &model}) {
            // FindOutputStateId answers from the current state, so each machine is put in state 1
            // before it is asked.
            other->SetCurrentState(1);
            EXPECT_EQ(other->FindOutputStateId(5), 2) << c.name;
            EXPECT_EQ(other->FindOutputStateId(8), -1) << c.name;
            EXPECT_EQ(other->GetState(3), nullptr) << c.name;
        }
        EXPECT_TRUE(reader.TransitState(5)) << c.name;
        EXPECT_TRUE(reader.TransitState(7)) << c.name;
        EXPECT_EQ(reader.GetCurrentStateId(), 1) << c.name;
    }
    // The model's own later change is not seen by a machine that shared the graph before.
    FiniteStateMachine early("early");
    early.ShareGraph(model);
    model.AddStateTransition(2, 9, 2);
    early.SetCurrentState(2);
    EXPECT_EQ(early.FindOutputStateId(9), -1);
    model.SetCurrentState(2);
    EXPECT_EQ(model.FindOutputStateId(9), 2);
}

// A handler over a shared graph runs the same states and refuses the same inputs as the
// handler it shares with.
TEST_F(FsmFixture, HandlerOverSharedTransitionsRunsAlike) {
    std::vector<std::string> seen;
    FiniteStateHandler sharing{Slots, ""};
    // Only the transitions are shared. The states are added separately below, with callbacks that
    // belong to this handler.
    sharing.ShareTransitions(handler);
    for (int s : {A, B, C}) {
        std::string n(1, static_cast<char>('A' + s));
        sharing.AddState<FsmFixture>(s, this, [&seen, n] { seen.push_back("enter " + n); });
    }
    sharing.SetState(A);
    handler.SetState(A);
    // From A the inputs go to B, are refused, go to C, back to A, stay in A without a callback,
    // are refused, and end in B. That gives the five enter calls checked below.
    for (int input : {ToB, ToB, ToC, ToA, Stay, ToC, ToB}) {
        EXPECT_EQ(sharing.TransitState(input), handler.TransitState(input)) << input;
        EXPECT_EQ(sharing.GetCurrentStateId(), handler.GetCurrentStateId()) << input;
    }
    EXPECT_EQ(seen, (Calls{"enter A", "enter B", "enter C", "enter A", "enter B"}));
}

}  // namespace
