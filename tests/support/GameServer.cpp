#include "tests/support/GameServer.h"

#include <utility>

#include "tests/support/DefaultAnswers.h"

namespace testsupport {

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
        auto serve = [this, path](const ReceivedRequest&) { return Serve(path); };
        if (path == "enter2") {
            http.On("/enter2", serve);
            continue;
        }
        for (const char* prefix : {"/api/", "/dev/", "/tz2/api/"}) http.On(prefix + path, serve);
    }
}

LoopbackGameServer::~LoopbackGameServer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    released.notify_all();
}

std::string LoopbackGameServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(http.Port()); }

void LoopbackGameServer::Answer(std::string_view path, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex);
    standing.insert_or_assign(std::string(path), std::move(answer));
}

void LoopbackGameServer::AnswerOnce(std::string_view path, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex);
    once[std::string(path)].push_back(std::move(answer));
}

void LoopbackGameServer::RestoreDefaults() {
    std::lock_guard<std::mutex> lock(mutex);
    once.clear();
    standing.clear();
}

void LoopbackGameServer::SetCookie(std::string value) {
    std::lock_guard<std::mutex> lock(mutex);
    cookie = std::move(value);
}

void LoopbackGameServer::Hold(std::string_view path) {
    std::lock_guard<std::mutex> lock(mutex);
    held.emplace(path);
}

void LoopbackGameServer::Release(std::string_view path) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = held.find(path);
        if (it != held.end()) held.erase(it);
    }
    released.notify_all();
}

namespace {
std::string_view GamePathOf(std::string_view full) {
    size_t slash = full.rfind('/');
    return slash == std::string_view::npos ? full : full.substr(slash + 1);
}
}  // namespace

std::vector<ReceivedRequest> LoopbackGameServer::RequestsTo(std::string_view path) const {
    std::vector<ReceivedRequest> out;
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
    released.wait(lock, [&] { return stopping || held.find(path) == held.end(); });
}

ScriptedAnswer LoopbackGameServer::Serve(const std::string& path) {
    WaitWhileHeld(path);
    std::lock_guard<std::mutex> lock(mutex);
    ScriptedAnswer answer =
        ScriptedAnswer::Json(path == "enter2" ? EnterDefaultAnswer(BaseAddress()) : GameDefaultAnswer(path));
    auto queued = once.find(path);
    if (queued != once.end() && !queued->second.empty()) {
        answer = std::move(queued->second.front());
        queued->second.erase(queued->second.begin());
    } else if (auto it = standing.find(path); it != standing.end()) {
        answer = it->second;
    }
    if (!cookie.empty()) answer.WithHeader("Set-cookie", cookie);
    return answer;
}

}  // namespace testsupport
