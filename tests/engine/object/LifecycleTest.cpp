#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"
#include "engine/device/Device.h"
#include "tests/engine/object/Recorder.h"

namespace {

using engine::Host;
using engine::SceneObject;
using enginetest::events;
using enginetest::Recorder;
using Events = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        events.clear();
        host.SetFrameDelta(0.02f);
    }
    Host host;
};

TEST_F(LifecycleTest, OrderOfCallbacksOverFramesAndDestroy) {
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Recorder>("r");
    EXPECT_EQ(events, (Events{"r.Awake", "r.OnEnable"}));
    events.clear();
    host.RunFrame();
    EXPECT_EQ(events, (Events{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    events.clear();
    engine::Destroy(o);
    EXPECT_TRUE(events.empty());
    host.RunFrame();
    EXPECT_EQ(events, (Events{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    child->AddComponent<Recorder>("c");
    host.RunFrames(2);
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
    r->SetEnabled(true);
    host.RunFrame();
    EXPECT_EQ(events, (Events{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivateAndReactivateCallsDisableAndEnableOnly) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root);
    root->AddComponent<Recorder>("p", false);
    child->AddComponent<Recorder>("c", false);
    host.RunFrame();
    events.clear();
    root->SetActive(false);
    EXPECT_EQ(events, (Events{"p.OnDisable", "c.OnDisable"}));
    events.clear();
    // A child switched off under an inactive parent changes nothing now ...
    child->SetActive(false);
    root->SetActive(true);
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
            if (done) return;
            done = true;
            Owner()->AddComponent<Recorder>("n");
        }
    };
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Spawner>();
    host.RunFrame();
    EXPECT_EQ(events, (Events{"n.Awake", "n.OnEnable"}));
    events.clear();
    host.RunFrame();
    EXPECT_EQ(events, (Events{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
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
    host.SetPaused(true);
    host.SetPaused(false);
    EXPECT_EQ(events, (Events{"r.Pause", "r.Resume"}));
    events.clear();
    engine::Device::Quit();
    host.RunFrame();
    EXPECT_TRUE(host.HasQuit());
    EXPECT_EQ(events, (Events{"r.Quit", "r.OnDisable", "r.OnDestroy", "x.OnDestroy"}));
    EXPECT_EQ(host.RunFrames(5), 0);
}

}  // namespace
