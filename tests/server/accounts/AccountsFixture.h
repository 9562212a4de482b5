/*
 * Builds the world the account tests share. SetUp resets the static state of the managers, points
 * settings, credentials and requests at the test's own folder and server, and leaves the test on
 * "Title" with an empty log. A test then calls the login code and advances frames with RunUntil or
 * RunFrames until the outcome shows. Outcomes are read from the requests the server recorded, the
 * captured log, the play state and `failures`. Because the managers and hooks are static, TearDown
 * has to undo them before the next test, and the order of the steps matters in both methods.
 */
#pragma once
// The application root with its managers over a test's own settings store, credential
// file and data folder; the engine attached to a host on a manual clock; the loopback
// game server as entry and base address; the fixture scenes "Title", "Loading",
// "Lobby" and the farm's zone scene; Google sign-in simulated with one account.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreTypes.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "engine/device/Device.h"
#include "engine/files/CredentialStore.h"
#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PhoneServices.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/GoogleAuth.h"
#include "server/HttpManager.h"
#include "server/LoginManager.h"
#include "server/ServerTypes.h"
#include "tests/support/GameServer.h"
#include "tests/support/ProductionLinks.h"
#include "tests/support/TempDataFolder.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "ui/UITypes.h"

namespace accountstest {

// Starts both the host's clock and the simulated phone services, so that the two agree on the
// time.
inline constexpr int32_t kNow = 1700000000;
inline const engine::GoogleAccount kGoogle{"farmer@example.com", "id-token-secret-42"};

// The loopback server's farm 901 has its own zone scene.
inline constexpr const char* kZoneTable = R"({"zones":[
  {"id":901,"index":-1,"scene":"farm_901"},{"id":10101,"index":64,"scene":"zone_10101"}]})";

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // The debug flag is shared by the whole process: its old value is kept here and put back
        // in TearDown.
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        engine::RegisterEngineTypes();
        RegisterCoreTypes();
        RegisterServerTypes();
        RegisterFlowTypes();
        RegisterUITypes();
        GameInstance::ResetForNewRun();
        GameInstance::ServerAddress.reset();
        HttpManager::ResetForNewRun();
        engine::SceneManager::Reset();
        // GoogleTest builds a new fixture object for each test, so the folder is new as well and
        // no setting or password passes from one test to the next.
        engine::Prefs::Open(folder.File("prefs.db"));
        engine::CredentialStore::SetPath(folder.File("credentials"));
        engine::Resources::SetRoot(std::string(ACCOUNTS_FIXTURE_DIR));
        host = std::make_unique<engine::Host>(std::make_unique<engine::ManualClock>(kNow, false));
        // Frames cost nothing here: sleep on the sockets rather than spin.
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        LaunchGoogle(kGoogle);
        engine::AttachEngine(*host);
        // A fatal assertion in SetUp makes GoogleTest skip the test body, but TearDown still runs
        // and must cope with a half-built fixture.
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
        root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        // Only the zone table has a text; any other path reads as missing. Its row for 901 is what
        // turns a login to farm 901 into the extra scene "farm_901".
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/zone_table") return std::string(kZoneTable);
            return std::nullopt;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Title"));
        // One frame lets the change of scene take effect before the test body starts.
        host->RunFrames(1);
        // The hook is static and holds this fixture's pointer, so TearDown must clear it before
        // the fixture is destroyed.
        LoginManager::onDel = [this](int32_t type) { failures.push_back(type); };
        GoogleAuth::webClientId = "web-client-test";
        // Cleared last, so that a search of the log finds only what the test itself caused.
        capture.Clear();
    }

    // The hook into this fixture goes first, then the host, so that no frame can run over managers
    // that are being reset. The stores are let go here, while the folder they point into still
    // exists: it is a member and outlives TearDown.
    void TearDown() override {
        LoginManager::onDel = nullptr;
        host.reset();
        engine::SceneManager::Reset();
        HttpManager::ResetForNewRun();
        GameInstance::ResetForNewRun();
        engine::Prefs::Close();
        engine::CredentialStore::SetPath("");
        DebugUtil::SetDebugBuild(savedDebug);
    }

    // Who the simulated service would sign in (none: the sign-in fails).
    static void LaunchGoogle(std::optional<engine::GoogleAccount> account) {
        // A test may call this again to replace the account SetUp launched with, as the failed
        // sign-in does by passing none.
        engine::PhoneServiceSettings settings;
        settings.google.account = std::move(account);
        engine::PhoneServices::Launch(settings, kNow);
    }

    // Callers assert the result, since checks made after a wait that ran out would read a
    // half-finished state.
    bool RunUntil(const std::function<bool()>& done) { return host->RunUntil(done, 20000); }
    // Idle means only that no request is in flight. Tests that must show that nothing more happens
    // run a few frames after it.
    bool RunUntilIdle() {
        return RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; });
    }
    // Without an active scene the name is empty and equals none of the names the tests wait for,
    // so this can be polled while scenes change.
    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? std::string(scene->Name()) : std::string();
    }
    // Keeps the order in which the server recorded the requests, so comparing the whole list
    // checks the order of the steps and that no extra one was sent.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : game.Requests()) paths.push_back(request.path);
        return paths;
    }

    // A scene UI hub with its popup, as the lobby has.
    MessagePanel* AddUiHub() {
        engine::SceneObject* object = engine::SceneObject::Create("UIManager");
        MessagePanel* panel = engine::SceneObject::Create("MessagePanel", object)->AddComponent<MessagePanel>();
        object->AddComponent<UIManager>()->msgPanel = panel;
        return panel;
    }

    // Both accessors dereference without a check, so they are for use once SetUp has made the
    // root.
    DataManager& Data() { return *GameInstance::DataManager(); }
    UserDataManager& User() { return *GameInstance::UserDataManager(); }

    testsupport::ProductionLinks productionLinks;
    testsupport::TempDataFolder folder;
    testsupport::LoopbackGameServer game;
    engine::LogCapture capture;
    std::unique_ptr<engine::Host> host;
    GameInstance* root = nullptr;
    // Gets one entry for each call of the failure hook. Comparing it with a list of one value
    // therefore also checks that the failure was reported just once.
    std::vector<int32_t> failures;
    bool savedDebug = false;
};

}  // namespace accountstest
