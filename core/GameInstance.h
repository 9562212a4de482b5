#pragma once
// The application root: a scene-surviving singleton that makes every app-wide
// manager when it is created, runs their start-up on its first frame and owns
// them for the whole run. Managers are reached through the static accessors.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "core/content/ContentIndex.h"
#include "engine/routine/Routine.h"

class ContentsManager;
class ConfigManager;
class AdsManager;
class DataManager;
class ItemDataManager;
class StructDataManager;
class TimeManager;
class ZoneManager;
class DialogManager;
class SkillManager;
class ResourceManager;
class SceneHandler;
class UserDataManager;
class GoogleAuth;
class LocalPushManager;

class GameInstance : public SingletonComponent<GameInstance> {
public:
    GameInstance();
    ~GameInstance() override;

    static ::ContentsManager* ContentsManager();
    static ::ConfigManager* ConfigManager();
    static ::AdsManager* AdsManager();
    static ::DataManager* DataManager();
    static ::ItemDataManager* ItemDataManager();
    static ::StructDataManager* StructDataManager();
    static ::TimeManager* TimeManager();
    static ::ZoneManager* ZoneManager();
    static ::DialogManager* DialogManager();
    static ::SkillManager* SkillManager();
    static ::ResourceManager* ResourceManager();
    static ::SceneHandler* SceneHandler();
    static ::UserDataManager* UserDataManager();
    static ::GoogleAuth* GoogleAuth();
    static ::LocalPushManager* PushManager();

    static bool IsOffline();
    static void ToggleNetworkMode();
    static bool IsLocal();
    static bool IsLive() { return true; }
    static bool IsDebugAccount();

    ::LocalizationType GetLocalizationType() const { return localizationType; }
    // Stored for the next launch; the texts of this run stay those loaded at start-up.
    void SetLocalizationType(::LocalizationType value);

    bool Init();
    bool InitMain() { return true; }
    void Shutdown();
    // Frees the battle's caches; the caller runs it as a routine.
    static engine::Routine UnloadAssets();

    // A new scene-surviving object named after T carrying a T, owned by the root.
    template <class T>
    T* CreateComponentObject() {
        engine::SceneObject* object = engine::CreateObject(engine::TypeInfoOf<T>().name);
        componentObjectList.push_back(object);
        object->SetSurvivesSceneLoad(true);
        return object->AddComponent<T>();
    }
    template <class T>
    std::unique_ptr<T> CreateObject() {
        return std::make_unique<T>();
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tests read the order in which managers are made and started.
    static void SetStartupTrace(std::vector<std::string>* trace) { startupTrace = trace; }

    static inline std::optional<std::string> ServerAddress;
    static inline bool isBundleLoaded = false;
    static inline int32_t Version = 3;

    std::unique_ptr<::ContentsManager> contentsManager;
    std::unique_ptr<::ConfigManager> configManager;
    engine::Ref<::AdsManager> adsManager;
    std::unique_ptr<::DataManager> dataManager;
    std::unique_ptr<::ItemDataManager> itemDataManager;
    std::unique_ptr<::StructDataManager> structDataManager;
    engine::Ref<::TimeManager> timeManager;
    std::unique_ptr<::ZoneManager> zoneManager;
    std::unique_ptr<::DialogManager> dialogManager;
    std::unique_ptr<::SkillManager> skillManager;
    std::unique_ptr<::ResourceManager> resourceManager;
    std::unique_ptr<::SceneHandler> sceneHandler;
    std::unique_ptr<::UserDataManager> userDataManager;
    engine::Ref<::GoogleAuth> googleAuth;
    engine::Ref<::LocalPushManager> localPushManager;
    std::vector<engine::Ref<engine::SceneObject>> componentObjectList;
    bool isNetwork = true;
    ::LocalizationType localizationType = ::LocalizationType::EN;

private:
    template <class T>
    void Make(std::unique_ptr<T>& field, std::string_view name) {
        field = CreateObject<T>();
        Trace("create ", name);
    }
    template <class T>
    void Make(engine::Ref<T>& field) {
        field = CreateComponentObject<T>();
        Trace("create ", engine::TypeInfoOf<T>().name);
    }
    static void Trace(std::string_view step, std::string_view name);
    static ::ContentsManager* RootContents();

    static inline std::vector<std::string>* startupTrace = nullptr;
};
