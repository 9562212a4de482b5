#pragma once
// Taps on the scene: the routed pointer (the same one the UI gets) is cast from the
// main camera onto colliders on the default ray layers. The behaviours of the object
// whose collider is hit when the pointer goes down hear OnMouseDown; they hear
// OnMouseUp when it goes up wherever it is, and then OnMouseUpAsButton when it went
// up on the same collider. The UI does not block taps: code that must not act
// under a button asks EventSystem::IsPointerOverUI itself.
#include <glm/vec2.hpp>

#include "engine/object/Ref.h"

namespace engine {

class Collider;
struct PointerSample;

class WorldTaps {
public:
    static WorldTaps& Current();

    // The collider under a screen point, or null (no main camera, nothing hit).
    static Collider* ColliderAt(glm::vec2 screenPoint);

    // One frame of the routed pointer; AttachUi runs it after the UI's routing.
    void Process(const PointerSample& sample);
    // The collider the pointer went down on, while it is held.
    Collider* Pressed() const;
    void Reset() { pressed.Reset(); }

private:
    Ref<Collider> pressed;
};

}  // namespace engine
