#include "engine/ui/Rect.h"

#include "engine/object/SceneObject.h"

namespace engine {

Canvas* CanvasOf(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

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
    glm::vec2 scale{lossy.x, lossy.y};
    if (const Canvas* canvas = CanvasOf(*Owner())) scale *= canvas->scale;
    return scale;
}

ScreenRect RectTransform::Screen() const {
    glm::vec2 pixels = size * PixelScale();
    glm::vec2 extent{std::abs(pixels.x), std::abs(pixels.y)};
    glm::vec2 min = Position() - pivot * extent;
    return {min, min + extent};
}

}  // namespace engine
