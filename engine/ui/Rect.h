#pragma once
// Screen layout of UI objects. A rect's position is its object's position (x, y in
// screen pixels, origin bottom-left), so code that moves a UI object by its
// transform moves its rect; its size is in canvas units, turned into pixels by the
// canvas scale and the object's own scale (a pumped button grows on screen too).
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/ui/UiFields.h"

namespace engine {

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
    // Edges included, as a tap on a border belongs to the control.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// How a canvas is drawn. Screen canvases lie on the screen and take the pointer;
// world canvases (head-up bars, overhead icons) float in the scene and never do.
enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI layout. Canvas units become screen pixels by one scale: the
// canvas object's local scale (ScaleFactor()). Canvases with a higher sort order
// are drawn, and hit, above lower ones.
class Canvas : public Component {
public:
    // Older scene files give the scale here; it is folded into the object's local
    // scale when the canvas wakes, so the two never multiply.
    glm::vec2 scale{1.0f, 1.0f};
    int sortOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    FIELDS(scale, sortOrder, renderMode)

    Canvas& operator=(const Canvas& other) = default;

    void Awake() override;
    // Screen pixels per canvas unit (the object's horizontal local scale).
    float ScaleFactor() const;
    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
};

// Keeps a screen canvas's scale so that a layout made for the reference resolution
// fills any screen: the canvas is the layout's width (match 0), its height (match 1)
// or a blend of the two ratios in log space between them. It follows the screen
// every frame, as the screen size may change after the canvas wakes.
class CanvasScaler : public Behaviour {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    FIELDS(referenceResolution, matchWidthOrHeight)

    CanvasScaler& operator=(const CanvasScaler& other) = default;

    void Awake() override;
    void Update() override { Apply(); }
    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFor(glm::vec2 screen) const;

private:
    void Apply();
};

class RectTransform : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};
    // Where the position sits inside the rect: (0, 0) bottom-left, (1, 1) top-right.
    glm::vec2 pivot{0.5f, 0.5f};
    FIELDS(size, pivot)

    RectTransform& operator=(const RectTransform& other) = default;

    glm::vec2 Position() const;
    void SetPosition(glm::vec2 screenPixels);
    // Canvas units to pixels: the object's scale in the hierarchy, which holds the
    // canvas scale.
    glm::vec2 PixelScale() const;
    ScreenRect Screen() const;
};

// The nearest canvas at or above the object; null when there is none.
Canvas* CanvasOf(const SceneObject& object);
// Under a world canvas: shown in the scene, out of the screen UI's hit test.
bool InWorldCanvas(const SceneObject& object);

}  // namespace engine
