/*
 * Turns pointer samples into mouse callbacks on scene objects. A press casts a ray from the main
 * camera and remembers the collider it hits; the release goes to that collider's object, wherever
 * the pointer is by then.
 */
#include "engine/ui/WorldTaps.h"

#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

using TapCallback = void (Behaviour::*)();

// Every running behaviour of the object hears it; one may disable or destroy the
// others, so each is looked up again before its call.
void Tell(SceneObject* object, TapCallback callback) {
    // Collected before any call, since a callback may change the component list being walked.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : object->Components()) {
        if (auto* b = dynamic_cast<Behaviour*>(component.get())) targets.emplace_back(b);
    }
    for (const Ref<Behaviour>& target : targets) {
        if (Behaviour* b = target.Get(); b && b->IsActiveAndEnabled()) (b->*callback)();
    }
}

}  // namespace

WorldTaps& WorldTaps::Current() {
    static WorldTaps taps;
    return taps;
}

Collider* WorldTaps::Pressed() const { return pressed.Get(); }

Collider* WorldTaps::ColliderAt(glm::vec2 screenPoint) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) return nullptr;
    Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    PhysicsHit hit;
    // The ray covers the clip range's depth: planes at 1 and 100 give 99.
    float reach = camera->farClipPlane - camera->nearClipPlane;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, reach, kDefaultRaycastLayers)) return nullptr;
    return hit.collider;
}

void WorldTaps::Process(const PointerSample& sample) {
    // Press is handled before release, so a sample carrying both still delivers a full tap.
    if (sample.pressed) {
        pressed.Reset();
        if (Collider* hit = ColliderAt(sample.position)) {
            pressed = hit;
            Tell(hit->Owner(), &Behaviour::OnMouseDown);
        }
    }
    if (!sample.released || !pressed) return;
    Ref<Collider> down = pressed;
    // Cleared before the callbacks, so Pressed() is already null when they run.
    pressed.Reset();
    Tell(down->Owner(), &Behaviour::OnMouseUp);
    // Tested again because OnMouseUp may have destroyed the collider.
    if (down && ColliderAt(sample.position) == down.Get()) Tell(down->Owner(), &Behaviour::OnMouseUpAsButton);
}

}  // namespace engine
