#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"
#include "engine/device/Device.h"
#include "engine/memory/Kept.h"
#include "engine/object/TypeRegistry.h"
#include "tests/engine/object/Recorder.h"

namespace {

using engine::Host;
using engine::Ref;
using engine::SceneObject;
using enginetest::events;
using enginetest::Recorder;
using Events = std::vector<std::string>;

// Overrides a single callback, so its type carries just the update bit. The label tells several
// instances apart in the list.
struct UpdateOnly : engine::Behaviour {
    std::string label = "u";
    void Update() override { events.push_back(label + ".Update"); }
};
struct LateOnly : engine::Behaviour {
    void LateUpdate() override { events.push_back("l.LateUpdate"); }
};
// Declares no callback itself; its Update must be found through its base.
struct HeirOfUpdate : UpdateOnly {};
// Can ask the passes to go by its Update.
struct Resting : UpdateOnly {
    using engine::Behaviour::PassUpdatesBy;
};
// The empty body still counts: the type check asks whether a callback is overridden, not whether
// it does anything.
struct StaysOnly : engine::Behaviour {
    void OnTriggerStay(engine::Collider*) override {}
};
// The override is private here, so code outside the class cannot name it, though the virtual call
// still reaches it.
class HiddenUpdate : public engine::Behaviour {
    void Update() override { events.push_back("h.Update"); }
};

// Off under the address sanitizer, which must see every block freed.
bool KeepsBlocks() {
    void* probe = engine::TakeKept(48);
    // Read while the probe is out, so handing it back raises the count by exactly one where blocks
    // are kept.
    const std::size_t before = engine::KeptCount(48);
    engine::GiveKept(probe, 48);
    return engine::KeptCount(48) == before + 1;
}

// Carries a count of its own, so a test can tell a newly built object from leftovers in reused
// memory. It logs no OnEnable or FixedUpdate, so expected lists with a Counter lack them.
class Counter : public engine::Behaviour {
public:
    explicit Counter(std::string name) : label(std::move(name)) {}
    std::string label;
    int updates = 0;
    void Awake() override { events.push_back(label + ".Awake"); }
    void Start() override { events.push_back(label + ".Start"); }
    void Update() override {
        ++updates;
        events.push_back(label + ".Update");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // The list is global to the program; without this, entries of an earlier test would open
        // the next comparison.
        events.clear();
        // Gives one fixed step per frame, so the expected lists hold a single FixedUpdate for each
        // frame.
        host.SetFrameDelta(0.02f);
    }
    Host host;
};

TEST_F(LifecycleTest, OrderOfCallbacksOverFramesAndDestroy) {
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Recorder>("r");
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first
    // frame.
    EXPECT_EQ(events, (Events{"r.Awake", "r.OnEnable"}));
    events.clear();
    host.RunFrame();
    EXPECT_EQ(events, (Events{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    events.clear();
    // Only marks the object. It still gets a full frame of callbacks, with OnDisable and OnDestroy
    // after the last of them.
    engine::Destroy(o);
    EXPECT_TRUE(events.empty());
    host.RunFrame();
    EXPECT_EQ(events, (Events{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    parent->SetActive(false);
    // The child's own flag stays on; only the state worked out through its parents is off.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    child->AddComponent<Recorder>("c");
    host.RunFrames(2);
    // Even Awake is held back while a parent is inactive, however many frames pass.
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (Events{"c.Awake", "c.OnEnable"}));
    events.clear();
    host.RunFrame();
    EXPECT_EQ(events, (Events{"c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButWaitsToStart) {
    SceneObject* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    events.clear();
    // Disabled before its first frame: no Start, no Update.
    r->SetEnabled(false);
    EXPECT_EQ(events, (Events{"r.OnDisable"}));
    events.clear();
    host.RunFrame();
    EXPECT_TRUE(events.empty());
    // OnEnable is logged at once and the rest in the frame that follows. The list is not cleared
    // in between, so one comparison covers both.
    r->SetEnabled(true);
    host.RunFrame();
    EXPECT_EQ(events, (Events{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivateAndReactivateCallsDisableAndEnableOnly) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root);
    // The false turns off the logging of per-frame callbacks, which leaves enable and disable to
    // compare.
    root->AddComponent<Recorder>("p", false);
    child->AddComponent<Recorder>("c", false);
    host.RunFrame();
    events.clear();
    root->SetActive(false);
    // The parent is told before its child.
    EXPECT_EQ(events, (Events{"p.OnDisable", "c.OnDisable"}));
    events.clear();
    // A child switched off under an inactive parent changes nothing now ...
    child->SetActive(false);
    root->SetActive(true);
    // The child had its OnDisable when the root went off, and its own flag now keeps it off, so
    // only the root's behaviour hears of this.
    EXPECT_EQ(events, (Events{"p.OnEnable"}));
    events.clear();
    // ... and wakes when it is switched on again.
    child->SetActive(true);
    EXPECT_EQ(events, (Events{"c.OnEnable"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Recorder>("r");
    host.RunFrame();
    auto fixedCount = [] {
        return std::count(events.begin(), events.end(), std::string("r.FixedUpdate"));
    };
    struct Case {
        float delta;
        float scale;
        long steps;
    };
    // The cases share one host, so their order matters. With a step of 0.02, a delta of 0.1 gives
    // 5 steps. The first 0.01 gives none but is carried over, and the second completes a step.
    // Scale 0 adds no time, and 0.1 at half scale is 0.05, which gives 2 steps.
    for (Case c : {Case{0.1f, 1.0f, 5}, Case{0.01f, 1.0f, 0}, Case{0.01f, 1.0f, 1}, Case{0.1f, 0.0f, 0},
                   Case{0.1f, 0.5f, 2}}) {
        events.clear();
        engine::Time::SetTimeScale(c.scale);
        host.RunFrame(c.delta);
        EXPECT_EQ(fixedCount(), c.steps) << "delta " << c.delta << " scale " << c.scale;
    }
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public engine::Behaviour {
    public:
        bool done = false;
        void Update() override {
            // Without this flag each frame would add another Recorder and the second comparison
            // would fail.
            if (done) return;
            done = true;
            Owner()->AddComponent<Recorder>("n");
        }
    };
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Spawner>();
    host.RunFrame();
    // The newcomer awakes inside the running Update pass but gets neither Update nor LateUpdate in
    // that frame, because it has not started.
    EXPECT_EQ(events, (Events{"n.Awake", "n.OnEnable"}));
    events.clear();
    host.RunFrame();
    EXPECT_EQ(events, (Events{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

TEST(BehaviourCalls, ATypeDeclaresTheCallbacksItOrABaseBelowBehaviourOverrides) {
    using engine::TypeInfoOf;
    // The empty callbacks of Behaviour itself must not count, or each derived type would be walked
    // in every pass.
    EXPECT_EQ(TypeInfoOf<engine::Behaviour>().calls, 0);
    EXPECT_EQ(TypeInfoOf<UpdateOnly>().calls, engine::kCallsUpdate);
    EXPECT_EQ(TypeInfoOf<HeirOfUpdate>().calls, engine::kCallsUpdate);
    EXPECT_EQ(TypeInfoOf<LateOnly>().calls, engine::kCallsLateUpdate);
    EXPECT_EQ(TypeInfoOf<StaysOnly>().calls, engine::kCallsTriggerStay);
    // Recorder overrides Awake, Start and others too, but the mask it is compared with holds just
    // the three per-frame callbacks.
    EXPECT_EQ(TypeInfoOf<Recorder>().calls, engine::kCallsUpdate | engine::kCallsLateUpdate | engine::kCallsFixedUpdate);
    // An override out of reach cannot be told from here, so it counts.
    EXPECT_EQ(TypeInfoOf<HiddenUpdate>().calls, engine::kCallsUpdate);
}

// Each pass walks only the behaviours whose type has its callback, in the order
// they were added, and keeps that order once the sweep closes a destroyed one's place.
TEST_F(LifecycleTest, PassesReachTheirCallbacksInAttachOrderAcrossDestroys) {
    SceneObject* first = SceneObject::Create("first");
    first->AddComponent<UpdateOnly>()->label = "a";
    SceneObject::Create("late")->AddComponent<LateOnly>();
    SceneObject::Create("heir")->AddComponent<HeirOfUpdate>()->label = "c";
    SceneObject::Create("hidden")->AddComponent<HiddenUpdate>();
    SceneObject::Create("rec")->AddComponent<Recorder>("r");
    events.clear();
    host.RunFrame();
    // Sorted by pass first and by attach order within a pass: Update reaches a, c, h, r and
    // LateUpdate then reaches l, r.
    EXPECT_EQ(events, (Events{"r.Start", "r.FixedUpdate", "a.Update", "c.Update", "h.Update", "r.Update",
                              "l.LateUpdate", "r.LateUpdate"}));
    engine::Destroy(first);
    // The destroyed behaviour still takes part in this frame and is swept at its end. Its events
    // are dropped, so the comparison below shows the closed-up list.
    host.RunFrame();
    events.clear();
    host.RunFrame();
    EXPECT_EQ(events, (Events{"r.FixedUpdate", "c.Update", "h.Update", "r.Update", "l.LateUpdate", "r.LateUpdate"}));
}

// A pass calls a behaviour when it is enabled and started by its turn and not passed by,
// whatever an earlier one in the same pass did to it, and the same after the sweep
// closed a hole.
TEST_F(LifecycleTest, PassesCallWhatIsEnabledAndStartedWhenItsTurnComes) {
    struct Switch : engine::Behaviour {
        std::function<void()> act;
        void Update() override {
            if (act) act();
            act = nullptr;
        }
    };
    struct Case {
        const char* name;
        bool startedBefore;  // the target ran a frame before the switch
        std::function<void(Resting&)> act;
        Events thisFrame;
        Events nextFrame;
    };
    const std::vector<Case> cases = {
        {"disabled", true, [](UpdateOnly& t) { t.SetEnabled(false); }, {}, {}},
        {"enabled again", true,
         [](UpdateOnly& t) {
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         {"t.Update"}, {"t.Update"}},
        {"enabled before its start", false, [](UpdateOnly& t) { t.SetEnabled(true); }, {}, {"t.Update"}},
        {"object switched off", true, [](UpdateOnly& t) { t.Owner()->SetActive(false); }, {}, {}},
        {"destroyed now", true, [](UpdateOnly& t) { engine::DestroyNow(&t); }, {}, {}},
        {"passed by", true, [](Resting& t) { t.PassUpdatesBy(true); }, {}, {}},
        {"passed by, then not", true,
         [](Resting& t) {
             t.PassUpdatesBy(true);
             t.PassUpdatesBy(false);
         },
         {"t.Update"}, {"t.Update"}},
        {"passed by while switched off and on", true,
         [](Resting& t) {
             t.PassUpdatesBy(true);
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         {}, {}},
        {"called again while disabled", true,
         [](Resting& t) {
             t.PassUpdatesBy(true);
             t.SetEnabled(false);
             t.PassUpdatesBy(false);
             t.SetEnabled(true);
         },
         {"t.Update"}, {"t.Update"}},
        {"passed by before its start", false,
         [](Resting& t) {
             t.PassUpdatesBy(true);
             t.SetEnabled(true);
         },
         {}, {}},
    };
    for (const Case& c : cases) {
        for (bool afterHole : {false, true}) {
            // Between the switch and the target: none, or more than a word of the pass's
            // due bits, every third one waiting disabled.
            for (int between : {0, 70}) {
                SCOPED_TRACE(std::string(c.name) + (afterHole ? " after a hole" : "") +
                             (between ? " far down the list" : ""));
                SceneObject* gone = SceneObject::Create("gone");
                gone->AddComponent<Switch>();  // listed, silent
                auto* sw = SceneObject::Create("switch")->AddComponent<Switch>();
                SceneObject* crowd = SceneObject::Create("between");
                for (int i = 0; i < between; ++i) crowd->AddComponent<Switch>()->SetEnabled(i % 3 != 0);
                auto* target = SceneObject::Create("target")->AddComponent<Resting>();
                const engine::Ref<SceneObject> targetObject(target->Owner());
                target->label = "t";
                if (!c.startedBefore) target->SetEnabled(false);
                host.RunFrame();
                // The sweep moves the switch and the target down into the hole.
                engine::Destroy(afterHole ? gone : nullptr);
                host.RunFrame();
                sw->act = [&c, target] { c.act(*target); };
                events.clear();
                host.RunFrame();
                EXPECT_EQ(events, c.thisFrame);
                events.clear();
                host.RunFrame();
                EXPECT_EQ(events, c.nextFrame);
                engine::Destroy(sw->Owner());
                engine::Destroy(crowd);
                if (targetObject) engine::Destroy(targetObject.Get());
                if (!afterHole) engine::Destroy(gone);
                host.RunFrame();
            }
        }
    }
}

// Destroyed behaviours leave holes that the sweep closes only now and then; over frames of
// deaths in every part of the list and births at its end, a pass calls those left in the
// order they were attached.
TEST_F(LifecycleTest, PassesKeepAttachOrderWhileTheSweepLetsHolesWait) {
    struct Round {
        int every;   // each `every`-th living behaviour is destroyed, from `from` on
        int from;
        int births;  // new ones added at the end
    };
    const std::vector<Round> rounds = {{50, 3, 1}, {7, 0, 2}, {2, 1, 0}, {90, 10, 40}, {3, 2, 5},
                                       {1, 60, 1}, {11, 4, 3}, {1, 0, 6}, {2, 0, 2}};
    std::vector<Ref<SceneObject>> living;
    std::vector<std::string> labels;
    int next = 0;
    auto born = [&] {
        SceneObject* o = SceneObject::Create("b");
        o->AddComponent<UpdateOnly>()->label = "b" + std::to_string(next);
        living.emplace_back(o);
        labels.push_back("b" + std::to_string(next++));
    };
    for (int i = 0; i < 120; ++i) born();
    host.RunFrame();
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        std::vector<Ref<SceneObject>> keptObjects;
        std::vector<std::string> keptLabels;
        for (size_t i = 0; i < living.size(); ++i) {
            const int at = static_cast<int>(i) - rounds[r].from;
            if (at >= 0 && at % rounds[r].every == 0) {
                engine::Destroy(living[i].Get());
            } else {
                keptObjects.push_back(living[i]);
                keptLabels.push_back(labels[i]);
            }
        }
        living = keptObjects;
        labels = keptLabels;
        for (int i = 0; i < rounds[r].births; ++i) born();
        host.RunFrame();
        events.clear();
        host.RunFrame();
        Events expected;
        for (const std::string& label : labels) expected.push_back(label + ".Update");
        EXPECT_EQ(events, expected);
    }
}

TEST_F(LifecycleTest, QuitAndPauseReachRunningBehaviours) {
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Recorder>("r", false);
    SceneObject* off = SceneObject::Create("off");
    off->AddComponent<Recorder>("x", false);
    off->SetActive(false);
    host.RunFrame();
    events.clear();
    host.SetPaused(true);
    // Repeats the state already set, so no second Pause is logged.
    host.SetPaused(true);
    host.SetPaused(false);
    EXPECT_EQ(events, (Events{"r.Pause", "r.Resume"}));
    events.clear();
    engine::Device::Quit();
    host.RunFrame();
    EXPECT_TRUE(host.HasQuit());
    // x awoke before its object was switched off, and its OnDisable came then and was cleared. At
    // quit it is told of its destruction only.
    EXPECT_EQ(events, (Events{"r.Quit", "r.OnDisable", "r.OnDestroy", "x.OnDestroy"}));
    // RunFrames returns the number of frames run, which is none once the host has quit.
    EXPECT_EQ(host.RunFrames(5), 0);
}

// An object built where a destroyed one lay is a new object in every way the game can
// see: its own id after every older one, its own place at the end of the update order,
// its own callbacks and fields, and the old one's Refs still read null.
// Behaviours disabled before their Start wait in a queue that closes its holes now and
// then, moving the others' slots; one destroyed while waiting leaves its own slot, before
// and after such a move, and every other one still starts once when enabled.
TEST_F(LifecycleTest, DestroyedWhileWaitingToStartLeavesTheQueueAcrossItsCompactions) {
    const size_t before = host.GetWorld().BehaviourCount();
    std::vector<Counter*> waiting;
    auto queue = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "w" + std::to_string(waiting.size());
            auto* c = SceneObject::Create(name)->AddComponent<Counter>(name);
            c->SetEnabled(false);
            waiting.push_back(c);
        }
    };
    std::vector<bool> destroyed;
    auto destroy = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) engine::Destroy(waiting[i]->Owner());
        destroyed.resize(waiting.size(), false);
        for (size_t i = from; i < to; ++i) destroyed[i] = true;
    };
    queue(200);
    host.RunFrame();
    destroy(0, 100);  // holes at the front
    host.RunFrame();
    queue(300);  // the queue grows past what its last compaction kept and closes the holes
    host.RunFrame();
    destroy(150, 250);  // slots that moved down
    host.RunFrame();
    events.clear();
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (!destroyed[i]) waiting[i]->SetEnabled(true);
    }
    host.RunFrame();
    const auto starts = [&](size_t i) {
        return std::count(events.begin(), events.end(), "w" + std::to_string(i) + ".Start");
    };
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (!destroyed[i]) EXPECT_EQ(starts(i), 1) << i;
    }
    EXPECT_EQ(host.GetWorld().BehaviourCount(), before + waiting.size() - 200);
}

// An object built where a destroyed one lay is a new object in every way the game can
// see: its own id after every older one, its own place at the end of the update order,
// its own callbacks and fields, and the old one's Refs still read null.
TEST_F(LifecycleTest, AnObjectBuiltInAFreedObjectsMemoryIsANewOneInTheUpdateOrder) {
    SceneObject* a = SceneObject::Create("a");
    Counter* first = a->AddComponent<Counter>("a");
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Counter>("b");
    host.RunFrames(2);
    ASSERT_EQ(first->updates, 2);
    const Ref<SceneObject> oldObject = a;
    const Ref<Counter> oldCounter = first;
    // Kept as plain addresses for comparison; the objects behind them are gone by then.
    const void* objectMemory = a;
    const void* counterMemory = first;
    engine::Destroy(a);
    host.RunFrame();

    events.clear();
    SceneObject* c = SceneObject::Create("c");
    Counter* second = c->AddComponent<Counter>("c");
    // Asked after both new objects are built, so the probe block cannot change which blocks they
    // get.
    if (KeepsBlocks()) {
        EXPECT_EQ(static_cast<const void*>(c), objectMemory);
        EXPECT_EQ(static_cast<const void*>(second), counterMemory);
    }
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldCounter);
    EXPECT_GT(c->InstanceId(), b->InstanceId());
    EXPECT_EQ(second->updates, 0);
    host.RunFrame();
    // a updated before b, yet c, even when it lies in a's memory, updates after b.
    EXPECT_EQ(events, (Events{"c.Awake", "c.Start", "b.Update", "c.Update"}));
}

// A list of components walked and dropped, as a battle does on most frames, takes its
// blocks from the kept ones: growing to two entries takes two and hands the first back.
TEST_F(LifecycleTest, AComponentListTakesKeptBlocks) {
    if (!KeepsBlocks()) GTEST_SKIP() << "nothing is kept under the address sanitizer";
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<UpdateOnly>()->label = "a";
    o->AddComponent<LateOnly>();
    o->AddComponent<HeirOfUpdate>()->label = "b";
    constexpr std::size_t kTwo = 2 * sizeof(UpdateOnly*);
    { ASSERT_EQ(o->GetComponents<UpdateOnly>().size(), 2u); }
    // The temporary list above is gone, so its blocks are counted here. The next list is still
    // alive when the count is read again and holds one of them, hence one less.
    const std::size_t kept = engine::KeptCount(kTwo);
    ASSERT_GE(kept, 2u);
    const auto again = o->GetComponents<UpdateOnly>();
    EXPECT_EQ(engine::KeptCount(kTwo), kept - 1);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->label, "a");
    EXPECT_EQ(again[1]->label, "b");
}

TEST_F(LifecycleTest, AFreedBlockServesTheNextRequestOfItsSizeStep) {
    if (!KeepsBlocks()) GTEST_SKIP() << "nothing is kept under the address sanitizer";
    struct Case {
        std::size_t freed;
        std::size_t asked;
        bool reused;
    };
    // 33 and 48 fall in one size step, while 49 begins the next, so a freed 48 cannot serve it.
    // 4096 is still kept.
    for (const Case& c : {Case{40, 40, true}, Case{33, 48, true}, Case{48, 49, false}, Case{4096, 4096, true}}) {
        void* block = engine::TakeKept(c.freed);
        engine::GiveKept(block, c.freed);
        void* again = engine::TakeKept(c.asked);
        EXPECT_EQ(again == block, c.reused) << c.freed << " then " << c.asked;
        // Given back under the size it was asked for, which in the 48 then 49 case differs from
        // the size freed.
        engine::GiveKept(again, c.asked);
    }
    // A bigger block goes back to the heap.
    engine::GiveKept(engine::TakeKept(4097), 4097);
    EXPECT_EQ(engine::KeptCount(4097), 0u);
}

}  // namespace
