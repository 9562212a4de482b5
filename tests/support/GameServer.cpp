/*
 * Scripts a loopback HTTP server by short game path instead of by URL. The constructor registers
 * one handler per path and prefix; a request then enters Serve on a server thread, waits there
 * while its path is held, and picks its answer from the scripts the test has set. The setters and
 * Serve share those scripts under one mutex, and the condition variable reports a released path or
 * the shutdown. Delays are only written into the answer, and the HTTP server waits them out.
 */
#include "tests/support/GameServer.h"

#include <algorithm>
#include <utility>

#include "engine/json/Document.h"
#include "tests/support/DefaultAnswers.h"

namespace testsupport {

// Built once, on first use. The constructor routes these names and ServedPaths reports only these,
// so a path left out here gets the HTTP server's fallback and is missing from that report.
const std::vector<std::string>& GamePaths() {
    static const std::vector<std::string> paths = {
        "enter2",       "register",     "login",        "load-user",       "load-league",
        "register-google", "login-google", "change-google", "dev-login",    "adventure",
        "adventure-clear", "adventure-pass", "battle",   "battle-clear",    "scan",
        "rank",         "harvest",      "defense",      "deck",            "farm-level",
        "first-gift",   "level-up",     "rank-up",      "unit-hold",       "face",
        "avatar-change", "seed-open",   "seed-sell",    "revolutionize-seed", "craft",
        "summon",       "shop",         "shop-check",   "shop-google",     "shop-delivery",
        "daily-gift",   "roulette-ads", "post-reward",  "coupon",
    };
    return paths;
}

LoopbackGameServer::LoopbackGameServer(LoopbackServer::Transport transport) : http(transport) {
    for (const std::string& path : GamePaths()) {
        // The short path is stored in the handler, so "/api/login" and "/tz2/api/login" both run
        // Serve("login", ...) and share one script.
        auto serve = [this, path](const ReceivedRequest& request) { return Serve(path, request); };
        if (path == "enter2") {
            http.On("/enter2", serve);
            continue;
        }
        for (const char* prefix : {"/api/", "/dev/", "/tz2/api/"}) http.On(prefix + path, serve);
    }
}

// Runs before the http member is destroyed, which joins the server threads. Without the flag, a
// thread waiting on a held path would never return and that join would hang.
LoopbackGameServer::~LoopbackGameServer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    released.notify_all();
}

std::string LoopbackGameServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(http.Port()); }

// Stays until replaced or until RestoreDefaults; queued and conditional answers still go first.
void LoopbackGameServer::Answer(std::string_view path, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex);
    standing.insert_or_assign(std::string(path), std::move(answer));
}

void LoopbackGameServer::AnswerOnce(std::string_view path, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex);
    once[std::string(path)].push_back(std::move(answer));
}

void LoopbackGameServer::AnswerWhen(std::string_view path, std::string name, std::optional<std::string> value,
                                    ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex);
    conditional.push_back(Conditional{std::string(path), std::move(name), std::move(value), std::move(answer)});
}

// Clears answers only: the cookie, the delays and the held paths stay as they are.
void LoopbackGameServer::RestoreDefaults() {
    std::lock_guard<std::mutex> lock(mutex);
    once.clear();
    standing.clear();
    conditional.clear();
}

void LoopbackGameServer::SetCookie(std::string value) {
    std::lock_guard<std::mutex> lock(mutex);
    cookie = std::move(value);
}

void LoopbackGameServer::Delay(std::string_view path, std::chrono::milliseconds wait) {
    std::lock_guard<std::mutex> lock(mutex);
    if (wait.count() > 0) delays.insert_or_assign(std::string(path), wait);
    else if (auto it = delays.find(path); it != delays.end()) delays.erase(it);
}

void LoopbackGameServer::Hold(std::string_view path) {
    std::lock_guard<std::mutex> lock(mutex);
    // A set, so holding a path twice still needs just one Release.
    held.emplace(path);
}

void LoopbackGameServer::Release(std::string_view path) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = held.find(path);
        if (it != held.end()) held.erase(it);
    }
    // Waiters of different paths share this condition, so all are woken and each checks its own
    // path again.
    released.notify_all();
}

namespace {
// "/api/login" gives "login"; text without a slash comes back unchanged.
std::string_view GamePathOf(std::string_view full) {
    size_t slash = full.rfind('/');
    return slash == std::string_view::npos ? full : full.substr(slash + 1);
}
}  // namespace

std::vector<ReceivedRequest> LoopbackGameServer::RequestsTo(std::string_view path) const {
    std::vector<ReceivedRequest> out;
    // Requests() returns a copy, so moving entries out leaves the server's record whole.
    for (ReceivedRequest& request : http.Requests())
        if (GamePathOf(request.path) == path) out.push_back(std::move(request));
    return out;
}

std::vector<std::string> LoopbackGameServer::ServedPaths() const {
    std::set<std::string, std::less<>> asked;
    for (const ReceivedRequest& request : http.Requests()) asked.emplace(GamePathOf(request.path));
    std::vector<std::string> out;
    for (const std::string& path : GamePaths())
        if (asked.count(path) != 0) out.push_back(path);
    return out;
}

void LoopbackGameServer::WaitWhileHeld(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex);
    // The wait gives up the mutex while it sleeps, which lets Release and the destructor take it.
    released.wait(lock, [&] { return stopping || held.find(path) == held.end(); });
}

namespace {
// A top-level field of a JSON body as text: a string as it is, a number as its digits.
std::optional<std::string> BodyField(const std::string& body, const std::string& name) {
    engine::json::Document document;
    if (!document.Parse(body)) return std::nullopt;
    const engine::json::Value root = document.Root();
    if (!root.IsObject()) return std::nullopt;
    const engine::json::Value field = root.Find(name);
    if (field.IsString()) return std::string(field.AsString());
    if (field.IsInteger()) return std::to_string(field.AsInt64());
    // Other kinds of value, such as booleans or objects, count as no reading, so no condition
    // matches them.
    return std::nullopt;
}
}  // namespace

ScriptedAnswer LoopbackGameServer::Serve(const std::string& path, const ReceivedRequest& request) {
    // Must come before the lock below: the wait locks the same mutex, which is not recursive.
    WaitWhileHeld(path);
    std::lock_guard<std::mutex> lock(mutex);
    ScriptedAnswer answer =
        ScriptedAnswer::Json(path == "enter2" ? EnterDefaultAnswer(BaseAddress()) : GameDefaultAnswer(path));
    auto matches = [&](const Conditional& c) {
        if (c.path != path) return false;
        const std::optional<std::string> field = BodyField(request.body, c.name);
        // A wanted "3" matches both {"id":3} and {"id":"3"}. With no wanted value, the number 0
        // matches as "0" but an empty string does not.
        return field && (c.value ? *field == *c.value : !field->empty());
    };
    auto queued = once.find(path);
    auto when = std::find_if(conditional.begin(), conditional.end(), matches);
    // Precedence is queued, conditional, standing, default. A used-up queue stays in the map,
    // hence the check for empty.
    if (queued != once.end() && !queued->second.empty()) {
        answer = std::move(queued->second.front());
        queued->second.erase(queued->second.begin());
    } else if (when != conditional.end()) {
        answer = when->answer;
    } else if (auto it = standing.find(path); it != standing.end()) {
        answer = it->second;
    }
    if (!cookie.empty()) answer.WithHeader("Set-cookie", cookie);
    // The longer delay wins, they do not add up: 200 ms on the answer and 50 ms on the path give
    // 200 ms.
    if (auto it = delays.find(path); it != delays.end()) answer.delay = std::max(answer.delay, it->second);
    return answer;
}

}  // namespace testsupport
