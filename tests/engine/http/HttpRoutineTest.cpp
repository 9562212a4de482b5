/*
 * Checks that a routine can co_await an HttpRequest and carry on in a later frame once it
 * completes. The fixture hooks the shared HttpClient into a Host, so running frames moves the
 * requests along, and a Fetcher component starts the routines and logs the steps they reach. The
 * tests cover a normal answer, requests that were never sent, and an owner destroyed while its
 * routine waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "tests/support/LoopbackServer.h"

using engine::HttpClient;
using engine::HttpOutcomeName;
using engine::HttpRequest;
using testsupport::ScriptedAnswer;

namespace {

class Fetcher : public engine::Behaviour {
public:
    std::string url;
    std::vector<std::string> log;
    int frameOfAnswer = -1;

    engine::Routine Fetch() {
        HttpRequest request = HttpRequest::Get(url);
        request.SetTimeout(5.0f);
        request.Send();
        log.push_back("sent");
        // The routine gives up control here until the request is done, so the line below can read
        // the outcome without checking IsDone.
        co_await request;
        log.push_back(std::string(HttpOutcomeName(request.Outcome())) + " " + request.Text());
    }

    engine::Routine AwaitUnsent() {
        HttpRequest request = HttpRequest::Get(url);
        // Nothing would ever complete an unsent request or an empty handle, so waiting on either
        // would hang the routine. Both awaits go straight on, and the log entry is there as soon
        // as StartRoutine returns.
        co_await request;
        HttpRequest empty;
        co_await empty;
        log.push_back("did not wait");
    }
};

class HttpRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // Frames here cost nothing, so let the host sleep on the sockets rather than spin.
        host.AddFrameStartHook([] { HttpClient::Shared().Wait(2); });
        // Send() without an argument uses the shared client, which makes progress only when
        // polled; this ties its polling to the host's frames.
        HttpClient::Shared().PollEachFrame(host);
        fetcher = engine::SceneObject::Create("net")->AddComponent<Fetcher>();
    }

    testsupport::LoopbackServer server;
    engine::Host host;
    Fetcher* fetcher = nullptr;
};

TEST_F(HttpRoutineTest, RoutineResumesWhenItsRequestCompletes) {
    server.On("/hello", ScriptedAnswer::Text("hi"));
    fetcher->url = server.Url("hello");
    fetcher->StartRoutine(fetcher->Fetch());
    EXPECT_EQ(fetcher->log, std::vector<std::string>{"sent"});  // the first step runs at once
    ASSERT_TRUE(host.RunUntil([&] { return fetcher->log.size() == 2; }, 20000));
    EXPECT_EQ(fetcher->log[1], "success hi");
}

TEST_F(HttpRoutineTest, UnsentOrEmptyRequestDoesNotWait) {
    fetcher->url = server.Url("x");
    fetcher->StartRoutine(fetcher->AwaitUnsent());
    EXPECT_EQ(fetcher->log, std::vector<std::string>{"did not wait"});
}

TEST_F(HttpRoutineTest, RoutineStoppedWhileWaitingLeavesTheRequestToFinishAlone) {
    // The 50 ms delay keeps the answer back long enough for the owner to be destroyed first. The
    // fetcher pointer isn't used after that.
    server.On("/slow", ScriptedAnswer::Text("late").After(std::chrono::milliseconds(50)));
    fetcher->url = server.Url("slow");
    fetcher->StartRoutine(fetcher->Fetch());
    engine::Destroy(fetcher->Owner());
    host.RunFrame();
    ASSERT_TRUE(host.RunUntil([&] { return HttpClient::Shared().InFlight() == 0; }, 20000));
    // Two more frames give a wrongly resumed routine the chance to show itself after the answer
    // has come in.
    host.RunFrames(2);
    EXPECT_EQ(server.RequestCount("/slow"), 1u);
}

}  // namespace
