#pragma once
// HTTP exchanges that never block the frame. A request is configured, then sent on an
// HttpClient (the shared one unless told otherwise); the client moves every exchange on
// when the frame loop polls it and reports each one once it has finished, in the order
// they finished. An HttpRequest is a handle: copies see the same exchange, and the
// client keeps an exchange alive until it completes even when every handle is gone.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Host;

using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpOutcome {
    InProgress,       // not sent yet, or still in flight
    ConnectionError,  // refused, unreachable, TLS failure, time-out, aborted
    ProtocolError,    // the server answered with an error status, or a redirect past the limit
    Success,          // an answer
};

std::string_view HttpOutcomeName(HttpOutcome outcome);

class HttpClient;

class HttpRequest {
public:
    static constexpr int DefaultRedirectLimit = 32;
    // No answer the game takes comes near this; a longer one would only cost memory.
    static constexpr size_t DefaultMaxAnswerBytes = size_t{4} << 20;

    HttpRequest() = default;  // an empty handle; IsValid() is false

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    // Fields in order, sent as application/x-www-form-urlencoded.
    static HttpRequest PostForm(std::string url, const HttpFields& fields);

    // Settings; they have no effect once the request is sent.
    void SetRequestHeader(std::string name, std::string value);
    // 0: a redirect is not followed and the exchange ends as a protocol error.
    void SetRedirectLimit(int limit);
    // Whole exchange, in real seconds; 0 waits for ever.
    void SetTimeout(float seconds);
    // An answer body longer than this ends the exchange as a protocol error, its body
    // dropped; 0 sets the default back.
    void SetMaxAnswerBytes(size_t bytes);

    using Callback = std::function<void(const HttpRequest&)>;
    // Starts the exchange; `onDone` runs inside a later HttpClient::Poll. False (logged)
    // when the handle is empty or was sent already.
    bool Send(Callback onDone = {});
    bool Send(HttpClient& client, Callback onDone = {});

    bool IsValid() const { return state != nullptr; }
    bool IsSent() const;
    bool IsDone() const;
    HttpOutcome Outcome() const;
    const std::string& Method() const;
    const std::string& Url() const;
    const std::string& RequestBody() const;
    // 0 until a status line arrived (and for connection errors before one did).
    long StatusCode() const;
    const std::string& Text() const;
    // The client's error text; empty on success.
    const std::string& Error() const;
    // By name, ignoring case; repeated headers are joined with ", ".
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    // The headers of the final answer, in the order received.
    const HttpFields& ResponseHeaders() const;

    // In a routine, on a named local once it is sent:
    //     HttpRequest request = HttpRequest::Post(...);  request.Send();  co_await request;
    // resumes in the routine pass of the frame in which the request completed. An
    // unsent or empty request does not wait.
    Until::Awaiter operator co_await() & noexcept;
    Until::Awaiter operator co_await() && = delete;

    struct State;

private:
    explicit HttpRequest(std::shared_ptr<State> s) : state(std::move(s)) {}
    friend class HttpClient;
    std::shared_ptr<State> state;
};

class HttpClient {
public:
    HttpClient();
    // Exchanges still in flight end as connection errors, without callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game's requests use; the frame loop polls it.
    static HttpClient& Shared();

    // Moves every exchange on without blocking and runs the callbacks of those that
    // finished, in completion order.
    void Poll();
    // Sleeps until some exchange has news or `maxMilliseconds` pass; returns at once
    // when nothing is in flight. For idle hosts and tests, never for the frame itself.
    void Wait(int maxMilliseconds);
    int InFlight() const;

    // Polls this client at the start of every frame of the host; the hook's id. The
    // client must outlive the host or have the hook removed.
    int PollEachFrame(Host& host);

private:
    friend class HttpRequest;
    bool Start(const std::shared_ptr<HttpRequest::State>& state);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
