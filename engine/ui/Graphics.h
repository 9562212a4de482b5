#pragma once
// What a UI object shows: texts and images. Both are raycast targets unless told
// otherwise, which is what makes the pointer "over the UI" and what presses land on.
#include <string>

#include <glm/vec4.hpp>

#include "engine/object/Component.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiFields.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    FIELDS(color, raycastTarget)

    Graphic& operator=(const Graphic& other) = default;

    RectTransform* Rect() const;
    // Shown: the object is active in the hierarchy and the component enabled.
    bool IsShown() const { return IsActiveAndEnabled(); }
    // A shown raycast target whose rect holds the screen point.
    bool HitBy(glm::vec2 screenPoint) const;
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    FIELDS(color, raycastTarget, text, fontSize)

    Text& operator=(const Text& other) = default;

    void SetText(std::string value) { text = std::move(value); }
    float PreferredWidth() const { return MeasureText(text, static_cast<float>(fontSize)).width; }
    float PreferredHeight() const { return MeasureText(text, static_cast<float>(fontSize)).height; }
};

class Image : public Graphic {
public:
    Sprite sprite;
    float fillAmount = 1.0f;
    FIELDS(color, raycastTarget, sprite, fillAmount)

    Image& operator=(const Image& other) = default;

    // Sets the sprite of a sheet by name; a missing one is logged and shows none.
    void SetSprite(std::string_view sheetPath, std::string_view name) { sprite = SpriteSheet::Find(sheetPath, name); }
    // Kept within 0 to 1, as the radial covers expect.
    void SetFillAmount(float value);
    // The rect's size in canvas units becomes the sprite's size in pixels; nothing
    // without a sprite or a rect.
    void SetNativeSize();
};

}  // namespace engine
