/*
 * Drives HttpRequest and HttpClient against a loopback server whose answers each test scripts by
 * path. A request is built, sent through a client and then moved forward only by polling that
 * client; its outcome, status, headers and text are read once it is done, and the server's record
 * shows what really arrived. The cases cover plain exchanges, form encoding, error statuses, size
 * caps, redirects, time-outs, refused input, callbacks and many requests at once. Two further
 * tests make their own server and client, to end the client early and to meet an untrusted
 * certificate.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "tests/support/HttpPolling.h"
#include "tests/support/LoopbackServer.h"

using engine::HttpClient;
using engine::HttpOutcome;
using engine::HttpRequest;
using testsupport::LoopbackServer;
using testsupport::PollUntilDone;
using testsupport::ScriptedAnswer;

namespace {

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }

    // Sends and polls until it completes.
    HttpRequest Exchange(HttpRequest request) {
        // The handle is taken by copy, yet callers that drop the returned one read the answer from
        // their own: copies of a request share one exchange.
        EXPECT_TRUE(request.Send(client));
        EXPECT_TRUE(PollUntilDone(client, request));
        return request;
    }

    LoopbackServer server;
    HttpClient client;  // declared last: its connections close before the server stops
};

TEST_F(HttpRequestTest, GetAnswersWithBodyStatusAndHeaders) {
    server.On("/hello", ScriptedAnswer::Text("hi there").WithHeader("Set-cookie", "sid=abc; Path=/"));
    HttpRequest request = HttpRequest::Get(server.Url("/hello"));
    request.SetRequestHeader("Cookie", "sid=old");
    Exchange(request);

    EXPECT_EQ(request.Outcome(), HttpOutcome::Success);
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.Text(), "hi there");
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.ResponseHeader("Set-cookie"), "sid=abc; Path=/");
    // Header names match whatever their case, so the name sent as Set-cookie is also found as
    // SET-COOKIE.
    EXPECT_EQ(request.ResponseHeader("SET-COOKIE"), "sid=abc; Path=/");
    EXPECT_EQ(request.ResponseHeader("Content-Type"), "text/plain");
    EXPECT_FALSE(request.ResponseHeader("X-Missing").has_value());

    auto received = server.RequestsTo("/hello");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].Header("cookie"), "sid=old");
}

TEST_F(HttpRequestTest, PostSendsRawBodyWithContentTypeAndNoContinueHandshake) {
    server.On("/api/login", ScriptedAnswer::Json(R"({"err":0})"));
    // Large enough that curl would ask for 100-continue unless told not to.
    std::string body = R"({"name":")" + std::string(2 * 1024 * 1024, 'x') + R"("})";
    // The path is given without its leading slash and still reaches the handler for /api/login, as
    // in many of the tests below.
    HttpRequest request = Exchange(HttpRequest::Post(server.Url("api/login"), body, "application/json"));

    EXPECT_EQ(request.Outcome(), HttpOutcome::Success);
    EXPECT_EQ(request.Text(), R"({"err":0})");
    auto received = server.RequestsTo("/api/login");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    // With an Expect header curl would hold the body back until the server answered 100 or a wait
    // ran out. Its absence shows that the body is sent straight away.
    EXPECT_FALSE(received[0].Header("Expect").has_value());
}

TEST_F(HttpRequestTest, FormPostEncodesFieldsInOrder) {
    server.On("/form", ScriptedAnswer::Text("ok"));
    HttpRequest request = Exchange(
        HttpRequest::PostForm(server.Url("form"), {{"name", "a b&c=d"}, {"ids[]", "1"}, {"ids[]", "2"}, {"kr", "\xed\x95\x9c"}}));

    EXPECT_EQ(request.Outcome(), HttpOutcome::Success);
    // A space becomes +, & becomes %26, = becomes %3D and the brackets %5B%5D, while the three
    // UTF-8 bytes of one Korean syllable become %ED%95%9C. The repeated key ids[] stays as two
    // fields in their given order, which is why the fields are a list and not a map.
    EXPECT_EQ(request.RequestBody(), "name=a+b%26c%3Dd&ids%5B%5D=1&ids%5B%5D=2&kr=%ED%95%9C");
    auto received = server.RequestsTo("/form");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].Param("name"), "a b&c=d");
    EXPECT_EQ(received[0].Param("kr"), "\xed\x95\x9c");
}

TEST_F(HttpRequestTest, ErrorStatusIsProtocolErrorWithStatusBodyAndText) {
    struct Case {
        int status;
        const char* errorText;
    };
    // A 4xx or 5xx answer is a ProtocolError, but the exchange itself worked: the status and body
    // stay readable, and Error() gives the status line.
    for (Case c : {Case{404, "HTTP/1.1 404 Not Found"}, Case{500, "HTTP/1.1 500 Internal Server Error"}}) {
        server.On("/broken", ScriptedAnswer::Status(c.status, "server says no"));
        HttpRequest request = Exchange(HttpRequest::Get(server.Url("broken")));
        EXPECT_EQ(request.Outcome(), HttpOutcome::ProtocolError) << c.status;
        EXPECT_EQ(request.StatusCode(), c.status);
        EXPECT_EQ(request.Error(), c.errorText);
        EXPECT_EQ(request.Text(), "server says no");
    }
}

// An answer one byte past the cap ends as a protocol error without its body; one at the
// cap is an answer. The default cap holds for a request that sets none.
TEST_F(HttpRequestTest, AnswerPastTheSizeCapIsProtocolErrorWithoutItsBody) {
    struct Case {
        size_t cap;  // 0: the default
        size_t bytes;
        bool accepted;
    };
    const size_t standard = HttpRequest::DefaultMaxAnswerBytes;
    // Each cap is tried at its edge: 1000 bytes pass a cap of 1000 and 1001 don't. A cap of 0
    // selects the default, so the last two cases use its size and one byte more.
    for (Case c : {Case{1000, 1000, true}, Case{1000, 1001, false}, Case{0, standard, true}, Case{0, standard + 1, false}}) {
        server.On("/big", ScriptedAnswer::Text(std::string(c.bytes, 'x')));
        HttpRequest request = HttpRequest::Get(server.Url("/big"));
        request.SetMaxAnswerBytes(c.cap);
        // A new capture for each case keeps an error logged by an earlier one from satisfying the
        // check below.
        engine::LogCapture capture;
        Exchange(request);
        SCOPED_TRACE(c.bytes);
        if (c.accepted) {
            EXPECT_EQ(request.Outcome(), HttpOutcome::Success);
            EXPECT_EQ(request.Text().size(), c.bytes);
        } else {
            EXPECT_EQ(request.Outcome(), HttpOutcome::ProtocolError);
            EXPECT_EQ(request.Text(), "");
            // The rejected cases are one byte over, so bytes - 1 is the cap in force: 1001 gives
            // "Answer longer than 1000 bytes". This also works where the cap was passed as 0.
            EXPECT_EQ(request.Error(), "Answer longer than " + std::to_string(c.bytes - 1) + " bytes");
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "HttpRequest: Answer longer than"));
        }
    }
}

TEST_F(HttpRequestTest, RedirectWithLimitZeroIsProtocolErrorAndNotFollowed) {
    server.On("/old", ScriptedAnswer::Redirect(server.Url("new")));
    server.On("/new", ScriptedAnswer::Text("moved here"));
    HttpRequest request = HttpRequest::Post(server.Url("old"), "{}", "application/json");
    // Zero means that no redirect is followed, not that there is no limit. The 302 itself stays as
    // the status, and /new is never asked.
    request.SetRedirectLimit(0);
    Exchange(request);

    EXPECT_EQ(request.Outcome(), HttpOutcome::ProtocolError);
    EXPECT_EQ(request.StatusCode(), 302);
    EXPECT_EQ(request.Error(), "Redirect limit exceeded");
    EXPECT_EQ(server.RequestCount("/new"), 0u);
}

TEST_F(HttpRequestTest, RedirectsAreFollowedUpToTheLimit) {
    server.On("/a", ScriptedAnswer::Redirect(server.Url("b")));
    server.On("/b", ScriptedAnswer::Redirect(server.Url("c")));
    server.On("/c", ScriptedAnswer::Text("arrived"));

    // The path from /a to /c takes two redirects, which the default limit allows.
    HttpRequest followed = Exchange(HttpRequest::Get(server.Url("a")));
    EXPECT_EQ(followed.Outcome(), HttpOutcome::Success);
    EXPECT_EQ(followed.Text(), "arrived");
    EXPECT_FALSE(followed.ResponseHeader("Location").has_value());  // the final answer's headers only

    HttpRequest tooFar = HttpRequest::Get(server.Url("a"));
    // With a limit of 1 the step from /a to /b is followed, and the redirect that /b answers with
    // is one too many.
    tooFar.SetRedirectLimit(1);
    Exchange(tooFar);
    EXPECT_EQ(tooFar.Outcome(), HttpOutcome::ProtocolError);
    EXPECT_EQ(tooFar.Error(), "Redirect limit exceeded");
}

// A bound socket that never listens: connecting to it is refused at once.
class ClosedPort {
public:
    ClosedPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system pick a free one;
        // getsockname then reads back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    // The socket stays open for the object's life so that no other process can take the port and
    // start to listen on it. Keep the object alive until the request is done.
    ~ClosedPort() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

TEST_F(HttpRequestTest, RefusedConnectionIsConnectionError) {
    ClosedPort closed;
    HttpRequest request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(closed.port) + "/enter2");
    Exchange(request);
    EXPECT_EQ(request.Outcome(), HttpOutcome::ConnectionError);
    // No answer came, so there is no status to report and it stays 0.
    EXPECT_EQ(request.StatusCode(), 0);
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(HttpRequestTest, SilentServerEndsAtTheTimeOutAsConnectionError) {
    server.On("/never", ScriptedAnswer::Silent());
    HttpRequest request = HttpRequest::Post(server.Url("never"), "{}", "application/json");
    // The limit is in seconds, here 200 milliseconds. The server did receive the request, so the
    // time-out covers waiting for the answer and not just connecting.
    request.SetTimeout(0.2f);
    Exchange(request);
    EXPECT_EQ(request.Outcome(), HttpOutcome::ConnectionError);
    EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
    EXPECT_EQ(server.RequestCount("/never"), 1u);
}

TEST_F(HttpRequestTest, NonWebSchemesAreRefused) {
    // libcurl can read file URLs itself, so the scheme has to be refused for local files to stay
    // out of reach of a URL. The empty text shows that nothing was read.
    HttpRequest request = Exchange(HttpRequest::Get("file:///etc/hostname"));
    EXPECT_EQ(request.Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(request.Text(), "");
}

TEST_F(HttpRequestTest, HeaderWithLineBreakIsRefusedAndCompletesOnALaterPoll) {
    server.On("/x", ScriptedAnswer::Text("ok"));
    HttpRequest request = HttpRequest::Get(server.Url("x"));
    request.SetRequestHeader("Cookie", "a=1\r\nX-Injected: yes");
    bool called = false;
    // Send still returns true for a header that holds a line break. The failure arrives by way of
    // Poll and the callback, like a network error, so a caller never has its callback run from
    // inside Send. Nothing reaches the server, as the count of 0 shows.
    EXPECT_TRUE(request.Send(client, [&](const HttpRequest&) { called = true; }));
    EXPECT_FALSE(request.IsDone());
    EXPECT_FALSE(called);
    client.Poll();
    EXPECT_TRUE(called);
    EXPECT_EQ(request.Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpRequestTest, SendingTwiceOrAnEmptyHandleIsRefused) {
    server.On("/x", ScriptedAnswer::Text("ok"));
    HttpRequest request = Exchange(HttpRequest::Get(server.Url("x")));
    // A request can be sent once; a finished one gives false and keeps its result. A
    // default-constructed handle has no exchange to send and gives false too. The server's count
    // stays at 1 after another poll.
    EXPECT_FALSE(request.Send(client));
    EXPECT_FALSE(HttpRequest().Send(client));
    client.Poll();
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpRequestTest, CallbackMaySendTheNextRequest) {
    server.On("/first", ScriptedAnswer::Text("1").WithHeader("Set-cookie", "step=1"));
    server.On("/second", ScriptedAnswer::Text("2"));
    // Lives outside the callback because the callback fills it in by reference and the polling
    // condition below watches it.
    HttpRequest second;
    HttpRequest first = HttpRequest::Get(server.Url("first"));
    first.Send(client, [&](const HttpRequest& done) {
        second = HttpRequest::Get(server.Url("second"));
        second.SetRequestHeader("Cookie", *done.ResponseHeader("Set-cookie"));
        // This Send happens while the client is inside Poll completing the first request, so the
        // client must accept new exchanges during its callbacks.
        second.Send(client);
    });
    ASSERT_TRUE(testsupport::PollUntil(client, [&] { return second.IsDone(); }));
    EXPECT_EQ(second.Text(), "2");
    EXPECT_EQ(server.RequestsTo("/second").at(0).Header("Cookie"), "step=1");
}

// Holds each answer until the test lets it go, so the completion order is the test's.
class Gates {
public:
    void Wait(int id) {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested under the lock before waiting, so a gate opened before its
        // handler gets here isn't missed. A first look at an id creates its entry as false, which
        // means closed.
        changed.wait(lock, [&] { return open[id] || closing; });
    }
    void Open(int id) {
        std::lock_guard<std::mutex> lock(mutex);
        open[id] = true;
        changed.notify_all();
    }
    // Lets go those waiting now and those that come later, because the flag stays set.
    void CloseAll() {
        std::lock_guard<std::mutex> lock(mutex);
        closing = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, bool> open;
    bool closing = false;
};

TEST_F(HttpRequestTest, TenInFlightCompleteInCompletionOrderEachToItsOwnCaller) {
    // Shared with the server threads; whatever happens here, they are let go at the end.
    auto gates = std::make_shared<Gates>();
    // A failed ASSERT returns from the test early, and the destructor still runs then. Without it
    // the server's threads could stay blocked in Wait while the fixture tears the server down.
    struct Release {
        std::shared_ptr<Gates> gates;
        ~Release() { gates->CloseAll(); }
    } release{gates};
    for (int i = 0; i < 10; ++i) {
        // Each handler holds its own share of the gates, so they outlive the test body for as long
        // as the server keeps the handler. The reply repeats the request's body, which ties each
        // answer to its sender.
        server.On("/slow/" + std::to_string(i), [gates, i](const testsupport::ReceivedRequest& request) {
            gates->Wait(i);
            return ScriptedAnswer::Text("answer to " + request.body);
        });
    }
    std::vector<int> completed;
    std::vector<HttpRequest> requests;
    for (int i = 0; i < 10; ++i) {
        std::string id = std::to_string(i);
        HttpRequest request = HttpRequest::Post(server.Url("slow/" + id), id, "text/plain");
        // The index i is copied because the loop variable is gone by the time the callback runs.
        // requests is captured by reference and indexed only during a later poll, when the
        // push_back below has already stored the handle.
        request.Send(client, [&completed, &requests, i](const HttpRequest& done) {
            completed.push_back(i);
            EXPECT_EQ(done.Text(), "answer to " + std::to_string(i));
            EXPECT_EQ(done.Url(), requests[i].Url());
        });
        requests.push_back(request);
    }
    // No gate is open yet, so once ten requests have arrived all ten are in flight together.
    ASSERT_TRUE(testsupport::PollUntil(client, [&] { return server.RequestCount() == 10; }));

    const std::vector<int> order = {7, 2, 9, 0, 5, 1, 8, 3, 6, 4};
    for (size_t k = 0; k < order.size(); ++k) {
        gates->Open(order[k]);
        // The next gate opens only after this answer has completed. For k = 0 gate 7 opens and the
        // loop waits for one completion, so the order recorded can't depend on thread timing.
        ASSERT_TRUE(testsupport::PollUntil(client, [&] { return completed.size() == k + 1; }));
    }
    EXPECT_EQ(completed, order);
    EXPECT_EQ(client.InFlight(), 0);
}

TEST(HttpClientLifetime, ExchangesInFlightEndAsAbortedWhenTheClientGoes) {
    engine::Log::SetStderr(false);
    LoopbackServer server;
    server.On("/never", ScriptedAnswer::Silent());
    HttpRequest request = HttpRequest::Get(server.Url("never"));
    bool called = false;
    {
        // The client is destroyed at the end of this block, with the request known to be at the
        // server and still unanswered. The handle outlives it and reports the abort, but the
        // callback isn't called.
        HttpClient client;
        request.Send(client, [&](const HttpRequest&) { called = true; });
        testsupport::PollUntil(client, [&] { return server.RequestCount() == 1; });
    }
    EXPECT_EQ(request.Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(request.Error(), "Request aborted");
    EXPECT_FALSE(called);
}

}  // namespace

namespace {

TEST(HttpsRequest, UntrustedCertificateIsConnectionError) {
    engine::Log::SetStderr(false);
    // The self-signed certificate fails the client's check during the TLS handshake, before any
    // HTTP is sent. That is why the server counts no request and the text stays empty.
    LoopbackServer server(LoopbackServer::Transport::HttpsSelfSigned);
    server.On("/secret", ScriptedAnswer::Text("should not arrive"));
    HttpClient client;
    HttpRequest request = HttpRequest::Get(server.Url("secret"));
    request.Send(client);
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.Outcome(), HttpOutcome::ConnectionError);
    EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
    EXPECT_EQ(request.Text(), "");
    EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
