/*
 * Converts between world space and screen pixels for a perspective camera, using the pose, field
 * of view and screen size held in the view. World to screen undoes the pose, divides by depth and
 * maps -1..1 onto the pixels; the two reverse conversions run those steps backwards. They share
 * one half-angle tangent and aspect, so a change to either direction must be matched in the other.
 */
#include "engine/render/CameraView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The clamp keeps the tangent finite near 180 degrees and above zero at 0, where
// WorldToScreenPoint would otherwise divide by zero.
float TanHalfFov(float degrees) { return std::tan(glm::radians(std::clamp(degrees, 0.01f, 179.0f)) * 0.5f); }

}  // namespace

float CameraView::Aspect() const {
    return screenHeight > 0 ? static_cast<float>(std::max(screenWidth, 1)) / static_cast<float>(screenHeight) : 1.0f;
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::inverse(rotation) * (world - position);
    float tanHalf = TanHalfFov(fieldOfView);
    // A point on the camera plane has no projection; keep it finite.
    float depth = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    float ndcX = local.x / (depth * tanHalf * Aspect());
    float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(screenWidth),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(screenHeight), local.z};
}

Ray CameraView::ScreenPointToRay(const glm::vec3& screen) const {
    float tanHalf = TanHalfFov(fieldOfView);
    float ndcX = screenWidth > 0 ? screen.x / static_cast<float>(screenWidth) * 2.0f - 1.0f : 0.0f;
    float ndcY = screenHeight > 0 ? screen.y / static_cast<float>(screenHeight) * 2.0f - 1.0f : 0.0f;
    glm::vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    Ray ray;
    // local.z is 1, so scaling by nearClip gives a depth of nearClip, not a distance along the
    // ray.
    ray.origin = position + rotation * (local * nearClip);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

glm::vec3 CameraView::ScreenToWorldPoint(const glm::vec3& screen) const {
    float tanHalf = TanHalfFov(fieldOfView);
    float ndcX = screenWidth > 0 ? screen.x / static_cast<float>(screenWidth) * 2.0f - 1.0f : 0.0f;
    float ndcY = screenHeight > 0 ? screen.y / static_cast<float>(screenHeight) * 2.0f - 1.0f : 0.0f;
    glm::vec3 local(ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return position + rotation * local;
}

}  // namespace engine
