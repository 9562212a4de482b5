/*
 * Exercises the two kinds of listener an engine::Event holds: runtime callables, and bound
 * listeners that name a target object, a method and a constant argument. Bound calls go through
 * the method table that Panel declares, and its methods append to a shared list from which the
 * tests read call order and arguments. A Host lives for the length of each test, since the tests
 * create scene objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"

namespace {

// At file scope because the engine calls Panel's methods with no link back to the test. It
// outlives a test, so SetUp clears it.
std::vector<std::string> heard;

class Panel : public engine::Behaviour {
public:
    void Show() { heard.push_back("Show"); }
    void SetPage(int page) { heard.push_back("SetPage" + std::to_string(page)); }
    void Focus(engine::SceneObject* o) { heard.push_back("Focus " + (o ? o->Name() : std::string("null"))); }
    // Bound listeners look methods up by these strings. A name that isn't added here can't be
    // called and ends in a logged error, as "Missing" does below.
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("Show", &Panel::Show);
        t.Add("SetPage", &Panel::SetPage);
        t.Add("Focus", &Panel::Focus);
    }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        heard.clear();
    }
    engine::Host host;
};

TEST_F(EventTest, RuntimeListenersAddedAndRemovedEvenWhileInvoking) {
    engine::Event<int> changed;
    std::vector<int> got;
    // Declared before the first listener, which captures it by reference; the real id is known
    // only once the second listener has been added.
    engine::Event<int>::ListenerId second = 0;
    changed.AddListener([&](int v) {
        // Invoke(1) removes the second listener before its turn, so -1 is never pushed, and the
        // listener added meanwhile isn't called yet. Invoke(2) pushes 2, then that added one
        // pushes 102, while the one added in this round waits in turn. Removing the same id again
        // does nothing.
        changed.RemoveListener(second);
        changed.AddListener([&](int w) { got.push_back(100 + w); });
        // Still safe after the list grew.
        got.push_back(v);
    });
    second = changed.AddListener([&](int v) { got.push_back(-v); });
    changed.Invoke(1);
    EXPECT_EQ(got, (std::vector<int>{1}));
    changed.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 102}));
    changed.RemoveAllListeners();
    changed.Invoke(3);
    EXPECT_EQ(changed.ListenerCount(), 0u);
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(EventTest, BoundListenersCallNamedMethodsWithConstants) {
    engine::SceneObject* ui = engine::SceneObject::Create("ui");
    engine::SceneObject* item = engine::SceneObject::Create("item");
    auto* panel = ui->AddComponent<Panel>();
    engine::Event<> clicked;
    clicked.AddBoundListener({engine::Ref<engine::Object>(panel), "SetPage", engine::MethodArg(3)});
    // The target here is the scene object, not the component; Show is found on the Panel attached
    // to it.
    clicked.AddBoundListener({engine::Ref<engine::Object>(ui), "Show", {}});
    clicked.AddBoundListener({engine::Ref<engine::Object>(ui), "Focus", engine::MethodArg(engine::Ref<engine::Object>(item))});
    clicked.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"SetPage3", "Show", "Focus item"}));
    // A copy keeps only what a scene binds.
    engine::Event<> copy = clicked;
    copy.AddListener([] { heard.push_back("runtime"); });
    engine::Event<> again;
    again = copy;
    EXPECT_EQ(again.ListenerCount(), 0u);
    EXPECT_EQ(again.BoundListeners().size(), 3u);
    engine::LogCapture log;
    clicked.AddBoundListener({engine::Ref<engine::Object>(ui), "Missing", {}});
    // The bound argument refers to item without keeping it alive, so after this Focus receives
    // null. The missing method logs an error and leaves the other three calls as they were.
    engine::DestroyNow(item);
    heard.clear();
    clicked.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"SetPage3", "Show", "Focus null"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing"));
}

}  // namespace
