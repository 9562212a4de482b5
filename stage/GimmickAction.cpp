/*
 * Shows an icon, a nickname and a use button for a gimmick and keeps them turned with the main
 * camera. The show methods call Init first, so they also work before Start. RunIcon enlarges the
 * icon, and Update shrinks it back to the scale Init stored.
 */
#include "stage/GimmickAction.h"

#include "core/GameInstance.h"
#include "engine/object/Rotation.h"
#include "engine/render/Camera.h"
#include "player/ItemDataManager.h"
#include "stage/GimmickControl.h"

namespace {

constexpr float kPumpStart = 1.2f;
constexpr float kPumpShrink = 0.97f;

}  // namespace

void GimmickAction::Start() { Init(); }

void GimmickAction::Init() {
    // A second run could store an enlarged icon as the base scale, so only the first call does the
    // work.
    if (isLoaded) return;
    isLoaded = true;
    if (action) {
        action->Owner()->SetActive(false);
        baseScale = action->Owner()->LocalScale();
    }
    if (nickT) nickT->text.clear();
    engine::Camera* main = engine::Camera::Main();
    cam = main ? main->Owner() : nullptr;
}

void GimmickAction::ShowActionIcon(IconType icon) {
    Init();
    if (icon == IconType::None || !action) return;
    // No icon type has a sprite name of its own yet: the look-up finds none.
    const ItemDataManager* items = GameInstance::ItemDataManager();
    action->sprite = items ? items->LoadEmotionIcon("").Name() : std::string();
}

void GimmickAction::ShowFaceIcon(int32_t faceId, const std::string& nick) {
    Init();
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (action) action->sprite = items ? items->LoadUnitIcon(faceId).Name() : std::string();
    if (nickT) nickT->text = nick;
    RunIcon(false);
}

void GimmickAction::RunIcon(bool useButton) {
    Init();
    if (action) {
        action->Owner()->SetLocalScale(baseScale * kPumpStart);
        action->Owner()->SetActive(true);
    }
    isRun = true;
    if (useBtn) useBtn->Owner()->SetActive(useButton);
}

void GimmickAction::ShowUseButton(GimmickMeshButton::ButtonType type, GimmickControl* gimmick) {
    Init();
    myControl = gimmick;
    if (useBtn) useBtn->SetMeshButton(type, gimmick);
    if (action) action->Owner()->SetActive(false);
    if (nickT) nickT->text.clear();
}

void GimmickAction::Update() {
    if (isRun && action) {
        engine::SceneObject* icon = action->Owner();
        icon->SetLocalScale(icon->LocalScale() * kPumpShrink);
        // From 1.2 times the base scale, shrinking by 0.97 per update first falls below it on the
        // sixth update (about 0.9996). The exact base scale is then restored, so no rounding error
        // remains.
        if (icon->LocalScale().x < baseScale.x) {
            icon->SetLocalScale(baseScale);
            isRun = false;
        }
    }
    // Uses the camera's own axes, not the direction to it, so the object stays parallel to the
    // view.
    if (cam) Owner()->SetRotation(engine::LookRotation(cam->Forward(), cam->Up()));
}
