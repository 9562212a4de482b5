#pragma once
// The camera component: its object's position and rotation, a field of view and
// clip planes, projecting onto the device's screen (1080 x 1920 unless configured).
// The main camera is the first camera, in the order they were enabled, that is
// enabled on an object tagged "MainCamera". Cameras list themselves while enabled,
// and the answer is kept until a camera comes or goes or a tag changes, so asking
// costs nothing however many objects the scene holds.
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/render/CameraView.h"

namespace engine {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    FIELDS(fieldOfView, nearClipPlane, farClipPlane)

    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    CameraView View() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreenPoint(world); }
    Ray ScreenPointToRay(const glm::vec3& screen) const { return View().ScreenPointToRay(screen); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return View().ScreenToWorldPoint(screen); }
};

void RegisterRenderTypes();

}  // namespace engine
