/*
 * Checks methods called by name: delayed and repeating calls that the host runs when due, and
 * immediate ones through CallMethod and SendMessage. Each behaviour type lists its callable
 * methods in DeclareMethods. Caller writes label, method and current time into a shared list, so
 * one comparison checks order and timing together. The fixture gives each test a fresh object with
 * one Caller and frames of 0.1, so due times can be read as frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"

namespace {

using engine::Host;
using engine::SceneObject;

std::vector<std::string> calls;

class Caller : public engine::Behaviour {
public:
    std::string label = "c";
    // ticks counts up from zero, so -1 never matches and Tick repeats until told otherwise.
    int stopAfter = -1;
    int ticks = 0;
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    void PingAfterTheLongestWait() { Note("PingAfterTheLongestWait"); }
    void Tick() {
        Note("Tick");
        // Cancels the repeat from inside its own call, so the queue must cope with a call that
        // removes itself.
        if (++ticks == stopAfter) CancelInvoke("Tick");
    }
    void SetCount(int n) { Note("SetCount" + std::to_string(n)); }
    void Note(const std::string& what) {
        char at[32];
        // Two decimals hide the rounding error of summed frame deltas, so 0.1 added three times
        // prints as 0.30.
        std::snprintf(at, sizeof at, "@%.2f", engine::Time::SinceStart());
        calls.push_back(label + "." + what + at);
    }
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("Ping", &Caller::Ping);
        t.Add("Pong", &Caller::Pong);
        t.Add("PingAfterTheLongestWait", &Caller::PingAfterTheLongestWait);
        t.Add("Tick", &Caller::Tick);
        // The one method here with an argument: CallMethod can supply an int, Invoke has none to
        // give.
        t.Add("SetCount", &Caller::SetCount);
    }
};

class Other : public engine::Behaviour {
public:
    void Ping() { calls.push_back("other.Ping"); }
    static void DeclareMethods(engine::MethodTable& t) { t.Add("Ping", &Other::Ping); }
};

class NamedCallTest : public ::testing::Test {
protected:
    using Calls = std::vector<std::string>;
    void SetUp() override {
        engine::Log::SetStderr(false);
        calls.clear();
        host.SetFrameDelta(0.1f);
        object = SceneObject::Create("o");
        caller = object->AddComponent<Caller>();
    }
    Host host;
    SceneObject* object = nullptr;
    Caller* caller = nullptr;
};

TEST_F(NamedCallTest, SameTimeCallsRunInTheOrderMade) {
    caller->Invoke("Pong", 0.2f);
    caller->Invoke("Ping", 0.2f);
    caller->Invoke("Pong", 0.1f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    host.RunFrames(3);
    // Due time goes first, so the Pong asked for last runs first. The two due at 0.2 keep the
    // order in which they were made.
    EXPECT_EQ(calls, (Calls{"c.Pong@0.10", "c.Pong@0.20", "c.Ping@0.20"}));
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(NamedCallTest, RepeatingAddsItsPeriodAndCatchesUp) {
    caller->InvokeRepeating("Tick", 0.05f, 0.05f);
    host.RunFrame();
    // Due at 0.05 and 0.10, both within the first frame.
    EXPECT_EQ(calls.size(), 2u);
    host.RunFrame(0.25f);
    // 0.15, 0.20, 0.25, 0.30, 0.35: no drift from frame boundaries.
    EXPECT_EQ(calls.size(), 7u);
    // Seven ticks have run, so the next one is the eighth and cancels the rest. Without that,
    // three more frames would add six.
    caller->stopAfter = 8;
    host.RunFrames(3);
    EXPECT_EQ(calls.size(), 8u);
    EXPECT_FALSE(caller->IsInvoking("Tick"));
}

TEST_F(NamedCallTest, CancelAndDroppedWhenGone) {
    caller->Invoke("Ping", 0.1f);
    caller->Invoke("Pong", 0.1f);
    caller->CancelInvoke("Ping");
    host.RunFrame();
    EXPECT_EQ(calls, (Calls{"c.Pong@0.10"}));
    caller->InvokeRepeating("Tick", 0.1f, 0.1f);
    engine::Destroy(object);
    host.RunFrames(3);
    // Due in the frame of the destroy (it is swept at the end), never after.
    EXPECT_EQ(calls, (Calls{"c.Pong@0.10", "c.Tick@0.20"}));
    // The repeating call must leave the queue with its object, not merely stay silent in it.
    EXPECT_EQ(host.GetWorld().Invokes().Count(), 0u);
}

// Names longer than a string holds in place are kept apart from the call; each call
// still runs, is asked for and is cancelled by its own name.
TEST_F(NamedCallTest, LongNamesAreCalledAskedForAndCancelledByName) {
    const std::string name = "PingAfterTheLongestWait";
    caller->Invoke(name, 0.1f);
    caller->Invoke("Ping", 0.2f);
    caller->Invoke(name, 0.3f);
    EXPECT_TRUE(caller->IsInvoking(name));
    host.RunFrames(2);
    // At 0.2 the first call has already run, so this drops the one due at 0.3. The entry at 0.30
    // below comes from the repeat started next.
    caller->CancelInvoke(name);
    EXPECT_FALSE(caller->IsInvoking(name));
    caller->InvokeRepeating(name, 0.1f, 0.1f);
    host.RunFrames(2);
    EXPECT_EQ(calls, (Calls{"c.PingAfterTheLongestWait@0.10", "c.Ping@0.20", "c.PingAfterTheLongestWait@0.30",
                            "c.PingAfterTheLongestWait@0.40"}));
}

TEST_F(NamedCallTest, UnknownNamesAndWrongArgumentsAreLogged) {
    engine::LogCapture log;
    caller->Invoke("Nope", 0.1f);
    caller->Invoke("SetCount", 0.1f);
    EXPECT_FALSE(caller->CallMethod("SetCount", std::string("3")));
    EXPECT_TRUE(caller->CallMethod("SetCount", 3));
    host.RunFrames(2);
    // CallMethod runs at once, before any frame, hence time zero.
    EXPECT_EQ(calls, (Calls{"c.SetCount3@0.00"}));
    // One each for the unknown name, the Invoke without the needed argument, and the string passed
    // for an int.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(NamedCallTest, SendMessageReachesEveryBehaviourThatHasTheMethod) {
    object->AddComponent<Other>();
    engine::LogCapture log;
    EXPECT_EQ(object->SendMessage("Ping"), 2);
    // A message nobody takes is not an error: it returns zero receivers and logs nothing, unlike
    // Invoke with an unknown name.
    EXPECT_EQ(object->SendMessage("Missing"), 0);
    EXPECT_EQ(calls, (Calls{"c.Ping@0.00", "other.Ping"}));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(NamedCallTest, RegistryCreatesByNameAndCopiesFields) {
    engine::TypeRegistry::Register<Caller>("Caller");
    auto* made = dynamic_cast<Caller*>(object->AddComponent("Caller"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "Caller");
    caller->label = "copied";
    caller->SetEnabled(false);
    // The target comes first, the source second. The enabled flag is copied along with the
    // declared field.
    made->Type().copyFields(*made, *caller);
    EXPECT_EQ(made->label, "copied");
    EXPECT_FALSE(made->IsEnabled());
    EXPECT_EQ(made->Owner(), object);
    engine::LogCapture log;
    EXPECT_EQ(object->AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchType"));
}

}  // namespace
