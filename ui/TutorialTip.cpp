/*
 * Shows the tutorial tip at a chosen spot and runs its shrinking entrance. ShowTutorialTip takes
 * the layout values once, fills in face and line, then starts a countdown that Update works off
 * one tick per call. When the countdown ends the scale is set to 1 but the panel stays visible;
 * HideTutorialTip is what removes it.
 */
#include "ui/TutorialTip.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "ui/MessagePanel.h"

namespace {

constexpr float kPumpScale = 1.2f;
constexpr float kPumpShrink = 0.97f;

}  // namespace

void TutorialTip::InitLoad() {
    isLoaded = true;
    const int w = engine::Device::ScreenWidth();
    const int h = engine::Device::ScreenHeight();
    // Must be read before the first SetPosition, or spot 0 would no longer be where the scene
    // placed the tip. On a 1920 x 1080 screen the others are (960, 540) and (1344, 864).
    tipPos[0] = Owner()->Position();
    tipPos[1] = {static_cast<float>(w / 2), static_cast<float>(h / 2), 0.0f};
    tipPos[2] = {static_cast<float>(w) * 0.7f, static_cast<float>(h) * 0.8f, 0.0f};
    if (const auto* rect = Owner()->GetComponent<engine::RectTransform>()) ogSize = rect->size;
}

void TutorialTip::ShowTutorialTip(TipType type, int32_t posStep, int32_t faceId) {
    if (!isLoaded) InitLoad();
    if (posStep < 0 || posStep >= static_cast<int32_t>(tipPos.size())) {
        DebugUtil::LogError("TutorialTip: no tip position " + std::to_string(posStep));
        posStep = 0;
    }
    Owner()->SetPosition(tipPos[static_cast<size_t>(posStep)]);
    if (engine::Image* image = face.Get()) {
        if (faceId <= 0) {
            image->Owner()->SetActive(false);
        } else {
            image->Owner()->SetActive(true);
            if (const ::ItemDataManager* items = GameInstance::ItemDataManager()) image->sprite = items->LoadUnitIcon(faceId);
        }
    }
    isRun = false;
    // Fixed for the whole showing: with kPausedTick and a delay of 1 second the countdown takes
    // about 50 updates.
    tick = engine::Time::DeltaTime() > 0.0f ? engine::Time::DeltaTime() : kPausedTick;
    if (engine::Text* line = comment.Get()) {
        if (type == TipType::FindFootStep) line->SetText(PopupText(kFindFootStepText));
        if (type == TipType::StartTutoRush) line->SetText(PopupText(kStartTutoRushText));
    }
    if (auto* rect = Owner()->GetComponent<engine::RectTransform>()) rect->size = ogSize;
    Owner()->SetActive(true);
    StartPump();
}

void TutorialTip::StartPump() {
    Owner()->SetLocalScale(glm::vec3(kPumpScale));
    remain = delayTime;
    isRun = true;
}

void TutorialTip::Update() {
    if (!isRun) return;
    remain -= tick;
    glm::vec3 scale = Owner()->LocalScale();
    // From 1.2, six steps of 0.97 give about 0.9996, which stops the shrinking; the end of the
    // countdown then sets exactly 1.
    if (scale.x > 1.0f) Owner()->SetLocalScale(scale * kPumpShrink);
    if (remain > 0.0f) return;
    Owner()->SetLocalScale(glm::vec3(1.0f));
    isRun = false;
}

void TutorialTip::HideTutorialTip() {
    isRun = false;
    Owner()->SetActive(false);
}
