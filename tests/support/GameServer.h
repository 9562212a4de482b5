#pragma once
// A loopback game server: every request path of the game answers at the entry address
// ("/enter2"), under "/api/" and "/dev/" of the base address and under "/tz2/api/" of a
// developer override, each with its scripted answer or its standing default. It keeps
// a record of every request and can put a cookie on every answer.
//
//   LoopbackGameServer game;
//   HttpManager::SetEntryAddress(game.EntryAddress());
//   HttpManager::SetURL(game.BaseAddress());
//   game.AnswerOnce("login", ScriptedAnswer::Json(R"({"err":3})"));
//   game.Hold("scan");  ...  game.Release("scan");   // decide the order answers complete in
#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace testsupport {

// The request paths of the game, in the order of the request index.
const std::vector<std::string>& GamePaths();
// The standing default answer of a path: a full successful answer of its type
// (DefaultAnswers.h); the "enter2" one names this server as the base.
std::string GameDefaultAnswer(std::string_view path);

class LoopbackGameServer {
public:
    explicit LoopbackGameServer(LoopbackServer::Transport transport = LoopbackServer::Transport::Http);
    // Held answers give up, so the server threads can stop.
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    // Where "enter2" goes, and the base address an "enter2" answer names; both end in "/".
    std::string EntryAddress() const { return http.BaseUrl(); }
    std::string BaseAddress() const { return http.BaseUrl(); }
    // "127.0.0.1:<port>", the form of the developer override.
    std::string HostAndPort() const;

    // The standing answer of a game path ("login"), in place of its default.
    void Answer(std::string_view path, ScriptedAnswer answer);
    // Answers used once each, in order, before the standing one.
    void AnswerOnce(std::string_view path, ScriptedAnswer answer);
    // The answer of the path's requests whose JSON body has the top-level field `name`
    // reading `value` (a number as its digits), before the standing one; with no value,
    // any non-empty reading. The first that matches answers.
    void AnswerWhen(std::string_view path, std::string name, std::optional<std::string> value, ScriptedAnswer answer);
    void RestoreDefaults();
    // Every answer from now on carries "Set-cookie: <value>"; empty for none.
    void SetCookie(std::string value);
    // Every answer of the path from now on comes that much later (none for 0).
    void Delay(std::string_view path, std::chrono::milliseconds wait);
    // Answers of the path wait until released (or the server stops).
    void Hold(std::string_view path);
    void Release(std::string_view path);

    std::vector<ReceivedRequest> Requests() const { return http.Requests(); }
    // The requests of one game path, whatever prefix they came under.
    std::vector<ReceivedRequest> RequestsTo(std::string_view path) const;
    // The game paths asked for at least once, in the order of GamePaths().
    std::vector<std::string> ServedPaths() const;
    void ClearRequests() { http.ClearRequests(); }
    LoopbackServer& Http() { return http; }

private:
    struct Conditional {
        std::string path;
        std::string name;
        std::optional<std::string> value;
        ScriptedAnswer answer;
    };
    ScriptedAnswer Serve(const std::string& path, const ReceivedRequest& request);
    void WaitWhileHeld(const std::string& path);

    mutable std::mutex mutex;
    std::condition_variable released;
    std::map<std::string, std::vector<ScriptedAnswer>, std::less<>> once;
    std::map<std::string, ScriptedAnswer, std::less<>> standing;
    std::vector<Conditional> conditional;
    std::set<std::string, std::less<>> held;
    std::map<std::string, std::chrono::milliseconds, std::less<>> delays;
    std::string cookie;
    bool stopping = false;
    // Last, so its threads stop before the state they serve from goes.
    LoopbackServer http;
};

}  // namespace testsupport
