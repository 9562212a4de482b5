#pragma once
// An in-process HTTP server on 127.0.0.1 for protocol and flow tests. It listens on a
// free port from construction to destruction, answers each path as scripted and keeps a
// record of every request it received. Requests are served on the server's own threads;
// every method here may be called from the test thread at any time.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One scripted answer. Build with the helpers and chain the modifiers:
//   server.On("/api/login", ScriptedAnswer::Json(R"({"err":0})").WithHeader("Set-cookie", "s=1"));
struct ScriptedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    HeaderList headers;
    std::chrono::milliseconds delay{0};
    // Keeps the connection open without a word until the server stops.
    bool silent = false;

    static ScriptedAnswer Json(std::string body);
    static ScriptedAnswer Text(std::string body, std::string contentType = "text/plain");
    static ScriptedAnswer Status(int status, std::string body = "");
    static ScriptedAnswer Redirect(std::string location, int status = 302);
    static ScriptedAnswer Silent();

    ScriptedAnswer& WithHeader(std::string name, std::string value);
    ScriptedAnswer& After(std::chrono::milliseconds wait);
};

struct ReceivedRequest {
    std::string method;
    std::string path;  // without the query
    std::string body;
    HeaderList headers;
    HeaderList params;  // query parameters, then form fields of a form body

    // By name, ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
    std::optional<std::string> Param(std::string_view name) const;
};

class LoopbackServer {
public:
    using Handler = std::function<ScriptedAnswer(const ReceivedRequest&)>;

    // HttpsSelfSigned serves TLS with a certificate made at start-up that no client
    // trusts: for checking that clients verify certificates.
    enum class Transport { Http, HttpsSelfSigned };

    // Starts listening; returns once the server accepts connections.
    explicit LoopbackServer(Transport transport = Transport::Http);
    // Stops: silent and delayed answers give up at once, then the threads are joined.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>/" ("https://" for TLS)
    std::string BaseUrl() const;
    // The base joined with a path, with or without its leading "/".
    std::string Url(std::string_view path) const;

    // The standing answer of a path (exact match, without the query); replaces the
    // path's earlier script.
    void On(std::string path, ScriptedAnswer answer);
    // A computed answer; runs on a server thread.
    void On(std::string path, Handler handler);
    // Answers used once each, in order, before the path's standing answer.
    void Queue(std::string path, ScriptedAnswer answer);
    // What an unscripted path gets (default: 404 "no route").
    void SetFallback(ScriptedAnswer answer);
    void ClearRoutes();

    // Every request received so far, in arrival order.
    std::vector<ReceivedRequest> Requests() const;
    std::vector<ReceivedRequest> RequestsTo(std::string_view path) const;
    std::size_t RequestCount() const;
    std::size_t RequestCount(std::string_view path) const;
    void ClearRequests();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace testsupport
