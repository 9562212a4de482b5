/*
 * Runs HttpManager against a loopback game server and checks what it sends, which callback gets
 * which answer, and what happens when no usable answer comes. Small probe packets supply the
 * paths. A typical test scripts the server's answer, sends a probe, runs frames until the exchange
 * is over, then looks at the received requests, the captured log and the recorded raises and drops
 * of the cover. Addresses, the time-out and the lost-connection hook are static on HttpManager, so
 * a value set in a test holds for each later request until it is changed or reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/HttpManager.h"
#include "server/WWWPacket.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/LoopbackServer.h"

using testsupport::ScriptedAnswer;

namespace {

// The probes hold just what a request needs: ApiPath is the part added to the server address, and
// FIELDS names the members that go into the body.
struct WWWPacketScanProbe : WWWPost {
    int32_t zoneId = 0;
    std::string ApiPath() const override { return "scan"; }
    FIELDS(zoneId)
};

struct WWWPacketRankProbe : WWWPost {
    std::string ApiPath() const override { return "rank"; }
    FIELDS()
};

struct WWWPacketLoginProbe : WWWPost {
    std::string account;
    std::string ApiPath() const override { return "login"; }
    FIELDS(account)
};

struct WWWPacketDevLoginProbe : WWWPost {
    std::string ApiPath() const override { return "dev-login"; }
    FIELDS()
};

// Sent through PreRequestPost, which uses the entry address instead of the game's base address and
// leaves the idle deadline alone.
struct WWWPacketEnterProbe : WWWPost {
    int32_t version = 3;
    std::string ApiPath() const override { return "enter2"; }
    FIELDS(version)
};

class HttpManagerTest : public ServerFixture {
protected:
    // Sends a scan and records its answer body under `name`.
    void SendScan(std::vector<std::string>& answers, std::string name) {
        // The name is captured by value because the callback runs after this helper has returned.
        // The list is captured by reference and must outlive the exchange.
        ASSERT_TRUE(HttpManager::RequestPost(WWWPacketScanProbe{}, [&answers, name](const std::string& text) {
            answers.push_back(name + " " + text);
        }));
    }
};

TEST_F(HttpManagerTest, TwoRequestsOfOneFrameKeepTheirOwnCallbacksWhateverOrderTheyComplete) {
    game.AnswerOnce("scan", ScriptedAnswer::Json(R"({"err":0,"gold":1})"));
    game.AnswerOnce("rank", ScriptedAnswer::Json(R"({"err":0,"gold":2})"));
    // Holding back the first answer forces the second request to finish first, so a mix-up of
    // callbacks would show.
    game.Hold("scan");
    std::vector<std::string> answers;
    SendScan(answers, "scan");
    ASSERT_TRUE(HttpManager::RequestPost(WWWPacketRankProbe{}, [&](const std::string& text) {
        answers.push_back("rank " + text);
    }));
    HttpManager* manager = HttpManager::Instance();
    // Sequence numbers start at 0, so after two sends the counter stands at 2.
    EXPECT_EQ(manager->Seq(), 2u);
    EXPECT_EQ(manager->PendingCount(), 2);

    // This one answer can only be for "rank", since "scan" is still held.
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    game.Release("scan");
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string>{R"(rank {"err":0,"gold":2})", R"(scan {"err":0,"gold":1})"}));
    EXPECT_EQ(manager->PendingCount(), 0);
    // Raised per request, lowered per answer, never counted.
    EXPECT_EQ(cover, (std::vector<bool>{true, true, false, false}));
}

TEST_F(HttpManagerTest, CookieOfAnAnswerRidesOnTheRequestItsCallbackSends) {
    game.SetCookie("sid=abc; Path=/");
    bool chainedDone = false;
    std::vector<bool> coverWhileChained;
    ASSERT_TRUE(HttpManager::RequestPost(WWWPacketLoginProbe{}, [&](const std::string&) {
        // Cleared before the chained request goes out, so the second answer has no Set-cookie and
        // the last check can show that the stored cookie stays.
        game.SetCookie("");
        HttpManager::RequestPost(WWWPacketScanProbe{}, [&](const std::string&) {
            // The record is copied inside the callback, before the chained exchange lowers the
            // cover itself. That is why it holds two raises but one drop.
            coverWhileChained = cover;
            chainedDone = true;
        });
    }));
    ASSERT_TRUE(RunUntil([&] { return chainedDone; }));

    std::vector<testsupport::ReceivedRequest> requests = game.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].Header("Cookie"));
    // The stored Set-cookie value is sent back whole, with its attributes.
    EXPECT_EQ(requests[1].Header("Cookie"), "sid=abc; Path=/");
    // The chained request raised the cover, then the first exchange lowered it.
    EXPECT_EQ(coverWhileChained, (std::vector<bool>{true, true, false}));
    // An answer without Set-cookie leaves the cookie alone.
    EXPECT_EQ(HttpManager::Instance()->Cookie(), "sid=abc; Path=/");
}

TEST_F(HttpManagerTest, ErrorStatusLeavesTheCookieAndNeverCallsBack) {
    HttpManager::Instance()->SetCookie("kept");
    // The failing answer carries a cookie of its own, so keeping "kept" shows that headers of an
    // error status are not taken over.
    game.Answer("scan", ScriptedAnswer::Status(500, "boom").WithHeader("Set-cookie", "lost"));
    bool called = false;
    ASSERT_TRUE(HttpManager::RequestPost(WWWPacketScanProbe{}, [&](const std::string&) { called = true; }));
    ASSERT_TRUE(RunUntilIdle());
    // One more frame gives a late callback the chance to run before the check.
    host->RunFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(HttpManager::Instance()->Cookie(), "kept");
}

// Each setUp scripts one way to fail and returns the base address to use. It is a plain function
// pointer, so its lambda can capture nothing and gets the server and the port as arguments.
struct TransportCase {
    const char* name;
    std::string (*setUp)(testsupport::LoopbackGameServer& game, int closedPort);
};

TEST_F(HttpManagerTest, TransportFailuresLogTwoLinesLowerTheCoverAndOfferTheTitle) {
    int closedPort = 0;
    {
        // A server that is opened and destroyed at once yields a port number on which it no longer
        // listens, which the "refused" case connects to.
        testsupport::LoopbackServer gone;
        closedPort = gone.Port();
    }
    const TransportCase cases[] = {
        {"error status", [](testsupport::LoopbackGameServer& g, int) {
             g.Answer("scan", ScriptedAnswer::Status(503));
             return g.BaseAddress();
         }},
        {"refused", [](testsupport::LoopbackGameServer&, int port) {
             return "http://127.0.0.1:" + std::to_string(port) + "/";
         }},
        {"time-out", [](testsupport::LoopbackGameServer& g, int) {
             g.Answer("scan", ScriptedAnswer::Silent());
             return g.BaseAddress();
         }},
        {"redirect", [](testsupport::LoopbackGameServer& g, int) {
             g.Answer("scan", ScriptedAnswer::Redirect(g.BaseAddress() + "api/rank"));
             return g.BaseAddress();
         }},
    };
    // Kept short because the silent case ends only when this time has run out.
    HttpManager::timeoutSeconds = 0.3f;
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted answers and received requests outlast a case, so both are reset; otherwise the
        // silent answer of one case would still be in force in the next.
        game.RestoreDefaults();
        game.ClearRequests();
        MessagePanel* panel = AddUiHub();
        std::string base = c.setUp(game, closedPort);
        ASSERT_TRUE(HttpManager::SetURL(base));
        // Cleared after the set-up, so the count of two error lines below covers the request
        // alone.
        capture.Clear();
        cover.clear();
        bool called = false;
        ASSERT_TRUE(HttpManager::RequestPost(WWWPacketScanProbe{}, [&](const std::string&) { called = true; }));
        ASSERT_TRUE(RunUntil([&] { return HttpManager::Instance()->PendingCount() == 0; }));

        EXPECT_FALSE(called);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "web url: " + base + "api/scan"));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "web error: "));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2) << capture.Joined();
        EXPECT_EQ(cover, (std::vector<bool>{true, false}));
        EXPECT_EQ(panel->curState, MessagePanel::State::ReturnTitle);
        // Not followed.
        EXPECT_EQ(game.RequestsTo("rank").size(), 0u);
        // The panel's parent is removed with it, so the next case starts with a new hub whose
        // popup has not been opened yet.
        engine::DestroyNow(panel->Owner()->Parent());
    }
}

TEST_F(HttpManagerTest, TransportFailureWithoutUiHubLowersTheCoverAndTellsTheScene) {
    game.Answer("scan", ScriptedAnswer::Status(404));
    int told = 0;
    // The hook is static but refers to a local counter, so it is set back to null before the test
    // ends.
    HttpManager::OnLostWithoutHub = [&] { ++told; };
    ASSERT_TRUE(HttpManager::RequestPost(WWWPacketScanProbe{}, [](const std::string&) {}));
    ASSERT_TRUE(RunUntil([&] { return HttpManager::Instance()->PendingCount() == 0; }));
    EXPECT_EQ(cover, (std::vector<bool>{true, false}));
    EXPECT_EQ(told, 1);

    // With a hub the popup offers the way back and the scene hook stays quiet.
    MessagePanel* panel = AddUiHub();
    // The 404 set with Answer is still in force, so this request fails like the first, and only
    // the presence of the hub differs.
    ASSERT_TRUE(HttpManager::RequestPost(WWWPacketScanProbe{}, [](const std::string&) {}));
    ASSERT_TRUE(RunUntil([&] { return HttpManager::Instance()->PendingCount() == 0; }));
    EXPECT_EQ(panel->curState, MessagePanel::State::ReturnTitle);
    EXPECT_EQ(told, 1);
    HttpManager::OnLostWithoutHub = nullptr;
}

TEST_F(HttpManagerTest, HttpsIsTakenAndItsCertificateChecked) {
    // The certificate is self-signed, so the TLS handshake fails. No HTTP request gets through,
    // which is why the server's list stays empty.
    testsupport::LoopbackGameServer untrusted(testsupport::LoopbackServer::Transport::HttpsSelfSigned);
    ASSERT_TRUE(HttpManager::SetURL(untrusted.BaseAddress()));
    bool called = false;
    ASSERT_TRUE(HttpManager::RequestPost(WWWPacketScanProbe{}, [&](const std::string&) { called = true; }));
    ASSERT_TRUE(RunUntil([&] { return HttpManager::Instance()->PendingCount() == 0; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "web url: " + untrusted.BaseAddress() + "api/scan"));
    EXPECT_EQ(untrusted.Requests().size(), 0u);
}

TEST_F(HttpManagerTest, IdleDeadlineMovesWithEveryRequestButEnter) {
    EXPECT_EQ(HttpManager::LastSentUt(), 0);
    const int32_t start = static_cast<int32_t>(kStartUt);
    // Sent first, while the deadline is still 0, to show that this kind of request does not even
    // start it.
    HttpManager::PreRequestPost(WWWPacketEnterProbe{}, [](const std::string&) {});
    EXPECT_EQ(HttpManager::LastSentUt(), 0);
    HttpManager::RequestPost(WWWPacketScanProbe{}, [](const std::string&) {});
    // The deadline is the time of sending plus 1800 seconds. A request sent 100 seconds later
    // therefore puts it at start + 1900.
    EXPECT_EQ(HttpManager::LastSentUt(), start + 1800);
    clock->Advance(100);
    HttpManager::PreRequestPost(WWWPacketEnterProbe{}, [](const std::string&) {});
    EXPECT_EQ(HttpManager::LastSentUt(), start + 1800);
    HttpManager::RequestPost(WWWPacketRankProbe{}, [](const std::string&) {});
    EXPECT_EQ(HttpManager::LastSentUt(), start + 1900);
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(HttpManagerTest, TimedOutRequestLeavesTheDeadlineToPass) {
    HttpManager::timeoutSeconds = 0.2f;
    game.Answer("scan", ScriptedAnswer::Silent());
    HttpManager::RequestPost(WWWPacketScanProbe{}, [](const std::string&) {});
    ASSERT_TRUE(RunUntil([&] { return HttpManager::Instance()->PendingCount() == 0; }));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "web url: "));
    // The failed request set the deadline to its sending time plus 1800 and the failure did not
    // move it, so advancing by 1800 seconds reaches it.
    clock->Advance(1800);
    EXPECT_LE(HttpManager::LastSentUt(), static_cast<int32_t>(clock->NowSeconds()));
}

TEST_F(HttpManagerTest, AddressTableWithAndWithoutTheDeveloperOverride) {
    const std::string base = game.BaseAddress();
    EXPECT_EQ(HttpManager::GetServerAddress(false), base + "api/");
    EXPECT_EQ(HttpManager::GetServerAddress(true), base + "dev/");
    HttpManager::PreRequestPost(WWWPacketEnterProbe{}, {});
    EXPECT_EQ(HttpManager::ServerAddr(), game.EntryAddress());
    HttpManager::RequestPost(WWWPacketLoginProbe{}, {});
    // The last argument picks the developer address: this goes to "dev/", while the login above
    // goes to "api/".
    HttpManager::RequestPost(WWWPacketDevLoginProbe{}, {}, true, true);

    // Once set, the override replaces the normal and the developer address alike, so the flag no
    // longer makes a difference.
    GameInstance::ServerAddress = game.HostAndPort();
    const std::string overridden = "http://" + game.HostAndPort() + "/tz2/api/";
    EXPECT_EQ(HttpManager::GetServerAddress(false), overridden);
    EXPECT_EQ(HttpManager::GetServerAddress(true), overridden);
    HttpManager::RequestPost(WWWPacketDevLoginProbe{}, {}, true, true);
    HttpManager::RequestPost(WWWPacketLoginProbe{}, {});
    // Five requests are out by now: one enter, two logins and two developer logins.
    ASSERT_TRUE(RunUntil([&] { return game.Requests().size() == 5; }));

    std::vector<std::string> paths;
    for (const auto& request : game.Requests()) paths.push_back(request.path);
    // Requests in flight together may arrive in any order, so the paths are sorted before they are
    // compared.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/api/login", "/dev/dev-login", "/enter2", "/tz2/api/dev-login",
                                               "/tz2/api/login"}));
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(HttpManagerTest, NoBaseAddressSendsNothing) {
    // The reset drops the base address. A send is then refused with false, and the idle deadline
    // stays at 0 because nothing went out.
    HttpManager::ResetForNewRun();
    EXPECT_EQ(HttpManager::GetServerAddress(false), "");
    EXPECT_FALSE(HttpManager::RequestPost(WWWPacketScanProbe{}, [](const std::string&) {}));
    EXPECT_EQ(HttpManager::LastSentUt(), 0);
    host->RunFrame();
    EXPECT_EQ(game.Requests().size(), 0u);
}

TEST_F(HttpManagerTest, OnlyHttpAndHttpsAddressesAreTaken) {
    // Besides foreign schemes, the list has an address with no scheme, a scheme with no host and
    // an empty text.
    for (const char* bad : {"ftp://example.org/", "file:///etc/", "127.0.0.1:8080/", "javascript:x", "http://", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(HttpManager::SetURL(bad));
        EXPECT_FALSE(HttpManager::SetEntryAddress(bad));
    }
    // A refused address leaves the earlier one in force.
    EXPECT_EQ(HttpManager::URL(), game.BaseAddress());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Refused server base address: ftp://example.org/"));
    EXPECT_TRUE(HttpManager::SetURL("https://game.example.org:8443/"));
    EXPECT_EQ(HttpManager::GetServerAddress(false), "https://game.example.org:8443/api/");
    EXPECT_TRUE(HttpManager::SetEntryAddress("https://entry.example.org:8443"));
    // The entry address was given without a final slash and gets one, so that a path can be added
    // directly.
    EXPECT_EQ(HttpManager::EntryAddress(), "https://entry.example.org:8443/");
}

// An "enter2" answer of an https entry that names a plain http base would send the
// login's password in clear.
TEST_F(HttpManagerTest, AnHttpsEntryRefusesAPlainHttpBase) {
    ASSERT_TRUE(HttpManager::SetEntryAddress("https://entry.example.org/"));
    EXPECT_FALSE(HttpManager::SetURL("http://game.example.org/"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not https after an https entry: http://game.example.org/"));
    // The refusal keeps the earlier base, and the https base below is then accepted under the same
    // entry.
    EXPECT_EQ(HttpManager::URL(), game.BaseAddress());
    EXPECT_TRUE(HttpManager::SetURL("https://game.example.org/"));
    EXPECT_EQ(HttpManager::GetServerAddress(false), "https://game.example.org/api/");
    // A plain entry takes either.
    ASSERT_TRUE(HttpManager::SetEntryAddress("http://entry.example.org/"));
    EXPECT_TRUE(HttpManager::SetURL("http://game.example.org/"));
}

TEST_F(HttpManagerTest, AnswerWithoutCallbackIsReportedAndKeepsTheCover) {
    DebugUtil::SetDebugBuild(false);
    // With a null callback there is nothing to look up when the answer comes, so it is logged
    // under sequence 0. The cover has been raised, and this path never lowers it.
    HttpManager::RequestPost(WWWPacketScanProbe{}, nullptr);
    ASSERT_TRUE(RunUntil([&] { return capture.Contains("Can not find request sequence: 0"); }));
    EXPECT_EQ(cover, std::vector<bool>{true});
}

TEST_F(HttpManagerTest, DestroyingTheClientDropsItsCallbacks) {
    game.Hold("scan");
    bool called = false;
    HttpManager::RequestPost(WWWPacketScanProbe{}, [&](const std::string&) { called = true; });
    // The answer is still held here, so the client is destroyed with its request open. The answer
    // released afterwards must not reach the callback.
    engine::DestroyNow(HttpManager::Instance()->Owner());
    game.Release("scan");
    ASSERT_TRUE(RunUntilIdle());
    host->RunFrame();
    EXPECT_FALSE(called);
}

}  // namespace
