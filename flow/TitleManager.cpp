/*
 * Prepares the title screen and shows the sign-in buttons once two independent jobs are done.
 * BundleRoutine loads the bundles in order, while CheckTickTime, on the same scene object,
 * averages frame times and reports through SetReadyTick. Whichever finishes last leads to
 * ReadyStartGame, which picks the buttons by the stored account. The class-wide isBundleLoaded
 * flag lets a later visit skip the bundles, but the frame time is measured anew by each component.
 * Start also hooks up the messages for lost connections and asks the server for its entry answer.
 */
#include "flow/TitleManager.h"

#include <algorithm>
#include <cmath>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Rect.h"
#include "flow/FadeInOut.h"
#include "flow/PrologueControl.h"
#include "player/DataManager.h"
#include "server/HttpManager.h"
#include "server/LoginManager.h"
#include "ui/SimpleBlink.h"

namespace {

// The position in this list picks the loading text: "bgm" takes 1010000 and "material" 1010003.
// TouchTextId is 1010004, so a fifth bundle would need the ids rearranged.
constexpr const char* kBundles[] = {"bgm", "zones", "land", "material"};
constexpr float kTickWindow = 0.5f;
constexpr size_t kTickWindows = 6;
// Six windows of half a second take about three seconds; with the first two left out, four count
// towards the result.
constexpr size_t kDiscardedWindows = 2;

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// Gives an empty text while the text tables are not there.
std::string LocalText(int32_t id) {
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::string BundleSceneLoader::LoadSceneFromBundle(const std::string& sceneName) {
    // No zone bundle is set until BundleRoutine has loaded "zones"; before that each lookup gives
    // "".
    if (!zoneBundle) return {};
    const std::string wanted = sceneName + ".json";
    for (const std::string& path : zoneBundle->GetAllScenePaths()) {
        // The name is sought anywhere in the path, so the folder does not matter: "tuto" is found
        // in "scenes/tuto.json".
        if (path.find(wanted) != std::string::npos) return sceneName;
    }
    return {};
}

bool BundleAssetPatchDev::IsOpenableMarket(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("market://", 0) == 0;
}

void BundleAssetPatchDev::Start() {
    if (verTxt) verTxt->SetText("ver. " + engine::Device::AppVersion());
    StartRoutine(BundleRoutine());
    FitTitleImage();
    ::DataManager* data = GameInstance::DataManager();
    if (data) data->SetLocalAccount();
    // The panel is not a scene field; it is taken as the parent of the first button and stays
    // hidden until ReadyStartGame.
    if (!loginButtons.empty() && loginButtons[0]) loginPanel = loginButtons[0]->Owner()->Parent();
    SetShown(loginPanel, false);
    if (titleMsgBox) {
        titleMsgBox->titleManager = this;
        titleMsgBox->Owner()->SetActive(false);
    }
    engine::Ref<BundleAssetPatchDev> self(this);
    // Both hooks are class-wide and can outlast this component, hence the Ref they test before
    // use.
    LoginManager::onDel = [self](int32_t type) {
        if (self) self->ShowTitleMessagePanel(type);
    };
    HttpManager::OnLostWithoutHub = [self] {
        if (self) self->ShowTitleMessagePanel(LoginManager::FailLogin);
    };
    engine::Prefs::SetInt("setLocalNet", 0);
    engine::Prefs::SetInt("debugAccount", 0);
    // The developer controls wipe the settings and change servers: a shipped build
    // shows them only to a developer.
    const bool developer = data && data->IsDebugMode();
    SetShown(debugNetwork, developer);
    SetShown(debugClient, developer);
    SetShown(debugUtils, developer);
    // Offline the entry request is not sent; what stands above applies to both modes.
    if (GameInstance::IsOffline()) return;
    LoginManager::Enter(GameInstance::Version, [self](const std::string& text) {
        if (self) self->Server_OnEnter(text);
    });
}

// Covers the screen with the picture, keeping its proportions; a picture taller than
// the screen is moved down a little so that its top part stays in view.
void BundleAssetPatchDev::FitTitleImage() {
    if (!titleImg) return;
    const engine::Sprite& sprite = titleImg->sprite;
    engine::RectTransform* rect = titleImg->Rect();
    const engine::Canvas* canvas = engine::CanvasOf(*titleImg->Owner());
    // Screen pixels per canvas unit: the size is set in canvas units.
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    // Besides missing parts, this rejects a zero height or scale, which would be divided by below.
    if (!rect || sprite.IsNone() || sprite.Height() <= 0.0f || s <= 0.0f) return;
    const float b = sprite.Width() / sprite.Height();
    const int w = engine::Device::ScreenWidth();
    const int h = engine::Device::ScreenHeight();
    const float screen = static_cast<float>(w) / static_cast<float>(h);
    if (b > screen) {
        // The picture is wider than the screen: height fits and the sides run over. With b = 2 on
        // a 1600 x 1000 screen and s = 1 the size is 2000 x 1000.
        rect->size = glm::vec2(b * static_cast<float>(h) / s, static_cast<float>(h) / s);
        return;
    }
    rect->size = glm::vec2(static_cast<float>(w) / s, static_cast<float>(w) / b / s);
    // The shift grows with the difference in proportions, up to a fifth of the screen height. On a
    // 1600 x 1000 screen b = 1.5 gives 0.1 * 333, about 33, while b = 0.8 would give 266 and is
    // held at 200.
    const float down = std::clamp((screen - b) * static_cast<float>(h / 3), 0.0f, static_cast<float>(h / 5));
    titleImg->Owner()->SetPosition(titleImg->Owner()->Position() - glm::vec3(0.0f, down, 0.0f));
}

void BundleAssetPatchDev::FillBundleTable() {
    bundleName.clear();
    loadingComment.clear();
    for (size_t i = 0; i < std::size(kBundles); ++i) {
        bundleName.emplace_back(kBundles[i]);
        loadingComment.push_back(LocalText(BundleTextId + static_cast<int32_t>(i)));
    }
    // Kept as a float so that the progress targets are true fractions: with four bundles 0.25,
    // 0.5, 0.75 and 1.
    patchNum = static_cast<float>(bundleName.size());
}

engine::Routine BundleAssetPatchDev::BundleRoutine() {
    // A later title visit in the same run: the bundles are still loaded, so just the frame time
    // may have to be waited for.
    if (GameInstance::isBundleLoaded) {
        if (isReadyTickCheck) {
            ReadyStartGame();
        } else {
            StartRoutine(WaitTickRoutine());
        }
        co_return;
    }
    if (loadingMessage) loadingMessage->SetText("Loading Data...");
    FillBundleTable();
    for (size_t i = 0; i < bundleName.size(); ++i) {
        if (loadingMessage) loadingMessage->SetText(loadingComment[i]);
        timer += engine::Time::DeltaTime();
        std::shared_ptr<engine::AssetBundleRequest> request =
            engine::AssetBundle::LoadFromFileAsync(engine::AssetBundle::StreamingAssetsPath() + "/" + bundleName[i]);
        const float target = static_cast<float>(i + 1) / patchNum;
        while (!request->IsDone()) {
            if (progressBar) progressBar->value = Lerp(progressBar->value, target, timer);
            co_await engine::NextFrame();
        }
        DebugUtil::Log(bundleName[i]);
        if (!request->Bundle()) {
            DebugUtil::LogError("bundle " + bundleName[i] + " failed to load");
            // Ends the routine before ReadyStartGame, with isBundleLoaded still false, so another
            // visit starts again from the first bundle.
            co_return;
        }
        loadedBundles.push_back(bundleName[i]);
        // LoadSceneFromBundle looks zone scenes up in this one bundle, so its pointer is kept
        // class-wide.
        if (bundleName[i] == "zones") BundleSceneLoader::zoneBundle = request->Bundle();
    }
    co_await engine::Seconds(0.5f);
    // The measurement may finish before or after the bundles, so both orders are handled.
    if (isReadyTickCheck) {
        ReadyStartGame();
    } else {
        StartRoutine(WaitTickRoutine());
    }
    bundleReady = true;
    GameInstance::isBundleLoaded = true;
}

engine::Routine BundleAssetPatchDev::WaitTickRoutine() {
    engine::Until ready([this] { return isReadyTickCheck; });
    co_await ready;
    ReadyStartGame();
}

// Buttons and shadows are separate scene lists that may differ in length, so each is checked by
// itself.
void BundleAssetPatchDev::ShowButton(size_t index, bool show) {
    if (index < loginButtons.size() && loginButtons[index]) loginButtons[index]->Owner()->SetActive(show);
    if (index < loginShadows.size()) SetShown(loginShadows[index], show);
}

// Moves one of the two buttons, and its shadow, midway between both; index must be 0 or 1. Call it
// once per visit, as it measures from current positions: with x at 100 and 300 the first button
// goes to 200, and a second call would take it to 250.
void BundleAssetPatchDev::CentreButton(size_t index) {
    if (loginButtons.size() >= 2 && loginButtons[0] && loginButtons[1]) {
        glm::vec3 mid = (loginButtons[0]->Owner()->Position() + loginButtons[1]->Owner()->Position()) * 0.5f;
        loginButtons[index]->Owner()->SetPosition(mid);
    }
    if (loginShadows.size() >= 2 && loginShadows[0] && loginShadows[1]) {
        glm::vec3 mid = (loginShadows[0]->Position() + loginShadows[1]->Position()) * 0.5f;
        loginShadows[index]->SetPosition(mid);
    }
}

// Offline hides button 0. Online, a linked account leaves just button 0, centred; no account
// leaves both; an account without a link leaves just button 1, centred. The link is tested first,
// or a linked account would end up in the guest case.
void BundleAssetPatchDev::ReadyStartGame() {
    timer = 0.0f;
    if (progressBar) progressBar->value = 1.0f;
    if (loadingMessage) {
        loadingMessage->SetText(LocalText(TouchTextId));
        if (SimpleBlink* blink = loadingMessage->Owner()->GetComponent<SimpleBlink>()) blink->BlinkStart();
    }
    SetShown(loginPanel, true);
    isReadyZoneLoad = true;
    ::DataManager* data = GameInstance::DataManager();
    if (GameInstance::IsOffline()) {
        ShowButton(0, false);
    } else if (data && data->CheckAccountLink()) {
        CentreButton(0);
        ShowButton(1, false);
        DebugUtil::Log("ready google login");
    } else if (!data || !data->IsAccountCreated()) {
        DebugUtil::Log("ready all login");
    } else {
        CentreButton(1);
        ShowButton(0, false);
        DebugUtil::Log("ready guest login");
    }
}

void BundleAssetPatchDev::SetChangeAccountPanel() {
    isReadyZoneLoad = false;
    if (loadingMessage) loadingMessage->SetText("");
    SetShown(loginPanel, true);
}

// CheckTickTime calls this when its result is in; BundleRoutine and WaitTickRoutine read the flag.
void BundleAssetPatchDev::SetReadyTick() { isReadyTickCheck = true; }

// Changes whether the buttons react, not whether they are seen; showing them is ShowButton's part.
void BundleAssetPatchDev::ActiveLoginButtons(bool active) {
    for (engine::Ref<engine::Button>& button : loginButtons) {
        if (button) button->SetInteractable(active);
    }
}

void BundleAssetPatchDev::ShowTitleMessagePanel(int type) {
    if (titleMsgBox) titleMsgBox->ShowTitleMessageBox(type, "");
    ActiveLoginButtons(false);
}

void CheckTickTime::Update() {
    if (isComplete) return;
    const float dt = engine::Time::DeltaTime();
    timer += dt;
    avrTicks.push_back(dt);
    if (timer <= kTickWindow) return;
    timer = 0.0f;
    float sum = 0.0f;
    for (float t : avrTicks) sum += t;
    // The list holds at least the frame just added, so the division is never by zero.
    deviceTick.push_back(sum / static_cast<float>(avrTicks.size()));
    avrTicks.clear();
    if (deviceTick.size() < kTickWindows) return;
    isComplete = true;
    float total = 0.0f;
    // Averages the window averages, so each window weighs the same however many frames it had.
    // Windows of 0.05, 0.03, 0.016, 0.016, 0.018 and 0.018 give 0.068 / 4 = 0.017.
    for (size_t i = kDiscardedWindows; i < deviceTick.size(); ++i) total += deviceTick[i];
    result = total / static_cast<float>(deviceTick.size() - kDiscardedWindows);
    if (::TimeManager* time = GameInstance::TimeManager()) time->SetDeviceTick(result);
    DebugUtil::Log("curTickTime: " + std::to_string(result));
    // The title component is sought on this same scene object; placed elsewhere, the measurement
    // would never release the sign-in buttons.
    if (BundleAssetPatchDev* title = Owner()->GetComponent<BundleAssetPatchDev>()) title->SetReadyTick();
}

void RegisterTitleTypes() {
    engine::RegisterSceneType<BundleAssetPatchDev>("BundleAssetPatchDev");
    // CheckTickTime declares no FIELDS and is entered in the type registry directly.
    engine::TypeRegistry::Register<CheckTickTime>("CheckTickTime");
    engine::RegisterSceneType<FadeInOut>("FadeInOut");
    engine::RegisterSceneType<PrologueControl>("PrologueControl");
}
