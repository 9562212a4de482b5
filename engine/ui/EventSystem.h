#pragma once
// Routes the pointer to UI objects. A press goes to the topmost shown raycast target
// under the pointer and from there up the hierarchy to the first object that takes
// presses (pointer handlers or a button or toggle); the moves and the release go to
// the object that took the press. A click is a press and a release on the same
// interactable button. Moving a press past the drag threshold starts a drag, which
// goes to the nearest pointer handlers; when those belong to another object than the
// press (a list under a button), the press is let go and no click follows.
//
// One pointer is routed: the first touch on phones, the left mouse button otherwise
// (see PointerSample). Topmost: the canvas with the highest sort order, then the
// object drawn last (scenes in load order, roots in order, depth first). Graphics
// under a world canvas take no part in any of it.
#include <glm/vec2.hpp>

#include "engine/object/Ref.h"

namespace engine {

class Graphic;
class PointerHandlers;
class SceneObject;
class Selectable;

// The routed pointer in one frame.
struct PointerSample {
    bool present = false;   // a finger is down (phones) or there is a mouse
    bool pressed = false;   // went down this frame
    bool held = false;      // is down
    bool released = false;  // went up this frame
    glm::vec2 position{0.0f};
    int pointerId = -1;     // the finger id; -1 for the left mouse button
};

// What a pointer handler reads of the routed pointer while it runs (and after, for
// the rest of the frame): where it is, where it went down, how far it moved since
// the previous frame, and which pointer it is.
struct PointerData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    int pointerId = -1;
};

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // The host's event system.
    static EventSystem& Current();

    // Topmost shown raycast target holding the screen point, or null.
    Graphic* RaycastTop(glm::vec2 screenPoint) const;
    bool IsOverUI(glm::vec2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }
    // Whether the routed pointer of the current frame is over a raycast target
    // (false on a phone with no finger down).
    bool IsPointerOverUI() const;

    // One frame of the routed pointer.
    void Process(const PointerSample& sample);
    // The same from this frame's input; the host calls it after the input update.
    void ProcessInput() { Process(SampleInput()); }
    static PointerSample SampleInput();

    const PointerData& Pointer() const { return pointer; }
    bool IsPressed() const { return pressed; }
    bool IsDragging() const { return dragging; }
    // Forgets the press in progress (the host, between runs).
    void Reset();

private:
    void ClearPress();
    void Down(glm::vec2 point);
    void Move(glm::vec2 point);
    void Up(glm::vec2 point);
    void BeginDrag();

    PointerSample last;
    PointerData pointer;
    bool pressed = false;
    bool dragging = false;
    glm::vec2 pressPoint{0.0f};
    Ref<SceneObject> pressObject;
    Ref<PointerHandlers> pressHandlers;
    Ref<PointerHandlers> dragHandlers;
    Ref<Selectable> clickTarget;
};

// Walking up from an object: the first that takes presses, and the first with
// pointer handlers (both null when none).
SceneObject* PressObjectAbove(SceneObject* object);
PointerHandlers* HandlersAbove(SceneObject* object);

}  // namespace engine
