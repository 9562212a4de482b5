/*
 * Holds the state that the world input and the UI drags share, so that one press serves one of
 * them at a time. The mode in cType chooses the path, and in SnapSwipe curHoldType records which
 * side took the press until it is released. A panel arms a mode by handing over its group, from
 * which a rest range and hard limits are stored. CancelScreenDrag returns to world input but keeps
 * that group and its limits, so RestartStageScroll can take the mode up again.
 */
#pragma once
// The input manager of a scene. Each frame it reads the touches (phones) or the
// mouse and turns them into a world tap, a ground drag that pans the moving pointer,
// a two-finger pinch zoom, or, while a panel has armed a UI drag mode, a drag of that
// panel's UI group kept inside limits derived from the screen size.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/CameraView.h"
#include "engine/scene/SceneFields.h"

class DragScreenControl;

class ClickManager : public engine::Behaviour {
public:
    enum class UseType { Battle = 0, Lobby = 1 };
    // The numbers matter: RestartStageScroll receives one as an int and accepts 0 up to SnapSwipe,
    // so a mode added after it needs that check moved.
    enum class CheckType { Main = 0, Scroll = 1, Map = 2, Swipe = 3, SnapSwipe = 4 };
    enum class HoldType { None = 0, UI = 1, Ground = 2 };

    // One frame of the pointer, from the first touch or the left mouse button.
    struct PointerFrame {
        bool present = false;
        bool down = false;
        // True while the pointer is held, even if it has not changed its place.
        bool moving = false;
        bool lifted = false;
        glm::vec2 position{0.0f};
    };

    void Start() override;
    void Update() override;

    // UI drag modes armed by panels.
    void SetStageScroll(engine::SceneObject* tr, float top);
    void SetMarginScroll(engine::SceneObject* tr, float top, float margin);
    void SetStageSwipe(engine::SceneObject* tr, float offset, float margin, float tension);
    void SetSnapSwipe(engine::SceneObject* tr, float offset, float tension, DragScreenControl* snapDot);
    void SetMapSwipe(engine::SceneObject* tr, engine::SceneObject* infoPanel);
    void CancelScreenDrag() { cType = CheckType::Main; }
    void RestartStageScroll(int type);
    bool CheckIsScreenDrag() const { return swipeBtnGuard; }

    void SetSkipTime() { skipTimer = 0.2f; }
    void SetClickLock(bool hold) { isClickLock = hold; }
    void SetIsEdit(bool edit) { isEdit = edit; }
    void SetStageGroupPosY(const std::vector<float>& ys) { stagePosYs = ys; }
    bool CheckIsPlaying() const { return true; }
    bool GetClickGuard() const { return clickGuard; }
    // Stops both the reading of input and the movement of a dragged group, whereas the click lock
    // stops only world taps and pans.
    void SetClickGuard(bool on) { clickGuard = on; }
    glm::vec3 GetLastClick() const { return lastClick; }
    void SetLastClick(const glm::vec3& p) { lastClick = p; }

    // Makes these methods callable by name, so a renamed method must keep its string here or the
    // callers that use the string as well must change.
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetSkipTime", &ClickManager::SetSkipTime);
        t.Add("SetClickLock", &ClickManager::SetClickLock);
        t.Add("CancelScreenDrag", &ClickManager::CancelScreenDrag);
        t.Add("RestartStageScroll", &ClickManager::RestartStageScroll);
    }

    UseType uType = UseType::Battle;
    CheckType cType = CheckType::Main;
    engine::Ref<engine::SceneObject> dragTarget;
    // Pixels a press must travel to count as a drag; Start derives it from the screen.
    float minSwipeDist = 0.0f;
    glm::vec3 clickPos{0.0f};
    glm::vec3 firstTouchPos{0.0f};
    glm::vec3 dragOffsetPos{0.0f};
    // Set once a UI drag has passed minSwipeDist and cleared on release. While it is set the group
    // follows the pointer; otherwise it goes back to its rest range.
    bool swipeBtnGuard = false;
    // From the press point to the dragged group, in screen terms; added to the pointer it gives
    // the group's new place.
    glm::vec3 offsetPos{0.0f};
    // Ends of the rest range. Bottom is the smaller y and right the smaller x, because a group has
    // to move left to show what lies on its right.
    glm::vec3 topSwipePos{0.0f};
    glm::vec3 bottomSwipePos{0.0f};
    glm::vec3 leftSwipePos{0.0f};
    glm::vec3 rightSwipePos{0.0f};
    // Hard limits while the pointer holds the group, paired with the rest positions above: bottom
    // and right are the lower bounds.
    float topLimit = 0.0f;
    float bottomLimit = 0.0f;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;
    float swipeLimitSpeed = 1.0f;
    engine::Ref<engine::SceneObject> curMapGuide;
    engine::Ref<DragScreenControl> snapDotControl;
    engine::LayerMask layerMask = engine::kAllLayers;
    engine::LayerMask dragMask = engine::LayerBit(engine::kGroundLayer);
    glm::vec3 lastClick{0.0f};
    HoldType curHoldType = HoldType::None;
    bool clickGuard = false;
    // The squared finger distance of the last pinch step, not a length in pixels.
    float oldPinchDist = 0.0f;
    // The field of view the pinch is heading for; the camera eases toward it.
    float pinchFov = 15.0f;
    engine::Ref<engine::SceneObject> clickEff;
    float skipTimer = 0.0f;
    bool isEditUnit = false;
    bool useDrag = false;
    engine::Ray ray;
    bool isClickLock = false;
    bool isEdit = false;
    std::vector<float> stagePosYs;

    FIELDS(uType, clickEff, swipeLimitSpeed)

private:
    void CheckClick();
    void WorldInput();
    void DragInput();
    void AtDevice();
    void AtEditor();
    void AtDeviceScroll();
    void AtEditorScroll();
    static PointerFrame TouchFrame();
    static PointerFrame MouseFrame();
    void ReadWorld(const PointerFrame& p);
    void ReadDrag(const PointerFrame& p);
    void TouchDown(glm::vec2 pos);
    void PinchZoom();
    bool CheckDrag(const glm::vec3& dPos, const glm::vec3& cPos) const;
    bool CheckSwipe(const glm::vec3& downPos, const glm::vec3& curPos);
    void RunClick(bool drag);
    void RunGroundDrag();
    void RunTap();
    void TapGround(const glm::vec3& point, bool lobbyReset);
    glm::vec2 PointerPosition() const;
    bool CastCameraRay(glm::vec2 screen, engine::LayerMask mask, glm::vec3& point, engine::SceneObject*& hitObject);

    void MoveDragTarget();
    void MoveToStageScroll();
    void MoveToStageSwipe();
    void MoveToSnapSwipe();
    void MoveToMapSwipe();
    float CheckScrollLimit(float y) const;
    float CheckSwipeLimit(float x) const;
    glm::vec3 CheckMapLimit(const glm::vec3& pos) const;
    void ArmScroll(engine::SceneObject* tr, float bottomY, float top);
    void ArmSwipe(engine::SceneObject* tr, CheckType type, float rightX, float leftX, float tension);
};
