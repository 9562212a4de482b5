#pragma once
// A headless host on a manual clock whose frames poll the shared HTTP client, a
// loopback game server as both entry and base address, and a cleared game-server
// client. The waiting-cover hook records every raise and lower.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CoreTypes.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "server/HttpManager.h"
#include "server/ServerTypes.h"
#include "tests/support/GameServer.h"
#include "tests/support/ProductionLinks.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

class ServerFixture : public ::testing::Test {
protected:
    static constexpr double kStartUt = 1767225600.0;

    void SetUp() override {
        engine::Log::SetStderr(false);
        RegisterCoreTypes();
        RegisterServerTypes();
        GameInstance::ResetForNewRun();
        GameInstance::ServerAddress.reset();
        HttpManager::ResetForNewRun();
        auto ownedClock = std::make_unique<engine::ManualClock>(kStartUt, false);
        clock = ownedClock.get();
        host = std::make_unique<engine::Host>(std::move(ownedClock));
        // Frames cost nothing here: sleep on the sockets rather than spin.
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        engine::HttpClient::Shared().PollEachFrame(*host);
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
        HttpManager::WaitResponse = [this](bool show) { cover.push_back(show); };
    }

    void TearDown() override {
        host.reset();
        HttpManager::ResetForNewRun();
        GameInstance::ResetForNewRun();
        GameInstance::ServerAddress.reset();
    }

    // A scene UI hub with its popup, as the lobby and battle scenes have.
    MessagePanel* AddUiHub() {
        engine::SceneObject* object = engine::SceneObject::Create("UIManager");
        MessagePanel* panel = engine::SceneObject::Create("MessagePanel", object)->AddComponent<MessagePanel>();
        UIManager* hub = object->AddComponent<UIManager>();
        hub->msgPanel = panel;
        return panel;
    }

    bool RunUntil(const std::function<bool()>& done) { return host->RunUntil(done, 20000); }
    bool RunUntilIdle() {
        return RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; });
    }

    testsupport::ProductionLinks productionLinks;
    testsupport::LoopbackGameServer game;
    engine::LogCapture capture;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Host> host;
    std::vector<bool> cover;
};
