/*
 * Converts between canvas units and screen pixels. CanvasScaler writes the canvas object's local
 * scale, RectTransform reads it back through the hierarchy's lossy scale, and Screen combines it
 * with size, pivot and position into the rectangle used for hit tests.
 */
#include "engine/ui/Rect.h"

#include <cmath>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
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
    // Reset to one so that waking again does not multiply the scale in twice.
    scale = glm::vec2(1.0f);
}

float Canvas::ScaleFactor() const { return Owner()->LocalScale().x; }

void CanvasScaler::Awake() {
    // ScaleFor divides by both sides, so neither may be zero.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        Log::Error("Canvas scaler on " + Owner()->Name() + " has no reference resolution; the canvas keeps its scale");
        SetEnabled(false);
        return;
    }
    Apply();
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    // The ends exactly, so a screen of the layout's shape gets the plain ratio.
    if (matchWidthOrHeight <= 0.0f || byWidth == byHeight) return byWidth;
    if (matchWidthOrHeight >= 1.0f) return byHeight;
    const float logWidth = std::log2(byWidth);
    // For a 2160 by 1920 screen, reference 1080 by 1920 and match 0.5, the ratios 2 and 1 have
    // logs 1 and 0, giving 2^0.5, about 1.41.
    return std::exp2(logWidth + (std::log2(byHeight) - logWidth) * matchWidthOrHeight);
}

void CanvasScaler::Apply() {
    const glm::vec2 screen{static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
    const float s = ScaleFor(screen);
    if (Owner()->LocalScale() != glm::vec3(s)) Owner()->SetLocalScale(glm::vec3(s));
}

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
    // A mirrored object has a negative scale; without abs, min would exceed max and Contains would
    // fail.
    glm::vec2 extent{std::abs(pixels.x), std::abs(pixels.y)};
    // Size 100 by 40 at scale 2, centred on (300, 200), spans (200, 160) to (400, 240).
    glm::vec2 min = Position() - pivot * extent;
    return {min, min + extent};
}

}  // namespace engine
