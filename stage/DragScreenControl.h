/*
 * Holds the state that ties the dragged group, its dots and its page buttons together. ogPos is
 * the group's rest position, to which resets return, and lastPointStep is the current page that
 * the button handlers count from. The Set...Target methods choose the mode and may be called again
 * on a loaded panel, which reuses the dots already made. The methods in DeclareMethods are also
 * registered under their string names.
 */
#pragma once
// A panel whose content is larger than the screen: it hands its dragged UI group to
// the scene's input manager (a vertical scroll or a page swipe), or pages it with
// back and next buttons, and lights the current page among a row of dots.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"

class DragScreenControl : public engine::Behaviour {
public:
    // Scroll, Swipe and SnapSwipe are handed to the input manager; Map and Page are not.
    enum class UseType { Scroll = 0, Swipe = 1, Map = 2, SnapSwipe = 3, Page = 4 };
    using CallbackAction = std::function<void()>;

    // With more pages than this, the pages from index 9 on have no dot to light.
    static constexpr int kDotCount = 9;

    void SetDragLobbyTarget(UseType type, float var, float margin, float tension);
    void SetDragTarget(UseType type, float var, float margin, float tension);
    void SetSnapLobbyTarget(UseType type, int num, float tension, int movePage);
    void SetSnapTarget(UseType type, int num, float tension);
    void SetPageTarget(UseType type, int num);
    void SetPageBack();
    void SetPageNext();
    void ShowPageButtons(bool show);
    void GetPointCallback(CallbackAction del);
    void SetDragPoint(int step);
    void InitDragPoint(int num, int movePage);
    void StopDragScreen();
    void ResetDragScreen();
    // Changes where a reset returns to without moving the group now.
    void FixOriginPosition(const glm::vec3& pos) { ogPos = pos; }
    // Can be -1, before the first page is marked or while a swipe is pulled right of it.
    int GetScanStep() const { return lastPointStep; }
    glm::vec3 GetOriginPosition() const { return ogPos; }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetPageBack", &DragScreenControl::SetPageBack);
        t.Add("SetPageNext", &DragScreenControl::SetPageNext);
        t.Add("StopDragScreen", &DragScreenControl::StopDragScreen);
        t.Add("ResetDragScreen", &DragScreenControl::ResetDragScreen);
    }

    UseType uType = UseType::Scroll;
    CallbackAction callbackAction;
    engine::Ref<engine::SceneObject> targetGroup;
    engine::Ref<engine::SceneObject> dragPoint;
    glm::vec4 ogColor{1.0f};
    glm::vec4 activeColor{1.0f};
    glm::vec3 activeScale{1.0f};
    glm::vec3 ogScale{1.0f};
    glm::vec3 ogDragPos{0.0f};
    std::vector<engine::Ref<engine::SceneObject>> points;
    float bStep = 0.0f;
    // Holds the step as reported, before SetDragPoint raises a negative one to 0.
    int lastPointStep = -1;
    glm::vec3 ogPos{0.0f};
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> nextBtn;
    // Holds the caller's raw value until ComputeOffset replaces it with the converted one.
    float offset = 0.0f;
    float margin = 0.0f;
    float tension = 0.0f;
    int pointNum = 0;
    bool isLoaded = false;
    bool isCheckPoint = false;

    FIELDS(uType, targetGroup, dragPoint, activeColor, backBtn, nextBtn)

private:
    void Init();
    void StoreMode(UseType type, float var, float marginValue, float tensionValue);
    bool ComputeOffset();
    void SetScreenDrag();
    void HandOver();
    engine::Routine WaitInputManager();
    void MoveGroupX(float dx);
};
