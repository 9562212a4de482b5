/*
 * Boots a fresh application root before a test and takes it down after it, with the engine on a
 * manual clock so that waits are counted in frames. Boot clears the process-wide statics, points
 * the stores at a temporary folder, builds the host and then adds the GameInstance object that the
 * scenes rely on. OpenTitle and RunUntilScene drive that host frame by frame until a state is
 * reached. Since much of the state is static, TearDown repeats the resets, so one test's run does
 * not colour the next.
 */
#pragma once
// The application root on the shipped tables and scenes, over a test's own settings
// store and data folder, with the loopback game server as entry and base address.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/GameInstance.h"
#include "core/StoreManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/ItemContents.h"
#include "engine/files/CredentialStore.h"
#include "engine/files/Files.h"
#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PhoneServices.h"
#include "flow/FadeInOut.h"
#include "flow/LoadingSceneManager.h"
#include "flow/PrologueControl.h"
#include "flow/TitleManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/HttpManager.h"
#include "server/LoginManager.h"
#include "stage/GameManager.h"
#include "server/ServerTypes.h"
#include "tests/support/GameServer.h"
#include "tests/support/ProductionLinks.h"
#include "tests/support/TempDataFolder.h"
#include "ui/UITypes.h"

namespace titletest {

// The manual clock and the phone services start from this one value, so they agree on the time.
// Read as Unix seconds in UTC, its time of day is 22:13:20.
inline constexpr int32_t kNow = 1700000000;

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(false); }

    // The flag decides nothing but isNetwork at the end; the rest of the start is the same online
    // and offline.
    void Boot(bool offline) {
        engine::Log::SetStderr(false);
        engine::RegisterEngineTypes();
        RegisterCoreTypes();
        RegisterServerTypes();
        RegisterFlowTypes();
        RegisterTitleTypes();
        RegisterUITypes();
        RegisterStageTypes();
        GameInstance::ResetForNewRun();
        GameInstance::isBundleLoaded = false;
        BundleSceneLoader::zoneBundle = nullptr;
        engine::AssetBundle::UnloadAll();
        StoreManager::ResetForNewRun();
        HttpManager::ResetForNewRun();
        engine::SceneManager::Reset();
        engine::Files::SetPersistentDataPath(folder.Path());
        engine::Prefs::Open(folder.File("prefs.db"));
        engine::CredentialStore::SetPath(folder.File("credentials"));
        engine::Resources::SetRoot(std::string(FLOW_SOURCE_DIR) + "/resources");
        engine::AssetBundle::SetStreamingAssetsPath(std::string(FLOW_SOURCE_DIR) + "/streaming");
        host = std::make_unique<engine::Host>(std::make_unique<engine::ManualClock>(kNow, false));
        // Gives the shared HTTP client a wait at the start of a frame, so that loopback requests
        // can progress while a test counts frames and not seconds.
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        engine::PhoneServices::Launch(engine::PhoneServiceSettings{}, kNow);
        engine::AttachEngine(*host);
        // Has to follow HttpManager::ResetForNewRun above. A failed ASSERT returns from Boot, so
        // no GameInstance object is made then.
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        engine::SceneObject* object = engine::SceneObject::Create("GameInstance");
        // LoadScene replaces the scene, and this object has to outlive that. The network flag is
        // set before the first frame runs.
        object->SetSurvivesSceneLoad(true);
        object->AddComponent<GameInstance>()->isNetwork = !offline;
        host->RunFrame();
    }

    void TearDown() override {
        LoginManager::onDel = nullptr;
        // Drops the host while the settings store and the statics its frames worked on are still
        // there; the resets follow.
        host.reset();
        engine::SceneManager::Reset();
        engine::AssetBundle::UnloadAll();
        BundleSceneLoader::zoneBundle = nullptr;
        GameInstance::isBundleLoaded = false;
        StoreManager::ResetForNewRun();
        HttpManager::ResetForNewRun();
        GameInstance::ResetForNewRun();
        engine::Prefs::Close();
        engine::CredentialStore::SetPath("");
    }

    BundleAssetPatchDev* OpenTitle() {
        EXPECT_TRUE(engine::SceneManager::LoadScene("Title"));
        // The load replaces the scene at the next frame's start.
        host->RunFrame();
        BundleAssetPatchDev* title = nullptr;
        host->RunUntil([&] {
            auto found = engine::FindObjectsOfType<BundleAssetPatchDev>();
            // Looked up anew on each poll, because there may be no title yet. The pointer belongs
            // to the loaded scene, so fetch a new one after another load.
            title = found.empty() ? nullptr : found[0];
            return title && title->isReadyZoneLoad;
        }, 2000);
        return title;
    }

    bool RunUntilScene(const std::string& name) {
        return host->RunUntil([&] { return ActiveScene() == name; }, 2000);
    }

    // The simulated store sells every shop row, so a new player's purchase manager
    // initialises; the row that gives the registration's currency sells in its own.
    static void SellShopRows(const char* currencyRowCode = "USD") {
        // Reads the shop table, so call it after Boot. The launch at the end replaces the one from
        // Boot, whose settings listed no items.
        engine::PhoneServiceSettings settings;
        ContentsManager::Shops()->IterateShops([&](const ShopContent& row) {
            const bool currencyRow = row.id == StoreManager::CurrencyShopId;
            settings.store.items.push_back({row.productId, 990000, currencyRow ? currencyRowCode : "USD"});
        });
        engine::PhoneServices::Launch(settings, kNow);
    }

    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        // With no active scene the name is empty, so a name comparison fails instead of reading
        // through null.
        return scene ? std::string(scene->Name()) : std::string();
    }

    DataManager& Data() { return *GameInstance::DataManager(); }
    UserDataManager& User() { return *GameInstance::UserDataManager(); }

    // Members are destroyed in reverse order: a host that is still alive goes before the server
    // and the folder it uses.
    testsupport::ProductionLinks productionLinks;
    testsupport::TempDataFolder folder;
    testsupport::LoopbackGameServer game;
    std::unique_ptr<engine::Host> host;
};

}  // namespace titletest
