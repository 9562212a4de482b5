// The UI drag modes of the input manager: panels arm a mode for one UI group, which
// then follows the pointer inside hard limits and returns to its rest range when let go.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/ui/Rect.h"
#include "stage/ClickManager.h"
#include "stage/DragScreenControl.h"
#include "ui/UIManager.h"

namespace {

int ScreenW() { return engine::Device::ScreenWidth(); }
int ScreenH() { return engine::Device::ScreenHeight(); }

// The lower limit wins when the two cross (content smaller than its window).
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

glm::vec3 WithX(glm::vec3 p, float x) {
    p.x = x;
    return p;
}

glm::vec3 WithY(glm::vec3 p, float y) {
    p.y = y;
    return p;
}

}  // namespace

// The rest range runs from bottomY up to top, and a held group may go a tenth of the screen height
// past either end. On a screen 1080 high, SetStageScroll with top 900 rests between 540 and 900
// and stops at 432 and 1008. The x and z of the rest positions are those at the time of arming, so
// the group should already be in its column.
void ClickManager::ArmScroll(engine::SceneObject* tr, float bottomY, float top) {
    dragTarget = tr;
    cType = CheckType::Scroll;
    const glm::vec3 pos = tr ? tr->Position() : glm::vec3(0.0f);
    bottomSwipePos = WithY(pos, bottomY);
    topSwipePos = WithY(pos, top);
    bottomLimit = bottomY - static_cast<float>(ScreenH() / 10);
    topLimit = static_cast<float>(ScreenH() / 10) + top;
}

void ClickManager::SetStageScroll(engine::SceneObject* tr, float top) {
    ArmScroll(tr, static_cast<float>(ScreenH() / 2), top);
}

void ClickManager::SetMarginScroll(engine::SceneObject* tr, float top, float margin) {
    ArmScroll(tr, static_cast<float>(ScreenH() / 2) + margin, top);
}

// Here rightX is the lower bound and leftX the upper one; tension widens both for a held group. A
// rest range of -1640 to 560 with tension 50 lets it move from -1690 to 610.
void ClickManager::ArmSwipe(engine::SceneObject* tr, CheckType type, float rightX, float leftX, float tension) {
    dragTarget = tr;
    cType = type;
    const glm::vec3 pos = tr ? tr->Position() : glm::vec3(0.0f);
    rightSwipePos = WithX(pos, rightX);
    leftSwipePos = WithX(pos, leftX);
    rightLimit = rightX - tension;
    leftLimit = leftX + tension;
}

void ClickManager::SetStageSwipe(engine::SceneObject* tr, float offset, float margin, float tension) {
    ArmSwipe(tr, CheckType::Swipe, offset - margin, static_cast<float>(ScreenW() / 2) + margin, tension);
}

// The first page rests at half the screen width, and offset is the x at which the last page is
// centred: with a width of 1000, -1500 gives three pages. A tension below half the width keeps the
// page found on release within them.
void ClickManager::SetSnapSwipe(engine::SceneObject* tr, float offset, float tension, DragScreenControl* snapDot) {
    snapDotControl = snapDot;
    ArmSwipe(tr, CheckType::SnapSwipe, offset, static_cast<float>(ScreenW() / 2), tension);
}

void ClickManager::SetMapSwipe(engine::SceneObject* tr, engine::SceneObject* infoPanel) {
    dragTarget = tr;
    curMapGuide = infoPanel;
    cType = CheckType::Map;
    const float w = static_cast<float>(ScreenW());
    const float h = static_cast<float>(ScreenH());
    const float c = static_cast<float>(ScreenW() / 10);
    const float scale = UIManager::instance ? UIManager::instance->canvasScaleFactor : 1.0f;
    glm::vec2 size{0.0f};
    if (tr) {
        if (const auto* rect = tr->GetComponent<engine::RectTransform>()) size = rect->size;
    }
    // Half the group's size after the canvas scale. A missing target or rect counts as size zero,
    // and a missing UIManager as scale 1.
    const float a = size.y / scale * 0.5f;
    const float b = size.x / scale * 0.5f;
    const glm::vec3 pos = tr ? tr->Position() : glm::vec3(0.0f);
    bottomSwipePos = WithY(pos, h - a + c);
    topSwipePos = WithY(pos, a - c);
    rightSwipePos = WithX(pos, w - b + c);
    leftSwipePos = WithX(pos, b - c);
    // Unlike the other modes, the rest range lies inside these limits, by a tenth of the screen
    // width on both axes. For a 1000 by 600 screen, a 2000 by 1600 map and scale 1, y may go from
    // -200 to 800 and rests within -100 to 700.
    bottomLimit = h - a;
    topLimit = a;
    rightLimit = w - b;
    leftLimit = b;
}

// Only the mode changes; group and limits are those of the last arming. A number outside the enum
// is ignored.
void ClickManager::RestartStageScroll(int type) {
    if (type < 0 || type > static_cast<int>(CheckType::SnapSwipe)) return;
    cType = static_cast<CheckType>(type);
}

void ClickManager::AtDeviceScroll() { ReadDrag(TouchFrame()); }

void ClickManager::AtEditorScroll() { ReadDrag(MouseFrame()); }

void ClickManager::ReadDrag(const PointerFrame& p) {
    if (!p.present) return;
    if (p.down) {
        clickPos = {p.position.x, p.position.y, 0.0f};
        // Claims the press for the pages, so CheckClick sends the following frames straight here
        // until the release.
        if (cType == CheckType::SnapSwipe) curHoldType = HoldType::UI;
    }
    if (p.moving) CheckSwipe(clickPos, {p.position.x, p.position.y, 0.0f});
    if (p.lifted) {
        swipeBtnGuard = false;
        if (cType == CheckType::SnapSwipe) curHoldType = HoldType::None;
    }
}

bool ClickManager::CheckSwipe(const glm::vec3& downPos, const glm::vec3& curPos) {
    if (swipeBtnGuard) return true;
    if (glm::length(glm::vec2(curPos.x - downPos.x, curPos.y - downPos.y)) <= minSwipeDist) return false;
    swipeBtnGuard = true;
    // Measured from the press point, not the current one, so the group also makes up the distance
    // travelled before the drag was recognised and stays under the same spot of the finger.
    if (cType != CheckType::Main && dragTarget) offsetPos = dragTarget->Position() - downPos;
    return true;
}

void ClickManager::MoveDragTarget() {
    if (!dragTarget) return;
    switch (cType) {
        case CheckType::Main:
            break;
        case CheckType::Scroll:
            MoveToStageScroll();
            break;
        case CheckType::Map:
            MoveToMapSwipe();
            break;
        case CheckType::Swipe:
            MoveToStageSwipe();
            break;
        case CheckType::SnapSwipe:
            MoveToSnapSwipe();
            break;
    }
}

float ClickManager::CheckScrollLimit(float y) const { return ClampLowFirst(y, bottomLimit, topLimit); }

// The right limit is passed as the lower bound because it holds the smaller x.
float ClickManager::CheckSwipeLimit(float x) const { return ClampLowFirst(x, rightLimit, leftLimit); }

glm::vec3 ClickManager::CheckMapLimit(const glm::vec3& pos) const {
    return {CheckSwipeLimit(pos.x), CheckScrollLimit(pos.y), pos.z};
}

// A released group outside its rest range jumps to the nearer end at once: with a range of 540 to
// 900, letting go at 450 puts it at 540. Inside the range it stays where it was left.
void ClickManager::MoveToStageScroll() {
    const glm::vec3 pos = dragTarget->Position();
    if (swipeBtnGuard) {
        dragTarget->SetPosition(WithY(pos, CheckScrollLimit(PointerPosition().y + offsetPos.y)));
    } else if (pos.y < bottomSwipePos.y) {
        dragTarget->SetPosition(bottomSwipePos);
    } else if (pos.y > topSwipePos.y) {
        dragTarget->SetPosition(topSwipePos);
    }
}

void ClickManager::MoveToStageSwipe() {
    const glm::vec3 pos = dragTarget->Position();
    if (swipeBtnGuard) {
        dragTarget->SetPosition(WithX(pos, CheckSwipeLimit(PointerPosition().x + offsetPos.x)));
    } else if (pos.x < rightSwipePos.x) {
        dragTarget->SetPosition(rightSwipePos);
    } else if (pos.x > leftSwipePos.x) {
        dragTarget->SetPosition(leftSwipePos);
    }
}

void ClickManager::MoveToMapSwipe() {
    glm::vec3 pos = dragTarget->Position();
    if (swipeBtnGuard) {
        const glm::vec2 p = PointerPosition();
        dragTarget->SetPosition(CheckMapLimit({p.x + offsetPos.x, p.y + offsetPos.y, pos.z}));
        return;
    }
    // After a release both axes are brought into the rest range separately, so a map let go past a
    // corner returns on x and y together.
    pos.y = ClampLowFirst(pos.y, bottomSwipePos.y, topSwipePos.y);
    pos.x = ClampLowFirst(pos.x, rightSwipePos.x, leftSwipePos.x);
    dragTarget->SetPosition(pos);
}

void ClickManager::MoveToSnapSwipe() {
    const float w = static_cast<float>(ScreenW());
    const glm::vec3 pos = dragTarget->Position();
    if (swipeBtnGuard) {
        const float x = CheckSwipeLimit(PointerPosition().x + offsetPos.x);
        dragTarget->SetPosition(WithX(pos, x));
        // The dot follows the page even during the drag. With a width of 1000, x 500 gives 0 and x
        // -500 gives floor(-0.5) = -1, so dot 1.
        if (snapDotControl) snapDotControl->SetDragPoint(-static_cast<int>(std::floor(x / w)));
        return;
    }
    // Pages sit at the centres of whole screen widths: 0.5 W, -0.5 W, -1.5 W, ...
    const float k = std::floor(pos.x / w);
    // The page turns when the group's x crosses a multiple of the width. Let go at -100 it goes on
    // to -500, but at 100 it returns to 500.
    const glm::vec3 goal{(k + 0.5f) * w, rightSwipePos.y, rightSwipePos.z};
    // Eases by a share of the gap, a sixth per frame at 60 frames a second and speed 1; the clamp
    // keeps a slow frame from overshooting the page.
    const float t = std::clamp(engine::Time::DeltaTime() * swipeLimitSpeed * 10.0f, 0.0f, 1.0f);
    dragTarget->SetPosition(pos + (goal - pos) * t);
    if (snapDotControl) snapDotControl->SetDragPoint(-static_cast<int>(k));
}
