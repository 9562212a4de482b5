#include "engine/ui/Rect.h"

#include "engine/object/SceneObject.h"

namespace engine {

Canvas* CanvasOf(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

bool InWorldCanvas(const SceneObject& object) {
    const Canvas* canvas = CanvasOf(object);
    return canvas != nullptr && canvas->IsWorldSpace();
}

void Canvas::Awake() {
    if (scale == glm::vec2(1.0f)) return;
    glm::vec3 local = Owner()->LocalScale();
    Owner()->SetLocalScale({local.x * scale.x, local.y * scale.y, local.z});
    scale = glm::vec2(1.0f);
}

float Canvas::ScaleFactor() const { return Owner()->LocalScale().x; }

glm::vec2 RectTransform::Position() const {
    glm::vec3 p = Owner()->Position();
    return {p.x, p.y};
}

void RectTransform::SetPosition(glm::vec2 screenPixels) {
    glm::vec3 p = Owner()->Position();
    Owner()->SetPosition({screenPixels.x, screenPixels.y, p.z});
}

glm::vec2 RectTransform::PixelScale() const {
    glm::vec3 lossy = Owner()->LossyScale();
    return {lossy.x, lossy.y};
}

ScreenRect RectTransform::Screen() const {
    glm::vec2 pixels = size * PixelScale();
    glm::vec2 extent{std::abs(pixels.x), std::abs(pixels.y)};
    glm::vec2 min = Position() - pivot * extent;
    return {min, min + extent};
}

}  // namespace engine
