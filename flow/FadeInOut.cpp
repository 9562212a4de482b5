/*
 * Drives a full-screen image's alpha from coroutines to cover scene changes. Start blackens the
 * screen and goes through ChangeState, which loads a pending zone scene first if there is one and
 * then fades in; order 0 fades out and loads the next scene instead. `_isWork` marks a running
 * routine or the input lock and makes ChangeState refuse requests, except that one made during the
 * fade-in is stored and replayed by EndFadeIn. The battle exits bypass ChangeState: they darken
 * the screen through DarkenForExit and then load their scene, after a delay if the fader is busy.
 */
#include "flow/FadeInOut.h"

#include <algorithm>
#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/loop/Time.h"
#include "engine/object/World.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "flow/LoadingSceneManager.h"
#include "player/UserDataManager.h"
#include "stage/ZoneManager.h"

namespace {

constexpr float kShadowAlpha = 0.7f;
constexpr float kLockAlpha = 0.4f;
constexpr float kExitWait = 2.0f;

// An empty result means either that nothing is pending or that there is no zone manager; callers
// treat both alike.
std::string PendingZoneScene() {
    ::ZoneManager* zones = GameInstance::ZoneManager();
    return zones ? zones->addScene : std::string();
}

// The zone scene of the player's current farm; empty (logged) when the table lacks it.
std::string CurrentFarmScene() {
    ::UserDataManager* user = GameInstance::UserDataManager();
    const ZoneContents* zones = ContentsManager::Zones();
    if (!user || !zones) return {};
    const ZoneContent* row = zones->GetContent(user->CurrentLobbyBase());
    return row ? row->scene : std::string();
}

}  // namespace

FadeInOut* FadeInOut::OnMainCamera() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // Several objects may carry the tag; those without a fader are passed over and the first one
    // that has it wins.
    for (engine::SceneObject* camera : world->FindObjectsWithTag("MainCamera")) {
        if (FadeInOut* fader = camera->GetComponent<FadeInOut>()) return fader;
    }
    return nullptr;
}

void FadeInOut::ReturnToTitleFromScene() {
    if (FadeInOut* fader = OnMainCamera()) {
        fader->ReturnToTile();
        return;
    }
    DebugUtil::LogWarning("FadeInOut: no screen fader in the scene; loading the title directly");
    if (::TimeManager* time = GameInstance::TimeManager()) time->SetTitleTime();
    LoadingSceneManager::LoadScene("Title");
}

void FadeInOut::Start() {
    _isWork = false;
    _fadeColor = {0.0f, 0.0f, 0.0f, 1.0f};
    ShowScreen(true);
    SetAlpha(1.0f);
    _fadeSetting._fadeIn = true;
    // `_isRun` is true by default, which gives order 1 and so the fade-in path.
    if (_fadeSetting._fadeIn) ChangeState(_isRun ? 1 : 0, nextScene, "");
}

void FadeInOut::ShowScreen(bool on) {
    if (!_fadeScreen) return;
    _fadeScreen->SetEnabled(on);
}

void FadeInOut::SetAlpha(float alpha) {
    if (!_fadeScreen) return;
    // The colour comes from _fadeColor on each call and only the alpha varies, so changes made to
    // the image's own colour do not last.
    _fadeScreen->color = glm::vec4(_fadeColor.r, _fadeColor.g, _fadeColor.b, alpha);
}

float FadeInOut::ScreenAlpha() const { return _fadeScreen ? _fadeScreen->color.a : 0.0f; }

void FadeInOut::ChangeState(int order, std::string next, std::string add) {
    if (_isWork) {
        // Only the first change asked for during the fade-in waits; any other time a
        // running routine or the input lock refuses it.
        if (fadingIn && !pendingChange) pendingChange = SceneChange{order, std::move(next), std::move(add)};
        return;
    }
    _isRun = order != 0;
    // Stored in members because FadeOut reads them only after its wait and its darkening, long
    // after this call has returned.
    nextScene = std::move(next);
    addScene = std::move(add);
    if (order == 0) {
        StartRoutine(FadeOut());
    } else if (!PendingZoneScene().empty()) {
        StartRoutine(LoadAdditiveScene());
    } else {
        StartRoutine(FadeIn());
    }
}

// The routine is passed by name so that WaitWork can start it later; the name has to be one
// registered in DeclareMethods.
void FadeInOut::StartExit(const char* routine) {
    if (_isWork) {
        StartRoutine(WaitWork(routine));
    } else {
        StartRoutine(routine);
    }
}

void FadeInOut::GameOverOut() {
    // Both exits run the same routine. This flag is what ReturnScene later reads to choose between
    // lobby and title, so it is set before the routine starts.
    isReturnTitle = false;
    StartExit("GameOverFadeOut");
}

void FadeInOut::ReturnToTile() {
    if (::TimeManager* time = GameInstance::TimeManager()) time->SetTitleTime();
    isReturnTitle = true;
    StartExit("GameOverFadeOut");
}

void FadeInOut::RestartGameStage() { StartExit("RestartGameFadeOut"); }

void FadeInOut::GameOverIn() { StartRoutine(GameOverShadow()); }

void FadeInOut::ReturnScene() {
    if (isReturnTitle) {
        if (SoundManager::instance) SoundManager::instance->StopBGMSound();
        LoadingSceneManager::LoadScene("Title");
        return;
    }
    LoadingSceneManager::LoadScene("Lobby", CurrentFarmScene());
}

void FadeInOut::SetUILock(bool run) {
    ShowScreen(run);
    if (run) SetAlpha(kLockAlpha);
    // The lock uses the same flag as the routines. Since fadingIn is not set by it, a scene change
    // asked for under the lock is dropped, not stored.
    _isWork = run;
}

engine::Routine FadeInOut::LoadAdditiveScene() {
    _isWork = true;
    // Set here as well as in FadeIn, so that a request made while the zone scene is still loading
    // is kept too.
    fadingIn = true;
    co_await engine::NextFrame();
    const std::string scene = PendingZoneScene();
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    if (load) {
        // The lambda holds its own shared_ptr, which keeps the operation alive for as long as it
        // is polled.
        engine::Until loaded([load] { return load->IsDone(); });
        co_await loaded;
    } else {
        DebugUtil::LogError("FadeInOut: cannot load the zone scene " + scene);
    }
    // Runs after a failed load too, so the screen still lightens. Both flags stay set across the
    // hand-over, leaving no gap in which a change could start.
    StartRoutine(FadeIn());
}

engine::Routine FadeInOut::FadeIn() {
    ShowScreen(true);
    _isWork = true;
    fadingIn = true;
    float e = 0.0f;
    // A fade time of zero skips the loop, which also avoids dividing by it; EndFadeIn then hides
    // the screen at once.
    while (e < _fadeInTime) {
        co_await engine::NextFixedStep();
        e += engine::Time::DeltaTime();
        SetAlpha(1.0f - std::clamp(e / _fadeInTime, 0.0f, 1.0f));
    }
    EndFadeIn();
}

void FadeInOut::EndFadeIn() {
    // Both flags must be cleared before the replay below, otherwise ChangeState would see a
    // running fade and store the request again.
    _isWork = false;
    fadingIn = false;
    ShowScreen(false);
    if (!pendingChange) return;
    SceneChange change = std::move(*pendingChange);
    // Emptied before the replay, since a moved-from optional still counts as holding a value.
    pendingChange.reset();
    ChangeState(change.order, std::move(change.next), std::move(change.add));
}

engine::Routine FadeInOut::FadeOut() {
    ShowScreen(true);
    _isWork = true;
    float e = 0.0f;
    // The wait is not part of the fade: `e` starts counting after it. With a _fadeOutTime of zero
    // the scene loads right after this wait, without any darkening.
    co_await engine::Seconds(_waitTime);
    while (e < _fadeOutTime) {
        co_await engine::NextFixedStep();
        e += engine::Time::DeltaTime();
        SetAlpha(std::clamp(e / _fadeOutTime, 0.0f, 1.0f));
    }
    LoadingSceneManager::LoadScene(nextScene, addScene);
    _isWork = false;
}

engine::Routine FadeInOut::GameOverShadow() {
    ShowScreen(true);
    _isWork = true;
    float e = 0.0f;
    // Stops at the shadow level, not at black: with the default _overTime of 2 seconds, 0.7 is
    // reached after about 1.4 seconds. The screen stays enabled afterwards, so the shadow remains.
    while (ScreenAlpha() < kShadowAlpha) {
        co_await engine::NextFixedStep();
        e += engine::Time::DeltaTime();
        SetAlpha(std::clamp(e / _overTime, 0.0f, 1.0f));
    }
    _isWork = false;
}

// Starting at one second makes the first step of an exit already half dark.
engine::Routine FadeInOut::DarkenForExit() {
    ShowScreen(true);
    _isWork = true;
    float e = 1.0f;
    while (ScreenAlpha() < 1.0f) {
        co_await engine::NextFixedStep();
        e += engine::Time::DeltaTime();
        SetAlpha(std::clamp(e / _overTime, 0.0f, 1.0f));
    }
}

engine::Routine FadeInOut::GameOverFadeOut() {
    // Awaiting the shared routine holds this one back until the screen is fully black, so the
    // scene switch is not visible.
    engine::Routine darken = DarkenForExit();
    co_await darken;
    ReturnScene();
    StartRoutine(GameInstance::UnloadAssets());
    _isWork = false;
}

engine::Routine FadeInOut::RestartGameFadeOut() {
    engine::Routine darken = DarkenForExit();
    co_await darken;
    LoadingSceneManager::LoadScene("Main", PendingZoneScene());
    _isWork = false;
}

engine::Routine FadeInOut::WaitWork(std::string name) {
    // A fixed delay that gives the running work time to end; the default fade-in takes one second,
    // half of this.
    co_await engine::Seconds(kExitWait);
    StartRoutine(name);
}
