#include "app/GameBoot.h"

#include <string>

#include "app/links/ClientLinks.h"
#include "core/CoreTypes.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "server/HttpManager.h"
#include "server/ServerTypes.h"
#include "stage/GameManager.h"
#include "skills/SkillTypes.h"
#include "ui/UITypes.h"
#include "units/UnitTypes.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterServerTypes();
    RegisterFlowTypes();
    RegisterTitleTypes();
    RegisterUnitTypes();
    RegisterSkillTypes();
    RegisterUITypes();
    RegisterStageTypes();
}

namespace {

// Offline there is no sign-in: the developer offline start runs once the title is ready.
void StartOfflineWhenReady(engine::Host& host) {
    auto started = std::make_shared<bool>(false);
    host.AddFrameStartHook([started] {
        if (*started) return;
        for (BundleAssetPatchDev* title : engine::FindObjectsOfType<BundleAssetPatchDev>()) {
            if (!title->isReadyZoneLoad) continue;
            *started = true;
            engine::Log::Info("client: offline start");
            title->BeginOfflinePlay();
            return;
        }
    });
}

// The registry still starts without a table whose file is missing or broken; the
// game then runs without its rows, so the start says which ones.
void ReportTablesNotLoaded() {
    const ContentsManager* contents = GameInstance::ContentsManager();
    if (!contents || contents->NotLoadedTables().empty()) return;
    std::string names;
    for (const std::string& path : contents->NotLoadedTables()) names += (names.empty() ? "" : ", ") + path;
    engine::Log::Error("client: static tables not loaded: " + names);
}

}  // namespace

bool StartGameRoot(engine::Host& host, const GameBootOptions& options) {
    if (!options.entry.empty() && !HttpManager::SetEntryAddress(options.entry)) return false;
    InstallClientLinks();
    engine::SceneObject* rootObject = engine::SceneObject::Create("GameInstance");
    rootObject->SetSurvivesSceneLoad(true);
    GameInstance* root = rootObject->AddComponent<GameInstance>();
    root->isNetwork = !options.offline;
    // The title reads tables and texts from its first step: the root starts first.
    host.RunFrame();
    ReportTablesNotLoaded();
    return true;
}

bool BootGame(engine::Host& host, const GameBootOptions& options) {
    if (!StartGameRoot(host, options)) return false;
    if (!options.scene.empty()) {
        engine::Log::Info("client: playing the scene " + options.scene);
        // The scene manager logs a scene that is not there.
        return engine::SceneManager::LoadScene(options.scene);
    }
    engine::SceneManager::LoadScene("Title");
    if (options.offline) StartOfflineWhenReady(host);
    return true;
}
