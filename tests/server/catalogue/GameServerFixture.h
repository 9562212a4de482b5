#pragma once
// A headless host whose HttpManager talks to the loopback game server, which answers
// every path with its default answer; the server is both the entry address and the base.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "engine/json/Fields.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "server/HttpManager.h"
#include "tests/support/DefaultAnswers.h"
#include "tests/support/GameServer.h"

class GameServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        HttpManager::ResetForNewRun();
        pollHook = engine::HttpClient::Shared().PollEachFrame(host);
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
    }

    void TearDown() override {
        host.RemoveHook(pollHook);
        HttpManager::ResetForNewRun();
    }

    // Runs frames until `done` holds, waiting on the network between frames. The limit
    // only stops a hung test.
    bool Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            engine::HttpClient::Shared().Wait(5);
            host.RunFrame();
        }
        return done();
    }

    bool PumpUntilAnswered() {
        return Pump([] {
            HttpManager* manager = HttpManager::Instance();
            return manager && manager->PendingCount() == 0 && engine::HttpClient::Shared().InFlight() == 0;
        });
    }

    // Where the client posts a path: "enter2" at the entry address, "dev-login" under
    // the developer base, the rest under the game base.
    static std::string RoutePath(const std::string& path) {
        if (path == "enter2") return "/enter2";
        if (path == "dev-login") return "/dev/dev-login";
        return "/api/" + path;
    }

    engine::Host host;
    testsupport::LoopbackGameServer game;
    engine::LogCapture log;
    engine::Host::HookId pollHook{};
};

// Each field of a record written on its own, in declaration order, with its name: two
// records agree field for field when these lists are equal.
template <class T>
std::vector<std::pair<std::string, std::string>> FieldTexts(const T& value) {
    constexpr auto names = engine::json::Access::Names<T>();
    auto fields = engine::json::Access::Tie(value);
    std::vector<std::pair<std::string, std::string>> out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (out.emplace_back(std::string(names[I]), engine::json::Write(std::get<I>(fields))), ...);
    }(std::make_index_sequence<names.size()>{});
    return out;
}
