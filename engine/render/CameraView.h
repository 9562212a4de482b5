#pragma once
// The projection of a camera onto a screen of a configured size. The camera looks
// along its +z; screen points are pixels from the bottom-left corner, and a screen
// point's z is the depth along the camera's forward.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int screenWidth = 1080;
    int screenHeight = 1920;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    float Aspect() const;
};

}  // namespace engine
