/*
 * Creates, starts and tears down the game's managers and gives static access to them. Awake makes
 * them, Start settles the stored settings through Init and starts eight of them in a fixed order,
 * and OnDestroy takes the set-up apart. The accessors go through Field, which reads a member of
 * the single instance and gives null when there is no instance. Language, debug and local-network
 * choices come from Prefs, while ToggleNetworkMode changes only a member and stores nothing.
 */
#include "core/GameInstance.h"

#include "core/AdsManager.h"
#include "core/ConfigManager.h"
#include "core/LocalPushManager.h"
#include "core/ResourceManager.h"
#include "core/SceneHandler.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/StructDataManager.h"
#include "player/UserDataManager.h"
#include "server/GoogleAuth.h"
#include "skills/SkillManager.h"
#include "stage/GameManager.h"
#include "stage/ZoneManager.h"
#include "ui/DialogManager.h"

namespace {

constexpr std::string_view kLocalTypeKey = "LocalType";
constexpr std::string_view kDebugModeKey = "debug_mode";

// A key that was never stored reads as 0 and so counts as false.
bool StoredBool(std::string_view key) { return engine::Prefs::GetInt(key, 0) != 0; }

::LocalizationType FromSystemLanguage(engine::SystemLanguage language) {
    switch (language) {
        case engine::SystemLanguage::Korean: return ::LocalizationType::KR;
        case engine::SystemLanguage::Japanese: return ::LocalizationType::JP;
        default: return ::LocalizationType::EN;
    }
}

// Taking a pointer to member lets one body serve each accessor of a unique_ptr manager; the
// overload below does the same for engine::Ref. The result is borrowed, so callers must not delete
// it and have to expect null.
template <class T>
T* Field(std::unique_ptr<T> GameInstance::*field) {
    GameInstance* root = GameInstance::Instance();
    return root ? (root->*field).get() : nullptr;
}

template <class T>
T* Field(engine::Ref<T> GameInstance::*field) {
    GameInstance* root = GameInstance::Instance();
    return root ? (root->*field).Get() : nullptr;
}

}  // namespace

GameInstance::GameInstance() = default;
// Defined here, where the includes complete the manager types: a unique_ptr cannot delete an
// incomplete type.
GameInstance::~GameInstance() = default;

::ContentsManager* GameInstance::ContentsManager() { return Field(&GameInstance::contentsManager); }
::ConfigManager* GameInstance::ConfigManager() { return Field(&GameInstance::configManager); }
::AdsManager* GameInstance::AdsManager() { return Field(&GameInstance::adsManager); }
::DataManager* GameInstance::DataManager() { return Field(&GameInstance::dataManager); }
::ItemDataManager* GameInstance::ItemDataManager() { return Field(&GameInstance::itemDataManager); }
::StructDataManager* GameInstance::StructDataManager() { return Field(&GameInstance::structDataManager); }
::TimeManager* GameInstance::TimeManager() { return Field(&GameInstance::timeManager); }
::ZoneManager* GameInstance::ZoneManager() { return Field(&GameInstance::zoneManager); }
::DialogManager* GameInstance::DialogManager() { return Field(&GameInstance::dialogManager); }
::SkillManager* GameInstance::SkillManager() { return Field(&GameInstance::skillManager); }
::ResourceManager* GameInstance::ResourceManager() { return Field(&GameInstance::resourceManager); }
::SceneHandler* GameInstance::SceneHandler() { return Field(&GameInstance::sceneHandler); }
::UserDataManager* GameInstance::UserDataManager() { return Field(&GameInstance::userDataManager); }
::GoogleAuth* GameInstance::GoogleAuth() { return Field(&GameInstance::googleAuth); }
::LocalPushManager* GameInstance::PushManager() { return Field(&GameInstance::localPushManager); }

// Without an instance the answer is false, that is, online.
bool GameInstance::IsOffline() {
    GameInstance* root = Instance();
    return root && !root->isNetwork;
}

void GameInstance::ToggleNetworkMode() {
    if (GameInstance* root = Instance()) root->isNetwork = !root->isNetwork;
}

bool GameInstance::IsLocal() { return StoredBool("setLocalNet"); }
bool GameInstance::IsDebugAccount() { return StoredBool("debugAccount"); }

// Writes the member and the preference together, so the next Init reads back the same choice.
// contentsManager is not told here; it gets the language in Start.
void GameInstance::SetLocalizationType(::LocalizationType value) {
    localizationType = value;
    engine::Prefs::SetInt(kLocalTypeKey, static_cast<int>(value));
}

bool GameInstance::Init() {
    // The default of -1 stands for nothing stored and leads to the device language, which is then
    // saved. The upper bound takes JP as the last LocalizationType, so a language added after it
    // needs the bound moved.
    int stored = engine::Prefs::GetInt(kLocalTypeKey, -1);
    // A stored value is outside input: one that names no language is chosen anew.
    if (stored >= 0 && stored <= static_cast<int>(::LocalizationType::JP)) {
        localizationType = static_cast<::LocalizationType>(stored);
    } else {
        SetLocalizationType(FromSystemLanguage(engine::Device::Language()));
    }
    // dataManager is used unchecked, so Awake must have made it before Init runs.
    dataManager->SetIsDebugMode(StoredBool(kDebugModeKey));
    return true;
}

void GameInstance::Shutdown() { engine::Device::Quit(); }

// Has no co_await, so once running it goes through without a pause. Each holder is checked first,
// as it may not exist at this moment.
engine::Routine GameInstance::UnloadAssets() {
    if (GameManager* world = GameManager::instance.Get()) world->Clear();
    if (::SceneHandler* handler = SceneHandler()) handler->Clear();
    if (::ResourceManager* resources = ResourceManager()) resources->Clear();
    // Comes after the three Clear calls so that templates they let go of can count as unused.
    engine::Templates::UnloadUnused();
    co_return;
}

// Records only while startupTrace is set. The step text brings its own space: "start " and
// "ConfigManager" make "start ConfigManager".
void GameInstance::Trace(std::string_view step, std::string_view name) {
    if (startupTrace) startupTrace->push_back(std::string(step) + std::string(name));
}

::ContentsManager* GameInstance::RootContents() { return ContentsManager(); }

// Only makes the managers and leaves starting them to Start, so that a manager's own Start can
// already reach the others through the accessors.
void GameInstance::Awake() {
    componentObjectList.clear();
    Make(contentsManager, "ContentsManager");
    Make(configManager, "ConfigManager");
    Make(adsManager);
    Make(itemDataManager, "ItemDataManager");
    Make(structDataManager, "StructDataManager");
    Make(zoneManager, "ZoneManager");
    Make(skillManager, "SkillManager");
    Make(dialogManager, "DialogManager");
    Make(dataManager, "DataManager");
    Make(timeManager);
    Make(resourceManager, "ResourceManager");
    Make(sceneHandler, "SceneHandler");
    Make(userDataManager, "UserDataManager");
    Make(localPushManager);
    Make(googleAuth);
    ::ContentsManager::SetRegistryProvider(&GameInstance::RootContents);
}

void GameInstance::Start() {
    // The language has to be settled by Init and handed to contentsManager before that manager
    // starts.
    Init();
    contentsManager->SetLanguage(localizationType);
    contentsManager->Start();
    Trace("start ", "ContentsManager");
    configManager->Start();
    Trace("start ", "ConfigManager");
    itemDataManager->Start();
    Trace("start ", "ItemDataManager");
    structDataManager->Start();
    Trace("start ", "StructDataManager");
    dialogManager->Start();
    Trace("start ", "DialogManager");
    skillManager->Start();
    Trace("start ", "SkillManager");
    resourceManager->Start();
    Trace("start ", "ResourceManager");
    sceneHandler->Start();
    Trace("start ", "SceneHandler");
    // No per-frame callback to switch off; staying enabled keeps the quit notice coming.
}

void GameInstance::OnDestroy() {
    ::ContentsManager::SetRegistryProvider(nullptr);
    // Scenes go before resources, the reverse of their start order, and both before the objects in
    // componentObjectList are destroyed.
    sceneHandler->Destroy();
    resourceManager->Destroy();
    for (engine::Ref<engine::SceneObject>& object : componentObjectList) {
        // An entry may no longer refer to an object, hence the check before destroying it.
        if (object) engine::DestroyNow(object.Get());
    }
    componentObjectList.clear();
}
