/*
 * Moves the game to another scene by way of "Loading". The static calls put the target in
 * class-wide strings, which outlive the scene being left, and open "Loading"; there the
 * component's Start runs a routine that loads the target and fills the bar. Alongside, a watcher
 * on the GameInstance opens the target directly if "Loading" came up without its component. A
 * running request number keeps an old watcher from acting for a newer request.
 */
#include "flow/LoadingSceneManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/loop/Time.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "player/UserDataManager.h"
#include "stage/ZoneManager.h"

namespace {

// At t = 1 the target itself, so the bar can reach exactly 1 whatever rounding did before.
float Lerp(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) return to;
    return from + (to - from) * t;
}

// Number of the latest request; a watcher holding a lower one has been overtaken and must do
// nothing.
int32_t loadingRequests = 0;

// A loading scene that lost its root object or its manager would hold the game on it for
// good, with nothing in the log: the next scene is then opened without the bar.
engine::Routine WatchForManager(int32_t request, std::string loadingScene) {
    constexpr int kFramesToActivate = 10;
    for (int frame = 0; frame < kFramesToActivate; ++frame) {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        if (active && active->Name() == loadingScene) break;
        co_await engine::NextFrame();
    }
    // One frame more after the scene turns active, before its objects are searched for the
    // manager.
    co_await engine::NextFrame();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Three reasons to stand back: a newer request, another active scene, or a manager that is
    // there and does the load itself.
    if (loadingRequests != request || !active || active->Name() != loadingScene ||
        !engine::FindObjectsOfType<LoadingSceneManager>().empty()) {
        co_return;
    }
    DebugUtil::LogError("scenes/" + loadingScene + ".json: no LoadingSceneManager (the scene lacks its root object or "
                        "its manager); opening \"" + LoadingSceneManager::nextScene + "\" directly");
    engine::SceneManager::LoadScene(LoadingSceneManager::nextScene);
}

void OpenLoadingScene(const std::string& loadingScene) {
    const int32_t request = ++loadingRequests;
    if (!engine::SceneManager::LoadScene(loadingScene)) return;
    // The watcher takes its string by value: a coroutine outlives the call that started it, so a
    // reference could dangle.
    if (GameInstance* root = GameInstance::Existing()) root->StartRoutine(WatchForManager(request, loadingScene));
}

}  // namespace

void LoadingSceneManager::LoadScene(std::string scene) {
    nextScene = std::move(scene);
    addNextScene.clear();
    OpenLoadingScene(SceneName);
}

void LoadingSceneManager::LoadScene(std::string scene, std::string addScene) {
    nextScene = std::move(scene);
    addNextScene = std::move(addScene);
    if (ZoneManager* zones = GameInstance::ZoneManager()) zones->addScene = addNextScene;
    OpenLoadingScene(SceneName);
}

void LoadingSceneManager::LoadLobbyBase() {
    ::UserDataManager* user = GameInstance::UserDataManager();
    // The reset must come before CurrentLobbyBase is read below, or the lookup would use the farm
    // that was refused.
    if (user && !user->CheckCurrentLobbyBase()) user->ResetLobbyBase();
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* row = user && zones ? zones->GetContent(user->CurrentLobbyBase()) : nullptr;
    LoadScene("Lobby", row ? row->scene : std::string());
}

void LoadingSceneManager::Start() { StartRoutine(LoadScene()); }

engine::Routine LoadingSceneManager::LoadScene() {
    engine::Routine load = LoadNext();
    co_await load;
}

engine::Routine LoadingSceneManager::LoadSceneAdd() {
    engine::Routine load = LoadNext();
    co_await load;
}

void LoadingSceneManager::SetBar(float value) {
    bar = value;
    // LoadNext compares the field, not the slider, so the load also finishes without a slider.
    if (engine::Slider* slider = progressBar.Get()) slider->SetValue(value);
}

engine::Routine LoadingSceneManager::LoadNext() {
    co_await engine::NextFrame();
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(nextScene);
    if (!op) {
        // Nothing to go to: the loading scene stays rather than leaving the game sceneless.
        DebugUtil::LogError("LoadingSceneManager: no scene \"" + nextScene + "\" to load");
        co_return;
    }
    op->SetAllowSceneActivation(false);
    float t = 0.0f;
    SetBar(progressBar ? progressBar->value : 0.0f);
    while (true) {
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
        float p = op->Progress();
        if (p < 0.9f) {
            // The bar glides by the time since it last caught up: from 0 towards 0.5 with 0.1 s
            // frames it goes to 0.05, then 0.05 + 0.45 * 0.2 = 0.14. Once it equals p, the time
            // starts again from 0 for the next stretch.
            SetBar(Lerp(bar, p, t));
            if (bar == p) t = 0.0f;
        } else {
            SetBar(Lerp(bar, 1.0f, t));
            // The exact comparison works because Lerp returns the target itself from t = 1, so the
            // bar is full within about a second of its last restart.
            if (bar == 1.0f) {
                op->SetAllowSceneActivation(true);
                co_return;
            }
        }
    }
}

void RegisterFlowTypes() { engine::RegisterSceneType<LoadingSceneManager>("LoadingSceneManager"); }
