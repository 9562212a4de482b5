#pragma once
// The application root with a text table whose every text names its id and shows its
// arguments ("#1010556 0|10||"), a player tree, a loopback game server, a screen fader
// on the main camera, and a scene hub under "Canvas" with the popup laid out as the
// lobby and battle scenes lay it out, driven through the UI driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreTypes.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/StoreManager.h"
#include "core/content/ContentsManager.h"
#include "engine/files/Files.h"
#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/object/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/PhoneServices.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDriver.h"
#include "flow/FadeInOut.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/HttpManager.h"
#include "server/ServerTypes.h"
#include "tests/support/GameServer.h"
#include "tests/support/TempDataFolder.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "ui/UITypes.h"

namespace uitest {

inline constexpr int32_t kNow = 1700000000;
inline const std::string kPopup = "Canvas/UIManager/MessagePanel/";
inline const std::string kBase = kPopup + "messageBase/";
inline const std::string kOk = kBase + "confirmBtn";
inline const std::string kCancel = kBase + "cancleBtn";
inline const std::string kClose = kBase + "closeBtn";
inline const std::string kNext = kBase + "nextBtn";

// A popup text as the fixture's table writes it: the id, then up to four arguments.
inline std::string Fmt(int32_t id, std::string a = "", std::string b = "", std::string c = "", std::string d = "") {
    return "#" + std::to_string(id) + " " + a + "|" + b + "|" + c + "|" + d;
}
// Button labels, captions and names are plain.
inline std::string Label(int32_t id) { return "#" + std::to_string(id); }
inline std::string Item(int32_t id) { return "item" + std::to_string(id); }

std::string TextTable();
std::string TableFor(std::string_view path);

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        engine::RegisterEngineTypes();
        RegisterCoreTypes();
        RegisterServerTypes();
        RegisterUITypes();
        GameInstance::ResetForNewRun();
        GameInstance::ServerAddress.reset();
        HttpManager::ResetForNewRun();
        engine::Files::SetPersistentDataPath(folder.Path());
        engine::Prefs::Open(folder.File("prefs.db"));
        host = std::make_unique<engine::Host>(std::make_unique<engine::ManualClock>(kNow, false));
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        engine::HttpClient::Shared().PollEachFrame(*host);
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
        root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            std::string table = TableFor(path);
            if (table.empty()) return std::nullopt;
            return table;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        User().userData = std::make_unique<UserData>();
        MakeFader();
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    void TearDown() override {
        UIManager::instance = nullptr;
        // The shop and the nickname popup make the run's store manager; fresh services
        // drop the store's hold on it.
        StoreManager::ResetForNewRun();
        engine::PhoneServices::Launch();
        host.reset();
        HttpManager::ResetForNewRun();
        GameInstance::ResetForNewRun();
        GameInstance::ServerAddress.reset();
        engine::Prefs::Close();
        DebugUtil::SetDebugBuild(savedDebug);
    }

    void MakeFader() {
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        fader = camera->AddComponent<FadeInOut>();
        fader->_fadeInTime = 0.0f;
    }

    // The hub with its popup, laid out as in the scenes; `configure` fills further
    // fields before the hub wakes.
    UIManager* MakeHub(UIManager::UseType type, engine::SceneObject* parent = nullptr,
                       const std::function<void(UIManager&)>& configure = nullptr);
    static MessagePanel* MakePopup(engine::SceneObject* parent);

    void SetOffline(bool offline) { root->isNetwork = !offline; }
    // A player past the lobby tutorial: the lobby opens with all its buttons.
    void SkipLobbyTutorial() {
        Data().GetFirstGuides(FirstCheck::NpcGuide1);
        Data().SetFirstGuides(FirstCheck::NpcGuide1, true);
    }
    UserDataManager& User() { return *GameInstance::UserDataManager(); }
    DataManager& Data() { return *GameInstance::DataManager(); }
    MessagePanel& Popup() { return *hub->msgPanel; }
    void Frames(int n) { host->RunFrames(n); }
    std::string Shown(const std::string& path) { return driver.ReadText(path).value_or("<none>"); }
    // The label text under a button.
    std::string LabelOf(const std::string& button) { return driver.ReadText(button + "/label").value_or("<none>"); }

    testsupport::TempDataFolder folder;
    testsupport::LoopbackGameServer game;
    std::unique_ptr<engine::Host> host;
    engine::UiDriver driver{[this](int n) { host->RunFrames(n); }};
    GameInstance* root = nullptr;
    engine::SceneObject* canvas = nullptr;
    FadeInOut* fader = nullptr;
    UIManager* hub = nullptr;
    bool savedDebug = false;
};

}  // namespace uitest
