/*
 * Tests coroutine routines run by a behaviour: when each kind of wait resumes, how routines nest,
 * and what stops them. The Walker's routines append notes stamped with the frame number to one
 * shared list, and each test compares that list with the exact order expected. The fixture runs
 * one frame before the test body, so work done at the start of a test is stamped @1 and the next
 * frame is 2. Host frames are the sole clock, which makes the frame numbers exact.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"

namespace {

using engine::Host;
using engine::Routine;
using engine::SceneObject;

// Shared by all Walkers, so the order across several behaviours can be seen; SetUp empties it for
// each test.
std::vector<std::string> steps;

// Behaviour whose routines each wait in one particular way and leave a note on either side of the
// wait, or just after it.
class Walker : public engine::Behaviour {
public:
    bool flag = false;
    float fixedDelta = -1.0f;

    // Adds the frame number to the note: "b" in frame 2 becomes "b@2".
    void Note(const std::string& s) { steps.push_back(s + "@" + std::to_string(engine::Time::FrameCount())); }

    Routine Frames() {
        Note("a");
        co_await engine::NextFrame();
        Note("b");
        co_await engine::NextFrame();
        Note("c");
    }
    Routine Scaled() {
        co_await engine::Seconds(0.1f);
        Note("scaled");
    }
    Routine Real() {
        co_await engine::RealSeconds(0.1f);
        Note("real");
    }
    Routine WaitFlag() {
        // The wait is a local of the coroutine, so it and the condition it holds stay alive while
        // the routine is suspended.
        engine::Until raised([this] { return flag; });
        co_await raised;
        Note("flag");
    }
    Routine Fixed() {
        co_await engine::NextFixedStep();
        // Read inside the fixed step, where the delta should be the step's length and not the
        // frame's.
        fixedDelta = engine::Time::DeltaTime();
        Note("fixed");
    }
    Routine Late() {
        co_await engine::EndOfFrame();
        Note("end");
    }
    Routine Child() {
        Note("child1");
        co_await engine::NextFrame();
        Note("child2");
    }
    Routine Parent() {
        Note("parent1");
        // The child is awaited directly instead of going through StartRoutine, so it belongs to
        // the parent and has no id of its own.
        Routine child = Child();
        co_await child;
        Note("parent2");
    }
    Routine Forever() {
        // Never ends by itself. The wait comes before the note, so starting it leaves no trace
        // until the next frame.
        for (;;) {
            co_await engine::NextFrame();
            Note("tick");
        }
    }
    Routine StopsItself() {
        Note("before");
        StopAllRoutines();
        co_await engine::NextFrame();
        Note("after");
    }
    Routine Throws() {
        // Waits first so that the exception is thrown while a frame resumes the routine, not
        // inside StartRoutine.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
    void LateUpdate() override {
        if (lateNotes) Note("late");
    }
    bool lateNotes = false;
};

// Supplies an active object with one Walker and a frame length of 0.05 s, so a wait of 0.1 s lasts
// two frames.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        steps.clear();
        host.SetFrameDelta(0.05f);
        object = SceneObject::Create("walker");
        walker = object->AddComponent<Walker>();
        // Brings the frame count to 1 and gets the new behaviour through its first frame before
        // any routine starts.
        host.RunFrame();
    }
    using Steps = std::vector<std::string>;
    Host host;
    SceneObject* object = nullptr;
    Walker* walker = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    walker->StartRoutine(walker->Frames());
    EXPECT_EQ(steps, (Steps{"a@1"}));
    // Runs frames 2 to 4. The routine is finished in frame 3, and the extra frame must add
    // nothing.
    host.RunFrames(3);
    EXPECT_EQ(steps, (Steps{"a@1", "b@2", "c@3"}));
}

TEST_F(RoutineTest, ScaledSecondsFreezeAtTimeScaleZeroRealSecondsDoNot) {
    walker->StartRoutine(walker->Scaled());
    walker->StartRoutine(walker->Real());
    // Frames 2 to 6 run with scaled time standing still. Real time reaches 0.1 s in frame 3, while
    // the scaled wait begins to count in frame 7 and is over in frame 8.
    engine::Time::SetTimeScale(0.0f);
    host.RunFrames(5);
    EXPECT_EQ(steps, (Steps{"real@3"}));
    engine::Time::SetTimeScale(1.0f);
    host.RunFrames(2);
    EXPECT_EQ(steps, (Steps{"real@3", "scaled@8"}));
}

TEST_F(RoutineTest, UntilFixedStepAndEndOfFrame) {
    walker->StartRoutine(walker->WaitFlag());
    host.RunFrames(2);
    EXPECT_TRUE(steps.empty());
    walker->flag = true;
    host.RunFrame();
    walker->StartRoutine(walker->Fixed());
    walker->lateNotes = true;
    walker->StartRoutine(walker->Late());
    host.RunFrame();
    // Within frame 5 the fixed step comes first, then LateUpdate, then the end-of-frame wait,
    // although the routines were started outside that frame.
    EXPECT_EQ(steps, (Steps{"flag@4", "fixed@5", "late@5", "end@5"}));
    // The fixed step's own 0.02 s, not the 0.05 s of the frame.
    EXPECT_FLOAT_EQ(walker->fixedDelta, 0.02f);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
    walker->StartRoutine(walker->Parent());
    EXPECT_EQ(steps, (Steps{"parent1@1", "child1@1"}));
    host.RunFrame();
    // The parent goes on in the frame in which its child ends; returning from a nested routine
    // costs no extra frame.
    EXPECT_EQ(steps, (Steps{"parent1@1", "child1@1", "child2@2", "parent2@2"}));
}

TEST_F(RoutineTest, StoppingAParentEndsTheChildItWaitsOn) {
    engine::RoutineId id = walker->StartRoutine(walker->Parent());
    walker->StopRoutine(id);
    host.RunFrames(2);
    EXPECT_EQ(steps, (Steps{"parent1@1", "child1@1"}));
    // Counts the whole world, so a child left running without its parent would show up here.
    EXPECT_EQ(host.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOneStopAll) {
    engine::RoutineId a = walker->StartRoutine(walker->Forever());
    walker->StartRoutine(walker->Frames());
    EXPECT_TRUE(walker->IsRoutineRunning(a));
    // Stopped before its first resume, which is why no tick appears in the list.
    walker->StopRoutine(a);
    EXPECT_FALSE(walker->IsRoutineRunning(a));
    host.RunFrame();
    EXPECT_EQ(steps, (Steps{"a@1", "b@2"}));
    walker->StopAllRoutines();
    host.RunFrames(2);
    EXPECT_EQ(steps, (Steps{"a@1", "b@2"}));
    // Stopping a stale id is harmless.
    walker->StopRoutine(a);
}

// A routine's slot serves the next routine once it ended: stopping the owner it had
// before neither ends the new one nor frees the slot twice.
TEST_F(RoutineTest, StoppingAnOwnerReachesOnlyItsLiveRoutines) {
    auto* other = SceneObject::Create("other")->AddComponent<Walker>();
    host.RunFrame();
    walker->StartRoutine(walker->Frames());  // ends after two frames
    engine::RoutineId stopped = walker->StartRoutine(walker->Forever());
    walker->StopRoutine(stopped);
    // Runs frames 3 and 4: Frames finishes in the second of them, and with the other one stopped
    // both slots are free for the routines started next.
    host.RunFrames(2);
    steps.clear();
    engine::RoutineId kept = other->StartRoutine(other->Forever());
    engine::RoutineId kept2 = other->StartRoutine(other->Forever());
    walker->StopAllRoutines();
    // The routine was started from code and has ended, so the name matches nothing and the call
    // must leave the other owner's routines alone.
    walker->StopRoutine("Frames");
    EXPECT_FALSE(walker->IsRoutineRunning("Frames"));
    EXPECT_TRUE(other->IsRoutineRunning(kept));
    EXPECT_TRUE(other->IsRoutineRunning(kept2));
    EXPECT_EQ(host.GetWorld().Routines().RunningCount(), 2u);
    walker->StartRoutine(walker->Forever());
    other->StopAllRoutines();
    host.RunFrame();
    // Frame 5 has a single tick, from the walker's new routine; both of the other owner's are
    // gone.
    EXPECT_EQ(steps, (Steps{"tick@5"}));
    EXPECT_EQ(host.GetWorld().Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    // The body runs on past its own stop call up to the next co_await, so "before" is noted and
    // "after" never is.
    walker->StartRoutine(walker->StopsItself());
    host.RunFrames(2);
    EXPECT_EQ(steps, (Steps{"before@1"}));
    EXPECT_EQ(host.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesDisablingDoesNot) {
    walker->StartRoutine(walker->Forever());
    walker->SetEnabled(false);
    host.RunFrame();
    EXPECT_EQ(steps, (Steps{"tick@2"}));
    object->SetActive(false);
    host.RunFrame();
    EXPECT_EQ(steps, (Steps{"tick@2"}));
    // Showing the object again doesn't revive the stopped routine: the later list has one tick in
    // frame 4, from the routine started below.
    object->SetActive(true);
    walker->StartRoutine(walker->Forever());
    // Destroy takes effect later than the call, so the routine still ticks in frame 4 before it
    // ends with its owner.
    engine::Destroy(walker);
    host.RunFrames(3);
    EXPECT_EQ(steps, (Steps{"tick@2", "tick@4"}));
    EXPECT_EQ(host.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    engine::LogCapture log;
    object->SetActive(false);
    engine::RoutineId id = walker->StartRoutine(walker->Frames());
    // A refused start gives an id that tests false, and not even the first step has run.
    EXPECT_FALSE(id);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    engine::LogCapture log;
    walker->StartRoutine(walker->Throws());
    walker->StartRoutine(walker->Forever());
    host.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    // The routine started after the throwing one still ticks in the very frame of the exception.
    EXPECT_EQ(steps, (Steps{"tick@2", "tick@3"}));
    EXPECT_EQ(host.GetWorld().Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, StartedByDeclaredName) {
    class Named : public Walker {
    public:
        // Starting by name goes through this table, so the base class's coroutine must be listed
        // here to be found.
        static void DeclareMethods(engine::MethodTable& t) { t.Add("Frames", &Walker::Frames); }
    };
    auto* named = object->AddComponent<Named>();
    engine::LogCapture log;
    EXPECT_TRUE(named->StartRoutine("Frames"));
    EXPECT_FALSE(named->StartRoutine("Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing"));
    EXPECT_EQ(steps, (Steps{"a@1"}));
}

}  // namespace

namespace {

// Declares its routines by name, so they can be started, asked about and stopped by that name as
// well as by id.
class NamedWalker : public Walker {
public:
    // Id of the routine that Outer starts in its first step, kept so the test can tell the two
    // apart.
    engine::RoutineId inner;
    // Its first step starts another routine by name: each keeps its own name.
    Routine Outer() {
        inner = StartRoutine("Forever");
        co_await engine::NextFrame();
        Note("outer");
    }
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("Frames", &Walker::Frames);
        t.Add("Forever", &Walker::Forever);
        t.Add("Outer", &NamedWalker::Outer);
    }
};

TEST_F(RoutineTest, NamedRoutinesGiveIdsAndStopByName) {
    auto* named = object->AddComponent<NamedWalker>();
    // The first step runs inside this call, so inner is already set when it returns.
    engine::RoutineId outer = named->StartRoutine("Outer");
    ASSERT_TRUE(outer);
    ASSERT_TRUE(named->inner);
    EXPECT_NE(outer, named->inner);
    EXPECT_TRUE(named->IsRoutineRunning("Outer"));
    EXPECT_TRUE(named->IsRoutineRunning("Forever"));
    EXPECT_FALSE(named->IsRoutineRunning("Frames"));

    // Two under one name stop together; the other name runs on.
    object->SendMessage("Forever");
    host.RunFrame();
    // The inner Forever reached its wait before Outer reached its own, and it resumes first; the
    // one started by the message comes last.
    EXPECT_EQ(steps, (Steps{"tick@2", "outer@2", "tick@2"}));
    EXPECT_FALSE(named->IsRoutineRunning("Outer"));  // finished
    named->StopRoutine("Forever");
    EXPECT_FALSE(named->IsRoutineRunning("Forever"));
    EXPECT_FALSE(named->IsRoutineRunning(named->inner));

    // A routine started from code has no name; another behaviour's names are its own.
    steps.clear();
    walker->StartRoutine(walker->Forever());
    engine::RoutineId frames = named->StartRoutine("Frames");
    // Neither stop may hit anything: the running Forever belongs to the walker and has no name,
    // and Frames belongs to the other behaviour.
    named->StopRoutine("Forever");
    walker->StopRoutine("Frames");
    EXPECT_TRUE(named->IsRoutineRunning(frames));
    host.RunFrame();
    EXPECT_EQ(steps, (Steps{"a@2", "tick@3", "b@3"}));

    // Not started: no id.
    engine::LogCapture log;
    object->SetActive(false);
    EXPECT_FALSE(named->StartRoutine("Frames"));
    EXPECT_FALSE(named->StartRoutine("Note"));
}

}  // namespace
