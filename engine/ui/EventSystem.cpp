/*
 * Turns one pointer sample per frame into press, drag, release and click events. Process compares
 * the sample with the previous one and calls Down, Move and Up from it. Down raycasts and keeps
 * its targets as references, which Move and Up use until ClearPress drops them. Listeners run in
 * the middle of these steps and may change the state, so the order of copying, clearing and
 * invoking matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"

namespace engine {
namespace {

bool Usable(const Behaviour* b) { return b != nullptr && b->IsActiveAndEnabled(); }

PointerHandlers* HandlersOn(const SceneObject& object) {
    PointerHandlers* handlers = object.GetComponent<PointerHandlers>();
    return Usable(handlers) ? handlers : nullptr;
}

Selectable* ClickableOn(const SceneObject& object) {
    for (Selectable* s : object.GetComponents<Selectable>()) {
        // Interactability is not tested here: a button with its flag off still takes the press,
        // and its Click then does nothing.
        if (Usable(s) && s->TakesClicks()) return s;
    }
    return nullptr;
}


}  // namespace

SceneObject* PressObjectAbove(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        if (HandlersOn(*o) || ClickableOn(*o)) return o;
    }
    return nullptr;
}

PointerHandlers* HandlersAbove(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        if (PointerHandlers* handlers = HandlersOn(*o)) return handlers;
    }
    return nullptr;
}

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

Graphic* EventSystem::RaycastTop(glm::vec2 screenPoint) const {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    // Draw order: the world lists graphics in hierarchy order; canvases then sort
    // stably above it, and the last hit in that order is on top.
    Graphic* top = nullptr;
    int topOrder = 0;
    for (Graphic* graphic : world->FindObjectsOfType<Graphic>()) {
        if (!graphic->HitBy(screenPoint)) continue;
        // World canvases (bars over units) are drawn in the scene, not on the screen.
        const Canvas* canvas = CanvasOf(*graphic->Owner());
        if (canvas != nullptr && canvas->IsWorldSpace()) continue;
        int order = canvas ? canvas->sortOrder : 0;
        // With >= a later graphic wins a tie: sort orders 0, 1, 1, 0 leave the third on top.
        if (top == nullptr || order >= topOrder) {
            top = graphic;
            topOrder = order;
        }
    }
    return top;
}

PointerSample EventSystem::SampleInput() {
    PointerSample sample;
    if (Input::IsMobilePlatform()) {
        if (Input::TouchCount() == 0) return sample;
        Touch touch = Input::GetTouch(0);
        sample.present = true;
        sample.pressed = touch.phase == TouchPhase::Began;
        sample.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        sample.held = !sample.released;
        sample.position = touch.position;
        sample.pointerId = touch.fingerId;
        return sample;
    }
    sample.present = true;
    sample.pressed = Input::GetMouseButtonDown(0);
    sample.released = Input::GetMouseButtonUp(0);
    sample.held = Input::GetMouseButton(0);
    sample.position = Input::MousePosition();
    return sample;
}

bool EventSystem::IsPointerOverUI() const {
    PointerSample sample = SampleInput();
    return sample.present && IsOverUI(sample.position);
}

void EventSystem::Process(const PointerSample& sample) {
    if (sample.present) {
        // A pointer that has just appeared has no earlier position to measure from, so its delta
        // is zero.
        pointer.delta = last.present ? sample.position - last.position : glm::vec2(0.0f);
        pointer.position = sample.position;
        pointer.pointerId = sample.pointerId;
        if (sample.pressed) pointer.pressPosition = sample.position;
    }
    if (sample.pressed) {
        // A new press while one is open closes the old one first, at its last known position, so
        // its release events still come before the new onDown.
        if (pressed) Up(last.position);
        Down(sample.position);
    } else if (pressed && sample.held && sample.position != last.position) {
        Move(sample.position);
    }
    if (sample.released && pressed) {
        // Movement in the release frame is delivered before the release, so a quick swipe can
        // still become a drag. When the same sample also pressed, its position is the press point
        // and there is nothing to move.
        if (sample.position != last.position && !sample.pressed) Move(sample.position);
        Up(sample.position);
    }
    last = sample;
}

void EventSystem::Reset() {
    last = {};
    pointer = {};
    ClearPress();
}

void EventSystem::ClearPress() {
    pressed = false;
    dragging = false;
    pressObject.Reset();
    pressHandlers.Reset();
    dragHandlers.Reset();
    clickTarget.Reset();
}

void EventSystem::Down(glm::vec2 point) {
    ClearPress();
    pressed = true;
    pressPoint = point;
    Graphic* hit = RaycastTop(point);
    // A press on empty space still counts as pressed, but with no targets Move and Up notify
    // nobody.
    if (hit == nullptr) return;
    SceneObject* target = PressObjectAbove(hit->Owner());
    pressObject = target;
    // Searched separately from the press target: a button without handlers inside a list takes the
    // press while the list gets the drag.
    dragHandlers = HandlersAbove(hit->Owner());
    if (target == nullptr) return;
    pressHandlers = HandlersOn(*target);
    clickTarget = ClickableOn(*target);
    if (pressHandlers) pressHandlers->onDown.Invoke();
}

void EventSystem::BeginDrag() {
    dragging = true;
    // When one object has both roles the press stays open, so onUp waits for the release and a
    // click remains possible.
    if (pressHandlers == dragHandlers) return;
    // A drag taken by an object above the press (a scrolling list under a button)
    // lets the press go: no click at the release.
    if (pressHandlers) pressHandlers->onUp.Invoke();
    pressObject.Reset();
    pressHandlers.Reset();
    clickTarget.Reset();
}

void EventSystem::Move(glm::vec2 point) {
    if (!dragHandlers) return;
    if (!dragging) {
        // Measured from the press point, not the last position: two moves of 6 pixels the same way
        // reach 12 and start the drag.
        if (glm::length(point - pressPoint) < kDragThreshold) return;
        BeginDrag();
    }
    // Tested again because BeginDrag may invoke onUp, and a listener there can call Reset, which
    // clears dragHandlers.
    if (dragHandlers) dragHandlers->onDrag.Invoke();
}

void EventSystem::Up(glm::vec2 point) {
    // Local copies keep the click and the drag end deliverable even if an onUp listener calls
    // Reset.
    Ref<PointerHandlers> up = pressHandlers;
    Ref<Selectable> click = clickTarget;
    Ref<SceneObject> pressedOn = pressObject;
    Ref<PointerHandlers> drag = dragging ? dragHandlers : Ref<PointerHandlers>();
    pressed = false;
    dragging = false;
    if (up) up->onUp.Invoke();
    if (click && pressedOn) {
        // Both ends are compared after walking up, so pressing a button's label and releasing on
        // its background is still a click.
        Graphic* hit = RaycastTop(point);
        if (hit != nullptr && PressObjectAbove(hit->Owner()) == pressedOn.Get()) click->Click();
    }
    if (drag) drag->onDragEnd.Invoke();
    ClearPress();
}

}  // namespace engine
