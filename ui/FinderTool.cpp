/*
 * Keeps a marker over a world object and holds it at the screen's edge when the object is out of
 * view. InitFinder sets the target, picture and limits; LateUpdate then projects the target each
 * frame, clamps the marker and turns the guide towards the target. The limits are computed only in
 * InitFinder, so a new screen size needs another call.
 */
#include "ui/FinderTool.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "ui/FractureControl.h"
#include "ui/UIManager.h"

namespace {

constexpr float kBigScale = 1.5f;

}  // namespace

void FinderTool::InitFinder(engine::SceneObject* tr, float offset, FinderImage fImage, bool isBig) {
    ChangeFinderImage(fImage);
    const engine::RectTransform* rect = Owner()->GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    const float factor = hub && hub->canvasScaleFactor != 0.0f ? hub->canvasScaleFactor : 1.0f;
    // Half the marker's width, converted by the canvas scale, serves as the margin on all four
    // sides. A width of 100 at factor 2 gives 25, so x on a screen 1000 wide stays within 25 to
    // 975.
    safeSize = (rect ? rect->size.x : 0.0f) * 0.5f / factor;
    boundaryX = static_cast<float>(engine::Device::ScreenWidth()) - safeSize;
    boundaryY = static_cast<float>(engine::Device::ScreenHeight()) - safeSize;
    target = tr;
    offsetY = glm::vec3(0.0f, 1.0f, 0.0f) * offset;
    if (isBig) {
        if (FractureControl* pulse = Owner()->GetComponent<FractureControl>()) pulse->SetOriginSizeFix(kBigScale);
    }
    Owner()->SetActive(true);
}

void FinderTool::ChangeFinderImage(FinderImage fImage) {
    // Indexed by the value of FinderImage, so the order here must match that enum; a value past
    // the end keeps the current picture.
    static constexpr std::array<const char*, 5> kNames = {"finder_new", "finder_yell", "finder_quest",
                                                          "finder_upgrade", "finder_check"};
    const auto index = static_cast<size_t>(fImage);
    if (!finderImg || index >= kNames.size()) return;
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (items) finderImg->sprite = items->LoadFinderSprite(kNames[index]);
}

void FinderTool::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a target or main camera the marker stays where it was last put.
    if (!target || !camera) return;
    const glm::vec3 at = target->Position();
    const glm::vec3 marker = camera->WorldToScreenPoint(at + offsetY);
    const glm::vec3 point = camera->WorldToScreenPoint(at);
    guidePos = glm::vec2(point);
    finderPos = glm::vec2(std::clamp(marker.x, safeSize, boundaryX), std::clamp(marker.y, safeSize, boundaryY));
    // An exact comparison works here because clamp returns the value unchanged when it lies within
    // the limits.
    isOut = finderPos.x != marker.x || finderPos.y != marker.y;
    if (isOutGuide && !isOut) {
        // Moved off screen rather than switched off, so the object stays active and later frames
        // can bring it back once the target leaves the view.
        Owner()->SetPosition(glm::vec3(-static_cast<float>(engine::Device::ScreenWidth()), 0.0f, 0.0f));
        return;
    }
    Owner()->SetPosition(glm::vec3(finderPos, 0.0f));
    if (!guide) return;
    // The angle runs from the marker to the target itself, without the offset: a marker straight
    // above its target gives -90 degrees.
    const float angle = std::atan2(guidePos.y - finderPos.y, guidePos.x - finderPos.x) * 180.0f / glm::pi<float>();
    guide->SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
}
