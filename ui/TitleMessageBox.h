#pragma once
// The title scene's board: one button and three message blocks (under construction,
// error, update or maintenance), one shown at a time. The construction and
// maintenance boxes end the app on their button; the error boxes give the title its
// login buttons back; the update box opens the store link and stays.
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class BundleAssetPatchDev;

class TitleMessageBox : public engine::Behaviour {
public:
    using ConfirmAction = void (TitleMessageBox::*)();

    // Box kinds of ShowTitleMessageBox; the maintenance box is kind 0.
    static constexpr int32_t Maintenance = 0;
    static constexpr int32_t Construction = 1;
    static constexpr int32_t SignInError = 2;
    static constexpr int32_t Update = 3;
    static constexpr int32_t OtherError = 4;

    engine::Ref<engine::Text> constructCommentT;
    engine::Ref<engine::Text> errorCommentT;
    engine::Ref<engine::Text> updatedCommentT;
    engine::Ref<engine::Text> btnT;
    FIELDS(constructCommentT, errorCommentT, updatedCommentT, btnT)

    // The parents of the three texts, taken at first use.
    engine::Ref<engine::SceneObject> construntMsg;
    engine::Ref<engine::SceneObject> errorMsg;
    engine::Ref<engine::SceneObject> updateMsg;
    ConfirmAction confirmAction = nullptr;
    // Set by the title's controller when its scene starts.
    engine::Ref<BundleAssetPatchDev> titleManager;
    std::string updateUrl;
    bool isLoaded = false;

    void ShowTitleMessageBox(int32_t type, const std::string& url);
    // Start and end are the device's local times of the window.
    void ShowMaintenanceMessageBox(int32_t type, const std::tm& sTime, const std::tm& eTime);
    void RunConfirm();
    void QuitGame();
    void HidePanel();
    void MoveToUpdateLink();
    void SetManager(BundleAssetPatchDev* manager);
    void TestBtn(int32_t type) { ShowTitleMessageBox(type, ""); }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RunConfirm", &TitleMessageBox::RunConfirm);
        t.Add("QuitGame", &TitleMessageBox::QuitGame);
        t.Add("HidePanel", &TitleMessageBox::HidePanel);
        t.Add("MoveToUpdateLink", &TitleMessageBox::MoveToUpdateLink);
    }

private:
    void InitLoad();
    void SetMessageBase(int32_t type);
};
