#include "app/GameBoot.h"

#include "core/CoreTypes.h"
#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "server/HttpManager.h"
#include "server/ServerTypes.h"
#include "ui/UITypes.h"
#include "units/UnitTypes.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterServerTypes();
    RegisterFlowTypes();
    RegisterTitleTypes();
    RegisterUnitTypes();
    RegisterUITypes();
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

}  // namespace

bool BootGame(engine::Host& host, const GameBootOptions& options) {
    if (!options.entry.empty() && !HttpManager::SetEntryAddress(options.entry)) return false;
    engine::SceneObject* rootObject = engine::SceneObject::Create("GameInstance");
    rootObject->SetSurvivesSceneLoad(true);
    GameInstance* root = rootObject->AddComponent<GameInstance>();
    root->isNetwork = !options.offline;
    // The title reads tables and texts from its first step: the root starts first.
    host.RunFrame();
    engine::SceneManager::LoadScene("Title");
    if (options.offline) StartOfflineWhenReady(host);
    return true;
}
