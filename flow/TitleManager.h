#pragma once
// The title scene: loads the app's asset bundles once per run, asks the game server
// for its entry answer, measures the device's frame time, then offers the sign-in
// buttons that fit the stored account (and the developer controls).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "ui/TitleMessageBox.h"

namespace engine {
class AssetBundle;
}

class BundleSceneLoader {
public:
    static inline engine::AssetBundle* zoneBundle = nullptr;
    std::vector<std::string> sceneBundleNames;
    static constexpr const char* sceneBundleFolder = "streaming";

    // The name itself when the zone bundle holds a scene file of that name, else "".
    static std::string LoadSceneFromBundle(const std::string& sceneName);
    static void LoadAllBundleAsset() {}
};

class BundleAssetPatchDev : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> loadingMessage;
    engine::Ref<engine::Text> verTxt;
    engine::Ref<engine::Text> notice;
    engine::Ref<engine::InputField> nick;
    engine::Ref<engine::InputField> serverAddress;
    engine::Ref<engine::Text> serverT;
    engine::Ref<engine::Button> toggleLocal;
    engine::Ref<engine::Button> toggleDebugAuth;
    engine::Ref<engine::SceneObject> debugAuthT;
    engine::Ref<engine::Image> titleImg;
    engine::Ref<TitleMessageBox> titleMsgBox;
    engine::Ref<engine::SceneObject> uiCreateUser;
    engine::Ref<engine::SceneObject> uiSetServerAddress;
    std::vector<std::string> bundleName;
    std::vector<std::string> loadingComment;
    float patchNum = 0.0f;
    bool bundleReady = false;
    float timer = 0.0f;
    bool isReadyTickCheck = false;
    bool isReadyZoneLoad = false;
    engine::Ref<engine::SceneObject> debugNetwork;
    engine::Ref<engine::SceneObject> debugClient;
    engine::Ref<engine::SceneObject> debugUtils;
    engine::Ref<engine::SceneObject> debugCheckLive;
    std::vector<engine::Ref<engine::Button>> loginButtons;
    std::vector<engine::Ref<engine::SceneObject>> loginShadows;
    engine::Ref<engine::SceneObject> loginPanel;
    FIELDS(progressBar, loadingMessage, verTxt, notice, nick, serverAddress, serverT, toggleLocal, toggleDebugAuth,
           debugAuthT, titleImg, titleMsgBox, uiCreateUser, uiSetServerAddress, debugNetwork,
           debugClient, debugUtils, debugCheckLive, loginButtons, loginShadows)

    // Text ids of the bundles' loading messages, in loading order.
    static constexpr int32_t BundleTextId = 1010000;
    static constexpr int32_t TouchTextId = 1010004;
    std::vector<std::string> loadedBundles;

    void Start() override;

    void GoogleAuthInit();
    void GuestAuthInit();
    void BeginOfflinePlay();
    void OnClickDevLogin();
    void OnClickSetServerAddress();
    void EnableNetworkMode(bool enable);
    void SetChangeAccountPanel();
    void SetReadyTick();
    void ActiveLoginButtons(bool active);
    void ShowTitleMessagePanel(int type);
    void StartTuto();
    void ReadyStartGame();
    void BeginOnlinePlay();

    void Server_OnEnter(const std::string& text);
    void Server_OnLoginGoogle(const std::string& text);
    void Server_OnDevLogin(const std::string& text);
    void OnGoogleAuth(int result);

    engine::Routine BundleRoutine();
    engine::Routine WaitTickRoutine();
    engine::Routine StoreRoutine();

    // Only a web page or the store: the update link comes from a server answer.
    static bool IsOpenableMarket(const std::string& address);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("GoogleAuthInit", &BundleAssetPatchDev::GoogleAuthInit);
        t.Add("GuestAuthInit", &BundleAssetPatchDev::GuestAuthInit);
        t.Add("BeginOfflinePlay", &BundleAssetPatchDev::BeginOfflinePlay);
        t.Add("OnClickDevLogin", &BundleAssetPatchDev::OnClickDevLogin);
        t.Add("OnClickSetServerAddress", &BundleAssetPatchDev::OnClickSetServerAddress);
        t.Add("EnableNetworkMode", &BundleAssetPatchDev::EnableNetworkMode);
        t.Add("SetChangeAccountPanel", &BundleAssetPatchDev::SetChangeAccountPanel);
        t.Add("SetReadyTick", &BundleAssetPatchDev::SetReadyTick);
        t.Add("ActiveLoginButtons", &BundleAssetPatchDev::ActiveLoginButtons);
        for (const char* name : {"SetDebugMode", "ToggleDebugMode", "ToggleNetworkMode", "ToggleIsLocal",
                                 "ToggleDebugAuth", "SetDebugAuth", "TestReset", "TestToggleLanguage"}) {
            t.Add(name, &BundleAssetPatchDev::Nothing);
        }
    }

private:
    void Nothing() {}
    // True when the entry answer gave a base address or showed the maintenance window.
    bool ApplyEnter(const std::string& text);
    // Runs a press that needs the game server; without a base address "enter2" is sent
    // again first, and a useless answer fails the press.
    void RunWithServer(void (BundleAssetPatchDev::*press)());
    void SignInWithGoogle();
    void SendDevLogin();
    void FitTitleImage();
    void ShowButton(size_t index, bool show);
    void CentreButton(size_t index);
    void FillBundleTable();
};

// Measures the device's frame time over six half-second windows.
class CheckTickTime : public engine::Behaviour {
public:
    std::vector<float> avrTicks;
    float timer = 0.0f;
    std::vector<float> deviceTick;
    bool isComplete = false;
    float result = 0.0f;

    void Update() override;
};

void RegisterTitleTypes();
