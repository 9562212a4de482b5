/*
 * Turns one pointer, a finger or the mouse, into taps on the world, drags of the ground and a
 * pinch zoom. Update sends each frame by cType to the world path, the UI drag path or, for
 * SnapSwipe, whichever owns the press. The world path reduces both devices to a PointerFrame, and
 * ReadWorld decides between tap and drag by the distance from clickPos. TouchDown must have stored
 * the press before either can be judged, and its ground point is the base for every later step of
 * the pan.
 */
#include "stage/ClickManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/EventSystem.h"
#include "stage/GameManager.h"
#include "stage/LobbyAvatar.h"
#include "ui/UIManager.h"
#include "units/PlayerParams.h"
#include "units/UnitFSM.h"

namespace {

// The walkable ground of battle and lobby maps lies at height 100.
constexpr float kGroundLow = 99.5f;
constexpr float kGroundHigh = 100.5f;
// How long world input stays off after the pointer is found over UI. It is armed again on expiry
// if the pointer is still there, so the world can react up to this long after the pointer leaves.
constexpr float kSkipTime = 0.2f;

}  // namespace

ClickManager::PointerFrame ClickManager::TouchFrame() {
    ClickManager::PointerFrame p;
    if (engine::Input::TouchCount() == 0) return p;
    const engine::Touch t = engine::Input::GetTouch(0);
    p.present = true;
    p.position = t.position;
    p.down = t.phase == engine::TouchPhase::Began;
    p.moving = t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary;
    p.lifted = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    return p;
}

// A press and a release inside one frame are both seen, in that order.
ClickManager::PointerFrame ClickManager::MouseFrame() {
    ClickManager::PointerFrame p;
    // The mouse is there even with no button held, while a touch frame is present only during a
    // touch.
    p.present = true;
    p.position = engine::Input::MousePosition();
    p.down = engine::Input::GetMouseButtonDown(0);
    p.moving = engine::Input::GetMouseButton(0);
    p.lifted = engine::Input::GetMouseButtonUp(0);
    return p;
}

namespace {

glm::vec3 Screen(glm::vec2 p) { return {p.x, p.y, 0.0f}; }

float PlanarLength(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.y - b.y)); }

}  // namespace

void ClickManager::Start() {
    engine::LayerMask skipped = engine::LayerBit(engine::kPortalLayer) | engine::LayerBit(engine::kNoRaycastLayer);
    // In battle a tap passes through objects on the player layer to what lies behind them.
    if (uType == UseType::Battle) skipped |= engine::LayerBit(engine::kPlayerLayer);
    layerMask = engine::kAllLayers & ~skipped;
    dragMask = engine::LayerBit(engine::kGroundLayer);
    const int larger = std::max(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
    // A drag has to cover a fiftieth of the longer screen side: 1920 by 1080 gives 38.4 pixels.
    minSwipeDist = static_cast<float>(larger) / 50.0f;
}

void ClickManager::Update() {
    if (skipTimer > 0.0f) skipTimer -= engine::Time::DeltaTime();
    if (clickGuard) return;
    // Input is read before the group moves, so a swipe recognised this frame has its offsetPos
    // ready for MoveDragTarget.
    CheckClick();
    MoveDragTarget();
}

void ClickManager::CheckClick() {
    switch (cType) {
        case CheckType::Main:
            WorldInput();
            break;
        case CheckType::Scroll:
        case CheckType::Map:
        case CheckType::Swipe:
            DragInput();
            break;
        case CheckType::SnapSwipe: {
            if (curHoldType == HoldType::UI) {
                DragInput();
                break;
            }
            // A touch that went down on the ground pans the world, not the pages.
            const bool heldGround = curHoldType == HoldType::Ground;
            // The hold is read before this call because a release clears it in ReadWorld. Without
            // the saved value, the frame that ends a ground pan would also go to the UI drag.
            WorldInput();
            if (!heldGround && curHoldType != HoldType::Ground) DragInput();
            break;
        }
    }
}

void ClickManager::WorldInput() {
    if (engine::Input::IsMobilePlatform()) {
        AtDevice();
    } else {
        AtEditor();
    }
}

void ClickManager::DragInput() {
    if (engine::Input::IsMobilePlatform()) {
        AtDeviceScroll();
    } else {
        AtEditorScroll();
    }
}

void ClickManager::AtDevice() {
    if (skipTimer > 0.0f || engine::Input::TouchCount() == 0) return;
    if (engine::EventSystem::Current().IsOverUI(engine::Input::GetTouch(0).position)) {
        skipTimer = kSkipTime;
        return;
    }
    // Exactly two fingers zoom; with three or more the first finger still acts as the pointer.
    if (engine::Input::TouchCount() == 2) {
        PinchZoom();
        return;
    }
    ReadWorld(TouchFrame());
}

void ClickManager::AtEditor() {
    if (skipTimer > 0.0f) return;
    const PointerFrame p = MouseFrame();
    if (engine::EventSystem::Current().IsOverUI(p.position)) {
        skipTimer = kSkipTime;
        return;
    }
    ReadWorld(p);
}

// Once a drag has begun, useDrag stays set until the release, so bringing the finger back near the
// press point pauses the pan but does not turn it into a tap.
void ClickManager::ReadWorld(const PointerFrame& p) {
    if (p.down) TouchDown(p.position);
    if (p.moving && CheckDrag(clickPos, Screen(p.position))) {
        useDrag = true;
        RunClick(true);
    }
    if (p.lifted) {
        if (useDrag) {
            useDrag = false;
        } else {
            RunClick(false);
        }
        curHoldType = HoldType::None;
        // Zero marks that no press is held, which CheckDrag tests. It is cleared after RunClick
        // because PointerPosition may still fall back on it.
        clickPos = glm::vec3(0.0f);
    }
}

void ClickManager::TouchDown(glm::vec2 pos) {
    clickPos = Screen(pos);
    glm::vec3 point{0.0f};
    engine::SceneObject* hitObject = nullptr;
    if (!CastCameraRay(pos, dragMask, point, hitObject)) return;
    firstTouchPos = point;
    curHoldType = HoldType::Ground;
    const glm::vec3 pointer = GameManager::instance ? GameManager::instance->GetMovingPointerPosition() : glm::vec3(0.0f);
    // The gap from the touched ground point to the pointer, kept for the whole drag so that the
    // pan starts from where the pointer stood.
    dragOffsetPos = pointer - point;
}

void ClickManager::PinchZoom() {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return;
    const glm::vec2 d = a.position - b.position;
    // Squared distance, so the zoom step grows with the spread: going from 100 to 101 pixels adds
    // 201, which takes the goal from 15 to 12.99.
    const float dist = glm::dot(d, d);
    // Fingers apart lower the field of view (zoom in).
    pinchFov = std::clamp(pinchFov + (dist - oldPinchDist) * -0.01f, 10.0f, 20.0f);
    if (engine::Camera* cam = engine::Camera::Main()) {
        const float t = std::clamp(engine::Time::DeltaTime() * 5.0f, 0.0f, 1.0f);
        cam->fieldOfView += (pinchFov - cam->fieldOfView) * t;
    }
    oldPinchDist = dist;
}

bool ClickManager::CheckDrag(const glm::vec3& dPos, const glm::vec3& cPos) const {
    if (dPos == glm::vec3(0.0f)) return false;
    return PlanarLength(cPos, dPos) > minSwipeDist;
}

glm::vec2 ClickManager::PointerPosition() const {
    if (engine::Input::IsMobilePlatform()) {
        return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : glm::vec2(clickPos);
    }
    return engine::Input::MousePosition();
}

// On true hitObject is never null, so callers use it unchecked. On false the point may already
// have been overwritten.
bool ClickManager::CastCameraRay(glm::vec2 screen, engine::LayerMask mask, glm::vec3& point,
                                 engine::SceneObject*& hitObject) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    ray = cam->ScreenPointToRay(Screen(screen));
    engine::PhysicsHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, INFINITY, mask)) return false;
    point = hit.point;
    hitObject = hit.collider ? hit.collider->Owner() : nullptr;
    return hitObject != nullptr;
}

void ClickManager::RunClick(bool drag) {
    if (isClickLock || (!drag && skipTimer > 0.0f)) return;
    if (isEditUnit) {
        if (UIManager* hub = UIManager::instance.Get()) hub->CheckEditUnit();
        // Cleared before the tap is handled, since RunTap sets it again when another unit is
        // tapped.
        isEditUnit = false;
    }
    if (drag) {
        RunGroundDrag();
    } else {
        RunTap();
    }
}

// With the pointer at x 10, the press at 4 and the finger now at 7, the offset is 6 and the goal
// is 8 - 7 + 6 = 7: three units against the finger. A ray dropped from ten units above the goal
// then has to meet ground at the walkable height that is no obstacle; otherwise the pointer stays
// where it was.
void ClickManager::RunGroundDrag() {
    glm::vec3 hitPoint{0.0f};
    engine::SceneObject* hitObject = nullptr;
    if (!CastCameraRay(PointerPosition(), dragMask, hitPoint, hitObject)) return;
    // The pointer moves against the finger, so the view follows it.
    const glm::vec3 target = 2.0f * firstTouchPos - hitPoint + dragOffsetPos;
    engine::PhysicsHit ground;
    if (!engine::Physics::Raycast(target + glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), ground)) return;
    if (ground.point.y <= kGroundLow || ground.point.y >= kGroundHigh) return;
    if (!ground.collider || ground.collider->Owner()->CompareTag("Obstacle")) return;
    if (GameManager::instance) GameManager::instance->SetMovingPointer(ground.point);
}

void ClickManager::RunTap() {
    glm::vec3 point{0.0f};
    engine::SceneObject* hitObject = nullptr;
    if (!CastCameraRay(PointerPosition(), layerMask, point, hitObject)) return;
    if (hitObject->CompareTag("Terrain") || hitObject->CompareTag("GridBlock")) {
        TapGround(point, uType == UseType::Lobby);
    } else if (hitObject->CompareTag("Player")) {
        isEditUnit = true;
        if (UIManager* hub = UIManager::instance.Get()) hub->SelectPlantedUnit(hitObject);
        if (GameManager::instance) GameManager::instance->SetMovingPointer(point);
    } else if (hitObject->CompareTag("Enemy")) {
        // In a ready raid the battle message shows the tapped unit's rank, level and id.
        if (!GameManager::instance || !GameManager::instance->CheckRushReady()) return;
        if (PlayerParams* unit = hitObject->GetComponent<PlayerParams>()) unit->SetLevelInfo();
    } else {
        TapGround(point, false);
    }
}

// A point with no walkable mesh within half a unit is ignored altogether: no effect is shown and
// lastClick keeps its value. The effect appears at the tapped point, but the stored click and the
// walk use the point on the mesh.
void ClickManager::TapGround(const glm::vec3& point, bool lobbyReset) {
    const std::optional<glm::vec3> onMesh = engine::Navigation::SamplePosition(point, 0.5f);
    if (!onMesh) return;
    if (clickEff) {
        engine::Instantiate(clickEff.Get(), point + glm::vec3(0, 0.2f, 0), glm::quat(1, 0, 0, 0), Owner());
    }
    lastClick = *onMesh;
    if (lobbyReset && UIManager::instance) UIManager::instance->ResetEditGridMode();
    // In the lobby the player's avatar walks to where the ground was tapped.
    UnitFSM* avatar = uType == UseType::Lobby ? GetLobbyAvatar() : nullptr;
    if (avatar) avatar->MoveTo(lastClick);
}
