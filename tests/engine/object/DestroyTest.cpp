/*
 * Checks what happens to objects, components, references and callbacks when something is
 * destroyed, through the deferred Destroy and the immediate DestroyNow. Each test gets a new Host,
 * creates objects in its world and runs frames by hand. Recorder components and a few local
 * behaviours write their callbacks to the shared events list, which is compared with the expected
 * order. Destroy only marks its target until the end of the frame, while DestroyNow runs the
 * callbacks and clears references at once, so where a frame runs between two checks matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/WhileAlive.h"
#include "tests/engine/object/Recorder.h"

namespace {

using engine::Host;
using engine::Ref;
using engine::SceneObject;
using enginetest::events;
using enginetest::Recorder;
using Events = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // The list is global and would otherwise still hold the events of the test before.
        events.clear();
        // A fixed step makes delays countable in frames.
        host.SetFrameDelta(0.1f);
    }
    Host host;
};

TEST_F(DestroyTest, RefsReadNullOnlyAfterTheEndOfFrame) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    Ref<SceneObject> p = parent;
    Ref<SceneObject> c = child;
    Ref<Recorder> r = child->AddComponent<Recorder>("c", false);
    // A reference converted to a base type must go null together with the one it was made from.
    Ref<engine::Behaviour> asBase = r;
    engine::Destroy(parent);
    // The parent is only marked so far, so it, its child and the child's component are all still
    // reachable.
    EXPECT_TRUE(p && c && r);
    EXPECT_TRUE(parent->DestroyPending());
    // The end of this frame frees the marked tree. The raw pointers parent and child must not be
    // used after it.
    host.RunFrame();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(r);
    EXPECT_TRUE(asBase == nullptr);
    EXPECT_EQ(host.GetWorld().BehaviourCount(), 0u);
}

// An answer's callback made while its screen lived reaches the screen only while it lives.
class Answerer : public engine::Behaviour {
public:
    void OnAnswer(const std::string& text) { events.push_back(text); }
    void OnConfirm() { events.push_back("confirm"); }
};

TEST_F(DestroyTest, WhileAliveCallsReachOnlyALivingObject) {
    SceneObject* o = SceneObject::Create("o");
    Answerer* screen = o->AddComponent<Answerer>();
    // Binds object and method into a callable that can be kept longer than the object. Called
    // after the object is gone, it does nothing, as the two late calls show.
    auto answer = engine::WhileAlive(screen, &Answerer::OnAnswer);
    auto confirm = engine::WhileAlive(screen, &Answerer::OnConfirm);
    answer("first");
    confirm();
    engine::Destroy(o);
    host.RunFrame();
    answer("late");
    confirm();
    EXPECT_EQ(events, (Events{"first", "confirm"}));
}

TEST_F(DestroyTest, DestroyAfterDelayUsesScaledTime) {
    Ref<SceneObject> o = SceneObject::Create("o");
    // With frames of 0.1 s, two frames make 0.2 s and the object stays; the third brings 0.3 s,
    // past the 0.25, and it goes.
    engine::Destroy(o.Get(), 0.25f);
    host.RunFrames(2);
    EXPECT_TRUE(o);
    host.RunFrame();
    EXPECT_FALSE(o);
}

TEST_F(DestroyTest, DestroyNowAndComponentDestroy) {
    SceneObject* o = SceneObject::Create("o");
    Recorder* a = o->AddComponent<Recorder>("a", false);
    Ref<Recorder> b = o->AddComponent<Recorder>("b", false);
    // Adding the components already recorded events; only those from here on are compared.
    events.clear();
    engine::Destroy(a);
    host.RunFrame();
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
    // Marked, not gone: a still gets this frame.
    EXPECT_EQ(events, (Events{"a.Start", "b.Start", "a.OnDisable", "a.OnDestroy"}));
    events.clear();
    // No frame runs after this: the callbacks and the null reference are there when the call
    // returns. The component destroyed earlier gets no second OnDestroy.
    engine::DestroyNow(o);
    EXPECT_FALSE(b);
    EXPECT_EQ(events, (Events{"b.OnDisable", "b.OnDestroy"}));
}

// The world lists moved objects by plain pointer: those destroyed before the list is
// taken are off it, wherever they stood, a listed child with its parent, one moved on
// its way out too; the others stay in the order they moved.
TEST_F(DestroyTest, MovedObjectsDestroyedBeforeTheTakeLeaveTheList) {
    struct Case {
        const char* what;
        std::vector<std::string> destroy;
        bool movedAfterDestroy;
        Events left;
    };
    // The objects move in the order a, b, c, d, and c is the child of b. Destroying b therefore
    // takes c off as well, and naming a, b and d is enough to empty the list.
    const std::vector<Case> cases{
        {"none", {}, false, {"a", "b", "c", "d"}},
        {"first", {"a"}, false, {"b", "c", "d"}},
        {"parent of a listed child", {"b"}, false, {"a", "d"}},
        {"last", {"d"}, false, {"a", "b", "c"}},
        {"all", {"a", "b", "d"}, false, {}},
        {"moved on its way out", {"a", "c"}, true, {"b", "d"}},
    };
    engine::World& world = host.GetWorld();
    world.TrackMoves();
    std::vector<SceneObject*> taken;
    for (const Case& c : cases) {
        SceneObject* a = SceneObject::Create("a");
        SceneObject* b = SceneObject::Create("b");
        SceneObject* child = SceneObject::Create("c", b);
        SceneObject* d = SceneObject::Create("d");
        const std::vector<SceneObject*> all{a, b, child, d};
        for (SceneObject* o : all) o->CountPoseCopy(1);  // only objects with copies are listed
        // Empties the list of whatever creating the objects put on it, so that only the moves
        // below count.
        world.TakeMovedObjects(taken);
        auto move = [&] {
            for (SceneObject* o : all) o->SetPosition({1, 2, 3});
        };
        // The raw pointers in all dangle after the sweep. These references tell the clean-up which
        // objects are left.
        std::vector<Ref<SceneObject>> standing(all.begin(), all.end());
        if (!c.movedAfterDestroy) move();
        for (SceneObject* o : all) {
            // Destroy only marks, so the name of c can still be read after its parent b was
            // destroyed.
            if (std::find(c.destroy.begin(), c.destroy.end(), o->Name()) != c.destroy.end()) engine::Destroy(o);
        }
        if (c.movedAfterDestroy) move();
        world.Sweep();  // the destroyed are freed here
        world.TakeMovedObjects(taken);
        Events names;
        for (SceneObject* o : taken) names.push_back(o->Name());
        EXPECT_EQ(names, c.left) << c.what;
        for (const Ref<SceneObject>& o : standing) {
            // Only roots are destroyed here, as a child goes with its parent. Its reference is
            // null by the time the loop reaches it, so it is skipped.
            if (o && !o->Parent()) engine::DestroyNow(o.Get());
        }
        world.Sweep();
        // The take replaces the contents of taken, so an empty result also shows that the clean-up
        // left nothing for the next case.
        world.TakeMovedObjects(taken);
        EXPECT_TRUE(taken.empty()) << c.what;
    }
}

TEST_F(DestroyTest, OnDestroyMayDestroyOthersIncludingItsParent) {
    class Chain : public engine::Behaviour {
    public:
        Ref<SceneObject> victim;
        void OnDestroy() override {
            events.push_back("chain.OnDestroy");
            // Runs the whole destruction of the victim before this OnDestroy returns, so the calls
            // nest.
            if (victim) engine::DestroyNow(victim.Get());
        }
    };
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    SceneObject* other = SceneObject::Create("other");
    parent->AddComponent<Recorder>("p", false);
    auto* chain = child->AddComponent<Chain>();
    chain->victim = other;
    other->AddComponent<Recorder>("o", false);
    auto* back = other->AddComponent<Chain>();
    back->victim = parent;
    events.clear();
    Ref<SceneObject> p = parent;
    // Destroying c runs its chain, which destroys other: o gets its two callbacks, then the second
    // chain destroys p. That reaches c again, which is already on its way out and must not record
    // a second time. Hence chain appears twice in the list, once for each object that has one.
    engine::DestroyNow(child);
    EXPECT_FALSE(p);
    EXPECT_EQ(events, (Events{"chain.OnDestroy", "o.OnDisable", "o.OnDestroy", "chain.OnDestroy", "p.OnDisable",
                              "p.OnDestroy"}));
    EXPECT_TRUE(host.GetWorld().ActiveScene()->RootObjects().empty());
}

TEST_F(DestroyTest, OnlyAwokenComponentsGetOnDestroy) {
    SceneObject* o = SceneObject::Create("o");
    // Has to come before AddComponent: on an inactive object the component never awakes, so it
    // gets neither OnDestroy nor any other callback.
    o->SetActive(false);
    o->AddComponent<Recorder>("sleeping", false);
    engine::Destroy(o);
    host.RunFrame();
    EXPECT_TRUE(events.empty());
}

TEST_F(DestroyTest, DestroyNowFromOwnUpdateAndRoutineIsSafe) {
    class SelfDestroyer : public engine::Behaviour {
    public:
        int after = 0;
        void Update() override {
            // The object is destroyed while its own Update is on the stack, so its memory has to
            // last until the call has returned.
            engine::DestroyNow(Owner());
            ++after;  // still this object's memory until the end of the frame
        }
    };
    class RoutineDestroyer : public engine::Behaviour {
    public:
        int after = 0;
        void Start() override { StartRoutine(Run()); }
        engine::Routine Run() {
            co_await engine::NextFrame();
            engine::DestroyNow(Owner());
            ++after;
            // The owner is gone when the routine suspends here, so it must be dropped and not
            // resumed. The running count of 0 at the end checks that.
            co_await engine::NextFrame();
            ++after;
        }
    };
    Ref<SceneObject> a = SceneObject::Create("a");
    a->AddComponent<SelfDestroyer>();
    Ref<SceneObject> b = SceneObject::Create("b");
    b->AddComponent<RoutineDestroyer>();
    host.RunFrames(3);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(host.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(DestroyTest, WhatOnDestroyAddsToItsDyingObjectGoesWithItOrBecomesARoot) {
    class Spawner : public engine::Behaviour {
    public:
        void OnDestroy() override {
            // Added to an object already being destroyed, this component goes with it without a
            // single callback: no late event is in the expected list.
            Owner()->AddComponent<Recorder>("late");
            // The new child isn't taken along with its dying parent. It is left without a parent,
            // and its component awakes and starts as usual.
            SceneObject::Create("orphan", Owner())->AddComponent<Recorder>("orphan", false);
        }
    };
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Spawner>();
    events.clear();
    engine::DestroyNow(o);
    host.RunFrames(2);
    SceneObject* orphan = host.GetWorld().Find("orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->Parent(), nullptr);
    EXPECT_EQ(events, (Events{"orphan.Awake", "orphan.OnEnable", "orphan.Start"}));
    // Only the orphan's recorder is left; the spawner and the late component are no longer
    // counted.
    EXPECT_EQ(host.GetWorld().BehaviourCount(), 1u);
}

TEST_F(DestroyTest, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
    class Thrower : public engine::Behaviour {
    public:
        void Update() override { throw std::runtime_error("bad row"); }
    };
    // The registered name is the one the log message begins with.
    engine::TypeRegistry::Register<Thrower>("Thrower");
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Thrower>();
    // Stands after the throwing component on the same object, so its two LateUpdate events in two
    // frames show that the exception stopped neither the object nor the frame.
    o->AddComponent<Recorder>("after");
    engine::LogCapture log;
    host.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Thrower on \"o\": Update failed: bad row"));
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("after.LateUpdate")), 2);
}

}  // namespace

namespace {

// Counts its Start calls, to show that a component starts once and isn't lost when others leave
// the start queue.
class Waiting : public engine::Behaviour {
public:
    void Start() override { ++started; }
    int started = 0;
};

}  // namespace

// Many siblings destroyed in one frame leave their parent's list together; a parent of
// many children that never started goes without a search of the start queue per child.
// The bookkeeping walks each list a bounded number of times, not once per object.
TEST_F(DestroyTest, DestroyingManyObjectsAtOnceStaysLinear) {
    constexpr size_t kCount = 100000;
    engine::World& world = host.GetWorld();
    auto makeBag = [](std::vector<SceneObject*>& made) {
        SceneObject* parent = SceneObject::Create("bag");
        for (size_t i = 0; i < kCount; ++i) {
            SceneObject* o = SceneObject::Create("button" + std::to_string(i), parent);
            o->AddComponent<Waiting>();
            made.push_back(o);
        }
        return parent;
    };
    std::vector<SceneObject*> made;
    SceneObject* parent = makeBag(made);
    // Lets all the components start first, so the steps counted next come from destroying and not
    // from the start queue.
    host.RunFrame();
    uint64_t before = world.ListSteps();
    for (size_t i = 0; i < kCount; ++i) {
        // Keeps 7, 1007, 2007 and so on up to 99007: one in each thousand, 100 in all, spread over
        // the whole list.
        if (i % 1000 != 7) engine::Destroy(made[i]);
    }
    host.RunFrame();
    // At most 300000 steps for 100000 objects. A search through the siblings for each destroyed
    // object would take billions.
    EXPECT_LE(world.ListSteps() - before, 3 * kCount);
    // Stops the test before Child(0) and Child(1) are read from a list that may be too short. The
    // survivors must also keep their order.
    ASSERT_EQ(parent->ChildCount(), static_cast<int>(kCount / 1000));
    EXPECT_EQ(parent->Child(0)->Name(), "button7");
    EXPECT_EQ(parent->Child(1)->Name(), "button1007");
    EXPECT_EQ(parent->Child(0)->GetComponent<Waiting>()->started, 1);
    engine::DestroyNow(parent);
    host.RunFrame();
    EXPECT_EQ(world.BehaviourCount(), 0u);

    // The pointers in it are to freed objects, and makeBag appends.
    made.clear();
    parent = makeBag(made);
    SceneObject* other = SceneObject::Create("other");
    // Queued behind the 100000 components that haven't started, as no frame has run since they
    // were made. Taking those out of the queue must leave this one in it, to start exactly once.
    Waiting* survivor = other->AddComponent<Waiting>();
    before = world.ListSteps();
    engine::DestroyNow(parent);
    host.RunFrame();
    EXPECT_LE(world.ListSteps() - before, 3 * kCount);
    EXPECT_EQ(survivor->started, 1);
    EXPECT_EQ(world.BehaviourCount(), 1u);
}
