/*
 * Positions a UI group larger than the screen, either through the input manager or by one screen
 * width per button press. A setter stores the mode, ComputeOffset converts the raw offset for that
 * mode, and HandOver chooses the input manager's call by uType. Init runs lazily from the setters
 * and sizes the dot row from pointNum, so setters that know a page count store it first. Page
 * changes go through SetDragPoint, which lights the dot and, once a callback is registered,
 * reports the page.
 */
#include "stage/DragScreenControl.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Graphics.h"
#include "player/DataManager.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"

namespace {

int ScreenW() { return engine::Device::ScreenWidth(); }

// Null until both the world and its input manager exist; WaitInputManager polls on this.
ClickManager* SceneInput() { return GameManager::instance ? GameManager::instance->clkm.Get() : nullptr; }

void Show(engine::Button* button, bool show) {
    if (button) button->Owner()->SetActive(show);
}

void SetPressable(engine::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

}  // namespace

void DragScreenControl::Init() {
    isLoaded = true;
    if (dragPoint) {
        if (const auto* image = dragPoint->GetComponent<engine::Image>()) ogColor = image->color;
        // The template's scale has to be read before the loop below shrinks the dots to 0.6 of it.
        activeScale = dragPoint->LocalScale();
        ogScale = 0.6f * activeScale;
        // The division is done in integers: a width of 1920 gives 106, not 106.67.
        bStep = static_cast<float>(ScreenW() / 18);
        ogDragPos = dragPoint->Position();
        points.clear();
        // The template itself serves as dot 0, and the loop adds eight copies to make nine.
        points.emplace_back(dragPoint.Get());
        engine::SceneObject* row = dragPoint->Parent();
        for (int i = 1; i < kDotCount; ++i) {
            const glm::vec3 at = ogDragPos + glm::vec3(static_cast<float>(i) * bStep, 0.0f, 0.0f);
            points.emplace_back(engine::Instantiate(dragPoint.Get(), at, glm::quat(1, 0, 0, 0), row));
        }
        for (const auto& dot : points) {
            if (dot) dot->SetLocalScale(ogScale);
        }
    }
    // Page 0 is marked with or without dots, so the first page step lands on page 1.
    InitDragPoint(pointNum, 0);
    if (targetGroup) ogPos = targetGroup->Position();
}

void DragScreenControl::InitDragPoint(int num, int movePage) {
    if (dragPoint) {
        // The visible row is centred on the first dot's place.
        if (engine::SceneObject* row = dragPoint->Parent()) {
            // With 5 pages and a spacing of 60 the shift is 2 * 60 = 120 to the left; one page
            // needs none.
            row->SetPosition(ogDragPos - glm::vec3(static_cast<float>(num - 1) * 0.5f * bStep, 0.0f, 0.0f));
        }
        for (size_t i = 0; i < points.size(); ++i) {
            if (points[i]) points[i]->SetActive(static_cast<int>(i) < num);
        }
    }
    SetDragPoint(movePage);
}

void DragScreenControl::SetDragPoint(int step) {
    // A repeated step stops here, so the callback runs on changes alone. Callers that need a
    // repaint set lastPointStep to -1 first.
    if (step == lastPointStep) return;
    lastPointStep = step;
    // A swipe pulled right of the first page reports -1: the first page is lit.
    if (step < 0) step = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) continue;
        const bool active = static_cast<int>(i) == step;
        if (auto* image = points[i]->GetComponent<engine::Image>()) image->color = active ? activeColor : ogColor;
        points[i]->SetLocalScale(active ? activeScale : ogScale);
    }
    if (!isCheckPoint) return;
    // Written before the callback runs, so a callback that reads curDeckIdx finds the new page.
    if (::DataManager* data = GameInstance::DataManager()) data->curDeckIdx = step;
    if (callbackAction) callbackAction();
}

// Overwrites offset in place, so it must run once for each stored value. False means the mode, Map
// or Page, has nothing to hand over.
bool DragScreenControl::ComputeOffset() {
    const int w = ScreenW();
    const int h = engine::Device::ScreenHeight();
    switch (uType) {
        case UseType::Scroll:
            // At height 1080 an offset of -300 becomes 540 + 300 = 840, and a positive one becomes
            // 540 whatever its size.
            offset = offset > 0.0f ? static_cast<float>(h / 2) : static_cast<float>(h / 2) - offset;
            return true;
        case UseType::Swipe:
        case UseType::SnapSwipe:
            // At width 1920 three pages arrive as 5760 and become 2880 - 5760 = -2880, half a
            // screen minus two widths. One page, 1920, is not above the width and becomes 960.
            offset = offset > static_cast<float>(w) ? 1.5f * static_cast<float>(w) - offset : static_cast<float>(w / 2);
            return true;
        case UseType::Map:
        case UseType::Page:
            break;
    }
    return false;
}

void DragScreenControl::SetScreenDrag() {
    if (!ComputeOffset()) return;
    // A page swipe may be set up before the scene's input manager wakes.
    if (uType == UseType::SnapSwipe) {
        StartRoutine(WaitInputManager());
    } else {
        HandOver();
    }
}

void DragScreenControl::HandOver() {
    ClickManager* input = SceneInput();
    if (!input) return;
    switch (uType) {
        case UseType::Scroll:
            input->SetStageScroll(targetGroup.Get(), offset);
            break;
        case UseType::Swipe:
            input->SetStageSwipe(targetGroup.Get(), offset, margin, tension);
            break;
        case UseType::SnapSwipe:
            input->SetSnapSwipe(targetGroup.Get(), offset, tension, this);
            break;
        case UseType::Map:
        case UseType::Page:
            break;
    }
}

// HandOver reads the fields when the wait ends, so a setter called in the meantime decides what is
// passed on.
engine::Routine DragScreenControl::WaitInputManager() {
    while (!SceneInput()) co_await engine::NextFrame();
    HandOver();
}

void DragScreenControl::StoreMode(UseType type, float var, float marginValue, float tensionValue) {
    if (!isLoaded) Init();
    uType = type;
    offset = var;
    margin = marginValue;
    tension = tensionValue;
}

void DragScreenControl::SetDragLobbyTarget(UseType type, float var, float marginValue, float tensionValue) {
    StoreMode(type, var, marginValue, tensionValue);
    SetScreenDrag();
}

void DragScreenControl::SetDragTarget(UseType type, float var, float marginValue, float tensionValue) {
    StoreMode(type, var, marginValue, tensionValue);
    // Waits in each of the dragged modes, whereas SetScreenDrag waits for SnapSwipe alone.
    if (ComputeOffset()) StartRoutine(WaitInputManager());
}

void DragScreenControl::SetSnapLobbyTarget(UseType type, int num, float tensionValue, int movePage) {
    lastPointStep = -1;
    if (isLoaded) {
        if (num == pointNum) {
            SetDragPoint(movePage);
        } else {
            pointNum = num;
            InitDragPoint(num, movePage);
        }
        // Back to the rest position first, so the shift at the end of this method counts from page
        // 0.
        if (targetGroup) targetGroup->SetPosition(ogPos);
    } else {
        pointNum = num;
        Init();
    }
    uType = type;
    margin = 0.0f;
    tension = tensionValue;
    offset = static_cast<float>(num) * static_cast<float>(ScreenW());
    SetScreenDrag();
    // Page 2 at width 1920 moves the group 3840 to the left.
    if (movePage > 0) MoveGroupX(-static_cast<float>(movePage) * static_cast<float>(ScreenW()));
}

void DragScreenControl::SetSnapTarget(UseType type, int num, float tensionValue) {
    // Stored before the call, because Init may run inside it and reads pointNum for the dot row.
    pointNum = num;
    SetDragTarget(type, static_cast<float>(num) * static_cast<float>(ScreenW()), 0.0f, tensionValue);
}

void DragScreenControl::SetPageTarget(UseType type, int num) {
    pointNum = num;
    lastPointStep = -1;
    if (isLoaded) {
        SetDragPoint(0);
        if (targetGroup) {
            glm::vec3 p = targetGroup->Position();
            // Only x goes back to the start; the group keeps its current height.
            p.x = ogPos.x;
            targetGroup->SetPosition(p);
        }
    } else {
        Init();
    }
    SetPressable(backBtn.Get(), false);
    SetPressable(nextBtn.Get(), lastPointStep < pointNum - 1);
    ShowPageButtons(true);
    uType = type;
}

void DragScreenControl::SetPageNext() {
    // The buttons are set for the page about to show, since lastPointStep changes last. With 3
    // pages, going from 1 to 2 disables next, as 2 < 2 is false. No range check follows: the
    // disabled buttons keep the step within the pages.
    SetPressable(nextBtn.Get(), lastPointStep + 1 < pointNum - 1);
    SetPressable(backBtn.Get(), lastPointStep + 1 > 0);
    MoveGroupX(-static_cast<float>(ScreenW()));
    SetDragPoint(lastPointStep + 1);
}

void DragScreenControl::SetPageBack() {
    SetPressable(backBtn.Get(), lastPointStep - 1 > 0);
    SetPressable(nextBtn.Get(), lastPointStep - 1 < pointNum - 1);
    MoveGroupX(static_cast<float>(ScreenW()));
    SetDragPoint(lastPointStep - 1);
}

void DragScreenControl::ShowPageButtons(bool show) {
    Show(backBtn.Get(), show);
    Show(nextBtn.Get(), show);
}

void DragScreenControl::GetPointCallback(CallbackAction del) {
    // Stores a callback rather than returning one, and the flag below also turns on the writing of
    // curDeckIdx.
    callbackAction = std::move(del);
    isCheckPoint = true;
}

void DragScreenControl::StopDragScreen() {
    ResetDragScreen();
    if (ClickManager* input = SceneInput()) input->CancelScreenDrag();
}

void DragScreenControl::ResetDragScreen() {
    if (targetGroup) targetGroup->SetPosition(ogPos);
}

void DragScreenControl::MoveGroupX(float dx) {
    if (!targetGroup) return;
    targetGroup->SetPosition(targetGroup->Position() + glm::vec3(dx, 0.0f, 0.0f));
}
