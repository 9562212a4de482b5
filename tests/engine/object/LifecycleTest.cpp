#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"

namespace {

using engine::Host;
using engine::SceneObject;

std::vector<std::string> events;

class Recorder : public engine::Behaviour {
public:
    std::string label = "r";
    bool logFrames = true;
    void Awake() override { events.push_back(label + ".Awake"); }
    void OnEnable() override { events.push_back(label + ".OnEnable"); }
    void Start() override { events.push_back(label + ".Start"); }
    void Update() override {
        if (logFrames) events.push_back(label + ".Update");
    }
    void LateUpdate() override {
        if (logFrames) events.push_back(label + ".LateUpdate");
    }
    void FixedUpdate() override {
        if (logFrames) events.push_back(label + ".FixedUpdate");
    }
    void OnDisable() override { events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
    void OnApplicationQuit() override { events.push_back(label + ".Quit"); }
    void OnApplicationPause(bool p) override { events.push_back(label + (p ? ".Pause" : ".Resume")); }
};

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
    o->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    host.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    events.clear();
    engine::Destroy(o);
    EXPECT_TRUE(events.empty());
    host.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                "r.OnDestroy"}));
}

}  // namespace
